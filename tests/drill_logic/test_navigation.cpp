/*
 * Checks the question-stepping rules as free functions first, then drives a Navigator through a
 * fake record set and a fake host window. On each click the navigator reads the form, order and
 * skip filter from the host. In sequential order it moves the set by row offsets; in random order
 * it lands on the row held in the random tables. It writes the random position and current
 * statement number back through the pointers in State, so each test reads them straight from the
 * Rig. Click takes a button index: 0 back far, 1 previous, 2 next, 3 forward far.
 */
#include "drill/logic/Navigation.h"

#include <gtest/gtest.h>

#include <QHash>

#include <vector>

using namespace nav;

namespace {

// One mark each: U is ◎, R is △ and X is ×. Histories are built by concatenating them oldest
// first.
const QString U = QStringLiteral("◎");
const QString R = QStringLiteral("△");
const QString X = QStringLiteral("×");

// A working set of rows with their history fields; position -1 is the start,
// size() the end, as the record set has them.
struct FakeSet : NavigationCursor {
    // Each row maps a history field name such as T1_Hantei to its stored text; a field never set
    // reads as an empty string.
    std::vector<QHash<QString, QString>> rows;
    int pos = 0;
    int offsetMoves = 0;
    bool atStart() const override { return pos < 0 || rows.empty(); }
    bool atEnd() const override { return pos >= int(rows.size()) || rows.empty(); }
    // Clamps like the record set does: a far move past either end lands just outside the rows. For
    // example, back 10 from row 2 gives -1, not -8.
    void moveBy(int n) override
    {
        pos += n;
        if (pos < 0)
            pos = -1;
        if (pos > int(rows.size()))
            pos = int(rows.size());
    }
    void moveToOffset(int offset) override
    {
        ++offsetMoves;
        pos = std::min(offset, int(rows.size()));
    }
    // Off the rows there is no current record, so every history reads empty, and an empty history
    // never meets a filter.
    QString history(const QString &field) const override
    {
        if (atStart() || atEnd())
            return QString();
        return rows[size_t(pos)].value(field);
    }
};

// Records what the navigator asks of the window, so tests can count panel resets, list the
// statements shown and see the order of button visibility changes.
struct FakeHost : NavigationHost {
    Options opts;
    int resets = 0;
    std::vector<int> shown;
    std::vector<bool> buttons;
    Options options() override { return opts; }
    void resetAnswerPanel() override { ++resets; }
    void showStatement(int n) override { shown.push_back(n); }
    void setDirectionButtonsVisible(bool v) override { buttons.push_back(v); }
};

// Owns everything the navigator changes through pointers: the random tables, the random position
// and the current statement number. Tests read these back after each click.
struct Rig {
    FakeSet set;
    FakeHost host;
    // Sized one past kRandomPositions so positions up to kRandomPositions index directly.
    // Zero-filled, so any position a test leaves unset points at row 0.
    int order[kRandomPositions + 1] = {};
    int eda[kRandomPositions + 1] = {};
    int rndPos = 1000;
    int curEdaNo = 1;
    Navigator navigator;
    Rig(Window w, int rows, int choiceCount = 5)
        : navigator(w, set, host, State{order, eda, &rndPos, &curEdaNo, choiceCount})
    {
        set.rows.resize(size_t(rows));
    }
};

} // namespace

TEST(NavigationRules, FarStepPerWindow)
{
    EXPECT_EQ(farStep(Window::Takuitu), 10);
    EXPECT_EQ(farStep(Window::Kijutu), 5);
}

