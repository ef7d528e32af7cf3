/*
 * Runs the multiple-choice question window in one of two forms chosen by the menu: either every
 * statement at once, answered by picking a row with its BT button, or one statement at a time
 * (CurEdaNo), answered with one of the two cmdMaru buttons. Form_Load binds the header and
 * statement boxes to rsTarget through the menu's binding source and caches what it bound, so
 * repeated binds during a run of skips are skipped. An answer stops the countdown, shows each
 * statement's mark and enables self-evaluation; an evaluation writes its mark and moves Next.
 * Moves go through nav::Navigator, which calls back through the Navigation adapter to reset the
 * panel and name the statement to show.
 */
#include "drill/frmTakuitu.h"

#include "controls/AnyShape.h"
#include "controls/ColorUtil.h"
#include "controls/SCommandButton.h"
#include "drill/QuestionWindowParts.h"
#include "drill/frmKaisetu.h"
#include "drill/frmKogi.h"
#include "drill/frmMemo.h"
#include "drill/frmPicture.h"
#include "drill/frmView.h"
#include "drill/logic/Navigation.h"
#include "drill/logic/TakuituRules.h"
#include "main/Browser.h"
#include "main/CustomFont.h"
#include "main/Globals.h"
#include "main/MenuSeam.h"
#include "platform/AudioPlayer.h"
#include "platform/BindingSource.h"
#include "platform/DesignFonts.h"
#include "platform/Paths.h"
#include "platform/Runtime.h"
#include "platform/SettingKeys.h"
#include "platform/TwipsWidgets.h"
#include "platform/WindowGeometry.h"
#include "platform/WindowPictures.h"
#include "series/Fields.h"
#include "series/Hantei.h"

#include <QEvent>
#include <QFrame>
#include <QIcon>

using namespace tesserin;

using namespace questionwindow;

namespace {

// Placeholder in txtLastHantei until an answer replaces it with the correct or wrong mark.
const QString kNotAnswered = QStringLiteral("[ 問題 ]");
// The caption of cmdHokaeda also holds its state. cmdHokaeda_Click treats any caption other than
// the ON text as open and closes the panel, and resetAnswerPanel closes it only when the caption
// equals the OFF text.
const QString kHokaedaOn = QStringLiteral("他の枝\rON");
const QString kHokaedaOff = QStringLiteral("他の枝\rOFF");
// Background of the row the learner picked in the all-statements form; the other used rows get the
// system window colour.
const QColor kChosen(255, 255, 192);

const char *const kDirectionPictures[4] = {"takuitu_back10.png", "takuitu_previous.png", "takuitu_next.png",
                                           "takuitu_forward10.png"};
// Left edges of the three self-evaluation buttons, all placed at the same top.
const double kHyoukaLefts[3] = {120, 2280, 4440};
const double kHanteiTops[5] = {2040, 3480, 4920, 6480, 7800};
// Each grey line sits 120 twips above a row frame: row 0 starts at 1800 and its line at 1680, row
// 1 at 3240 and its line at 3120.
const double kLineTops[5] = {1680, 3120, 4560, 6000, 7440};

// A boxed white panel that holds one statement row with its answer, memo and explanation buttons.
QFrame *rowFrame(QWidget *parent, const QString &name, double l, double t, double w, double h)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setFrameShape(QFrame::Box);
    fillBackground(frame, Qt::white);
    setTwips(frame, l, t, w, h);
    return frame;
}

// The separator is a 15-twip frame filled with grey, not a drawn line.
QFrame *greyLine(QWidget *parent, const QString &name, double top)
{
    auto *line = new QFrame(parent);
    line->setObjectName(name);
    line->setFrameShape(QFrame::NoFrame);
    fillBackground(line, QColor(192, 192, 192));
    setTwips(line, 120, top, 13080, 15);
    return line;
}

// Both are called on every step of a run of skips: a box that already looks
// right is left alone, so no relayout or repaint is asked for.
void setBold(QWidget *box, bool bold)
{
    if (box->font().bold() == bold)
        return;
    QFont f = box->font();
    f.setBold(bold);
    box->setFont(f);
}

void setBackground(QWidget *box, const QColor &colour)
{
    if (box->palette().color(QPalette::Base) != colour)
        setBoxBackground(box, colour);
}

