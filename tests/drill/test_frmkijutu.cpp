// The written-answer window on a written fixture edition: its layout, the
// model answers and choice list of every row shown, the check of the answers,
// the choice list button, drops on the answer boxes, the time limit and its
// alarm, the moves and the self-evaluation, and the way back to the menu.
#include "KijutuTest.h"
#include "MemoShown.h"

#include "drill/frmKaisetu.h"
#include "drill/frmList.h"
#include "drill/frmMemo.h"
#include "drill/frmTakuitu.h"
#include "drill/frmView.h"
#include "drill/logic/Evaluation.h"
#include "platform/Database.h"
#include "platform/MsgBox.h"
#include "platform/Runtime.h"
#include "platform/SettingKeys.h"
#include "platform/Settings.h"
#include "platform/WindowGeometry.h"
#include "series/Hantei.h"
#include "series/QuestionSets.h"
#include "support/Waits.h"

#include <QApplication>
#include <QCursor>
#include <QDropEvent>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QMimeData>
#include <QTextEdit>
#include <QTimer>
#include <gtest/gtest.h>

using namespace tesserin;

using namespace kijututest;

namespace {

QString hanteiInDb(const QString &dbFile, qlonglong id)
{
    ConnectionPtr db = Connection::open(dbFile, fixtures::password());
    RecordsetPtr rs = Recordset::open(db, QStringLiteral("SELECT K_Hantei FROM Master WHERE ID = %1").arg(id));
    return rs->RecordCount() == 1 ? rs->text(QStringLiteral("K_Hantei")) : QStringLiteral("<none>");
}

// Sends a drop of the given data onto an answer box; true when it was taken.
bool dropOn(QPlainTextEdit *box, QMimeData *data)
{
    // The drag enter is sent before the drop, in the order a real drag delivers them. The result
    // is whether the box's drop handler accepted the drop.
    const QPoint at(10, 10);
    QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(box->viewport(), &enter);
    QDropEvent drop(QPointF(at), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(box->viewport(), &drop);
    return drop.isAccepted();
}

} // namespace

// ---- layout --------------------------------------------------------------------

TEST_F(KijutuTest, ControlsStandWhereDesignedAndTheMenuButtonStaysInTheTabOrder)
{
    frmKijutu &k = start();
    struct Place {
        QWidget *w;
        QRect twips;
    };
    const Place places[] = {
        {k.cmdPicture, {120, 120, 1455, 465}},        {k.Frame3, {120, 600, 7095, 9015}},
        {k.txtMondai, {120, 2160, 6855, 6735}},       {k.Frame4, {7320, 600, 2295, 6975}},
        {k.Text1[2], {120, 2999, 2055, 1100}},        {k.Frame5, {9600, 600, 2295, 6975}},
        {k.Text2[4], {120, 5640, 2055, 1100}},        {k.Frame7, {11880, 600, 1575, 6975}},
        {k.cmdMemo[1], {0, 1680, 735, 420}},          {k.cmdKaisetu[1], {720, 1680, 855, 375}},
        {k.txtHantei[3], {120, 4800, 1335, 375}},     {k.cmdList, {7320, 7800, 2895, 375}},
        {k.cmdMohan, {10440, 7800, 2895, 375}},       {k.cmdHyouka[2], {11400, 8400, 1935, 375}},
        {k.cmdDirection[3], {12600, 9000, 855, 735}}, {k.cmdMenu, {1200, 10920, 1575, 615}},
        {k.ProgressBar1, {3720, 11040, 6255, 255}},
    };
    // Each edge is allowed 15 twips, one pixel of rounding, because designed values such as 2999
    // and 1100 are no multiples of 15.
    for (const Place &p : places) {
        SCOPED_TRACE(p.w->objectName().toStdString());
        const QRect r = twipsRect(p.w);
        EXPECT_NEAR(r.x(), p.twips.x(), 15);
        EXPECT_NEAR(r.y(), p.twips.y(), 15);
        EXPECT_NEAR(r.width(), p.twips.width(), 15);
        EXPECT_NEAR(r.height(), p.twips.height(), 15);
    }
    EXPECT_EQ(k.windowTitle(), u("記述問題"));
    EXPECT_EQ(k.Frame4->title(), u("解答入力欄"));
    EXPECT_EQ(k.Frame5->title(), u("模範解答"));
    EXPECT_EQ(k.Frame7->title(), u("解説"));
    EXPECT_EQ(k.cmdMohan->caption(), u("模範解答を確認する"));
    EXPECT_EQ(k.cmdHyouka[0]->caption(), u("●　理解済"));
    EXPECT_EQ(k.cmdHyouka[1]->caption(), u("▲　要復習"));
    EXPECT_EQ(k.cmdHyouka[2]->caption(), u("×　未理解"));
    // Below the client area: the menu button is reachable by Tab, the bar is not.
    EXPECT_GT(k.cmdMenu->y(), k.height());
    EXPECT_NE(k.cmdMenu->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(k.ProgressBar1->focusPolicy(), Qt::NoFocus);
    // Loaded: no result panel, no evaluation, answer boxes empty, bound texts shown.
    EXPECT_TRUE(k.Frame7->isHidden());
    for (SCommandButton *b : k.cmdHyouka)
        EXPECT_FALSE(b->enabledFlag());
    EXPECT_EQ(k.txtMondai->toPlainText(), u("次の空欄に入る語句を答えなさい。"));
    EXPECT_EQ(k.txtSyutudai->toPlainText(), QStringLiteral("出題1"));
    EXPECT_EQ(k.txtNendo->text(), QStringLiteral("2006年度"));
    EXPECT_EQ(k.txtKitakuText->text(), u("記述"));
    EXPECT_FALSE(Forms::isLoaded<frmTakuitu>());
    keepShot(&k, QStringLiteral("kijutu_loaded.png"));
}

// ---- model answers and the choice list of the row shown -------------------------------

TEST_F(KijutuTest, TwoRowsWithTheSameQuestionTextShowTheirOwnAnswersAndChoices)
{
    // ModelAnswer and ChoiceList are used from index 1. Row 201 has two choices, so slot 3 is
    // empty.
    frmKijutu &k = start();
    ASSERT_EQ(currentId(), 201);
    EXPECT_EQ(ModelAnswer[1], u("甲"));
    EXPECT_EQ(ChoiceList[1], QStringLiteral("x"));
    EXPECT_EQ(ChoiceList[2], QStringLiteral("y"));
    EXPECT_EQ(ChoiceList[3], QString());
    EXPECT_TRUE(k.cmdList->enabledFlag());
    EXPECT_EQ(k.cmdList->caption(), u("選択肢ON"));
    // The model answers appear only after this button is pressed.
    press(k.cmdMohan);
    EXPECT_EQ(k.Text2[0]->toPlainText(), u("甲"));

    // direction index 2 moves to the next row; the move test below shows 0 = back five, 1 =
    // previous, 2 = next and 3 = forward five.
    direction(k, 2);
    ASSERT_EQ(currentId(), 202);
    EXPECT_EQ(k.txtMondai->toPlainText(), u("次の空欄に入る語句を答えなさい。"));
    EXPECT_EQ(ModelAnswer[1], u("丙"));
    EXPECT_EQ(ModelAnswer[2], QStringLiteral("答202-2"));
    EXPECT_EQ(ChoiceList[1], QStringLiteral("p"));
    EXPECT_EQ(ChoiceList[3], QString());
    EXPECT_EQ(k.Text2[0]->toPlainText(), QString()) << "the move empties the model answers";
    press(k.cmdMohan);
    EXPECT_EQ(k.Text2[0]->toPlainText(), u("丙"));
    EXPECT_EQ(k.Text2[1]->toPlainText(), QStringLiteral("答202-2"));

    // No list: the whole field with its "●", and the no-choice text everywhere.
    direction(k, 2);
    ASSERT_EQ(currentId(), 203);
    EXPECT_EQ(ModelAnswer[1], u("答え●続き"));
    for (int j = 1; j <= 20; ++j)
        EXPECT_EQ(ChoiceList[j], u("選択肢はありません"));
    EXPECT_FALSE(k.cmdList->enabledFlag());
    // Passes when the list is either not loaded or loaded but hidden.
    EXPECT_FALSE(Forms::loaded<frmList>() && Forms::loaded<frmList>()->Visible());
}

// From the expected marks: a difference in letter case or a trailing blank makes a row wrong,
// while LF typed against a CR LF answer still counts as right.
TEST_F(KijutuTest, TheCheckIsExactAndMarksEveryRow)
{
    frmKijutu &k = start();
    k.Text1[0]->setPlainText(u("甲"));
    k.Text1[1]->setPlainText(QStringLiteral("abc"));      // case differs
    k.Text1[2]->setPlainText(QStringLiteral("a\nb"));     // LF against CR LF
    k.Text1[3]->setPlainText(QStringLiteral("答201-4 ")); // a trailing blank
    k.Text1[4]->setPlainText(QStringLiteral("答201-5"));
    press(k.cmdMohan);
    EXPECT_EQ(k.txtHantei[0]->text(), u("○正解"));
    EXPECT_EQ(k.txtHantei[1]->text(), u("×不正解"));
    EXPECT_EQ(k.txtHantei[2]->text(), u("○正解"));
    EXPECT_EQ(k.txtHantei[3]->text(), u("×不正解"));
    EXPECT_EQ(k.txtHantei[4]->text(), u("○正解"));
    EXPECT_FALSE(k.Frame7->isHidden());
    for (SCommandButton *b : k.cmdHyouka)
        EXPECT_TRUE(b->enabledFlag());
    // Explanation buttons follow their fields; memo buttons show with the frame.
    EXPECT_FALSE(k.cmdKaisetu[0]->isHidden());
    EXPECT_TRUE(k.cmdKaisetu[1]->isHidden());
    EXPECT_FALSE(k.cmdKaisetu[4]->isHidden());
    EXPECT_FALSE(k.cmdMemo[3]->isHidden());
    // A second click compares again with the answers as they stand.
    k.Text1[1]->setPlainText(QStringLiteral("Abc"));
    press(k.cmdMohan);
    EXPECT_EQ(k.txtHantei[1]->text(), u("○正解"));
    keepShot(&k, QStringLiteral("kijutu_checked.png"));
}

TEST_F(KijutuTest, FourRowsHideRowFiveButItsExplanationButtonFollowsItsField)
{
    // With four rows, the fifth row's boxes, mark and memo button stay hidden. Only its
    // explanation button appears once the answers are shown, because K5_Kaisetu is set.
    frmKijutu &k = start(4);
    EXPECT_TRUE(k.Text1[4]->isHidden());
    EXPECT_TRUE(k.Text2[4]->isHidden());
    EXPECT_TRUE(k.txtHantei[4]->isHidden());
    EXPECT_TRUE(k.cmdMemo[4]->isHidden());
    EXPECT_TRUE(k.cmdKaisetu[4]->isHidden());
    EXPECT_FALSE(k.Text1[3]->isHidden());
    press(k.cmdMohan);
    EXPECT_EQ(k.Text2[3]->toPlainText(), QStringLiteral("答201-4"));
    EXPECT_EQ(k.Text2[4]->toPlainText(), QString());
    EXPECT_EQ(k.txtHantei[4]->text(), QString());
    EXPECT_FALSE(k.cmdKaisetu[4]->isHidden()) << "K5_Kaisetu is set";
    EXPECT_TRUE(k.cmdMemo[4]->isHidden());
}

// ---- the choice list ---------------------------------------------------------------

TEST_F(KijutuTest, WithTheListOpenAMoveSetsOnAndKeepsTheOldChoicesUntilTheNextClick)
{
    frmKijutu &k = start();
    // The first press loads and shows the list with the current row's choices, and the caption
    // switches to OFF.
    press(k.cmdList);
    frmList *list = Forms::loaded<frmList>();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->Visible());
    EXPECT_EQ(k.cmdList->caption(), u("選択肢OFF"));
    EXPECT_EQ(list->txtChr[0]->text(), QStringLiteral("x"));
    keepShot(list, QStringLiteral("list_open.png"));

    direction(k, 2);
    ASSERT_EQ(currentId(), 202);
    EXPECT_EQ(k.cmdList->caption(), u("選択肢ON"));
    ASSERT_EQ(Forms::loaded<frmList>(), list);
    EXPECT_FALSE(list->Visible()) << "every move hides the list";
    EXPECT_EQ(list->txtChr[0]->text(), QStringLiteral("x")) << "not refreshed by the move";

    // A press after the move fills the list again from the row now shown.
    press(k.cmdList);
    EXPECT_TRUE(list->Visible());
    EXPECT_EQ(list->txtChr[0]->text(), QStringLiteral("p"));
    EXPECT_EQ(k.cmdList->caption(), u("選択肢OFF"));

    // A press while the list is shown unloads the list entirely rather than only hiding it.
    press(k.cmdList);
    flushDeletes();
    EXPECT_FALSE(Forms::isLoaded<frmList>());
    EXPECT_EQ(k.cmdList->caption(), u("選択肢ON"));
}

TEST_F(KijutuTest, AChoiceDroppedReplacesTheAnswerAndOtherDropsAreRefused)
{
    frmKijutu &k = start();
    k.Text1[1]->setPlainText(QStringLiteral("old answer"));

    QMimeData plain;
    plain.setText(QStringLiteral("from elsewhere"));
    // Plain text from outside is refused, and the box keeps what it had.
    EXPECT_FALSE(dropOn(k.Text1[1], &plain));
    EXPECT_EQ(k.Text1[1]->toPlainText(), QStringLiteral("old answer"));

    // The same text under our format from another process is refused as well.
    QMimeData forged;
    forged.setData(QStringLiteral("application/x-tesserin-choice"), QByteArray("forged"));
    forged.setData(QStringLiteral("application/x-tesserin-choice-owner"), QByteArray("1"));
    // Owner data that differs from what choiceDragData writes gets the drop refused, even under
    // the choice format.
    EXPECT_FALSE(dropOn(k.Text1[1], &forged));
    EXPECT_EQ(k.Text1[1]->toPlainText(), QStringLiteral("old answer"));

    // A choice built as the list builds it replaces the box's text; it does not add to it.
    std::unique_ptr<QMimeData> choice(choiceDragData(QStringLiteral("y")));
    EXPECT_TRUE(dropOn(k.Text1[1], choice.get()));
    EXPECT_EQ(k.Text1[1]->toPlainText(), QStringLiteral("y"));

    std::unique_ptr<QMimeData> empty(choiceDragData(QString()));
    EXPECT_TRUE(dropOn(k.Text1[1], empty.get()));
    EXPECT_EQ(k.Text1[1]->toPlainText(), QString()) << "an empty choice empties the box";
}

// ---- time limit -------------------------------------------------------------------

TEST_F(KijutuTest, TheTimeLimitCountsSharesAndSoundsTheAlarmThroughItsOwnPlayer)
{
    // The alarm file lies in pack/ under another letter case.
    QDir(folder.path()).mkpath(QStringLiteral("pack"));
    // The test expects the Open command with this exact path, so the file is found whatever its
    // letter case.
    QFile wav(folder.file(QStringLiteral("pack/Alarm.WAV")));
    ASSERT_TRUE(wav.open(QIODevice::WriteOnly));
    wav.write("RIFF");
    wav.close();

    frmKijutu &k = start(5, false, true);
    EXPECT_TRUE(k.Timer1->isActive());
    // The limit is 3 ticks. The bar shows elapsed/3 as a percent, so 1 tick is 33.3 and 2 ticks
    // are 66.7. At 3 the count wraps to 0, the alarm gets Prev and Play, and counting starts again
    // at 1.
    EXPECT_EQ(TimeLimitCur, 3);
    ASSERT_FALSE(alarm().commands().isEmpty());
    EXPECT_EQ(alarm().commands().last(), QStringLiteral("Open ") + folder.file(QStringLiteral("pack/Alarm.WAV")));
    EXPECT_TRUE(alarm().isOpen());
    // The count after opening, kept so the total below proves that exactly one Prev and Play pair
    // was added.
    const int opened = int(alarm().commands().size());

    struct Tick {
        double bar;
        int elapsed;
        bool alarm;
    };
    const Tick ticks[] = {{33.3, 1, false}, {66.7, 2, false}, {0, 0, true}, {33.3, 1, false}};
    for (const Tick &t : ticks) {
        const int before = int(alarm().commands().size());
        k.Timer1_Timer();
        EXPECT_NEAR(k.ProgressBar1->Value(), t.bar, 0.05);
        EXPECT_EQ(ElapsedSec, t.elapsed);
        const QStringList added = alarm().commands().mid(before);
        const QStringList expected =
            t.alarm ? QStringList{QStringLiteral("Prev"), QStringLiteral("Play")} : QStringList();
        EXPECT_EQ(added, expected);
    }
    EXPECT_EQ(alarm().commands().size(), opened + 2);
    EXPECT_FALSE(Forms::isLoaded<frmTakuitu>()) << "no other window loads";
    EXPECT_EQ(TimeLimitCur, 3) << "the limit stays this window's";

    // Showing the model answers stops the count.
    press(k.cmdMohan);
    EXPECT_FALSE(k.Timer1->isActive());
    EXPECT_EQ(ElapsedSec, 0);
    EXPECT_EQ(k.ProgressBar1->Value(), 0);
}

// A limit of 0 or below keeps the bar at 0 through every tick and adds no alarm command.
TEST_F(KijutuTest, ALimitOfZeroOrLessNeverSoundsAndNeverDivides)
{
    for (double limit : {0.0, -5.0}) {
        TimeLimitKijutu = limit;
        frmKijutu &k = start(5, false, true);
        const int before = int(alarm().commands().size());
        for (int i = 0; i < 4; ++i) {
            k.Timer1_Timer();
            EXPECT_EQ(k.ProgressBar1->Value(), 0);
        }
        EXPECT_EQ(alarm().commands().size(), before);
        // Unloaded between limits so that the next start builds a new window that reads the new
        // limit.
        Forms::unload<frmKijutu>();
        flushDeletes();
    }
}

// ---- moves ----------------------------------------------------------------------

TEST_F(KijutuTest, FarButtonsMoveFiveRowsAndThePointerComesBack)
{
    frmKijutu &k = start();
    const QPoint pointer(400, 300);
    QCursor::setPos(pointer);
    struct Step {
        int index;
        qlonglong id;
    };
    // 201 → +5 = 206 → −5 = 201 → next 202 → −5 before the start → next 201.
    const Step steps[] = {{3, 206}, {0, 201}, {2, 202}, {0, -1}, {2, 201}, {3, 206}, {3, -1}, {1, 207}};
    // -1 is expected where the move leaves no current row. From 206, forward five runs past the
    // end, and previous from there gives 207, the last row. The pointer is put back after every
    // move.
    for (const Step &s : steps) {
        SCOPED_TRACE(s.index);
        direction(k, s.index);
        EXPECT_EQ(currentId(), s.id);
        EXPECT_EQ(QCursor::pos(), pointer);
    }
}

// In random order the far buttons change no row and only beep. The answers, result panel and
// evaluation buttons are still reset, as on any move.
TEST_F(KijutuTest, RandomFarButtonsOnlyBeepButStillResetThePanel)
{
    frmKijutu &k = start(5, true);
    const qlonglong first = currentId();
    k.Text1[0]->setPlainText(QStringLiteral("typed"));
    press(k.cmdMohan);
    const int beeps = beepCount();
    direction(k, 3);
    EXPECT_EQ(beepCount(), beeps + 1);
    EXPECT_EQ(currentId(), first);
    EXPECT_EQ(k.Text1[0]->toPlainText(), QString());
    EXPECT_TRUE(k.Frame7->isHidden());
    EXPECT_FALSE(k.cmdHyouka[0]->enabledFlag());
}

TEST_F(KijutuTest, ARandomSkipRunThatFindsNothingSaysSoOnce)
{
    // Every row gets the same marks so that, with the options checked below, the next move finds
    // no row to ask.
    std::vector<QuestionRecord> questions = writtenQuestions();
    for (QuestionRecord &q : questions)
        q.K_Hantei = u("×◎");
    useEdition(questions, 5);
    frmMenu &m = menu();
    m.optKijutu->setChecked(true);
    m.optRandom->setChecked(true);
    m.optNotKanpeki->setChecked(true);
    CurrentFilter.clear();
    m.go_mondai();
    frmKijutu &k = form<frmKijutu>();
    ScriptedMsgBox boxes{vbOK};
    direction(k, 2);
    // A single notice: the run that finds nothing reports it once, keeps the row it reached and
    // keeps all move buttons visible.
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, u("出題できる問題はありません！"));
    EXPECT_EQ(boxes.last().caption, u("お知らせ"));
    EXPECT_TRUE(rsTarget->hasCurrent()) << "the question reached stays shown";
    for (AnyShape *b : k.cmdDirection)
        EXPECT_FALSE(b->isHidden());
}

