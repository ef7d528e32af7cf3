#pragma once
// The explanation window: one shared instance shows the explanation of one
// statement (multiple-choice forms) or answer row (written form) of the
// current question of rsTarget. The question windows call Kaisetu(i) and
// show, hide and focus the window themselves.
//
// Explanations may cite the edition's textbook; each reference becomes a
// numbered note in the text and is kept in RefText(1..10) for the jump
// buttons of the textbook area. That area (Frame2) and the help button are
// built but hidden: the explanation fills the window over their place, while
// the buttons' enabled state still follows every explanation shown.
#include "platform/Forms.h"

#include <QFrame>
#include <QGroupBox>
#include <QPushButton>
#include <QString>
#include <QTextEdit>

class frmKaisetu : public Form {
    Q_OBJECT
public:
    static constexpr int kJumpButtons = 5;
    // RefText(0) stays empty; 1 to 10 hold the references of the explanation shown.
    static constexpr int kRefTexts = 11;

    frmKaisetu();

    void Form_Load() override;
    void Form_Resize() override;
    void Form_QueryUnload(int &cancel, int unloadMode) override;

    // Shows the explanation of slot i (0-based statement or answer row) of
    // the current row of rsTarget; the menu's question form chooses the
    // T<n>_Kaisetu or K<n>_Kaisetu field at each call.
    void Kaisetu(int i);
    // The text to show for explanation S; records its references in RefText
    // and sets the jump buttons' enabled state.
    QString KihonTextView(const QString &S);

    void cmdJumpText_Click(int Index);
    void cmdAcrobat_Click();
    void cmdHelp_Click();

    QString RefText[kRefTexts];

    // ---- controls, named as designed ------------------------------------------
    QFrame *Frame1 = nullptr;
    QTextEdit *txtKaisetu = nullptr;
    QGroupBox *Frame2 = nullptr; // created hidden
    QPushButton *cmdJumpText[kJumpButtons] = {};
    QPushButton *cmdAcrobat = nullptr;
    QPushButton *cmdHelp = nullptr; // created hidden
};
