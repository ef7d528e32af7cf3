#pragma once
// Message boxes: one service for every window. The caption defaults to the
// application title (AppTitle()).
//
// Tests install a ScriptedMsgBox: every box takes the next answer from its
// queue and is recorded, so nothing ever waits for a click. A box for which no
// answer is queued throws MsgBoxNotScripted instead of blocking.
#include <QString>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <vector>

// Buttons (the low four bits of `buttons`).
enum : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCancelTryAgainContinue = 6,
};

// Icons, added to the buttons.
enum : int {
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
};

// Which button is the default one, added to the buttons.
enum : int {
    vbDefaultButton1 = 0,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
    vbDefaultButton4 = 768,
};

// Answers.
enum : int {
    vbOK = 1,
    vbCancel = 2,
    vbAbort = 3,
    vbRetry = 4,
    vbIgnore = 5,
    vbYes = 6,
    vbNo = 7,
    vbTryAgain = 10,
    vbContinue = 11,
};

// Shows a message box and returns the button pressed. An empty caption means
// the application title.
int MsgBox(const QString &text, int buttons = vbOKOnly, const QString &caption = QString());

// The answers a box with these buttons can give, in button order.
std::vector<int> msgBoxAnswers(int buttons);

// One box as it was shown.
struct MsgBoxRecord {
    QString text;
    int buttons = 0; // as passed: buttons, icon and default button
    QString caption; // as shown (the application title when none was given)
    int answer = 0;
};

// Thrown in tests for a box nobody expected (or an answer its buttons cannot give).
class MsgBoxNotScripted : public std::logic_error {
public:
    explicit MsgBoxNotScripted(const MsgBoxRecord &box, const QString &why);
    MsgBoxRecord box;
};

// Replaces the real boxes while alive: answers come from the queue, every box
// is recorded. Instances nest; the innermost one answers.
class ScriptedMsgBox {
public:
    ScriptedMsgBox();
    explicit ScriptedMsgBox(std::initializer_list<int> answers);
    ~ScriptedMsgBox();
    ScriptedMsgBox(const ScriptedMsgBox &) = delete;
    ScriptedMsgBox &operator=(const ScriptedMsgBox &) = delete;

    // Queues the answer of the next box.
    void answer(int result);
    // Boxes shown so far, oldest first.
    const std::vector<MsgBoxRecord> &shown() const { return m_shown; }
    int count() const { return int(m_shown.size()); }
    const MsgBoxRecord &last() const;
    // Answers queued but not used yet.
    int pending() const { return int(m_answers.size()); }

private:
    int take(const QString &text, int buttons, const QString &caption);
    std::vector<int> m_answers;
    std::vector<MsgBoxRecord> m_shown;
    std::function<int(const QString &, int, const QString &)> m_previous;
};

// The hook the scripted answerer uses; nullptr restores the real boxes. Gets
// the caption as it will be shown.
using MsgBoxAnswerer = std::function<int(const QString &text, int buttons, const QString &caption)>;
void setMsgBoxAnswerer(MsgBoxAnswerer answerer);
MsgBoxAnswerer msgBoxAnswerer();