// ---- self-evaluation ----------------------------------------------------------------

TEST_F(KijutuTest, AnEvaluationAppendsItsMarkAndMovesOn)
{
    // Each evaluation appends its mark to K_Hantei in the file, keeping the marks before it, and
    // moves to the next row.
    frmKijutu &k = start();
    press(k.cmdMohan);
    press(k.cmdHyouka[1]);
    EXPECT_EQ(hanteiInDb(dbFile(), 201), u("△"));
    EXPECT_EQ(currentId(), 202);
    direction(k, 1);
    EXPECT_EQ(rsTarget->text(QStringLiteral("K_Hantei")), u("△")) << "the set holds the mark at once";
    press(k.cmdMohan);
    press(k.cmdHyouka[0]);
    EXPECT_EQ(hanteiInDb(dbFile(), 201), u("△◎"));
}

// Another program on the edition rated question 201 after this window's set
// was read: the evaluation keeps that mark, and the memo window counts both.
TEST_F(KijutuTest, AnEvaluationKeepsAMarkAnotherProgramStoredAfterTheSetWasRead)
{
    frmKijutu &k = start();
    ASSERT_EQ(currentId(), 201);
    {
        // The inner block ends the other program's sets before this window writes.
        QuestionSets other = openQuestionSets(dbFile(), fixtures::password());
        ASSERT_TRUE(other.kijutu->Find(QStringLiteral("ID = 201")));
        recordEvaluation(*other.kijutu, {QStringLiteral("K_Hantei")}, hantei::kUnderstood);
    }
    ScriptedMsgBox boxes{vbOK};
    press(k.cmdMohan);
    press(k.cmdHyouka[2]);
    // The text of any box that did appear is printed with the failure.
    ASSERT_EQ(boxes.count(), 0) << boxes.last().text.toStdString();
    ASSERT_EQ(currentId(), 202);
    // The earlier mark from the other program comes first and this window's mark is appended after
    // it.
    EXPECT_EQ(hanteiInDb(dbFile(), 201), u("◎×"));

    direction(k, 1);
    ASSERT_EQ(currentId(), 201);
    EXPECT_EQ(rsTarget->text(QStringLiteral("K_Hantei")), u("◎×"));
    press(k.cmdMohan);
    click(k.cmdMemo[0]);
    // The memo counts both marks and lists them newest first, with a blank for the missing third.
    EXPECT_EQ(memoHistoryShown(), (QStringList{u("第 2回目"), u("×"), u("◎"), u(" ")}));
}

