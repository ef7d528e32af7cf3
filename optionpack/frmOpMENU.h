#pragma once
// The option menu: the one window TesserinOp opens at its start. It chooses
// the question form and order of the learning-progress analysis, the form
// and options of the question cards, and the narrowing both of them apply
// (setFilter); it opens the statute search. It hands the analysis and the
// card layout what its controls choose as plain values (analysis::Options,
// cards::CardOptions), together with itself as the window to enable again:
// no other window reads or writes its controls. The whole window is disabled
// while the analysis or the cards are open.
#include "optionpack/Analysis.h"
#include "platform/Forms.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

class frmOpMENU : public Form {
    Q_OBJECT
public:
    frmOpMENU();

    void Form_Load() override;
    void Form_QueryUnload(int &cancel, int unloadMode) override;

    // Sets rsTarget's filter from the narrowing controls.
    void setFilter();
    // What the controls choose, as the analysis and setFilter take it.
    analysis::Narrowing narrowing() const;
    analysis::Options analysisOptions() const;

    void chkKaitou_Click();
    void chkShiborikomi_Click();
    void cmdKaiseki_Click();
    void cmdKensaku_Click();
    void cmdPrev_Click();

    // 条文検索メニュー
    QGroupBox *fraJobun = nullptr;
    QPushButton *cmdKensaku = nullptr;
    // 学習進度解析メニュー
    QGroupBox *fraKaiseki = nullptr;
    QRadioButton *optTakuitu2 = nullptr;
    QRadioButton *optKijutu2 = nullptr;
    QGroupBox *fraKaisekiOption = nullptr;
    QRadioButton *optSortNigate = nullptr;
    QRadioButton *optSortKamoku = nullptr;
    QRadioButton *optSortNendo = nullptr;
    QPushButton *cmdKaiseki = nullptr;
    QLabel *Label1 = nullptr; // status line of the analysis
    // カード印刷メニュー
    QGroupBox *fraCard = nullptr;
    QGroupBox *fraShiborikomi = nullptr;
    QCheckBox *chkShiborikomi = nullptr;
    QCheckBox *chkNendo = nullptr;
    QComboBox *cmbNendo = nullptr;
    QCheckBox *chkKamoku = nullptr;
    QComboBox *cmbKamoku = nullptr;
    QRadioButton *optTakuitu = nullptr;
    QRadioButton *optKijutu = nullptr;
    QGroupBox *fraPrintOption = nullptr;
    QCheckBox *chkKaitou = nullptr;
    QCheckBox *chkKaisetu = nullptr;
    QPushButton *cmdPrev = nullptr;
    QLabel *lblVersion = nullptr;

private:
    void buildAnalysisFrame();
    void buildStatuteFrame();
    void buildCardFrame();
    void setNarrowingEnabled(bool enabled);
    void setAnalysisStatus(const QString &text);
    void fillYearList();
    void fillSubjectList();
};

// The status line shown while an analysis runs.
extern const QString kAnalysingMessage;

// "Version 1.6.0": the option pack's own version numbers.
QString opVersionText();
