// The multiple-choice window on fixture editions: both forms with four and
// five statements, answering, marks and verdicts, the evaluation and its
// write, the moves, the time limit, the question page and the two roads back
// to the menu.
#include "MemoShown.h"

#include "controls/AnyShape.h"
#include "controls/SCommandButton.h"
#include "drill/frmKaisetu.h"
#include "drill/frmMemo.h"
#include "drill/frmPicture.h"
#include "drill/frmView.h"
#include "drill/frmTakuitu.h"
#include "drill/logic/TakuituRules.h"
#include "main/Globals.h"
#include "main/frmBrowser.h"
#include "main/frmMenu.h"
#include "platform/AudioPlayer.h"
#include "platform/BrowserView.h"
#include "platform/Database.h"
#include "platform/Forms.h"
#include "platform/MsgBox.h"
#include "platform/OptionGroups.h"
#include "platform/Runtime.h"
#include "platform/SettingKeys.h"
#include "platform/Settings.h"
#include "series/Hantei.h"
#include "series/QuestionSets.h"
#include "support/EditionFixture.h"
#include "support/Utf8.h"
#include "support/Waits.h"

#include <QApplication>
#include <QDir>
#include <QTimer>
#include <QPointer>
#include <climits>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

using namespace tesserin;

namespace {

// Set order (year descending, subject, number): IDs 3, 4, 1, 2, 5. Keys: ID 3
// on statement 4, ID 4 on 5, ID 1 on 2, ID 2 on 3 (Rev_Flag set), ID 5 on 1.
// ID 4 has no explanation of statement 4. No marks anywhere.
std::vector<QuestionRecord> questions()
{
    // The fixture set comes back with its marks intact, so every T_Hantei entry is emptied here;
    // the answering and evaluation tests then start each question with blank mark boxes and a null
    // field before the first rating.
    std::vector<QuestionRecord> qs = fixtures::smallQuestionSet(false);
    for (QuestionRecord &q : qs) {
        for (QString &h : q.T_Hantei)
            h = QString();
        // Index 3 is the fourth statement, so question 4 alone lacks the explanation that
        // NoExplanationButtonWhereTheExplanationIsEmpty looks for after answering.
        if (q.ID == 4)
            q.T_Kaisetu[3] = QString();
    }
    return qs;
}

// The one-statement option lies beyond the menu's visible edge, alone on
// the window: the one-statement form is the menu with it set and the
// all-statements option cleared.
void setOneStatementForm(frmMenu &m, bool on)
{
    // Both options are set together, each opposite to the other; setting only one could leave both
    // checked or both cleared.
    setOptionValue(m.optItimon, on);
    setOptionValue(m.optGosya, !on);
}

class TakuituTest : public fixtures::EditionTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, then the recording factory is installed before any window
        // loads, so the alarm player a window creates is a RecordingAudioPlayer; the static_cast
        // in LoadOpensTheAlarmFoundWithoutRegardToCase depends on this.
        EditionTest::SetUp();
        setAudioPlayerFactory([] { return std::make_unique<RecordingAudioPlayer>(); });
        resetAudioPlayers();
    }
    void TearDown() override
    {
        // Players are reset and the factory is replaced with an empty function after the base
        // tear-down, so no later test inherits the recording factory or a player from this one.
        EditionTest::TearDown();
        resetAudioPlayers();
        setAudioPlayerFactory({});
    }

    // Starts the whole set from the menu in the given form and order.
    frmTakuitu &start(int choiceCount, bool allStatements, bool random = false,
                      QRadioButton *frmMenu::*range = &frmMenu::optAll)
    {
        // choiceCount is the number of statements per question in the fixture edition (4 or 5 in
        // these tests).
        useEdition(questions(), choiceCount);
        frmMenu &m = menu();
        // The menu option means one statement, so it is the negation of allStatements.
        setOneStatementForm(m, !allStatements);
        (random ? m.optRandom : m.optJunban)->setChecked(true);
        (m.*range)->setChecked(true);
        // Cleared on every start so a filter from an earlier start or test cannot narrow the set
        // that go_mondai opens.
        CurrentFilter.clear();
        m.go_mondai();
        // go_mondai loads the window through Forms; the test reaches it only by looking it up
        // there.
        frmTakuitu *t = Forms::loaded<frmTakuitu>();
        EXPECT_NE(t, nullptr);
        return *t;
    }

    // A click on the painted part (the white around a picture, and the white
    // letter of the answer disc, are cut out of the button).
    static void clickShape(AnyShape *button, QPoint at = QPoint(-1, -1))
    {
        // A negative x is the default argument and means no point was given, so the search below
        // picks one.
        if (at.x() < 0) {
            // The painted point nearest the middle.
            const QPoint middle(button->width() / 2, button->height() / 2);
            // Every pixel is scanned row by row, keeping the painted one with the smallest
            // Manhattan distance to the middle; the strict comparison keeps the first found on a
            // tie. On a 40×20 button whose middle pixel (20,10) is cut out by the disc letter, a
            // painted neighbour such as (19,10) at distance 1 is used.
            int best = INT_MAX;
            for (int y = 0; y < button->height(); ++y)
                for (int x = 0; x < button->width(); ++x) {
                    const int d = (QPoint(x, y) - middle).manhattanLength();
                    if (d < best && button->hitTest(QPoint(x, y))) {
                        best = d;
                        at = QPoint(x, y);
                    }
                }
        }
        // Fails, and returns from the test, when no pixel of the button is painted (at stays at
        // (-1,-1)) or when a given point falls in a cut-out part.
        ASSERT_TRUE(button->hitTest(at));
        QTest::mouseClick(button, Qt::LeftButton, {}, at);
    }

    // Reads the ID of the record that rsTarget currently points at, which is the question the
    // window shows.
    qlonglong currentId() const { return rsTarget->value("ID").toLongLong(); }
    // Reads the user data as stored, not as the window holds it; at() throws when the ID or field
    // is absent.
    QString stored(qlonglong id, const QString &field) const { return userData().at(id).at(field).toString(); }
};