TEST_F(KijutuTest, AnEvaluationAfterTheLastRowChangesNothing)
{
    frmKijutu &k = start();
    // Seven next moves from 201 pass row 207 and leave the set at its end.
    for (int i = 0; i < 7; ++i)
        direction(k, 2);
    ASSERT_TRUE(rsTarget->isEOF());
    const fixtures::UserData before = userData();
    // Enabled by hand because the normal flow leaves them disabled here; nothing in the user data
    // may change, and no box may appear.
    for (SCommandButton *b : k.cmdHyouka)
        b->setEnabled(true);
    ScriptedMsgBox boxes;
    press(k.cmdHyouka[2]);
    EXPECT_TRUE(rsTarget->isEOF());
    EXPECT_EQ(userData(), before);
    EXPECT_EQ(boxes.count(), 0);
    // The answer and explanation buttons do nothing there either.
    press(k.cmdMohan);
    EXPECT_TRUE(k.Frame7->isHidden());
}

TEST_F(KijutuTest, AFailedWriteShowsAMessageAndTheWindowStays)
{
    frmKijutu &k = start();
    press(k.cmdMohan);
    // The view the marks are written through is gone from the file.
    ConnectionPtr other = Connection::open(dbFile(), fixtures::password());
    // Dropping the view makes the mark's write fail.
    other->exec(QStringLiteral("DROP VIEW Master"));
    ScriptedMsgBox boxes{vbOK};
    press(k.cmdHyouka[0]);
    ASSERT_EQ(boxes.count(), 1);
    // The window stays on 201, and neither the set nor the Main table holds a mark.
    EXPECT_EQ(boxes.last().caption, u("警告"));
    EXPECT_EQ(currentId(), 201);
    EXPECT_EQ(rsTarget->text(QStringLiteral("K_Hantei")), QString());
    RecordsetPtr main = Recordset::open(other, QStringLiteral("SELECT K_Hantei FROM Main WHERE ID = 201"));
    EXPECT_EQ(main->text(QStringLiteral("K_Hantei")), QString());
}

