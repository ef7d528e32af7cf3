/*
 * Moves rsTarget for the direction buttons of the question windows. Navigator::click resets the
 * answer panel, takes one step and repeats while the skip filter holds for the question it landed
 * on. A step goes by rows, by statement within a row in the one-statement form, or through the
 * random tables rndOrder and rndEdaNo. The cursor wraps the set, the host supplies options and
 * redraws, and State points at the window's own rndPos and curEdaNo, which the engine writes
 * through. The set's signals stay blocked for the whole click, so one currentChanged is sent at
 * its end.
 */
#include "drill/logic/Navigation.h"

#include "platform/Database.h"
#include "series/Hantei.h"

namespace nav {

// The far buttons jump 10 rows in the multiple-choice window and 5 in any other window.
int farStep(Window window) { return window == Window::Takuitu ? 10 : 5; }

static bool isBackward(Direction direction)
{
    return direction == Direction::BackFar || direction == Direction::Previous;
}

// A backward step needs the cursor off BOF, a forward one off EOF.
bool guardHolds(Direction direction, bool atStart, bool atEnd) { return isBackward(direction) ? !atStart : !atEnd; }

// A question with no evaluation yet is never skipped; NotKanpeki skips only on a latest
// kUnderstood, Boro also on a latest kReview.
bool historyMeetsFilter(const QString &history, SkipFilter filter)
{
    const QChar last = hantei::latest(history);
    if (last.isNull())
        return false;
    switch (filter) {
    case SkipFilter::None:
        return false;
    case SkipFilter::NotKanpeki:
        return last == hantei::kUnderstood;
    case SkipFilter::Boro:
        return last == hantei::kUnderstood || last == hantei::kReview;
    }
    return false;
}

static QString statementHistoryField(int n) { return QStringLiteral("T%1_Hantei").arg(n); }

// Every listed field must pass the filter for a skip; e.g. the all-statements form with
// choiceCount 3 tests T1_Hantei, T2_Hantei and T3_Hantei.
QStringList testedHistoryFields(Window window, Form form, int curEdaNo, int choiceCount)
{
    if (window == Window::Kijutu)
        return {QStringLiteral("K_Hantei")};
    if (form == Form::OneStatement)
        return {statementHistoryField(curEdaNo)};
    QStringList fields;
    for (int i = 1; i <= choiceCount; ++i)
        fields << statementHistoryField(i);
    return fields;
}

// Returns the new statement and the rows to move. Previous from statement 1 wraps to statement 5
// of the previous row, Next from 5 to statement 1 of the next row; e.g. curEdaNo 3 with Next gives
// {4, 0}.
StatementStep statementStep(int curEdaNo, Direction direction, int far)
{
    switch (direction) {
    case Direction::BackFar:
        return {1, -far};
    case Direction::ForwardFar:
        return {1, far};
    case Direction::Previous:
        if (curEdaNo - 1 <= 0)
            return {5, -1};
        return {curEdaNo - 1, 0};
    case Direction::Next:
        if (curEdaNo + 1 >= 6)
            return {1, 1};
        return {curEdaNo + 1, 0};
    }
    return {curEdaNo, 0};
}

// Returns the new random position, or 0 when the step cannot be taken: far directions always give
// 0, and Previous from position 1 gives 0.
int randomStepTarget(int rndPos, Direction direction)
{
    int target = rndPos;
    if (direction == Direction::Previous)
        target = rndPos - 1;
    else if (direction == Direction::Next)
        target = rndPos + 1;
    else
        return 0;
    // Positions outside the tables hold no offset: such a step stays.
    return (target >= 1 && target <= kRandomPositions) ? target : 0;
}

// True when a skipping run in random order can go no further.
bool randomSkipRunExhausted(int rndPos, Direction direction)
{
    if (rndPos >= kRandomPositions || rndPos <= 0)
        return true;
    // Position 0 holds no offset, so a backward run ends at position 1.
    return rndPos == 1 && isBackward(direction);
}

// ---- rsTarget as a cursor ----------------------------------------------------

namespace {
class RecordsetCursor : public NavigationCursor {
public:
    explicit RecordsetCursor(Recordset &set) : m_set(set) {}
    bool atStart() const override { return m_set.isBOF(); }
    bool atEnd() const override { return m_set.isEOF() || m_set.RecordCount() == 0; }
    void moveBy(int rows) override
    {
        if (rows != 0)
            m_set.Move(rows);
    }
    void moveToOffset(int offset) override { m_set.setPosition(offset < 0 ? 0 : offset); }
    QString history(const QString &field) const override
    {
        const int row = m_set.currentRawRow();
        const int index = m_set.fieldIndex(field);
        if (row < 0 || index < 0)
            return QString();
        return hantei::historyText(m_set.rawValue(row, index));
    }
    // Keeps the earlier block state, so an outer block is restored and currentChanged is sent only
    // by the click that did the blocking.
    void clickBegins() override { m_wasBlocked = m_set.blockSignals(true); }
    void clickEnds() override
    {
        m_set.blockSignals(m_wasBlocked);
        if (!m_wasBlocked)
            emit m_set.currentChanged();
    }

private:
    Recordset &m_set;
    bool m_wasBlocked = false;
};
} // namespace

std::unique_ptr<NavigationCursor> recordsetCursor(Recordset &set) { return std::make_unique<RecordsetCursor>(set); }

// ---- the engine --------------------------------------------------------------

Navigator::Navigator(Window window, NavigationCursor &cursor, NavigationHost &host, State state)
    : m_window(window), m_cursor(cursor), m_host(host), m_state(state)
{
}

Outcome Navigator::click(int index)
{
    // Ends the signal block on every return path.
    struct Walk {
        NavigationCursor &cursor;
        explicit Walk(NavigationCursor &c) : cursor(c) { cursor.clickBegins(); }
        ~Walk() { cursor.clickEnds(); }
    } walk(m_cursor);
    // Indexes 0 to 3 map to Direction in order; any other index only resets the panel.
    if (index < 0 || index > 3) {
        m_host.resetAnswerPanel();
        return Outcome::Stayed;
    }
    const Direction direction = Direction(index);
    for (;;) {
        m_host.resetAnswerPanel();
        const Options moveOptions = m_host.options();
        bool beeped = false;
        // A step that did not move cannot reach another question, so the skip
        // test is not applied after it: this is what ends every run.
        if (!move(direction, moveOptions, beeped))
            return beeped ? Outcome::Beeped : Outcome::Stayed;
        // Landing on a question the filter skips means another step in the same direction.
        if (!skipAsked(m_host.options()))
            return Outcome::Moved;
        // In random order a run ends at the table's edge as NothingLeft rather than as a beep.
        if (moveOptions.order == Order::Random && randomSkipRunExhausted(*m_state.rndPos, direction))
            return Outcome::NothingLeft;
    }
}

bool Navigator::move(Direction direction, const Options &options, bool &beeped)
{
    if (!guardHolds(direction, m_cursor.atStart(), m_cursor.atEnd()))
        return false;
    // The one-statement stepping applies only to the multiple-choice window.
    const bool oneStatement = m_window == Window::Takuitu && options.form == Form::OneStatement;
    const int far = farStep(m_window);

    if (options.order == Order::Random) {
        const int target = randomStepTarget(*m_state.rndPos, direction);
        if (target == 0) {
            beeped = true;
            return false;
        }
        *m_state.rndPos = target;
        // The table supplies both the row and the statement, so statementStep is not used here.
        randomMove();
        if (oneStatement)
            m_host.showStatement(*m_state.curEdaNo);
        return true;
    }

    if (oneStatement) {
        const StatementStep step = statementStep(*m_state.curEdaNo, direction, far);
        *m_state.curEdaNo = step.curEdaNo;
        m_cursor.moveBy(step.rowMove);
        m_host.showStatement(*m_state.curEdaNo);
        return true;
    }

    switch (direction) {
    case Direction::BackFar:
        m_cursor.moveBy(-far);
        break;
    case Direction::Previous:
        m_cursor.moveBy(-1);
        break;
    case Direction::Next:
        m_cursor.moveBy(1);
        break;
    case Direction::ForwardFar:
        m_cursor.moveBy(far);
        break;
    }
    return true;
}

void Navigator::randomMove()
{
    // Clamped to 0..kRandomPositions so the table read stays in range; the stored rndPos is not
    // changed.
    int pos = *m_state.rndPos;
    if (pos < 0)
        pos = 0;
    if (pos > kRandomPositions)
        pos = kRandomPositions;
    m_host.setDirectionButtonsVisible(false);
    m_cursor.moveToOffset(m_state.rndOrder[pos]);
    *m_state.curEdaNo = m_state.rndEdaNo[pos];
    m_host.setDirectionButtonsVisible(true);
}

bool Navigator::skipAsked(const Options &options) const
{
    if (options.filter == SkipFilter::None)
        return false;
    // At BOF or EOF there is no row to test, so the run stops skipping.
    if (m_cursor.atStart() || m_cursor.atEnd())
        return false;
    const QStringList fields = testedHistoryFields(m_window, options.form, *m_state.curEdaNo, m_state.choiceCount);
    for (const QString &field : fields) {
        if (!historyMeetsFilter(m_cursor.history(field), options.filter))
            return false;
    }
    return true;
}

} // namespace nav
