/*
 * Shows a message box whose buttons, icon and default button come from bit fields of one flags
 * value, or passes the call to an installed answerer instead. MsgBox fills an empty caption with
 * AppTitle() and calls the answerer when one is set; otherwise it builds a QMessageBox and maps
 * the clicked button back to its answer code. ScriptedMsgBox is the answerer while it exists: it
 * answers from a queue, records each box and puts back the previous answerer when destroyed. A box
 * with no queued answer, or with an answer that is not one of its buttons, throws
 * MsgBoxNotScripted.
 */
#include "platform/MsgBox.h"

#include "platform/AppTitle.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QtDebug>
#include <algorithm>

namespace {

MsgBoxAnswerer &answerer()
{
    // One hook for the whole program; while it is empty, real boxes are shown.
    static MsgBoxAnswerer hook;
    return hook;
}

struct ButtonDef {
    int answer;
    const char *text; // UTF-8
};

std::vector<ButtonDef> buttonDefs(int buttons)
{
    const ButtonDef ok{vbOK, "OK"};
    const ButtonDef cancel{vbCancel, "キャンセル"};
    const ButtonDef abort{vbAbort, "中止(&A)"};
    const ButtonDef retry{vbRetry, "再試行(&R)"};
    const ButtonDef ignore{vbIgnore, "無視(&I)"};
    const ButtonDef yes{vbYes, "はい(&Y)"};
    const ButtonDef no{vbNo, "いいえ(&N)"};
    const ButtonDef tryAgain{vbTryAgain, "再試行(&T)"};
    const ButtonDef cont{vbContinue, "続行(&C)"};
    // The low four bits pick the set, and any other value gives OK alone. The order is the display
    // order, and the default-button index counts into it.
    switch (buttons & 0xF) {
    case vbOKCancel:
        return {ok, cancel};
    case vbAbortRetryIgnore:
        return {abort, retry, ignore};
    case vbYesNoCancel:
        return {yes, no, cancel};
    case vbYesNo:
        return {yes, no};
    case vbRetryCancel:
        return {retry, cancel};
    case vbCancelTryAgainContinue:
        return {cancel, tryAgain, cont};
    default:
        return {ok};
    }
}

int realMsgBox(const QString &text, int buttons, const QString &caption)
{
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(caption);
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    // Bits 0x70 pick the icon; any other value shows none.
    switch (buttons & 0x70) {
    case vbCritical:
        box.setIcon(QMessageBox::Critical);
        break;
    case vbQuestion:
        box.setIcon(QMessageBox::Question);
        break;
    case vbExclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case vbInformation:
        box.setIcon(QMessageBox::Information);
        break;
    default:
        break;
    }

    const std::vector<ButtonDef> defs = buttonDefs(buttons);
    std::vector<std::pair<QAbstractButton *, int>> made;
    QAbstractButton *cancelButton = nullptr;
    // Every button takes the same role: the button box would otherwise order
    // them by role after the desktop's habits, and the boxes are designed
    // with their buttons in this order (キャンセル, 再試行, 続行 and so on).
    for (const ButtonDef &d : defs) {
        QPushButton *b = box.addButton(QString::fromUtf8(d.text), QMessageBox::ActionRole);
        made.emplace_back(b, d.answer);
        if (d.answer == vbCancel)
            cancelButton = b;
    }
    // Bits 8 and 9 give the zero-based default button; an index past the set falls back to the
    // first. With two buttons, index 2 gives button 0.
    const size_t defaultIndex = size_t((buttons >> 8) & 0x3);
    box.setDefaultButton(static_cast<QPushButton *>(made[defaultIndex < made.size() ? defaultIndex : 0].first));
    // Escape means Cancel where there is one, OK on a box with OK alone.
    if (cancelButton)
        box.setEscapeButton(cancelButton);
    else if (made.size() == 1)
        box.setEscapeButton(made.front().first);

    box.exec();
    QAbstractButton *clicked = box.clickedButton();
    for (const auto &m : made) {
        if (m.first == clicked)
            return m.second;
    }
    // Reached when no button was clicked; this falls back to Cancel where the box has one,
    // otherwise to the first button.
    return cancelButton ? vbCancel : made.front().second;
}

QString describe(const MsgBoxRecord &box)
{
    return QStringLiteral("message box \"%1\" (buttons %2, caption \"%3\")")
        .arg(box.text)
        .arg(box.buttons)
        .arg(box.caption);
}

} // namespace

int MsgBox(const QString &text, int buttons, const QString &caption)
{
    // The answerer sees the caption as it would be shown, with AppTitle() filled in.
    const QString shownCaption = caption.isEmpty() ? AppTitle() : caption;
    if (answerer())
        return answerer()(text, buttons, shownCaption);
    return realMsgBox(text, buttons, shownCaption);
}

std::vector<int> msgBoxAnswers(int buttons)
{
    std::vector<int> out;
    for (const ButtonDef &d : buttonDefs(buttons))
        out.push_back(d.answer);
    return out;
}

// An empty hook brings the real boxes back.
void setMsgBoxAnswerer(MsgBoxAnswerer hook) { answerer() = std::move(hook); }

MsgBoxAnswerer msgBoxAnswerer() { return answerer(); }

MsgBoxNotScripted::MsgBoxNotScripted(const MsgBoxRecord &shownBox, const QString &why)
    : std::logic_error((why + QStringLiteral(": ") + describe(shownBox)).toStdString()), box(shownBox)
{
}

// The previous hook is saved first. The installed lambda holds this, so the destructor must
// restore the saved hook; nested objects unwind correctly when destroyed in reverse order.
ScriptedMsgBox::ScriptedMsgBox() : m_previous(answerer())
{
    answerer() = [this](const QString &text, int buttons, const QString &caption) {
        return take(text, buttons, caption);
    };
}

ScriptedMsgBox::ScriptedMsgBox(std::initializer_list<int> answers) : ScriptedMsgBox()
{
    m_answers.assign(answers.begin(), answers.end());
}

ScriptedMsgBox::~ScriptedMsgBox() { answerer() = m_previous; }

void ScriptedMsgBox::answer(int result) { m_answers.push_back(result); }

const MsgBoxRecord &ScriptedMsgBox::last() const
{
    if (m_shown.empty())
        throw std::logic_error("no message box has been shown");
    return m_shown.back();
}

// Answers are taken first in, first out. The box is recorded even when it throws, so last() shows
// the failing box; an unscripted box keeps answer 0.
int ScriptedMsgBox::take(const QString &text, int buttons, const QString &caption)
{
    MsgBoxRecord box{text, buttons, caption, 0};
    if (m_answers.empty()) {
        m_shown.push_back(box);
        qCritical().noquote() << "unexpected" << describe(box);
        throw MsgBoxNotScripted(box, QStringLiteral("no answer scripted for"));
    }
    const int result = m_answers.front();
    m_answers.erase(m_answers.begin());
    box.answer = result;
    m_shown.push_back(box);
    // The answer is checked against the same button set the real box would build.
    const std::vector<int> possible = msgBoxAnswers(buttons);
    if (std::find(possible.begin(), possible.end(), result) == possible.end()) {
        qCritical().noquote() << "scripted answer" << result << "is not a button of" << describe(box);
        throw MsgBoxNotScripted(box, QStringLiteral("scripted answer %1 is not a button of").arg(result));
    }
    return result;
}