// Counts the times a window is shown (each reload of the menu hides it and
// shows it again).
struct ShowCounter : QObject {
    int count = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            ++count;
        // Returning false lets the show event still reach the menu, so counting does not change
        // its behaviour.
        return false;
    }
};

} // namespace

// ---- layouts -----------------------------------------------------------------------

TEST_F(TakuituTest, AllStatementsLayoutWithFourAndFiveStatements)
{
    for (int cc : {4, 5}) {
        SCOPED_TRACE(cc);
        frmTakuitu &t = start(cc, true);
        EXPECT_EQ(t.windowTitle(), u("択一問題"));
        // ID 3 comes first in the set order given above questions().
        EXPECT_EQ(currentId(), 3);
        EXPECT_EQ(t.txtSyutudai->toPlainText(), u("時効に関する次の記述のうち、正しいものはどれか。"));
        EXPECT_EQ(t.txtMondai[0]->toPlainText(), u("時効の援用は当事者がする。"));
        for (int i = 1; i < cc; ++i)
            EXPECT_EQ(t.txtMondai[i]->toPlainText(), u("問3の記述%1").arg(i + 1));
        // All five frames are checked: with four statements the fifth is both hidden and disabled,
        // while each answer disc stays visible inside its frame.
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(t.Frame4[i]->isVisibleTo(&t), i < cc) << i;
            EXPECT_EQ(t.Frame4[i]->isEnabled(), i < cc) << i;
            EXPECT_TRUE(t.cmdBT[i]->isVisibleTo(t.Frame4[i]));
        }
        EXPECT_EQ(t.txtEdaNo->text(), QString());
        EXPECT_EQ(t.txtNendo->text(), u("2006年度"));
        EXPECT_EQ(t.txtKamoku->text(), u("民法総則"));
        EXPECT_EQ(t.txtLastHantei->text(), u("[ 問題 ]"));
        for (int i = 0; i < cc; ++i) {
            EXPECT_FALSE(t.cmdMemo[i]->isVisibleTo(t.Frame4[i]));
            EXPECT_FALSE(t.cmdKaisetu[i]->isVisibleTo(t.Frame4[i]));
            EXPECT_FALSE(t.txtMondai[i]->font().bold());
        }
        // The evaluation buttons stay disabled until an answer is given.
        for (SCommandButton *b : t.cmdHyouka)
            EXPECT_FALSE(b->isEnabled());
        EXPECT_FALSE(t.cmdMaru[0]->isVisibleTo(&t));
        EXPECT_FALSE(t.cmdHokaeda->isVisibleTo(&t));

        // Bindings follow a move.
        clickShape(t.cmdDirection[2]);
        // cmdDirection[2] is the forward move; the window shows the next question in set order.
        EXPECT_EQ(currentId(), 4);
        EXPECT_EQ(t.txtMondai[cc - 1]->toPlainText(), u("問4の記述%1").arg(cc));
        // txtMondaiNo shows the question number of ID 4, which is 5 (the same number appears later
        // in its question page address).
        EXPECT_EQ(t.txtMondaiNo->text(), u("5"));
        t.cmdMenu->click();
        // The window is closed and its deletion flushed before the next pass, so the next start
        // loads a new window rather than finding the old one.
        flushDeletes();
    }
}