void closeBrowserWindow()
{
    // qobject_cast yields null both when no browser window exists and when it is not a Form, so
    // closing is skipped in either case.
    if (auto *browser = qobject_cast<Form *>(BrowserWindow.data()))
        browser->Unload();
}

} // namespace

// ---------------------------------------------------------------------------
// The navigation's view of this window
// ---------------------------------------------------------------------------

class frmTakuitu::Navigation : public nav::NavigationHost {
public:
    // Built afresh for each cmdDirection_Click and handed to nav::Navigator, which calls back into
    // the window only through these overrides.
    explicit Navigation(frmTakuitu &window) : m_window(window) {}

    nav::Options options() override
    {
        const MenuOptions menu = menuOptions();
        nav::Options o = navigationOptions(menu);
        // The menu's all-statements option decides the form here, whatever navigationOptions set.
        o.form = menu.optGosya ? nav::Form::AllStatements : nav::Form::OneStatement;
        return o;
    }
    void resetAnswerPanel() override { m_window.resetAnswerPanel(); }
    // A run of skips may pass many statements; only the one it ends on is shown.
    void showStatement(int curEdaNo) override { pendingStatement = curEdaNo; }
    // Stays 0 unless the navigator asked for a statement; cmdDirection_Click reads it after the
    // click has finished.
    int pendingStatement = 0;
    void setDirectionButtonsVisible(bool visible) override
    {
        for (AnyShape *button : m_window.cmdDirection)
            button->setVisible(visible);
    }

private:
    frmTakuitu &m_window;
};

// ---------------------------------------------------------------------------
// Building the window
// ---------------------------------------------------------------------------