// ---- explanation and memo ------------------------------------------------------------

TEST_F(KijutuTest, ExplanationAndMemoHighlightTheirRow)
{
    frmKijutu &k = start();
    press(k.cmdMohan);
    click(k.cmdKaisetu[0]);
    // The row the explanation is opened for turns bold in both boxes, and its answer text takes
    // the window's active Highlight colour.
    EXPECT_TRUE(k.Text1[0]->font().bold());
    EXPECT_TRUE(k.Text2[0]->font().bold());
    EXPECT_FALSE(k.Text1[1]->font().bold());
    const QColor title = k.palette().color(QPalette::Active, QPalette::Highlight);
    EXPECT_EQ(k.Text1[0]->palette().color(QPalette::Text), title);
    frmKaisetu *kaisetu = Forms::loaded<frmKaisetu>();
    ASSERT_NE(kaisetu, nullptr);
    EXPECT_TRUE(kaisetu->Visible());

    // Opening the memo for row 2 moves the highlight there from row 1.
    click(k.cmdMemo[1]);
    EXPECT_FALSE(k.Text1[0]->font().bold());
    EXPECT_TRUE(k.Text1[1]->font().bold());
    frmMemo *memo = Forms::loaded<frmMemo>();
    ASSERT_NE(memo, nullptr);
    EXPECT_TRUE(memo->Visible());

    // The next move hides both and takes the highlight away.
    direction(k, 2);
    EXPECT_FALSE(memo->Visible());
    EXPECT_FALSE(kaisetu->Visible());
    EXPECT_FALSE(k.Text1[1]->font().bold());
}

