// The history and memo list: opened from the menu on the set of the chosen
// question form, it shows every statement's (or answer row's) history newest
// first, the number of marks, the answer-key mark, the statement or model
// answer and the memo; it moves past both ends of the set as designed, writes
// nothing, and returns to the menu when it closes.
#include "controls/AnyShape.h"
#include "controls/SCommandButton.h"
#include "drill/frmRireki.h"
#include "main/Globals.h"
#include "main/MenuFilters.h"
#include "main/frmMenu.h"
#include "platform/BindingSource.h"
#include "platform/Forms.h"
#include "platform/MsgBox.h"
#include "platform/SettingKeys.h"
#include "platform/Settings.h"
#include "support/EditionFixture.h"
#include "support/Utf8.h"

#include <QDir>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>
#include <map>

using namespace tesserin;

namespace {

// The small fixture set with histories, memos and model answers to show.
// Multiple-choice order (year descending, subject code, number): IDs 3, 4,
// 1, 2, 5. ID 3 has the answer key on statement 4, ID 2 on statement 3 and
// Rev_Flag set.
std::vector<QuestionRecord> listQuestions()
{
    std::vector<QuestionRecord> questions = fixtures::smallQuestionSet(true);
    for (QuestionRecord &q : questions) {
        for (int n = 0; n < 5; ++n) {
            q.T_Memo[n] = QStringLiteral("メモ%1-%2").arg(q.ID).arg(n + 1);
            q.K_Memo[n] = QStringLiteral("記述メモ%1-%2").arg(q.ID).arg(n + 1);
        }
        if (q.ID == 3)
            q.T_Hantei[1] = u("◎△×");
        if (q.ID == 101) {
            q.K_Hantei = u("◎△×");
            q.K_Kaitou[0] = u("A●B●C");
            q.K_Kaitou[1] = u("模範解答その二");
        }
    }
    return questions;
}

class RirekiTest : public fixtures::EditionTest {
protected:
    void SetUp() override
    {
        EditionTest::SetUp();
        useEdition(listQuestions(), 5);
    }

    // A click in the middle of a direction button, where its glyph is (the
    // white around it is cut out of the button).
    static void clickDirection(frmRireki &r, int index)
    {
        AnyShape *button = r.cmdDirection[index];
        const QPoint onGlyph(button->width() / 2, button->height() / 2);
        ASSERT_TRUE(button->hitTest(onGlyph));
        QTest::mouseClick(button, Qt::LeftButton, {}, onGlyph);
    }

    // Opens the list from the menu with the given question form selected.
    frmRireki &openList(QRadioButton *frmMenu::*form = &frmMenu::optGosya)
    {
        frmMenu &m = menu();
        (m.*form)->setChecked(true);
        press(m.cmdRirekiShow);
        frmRireki *r = Forms::loaded<frmRireki>();
        EXPECT_NE(r, nullptr);
        return *r;
    }
};

} // namespace

// ---- opening from the menu -------------------------------------------------------