frmTakuitu::frmTakuitu() : Form(Kind::MdiChild)
{
    setObjectName(QStringLiteral("frmTakuitu"));
    setWindowTitle(QStringLiteral("択一問題"));
    // The client area is fixed, so every control placed beyond 13605 twips across stays out of
    // sight.
    setFixedClientTwips(13605, 9795);
    fillBackground(this, Qt::white);
    setFont(designPointFont(9, false));

    cmdPicture = pictureButton(this, QStringLiteral("cmdPicture"), "takuitu_picture.png", 120, 120, 1455, 465);
    connect(cmdPicture, &AnyShape::Click, this, &frmTakuitu::cmdPicture_Click);
    txtNendo = twipsDisplayBox(this, QStringLiteral("txtNendo"), 2520, 120, 1095, 255);
    txtKamoku = twipsDisplayBox(this, QStringLiteral("txtKamoku"), 3600, 120, 2175, 255);
    txtMondaiNo = twipsDisplayBox(this, QStringLiteral("txtMondaiNo"), 6120, 120, 855, 255);
    Label1 = new QLabel(QStringLiteral("－"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setFont(designPointFont(14.25, false));
    setTwips(Label1, 6960, 120, 315, 285);
    txtEdaNo = twipsDisplayBox(this, QStringLiteral("txtEdaNo"), 7200, 120, 855, 255);
    txtKitakuText = twipsDisplayBox(this, QStringLiteral("txtKitakuText"), 12480, 120, 735, 255);
    setBoxColours(txtKitakuText, QColor(255, 0, 0), Qt::white);
    txtLastHantei = new QLineEdit(this);
    txtLastHantei->setObjectName(QStringLiteral("txtLastHantei"));
    txtLastHantei->setReadOnly(true);
    txtLastHantei->setFocusPolicy(Qt::NoFocus);
    txtLastHantei->setFont(designPointFont(20.25, false));
    setBoxColours(txtLastHantei, Qt::white, QColor(255, 0, 0));
    setTwips(txtLastHantei, 120, 840, 1695, 480);
    txtSyutudai = twipsTextBox(this, QStringLiteral("txtSyutudai"), 2040, 480, 11175, 1095);
    // Clicks on a text edit's content arrive at its viewport, not at the edit itself, so the
    // filter watches the viewport to open the enlarged text.
    txtSyutudai->viewport()->installEventFilter(this);

    for (int i = 0; i < kRows; ++i) {
        // Rows start 1440 twips apart and are 1215 high, leaving a 225-twip gap where the grey
        // line lies; row 2, for example, starts at 4680.
        Frame4[i] = rowFrame(this, QStringLiteral("Frame4_%1").arg(i), 120, 1800 + 1440 * i, 13215, 1215);
        cmdBT[i] = pictureButton(Frame4[i], QStringLiteral("cmdBT_%1").arg(i), "takuitu_bt.png", 120, 240, 855, 855);
        connect(cmdBT[i], &AnyShape::Click, this, [this, i] { cmdBT_Click(i); });
        cmdMemo[i] = pictureButton(Frame4[i], QStringLiteral("cmdMemo_%1").arg(i), "takuitu_memo.png", 1080, 240, 735,
                                   420, AnyShape::kDefaultMaskColor);
        connect(cmdMemo[i], &AnyShape::Click, this, [this, i] { cmdMemo_Click(i); });
        cmdKaisetu[i] = pictureButton(Frame4[i], QStringLiteral("cmdKaisetu_%1").arg(i), "takuitu_kaisetu.png", 1080,
                                      720, 855, 375);
        connect(cmdKaisetu[i], &AnyShape::Click, this, [this, i] { cmdKaisetu_Click(i); });
        txtMondai[i] = twipsTextBox(Frame4[i], QStringLiteral("txtMondai_%1").arg(i), 1920, 120, 11175, 1095);
        txtMondai[i]->viewport()->installEventFilter(this);
    }
    // Pointers to the five member fields let one loop create and name all the lines.
    QFrame **lines[5] = {&Line3, &Line5, &Line6, &Line7, &Line8};
    const char *lineNames[5] = {"Line3", "Line5", "Line6", "Line7", "Line8"};
    for (int i = 0; i < 5; ++i)
        *lines[i] = greyLine(this, QString::fromLatin1(lineNames[i]), kLineTops[i]);

    // Each evaluation button passes its index to cmdHyouka_Click, and each direction button passes
    // its index to cmdDirection_Click.
    buildHyoukaButtons(this, cmdHyouka, kHyoukaLefts, 9000, [this](int i) { cmdHyouka_Click(i); });
    cmdWWW = twipsCommandButton(this, QStringLiteral("cmdWWW"), QStringLiteral("ｲﾝﾀｰﾈｯﾄ版問題表示（音声解説付）"), 6840,
                                9000, 3135, 375);
    cmdWWW->setToolTip(QStringLiteral("表示にはインターネットへの接続が必要です"));
    connect(cmdWWW, &SCommandButton::Click, this, &frmTakuitu::cmdWWW_Click);
    buildDirectionButtons(this, cmdDirection, kDirectionPictures, 8880, [this](int i) { cmdDirection_Click(i); });

    // Beyond the client area: driven by the code, never reached by Tab.
    for (int i = 0; i < kRows; ++i) {
        txtHantei[i] = twipsDisplayBox(this, QStringLiteral("txtHantei_%1").arg(i), 14040, kHanteiTops[i], 855, 1050);
        txtHantei[i]->setFont(designPointFont(36, false));
        setBoxColours(txtHantei[i], Qt::white, QColor(255, 0, 0));
    }
    cmdHokaeda = new QPushButton(kHokaedaOn, this);
    cmdHokaeda->setObjectName(QStringLiteral("cmdHokaeda"));
    cmdHokaeda->setFont(designPointFont(8.25, false));
    cmdHokaeda->setIcon(QIcon(windowPicture(QStringLiteral("takuitu_hokaeda.png"))));
    cmdHokaeda->setToolTip(QStringLiteral("他の枝も見るときに押してください"));
    setTwips(cmdHokaeda, 16320, 1800, 1215, 495);
    connect(cmdHokaeda, &QPushButton::clicked, this, &frmTakuitu::cmdHokaeda_Click);
    for (int i = 0; i < 2; ++i) {
        cmdMaru[i] = new QPushButton(this);
        cmdMaru[i]->setObjectName(QStringLiteral("cmdMaru_%1").arg(i));
        cmdMaru[i]->setIcon(QIcon(windowPicture(QStringLiteral("takuitu_bt.png"))));
        cmdMaru[i]->setToolTip(QStringLiteral("解答ボタンです"));
        setTwips(cmdMaru[i], 16320, 2520 + 480 * i, 375, 375);
        connect(cmdMaru[i], &QPushButton::clicked, this, [this, i] { cmdMaru_Click(i); });
    }
    cmdMenu = new QPushButton(QStringLiteral("戻る"), this);
    cmdMenu->setObjectName(QStringLiteral("cmdMenu"));
    cmdMenu->setToolTip(QStringLiteral("メニューへ戻ります"));
    setTwips(cmdMenu, 17280, 2640, 1695, 375);
    connect(cmdMenu, &QPushButton::clicked, this, &frmTakuitu::cmdMenu_Click);
    Frame5 = new QFrame(this);
    Frame5->setObjectName(QStringLiteral("Frame5"));
    Frame5->setFrameShape(QFrame::NoFrame);
    setTwips(Frame5, 16320, 3360, 10815, 5895);
    txtHokaeda = twipsTextBox(Frame5, QStringLiteral("txtHokaeda"), 0, 120, 10695, 5655);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    setTwips(ProgressBar1, 16320, 10200, 6975, 255);
    // Fires Timer1_Timer; Form_Load sets its interval but does not start it.
    Timer1 = timeLimitTimer(this);
    connect(Timer1, &QTimer::timeout, this, &frmTakuitu::Timer1_Timer);
}

frmTakuitu::~frmTakuitu() = default;

// ---------------------------------------------------------------------------
// Loading and the two forms
// ---------------------------------------------------------------------------

int frmTakuitu::rowCount() const { return qBound(1, int(ChoiceCount), kRows); }

// Reads the menu on each call, so the form always follows the menu's current option.
bool frmTakuitu::allStatementsForm() const { return menuOptions().optGosya; }

// Checked before any field of rsTarget is read, because reading without a current row has nothing
// to return.
bool frmTakuitu::rowIsCurrent() const { return rsTarget && rsTarget->hasCurrent(); }

void frmTakuitu::Form_Load()
{
    // Cleared so returnToMenu can bring the menu back again for this session of the window.
    m_returned = false;
    Forms::hide<frmKaisetu>();
    Forms::hide<frmMemo>();
    BrowserOpen = false;
    ApplyCustomFont(this);
    restoreWindowGeometry(this, Geometry::Takuitu);

    Frame5->setVisible(false);
    cmdHokaeda->setText(kHokaedaOn);
    const int rows = rowCount();
    clearStatementRows();
    for (QPushButton *button : cmdMaru)
        button->setVisible(true);
    for (SCommandButton *button : cmdHyouka)
        button->setEnabled(false);
    for (AnyShape *button : cmdBT)
        button->setVisible(true);

    // The alarm the written window rewinds and plays at its limit; a missing
    // file leaves the player closed, which is no error.
    alarmPlayer().open(nativePath(AppPath() + QStringLiteral("\\pack") + SoundFileName));

    const MenuOptions menu = menuOptions();
    // The one-statement option takes its own time limit; any other setting uses the all-statements
    // limit.
    TimeLimitCur = menu.optItimon ? TimeLimitItimon : TimeLimitGosya;
    Timer1->stop();
    Timer1->setInterval(1000);
    ElapsedSec = 0;
    ProgressBar1->setValue(0);

    for (int i = 0; i < kRows; ++i) {
        const bool used = i < rows;
        // Rows beyond rowCount are hidden and disabled; rowCount keeps ChoiceCount between 1 and
        // 5.
        Frame4[i]->setVisible(used);
        Frame4[i]->setEnabled(used);
    }

    // The binding caches are emptied because setRecordset may point at another set, and bindHeader
    // and bindStatement would otherwise skip binding to it.
    m_headerBound = false;
    for (QString &field : m_statementFields)
        field.clear();
    menuBinding()->setRecordset(rsTarget);
    // In the one-statement form only row 0 is used: its border is removed, the other rows are
    // hidden, and statement 1 is shown through IttouHyouji.
    if (!menu.optGosya) {
        Frame5->setVisible(false);
        cmdHokaeda->setVisible(true);
        Frame4[0]->setFrameShape(QFrame::NoFrame);
        for (int i = 1; i < rows; ++i)
            Frame4[i]->setVisible(false);
        for (QPushButton *button : cmdMaru)
            button->setVisible(true);
        cmdBT[0]->setVisible(false);
        CurEdaNo = 1;
        IttouHyouji(CurEdaNo);
    } else {
        Frame5->setVisible(false);
        cmdHokaeda->setVisible(false);
        for (int i = 0; i < rows; ++i) {
            Frame4[i]->setVisible(true);
            Frame4[i]->setFrameShape(QFrame::NoFrame);
        }
        for (QPushButton *button : cmdMaru)
            button->setVisible(false);
        cmdBT[0]->setVisible(true);
        bindHeader();
        // The all-statements form has no single statement number to show.
        txtEdaNo->clear();
        for (int i = 1; i <= rows; ++i)
            bindStatement(i - 1, numberedField(QStringLiteral("T"), i, QStringLiteral("_Mondai")));
        for (int i = 0; i < rows; ++i)
            txtHantei[i]->clear();
        txtLastHantei->setText(kNotAnswered);
        Forms::hide<frmMemo>();
        Forms::hide<frmKaisetu>();
    }
    ElapsedSec = 0;
    ProgressBar1->setValue(0);
    for (QLineEdit *box : {txtNendo, txtEdaNo, txtMondaiNo, txtKamoku})
        setBoxBackground(box, Qt::white);
    Frame5->setFrameShape(QFrame::NoFrame);
    // The white set last replaces the system window colour that clearStatementRows gave the used
    // rows.
    for (QTextEdit *box : txtMondai)
        setBoxBackground(box, Qt::white);
}

void frmTakuitu::bindHeader()
{
    // Every bind fills all bound boxes afresh; a run of skips in the
    // one-statement form asks for the same bindings at every step.
    if (m_headerBound)
        return;
    // Only Form_Load clears this flag, so the header stays bound to the same fields for the whole
    // session.
    m_headerBound = true;
    BindingSource *source = menuBinding();
    source->bind(txtKamoku, QStringLiteral("Kamoku_mei"));
    source->bind(txtNendo, QStringLiteral("Nendo_Nendo"));
    source->bind(txtMondaiNo, QStringLiteral("Mondai_No"));
    source->bind(txtKitakuText, QStringLiteral("Kitaku"));
    source->bind(txtSyutudai, QStringLiteral("T_Syutudai"));
}

void frmTakuitu::bindStatement(int row, const QString &field)
{
    // Compares against the field last bound to that row. IttouHyouji(3) called twice binds only
    // once; a change to statement 4 binds again.
    if (m_statementFields[row] == field)
        return;
    m_statementFields[row] = field;
    menuBinding()->bind(txtMondai[row], field);
}

void frmTakuitu::IttouHyouji(int i)
{
    bindHeader();
    txtEdaNo->setText(QString::number(i));
    const QString digits = QString::number(i);
    // Only the last digit is used: 1 to 5 gives T1_Mondai to T5_Mondai, while 12 would give
    // T2_Mondai.
    bindStatement(0, QStringLiteral("T") + digits.right(1) + QStringLiteral("_Mondai"));
    txtHantei[0]->clear();
    txtLastHantei->setText(kNotAnswered);
    // The memo and explanation windows still hold the previous statement, so they are hidden.
    Forms::hide<frmMemo>();
    Forms::hide<frmKaisetu>();
}

// ---------------------------------------------------------------------------
// Answering
// ---------------------------------------------------------------------------

void frmTakuitu::answered()
{
    // An answer ends the countdown and empties the bar until the next question.
    Timer1->stop();
    ElapsedSec = 0;
    ProgressBar1->setValue(0);
}

void frmTakuitu::cmdBT_Click(int Index)
{
    // Index is the row picked; an index outside the five rows is ignored.
    if (!rowIsCurrent() || Index < 0 || Index >= kRows)
        return;
    answered();
    const int rows = rowCount();
    for (int i = 0; i < rows; ++i) {
        cmdMemo[i]->setVisible(true);
        const QString kaisetu = rsTarget->text(numberedField(QStringLiteral("T"), i + 1, QStringLiteral("_Kaisetu")));
        // An explanation button appears only on rows whose explanation field has text; memo
        // buttons appear on every used row.
        cmdKaisetu[i]->setVisible(!kaisetu.isEmpty());
    }
    for (SCommandButton *button : cmdHyouka)
        button->setEnabled(true);
    // The system window colour is resolved against this window's palette before being applied to
    // the rows.
    const QColor window = toQColor(systemColorValue(SysWindow), palette());
    for (int i = 0; i < rows; ++i)
        setBackground(txtMondai[i], window);
    // Set after every used row has been reset, so only the picked row stays highlighted.
    setBackground(txtMondai[Index], kChosen);

    const QVariant revFlag = rsTarget->value(QStringLiteral("Rev_Flag"));
    std::vector<QVariant> keys;
    for (int n = 1; n <= rows; ++n) {
        const QVariant key = rsTarget->value(numberedField(QStringLiteral("T"), n, QStringLiteral("_Kaitou")));
        // Each row gets its statement's mark from its key and Rev_Flag; choiceCorrect then judges
        // the pick against all the keys.
        txtHantei[n - 1]->setText(takuitu::statementMark(key, revFlag));
        keys.push_back(key);
    }
    txtLastHantei->setText(takuitu::choiceCorrect(keys, Index) ? takuitu::kCorrect : takuitu::kWrong);
}

void frmTakuitu::cmdMaru_Click(int Index)
{
    if (!rowIsCurrent())
        return;
    answered();
    const int rows = rowCount();
    for (int i = 0; i < rows; ++i) {
        cmdMemo[i]->setVisible(true);
        // Unlike cmdBT_Click, every used row's explanation button is shown here, whether or not
        // its explanation field has text.
        cmdKaisetu[i]->setVisible(true);
    }
    for (QPushButton *button : cmdMaru)
        button->setVisible(false);
    for (SCommandButton *button : cmdHyouka)
        button->setEnabled(true);
    for (AnyShape *button : cmdBT)
        button->setVisible(false);
    const QColor window = toQColor(systemColorValue(SysWindow), palette());
    for (int i = 0; i < rows; ++i)
        setBackground(txtMondai[i], window);

    // CurEdaNo is clamped to a valid statement: 0 reads statement 1, and 7 reads statement 5.
    const int n = qBound(1, CurEdaNo, 5);
    const QVariant key = rsTarget->value(numberedField(QStringLiteral("T"), n, QStringLiteral("_Kaitou")));
    const QVariant revFlag = rsTarget->value(QStringLiteral("Rev_Flag"));
    // The one-statement form shows its only mark in row 0.
    txtHantei[0]->setText(takuitu::statementMark(key, revFlag));
    txtLastHantei->setText(takuitu::oneStatementCorrect(key, revFlag, Index) ? takuitu::kCorrect : takuitu::kWrong);
}

void frmTakuitu::cmdHokaeda_Click()
{
    if (!rowIsCurrent())
        return;
    if (cmdHokaeda->text() == kHokaedaOn) {
        Frame5->setVisible(true);
        cmdHokaeda->setText(kHokaedaOff);
    } else {
        Frame5->setVisible(false);
        cmdHokaeda->setText(kHokaedaOn);
    }
    QStringList statements;
    // The panel's text is rebuilt from every statement on each press, whether the panel is opening
    // or closing.
    for (int n = 1; n <= rowCount(); ++n)
        statements << rsTarget->text(numberedField(QStringLiteral("T"), n, QStringLiteral("_Mondai")));
    txtHokaeda->setPlainText(takuitu::otherStatementsText(statements));
}

void frmTakuitu::Timer1_Timer()
{
    // timeLimitTick returns the new elapsed seconds and the bar's percentage, and both are stored
    // back.
    const Tick tick = timeLimitTick(ElapsedSec, TimeLimitCur);
    ElapsedSec = tick.elapsed;
    ProgressBar1->setValue(tick.bar);
}

// ---------------------------------------------------------------------------
// Explanation, memo, enlarged text, figure, web page
// ---------------------------------------------------------------------------

int frmTakuitu::slotFor(int Index) const { return allStatementsForm() ? Index : qBound(1, CurEdaNo, 5) - 1; }

void frmTakuitu::boldRow(int Index)
{
    // Bold is cleared on every used row; only the all-statements form then bolds the clicked row,
    // since the one-statement form has just one.
    for (int i = 0; i < rowCount(); ++i)
        setBold(txtMondai[i], false);
    if (allStatementsForm())
        setBold(txtMondai[Index], true);
}

void frmTakuitu::cmdKaisetu_Click(int Index)
{
    if (!rowIsCurrent() || Index < 0 || Index >= kRows)
        return;
    boldRow(Index);
    // The explanation, memo and lecture are looked up by slot: the clicked row in the
    // all-statements form, or CurEdaNo minus 1 in the other form.
    const int k = slotFor(Index);
    frmKaisetu &kaisetu = Forms::show<frmKaisetu>();
    Forms::hide<frmMemo>();
    kaisetu.Kaisetu(k);
    // The memo window, though hidden, now holds the memo of the same slot.
    Forms::hide<frmMemo>().Memo(k);
    kaisetu.SetFocus();
    // The lecture for the same slot plays only when the menu's lecture option is set.
    if (menuOptions().optKogiAri)
        form<frmKogi>().Kogi_play(k);
}

void frmTakuitu::cmdMemo_Click(int Index)
{
    if (!rowIsCurrent() || Index < 0 || Index >= kRows)
        return;
    boldRow(Index);
    const int k = slotFor(Index);
    frmMemo &memo = Forms::hide<frmMemo>();
    memo.Memo(k);
    memo.Show();
    memo.SetFocus();
    // Slots are 0-based and fields 1-based, hence k + 1; the explanation opens beside the memo
    // only when it has text.
    if (!rsTarget->text(numberedField(QStringLiteral("T"), k + 1, QStringLiteral("_Kaisetu"))).isEmpty()) {
        frmKaisetu &kaisetu = Forms::hide<frmKaisetu>();
        kaisetu.Kaisetu(k);
        kaisetu.Show();
        kaisetu.SetFocus();
    }
}

void frmTakuitu::cmdWWW_Click()
{
    if (!rowIsCurrent())
        return;
    // The page address is built from the server setting, the edition code and the current row's
    // year, subject and question number.
    OpenUrl(takuitu::questionPageAddress(
        readSetting(Key::QuestionPageServer), EditionCode, rsTarget->value(QStringLiteral("Main_Nendo")),
        rsTarget->value(QStringLiteral("Kamoku_Code")), rsTarget->value(QStringLiteral("Mondai_No"))));
    // While this flag is set, each move reopens the page for the new question.
    BrowserOpen = true;
}

bool frmTakuitu::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        // The modal window opens after the click has finished.
        if (watched == txtSyutudai->viewport()) {
            QTimer::singleShot(0, this, &frmTakuitu::txtSyutudai_Click);
        } else {
            for (int i = 0; i < kRows; ++i) {
                if (watched == txtMondai[i]->viewport())
                    QTimer::singleShot(0, this, [this, i] { txtMondai_Click(i); });
            }
        }
    }
    // The event is passed on, not consumed, so the text box still handles the click as usual.
    return Form::eventFilter(watched, event);
}