TEST_F(TakuituTest, OneStatementLayoutSteppingThroughFiveWithFourStatements)
{
    for (int cc : {4, 5}) {
        SCOPED_TRACE(cc);
        frmTakuitu &t = start(cc, false);
        EXPECT_TRUE(t.Frame4[0]->isVisibleTo(&t));
        for (int i = 1; i < 5; ++i)
            EXPECT_FALSE(t.Frame4[i]->isVisibleTo(&t)) << i;
        EXPECT_EQ(t.Frame4[0]->frameShape(), QFrame::NoFrame);
        EXPECT_EQ(t.txtEdaNo->text(), u("1"));
        EXPECT_EQ(t.txtMondai[0]->toPlainText(), u("時効の援用は当事者がする。"));
        // In the one-statement form the answer disc is hidden and the two true/false buttons take
        // its place.
        EXPECT_FALSE(t.cmdBT[0]->isVisibleTo(t.Frame4[0]));
        EXPECT_TRUE(t.cmdMaru[0]->isVisibleTo(&t));
        EXPECT_TRUE(t.cmdMaru[1]->isVisibleTo(&t));
        EXPECT_TRUE(t.cmdHokaeda->isVisibleTo(&t));
        EXPECT_EQ(t.cmdHokaeda->text(), u("他の枝\rON"));
        EXPECT_EQ(CurEdaNo, 1);

        // Even with four statements per question, the form steps through five statements of the
        // same question before moving on.
        for (int n = 2; n <= 5; ++n) {
            clickShape(t.cmdDirection[2]);
            EXPECT_EQ(CurEdaNo, n);
            EXPECT_EQ(t.txtEdaNo->text(), QString::number(n));
            EXPECT_EQ(t.txtMondai[0]->toPlainText(), u("問3の記述%1").arg(n)); // T5_Mondai as stored
            EXPECT_EQ(currentId(), 3);
        }
        // Forward from statement 5 goes to statement 1 of the next question.
        clickShape(t.cmdDirection[2]);
        EXPECT_EQ(CurEdaNo, 1);
        EXPECT_EQ(currentId(), 4);
        // Backward from statement 1 of ID 4 lands on statement 5 of ID 3, not statement 1.
        clickShape(t.cmdDirection[1]);
        EXPECT_EQ(CurEdaNo, 5);
        EXPECT_EQ(currentId(), 3);
        t.cmdMenu->click();
        flushDeletes();
    }
}

// ---- answering ----------------------------------------------------------------------

TEST_F(TakuituTest, AllStatementsAnswerMarksVerdictAndHighlight)
{
    frmTakuitu &t = start(5, true);
    // Started so the test can see that answering stops it.
    t.Timer1->start();
    // ID 3: key on statement 4, Rev_Flag False.
    clickShape(t.cmdBT[0]);
    EXPECT_EQ(t.txtLastHantei->text(), u("×不正解"));
    clickShape(t.cmdBT[3]);
    EXPECT_EQ(t.txtLastHantei->text(), u("○正解"));
    QStringList marks;
    for (QLineEdit *box : t.txtHantei)
        marks << box->text();
    // With Rev_Flag clear, only the key statement is marked ○ and every other statement ×.
    EXPECT_EQ(marks, (QStringList{u("×"), u("×"), u("×"), u("○"), u("×")}));
    // The chosen key statement gets the highlight colour (255, 255, 192); the others keep their
    // colour.
    EXPECT_EQ(t.txtMondai[3]->palette().color(QPalette::Base), QColor(255, 255, 192));
    EXPECT_NE(t.txtMondai[0]->palette().color(QPalette::Base), QColor(255, 255, 192));
    EXPECT_FALSE(t.Timer1->isActive());
    for (SCommandButton *b : t.cmdHyouka)
        EXPECT_TRUE(b->isEnabled());
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(t.cmdMemo[i]->isVisibleTo(t.Frame4[i]));
        EXPECT_TRUE(t.cmdBT[i]->isVisibleTo(t.Frame4[i]));
    }

    // ID 2 (fourth): Rev_Flag set, key on statement 3.
    clickShape(t.cmdDirection[2]);
    clickShape(t.cmdDirection[2]);
    clickShape(t.cmdDirection[2]);
    ASSERT_EQ(currentId(), 2);
    // A move resets the verdict to the question caption.
    EXPECT_EQ(t.txtLastHantei->text(), u("[ 問題 ]"));
    clickShape(t.cmdBT[2]);
    marks.clear();
    for (QLineEdit *box : t.txtHantei)
        marks << box->text();
    // With Rev_Flag set the marks are inverted: the key statement is ×, every other one ○, and
    // choosing the key still counts as correct.
    EXPECT_EQ(marks, (QStringList{u("○"), u("○"), u("×"), u("○"), u("○")}));
    EXPECT_EQ(t.txtLastHantei->text(), u("○正解"));
}