TEST_F(KijutuTest, AClickOnEitherTextShowsItEnlarged)
{
    frmKijutu &k = start();
    for (QTextEdit *box : {k.txtMondai, k.txtSyutudai}) {
        QString shown;
        bool modal = false;
        // frmView opens modal, so the click would block. This closes it as soon as it shows, after
        // noting its text and whether it was modal.
        fixtures::WhenReady closeView(
            [] { return Forms::isLoaded<frmView>() && Forms::loaded<frmView>()->isVisible(); },
            [&] {
                frmView *view = Forms::loaded<frmView>();
                shown = view->Text->toPlainText();
                modal = view->isShownModal();
                view->close();
            });
        QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, QPoint(30, 10));
        EXPECT_TRUE(QTest::qWaitFor([&] { return closeView.acted(); }, fixtures::kPatienceMs));
        EXPECT_TRUE(modal);
        EXPECT_EQ(shown, box->toPlainText());
        // Opening the enlarged text must leave the row's derived values as they were.
        EXPECT_EQ(ModelAnswer[1], u("甲")) << "the row shown is still derived";
    }
}

TEST_F(KijutuTest, TabLeadsFromAnswerBoxToAnswerBoxAndTypesNoTab)
{
    struct Case {
        int choiceCount;
        int shownRows;
    };
    // Tab must move focus between the shown answer boxes without typing a tab. With three choices
    // only three boxes take part, and the last one passes focus beyond the answers.
    for (const Case c : {Case{5, 5}, Case{3, 3}}) {
        SCOPED_TRACE(c.choiceCount);
        frmKijutu &k = start(c.choiceCount);
        QWidget *top = k.window();
        top->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(top));
        k.Text1[0]->setFocus(Qt::MouseFocusReason);
        for (int row = 0; row < c.shownRows; ++row) {
            SCOPED_TRACE(row);
            ASSERT_EQ(QApplication::focusWidget(), k.Text1[row]);
            QTest::keyClicks(k.Text1[row], QStringLiteral("ab"));
            QTest::keyClick(k.Text1[row], Qt::Key_Tab);
            EXPECT_EQ(k.Text1[row]->toPlainText(), QStringLiteral("ab"));
            if (row + 1 < c.shownRows)
                continue;
            // The last row shown hands the focus on to a control after the answers.
            for (AnswerBox *box : k.Text1)
                EXPECT_NE(QApplication::focusWidget(), box);
        }
        // Shift+Tab goes back from the second box to the first.
        k.Text1[1]->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(k.Text1[1], Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), k.Text1[0]);
        // Leaving through the menu button unloads the window, so the next case starts a new one.
        k.cmdMenu->click();
        flushDeletes();
    }
}

// ---- leaving --------------------------------------------------------------------

TEST_F(KijutuTest, TheMenuButtonAndTheCloseBoxReturnToTheMenuOnce)
{
    for (bool viaButton : {true, false}) {
        SCOPED_TRACE(viaButton);
        frmKijutu &k = start();
        press(k.cmdList);
        ASSERT_TRUE(Forms::isLoaded<frmList>());
        frmMenu &m = menu();
        // A different left position for each way out shows which path wrote the KijutuLeft
        // setting.
        k.moveTwipsGeometry(viaButton ? 1500 : 1800, 900);
        if (viaButton)
            k.cmdMenu->click();
        else
            k.close();
        flushDeletes();
        EXPECT_FALSE(Forms::isLoaded<frmKijutu>());
        EXPECT_FALSE(Forms::isLoaded<frmList>());
        EXPECT_TRUE(m.Visible());
        // Leaving releases every binding the window held on the menu's data control.
        EXPECT_EQ(m.Adodc1->boundCount(), 0);
        EXPECT_EQ(readSetting(Key::KijutuLeft), viaButton ? QStringLiteral("1500") : QStringLiteral("1800"));
        EXPECT_EQ(ModelAnswer[1], u("甲")) << "the menu's set is no row of the window's";
    }
}
