/*
 * Builds the option menu and carries the user's choices to its three tools. The controls are made
 * at fixed twip positions in three frames. Form_Load sets the defaults and fills the year and
 * subject lists from the question database's label tables. Each button turns the controls' state
 * into a plain value: analysis::Options for frmKaiseki, or CardOptions plus a function that picks
 * and narrows the set for the card preview. The shared rsTarget is left on whatever set the
 * analysis or the preview used last.
 */
#include "optionpack/frmOpMENU.h"
#include "optionpack/Analysis.h"
#include "optionpack/CardLayout.h"
#include "optionpack/OpGlobals.h"
#include "optionpack/frmJobun.h"
#include "optionpack/frmKaiseki.h"
#include "optionpack/frmPrev.h"
#include "platform/DesignFonts.h"
#include "platform/MsgBox.h"
#include "platform/OptionGroups.h"
#include "platform/Runtime.h"
#include "platform/TwipsWidgets.h"
#include "platform/WindowGeometry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using namespace tesserinop;

// The analysis shows this in Label1 while it runs, and clears it again before the result window is
// shown.
const QString kAnalysingMessage = QStringLiteral("解析中です。しばらくお待ちください。");

namespace {

// Layout of the window, in twips: two columns of frames.
constexpr double kClientWidth = 9000;
// Both columns are 4260 twips wide: the left starts at 120 and the right at 4620, leaving 240
// between them and 120 at the right edge of the 9000-twip client.
constexpr double kClientHeight = 5340;
constexpr double kColumnWidth = 4260;
constexpr double kLeftColumn = 120;
constexpr double kRightColumn = 4620;
constexpr double kButtonHeight = 480;

// The series' look: a pale green-grey ground, framed panels with dark green
// titles, as the study menu shows them.
const char *const kLook = R"(
frmOpMENU { background: #e9eeea; }
QGroupBox { background: #f8faf8; border: 1px solid #b9c8be; border-radius: 6px; margin-top: 8px; color: #1d5747; }
QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left; left: 10px; padding: 0 4px; }
QGroupBox QGroupBox { background: #ffffff; border-color: #d3ddd6; }
)";

// Makes a captioned control of type W with the window's 12-pixel font, its object name and its
// twip rectangle. W must be constructible from a caption and a parent.
template <class W>
W *control(QWidget *parent, const char *name, const QString &caption, double l, double t, double w, double h)
{
    auto *widget = new W(caption, parent);
    widget->setObjectName(QString::fromLatin1(name));
    widget->setFont(designPixelFont(12));
    setTwips(widget, l, t, w, h);
    return widget;
}

QGroupBox *frame(QWidget *parent, const char *name, const QString &caption, double l, double t, double w, double h)
{
    // Frame titles are bold, while the controls inside set their own plain font.
    QGroupBox *box = twipsGroupBox(parent, QString::fromLatin1(name), caption, l, t, w, h);
    box->setFont(designPixelFont(12, true));
    return box;
}

QComboBox *dropDown(QWidget *parent, const char *name, double l, double t, double w, double h)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setFont(designPixelFont(12));
    setTwips(box, l, t, w, h);
    return box;
}

} // namespace

// The three version numbers come from macros defined at build time.
QString opVersionText()
{
    return QStringLiteral("Version %1.%2.%3")
        .arg(TESSERINOP_VERSION_MAJOR)
        .arg(TESSERINOP_VERSION_MINOR)
        .arg(TESSERINOP_VERSION_PATCH);
}

