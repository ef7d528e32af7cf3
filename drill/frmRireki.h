#pragma once
// The history and memo list: walks through the working set rsTarget one
// question at a time and shows, for every statement of a multiple-choice
// question (or every answer row of a written one), its mark history newest
// first, the number of evaluations, the answer-key mark, the statement (or
// model answer) and the memo.
//
// The study menu points rsTarget at the set of its question form with its
// filter, calls the public Form_Load, shows this window and hides itself;
// closing it brings the menu back. The window only reads: every box is
// read-only and nothing here writes to the database.
#include "controls/AnyShape.h"
#include "platform/Forms.h"

#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

class frmRireki : public Form {
    Q_OBJECT
public:
    // Statements (answer rows) per question at most: one frame each.
    static constexpr int kSlots = 5;
    static constexpr int kDirections = 4;
    // cmdDirection indexes.
    enum : int { BackFive = 0, Previous = 1, Next = 2, ForwardFive = 3 };

    frmRireki();

    // Public: the menu calls it (also the window's load event).
    void Form_Load() override;
    void Form_QueryUnload(int &cancel, int unloadMode) override;

    // Fills every slot from the current record of rsTarget.
    void data_refresh();
    void cmdDirection_Click(int Index);

    // ---- controls, named as designed ------------------------------------------
    QLineEdit *txtNendo = nullptr;
    QLineEdit *txtKamoku = nullptr;
    QLineEdit *txtMondaiNo = nullptr;
    QLineEdit *txtKitakuText = nullptr;
    AnyShape *cmdDirection[kDirections] = {};
    QTextEdit *txtSyutudai = nullptr;

    QFrame *Frame1[kSlots] = {};
    QLineEdit *txtEdaNo[kSlots] = {};
    QLineEdit *txtKaisuu[kSlots] = {};
    QLineEdit *txtKaitouChr[kSlots] = {};
    QTextEdit *txtMondai[kSlots] = {};
    QPlainTextEdit *txtHantei[kSlots] = {};
    QTextEdit *txtMemo[kSlots] = {};

private:
    bool multipleChoiceForm() const;
    void setDirectionsVisible(bool visible);
};