TEST_F(TakuituTest, NoExplanationButtonWhereTheExplanationIsEmpty)
{
    frmTakuitu &t = start(5, true);
    // ID 4 is the question whose fourth explanation was emptied.
    clickShape(t.cmdDirection[2]);
    ASSERT_EQ(currentId(), 4);
    clickShape(t.cmdBT[0]);
    // The explanation button hides only where the explanation is empty; the memo button shows on
    // every answered statement.
    EXPECT_FALSE(t.cmdKaisetu[3]->isVisibleTo(t.Frame4[3]));
    EXPECT_TRUE(t.cmdKaisetu[2]->isVisibleTo(t.Frame4[2]));
    EXPECT_TRUE(t.cmdMemo[3]->isVisibleTo(t.Frame4[3]));
}

TEST_F(TakuituTest, OneStatementAnswer)
{
    frmTakuitu &t = start(5, false);
    // ID 3, statement 4 is the key (Rev_Flag False): statement 4 is true.
    for (int k = 0; k < 3; ++k)
        clickShape(t.cmdDirection[2]);
    // Three forward moves go from statement 1 to statement 4, the key.
    ASSERT_EQ(CurEdaNo, 4);
    // cmdMaru[0] calls the statement true; the key with Rev_Flag clear is true, so this is
    // correct.
    t.cmdMaru[0]->click();
    EXPECT_EQ(t.txtHantei[0]->text(), u("○"));
    EXPECT_EQ(t.txtLastHantei->text(), u("○正解"));
    // Both true/false buttons hide once the statement is answered.
    EXPECT_FALSE(t.cmdMaru[0]->isVisibleTo(&t));
    EXPECT_FALSE(t.cmdMaru[1]->isVisibleTo(&t));
    for (SCommandButton *b : t.cmdHyouka)
        EXPECT_TRUE(b->isEnabled());
    // Back and forward again brings the statement up fresh, with both buttons showing.
    clickShape(t.cmdDirection[1]);
    clickShape(t.cmdDirection[2]);
    EXPECT_TRUE(t.cmdMaru[1]->isVisibleTo(&t));
    // Calling the key false gives the wrong-answer verdict.
    t.cmdMaru[1]->click();
    EXPECT_EQ(t.txtLastHantei->text(), u("×不正解"));
}

TEST_F(TakuituTest, OtherStatementsPanel)
{
    frmTakuitu &t = start(5, false);
    t.cmdHokaeda->click();
    EXPECT_TRUE(t.Frame5->isVisibleTo(&t));
    EXPECT_EQ(t.cmdHokaeda->text(), u("他の枝\rOFF"));
    const QString text = t.txtHokaeda->toPlainText();
    // The panel lists the statements as " n)  text", separated by blank lines.
    EXPECT_TRUE(text.startsWith(u(" 1)  時効の援用は当事者がする。\n\n 2)  問3の記述2")));
    t.cmdHokaeda->click();
    EXPECT_FALSE(t.Frame5->isVisibleTo(&t));
    EXPECT_EQ(t.cmdHokaeda->text(), u("他の枝\rON"));
    // Opened again before the move, so the check below shows that the move closes it and resets
    // the button text.
    t.cmdHokaeda->click();
    clickShape(t.cmdDirection[2]); // the reset hides it
    EXPECT_FALSE(t.Frame5->isVisibleTo(&t));
    EXPECT_EQ(t.cmdHokaeda->text(), u("他の枝\rON"));
}

