/*
 * Runs the written-answer question window: a question area bound to rsTarget through the menu's
 * BindingSource, answer rows where the learner types or drops choices, model answers,
 * self-evaluation, moves and a time limit. Form_Load resets the rows and binds the boxes. Each
 * binding refresh that lands on a new row runs txtMondai_Change, which derives ModelAnswer and
 * ChoiceList from the K Kaitou fields. cmdMohan_Click stops the timer, shows the model answers and
 * per-row results, and enables the evaluation buttons. An evaluation records K_Hantei and moves on
 * through a Navigator, whose host callbacks reset the answer panel.
 */
#include "drill/frmKijutu.h"

#include "controls/AnyShape.h"
#include "controls/ColorUtil.h"
#include "controls/SCommandButton.h"
#include "drill/QuestionWindowParts.h"
#include "drill/frmKaisetu.h"
#include "drill/frmKogi.h"
#include "drill/frmList.h"
#include "drill/frmMemo.h"
#include "drill/frmPicture.h"
#include "drill/frmView.h"
#include "drill/logic/Evaluation.h"
#include "drill/logic/Kijutu.h"
#include "drill/logic/Navigation.h"
#include "drill/logic/TimeLimit.h"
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
#include "series/Fields.h"
#include "series/Hantei.h"

#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

using namespace tesserin;

using namespace questionwindow;