// Backward moves are refused at the start and forward moves at the end; moving away from the end
// the set sits at is allowed.
TEST(NavigationRules, Guard)
{
    struct Case {
        Direction d;
        bool atStart, atEnd, holds;
    } cases[] = {
        {Direction::BackFar, true, false, false}, {Direction::Previous, true, false, false},
        {Direction::Next, true, false, true},     {Direction::ForwardFar, true, false, true},
        {Direction::BackFar, false, true, true},  {Direction::Previous, false, true, true},
        {Direction::Next, false, true, false},    {Direction::ForwardFar, false, true, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(guardHolds(c.d, c.atStart, c.atEnd), c.holds) << int(c.d);
}

// Only the latest mark counts: ◎ then × fails NotKanpeki, while × then ◎ meets it. NotKanpeki
// needs a latest ◎, Boro accepts a latest ◎ or △, and None or an empty history never meets.
TEST(NavigationRules, HistoryMeetsFilter)
{
    struct Case {
        QString history;
        SkipFilter f;
        bool meets;
    } cases[] = {
        {QString(), SkipFilter::NotKanpeki, false},
        {QString(), SkipFilter::Boro, false},
        {U, SkipFilter::None, false},
        {U, SkipFilter::NotKanpeki, true},
        {U, SkipFilter::Boro, true},
        {R, SkipFilter::NotKanpeki, false},
        {R, SkipFilter::Boro, true},
        {X, SkipFilter::Boro, false},
        {U + X, SkipFilter::NotKanpeki, false},
        {X + U, SkipFilter::NotKanpeki, true},
        {U + R, SkipFilter::Boro, true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(historyMeetsFilter(c.history, c.f), c.meets) << qPrintable(c.history) << int(c.f);
}

// The one-statement form tests only the statement shown, and the all-statements form tests T1 up
// to ChoiceCount. Window::Kijutu always tests K_Hantei alone, whatever the form or statement.
TEST(NavigationRules, TestedHistoriesPerWindowAndForm)
{
    EXPECT_EQ(testedHistoryFields(Window::Takuitu, Form::OneStatement, 3, 5), QStringList{"T3_Hantei"});
    EXPECT_EQ(testedHistoryFields(Window::Takuitu, Form::AllStatements, 3, 4),
              (QStringList{"T1_Hantei", "T2_Hantei", "T3_Hantei", "T4_Hantei"}));
    EXPECT_EQ(testedHistoryFields(Window::Kijutu, Form::AllStatements, 3, 5), QStringList{"K_Hantei"});
    EXPECT_EQ(testedHistoryFields(Window::Kijutu, Form::OneStatement, 2, 5), QStringList{"K_Hantei"});
}

// The statement number cycles from 1 to 5. Stepping past either end wraps and moves one row: from
// 1, Previous gives 5 with a row move of -1. Far moves return to statement 1 and move by the far
// step passed in.
TEST(NavigationRules, StatementStepWrapsThroughFive)
{
    struct Case {
        int eda;
        Direction d;
        int newEda;
        int rows;
    } cases[] = {
        {1, Direction::Next, 2, 0},        {4, Direction::Next, 5, 0},      {5, Direction::Next, 1, 1},
        {2, Direction::Previous, 1, 0},    {1, Direction::Previous, 5, -1}, {3, Direction::BackFar, 1, -10},
        {4, Direction::ForwardFar, 1, 10},
    };
    for (const Case &c : cases) {
        const StatementStep s = statementStep(c.eda, c.d, 10);
        EXPECT_EQ(s.curEdaNo, c.newEda) << c.eda << " " << int(c.d);
        EXPECT_EQ(s.rowMove, c.rows) << c.eda << " " << int(c.d);
    }
}

// Next and Previous step the random position by one. A result of 0 means there is no target past 1
// or 2000, and far moves always give 0. A skip run is exhausted at 2000 going forward or at 1
// going back.
TEST(NavigationRules, RandomStepsStayInsideTheTables)
{
    EXPECT_EQ(randomStepTarget(1000, Direction::Next), 1001);
    EXPECT_EQ(randomStepTarget(1000, Direction::Previous), 999);
    EXPECT_EQ(randomStepTarget(1, Direction::Previous), 0);
    EXPECT_EQ(randomStepTarget(2000, Direction::Next), 0);
    EXPECT_EQ(randomStepTarget(1999, Direction::Next), 2000);
    EXPECT_EQ(randomStepTarget(1000, Direction::BackFar), 0);
    EXPECT_TRUE(randomSkipRunExhausted(2000, Direction::Next));
    EXPECT_TRUE(randomSkipRunExhausted(1, Direction::Previous));
    EXPECT_FALSE(randomSkipRunExhausted(1999, Direction::Next));
    EXPECT_FALSE(randomSkipRunExhausted(2, Direction::Previous));
}

// ---- the engine ------------------------------------------------------------------

TEST(Navigator, SequentialAllStatementsMoves)
{
    // In sequential order with all statements, each click moves by offset and resets the answer
    // panel, shows no single statement and leaves the random position alone.
    Rig rig(Window::Takuitu, 30);
    rig.set.pos = 5;
    EXPECT_EQ(rig.navigator.click(2), Outcome::Moved);
    EXPECT_EQ(rig.set.pos, 6);
    EXPECT_EQ(rig.navigator.click(1), Outcome::Moved);
    EXPECT_EQ(rig.set.pos, 5);
    EXPECT_EQ(rig.navigator.click(3), Outcome::Moved);
    EXPECT_EQ(rig.set.pos, 15);
    EXPECT_EQ(rig.navigator.click(0), Outcome::Moved);
    EXPECT_EQ(rig.set.pos, 5);
    EXPECT_EQ(rig.host.resets, 4);
    EXPECT_TRUE(rig.host.shown.empty());
    EXPECT_EQ(rig.rndPos, 1000);
}

TEST(Navigator, BackTenFromTheThirdQuestionLeavesTheStartThenNextShowsTheFirst)
{
    // Back 10 from row 2 clamps to the start position. The guard then refuses Back again, and Next
    // from the start lands on row 0.
    Rig rig(Window::Takuitu, 30);
    rig.set.pos = 2;
    EXPECT_EQ(rig.navigator.click(0), Outcome::Moved);
    EXPECT_TRUE(rig.set.atStart());
    EXPECT_EQ(rig.navigator.click(0), Outcome::Stayed); // guard: at the start
    EXPECT_EQ(rig.host.resets, 2);                      // the panel is still reset
    EXPECT_EQ(rig.navigator.click(2), Outcome::Moved);
    EXPECT_EQ(rig.set.pos, 0);
}

TEST(Navigator, BothTableEnds)
{
    Rig rig(Window::Takuitu, 3);
    rig.set.pos = 2;
    EXPECT_EQ(rig.navigator.click(2), Outcome::Moved);
    EXPECT_TRUE(rig.set.atEnd());
    EXPECT_EQ(rig.navigator.click(2), Outcome::Stayed);
    EXPECT_EQ(rig.navigator.click(3), Outcome::Stayed);
    EXPECT_EQ(rig.navigator.click(1), Outcome::Moved);
    EXPECT_EQ(rig.set.pos, 2);
}

TEST(Navigator, WrittenWindowStepsFive)
{
    Rig rig(Window::Kijutu, 30);
    rig.set.pos = 10;
    rig.navigator.click(3);
    EXPECT_EQ(rig.set.pos, 15);
    rig.navigator.click(0);
    rig.navigator.click(0);
    EXPECT_EQ(rig.set.pos, 5);
}

TEST(Navigator, OneStatementWrapsThroughFiveWithFourStatements)
{
    // With ChoiceCount 4 the statement still reaches 5 before wrapping. The wrap from 5 moves on
    // to row 1 statement 1, and Previous from statement 1 goes back to row 0 statement 5. Every
    // statement reached goes to showStatement.
    Rig rig(Window::Takuitu, 3, 4);
    rig.host.opts.form = Form::OneStatement;
    rig.set.pos = 0;
    rig.curEdaNo = 3;
    rig.navigator.click(2);
    EXPECT_EQ(rig.curEdaNo, 4);
    rig.navigator.click(2);
    EXPECT_EQ(rig.curEdaNo, 5); // 5 whatever ChoiceCount says
    EXPECT_EQ(rig.set.pos, 0);
    rig.navigator.click(2);
    EXPECT_EQ(rig.curEdaNo, 1);
    EXPECT_EQ(rig.set.pos, 1);
    rig.navigator.click(1);
    EXPECT_EQ(rig.curEdaNo, 5);
    EXPECT_EQ(rig.set.pos, 0);
    EXPECT_EQ(rig.host.shown, (std::vector<int>{4, 5, 1, 5}));
}

TEST(Navigator, OneStatementPreviousOnTheFirstStatementOfTheFirstQuestion)
{
    // Previous on statement 1 of row 0 wraps to statement 5 and steps the row to the start
    // position, yet it still counts as Moved. Next then wraps back to row 0 statement 1.
    Rig rig(Window::Takuitu, 3);
    rig.host.opts.form = Form::OneStatement;
    rig.set.pos = 0;
    rig.curEdaNo = 1;
    EXPECT_EQ(rig.navigator.click(1), Outcome::Moved);
    EXPECT_TRUE(rig.set.atStart());
    EXPECT_EQ(rig.curEdaNo, 5);
    rig.navigator.click(2);
    EXPECT_EQ(rig.curEdaNo, 1);
    EXPECT_EQ(rig.set.pos, 0);
}

TEST(Navigator, OneStatementFarMovesShowStatementOne)
{
    // Far moves reset the statement: row 3 statement 4 forward far gives row 13 statement 1, and
    // back far from there gives row 3 statement 1.
    Rig rig(Window::Takuitu, 30);
    rig.host.opts.form = Form::OneStatement;
    rig.set.pos = 3;
    rig.curEdaNo = 4;
    rig.navigator.click(3);
    EXPECT_EQ(rig.set.pos, 13);
    EXPECT_EQ(rig.curEdaNo, 1);
    rig.curEdaNo = 3;
    rig.navigator.click(0);
    EXPECT_EQ(rig.set.pos, 3);
    EXPECT_EQ(rig.curEdaNo, 1);
}

TEST(Navigator, RandomNextUsesTheTables)
{
    // In random order Next takes its row and statement from order[1001] and eda[1001], and
    // Previous from slot 1000. The direction buttons are hidden, then shown, around the jump, and
    // only the one-statement form shows a statement.
    for (Form form : {Form::AllStatements, Form::OneStatement}) {
        Rig rig(Window::Takuitu, 30);
        rig.host.opts = {form, Order::Random, SkipFilter::None};
        rig.order[1001] = 17;
        rig.eda[1001] = 4;
        rig.order[1000] = 2;
        rig.eda[1000] = 2;
        EXPECT_EQ(rig.navigator.click(2), Outcome::Moved);
        EXPECT_EQ(rig.rndPos, 1001);
        EXPECT_EQ(rig.set.pos, 17);
        EXPECT_EQ(rig.curEdaNo, 4);
        EXPECT_EQ(rig.host.buttons, (std::vector<bool>{false, true}));
        EXPECT_EQ(rig.navigator.click(1), Outcome::Moved);
        EXPECT_EQ(rig.rndPos, 1000);
        EXPECT_EQ(rig.set.pos, 2);
        EXPECT_EQ(rig.curEdaNo, 2);
        if (form == Form::OneStatement)
            EXPECT_EQ(rig.host.shown, (std::vector<int>{4, 2}));
        else
            EXPECT_TRUE(rig.host.shown.empty());
    }
}

TEST(Navigator, RandomFarButtonsOnlyBeepButResetThePanel)
{
    // In random order, in either window, the far buttons give Beeped without moving the row or the
    // random position. Each click still resets the panel.
    for (Window w : {Window::Takuitu, Window::Kijutu}) {
        Rig rig(w, 30);
        rig.host.opts.order = Order::Random;
        rig.host.opts.filter = SkipFilter::NotKanpeki;
        rig.set.pos = 4;
        rig.set.rows[4]["T1_Hantei"] = U; // meets the filter: the step must still end
        rig.set.rows[4]["K_Hantei"] = U;
        for (int i = 1; i <= 5; ++i)
            rig.set.rows[4][QStringLiteral("T%1_Hantei").arg(i)] = U;
        EXPECT_EQ(rig.navigator.click(0), Outcome::Beeped);
        EXPECT_EQ(rig.navigator.click(3), Outcome::Beeped);
        EXPECT_EQ(rig.set.pos, 4);
        EXPECT_EQ(rig.rndPos, 1000);
        EXPECT_EQ(rig.host.resets, 2);
    }
}

TEST(Navigator, RandomStepBeyondTheTablesStaysAndBeeps)
{
    // At position 2000 Next, and at position 1 Previous, have no target, so the click beeps and
    // leaves the row and position as they were.
    Rig rig(Window::Takuitu, 30);
    rig.host.opts.order = Order::Random;
    rig.rndPos = 2000;
    rig.set.pos = 3;
    EXPECT_EQ(rig.navigator.click(2), Outcome::Beeped);
    EXPECT_EQ(rig.rndPos, 2000);
    rig.rndPos = 1;
    EXPECT_EQ(rig.navigator.click(1), Outcome::Beeped);
    EXPECT_EQ(rig.rndPos, 1);
    EXPECT_EQ(rig.set.pos, 3);
}

TEST(Navigator, SingleQuestionInRandomOrderShowsItAgain)
{
    // With one row every table slot holds 0, so each Next lands on row 0 again while the random
    // position still advances from 1000 to 1003.
    Rig rig(Window::Takuitu, 1);
    rig.host.opts.order = Order::Random;
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(rig.navigator.click(2), Outcome::Moved);
        EXPECT_EQ(rig.set.pos, 0);
    }
    EXPECT_EQ(rig.rndPos, 1003);
}

// Every skip case of the filter, all-statements form: a question is skipped
// only when every one of its ChoiceCount histories meets the filter.
TEST(Navigator, SkipFilterCases)
{
    struct Case {
        const char *name;
        SkipFilter filter;
        std::vector<QString> histories; // T1.. of row 1
        int choiceCount;
        bool skipped;
    } cases[] = {
        {"no filter", SkipFilter::None, {U, U, U, U, U}, 5, false},
        {"all ◎", SkipFilter::NotKanpeki, {U, U, U, U, U}, 5, true},
        {"one △ keeps it", SkipFilter::NotKanpeki, {U, U, R, U, U}, 5, false},
        {"never rated", SkipFilter::NotKanpeki, {{}, {}, {}, {}, {}}, 5, false},
        {"one never rated", SkipFilter::Boro, {U, R, U, {}, U}, 5, false},
        {"◎ and △ in the drill", SkipFilter::Boro, {U, R, U, R, U}, 5, true},
        {"× in the drill", SkipFilter::Boro, {U, R, X, R, U}, 5, false},
        {"latest counts", SkipFilter::NotKanpeki, {X + U, R + U, U, U, U}, 5, true},
        {"older ◎ only", SkipFilter::NotKanpeki, {U + X, U, U, U, U}, 5, false},
        {"fifth beyond ChoiceCount", SkipFilter::NotKanpeki, {U, U, U, U, X}, 4, true},
    };
    for (const Case &c : cases) {
        // Starting on row 0, Next tests row 1. It either stops there or skips to row 2, whose
        // empty histories never meet a filter.
        Rig rig(Window::Takuitu, 3, c.choiceCount);
        rig.host.opts.filter = c.filter;
        // All five fields are written even when ChoiceCount is 4, so the last case shows that T5
        // is not read.
        for (int i = 0; i < 5; ++i)
            rig.set.rows[1][QStringLiteral("T%1_Hantei").arg(i + 1)] = c.histories[size_t(i)];
        rig.set.pos = 0;
        EXPECT_EQ(rig.navigator.click(2), Outcome::Moved) << c.name;
        EXPECT_EQ(rig.set.pos, c.skipped ? 2 : 1) << c.name;
    }
}

TEST(Navigator, OneStatementSkipTestsTheStatementShown)
{
    // From statement 1, Next tests each statement it reaches. Statement 2 holds ◎ and statement 3
    // ends in ◎, so both meet NotKanpeki and are shown, then skipped. The run stops at the empty
    // statement 4. The row never changes, and each step resets the panel once.
    Rig rig(Window::Takuitu, 2);
    rig.host.opts = {Form::OneStatement, Order::Sequential, SkipFilter::NotKanpeki};
    rig.set.rows[0]["T2_Hantei"] = U;
    rig.set.rows[0]["T3_Hantei"] = X + U;
    rig.set.pos = 0;
    rig.curEdaNo = 1;
    rig.navigator.click(2);
    EXPECT_EQ(rig.curEdaNo, 4);
    EXPECT_EQ(rig.host.shown, (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(rig.host.resets, 3);
}

TEST(Navigator, WrittenWindowSkipsOnItsOwnHistory)
{
    // Window::Kijutu tests only K_Hantei. Row 1's △ meets Boro, so it is skipped although its T1
    // holds ×. Row 2's empty K_Hantei stops the run, whatever its T1 holds.
    Rig rig(Window::Kijutu, 4);
    rig.host.opts.filter = SkipFilter::Boro;
    rig.set.rows[1]["K_Hantei"] = R;
    rig.set.rows[1]["T1_Hantei"] = X;
    rig.set.rows[2]["T1_Hantei"] = U;
    rig.set.pos = 0;
    rig.navigator.click(2);
    EXPECT_EQ(rig.set.pos, 2);
}

TEST(Navigator, EveryQuestionMeetsTheFilterInOrderEndsAtTheEndWithoutMessage)
{
    // In sequential order a run where every row meets the filter goes off the table. Next from row
    // 0 ends at the end position and Previous from row 49 at the start, and both report Moved
    // rather than NothingLeft.
    Rig rig(Window::Takuitu, 50, 4);
    rig.host.opts.filter = SkipFilter::NotKanpeki;
    for (auto &row : rig.set.rows)
        for (int i = 1; i <= 4; ++i)
            row[QStringLiteral("T%1_Hantei").arg(i)] = U;
    rig.set.pos = 0;
    EXPECT_EQ(rig.navigator.click(2), Outcome::Moved);
    EXPECT_TRUE(rig.set.atEnd());
    rig.set.pos = 49;
    EXPECT_EQ(rig.navigator.click(1), Outcome::Moved);
    EXPECT_TRUE(rig.set.atStart());
}

TEST(Navigator, EveryQuestionMeetsTheFilterInRandomOrderEndsWithTheMessageOnce)
{
    // In random order every row meets Boro, so the skip run walks the tables to 2000 for Next or
    // to 1 for Previous. The panel resets once per step: 1000 steps up from 1000, or 999 down to
    // 1.
    for (Direction d : {Direction::Next, Direction::Previous}) {
        Rig rig(Window::Takuitu, 20);
        rig.host.opts = {Form::AllStatements, Order::Random, SkipFilter::Boro};
        for (auto &row : rig.set.rows)
            for (int i = 1; i <= 5; ++i)
                row[QStringLiteral("T%1_Hantei").arg(i)] = R;
        for (int p = 1; p <= kRandomPositions; ++p)
            rig.order[p] = p % 20;
        rig.set.pos = 0;
        EXPECT_EQ(rig.navigator.click(int(d)), Outcome::NothingLeft);
        EXPECT_EQ(rig.rndPos, d == Direction::Next ? 2000 : 1);
        EXPECT_EQ(rig.set.pos, rig.order[rig.rndPos]); // the question reached stays shown
        EXPECT_EQ(rig.host.resets, d == Direction::Next ? 1000 : 999);
    }
}

TEST(Navigator, RandomSkipRunStopsAtAQuestionThatPasses)
{
    Rig rig(Window::Takuitu, 10, 4);
    rig.host.opts = {Form::OneStatement, Order::Random, SkipFilter::NotKanpeki};
    for (int p = 1; p <= kRandomPositions; ++p) {
        rig.order[p] = p % 10;
        rig.eda[p] = 1 + p % 5;
    }
    // 1001 → row 1 statement 2 (◎), 1002 → row 2 statement 3 (not rated).
    rig.set.rows[1]["T2_Hantei"] = U;
    // Position 1001 is shown and skipped, so statement 2 appears before the run stops at 1002 on
    // statement 3.
    EXPECT_EQ(rig.navigator.click(2), Outcome::Moved);
    EXPECT_EQ(rig.rndPos, 1002);
    EXPECT_EQ(rig.set.pos, 2);
    EXPECT_EQ(rig.curEdaNo, 3);
    EXPECT_EQ(rig.host.shown, (std::vector<int>{2, 3}));
}

TEST(Navigator, TheOrderAndFilterAreReadLive)
{
    // Counts calls to options(), showing that the navigator asks the host again during one click
    // rather than reusing a single read.
    struct LiveHost : FakeHost {
        int calls = 0;
        Options options() override
        {
            ++calls;
            return opts;
        }
    };
    FakeSet set;
    set.rows.resize(5);
    LiveHost host;
    int order[kRandomPositions + 1] = {};
    int eda[kRandomPositions + 1] = {};
    int pos = 1000, cur = 1;
    Navigator n(Window::Takuitu, set, host, State{order, eda, &pos, &cur, 5});
    n.click(2);
    EXPECT_GE(host.calls, 2); // once for the move, once for the skip test
}