// ---- evaluation ----------------------------------------------------------------------

TEST_F(TakuituTest, EvaluationIsSeenByASecondConnectionAndMovesOn)
{
    frmTakuitu &t = start(4, true);
    // Loading twice, as the menu does on first use, still gives one mark per click.
    t.Form_Load();
    t.Form_Load();
    // Every message box is answered OK and recorded; a count of zero afterwards means no error was
    // shown.
    ScriptedMsgBox boxes{vbOK};
    clickShape(t.cmdBT[3]);
    // cmdHyouka[1] stores △ in each statement field and moves to the next question.
    press(t.cmdHyouka[1]);
    ASSERT_EQ(boxes.count(), 0) << boxes.last().text.toStdString();
    EXPECT_EQ(currentId(), 4);
    EXPECT_EQ(stored(3, "T1_Hantei"), u("△"));
    EXPECT_EQ(stored(3, "T4_Hantei"), u("△"));
    // With four statements only T1 to T4 are written; T5 stays null.
    EXPECT_TRUE(userData().at(3).at("T5_Hantei").isNull());
    for (SCommandButton *b : t.cmdHyouka)
        EXPECT_FALSE(b->isEnabled());
}

TEST_F(TakuituTest, OneStatementEvaluationWritesTheStatementShown)
{
    frmTakuitu &one = start(5, false);
    ScriptedMsgBox boxes{vbOK};
    clickShape(one.cmdDirection[2]);
    clickShape(one.cmdDirection[2]);
    ASSERT_EQ(CurEdaNo, 3);
    one.cmdMaru[0]->click();
    // In the one-statement form only the field of the statement shown, here T3_Hantei, gets the ◎
    // from cmdHyouka[0].
    press(one.cmdHyouka[0]);
    ASSERT_EQ(boxes.count(), 0) << boxes.last().text.toStdString();
    EXPECT_EQ(stored(3, "T3_Hantei"), u("◎"));
    EXPECT_TRUE(userData().at(3).at("T1_Hantei").isNull());
    EXPECT_TRUE(userData().at(3).at("T4_Hantei").isNull());
    // The evaluation moves to the next statement of the same question, not to the next question.
    EXPECT_EQ(CurEdaNo, 4);
}

