// The memo window: the memo of one statement or answer row of the current
// question with its count and last three marks; 記録する writes the memo into
// the field of the form chosen at the click (an emptied memo as the cleared
// value), a failed write keeps the window and the text, and a move never
// writes the box back.
#include "SideWindowTest.h"

#include "controls/SCommandButton.h"
#include "drill/frmMemo.h"
#include "platform/Forms.h"
#include "platform/MsgBox.h"
#include "platform/SettingKeys.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QTest>
#include <gtest/gtest.h>

using namespace tesserin;

using namespace sidewindows;

namespace {

// The first multiple-choice row is ID 3 (T1_Hantei "×△◎"), the first
// written row ID 102.
std::vector<QuestionRecord> memoQuestions()
{
    std::vector<QuestionRecord> questions = fixtures::smallQuestionSet(true);
    for (QuestionRecord &q : questions) {
        for (int n = 0; n < 5; ++n) {
            q.T_Memo[n] = QStringLiteral("メモ%1-%2").arg(q.ID).arg(n + 1);
            q.K_Memo[n] = QStringLiteral("記述メモ%1-%2").arg(q.ID).arg(n + 1);
        }
        // Slot 2 of ID 3 holds five marks. The count shows 5, but only the last three appear,
        // newest first: "◎△×◎◎" ends in "×◎◎", which reads as ◎, ◎, ×.
        if (q.ID == 3)
            q.T_Hantei[2] = u("◎△×◎◎");
        if (q.ID == 102)
            q.K_Hantei = u("×◎");
    }
    return questions;
}

class MemoTest : public SideWindowTest {
protected:
    void SetUp() override
    {
        SideWindowTest::SetUp();
        open(memoQuestions());
    }

    static void press(SCommandButton *button)
    {
        QTest::mousePress(button, Qt::LeftButton);
        QTest::mouseRelease(button, Qt::LeftButton);
    }

    // The three recent-mark boxes, left to right, newest mark first.
    static QStringList marks(const frmMemo &m)
    {
        return {m.txtSeiseki1[0]->text(), m.txtSeiseki1[1]->text(), m.txtSeiseki1[2]->text()};
    }

    // Reads one field of one ID straight from the learner data rather than from rsTarget, so it
    // shows what reached storage.
    QVariant stored(qlonglong id, const char *field) const { return userData().at(id).at(QString::fromLatin1(field)); }

    // Makes every write of the learner's fields fail, through a connection
    // of the test's own; false puts the writes back.
    void blockWrites(bool block) const
    {
        // The trigger on Main aborts any UPDATE with the message "disk is write-protected"; the
        // failed-write test expects that text inside the error box.
        auto c = Connection::open(dbFile(), fixtures::password());
        if (block)
            c->exec(QStringLiteral("CREATE TRIGGER block_writes BEFORE UPDATE ON Main "
                                   "BEGIN SELECT RAISE(ABORT, 'disk is write-protected'); END"));
        else
            c->exec(QStringLiteral("DROP TRIGGER block_writes"));
    }
};

} // namespace

TEST_F(MemoTest, MemoShowsTheSlotsMemoCountAndLastThreeMarks)
{
    ASSERT_EQ(currentId(), 3);
    struct Case {
        int slot;
        QString memo;
        QString count;
        QStringList marks;
    };
    // Slot 0, "×△◎", gives 3 with ◎, △, × newest first. Slot 1 is null, which gives a count of 0
    // and three single spaces.
    const Case cases[] = {
        {0, u("メモ3-1"), u("第 3回目"), {u("◎"), u("△"), u("×")}}, // "×△◎"
        {1, u("メモ3-2"), u("第 0回目"), {u(" "), u(" "), u(" ")}}, // Null
        {2, u("メモ3-3"), u("第 5回目"), {u("◎"), u("◎"), u("×")}}, // "◎△×◎◎"
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.slot);
        frmMemo &m = form<frmMemo>();
        // Each call reloads the memo, count and marks of the given slot into the same loaded
        // window, so one form serves every case.
        m.Memo(c.slot);
        EXPECT_EQ(m.MemoSlot, c.slot);
        EXPECT_EQ(m.txtMemo->toPlainText(), c.memo);
        EXPECT_EQ(m.txtKaisuu->text(), c.count);
        EXPECT_EQ(marks(m), c.marks);
    }
    frmMemo &m = form<frmMemo>();
    EXPECT_TRUE(m.isMdiChild());
    EXPECT_EQ(m.windowTitle(), u("メモ"));
    EXPECT_FALSE(m.txtMemo->isReadOnly());
    m.Memo(0);
    keepShot(m.subWindow(), QStringLiteral("frmMemo.png"));
}