frmOpMENU::frmOpMENU()
{
    setObjectName(QStringLiteral("frmOpMENU"));
    setWindowTitle(QStringLiteral("オプションメニュー"));
    setFont(designPixelFont(12));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QString::fromUtf8(kLook));
    // The client area is fixed at the design size, so the twip positions below always fit.
    setFixedClientTwips(kClientWidth, kClientHeight);
    buildAnalysisFrame();
    buildStatuteFrame();
    buildCardFrame();
    lblVersion = control<QLabel>(this, "lblVersion", QString(), kRightColumn, 4980, kColumnWidth, 270);
    lblVersion->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    connect(chkKaitou, &QCheckBox::toggled, this, &frmOpMENU::chkKaitou_Click);
    connect(chkShiborikomi, &QCheckBox::toggled, this, &frmOpMENU::chkShiborikomi_Click);
    connect(cmdKaiseki, &QPushButton::clicked, this, &frmOpMENU::cmdKaiseki_Click);
    connect(cmdKensaku, &QPushButton::clicked, this, &frmOpMENU::cmdKensaku_Click);
    connect(cmdPrev, &QPushButton::clicked, this, &frmOpMENU::cmdPrev_Click);
}

void frmOpMENU::buildAnalysisFrame()
{
    fraKaiseki =
        frame(this, "fraKaiseki", QStringLiteral("学習進度解析メニュー"), kLeftColumn, 120, kColumnWidth, 3540);
    optTakuitu2 = control<QRadioButton>(fraKaiseki, "optTakuitu2", QStringLiteral("択一"), 240, 330, 1200, 300);
    optKijutu2 = control<QRadioButton>(fraKaiseki, "optKijutu2", QStringLiteral("記述"), 1560, 330, 1200, 300);
    fraKaisekiOption =
        frame(fraKaiseki, "fraKaisekiOption", QStringLiteral("学習進度解析オプション"), 180, 720, 3900, 1380);
    optSortNigate = control<QRadioButton>(fraKaisekiOption, "optSortNigate", QStringLiteral("苦手な問題順に並べ替え"),
                                          180, 330, 3540, 300);
    optSortKamoku = control<QRadioButton>(fraKaisekiOption, "optSortKamoku", QStringLiteral("科目順に並べ替え"), 180,
                                          660, 3540, 300);
    optSortNendo = control<QRadioButton>(fraKaisekiOption, "optSortNendo", QStringLiteral("年度順に並べ替え"), 180, 990,
                                         3540, 300);
    // The sort frame sits inside the form pair's frame: the two groups are
    // named, not left to the frames.
    optionGroup(this, {optTakuitu2, optKijutu2});
    optionGroup(this, {optSortNigate, optSortKamoku, optSortNendo});
    cmdKaiseki =
        control<QPushButton>(fraKaiseki, "cmdKaiseki", QStringLiteral("学習進度解析"), 180, 2280, 3900, kButtonHeight);
    cmdKaiseki->setToolTip(QStringLiteral("学習進度の解析をすることが出来ます"));
    // Label1 shows the analysis status. Word wrap lets a longer message use the second line of its
    // 420-twip height.
    Label1 = control<QLabel>(fraKaiseki, "Label1", QString(), 180, 2880, 3900, 420);
    Label1->setWordWrap(true);
}

void frmOpMENU::buildStatuteFrame()
{
    fraJobun = frame(this, "fraJobun", QStringLiteral("条文検索メニュー"), kLeftColumn, 3780, kColumnWidth, 1080);
    cmdKensaku =
        control<QPushButton>(fraJobun, "cmdKensaku", QStringLiteral("条文検索"), 180, 390, 3900, kButtonHeight);
    cmdKensaku->setToolTip(QStringLiteral("条文検索をします"));
}

