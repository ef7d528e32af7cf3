#pragma once
// The memo window: the learner's memo on one statement (multiple-choice
// forms) or answer row (written form) of the current question of rsTarget,
// with the number of self-evaluations and the last three marks above it.
// One shared instance serves both question windows through Memo(i) and
// Memo_Change.
//
// The memo box is bound to the memo field through the menu's data control,
// so it follows the current row; binding only displays, so a typed memo
// reaches the database through 記録する alone, never by a move.
#include "platform/Forms.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

class SCommandButton;

class frmMemo : public Form {
    Q_OBJECT
public:
    static constexpr int kMarks = 3;

    frmMemo();

    void Form_Load() override;
    void Form_Resize() override;
    void Form_QueryUnload(int &cancel, int unloadMode) override;

    // Binds the window to the memo of slot i (0-based) of the current row and
    // shows that slot's history. Visibility is the caller's affair.
    void Memo(int i);
    // Fills the count and the last three marks from the history of the slot
    // shown; the self-evaluation calls it after appending a mark.
    void Memo_Change();
    // 記録する: writes the memo into the field of the form chosen now, then
    // closes the window. A failed write keeps the window and the text.
    void cmdHide_Click();

    // The slot given to the last Memo(i); 0 before the first call.
    int MemoSlot = 0;

    // ---- controls, named as designed ------------------------------------------
    SCommandButton *cmdHide = nullptr;
    QGroupBox *Frame2 = nullptr;
    QLineEdit *txtKaisuu = nullptr;
    QGroupBox *Frame3 = nullptr;
    QLineEdit *txtSeiseki1[kMarks] = {};
    QLabel *Label1[2] = {};
    QPlainTextEdit *txtMemo = nullptr;
};