TEST_F(MemoTest, WrittenFormShowsTheQuestionsHistoryForEveryRow)
{
    frmMenu &menu = *Forms::loaded<frmMenu>();
    menu.optKijutu->setChecked(true);
    // The menu, rsTarget and the binding are switched to the written set, which makes ID 102 the
    // current row. Its single history "×◎" is shared by every slot, so slots 0 and 3 both show 2
    // with ◎, × and a blank.
    rsTarget = rsKijutu;
    menu.Adodc1->setRecordset(rsTarget);
    rsTarget->MoveFirst();
    ASSERT_EQ(currentId(), 102);
    frmMemo &m = form<frmMemo>();
    for (int slot : {0, 3}) {
        m.Memo(slot);
        EXPECT_EQ(m.txtMemo->toPlainText(), QStringLiteral("記述メモ102-%1").arg(slot + 1));
        EXPECT_EQ(m.txtKaisuu->text(), u("第 2回目"));
        EXPECT_EQ(marks(m), (QStringList{u("◎"), u("×"), u(" ")}));
    }
}

TEST_F(MemoTest, MemoChangeFollowsAMarkJustAppended)
{
    frmMemo &m = form<frmMemo>();
    m.Memo(1);
    // A mark is appended to T2_Hantei directly through the recordset; Memo_Change then rereads
    // slot 1's count and marks without a new Memo call.
    rsTarget->Update(QStringLiteral("T2_Hantei"), u("△"));
    m.Memo_Change();
    EXPECT_EQ(m.txtKaisuu->text(), u("第 1回目"));
    EXPECT_EQ(marks(m), (QStringList{u("△"), u(" "), u(" ")}));
}

TEST_F(MemoTest, RecordWritesTheFieldOfTheFormChosenAtTheClickAndCloses)
{
    const UserData before = userData();
    frmMemo &m = form<frmMemo>();
    m.Memo(1);
    m.txtMemo->setPlainText(u("新しいメモ"));
    // The learner switches the menu to the written form before recording.
    Forms::loaded<frmMenu>()->optKijutu->setChecked(true);
    // No answers are scripted; a count of 0 afterwards shows that no message box appeared.
    ScriptedMsgBox boxes;
    press(m.cmdHide);
    flushDeletes();
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_FALSE(Forms::isLoaded<frmMemo>());

    UserData expected = before;
    expected[3][QStringLiteral("K2_Memo")] = u("新しいメモ");
    EXPECT_EQ(userData(), expected);
    EXPECT_EQ(rsTarget->text(QStringLiteral("K2_Memo")), u("新しいメモ"));
}

TEST_F(MemoTest, AnEmptiedMemoWritesTheClearedValue)
{
    frmMemo &m = form<frmMemo>();
    m.Memo(0);
    // An emptied box is stored as a single space. Reopening shows that space, and recording it
    // again writes the same space.
    m.txtMemo->clear();
    press(m.cmdHide);
    flushDeletes();
    EXPECT_FALSE(Forms::isLoaded<frmMemo>());
    EXPECT_EQ(stored(3, "T1_Memo"), QVariant(u(" ")));

    // The cleared value itself is written back unchanged.
    frmMemo &again = form<frmMemo>();
    again.Memo(0);
    EXPECT_EQ(again.txtMemo->toPlainText(), u(" "));
    press(again.cmdHide);
    flushDeletes();
    EXPECT_EQ(stored(3, "T1_Memo"), QVariant(u(" ")));
}

