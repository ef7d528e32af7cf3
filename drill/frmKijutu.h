#pragma once
// The written-answer window: one written question of rsTarget at a time.
// go_mondai calls the public Form_Load, shows the window and then switches
// the time-limit display (ProgressBar1) and timer (Timer1).
//
// This window shows the question's header fields, its source text and its
// question text, bound through the menu's Adodc1, and returns to the menu;
// the answer boxes, model answers, moves and self-evaluation come with the
// answer panel.
#include "platform/Forms.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

class frmKijutu : public Form {
    Q_OBJECT
public:
    frmKijutu();

    void Form_Load() override;
    void Form_QueryUnload(int &cancel, int unloadMode) override;

    void cmdMenu_Click();
    void Timer1_Timer();

    // ---- controls, named as designed ------------------------------------------
    QGroupBox *Frame3 = nullptr;           // question area
    QLineEdit *txtNendo = nullptr;
    QLineEdit *txtKamoku = nullptr;
    QLineEdit *txtMondaiNo = nullptr;
    QLineEdit *txtKitakuText = nullptr;
    QTextEdit *txtSyutudai = nullptr;
    QTextEdit *txtMondai = nullptr;
    QPushButton *cmdMenu = nullptr;        // below the bottom edge
    QProgressBar *ProgressBar1 = nullptr;  // below the bottom edge
    QTimer *Timer1 = nullptr;

private:
    QList<QWidget *> boundBoxes() const;
    // Reloads and shows the menu, once per return.
    void returnToMenu();
    bool m_returned = false;
};
