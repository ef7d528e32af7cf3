#pragma once
// The written-answer window: one written question of rsTarget at a time.
// go_mondai calls the public Form_Load, shows the window and then switches
// the time-limit display (ProgressBar1) and timer (Timer1).
//
// The learner writes each answer row (or drags a choice of the choice list
// onto it), then 模範解答を確認する shows the model answers beside the answers
// with a right/wrong mark per row and enables the self-evaluation. The model
// answers and the choice list of the row shown (ModelAnswer, ChoiceList) are
// derived afresh at every change of the current row, also between two rows
// whose question texts are the same. The direction buttons move through the
// set with the shared navigation; the mouse pointer is back where it was
// after every click. The time-limit alarm plays through the program's alarm
// player, which this window opens itself on load.
#include "platform/Forms.h"

#include <QPlainTextEdit>
#include <QProgressBar>
#include <QVariant>

class AnyShape;
class SCommandButton;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTextEdit;
class QTimer;
class Recordset;

// The time-limit bar: it keeps the share it was given as a real number
// (33.3 after one second of three), and draws the nearest whole percent.
class TimeLimitBar : public QProgressBar {
    Q_OBJECT
public:
    using QProgressBar::QProgressBar;
    void setValue(double value);
    double Value() const { return m_value; }

private:
    double m_value = 0;
};

// An answer box: typed into freely; of everything dropped on it, it takes a
// choice dragged from the choice list alone, which replaces its whole text.
class AnswerBox : public QPlainTextEdit {
    Q_OBJECT
public:
    using QPlainTextEdit::QPlainTextEdit;

signals:
    void choiceDropped(const QString &choice);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
};

class frmKijutu : public Form {
    Q_OBJECT
public:
    static constexpr int kRows = 5;

    frmKijutu();
    ~frmKijutu() override;

    void Form_Load() override;
    void Form_QueryUnload(int &cancel, int unloadMode) override;

    // Model answers, choice list and the choice-list button of the row shown;
    // nothing when no row is current.
    void txtMondai_Change();
    void cmdMohan_Click();
    void cmdList_Click();
    void cmdPicture_Click();
    void cmdMenu_Click();
    void cmdKaisetu_Click(int Index);
    void cmdMemo_Click(int Index);
    void cmdHyouka_Click(int Index);
    void cmdDirection_Click(int Index);
    void Text1_DragDrop(int Index, const QString &choice);
    void Timer1_Timer();
    void txtMondai_Click();
    void txtSyutudai_Click();

    // ---- controls, named as designed ------------------------------------------
    AnyShape *cmdPicture = nullptr;
    QGroupBox *Frame3 = nullptr; // question area
    QLineEdit *txtNendo = nullptr;
    QLineEdit *txtKamoku = nullptr;
    QLineEdit *txtMondaiNo = nullptr;
    QLineEdit *txtKitakuText = nullptr;
    QTextEdit *txtSyutudai = nullptr;
    QTextEdit *txtMondai = nullptr;
    QGroupBox *Frame4 = nullptr; // 解答入力欄
    AnswerBox *Text1[kRows] = {};
    QGroupBox *Frame5 = nullptr; // 模範解答
    QPlainTextEdit *Text2[kRows] = {};
    QGroupBox *Frame7 = nullptr; // 解説: results, explanation and memo buttons
    AnyShape *cmdMemo[kRows] = {};
    AnyShape *cmdKaisetu[kRows] = {};
    QLineEdit *txtHantei[kRows] = {};
    SCommandButton *cmdList = nullptr;
    SCommandButton *cmdMohan = nullptr;
    SCommandButton *cmdHyouka[3] = {};
    AnyShape *cmdDirection[4] = {};
    QPushButton *cmdMenu = nullptr;       // below the bottom edge
    TimeLimitBar *ProgressBar1 = nullptr; // below the bottom edge
    QTimer *Timer1 = nullptr;

protected:
    // Clicks on the source text and the question text.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class Navigation;
    friend class Navigation;

    void buildQuestionArea();
    void buildAnswerRows();
    void buildCommands();
    QList<QWidget *> boundBoxes() const;
    // The answer-panel reset every move starts with.
    void resetAnswerPanel();
    void highlightRow(int Index);
    bool rowIsCurrent() const;
    // The text of a field of the current row, Null as "".
    QString fieldText(const QString &field) const;
    // Runs txtMondai_Change when the data control shows another row (or
    // another set) than the one it last ran for.
    void onBindingRefreshed();
    // Reloads and shows the menu, once per return.
    void returnToMenu();

    bool m_returned = false;
    const Recordset *m_seenSet = nullptr;
    int m_seenRow = -2;
};