void frmTakuitu::txtMondai_Click(int Index)
{
    // Opens the clicked statement's full text in frmView, above this window.
    if (Index >= 0 && Index < kRows)
        frmView::showText(txtMondai[Index]->toPlainText(), this);
}

void frmTakuitu::txtSyutudai_Click() { frmView::showText(txtSyutudai->toPlainText(), this); }

// The figure window does not depend on the current row, so no row check is needed.
void frmTakuitu::cmdPicture_Click() { Forms::show<frmPicture>(); }

// ---------------------------------------------------------------------------
// Self-evaluation and moves
// ---------------------------------------------------------------------------

void frmTakuitu::cmdHyouka_Click(int Index)
{
    const QChar mark = hantei::markForIndex(Index);
    // Indexes without a mark are ignored, as is any click made when there is no current row.
    if (mark.isNull() || !rowIsCurrent())
        return;
    // The fields to mark depend on the form, the current statement and the number of rows.
    const QStringList fields = takuitu::evaluationFields(menuOptions().optItimon, qBound(1, CurEdaNo, 5), rowCount());
    // When the write fails, the window stays on this question so the learner can evaluate again.
    if (!evaluationRecorded([&] { recordEvaluation(*rsTarget, fields, mark); }))
        return;
    // The Next index of the navigator's directions is passed as a button index, so the two
    // numberings must match.
    cmdDirection_Click(int(nav::Direction::Next));
}