namespace {

const QString kListOn = QStringLiteral("選択肢ON");
const QString kListOff = QStringLiteral("選択肢OFF");

const char *const kDirectionPictures[4] = {"kijutu_back5.png", "kijutu_previous.png", "kijutu_next.png",
                                           "kijutu_forward5.png"};
// Lefts of the three evaluation buttons, 2040 twips apart; the first lines up with the answer
// frame at 7320.
const double kHyoukaLefts[3] = {7320, 9360, 11400};

// The mouse pointer climbs this far while a direction click runs.
constexpr int kPointerLift = 50;

// Text boxes of the answer rows: grey face, dark grey 9.75 point text.
void styleRowBox(QPlainTextEdit *box)
{
    setBoxColours(box, QColor(224, 224, 224), QColor(64, 64, 64));
    box->setFont(designPointFont(9.75, false));
}

// The answer and model boxes of one row: bold or not, in a text colour.
void markRow(QPlainTextEdit *answer, QPlainTextEdit *model, bool bold, const QColor &text)
{
    // Both boxes of a row get the same weight and colour, so the learner's answer and the model
    // answer read as a pair.
    for (QPlainTextEdit *box : {answer, model}) {
        QFont f = box->font();
        f.setBold(bold);
        box->setFont(f);
        setBoxColours(box, QColor(224, 224, 224), text);
    }
}

// The text of a box as its learner sees it: the document's own paragraph
// breaks read as LF, every other character as it stands.
QString boxText(const QPlainTextEdit *box)
{
    // Unlike toPlainText, toRawText leaves non-breaking spaces as they are, so answers are
    // compared character for character; only paragraph separators are turned into LF.
    QString text = box->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

} // namespace

// ---------------------------------------------------------------------------
// The time-limit bar and the answer boxes
// ---------------------------------------------------------------------------

void TimeLimitBar::setValue(double value)
{
    m_value = value;
    // m_value keeps the exact value, while the bar shows it rounded and held in range: with a
    // range of 0 to 100, 37.6 shows as 38 and 120 shows as 100.
    QProgressBar::setValue(qBound(minimum(), qRound(value), maximum()));
}

void AnswerBox::dragEnterEvent(QDragEnterEvent *event)
{
    // Only drags that carry a choice are accepted; anything else, such as plain dragged text, is
    // refused before it can reach the box.
    if (isChoiceDrag(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void AnswerBox::dragMoveEvent(QDragMoveEvent *event)
{
    if (isChoiceDrag(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void AnswerBox::dropEvent(QDropEvent *event)
{
    QString choice;
    // isChoiceDrag also returns the choice text through its second argument.
    if (!isChoiceDrag(event->mimeData(), &choice)) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // The window's handler replaces the whole row with the dropped choice.
    emit choiceDropped(choice);
}

// ---------------------------------------------------------------------------
// The navigation's view of this window
// ---------------------------------------------------------------------------

class frmKijutu::Navigation : public nav::NavigationHost {
public:
    // The host keeps a reference to the window and lives only for one direction click, on that
    // method's stack.
    explicit Navigation(frmKijutu &window) : m_window(window) {}

    nav::Options options() override { return navigationOptions(menuOptions()); }
    void resetAnswerPanel() override { m_window.resetAnswerPanel(); }
    void setDirectionButtonsVisible(bool visible) override
    {
        for (AnyShape *button : m_window.cmdDirection)
            button->setVisible(visible);
    }

private:
    frmKijutu &m_window;
};

// ---------------------------------------------------------------------------
// Building the window
// ---------------------------------------------------------------------------

frmKijutu::frmKijutu() : Form(Kind::MdiChild)
{
    setObjectName(QStringLiteral("frmKijutu"));
    setWindowTitle(QStringLiteral("記述問題"));
    setFixedClientTwips(13575, 9810);
    fillBackground(this, Qt::white);
    setFont(designPointFont(9, false));

    // The commands are built last; the evaluation and direction buttons are placed on the window
    // by the shared builders.
    buildQuestionArea();
    buildAnswerRows();
    buildCommands();
}

frmKijutu::~frmKijutu() = default;

void frmKijutu::buildQuestionArea()
{
    cmdPicture = pictureButton(this, QStringLiteral("cmdPicture"), "kijutu_picture.png", 120, 120, 1455, 465);
    connect(cmdPicture, &AnyShape::Click, this, &frmKijutu::cmdPicture_Click);

    Frame3 = twipsGroupBox(this, QStringLiteral("Frame3"), QString(), 120, 600, 7095, 9015);
    fillBackground(Frame3, Qt::white);
    txtNendo = twipsDisplayBox(Frame3, QStringLiteral("txtNendo"), 120, 240, 1095, 375);
    txtKamoku = twipsDisplayBox(Frame3, QStringLiteral("txtKamoku"), 1200, 240, 2295, 375);
    txtMondaiNo = twipsDisplayBox(Frame3, QStringLiteral("txtMondaiNo"), 4200, 240, 855, 375);
    txtKitakuText = twipsDisplayBox(Frame3, QStringLiteral("txtKitakuText"), 6240, 240, 735, 375);
    setBoxColours(txtKitakuText, QColor(0, 0, 192), Qt::white);
    txtKitakuText->setToolTip(QStringLiteral("選択問題の場合でも「記述」と表示されます。悪しからず。"));
    txtSyutudai = twipsTextBox(Frame3, QStringLiteral("txtSyutudai"), 120, 720, 6855, 1335);
    txtMondai = twipsTextBox(Frame3, QStringLiteral("txtMondai"), 120, 2160, 6855, 6735);
    // A click on either text shows it enlarged.
    txtSyutudai->viewport()->installEventFilter(this);
    txtMondai->viewport()->installEventFilter(this);
}

void frmKijutu::buildAnswerRows()
{
    Frame4 = twipsGroupBox(this, QStringLiteral("Frame4"), QStringLiteral("解答入力欄"), 7320, 600, 2295, 6975);
    Frame5 = twipsGroupBox(this, QStringLiteral("Frame5"), QStringLiteral("模範解答"), 9600, 600, 2295, 6975);
    Frame7 = twipsGroupBox(this, QStringLiteral("Frame7"), QStringLiteral("解説"), 11880, 600, 1575, 6975);
    for (QGroupBox *frame : {Frame4, Frame5, Frame7})
        fillBackground(frame, Qt::white);
    for (int i = 0; i < kRows; ++i) {
        // Row tops step by 1320 twips from 360 (360, 1680, 3000, and so on); the 1100 twip boxes
        // leave 220 twips between rows.
        const double top = 360 + 1320 * i;
        auto *answer = new AnswerBox(Frame4);
        answer->setObjectName(QStringLiteral("Text1_%1").arg(i));
        styleRowBox(answer);
        setTwips(answer, 120, top, 2055, 1100);
        Text1[i] = answer;
        // i is captured by value, so each box reports its own row.
        connect(answer, &AnswerBox::choiceDropped, this, [this, i](const QString &c) { Text1_DragDrop(i, c); });
        // Tab moves on, as in every text box of the program: an answer never
        // takes a tab character.
        answer->setTabChangesFocus(true);
        // Chains the answer boxes so Tab walks them in row order.
        if (i > 0)
            QWidget::setTabOrder(Text1[i - 1], answer);

        auto *model = new QPlainTextEdit(Frame5);
        model->setObjectName(QStringLiteral("Text2_%1").arg(i));
        model->setReadOnly(true);
        styleRowBox(model);
        setTwips(model, 120, top, 2055, 1100);
        Text2[i] = model;

        cmdMemo[i] = pictureButton(Frame7, QStringLiteral("cmdMemo_%1").arg(i), "kijutu_memo.png", 0, top, 735, 420,
                                   AnyShape::kDefaultMaskColor);
        connect(cmdMemo[i], &AnyShape::Click, this, [this, i] { cmdMemo_Click(i); });
        cmdKaisetu[i] =
            pictureButton(Frame7, QStringLiteral("cmdKaisetu_%1").arg(i), "kijutu_kaisetu.png", 720, top, 855, 375);
        connect(cmdKaisetu[i], &AnyShape::Click, this, [this, i] { cmdKaisetu_Click(i); });

        // The judgement sits 480 twips below its row's top, under the memo and explanation
        // buttons.
        txtHantei[i] = twipsDisplayBox(Frame7, QStringLiteral("txtHantei_%1").arg(i), 120, 840 + 1320 * i, 1335, 375);
        txtHantei[i]->setFont(designPointFont(14.25, true));
        setBoxColours(txtHantei[i], Qt::white, QColor(255, 0, 0));
    }
}

void frmKijutu::buildCommands()
{
    cmdList = twipsCommandButton(this, QStringLiteral("cmdList"), kListOn, 7320, 7800, 2895, 375);
    connect(cmdList, &SCommandButton::Click, this, &frmKijutu::cmdList_Click);
    cmdMohan = twipsCommandButton(this, QStringLiteral("cmdMohan"), QStringLiteral("模範解答を確認する"), 10440, 7800,
                                  2895, 375);
    connect(cmdMohan, &SCommandButton::Click, this, &frmKijutu::cmdMohan_Click);
    buildHyoukaButtons(this, cmdHyouka, kHyoukaLefts, 8400, [this](int i) { cmdHyouka_Click(i); });
    buildDirectionButtons(this, cmdDirection, kDirectionPictures, 9000, [this](int i) { cmdDirection_Click(i); });

    cmdMenu = new QPushButton(QStringLiteral("メニュー"), this);
    cmdMenu->setObjectName(QStringLiteral("cmdMenu"));
    cmdMenu->setToolTip(QStringLiteral("メニューへ戻ります"));
    // A top of 10920 lies past the 9810 twip client height set in the constructor, as does the
    // progress bar at 11040.
    setTwips(cmdMenu, 1200, 10920, 1575, 615);
    connect(cmdMenu, &QPushButton::clicked, this, &frmKijutu::cmdMenu_Click);
    ProgressBar1 = new TimeLimitBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    setTwips(ProgressBar1, 3720, 11040, 6255, 255);
    Timer1 = timeLimitTimer(this);
    connect(Timer1, &QTimer::timeout, this, &frmKijutu::Timer1_Timer);
}

QList<QWidget *> frmKijutu::boundBoxes() const
{
    // The same six boxes Form_Load binds, so Form_QueryUnload can unbind each of them.
    return {txtKamoku, txtNendo, txtMondaiNo, txtKitakuText, txtSyutudai, txtMondai};
}

// ---------------------------------------------------------------------------
// Loading
// ---------------------------------------------------------------------------

void frmKijutu::Form_Load()
{
    // Cleared on each load, so this session can return to the menu once more.
    m_returned = false;
    ApplyCustomFont(this);
    // The menu button lies below the visible area but stays in the tab order.
    cmdMenu->setFocusPolicy(Qt::StrongFocus);
    TimeLimitCur = TimeLimitKijutu;
    Timer1->stop();
    Timer1->setInterval(1000);
    ElapsedSec = 0;
    ProgressBar1->setValue(0);
    // The alarm of this window's own time limit; opening it here lets a
    // session of written questions alone sound it.
    alarmPlayer().open(nativePath(AppPath() + QStringLiteral("\\pack") + SoundFileName));
    restoreWindowGeometry(this, Geometry::Kijutu);

    // Only the first ChoiceCount rows are used, held between 0 and kRows. With ChoiceCount 3, rows
    // 0 to 2 are cleared and every row from 3 up is hidden.
    const int rows = qBound(0, int(ChoiceCount), kRows);
    for (int i = 0; i < rows; ++i) {
        txtHantei[i]->clear();
        Text1[i]->clear();
        Text2[i]->clear();
    }
    for (int i = kRows - 1; i >= rows; --i) {
        cmdKaisetu[i]->setVisible(false);
        cmdMemo[i]->setVisible(false);
        txtHantei[i]->setVisible(false);
        Text1[i]->setVisible(false);
        Text2[i]->setVisible(false);
    }
    for (QLineEdit *box : {txtNendo, txtKamoku, txtMondaiNo})
        setBoxBackground(box, Qt::white);
    setBoxBackground(txtMondai, Qt::white);
    // Judgements and the memo and explanation buttons stay hidden until the model answers are
    // shown.
    Frame7->setVisible(false);
    for (SCommandButton *button : cmdHyouka)
        button->setEnabled(false);
    Forms::hide<frmMemo>();
    Forms::hide<frmKaisetu>();

    BindingSource *source = menuBinding();
    // UniqueConnection keeps a repeated load from connecting the handler twice.
    connect(source, &BindingSource::refreshed, this, &frmKijutu::onBindingRefreshed, Qt::UniqueConnection);
    m_seenSet = nullptr;
    // -2 matches neither a real row nor the -1 given for no recordset, so the first refresh after
    // loading always counts as a new row.
    m_seenRow = -2;
    source->setRecordset(rsTarget);
    source->bind(txtKamoku, QStringLiteral("Kamoku_mei"));
    source->bind(txtNendo, QStringLiteral("Nendo_Nendo"));
    source->bind(txtMondaiNo, QStringLiteral("Mondai_No"));
    source->bind(txtKitakuText, QStringLiteral("Kitaku"));
    source->bind(txtSyutudai, QStringLiteral("K_Syutudai"));
    source->bind(txtMondai, QStringLiteral("K_Mondai"));
}

// ---------------------------------------------------------------------------
// The row shown: model answers and choice list
// ---------------------------------------------------------------------------

bool frmKijutu::rowIsCurrent() const { return rsTarget && rsTarget->hasCurrent(); }

QString frmKijutu::fieldText(const QString &field) const
{
    // A field the recordset does not have reads as empty instead of being passed to
    // rsTarget->text.
    if (!rowIsCurrent() || rsTarget->fieldIndex(field) < 0)
        return QString();
    return rsTarget->text(field);
}

void frmKijutu::onBindingRefreshed()
{
    const RecordsetPtr set = menuBinding()->recordset();
    const int row = set ? set->currentRawRow() : -1;
    if (set.get() == m_seenSet && row == m_seenRow)
        return; // the same row shown again (a field written, a box bound)
    m_seenSet = set.get();
    m_seenRow = row;
    txtMondai_Change();
}

void frmKijutu::txtMondai_Change()
{
    if (!rowIsCurrent())
        return;
    // The first answer field may carry a choice list as well as the model answer; the parser
    // splits the two.
    const kijutu::FirstAnswer first = kijutu::parseFirstAnswer(fieldText(QStringLiteral("K1_Kaitou")));
    if (first.hasList) {
        cmdList->setCaption(kListOn);
        cmdList->setEnabled(true);
    } else {
        // Without a list the button is disabled and any open list window is hidden.
        cmdList->setEnabled(false);
        Forms::hide<frmList>();
    }
    for (int n = 2; n <= kijutu::kAnswerRows; ++n)
        ModelAnswer[n] = fieldText(numberedField(QStringLiteral("K"), n, QStringLiteral("_Kaitou")));
    // Row 1 takes the parsed model answer, not the raw field text, because that field may also
    // hold the choices.
    ModelAnswer[1] = first.modelAnswer;
    for (int j = 1; j <= kijutu::kChoices; ++j)
        ChoiceList[j] = first.choices[size_t(j)];
}

// ---------------------------------------------------------------------------
// Answering
// ---------------------------------------------------------------------------

void frmKijutu::cmdMohan_Click()
{
    if (!rowIsCurrent())
        return;
    // Showing the answers ends the timed attempt: the timer stops and the bar empties.
    Timer1->stop();
    ElapsedSec = 0;
    ProgressBar1->setValue(0);
    for (SCommandButton *button : cmdHyouka)
        button->setEnabled(true);
    Frame7->setVisible(true);
    // Every row's explanation button follows its field, also the rows the
    // edition does not use.
    for (int i = 0; i < kRows; ++i)
        cmdKaisetu[i]->setVisible(
            !fieldText(numberedField(QStringLiteral("K"), i + 1, QStringLiteral("_Kaisetu"))).isEmpty());
    const int rows = qBound(0, int(ChoiceCount), kRows);
    for (int i = 0; i < rows; ++i) {
        Text2[i]->setPlainText(ModelAnswer[i + 1]);
        // Both sides are read back from the boxes after the model text is set, so the comparison
        // uses the same text conversion for each.
        txtHantei[i]->setText(kijutu::resultText(kijutu::answerMatches(boxText(Text1[i]), boxText(Text2[i]))));
    }
}

void frmKijutu::cmdList_Click()
{
    // The caption records the state: ON means the list is closed, so a click opens it and flips
    // the caption.
    if (cmdList->caption() == kListOn) {
        Forms::show<frmList>();
        cmdList->setCaption(kListOff);
        form<frmList>().frmList_refresh();
    } else {
        // Closing unloads the list window rather than hiding it.
        Forms::unload<frmList>();
        cmdList->setCaption(kListOn);
    }
}

void frmKijutu::Text1_DragDrop(int Index, const QString &choice)
{
    if (Index < 0 || Index >= kRows)
        return;
    Text1[Index]->setPlainText(choice);
}

// ---------------------------------------------------------------------------
// Explanations, memos, figure, enlarged text
// ---------------------------------------------------------------------------

void frmKijutu::highlightRow(int Index)
{
    // Only rows in use are marked. An Index outside them, such as -1, leaves every row plain.
    const int rows = qBound(0, int(ChoiceCount), kRows);
    const QColor plain = toQColor(systemColorValue(SysButtonText), palette());
    const QColor marked = toQColor(systemColorValue(SysActiveCaption), palette());
    for (int i = 0; i < rows; ++i) {
        markRow(Text1[i], Text2[i], i == Index, i == Index ? marked : plain);
    }
}

void frmKijutu::cmdKaisetu_Click(int Index)
{
    if (!rowIsCurrent() || Index < 0 || Index >= kRows)
        return;
    highlightRow(Index);
    // The explanation window opens only when the row has an explanation. The memo is hidden either
    // way, and the lecture plays when the menu option asks for it.
    if (!fieldText(numberedField(QStringLiteral("K"), Index + 1, QStringLiteral("_Kaisetu"))).isEmpty()) {
        frmKaisetu &kaisetu = Forms::show<frmKaisetu>();
        kaisetu.Kaisetu(Index);
        kaisetu.SetFocus();
    }
    Forms::hide<frmMemo>();
    if (menuOptions().optKogiAri)
        form<frmKogi>().Kogi_play(Index);
}

void frmKijutu::cmdMemo_Click(int Index)
{
    if (!rowIsCurrent() || Index < 0 || Index >= kRows)
        return;
    highlightRow(Index);
    if (!fieldText(numberedField(QStringLiteral("K"), Index + 1, QStringLiteral("_Kaisetu"))).isEmpty()) {
        frmKaisetu &kaisetu = form<frmKaisetu>();
        kaisetu.Kaisetu(Index);
        kaisetu.Show();
        kaisetu.SetFocus();
    }
    // The memo opens for the row even when it has no explanation.
    frmMemo &memo = form<frmMemo>();
    memo.Memo(Index);
    memo.Show();
    memo.SetFocus();
}

void frmKijutu::cmdPicture_Click() { Forms::show<frmPicture>(); }

bool frmKijutu::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == txtMondai->viewport())
            QTimer::singleShot(0, this, &frmKijutu::txtMondai_Click);
        else if (watched == txtSyutudai->viewport())
            QTimer::singleShot(0, this, &frmKijutu::txtSyutudai_Click);
    }
    // The event is passed on, not consumed, so the box still handles the click itself.
    return Form::eventFilter(watched, event);
}

void frmKijutu::txtMondai_Click() { frmView::showText(txtMondai->toPlainText(), this); }

void frmKijutu::txtSyutudai_Click() { frmView::showText(txtSyutudai->toPlainText(), this); }

// ---------------------------------------------------------------------------
// Self-evaluation and moves
// ---------------------------------------------------------------------------

void frmKijutu::cmdHyouka_Click(int Index)
{
    if (!rowIsCurrent())
        return;
    // Moves on only when evaluationRecorded reports that the mark for this button was written to
    // K_Hantei; otherwise the question stays.
    if (!evaluationRecorded(
            [&] { recordEvaluation(*rsTarget, {QStringLiteral("K_Hantei")}, hantei::markForIndex(Index)); }))
        return;
    cmdDirection_Click(int(nav::Direction::Next));
}

void frmKijutu::resetAnswerPanel()
{
    // The model answers and choices are derived again for the row now current.
    txtMondai_Change();
    Forms::hide<frmList>();
    ElapsedSec = 0;
    ProgressBar1->setValue(0);
    const int rows = qBound(0, int(ChoiceCount), kRows);
    const QColor plain = toQColor(systemColorValue(SysButtonText), palette());
    for (int i = 0; i < rows; ++i) {
        txtHantei[i]->clear();
        Text1[i]->clear();
        Text2[i]->clear();
        // Clears the bold and marked colour left by highlightRow.
        markRow(Text1[i], Text2[i], false, plain);
    }
    Frame7->setVisible(false);
    Forms::hide<frmKaisetu>();
    Forms::hide<frmMemo>();
    for (SCommandButton *button : cmdHyouka)
        button->setEnabled(false);
}

void frmKijutu::cmdDirection_Click(int Index)
{
    // The pointer steps out of the button's way while the click runs and is
    // put back where it was, whatever the click ended with.
    const QPoint pointer = QCursor::pos();
    // The pointer moves 50 pixels up.
    QCursor::setPos(pointer - QPoint(0, kPointerLift));
    // Without a recordset there is nothing to move through, so only the answer panel is reset.
    if (rsTarget) {
        Navigation host(*this);
        std::unique_ptr<nav::NavigationCursor> cursor = nav::recordsetCursor(*rsTarget);
        // A cursor and navigator are built for each click from the shared order and position.
        // RndPos and CurEdaNo go in by address, so the move can update them.
        nav::Navigator navigator(nav::Window::Kijutu, *cursor, host,
                                 nav::State{RndOrder, RndEdaNo, &RndPos, &CurEdaNo, int(ChoiceCount)});
        reportMove(navigator.click(Index));
    } else {
        resetAnswerPanel();
    }
    QCursor::setPos(pointer);
}

// ---------------------------------------------------------------------------
// Time limit
// ---------------------------------------------------------------------------

void frmKijutu::Timer1_Timer()
{
    // The tick gives the new elapsed time, whether the limit was just reached, and the bar's
    // percent.
    const Tick tick = timeLimitTick(ElapsedSec, TimeLimitCur);
    ElapsedSec = tick.elapsed;
    if (tick.reached) {
        ProgressBar1->setValue(0);
        // The alarm is the player opened in Form_Load; the bar, set to 0 just before, is set again
        // to the tick's percent right after.
        alarmPlayer().prev();
        alarmPlayer().play();
    }
    ProgressBar1->setValue(double(tick.percent));
}

// ---------------------------------------------------------------------------
// Back to the menu
// ---------------------------------------------------------------------------

void frmKijutu::returnToMenu() { questionwindow::returnToMenuOnce(m_returned); }

void frmKijutu::cmdMenu_Click()
{
    Timer1->stop();
    // The menu's load points its data control at the multiple-choice set;
    // that is no row of this window's to derive answers from.
    disconnect(menuBinding(), &BindingSource::refreshed, this, &frmKijutu::onBindingRefreshed);
    returnToMenu();
    Unload();
    closeSideWindows();
}

void frmKijutu::Form_QueryUnload(int &cancel, int unloadMode)
{
    Q_UNUSED(cancel);
    Q_UNUSED(unloadMode);
    BindingSource *source = menuBinding();
    // Each bound box is unbound, so the shared binding no longer fills this window's boxes after
    // it is gone.
    for (QWidget *box : boundBoxes())
        source->unbind(box);
    disconnect(source, &BindingSource::refreshed, this, &frmKijutu::onBindingRefreshed);
    saveWindowGeometry(this, Geometry::Kijutu);
    Timer1->stop();
    // The choice list is unloaded together with this window.
    Forms::unload<frmList>();
    returnToMenu();
    // Every road back (the menu button, the close box, the main window's
    // メニュー) ends the lecture, as the multiple-choice window does.
    closeSideWindows();
}