TEST_F(MemoTest, AFailedWriteKeepsTheWindowAndTheTextAndWritesNothing)
{
    const UserData before = userData();
    frmMemo &m = form<frmMemo>();
    m.Memo(0);
    m.txtMemo->setPlainText(u("残したいメモ"));
    blockWrites(true);
    {
        // vbOK answers the one error box that the blocked write brings up.
        ScriptedMsgBox boxes{vbOK};
        press(m.cmdHide);
        flushDeletes();
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_TRUE(boxes.last().text.startsWith(u("メモを記録できませんでした。\r\n")));
        EXPECT_TRUE(boxes.last().text.contains(u("disk is write-protected")));
    }
    ASSERT_TRUE(Forms::isLoaded<frmMemo>());
    EXPECT_TRUE(m.Visible());
    EXPECT_EQ(m.txtMemo->toPlainText(), u("残したいメモ"));
    // The recordset still holds the old memo, and once the trigger is dropped the stored data
    // equals the snapshot.
    EXPECT_EQ(rsTarget->text(QStringLiteral("T1_Memo")), u("メモ3-1"));
    blockWrites(false);
    EXPECT_EQ(userData(), before);

    // Once writes go through again, the same text is recorded.
    press(m.cmdHide);
    flushDeletes();
    EXPECT_FALSE(Forms::isLoaded<frmMemo>());
    EXPECT_EQ(stored(3, "T1_Memo"), QVariant(u("残したいメモ")));
}

TEST_F(MemoTest, WithoutACurrentRowRecordingSaysSoAndTheWindowStays)
{
    frmMemo &m = form<frmMemo>();
    m.Memo(0);
    // MoveLast followed by MoveNext leaves the recordset past its end, so there is no row to write
    // and recording ends in the error box.
    rsTarget->MoveLast();
    rsTarget->MoveNext();
    ASSERT_TRUE(rsTarget->isEOF());
    m.txtMemo->setPlainText(u("どこにも書けない"));
    ScriptedMsgBox boxes{vbOK};
    press(m.cmdHide);
    flushDeletes();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.startsWith(u("メモを記録できませんでした。")));
    EXPECT_TRUE(Forms::isLoaded<frmMemo>());
    EXPECT_EQ(m.txtMemo->toPlainText(), u("どこにも書けない"));
}

TEST_F(MemoTest, MovesAndReopeningNeverWriteTheBoxBack)
{
    const UserData before = userData();
    frmMemo &m = form<frmMemo>();
    m.Memo(0);
    m.txtMemo->setFocus();
    m.txtMemo->moveCursor(QTextCursor::End);
    QTest::keyClicks(m.txtMemo, QStringLiteral("abc"));
    ASSERT_EQ(m.txtMemo->toPlainText(), u("メモ3-1abc"));
    // A move shows the next row's memo and writes nothing.
    rsTarget->MoveNext();
    EXPECT_EQ(m.txtMemo->toPlainText(), QStringLiteral("メモ%1-1").arg(currentId()));
    rsTarget->MovePrevious();
    EXPECT_EQ(m.txtMemo->toPlainText(), u("メモ3-1"));
    // An edit not recorded is dropped by the next Memo on the same row.
    QTest::keyClicks(m.txtMemo, QStringLiteral("xyz"));
    m.Memo(0);
    EXPECT_EQ(m.txtMemo->toPlainText(), u("メモ3-1"));
    // Closing does not write either.
    QTest::keyClicks(m.txtMemo, QStringLiteral("xyz"));
    // Closing drops the unrecorded "xyz" as well; userData is compared with the snapshot taken
    // before any typing.
    m.close();
    flushDeletes();
    EXPECT_FALSE(Forms::isLoaded<frmMemo>());
    EXPECT_EQ(userData(), before);
}

TEST_F(MemoTest, TabLeavesTheMemoBoxAndTypesNoTab)
{
    frmMemo &m = form<frmMemo>();
    m.Memo(0);
    m.Show();
    QWidget *top = m.window();
    // The window is activated and the test waits for it, so the Tab key is handled as a focus
    // change inside an active window.
    top->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(top));
    m.txtMemo->setFocus(Qt::MouseFocusReason);
    m.txtMemo->moveCursor(QTextCursor::End);
    QTest::keyClicks(m.txtMemo, QStringLiteral("x"));
    QTest::keyClick(m.txtMemo, Qt::Key_Tab);
    EXPECT_EQ(m.txtMemo->toPlainText(), u("メモ3-1x"));
    EXPECT_NE(QApplication::focusWidget(), m.txtMemo);
}

