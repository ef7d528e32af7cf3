#pragma once
// The study menu: three columns of selection buttons labelled from the
// question database (subjects, exam years, themes), a keyword search and the
// options the question windows read while they run (question form, range,
// order, time limit, lectures). A selection builds CurrentFilter and starts
// the question set through go_mondai.
//
// Form_Load is public: every window that returns to the menu calls it. Each
// run reads every question set afresh (marks and memos always current) over
// the connection the menu keeps open while the same database file is there,
// refills the buttons, restores the options and empties the keyword box. The
// data control Adodc1 is the binding source of every question-side window.
// The question windows never see these controls: they read the options as a
// value through main/MenuSeam.h (menuOptions()) and bind through
// menuBinding(). The controls are public for the menu's own files and tests.
#include "controls/AnyShape.h"
#include "controls/SCommandButton.h"
#include "main/MenuFilters.h"
#include "main/PictureButton.h"
#include "platform/BindingSource.h"
#include "platform/Database.h"
#include "platform/Forms.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

class frmMenu : public Form {
    Q_OBJECT
public:
    static constexpr int kSubjectButtons = 16;
    static constexpr int kYearButtons = 23;
    static constexpr int kThemeButtons = 16;

    frmMenu();

    void Form_Load() override;
    void Form_QueryUnload(int &cancel, int unloadMode) override;

    // Selection buttons: each builds CurrentFilter and calls go_mondai.
    void cmdKamoku_Click(int Index);
    void cmdNendo_Click(int Index);
    void cmdSentaku_Click(int Index);
    void cmdKeyWord_Click();

    // Starts the question set of the selected form with CurrentFilter.
    void go_mondai();
    // A fresh random order over the filtered rsTarget.
    void MakeRandomOrder();
    // Saves the nine options (per edition).
    void Write_Regist();

    void optKijutu_Click();
    void Timer1_Timer();

    // Commands leading out of the menu and acting on the learner's data.
    void cmdEnd_Click();
    void cmdHelp_Click();
    void cmdLMS_Click();
    void cmdWWW_Click();
    void cmdWWWSupport_Click();
    void cmdOP_Click();
    void optKogiAri_Click();
    void cmdRirekiShow_Click();
    void cmdMemoClear_Click();
    void cmdRirekiClear_Click();

    // The question form the option buttons select at this moment.
    QuestionForm questionForm() const;
    // The time-limit check box's value (0, 1 or 2).
    int timeLimitValue() const;

    // ---- controls, named as designed ------------------------------------------
    QGroupBox *Frame1 = nullptr; // 科目別学習
    QGroupBox *Frame2 = nullptr; // 年度別学習
    QGroupBox *Frame3 = nullptr; // 選択学習
    QGroupBox *Frame4 = nullptr; // オプション
    QGroupBox *Frame5 = nullptr; // ﾚｸﾁｬｰ (beyond the right edge)
    QGroupBox *Frame6 = nullptr; // 出題形式
    QGroupBox *Frame7 = nullptr; // オプション (beyond the right edge)
    QGroupBox *Frame8 = nullptr; // 出題範囲
    QGroupBox *Frame9 = nullptr; // 出題順序

    QPushButton *cmdKamoku[kSubjectButtons] = {};
    QPushButton *cmdNendo[kYearButtons] = {};
    QPushButton *cmdSentaku[kThemeButtons] = {};

    QRadioButton *optGosya = nullptr;
    QRadioButton *optKijutu = nullptr;
    QRadioButton *optItimon = nullptr;
    QRadioButton *optAll = nullptr;
    QRadioButton *optNotKanpeki = nullptr;
    QRadioButton *optBoro = nullptr;
    QRadioButton *optJunban = nullptr;
    QRadioButton *optRandom = nullptr;
    QRadioButton *optKogiAri = nullptr;
    QRadioButton *optKogiNashi = nullptr;
    QCheckBox *chkTimeLimit = nullptr;

    QLineEdit *txtKeyWord = nullptr;
    SCommandButton *cmdKeyWord = nullptr;
    SCommandButton *cmdRirekiShow = nullptr;
    SCommandButton *cmdWWW = nullptr;
    SCommandButton *cmdHelp = nullptr;
    SCommandButton *cmdMemoClear = nullptr;
    SCommandButton *cmdRirekiClear = nullptr;
    SCommandButton *cmdOP = nullptr;
    SCommandButton *cmdWWWSupport = nullptr;
    AnyShape *cmdEnd = nullptr;
    PictureButton *cmdLMS = nullptr;

    QLabel *Image1 = nullptr;
    QLabel *Image2 = nullptr;
    QLabel *Image3 = nullptr;
    QLabel *Image4 = nullptr;
    QLabel *Image5 = nullptr;
    QLabel *Image7 = nullptr;

    QTimer *Timer1 = nullptr;
    // The data control: its record set is rsTarget.
    BindingSource *Adodc1 = nullptr;

private:
    void buildControls();
    void openQuestionDatabase();
    void restoreOptions();
    void fillButtons();
};
