#pragma once
// The multiple-choice window: the current row of rsTarget with its stem, in
// the all-statements form (the menu's 択一式) or the one-statement form
// (一問一答). go_mondai calls the public Form_Load, shows the window and then
// switches the time-limit display (ProgressBar1) and timer (Timer1).
//
// The learner answers (cmdBT / cmdMaru), sees the marks and the verdict,
// opens the explanation, memo, enlarged text, figure and the question's web
// page, rates the question (cmdHyouka) and moves (cmdDirection). The moves
// follow the shared navigation engine of drill/logic.
#include "platform/Forms.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

class AnyShape;
class QFrame;
class SCommandButton;

class frmTakuitu : public Form {
    Q_OBJECT
public:
    static constexpr int kRows = 5;

    frmTakuitu();
    ~frmTakuitu() override;

    void Form_Load() override;
    void Form_QueryUnload(int &cancel, int unloadMode) override;
    void Form_Unload(int &cancel) override;

    // Shows statement i (1 to 5) of the current row in the one-statement form.
    void IttouHyouji(int i);

    // ---- event procedures, named as designed ---------------------------------
    void cmdMenu_Click();
    void Timer1_Timer();
    void cmdBT_Click(int Index);
    void cmdMaru_Click(int Index);
    void cmdHokaeda_Click();
    void cmdKaisetu_Click(int Index);
    void cmdMemo_Click(int Index);
    void cmdWWW_Click();
    void cmdHyouka_Click(int Index);
    void cmdDirection_Click(int Index);
    void txtMondai_Click(int Index);
    void txtSyutudai_Click();
    void cmdPicture_Click();

    // True once the learner opened the question's web page.
    bool BrowserOpen = false;

    // ---- controls, named as designed ------------------------------------------
    AnyShape *cmdPicture = nullptr;
    QLineEdit *txtNendo = nullptr;
    QLineEdit *txtKamoku = nullptr;
    QLineEdit *txtMondaiNo = nullptr;
    QLabel *Label1 = nullptr;
    QLineEdit *txtEdaNo = nullptr;
    QLineEdit *txtKitakuText = nullptr;
    QLineEdit *txtLastHantei = nullptr;
    QTextEdit *txtSyutudai = nullptr;
    QFrame *Frame4[kRows] = {};
    AnyShape *cmdBT[kRows] = {};
    AnyShape *cmdMemo[kRows] = {};
    AnyShape *cmdKaisetu[kRows] = {};
    QTextEdit *txtMondai[kRows] = {};
    QFrame *Line3 = nullptr;
    QFrame *Line5 = nullptr;
    QFrame *Line6 = nullptr;
    QFrame *Line7 = nullptr;
    QFrame *Line8 = nullptr;
    SCommandButton *cmdHyouka[3] = {};
    SCommandButton *cmdWWW = nullptr;
    AnyShape *cmdDirection[4] = {};
    // beyond the client area
    QLineEdit *txtHantei[kRows] = {};
    QPushButton *cmdHokaeda = nullptr;
    QPushButton *cmdMaru[2] = {};
    QPushButton *cmdMenu = nullptr;
    QFrame *Frame5 = nullptr;
    QTextEdit *txtHokaeda = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    QTimer *Timer1 = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class Navigation;

    // Binds the header boxes and the stem (once per load).
    void bindHeader();
    // Binds statement row `row` to a field, unless it already shows it.
    void bindStatement(int row, const QString &field);
    bool m_headerBound = false;
    QString m_statementFields[kRows];
    void resetAnswerPanel();
    // Used statement rows unmarked, plain and without their mark, memo and
    // explanation buttons; the answer line back to its prompt.
    void clearStatementRows();
    bool rowIsCurrent() const;
    // The all-statements form, as the menu says at this moment.
    bool allStatementsForm() const;
    int rowCount() const; // ChoiceCount kept within 1..5
    // The slot of a row's explanation / memo button in the current form.
    int slotFor(int Index) const;
    void boldRow(int Index);
    void answered();
    // Back to the menu, once per return.
    void returnToMenu();
    bool m_returned = false;
};