TEST_F(MemoTest, ControlsGeometryAndTheResizeRule)
{
    frmMemo &m = form<frmMemo>();
    m.Memo(0);
    struct Place {
        QWidget *w;
        QRect twips;
    };
    const Place places[] = {
        {m.cmdHide, {120, 240, 975, 375}},         {m.Frame2, {1560, 120, 1335, 615}},
        {m.txtKaisuu, {120, 240, 1095, 270}},      {m.Frame3, {3000, 120, 3135, 615}},
        {m.txtSeiseki1[0], {120, 240, 735, 270}},  {m.txtSeiseki1[1], {1200, 240, 735, 270}},
        {m.txtSeiseki1[2], {2280, 240, 735, 270}}, {m.Label1[0], {960, 240, 180, 180}},
        {m.Label1[1], {2040, 240, 180, 180}},      {m.txtMemo, {120, 1200, 6120, 4680}},
    };
    // Positions are compared in pixels, not in raw twips.
    for (const Place &p : places)
        EXPECT_EQ(pixels(twipsRect(p.w)), pixels(p.twips)) << p.w->objectName().toStdString();
    EXPECT_EQ(pixels(m.twipsGeometry()), pixels(QRect(1000, 1000, 6500, 6500)));
    EXPECT_EQ(m.cmdHide->caption(), u("記録する"));
    EXPECT_EQ(m.Frame2->title(), u("出題回数"));
    EXPECT_EQ(m.Frame3->title(), u("最近３回の成績"));
    EXPECT_EQ(m.txtSeiseki1[0]->palette().color(QPalette::Text), QColor(0, 0, 255));
    EXPECT_EQ(m.palette().color(QPalette::Window), QColor(255, 255, 192));

    struct Step {
        int width, height;
        QSize box;
    };
    // At 8010×5010 the box is 7630×3190, which is 380 narrower and 1820 shorter than the window.
    // At 450×1770 neither test passes and the box keeps its last size. At 465×1785 the width gives
    // 85, and the height would be -35, so it is held at 0. At 3000×3000 the box is 2620×1180.
    const Step steps[] = {
        {8010, 5010, {7630, 3190}},
        {450, 1770, {7630, 3190}}, // neither test passes: the box keeps its size
        {465, 1785, {85, 0}},      // the height is held at 0
        {3000, 3000, {2620, 1180}},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(QStringLiteral("%1 x %2").arg(s.width).arg(s.height).toStdString());
        m.setTwipsGeometry(m.Left(), m.Top(), s.width, s.height);
        ASSERT_EQ(m.twipsGeometry().size(), QSize(s.width, s.height));
        EXPECT_EQ(pixels(twipsRect(m.txtMemo).size()), pixels(s.box));
    }

    // 記録する closes through the close steps: the geometry is kept.
    m.setTwipsGeometry(2010, 1500, 7005, 6000);
    // 記録する goes through the form's close steps, so the geometry set just before is saved. The
    // reopened box follows the same rule: 7005 − 380 = 6625 and 6000 − 1820 = 4180.
    press(m.cmdHide);
    flushDeletes();
    EXPECT_EQ(readSetting(Key::MemoLeft), u("2010"));
    EXPECT_EQ(readSetting(Key::MemoTop), u("1500"));
    EXPECT_EQ(readSetting(Key::MemoWidth), u("7005"));
    EXPECT_EQ(readSetting(Key::MemoHeight), u("6000"));
    frmMemo &again = form<frmMemo>();
    EXPECT_EQ(again.twipsGeometry(), QRect(2010, 1500, 7005, 6000));
    EXPECT_EQ(pixels(twipsRect(again.txtMemo)), pixels(QRect(120, 1200, 6625, 4180)));

    // Closed while minimized: the stored values stay.
    again.setTwipsGeometry(100, 100, 5000, 5000);
    // Closing while minimized keeps the stored 2010 and 7005; the 100 and 5000 are never saved.
    again.subWindow()->showMinimized();
    again.close();
    flushDeletes();
    EXPECT_EQ(readSetting(Key::MemoLeft), u("2010"));
    EXPECT_EQ(readSetting(Key::MemoWidth), u("7005"));
}