TEST_F(RirekiTest, MenuOpensTheListOnTheSetOfItsQuestionFormWithTheCurrentFilter)
{
    struct Case {
        const char *name;
        QRadioButton *frmMenu::*form;
        QString filter;
        bool multipleChoice;
        int rows;
        QString firstText;
    };
    const Case cases[] = {
        {"multiple choice, subject 憲法", &frmMenu::optGosya, subjectFilter(u("憲法")), true, 2,
         u("表現の自由に関する次の記述のうち、誤っているものはどれか。")},
        {"one statement, no filter", &frmMenu::optItimon, QString(), true, 5,
         u("時効に関する次の記述のうち、正しいものはどれか。")},
        {"written, no filter", &frmMenu::optKijutu, QString(), false, 2, u("取得時効の要件を述べなさい。")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedMsgBox boxes;
        frmMenu &m = menu();
        (m.*c.form)->setChecked(true);
        CurrentFilter = c.filter;
        press(m.cmdRirekiShow);

        EXPECT_EQ(boxes.count(), 0);
        EXPECT_EQ(rsTarget, c.multipleChoice ? rsTakuitu : rsKijutu);
        EXPECT_EQ(rsTarget->filterText(), c.filter);
        EXPECT_EQ(rsTarget->RecordCount(), c.rows);
        EXPECT_EQ(rsTarget->position(), 0);
        // The options were saved on the way.
        EXPECT_EQ(readSetting(Key::optItimon), c.form == &frmMenu::optItimon ? u("True") : u("False"));
        EXPECT_EQ(readSetting(Key::optKijutu), c.form == &frmMenu::optKijutu ? u("True") : u("False"));

        frmRireki *r = Forms::loaded<frmRireki>();
        ASSERT_NE(r, nullptr);
        EXPECT_TRUE(r->Visible());
        EXPECT_TRUE(r->isMdiChild());
        EXPECT_FALSE(m.Visible()) << "the menu hides";
        EXPECT_EQ(r->txtSyutudai->toPlainText(), c.firstText);
        EXPECT_EQ(m.Adodc1->recordset(), rsTarget);

        r->close(); // the close box
        flushDeletes();
        EXPECT_FALSE(Forms::isLoaded<frmRireki>());
        EXPECT_TRUE(m.Visible());
    }
}

TEST_F(RirekiTest, RightAfterAClearingTheOneStatementFormListsTheWholeMultipleChoiceSet)
{
    frmMenu &m = menu();
    CurrentFilter = subjectFilter(u("憲法"));
    rsTarget->Filter(CurrentFilter);
    ScriptedMsgBox boxes{vbOK};
    press(m.cmdRirekiClear);
    ASSERT_EQ(rsTarget, rsKijutu);

    frmRireki &r = openList(&frmMenu::optItimon);
    EXPECT_EQ(rsTarget, rsTakuitu);
    EXPECT_EQ(rsTarget->filterText(), QString());
    EXPECT_EQ(rsTarget->RecordCount(), 5);
    // Every history is gone: empty lines, no marks counted.
    for (int s = 0; s < 5; ++s) {
        EXPECT_EQ(r.txtHantei[s]->toPlainText(), QString());
        EXPECT_EQ(r.txtKaisuu[s]->text(), u(" 0回"));
    }
}

TEST_F(RirekiTest, AnEmptySetOpensAnEmptyListWithoutAWordAndNothingMoves)
{
    ScriptedMsgBox boxes;
    frmMenu &m = menu();
    CurrentFilter = subjectFilter(u("刑法"));
    frmRireki &r = openList();
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(rsTarget->RecordCount(), 0);
    EXPECT_TRUE(r.Visible());
    EXPECT_FALSE(m.Visible());
    EXPECT_EQ(m.Adodc1->boundCount(), 0) << "nothing is bound";
    for (int s = 0; s < 5; ++s) {
        EXPECT_EQ(r.txtEdaNo[s]->text(), QString::number(s + 1));
        EXPECT_EQ(r.txtHantei[s]->toPlainText(), QString());
        EXPECT_EQ(r.txtKaisuu[s]->text(), QString());
        EXPECT_EQ(r.txtMondai[s]->toPlainText(), QString());
        EXPECT_EQ(r.txtMemo[s]->toPlainText(), QString());
    }
    for (int i = 0; i < frmRireki::kDirections; ++i) {
        clickDirection(r, i);
        EXPECT_EQ(rsTarget->RecordCount(), 0);
        EXPECT_TRUE(r.cmdDirection[i]->isVisible());
    }
    EXPECT_EQ(r.txtSyutudai->toPlainText(), QString());
}

// ---- what a slot shows ----------------------------------------------------------------

TEST_F(RirekiTest, MultipleChoiceSlotsShowHistoryCountMarkStatementAndMemo)
{
    frmRireki &r = openList();
    // First row: ID 3 (2006, 民法総則 1).
    ASSERT_EQ(rsTarget->value(QStringLiteral("ID")).toLongLong(), 3);
    EXPECT_EQ(r.txtNendo->text(), u("2006年度"));
    EXPECT_EQ(r.txtKamoku->text(), u("民法総則"));
    EXPECT_EQ(r.txtMondaiNo->text(), u("1"));
    EXPECT_EQ(r.txtKitakuText->text(), u("択一式"));
    EXPECT_EQ(r.txtSyutudai->toPlainText(), u("時効に関する次の記述のうち、正しいものはどれか。"));

    struct Slot {
        QString line;
        QString count;
        QString mark;
        QString statement;
    };
    const Slot expected[] = {
        // T1_Hantei "×△◎" (oldest first)
        {u("◎ ← △ ← × ← "), u(" 3回"), u("×"), u("時効の援用は当事者がする。")},
        // T2_Hantei "◎△×"
        {u("× ← △ ← ◎ ← "), u(" 3回"), u("×"), u("問3の記述2")},
        {QString(), u(" 0回"), u("×"), u("問3の記述3")},
        // The answer key of ID 3 is statement 4.
        {QString(), u(" 0回"), u("○"), u("問3の記述4")},
        {QString(), u(" 0回"), u("×"), u("問3の記述5")},
    };
    for (int s = 0; s < 5; ++s) {
        SCOPED_TRACE(s);
        EXPECT_TRUE(r.Frame1[s]->isVisible());
        EXPECT_EQ(r.txtEdaNo[s]->text(), QString::number(s + 1));
        EXPECT_EQ(r.txtHantei[s]->toPlainText(), expected[s].line);
        EXPECT_EQ(r.txtKaisuu[s]->text(), expected[s].count);
        EXPECT_EQ(r.txtKaitouChr[s]->text(), expected[s].mark);
        EXPECT_EQ(r.txtMondai[s]->toPlainText(), expected[s].statement);
        EXPECT_EQ(r.txtMemo[s]->toPlainText(), QStringLiteral("メモ3-%1").arg(s + 1));
    }

    // ID 2 (the fourth row) asks for the incorrect statement: the marks still
    // show the stored key (statement 3), not the question windows' reading.
    clickDirection(r, frmRireki::Next);
    clickDirection(r, frmRireki::Next);
    clickDirection(r, frmRireki::Next);
    ASSERT_EQ(rsTarget->value(QStringLiteral("ID")).toLongLong(), 2);
    ASSERT_NE(rsTarget->value(QStringLiteral("Rev_Flag")).toLongLong(), 0);
    for (int s = 0; s < 5; ++s)
        EXPECT_EQ(r.txtKaitouChr[s]->text(), s == 2 ? u("○") : u("×")) << s;
}

TEST_F(RirekiTest, WrittenSlotsShareTheQuestionsHistoryAndShowModelAnswersWithoutChoices)
{
    frmRireki &r = openList(&frmMenu::optKijutu);
    // Written order: 2006 (ID 102) first, then 2005 (ID 101).
    ASSERT_EQ(rsTarget->value(QStringLiteral("ID")).toLongLong(), 102);
    clickDirection(r, frmRireki::Next);
    ASSERT_EQ(rsTarget->value(QStringLiteral("ID")).toLongLong(), 101);
    EXPECT_EQ(r.txtSyutudai->toPlainText(), u("代理権の濫用について述べなさい。"));
    EXPECT_EQ(r.txtKitakuText->text(), u("記述式"));
    const QString answers[] = {u("A●B"), u("模範解答その二"), QString(), QString(), QString()};
    for (int s = 0; s < 5; ++s) {
        SCOPED_TRACE(s);
        EXPECT_EQ(r.txtHantei[s]->toPlainText(), u("× ← △ ← ◎ ← "));
        EXPECT_EQ(r.txtKaisuu[s]->text(), u(" 3回"));
        EXPECT_EQ(r.txtKaitouChr[s]->text(), QString());
        EXPECT_EQ(r.txtMondai[s]->toPlainText(), answers[s]);
        EXPECT_EQ(r.txtMemo[s]->toPlainText(), QStringLiteral("記述メモ101-%1").arg(s + 1));
    }
    r.grab().save(fixtures::screenshotPath(QStringLiteral("frmRireki_written.png")));
    // Back to ID 102: no history, its own answer.
    clickDirection(r, frmRireki::Previous);
    EXPECT_EQ(r.txtHantei[0]->toPlainText(), QString());
    EXPECT_EQ(r.txtKaisuu[0]->text(), u(" 0回"));
    EXPECT_EQ(r.txtMondai[0]->toPlainText(), u("模範解答2"));
    EXPECT_EQ(r.txtMondai[1]->toPlainText(), QString());
}

TEST_F(RirekiTest, AnEditionOfFourStatementsHidesTheFifthFrameAndNeverFillsIt)
{
    TearDown();
    SetUp();
    useEdition(listQuestions(), 4);
    frmRireki &r = openList();
    for (int s = 0; s < 4; ++s) {
        EXPECT_TRUE(r.Frame1[s]->isVisible()) << s;
        EXPECT_EQ(r.txtMemo[s]->toPlainText(), QStringLiteral("メモ3-%1").arg(s + 1));
    }
    EXPECT_FALSE(r.Frame1[4]->isVisible());
    EXPECT_FALSE(r.Frame1[4]->isEnabled());
    EXPECT_EQ(r.txtKaisuu[4]->text(), QString());
    EXPECT_EQ(r.txtMondai[4]->toPlainText(), QString());
    EXPECT_EQ(r.txtMemo[4]->toPlainText(), QString());
    clickDirection(r, frmRireki::Next);
    EXPECT_EQ(r.txtMemo[4]->toPlainText(), QString());
}

// ---- moves ---------------------------------------------------------------------------

TEST_F(RirekiTest, MovesGoPastBothEndsAndTheNextMoveComesBack)
{
    frmRireki &r = openList();
    const int N = rsTarget->RecordCount();
    ASSERT_EQ(N, 5);
    // The multiple-choice order, by ID.
    const qlonglong ids[] = {3, 4, 1, 2, 5};
    auto memoOf = [](qlonglong id) { return QStringLiteral("メモ%1-1").arg(id); };

    struct Step {
        int index;
        int position;    // -1 before the first, N after the last
        qlonglong shown; // the question the slots show afterwards
    };
    const Step steps[] = {
        {frmRireki::Previous, -1, 3},   // before the first: slots keep question 3
        {frmRireki::Next, 0, 3},        // back on the first record
        {frmRireki::ForwardFive, N, 3}, // five forward from record 1 passes the last
        {frmRireki::Previous, 4, 5},    // back on the last record
        {frmRireki::BackFive, -1, 5},   // five back from record 5: before the first
        {frmRireki::ForwardFive, 4, 5}, // from before the first, five forward: record 5
        {frmRireki::Next, N, 5},        // after the last
        {frmRireki::Next, N, 5},        // stays there
        {frmRireki::BackFive, 0, 3},    // from after the last, five back: record 1
        {frmRireki::Next, 1, 4},        {frmRireki::Next, 2, 1},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(QStringLiteral("button %1 to %2").arg(s.index).arg(s.position).toStdString());
        clickDirection(r, s.index);
        EXPECT_EQ(rsTarget->position(), s.position);
        // The history and count of the slots come from data_refresh only.
        EXPECT_EQ(r.txtKaisuu[0]->text(), s.shown == 3 ? u(" 3回") : u(" 0回"));
        if (s.position >= 0 && s.position < N) {
            EXPECT_EQ(rsTarget->value(QStringLiteral("ID")).toLongLong(), ids[s.position]);
            EXPECT_EQ(r.txtMemo[0]->toPlainText(), memoOf(s.shown));
        }
        for (AnyShape *button : r.cmdDirection)
            EXPECT_TRUE(button->isVisible()) << "shown again after the move";
    }
}

// ---- read only -------------------------------------------------------------------------

TEST_F(RirekiTest, TheListWritesNothingAndItsBoxesAreReadOnly)
{
    const UserData before = userData();
    frmRireki &r = openList();
    for (int i : {2, 2, 3, 1, 0, 0, 3, 3})
        clickDirection(r, i);
    for (QLineEdit *box : r.findChildren<QLineEdit *>())
        EXPECT_TRUE(box->isReadOnly()) << box->objectName().toStdString();
    for (QTextEdit *box : r.findChildren<QTextEdit *>())
        EXPECT_TRUE(box->isReadOnly()) << box->objectName().toStdString();
    for (QPlainTextEdit *box : r.findChildren<QPlainTextEdit *>())
        EXPECT_TRUE(box->isReadOnly()) << box->objectName().toStdString();
    // Typing into a memo changes nothing.
    r.txtMemo[0]->setFocus();
    QTest::keyClicks(r.txtMemo[0], QStringLiteral("abc"));
    EXPECT_FALSE(r.txtMemo[0]->toPlainText().contains(QStringLiteral("abc")));
    r.close();
    flushDeletes();
    EXPECT_EQ(userData(), before);
}

// ---- layout, position and closing ------------------------------------------------------

TEST_F(RirekiTest, ControlsSitWhereDesignedAndTheWindowKeepsItsPosition)
{
    writeSetting(Key::RirekiLeft, QStringLiteral("600"));
    writeSetting(Key::RirekiTop, QStringLiteral("300"));
    frmRireki &r = openList();
    EXPECT_EQ(r.windowTitle(), u("履歴・メモ　一覧"));
    EXPECT_TRUE(r.isFixedSize());
    EXPECT_EQ(r.size(), QSize(912, 648));
    EXPECT_EQ(r.twipsGeometry().topLeft(), QPoint(600, 300));
    struct Place {
        QWidget *w;
        QRect twips;
    };
    const Place places[] = {
        {r.txtNendo, {120, 120, 1095, 375}},       {r.txtKamoku, {1200, 120, 2295, 375}},
        {r.txtMondaiNo, {4440, 120, 855, 375}},    {r.txtKitakuText, {6360, 120, 975, 375}},
        {r.cmdDirection[0], {10560, 0, 735, 615}}, {r.cmdDirection[3], {12720, 0, 735, 615}},
        {r.txtSyutudai, {120, 720, 13455, 855}},   {r.Frame1[0], {120, 1560, 13455, 1695}},
        {r.Frame1[4], {120, 7800, 13455, 1695}},   {r.txtEdaNo[2], {120, 240, 615, 615}},
        {r.txtKaisuu[2], {120, 960, 735, 255}},    {r.txtKaitouChr[2], {240, 1200, 375, 375}},
        {r.txtMondai[2], {960, 240, 7335, 975}},   {r.txtHantei[2], {960, 1320, 7335, 285}},
        {r.txtMemo[2], {8400, 240, 4935, 1335}},
    };
    for (const Place &p : places)
        EXPECT_EQ(twipsRect(p.w), p.twips) << p.w->objectName().toStdString();
    EXPECT_EQ(r.txtKaitouChr[0]->palette().color(QPalette::Text), QColor(255, 0, 0));
    EXPECT_EQ(r.txtHantei[0]->palette().color(QPalette::Base), QColor(255, 255, 192));
    EXPECT_EQ(r.txtHantei[0]->palette().color(QPalette::Text), QColor(0, 0, 255));
    EXPECT_EQ(r.txtEdaNo[0]->palette().color(QPalette::Text), QColor(0, 0, 255));
    EXPECT_TRUE(r.txtEdaNo[0]->font().bold());
    for (AnyShape *button : r.cmdDirection) {
        EXPECT_EQ(button->maskColor(), 0xFFFFFFu);
        EXPECT_EQ(button->caption(), QString());
        EXPECT_EQ(button->picture().size(), QSize(51, 51));
    }

    r.grab().save(fixtures::screenshotPath(QStringLiteral("frmRireki.png")));

    // Moved, then closed: the position is kept for the next opening.
    r.moveTwipsGeometry(1500, 750);
    r.close();
    flushDeletes();
    EXPECT_EQ(readSetting(Key::RirekiLeft), QStringLiteral("1500"));
    EXPECT_EQ(readSetting(Key::RirekiTop), QStringLiteral("750"));
    frmRireki &again = openList();
    EXPECT_EQ(again.twipsGeometry().topLeft(), QPoint(1500, 750));
}

TEST_F(RirekiTest, ClosingReloadsTheMenuAndAMinimizedWindowKeepsTheStoredPosition)
{
    frmRireki &r = openList(&frmMenu::optKijutu);
    frmMenu &m = *Forms::loaded<frmMenu>();
    EXPECT_TRUE(m.optKijutu->isChecked());
    r.moveTwipsGeometry(2400, 1200);
    r.subWindow()->showMinimized();
    r.close();
    flushDeletes();
    EXPECT_FALSE(Forms::isLoaded<frmRireki>());
    EXPECT_EQ(readSetting(Key::RirekiLeft), QStringLiteral("1000")) << "the default stays";
    // The menu's load ran: the form is back at 択一式, the set at the whole
    // multiple-choice set.
    EXPECT_TRUE(m.Visible());
    EXPECT_TRUE(m.optGosya->isChecked());
    EXPECT_EQ(rsTarget, rsTakuitu);
    EXPECT_EQ(CurrentFilter, QString());
}
