#pragma once
// The enlarged text window: one text of a question window (the stem, a
// statement, the source or question text) in a large font the learner sets
// with "+" and "-". The size chosen lasts for the rest of the run
// (ViewFontSize) and every run starts at 14. The window is shown modally and
// unloaded when closed, so each opening loads it afresh.
#include "platform/Forms.h"

#include <QString>
#include <QTextEdit>

class frmView : public Form {
    Q_OBJECT
public:
    static constexpr int kMinFontSize = 8;
    static constexpr int kMaxFontSize = 100;

    frmView();

    // What the question windows do on a click into a text: put it into Text
    // and show the window modally over owner; returns once the learner has
    // closed it.
    static void showText(const QString &text, QWidget *owner = nullptr);

    void Form_Load() override;
    void Form_QueryUnload(int &cancel, int unloadMode) override;
    // A character typed in Text.
    void Text_KeyPress(int KeyAscii);

    // ---- controls, named as designed ------------------------------------------
    QTextEdit *Text = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyFontSize();
};