void frmOpMENU::buildCardFrame()
{
    fraCard = frame(this, "fraCard", QStringLiteral("カード印刷メニュー"), kRightColumn, 120, kColumnWidth, 4740);
    fraShiborikomi = frame(fraCard, "fraShiborikomi", QStringLiteral("問題の絞り込み"), 180, 330, 3900, 1650);
    fraShiborikomi->setToolTip(QStringLiteral("印刷をしたり、学習進度を解析するときに、問題を絞り込むことが出来ます"));
    chkShiborikomi =
        control<QCheckBox>(fraShiborikomi, "chkShiborikomi", QStringLiteral("絞り込みをする"), 180, 330, 3000, 300);
    chkNendo = control<QCheckBox>(fraShiborikomi, "chkNendo", QStringLiteral("年度"), 420, 750, 900, 300);
    cmbNendo = dropDown(fraShiborikomi, "cmbNendo", 1380, 705, 2340, 390);
    chkKamoku = control<QCheckBox>(fraShiborikomi, "chkKamoku", QStringLiteral("科目"), 420, 1170, 900, 300);
    cmbKamoku = dropDown(fraShiborikomi, "cmbKamoku", 1380, 1125, 2340, 390);

    optTakuitu = control<QRadioButton>(fraCard, "optTakuitu", QStringLiteral("択一"), 420, 2130, 1200, 300);
    optKijutu = control<QRadioButton>(fraCard, "optKijutu", QStringLiteral("記述"), 1740, 2130, 1200, 300);
    optionGroup(this, {optTakuitu, optKijutu});

    fraPrintOption = frame(fraCard, "fraPrintOption", QStringLiteral("印刷オプション"), 180, 2580, 3900, 1260);
    chkKaitou = control<QCheckBox>(fraPrintOption, "chkKaitou", QStringLiteral("解答を入れる"), 180, 330, 3000, 300);
    chkKaisetu = control<QCheckBox>(fraPrintOption, "chkKaisetu", QStringLiteral("解説を入れる"), 480, 720, 3000, 300);

    cmdPrev =
        control<QPushButton>(fraCard, "cmdPrev", QStringLiteral("プレビュー＆印刷"), 180, 4020, 3900, kButtonHeight);
    cmdPrev->setToolTip(QStringLiteral("プレビューをした後に印刷をすることが出来ます"));
}

void frmOpMENU::Form_Load()
{
    restoreWindowGeometry(this, Geometry::OpMenu);

    // setChecked(false) on a box that is already unchecked emits no toggled signal, so the four
    // narrowing controls are disabled directly to match.
    chkShiborikomi->setChecked(false);
    setNarrowingEnabled(false);
    optTakuitu->setChecked(true);
    optTakuitu2->setChecked(true);
    optSortNendo->setChecked(true);
    chkKaisetu->setChecked(true);
    chkKaitou->setChecked(true);

    // Without an open question database, the year and subject lists stay empty and the menu still
    // shows.
    if (cnQuestions) {
        try {
            rsKamoku = Recordset::open(cnQuestions, QStringLiteral("Kamoku"));
            rsNendo = Recordset::open(cnQuestions, QStringLiteral("Nendo"));
            fillYearList();
            fillSubjectList();
        } catch (const DbError &e) {
            // A question database without its label tables cannot be narrowed
            // or shown; the option pack has nothing to offer on it.
            MsgBox(QStringLiteral("問題集のデータベースを読み込めません。") + QStringLiteral("\r\n") + e.message(),
                   vbOKOnly | vbCritical);
            // EndProgram ends the program after the message, so the menu is never used with a
            // database it could not read.
            EndProgram();
        }
    }
    lblVersion->setText(opVersionText());
}

void frmOpMENU::fillYearList()
{
    cmbNendo->clear();
    rsNendo->MoveFirst();
    // The first row is the all-years row, which narrows nothing.
    if (!rsNendo->isEOF())
        rsNendo->MoveNext();
    for (; !rsNendo->isEOF(); rsNendo->MoveNext())
        cmbNendo->addItem(rsNendo->text(QStringLiteral("Nendo")));
    // The last year is preselected. With no year rows the index is -1 and nothing is selected.
    cmbNendo->setCurrentIndex(cmbNendo->count() - 1);
}

void frmOpMENU::fillSubjectList()
{
    cmbKamoku->clear();
    for (rsKamoku->MoveFirst(); !rsKamoku->isEOF(); rsKamoku->MoveNext())
        cmbKamoku->addItem(rsKamoku->text(QStringLiteral("kamoku_mei")));
    // The first subject is preselected; an empty table leaves no selection.
    cmbKamoku->setCurrentIndex(cmbKamoku->count() > 0 ? 0 : -1);
}

