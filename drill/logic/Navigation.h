#pragma once
// The moves of both question windows (the multiple-choice window and the
// written-answer window): one click on a direction button, the step loop
// (reset, move, skip test), both orders, the skip filter and the random
// positioning. Plain code: no widget, no message box. The window hands in
// its working set (a NavigationCursor), its answer-panel reset and its
// controls (a NavigationHost), and shows the message or the beep the
// outcome asks for.
#include <QString>

#include <memory>

class Recordset;

namespace nav {

enum class Window { Takuitu, Kijutu };
// Only the multiple-choice window has two forms; the written window ignores it.
enum class Form { AllStatements, OneStatement };
enum class Order { Sequential, Random };
enum class SkipFilter { None, NotKanpeki, Boro }; // optAll, optNotKanpeki, optBoro

// cmdDirection(0..3): back far, previous, next, forward far.
enum class Direction { BackFar = 0, Previous = 1, Next = 2, ForwardFar = 3 };

// Random positions run 1..kRandomPositions; the tables hold 0..kRandomPositions.
inline constexpr int kRandomPositions = 2000;

// The menu's options as they stand at the moment of asking.
struct Options {
    Form form = Form::AllStatements;
    Order order = Order::Sequential;
    SkipFilter filter = SkipFilter::None;
};

// What one click ended with.
enum class Outcome {
    Moved,       // a question (or statement) passed the filter, or an end of the set was reached
    Stayed,      // the step's guard did not hold: nothing moved, nothing to say
    Beeped,      // nothing moved and the window sounds the system beep
    NothingLeft, // a random skip run reached the end of the tables: the window shows
    // "出題できる問題はありません！" (title "お知らせ"); the question reached stays shown
};

// ---- the rules, as plain functions -----------------------------------------

// Rows moved by the far buttons: 10 in the multiple-choice window, 5 in the written one.
int farStep(Window window);

// The guard of a step: backward moves need "not at the start", forward ones "not at the end".
bool guardHolds(Direction direction, bool atStart, bool atEnd);

// Whether one history meets the filter: its latest mark is ◎ (NotKanpeki) or
// ◎/△ (Boro). Null / empty histories never do; None never does.
bool historyMeetsFilter(const QString &history, SkipFilter filter);

// The history fields the skip test reads for the window and form:
// multiple-choice, one statement: T<curEdaNo>_Hantei; all statements:
// T1_Hantei..T<choiceCount>_Hantei (every one must meet the filter); written: K_Hantei.
QStringList testedHistoryFields(Window window, Form form, int curEdaNo, int choiceCount);

// The statement step of the one-statement form in sequential order: the new
// CurEdaNo and the rows to move (the statement number runs 1..5 whatever
// ChoiceCount says). Far steps give statement 1 and ±far rows.
struct StatementStep {
    int curEdaNo;
    int rowMove;
};
StatementStep statementStep(int curEdaNo, Direction direction, int far);

// A random previous/next step from rndPos: the new position, or 0 when the
// step would leave 1..kRandomPositions (the window then stays and beeps).
int randomStepTarget(int rndPos, Direction direction);

// Whether a skip asked for at rndPos ends the run with the message: the next
// random step in that direction could not be taken.
bool randomSkipRunExhausted(int rndPos, Direction direction);

// ---- what the engine is given ------------------------------------------------

// The working set as the engine moves it.
class NavigationCursor {
public:
    virtual ~NavigationCursor() = default;
    virtual bool atStart() const = 0;          // before the first row (or no row at all)
    virtual bool atEnd() const = 0;            // after the last row (or no row at all)
    virtual void moveBy(int rows) = 0;         // relative; passing an end leaves start/end, never clamps
    virtual void moveToOffset(int offset) = 0; // offset rows after the first row, in one go
    // Text of a history field of the current row (Null as ""); "" when no row is current.
    virtual QString history(const QString &field) const = 0;
    // Around one click: a run of skips passes many rows, and only the row it
    // ends on needs to be shown.
    virtual void clickBegins() {}
    virtual void clickEnds() {}
};

// rsTarget as a cursor. Positioning by offset raises one change of the
// current row, not one per row passed; during a click the set's change
// signal is held back and raised once when the click ends.
std::unique_ptr<NavigationCursor> recordsetCursor(Recordset &set);

// What the window supplies.
class NavigationHost {
public:
    virtual ~NavigationHost() = default;
    // Read at every move and every skip test.
    virtual Options options() = 0;
    // The answer panel's reset, run at the start of every step.
    virtual void resetAnswerPanel() = 0;
    // Shows statement curEdaNo alone (one-statement form only).
    virtual void showStatement(int curEdaNo) { (void)curEdaNo; }
    // Hides / shows the direction buttons while a random positioning runs.
    virtual void setDirectionButtonsVisible(bool visible) { (void)visible; }
};

// The shared state the engine reads and writes (rsTarget's random tables,
// RndPos, CurEdaNo, ChoiceCount of the program).
struct State {
    const int *rndOrder = nullptr; // kRandomPositions + 1 entries
    const int *rndEdaNo = nullptr; // kRandomPositions + 1 entries
    int *rndPos = nullptr;
    int *curEdaNo = nullptr;
    int choiceCount = 5;
};

class Navigator {
public:
    Navigator(Window window, NavigationCursor &cursor, NavigationHost &host, State state);

    // One click of cmdDirection(index); index outside 0..3 only resets the panel.
    Outcome click(int index);

    // RndMove: the row RndOrder(RndPos) after the first row, CurEdaNo from
    // RndEdaNo(RndPos), direction buttons hidden meanwhile.
    void randomMove();

private:
    // One step: move as the button and the order ask. Returns whether a move
    // (or a statement change) happened; sets beeped when the step beeps.
    bool move(Direction direction, const Options &options, bool &beeped);
    bool skipAsked(const Options &options) const;

    Window m_window;
    NavigationCursor &m_cursor;
    NavigationHost &m_host;
    State m_state;
};

} // namespace nav