TEST_F(TakuituTest, AFailedWriteWritesNothingAndDoesNotMove)
{
    frmTakuitu &t = start(5, true);
    {
        // A second connection adds a trigger that aborts any update of T4_Hantei; the block closes
        // the connection again.
        auto other = Connection::open(dbFile(), fixtures::password());
        other->exec(QStringLiteral(
            "CREATE TRIGGER refuse BEFORE UPDATE OF T4_Hantei ON Main BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    }
    // Taken before the answer so the check after the failed press covers all stored fields.
    const UserData before = userData();
    clickShape(t.cmdBT[3]);
    ScriptedMsgBox boxes{vbOK};
    press(t.cmdHyouka[0]);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.startsWith(u("評価を記録できませんでした。")));
    EXPECT_TRUE(boxes.last().text.contains(u("disk full")));
    // The T1 to T3 fields are unchanged too, so the evaluation writes all fields or none.
    EXPECT_EQ(userData(), before);
    // The window stays on ID 3 and rsTarget keeps its empty T1 mark.
    EXPECT_EQ(currentId(), 3);
    EXPECT_EQ(rsTarget->text("T1_Hantei"), QString());
    EXPECT_EQ(t.txtLastHantei->text(), u("○正解")); // the window did not move
}

// Another program on the edition rated question 3 after this window's set was
// read: the evaluation keeps that mark, and the memo window counts both.
TEST_F(TakuituTest, AnEvaluationKeepsAMarkAnotherProgramStoredAfterTheSetWasRead)
{
    frmTakuitu &t = start(5, true);
    ASSERT_EQ(currentId(), 3);
    {
        QuestionSets other = openQuestionSets(dbFile(), fixtures::password());
        ASSERT_TRUE(other.takuitu->Find(QStringLiteral("ID = 3")));
        // Stores ◎ for question 3 through a separate set after this window has read its own,
        // which, as the checks below show, leaves ◎ in all five fields.
        recordEvaluation(*other.takuitu, takuitu::evaluationFields(false, 1, 5), hantei::kUnderstood);
    }
    ScriptedMsgBox boxes{vbOK};
    clickShape(t.cmdBT[3]);
    press(t.cmdHyouka[2]);
    ASSERT_EQ(boxes.count(), 0) << boxes.last().text.toStdString();
    ASSERT_EQ(currentId(), 4);
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(stored(3, QStringLiteral("T%1_Hantei").arg(n)), u("◎×")) << n;

    clickShape(t.cmdDirection[1]);
    ASSERT_EQ(currentId(), 3);
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(rsTarget->text(QStringLiteral("T%1_Hantei").arg(n)), u("◎×")) << n;
    clickShape(t.cmdBT[0]);
    clickShape(t.cmdMemo[0]);
    // The memo window counts the two rounds and shows the marks of this question.
    EXPECT_EQ(memoHistoryShown(), (QStringList{u("第 2回目"), u("×"), u("◎"), u(" ")}));
}

TEST_F(TakuituTest, SkipFilterAfterEvaluationAndRandomFarButtonsBeep)
{
    // The range keeps only questions not yet rated ◎.
    frmTakuitu &t = start(5, true, false, &frmMenu::optNotKanpeki);
    clickShape(t.cmdBT[0]);
    press(t.cmdHyouka[0]);
    ASSERT_EQ(currentId(), 4);
    // Rating ID 3 with ◎ takes it out of the range, so the backward move finds nothing before ID 4
    // and stops at BOF.
    clickShape(t.cmdDirection[1]); // back past the question just rated ◎: the start
    EXPECT_TRUE(rsTarget->isBOF());
    clickShape(t.cmdDirection[2]);
    EXPECT_EQ(currentId(), 4);
    t.cmdMenu->click();
    flushDeletes();

    frmTakuitu &r = start(5, true, true);
    const int pos = rsTarget->position();
    const int beeps = beepCount();
    // In random order the two far-move buttons beep once each and leave the position where it was.
    clickShape(r.cmdDirection[0]);
    clickShape(r.cmdDirection[3]);
    EXPECT_EQ(beepCount(), beeps + 2);
    EXPECT_EQ(rsTarget->position(), pos);
    clickShape(r.cmdDirection[2]);
    // The forward move advances RndPos, and the position follows RndOrder at that index.
    EXPECT_EQ(RndPos, 1001);
    EXPECT_EQ(rsTarget->position(), RndOrder[1001]);
}

// ---- time limit ------------------------------------------------------------------------

TEST_F(TakuituTest, TimeLimitOfSixtySecondsAndNoLimit)
{
    // Set before start so the window takes this limit as TimeLimitCur.
    TimeLimitGosya = 60;
    frmTakuitu &t = start(5, true);
    EXPECT_EQ(TimeLimitCur, 60);
    for (int i = 0; i < 30; ++i)
        t.Timer1_Timer();
    // The bar shows the time left: after 30 of 60 ticks, 30/60 gives 50.
    EXPECT_EQ(t.ProgressBar1->value(), 50);
    for (int i = 30; i < 60; ++i)
        t.Timer1_Timer();
    // After the sixtieth tick the elapsed count returns to 0 and the bar to 0.
    EXPECT_EQ(ElapsedSec, 0);
    EXPECT_EQ(t.ProgressBar1->value(), 0);
    t.Timer1_Timer();
    t.Timer1->start();
    // Answering stops the timer and leaves the bar at 0.
    clickShape(t.cmdBT[0]);
    EXPECT_EQ(t.ProgressBar1->value(), 0);
    EXPECT_FALSE(t.Timer1->isActive());

    // A limit of 0 means no limit: ticks leave the bar at 0.
    TimeLimitCur = 0;
    for (int i = 0; i < 5; ++i)
        t.Timer1_Timer();
    EXPECT_EQ(t.ProgressBar1->value(), 0);
}

// ---- alarm, web page, return roads -----------------------------------------------------

TEST_F(TakuituTest, LoadOpensTheAlarmFoundWithoutRegardToCase)
{
    QDir(folder.path()).mkpath("pack");
    // The file name differs in case from SoundFileName below, so the window must find it without
    // regard to case.
    QFile f(folder.file("pack/Alarm.WAV"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Only four bytes are written; the recording player opens the file without decoding it.
    f.write("RIFF");
    f.close();
    SoundFileName = QStringLiteral("\\alarm.wav");
    start(5, true);
    auto &player = static_cast<RecordingAudioPlayer &>(alarmPlayer());
    EXPECT_TRUE(player.isOpen());
    EXPECT_TRUE(player.fileName().endsWith("pack/Alarm.WAV")) << player.fileName().toStdString();
    // Loading opens the alarm but does not play it.
    EXPECT_FALSE(player.isPlaying());
}

TEST_F(TakuituTest, QuestionPageAddress)
{
    std::vector<QuestionRecord> qs = questions();
    // One question with its own year, subject and number, so each value can be told apart in the
    // address.
    qs.resize(1);
    qs[0].Main_Nendo = 2005;
    qs[0].Kamoku_Code = 3;
    qs[0].Mondai_No = 12;
    // The edition name appears upper-cased as sh in the address below.
    useEdition(QStringLiteral("qiv_p"), QStringLiteral("試験"), qs, 5);
    writeSetting(Key::QuestionPageServer, QStringLiteral("http://q.example"));
    frmMenu &m = menu();
    // The all-statements option is checked directly, instead of through setOneStatementForm.
    m.optGosya->setChecked(true);
    CurrentFilter.clear();
    m.go_mondai();
    frmTakuitu &t = *Forms::loaded<frmTakuitu>();
    RecordingBrowserViews views;
    press(t.cmdWWW);
    EXPECT_TRUE(t.BrowserOpen);
    EXPECT_EQ(frmBrowser::StartingAddress, u("http://q.example/package_aspx/view.aspx?sh=QIV_P&y=2005&ka=3&mo=12"));
}

TEST_F(TakuituTest, AnOpenQuestionPageFollowsEveryMove)
{
    frmTakuitu &t = start(5, true);
    writeSetting(Key::QuestionPageServer, QStringLiteral("http://q.example"));
    RecordingBrowserViews views;
    press(t.cmdWWW);
    ASSERT_TRUE(t.BrowserOpen);
    // ID 3 is year 2006, subject 1, question 1.
    EXPECT_TRUE(frmBrowser::StartingAddress.endsWith("y=2006&ka=1&mo=1"));
    QPointer<QWidget> first = BrowserWindow;
    ASSERT_TRUE(first);
    clickShape(t.cmdDirection[2]);
    flushDeletes();
    // The QPointer becomes null once the move has closed the first browser window and the deletion
    // is flushed.
    EXPECT_TRUE(first.isNull()) << "the reset closed the browser window";
    EXPECT_TRUE(BrowserWindow);
    // A new window opens at the address of ID 4: year 2006, subject 3, question 5.
    EXPECT_TRUE(frmBrowser::StartingAddress.endsWith("y=2006&ka=3&mo=5"));
}

TEST_F(TakuituTest, ExplanationAndMemoButtons)
{
    frmTakuitu &t = start(5, true);
    clickShape(t.cmdBT[1]);
    clickShape(t.cmdKaisetu[2]);
    // Opening an explanation bolds its statement and only that one.
    EXPECT_TRUE(t.txtMondai[2]->font().bold());
    EXPECT_FALSE(t.txtMondai[1]->font().bold());
    ASSERT_TRUE(Forms::isLoaded<frmKaisetu>());
    EXPECT_TRUE(Forms::loaded<frmKaisetu>()->Visible());
    EXPECT_FALSE(Forms::isLoaded<frmMemo>() && Forms::loaded<frmMemo>()->Visible());

    clickShape(t.cmdMemo[0]);
    EXPECT_TRUE(t.txtMondai[0]->font().bold());
    EXPECT_FALSE(t.txtMondai[2]->font().bold());
    EXPECT_TRUE(Forms::loaded<frmMemo>()->Visible());
    // Opening the memo leaves the explanation window visible; only the bold moves to statement 1.
    EXPECT_TRUE(Forms::loaded<frmKaisetu>()->Visible());

    // A move hides both and the buttons again.
    clickShape(t.cmdDirection[2]);
    EXPECT_FALSE(Forms::loaded<frmMemo>()->Visible());
    EXPECT_FALSE(Forms::loaded<frmKaisetu>()->Visible());
    EXPECT_FALSE(t.cmdMemo[0]->isVisibleTo(t.Frame4[0]));
    EXPECT_FALSE(t.txtMondai[0]->font().bold());
}

TEST_F(TakuituTest, ClicksIntoTextsShowThemEnlargedAndTheFigureButtonOpensTheFigureWindow)
{
    frmTakuitu &t = start(5, true);
    for (QTextEdit *box : {t.txtMondai[1], t.txtSyutudai}) {
        QString shown;
        bool modal = false;
        // The enlarged window is modal: look at it and close it from inside its loop.
        fixtures::WhenReady closeView(
            [] { return Forms::isLoaded<frmView>() && Forms::loaded<frmView>()->isVisible(); },
            [&] {
                frmView *v = Forms::loaded<frmView>();
                shown = v->Text->toPlainText();
                modal = QApplication::activeModalWidget() != nullptr;
                v->close();
            });
        QTest::mouseClick(box->viewport(), Qt::LeftButton);
        // The test waits at most kPatienceMs for the callback to act.
        EXPECT_TRUE(QTest::qWaitFor([&] { return closeView.acted(); }, fixtures::kPatienceMs));
        EXPECT_EQ(shown, box->toPlainText());
        EXPECT_TRUE(modal);
        flushDeletes();
    }
    clickShape(t.cmdPicture);
    ASSERT_TRUE(Forms::isLoaded<frmPicture>());
    EXPECT_TRUE(Forms::loaded<frmPicture>()->Visible());
}

TEST_F(TakuituTest, BothRoadsBackReloadTheMenuAndSaveThePosition)
{
    for (bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox);
        frmTakuitu &t = start(5, true);
        // A copy of the set handle taken before leaving, so the check below can see that the menu
        // read its sets again.
        const auto setBefore = rsTakuitu;
        // The position is taken from the parent frame when the window sits in one, otherwise from
        // the window itself.
        QWidget *frame = t.parentWidget() ? t.parentWidget() : &t;
        frame->move(40 + closeBox * 10, 30);
        ShowCounter shows;
        menu().installEventFilter(&shows);
        if (closeBox)
            t.close();
        else
            t.cmdMenu->click();
        flushDeletes();
        EXPECT_FALSE(Forms::isLoaded<frmTakuitu>());
        EXPECT_TRUE(menu().Visible());
        // Counted through the event filter: one show event means the menu was reloaded and shown
        // once, not twice.
        EXPECT_EQ(shows.count, 1) << "the menu is reloaded and shown once";
        EXPECT_NE(rsTakuitu, setBefore) << "the menu read its sets afresh";
        menu().removeEventFilter(&shows);
        // The stored position is the pixel position times 15: at x = 50 for the close-box pass the
        // setting is "750".
        EXPECT_EQ(readSetting(Key::TakuituLeft), QString::number((40 + closeBox * 10) * 15));
        EXPECT_EQ(readSetting(Key::TakuituTop), QString::number(30 * 15));
    }
}

// ---- pictures of the window ---------------------------------------------------------

TEST_F(TakuituTest, PicturesOfBothFormsShowTheAnswer)
{
    // ID 3 comes first: statement 4 is the key, so statement 1 is false.
    struct Case {
        bool allStatements;
        const char *name;
        const char *verdict;
        const char *firstMark;
    };
    const Case cases[] = {
        {true, "takuitu_all", "○正解", "×"},    // answer 4 chosen
        {false, "takuitu_one", "×不正解", "×"}, // statement 1 called true
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        frmTakuitu &t = start(5, c.allStatements);
        // Taken before answering so the after image can be compared with it.
        const QImage before = t.grab().toImage();
        fixtures::keepShot(&t, QString::fromLatin1(c.name) + QStringLiteral("_before.png"));
        EXPECT_EQ(t.txtLastHantei->text(), u("[ 問題 ]"));
        EXPECT_EQ(t.txtHantei[0]->text(), QString());
        if (c.allStatements)
            clickShape(t.cmdBT[3]);
        else
            t.cmdMaru[0]->click();
        EXPECT_EQ(t.txtLastHantei->text(), u(c.verdict));
        EXPECT_EQ(t.txtHantei[0]->text(), u(c.firstMark));
        // The window picture must change once the answer is given.
        EXPECT_NE(t.grab().toImage(), before) << "the answer shows in the window";
        fixtures::keepShot(&t, QString::fromLatin1(c.name) + QStringLiteral("_after.png"));
        // Back to the menu and deletions flushed before the next case starts a new window.
        t.cmdMenu->click();
        flushDeletes();
    }
}