void frmTakuitu::clearStatementRows()
{
    const int rows = rowCount();
    const QColor window = toQColor(systemColorValue(SysWindow), palette());
    // Only used rows are cleared; memo and explanation buttons stay hidden until the next answer.
    for (int i = 0; i < rows; ++i) {
        setBold(txtMondai[i], false);
        setBackground(txtMondai[i], window);
        txtHantei[i]->clear();
        cmdMemo[i]->setVisible(false);
        cmdKaisetu[i]->setVisible(false);
    }
    txtLastHantei->setText(kNotAnswered);
}

// The navigator calls this before each new question; with no rsTarget, cmdDirection_Click calls it
// directly.
void frmTakuitu::resetAnswerPanel()
{
    ElapsedSec = 0;
    ProgressBar1->setValue(0);
    if (cmdHokaeda->text() == kHokaedaOff) {
        Frame5->setVisible(false);
        cmdHokaeda->setText(kHokaedaOn);
    }
    clearStatementRows();
    Forms::hide<frmKaisetu>();
    Forms::hide<frmMemo>();
    closeBrowserWindow();
    // The one-statement form answers through cmdMaru and hides row 0's BT button; the
    // all-statements form does the reverse.
    if (!allStatementsForm()) {
        for (QPushButton *button : cmdMaru)
            button->setVisible(true);
        cmdBT[0]->setVisible(false);
    } else {
        for (AnyShape *button : cmdBT)
            button->setVisible(true);
        for (QPushButton *button : cmdMaru)
            button->setVisible(false);
    }
    // The owner-drawn buttons redraw their face on every change of state.
    for (SCommandButton *button : cmdHyouka) {
        if (button->isEnabled())
            button->setEnabled(false);
    }
}

