#pragma once
// The rules of the learning-progress analysis and of the option menu's
// narrowing, kept apart from the windows so they can be checked on their own.
// The option menu hands the analysis window its choices as a plain value
// (Options), as it hands the card layout its CardOptions.
//
// An analysed row is one question of the written form, or one statement of a
// multiple-choice question (statement 1 to ChoiceCount in order). Its counts
// come from the statement's mark history through the series' own rules
// (series/Hantei.h). The row keeps the question's index in the set's snapshot
// instead of copies of its labels: fifty thousand rows stay small, and the
// grid reads the labels when it paints them.
#include "series/Hantei.h"

#include <QColor>
#include <QString>
#include <cstdint>
#include <vector>

class Recordset;

namespace analysis {

// The bar starts in this grid column and ends in the last one.
inline constexpr int kFirstBarColumn = 11;
inline constexpr int kLastColumn = 58;
inline constexpr int kColumnCount = kLastColumn + 1;
inline constexpr int kBarCells = kLastColumn - kFirstBarColumn + 1; // 48

// The question form of an analysis.
enum class Form { Takuitu, Kijutu };

// The order of the analysed rows: by year or by subject (a sort of the set),
// or weakest first (the query order, then sortWeakestFirst over the rows).
enum class Order { ByYear, BySubject, WeakestFirst };

// The option menu's narrowing as chosen: the year and subject only count
// while narrowing is on and their boxes are ticked.
struct Narrowing {
    bool on = false;
    bool byYear = false;
    QString year;
    bool bySubject = false;
    QString subject;
};

// What the option menu chose for an analysis.
struct Options {
    Form form = Form::Takuitu;
    Order order = Order::ByYear;
    Narrowing narrowing;
};

struct Row {
    int record = 0;       // row of the set's unfiltered snapshot
    std::int16_t eda = 0; // statement 1 to 5; 0 for a written question
    std::int16_t achievement = 0;
    hantei::Tally tally;
};

// The rows of every record the set shows, in its current order. Multiple
// choice: statements 1 to choiceCount, each from its T<n>_Hantei; written:
// one row from K_Hantei. Throws DbError when a history field is missing.
std::vector<Row> analyse(const Recordset &set, Form form, int choiceCount);

// Weakest first, stable: rows with marks by rising achievement (so rows of
// only "×" lead), then the rows never rated; equal rows keep their order.
void sortWeakestFirst(std::vector<Row> &rows);

// The text of the "肢" column: the statement number with one leading blank,
// "-" for a written question.
QString edaText(int eda);
// The text of the "達成度" column: " 62 %".
QString achievementText(int achievement);

// The colour of bar cell `cell` (0 = grid column 11): × cells red first,
// then △ yellow, then ◎ blue; an invalid colour past the marks or the grid.
QColor barColour(const hantei::Tally &tally, int cell);
// How many bar cells are drawn (at most 48).
int barLength(const hantei::Tally &tally);
// The colour of the bold counts in columns 5 to 9 of a row with marks
// ("計" and "達成度" green, "◎" blue, "△" olive, "×" red); invalid elsewhere.
QColor countColour(int column);

// The narrowing filter of the option menu: "mondai_no < 1000", then the year
// and subject clauses of the ticked boxes while narrowing is on. Quotes in the
// chosen entries are doubled.
QString narrowingFilter(bool narrowing, bool byYear, const QString &year, bool bySubject, const QString &subject);

// Clears the set's filter, then filters it by narrowingFilter of the choice.
void narrow(Recordset &set, const Narrowing &narrowing);

// The sort text of an order; empty for weakest first, which keeps the
// query order.
QString sortText(Order order);

} // namespace analysis