void frmOpMENU::Form_QueryUnload(int &cancel, int unloadMode)
{
    // A disabled window takes no input, its close box included: the
    // analysis or the preview that disabled it gives it back first.
    if (!isEnabled() && unloadMode == vbFormControlMenu) {
        // Only a close from the window's close box is refused. Other unload modes close the window
        // even while it is disabled, and only a close that goes ahead saves the geometry.
        cancel = 1;
        return;
    }
    saveWindowGeometry(this, Geometry::OpMenu);
}

void frmOpMENU::setNarrowingEnabled(bool enabled)
{
    chkNendo->setEnabled(enabled);
    chkKamoku->setEnabled(enabled);
    cmbNendo->setEnabled(enabled);
    cmbKamoku->setEnabled(enabled);
}

void frmOpMENU::chkKaitou_Click()
{
    // The explanations only go into cards that carry the answers; the tick
    // stays, so ticking the answers again brings them back.
    chkKaisetu->setEnabled(chkKaitou->isChecked());
}

void frmOpMENU::chkShiborikomi_Click() { setNarrowingEnabled(chkShiborikomi->isChecked()); }

analysis::Narrowing frmOpMENU::narrowing() const
{
    // The year and subject texts are read even when their ticks are off, leaving narrow to decide
    // which of them count.
    return {chkShiborikomi->isChecked(), chkNendo->isChecked(), cmbNendo->currentText(), chkKamoku->isChecked(),
            cmbKamoku->currentText()};
}

analysis::Options frmOpMENU::analysisOptions() const
{
    analysis::Options options;
    // The written form is chosen whenever optTakuitu2 is not checked.
    options.form = optTakuitu2->isChecked() ? analysis::Form::Takuitu : analysis::Form::Kijutu;
    // Year order is tested first. If no sort button is checked, the weakest-first order is used.
    if (optSortNendo->isChecked())
        options.order = analysis::Order::ByYear;
    else if (optSortKamoku->isChecked())
        options.order = analysis::Order::BySubject;
    else
        options.order = analysis::Order::WeakestFirst;
    options.narrowing = narrowing();
    return options;
}

void frmOpMENU::setFilter()
{
    // With no set chosen yet, nothing is narrowed.
    if (rsTarget)
        analysis::narrow(*rsTarget, narrowing());
}

void frmOpMENU::setAnalysisStatus(const QString &text)
{
    Label1->setText(text);
    // Painted now: the analysis lets no window event through while it works.
    Label1->repaint();
}

void frmOpMENU::cmdKaiseki_Click()
{
    // The menu is disabled before the work starts, so no second analysis and no close from its
    // close box can begin. frmKaiseki enables it again when it closes, through setOptionMenu.
    setEnabled(false);
    setAnalysisStatus(kAnalysingMessage);
    // Forms::get gives the window that analyse fills and Show then displays.
    frmKaiseki &window = Forms::get<frmKaiseki>();
    window.setOptionMenu(this);
    // analyse runs to completion, reporting database errors itself, before the status label is
    // cleared.
    window.analyse(analysisOptions());
    setAnalysisStatus(QString());
    window.Show();
}

// The statute search uses none of the menu's state and is shown alongside it without disabling it.
void frmOpMENU::cmdKensaku_Click() { Forms::show<frmJobun>(); }

void frmOpMENU::cmdPrev_Click()
{
    // The card options are taken when the button is pressed, with the shared ChoiceCount as the
    // number of choices.
    const cards::CardOptions options{optTakuitu->isChecked(), chkKaitou->isChecked(), chkKaisetu->isChecked(),
                                     ChoiceCount};
    // The set is chosen and narrowed only when the preview calls this function. rsTarget is left
    // pointing at that set, just as the analysis leaves it.
    frmPrev::previewCards(this, options, [this] {
        rsTarget = optTakuitu->isChecked() ? rsTakuitu : rsKijutu;
        setFilter();
        return rsTarget;
    });
}