void frmTakuitu::cmdDirection_Click(int Index)
{
    if (rsTarget) {
        Navigation host(*this);
        std::unique_ptr<nav::NavigationCursor> cursor = nav::recordsetCursor(*rsTarget);
        // RndPos and CurEdaNo are passed by address, so the navigator can change the position and
        // the current statement in place.
        nav::Navigator navigator(nav::Window::Takuitu, *cursor, host,
                                 nav::State{RndOrder, RndEdaNo, &RndPos, &CurEdaNo, rowCount()});
        const nav::Outcome outcome = navigator.click(Index);
        // The statement is shown once, after the navigator has finished, so a run of skips binds
        // and clears only the last one.
        if (host.pendingStatement > 0)
            IttouHyouji(host.pendingStatement);
        reportMove(outcome);
    } else {
        resetAnswerPanel();
    }
    // Runs after the move, so the reopened page belongs to the row the move ended on.
    if (BrowserOpen)
        cmdWWW_Click();
}

// ---------------------------------------------------------------------------
// Back to the menu
// ---------------------------------------------------------------------------

void frmTakuitu::returnToMenu() { questionwindow::returnToMenuOnce(m_returned); }

void frmTakuitu::cmdMenu_Click()
{
    // The timer is stopped first, so no tick can arrive while the window closes.
    Timer1->stop();
    // The flag reset in Form_Load is passed here and again in Form_Unload, so the menu is brought
    // back once per session.
    returnToMenu();
    closeSideWindows();
    closeBrowserWindow();
    // Inside the window's own unload this asks nothing more.
    Unload();
}

void frmTakuitu::Form_QueryUnload(int &cancel, int unloadMode)
{
    Q_UNUSED(cancel);
    Q_UNUSED(unloadMode);
    // Closing from the window frame takes the same path as the 戻る button.
    cmdMenu_Click();
}

void frmTakuitu::Form_Unload(int &cancel)
{
    Q_UNUSED(cancel);
    // The geometry is saved on every unload, whichever way the window was closed.
    saveWindowGeometry(this, Geometry::Takuitu);
    Timer1->stop();
    returnToMenu();
}
