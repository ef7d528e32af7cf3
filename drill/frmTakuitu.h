#pragma once
// The multiple-choice window: the current row of rsTarget with its stem, in
// the all-statements form (the menu's 択一式) or the one-statement form
// (一問一答). go_mondai calls the public Form_Load, shows the window and then
// switches the time-limit display (ProgressBar1) and timer (Timer1).
//
// This window shows the question's header fields and its stem, bound through
// the menu's Adodc1, and returns to the menu; the statement rows, answering,
// moves and self-evaluation come with the answer panel.
#include "platform/Forms.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

class frmTakuitu : public Form {
    Q_OBJECT
public:
    frmTakuitu();

    void Form_Load() override;
    void Form_QueryUnload(int &cancel, int unloadMode) override;
    void Form_Unload(int &cancel) override;

    // Shows statement i (1 to 5) of the current row in the one-statement form.
    void IttouHyouji(int i);
    void cmdMenu_Click();
    void Timer1_Timer();

    // True once the learner opened the question's web page.
    bool BrowserOpen = false;

    // ---- controls, named as designed ------------------------------------------
    QLineEdit *txtNendo = nullptr;
    QLineEdit *txtKamoku = nullptr;
    QLineEdit *txtMondaiNo = nullptr;
    QLabel *Label1 = nullptr;
    QLineEdit *txtEdaNo = nullptr;
    QLineEdit *txtKitakuText = nullptr;
    QLineEdit *txtLastHantei = nullptr;
    QTextEdit *txtSyutudai = nullptr;
    QPushButton *cmdMenu = nullptr;        // beyond the right edge
    QProgressBar *ProgressBar1 = nullptr;  // beyond the right edge
    QTimer *Timer1 = nullptr;

private:
    void bindHeader();
    // Reloads and shows the menu, once per return.
    void returnToMenu();
    bool m_returned = false;
};
