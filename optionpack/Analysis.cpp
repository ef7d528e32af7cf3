/*
 * Turns the records a set shows into analysed rows, one per history field, and supplies the column
 * texts, bar and count colours, narrowing filter and sort text the analysis window and option menu
 * use. analyse resolves each history field's index once, then walks set.view() and reads each raw
 * value by that index. sortWeakestFirst reorders the finished rows in place. narrow and sortText
 * prepare the set before analyse reads it.
 */
#include "optionpack/Analysis.h"
#include "platform/Database.h"
#include "platform/Text.h"
#include "series/Fields.h"

#include <algorithm>

namespace analysis {

namespace {

// The index is resolved once, before the row loop. A missing field throws DbError, so no rows at
// all are produced rather than rows without marks.
int historyField(const Recordset &set, const QString &name)
{
    const int index = set.fieldIndex(name);
    if (index < 0)
        throw DbError(QStringLiteral("項目 %1 がありません。").arg(name));
    return index;
}

// The tally comes from the raw history text, and the achievement comes from that tally; eda and
// achievement are narrowed to int16.
Row rowFor(const Recordset &set, int record, int eda, int field)
{
    Row row;
    row.record = record;
    row.eda = std::int16_t(eda);
    row.tally = hantei::tally(hantei::historyText(set.rawValue(record, field)));
    row.achievement = std::int16_t(hantei::achievement(row.tally));
    return row;
}

} // namespace

std::vector<Row> analyse(const Recordset &set, Form form, int choiceCount)
{
    std::vector<int> fields;
    if (form == Form::Takuitu) {
        for (int n = 1; n <= choiceCount; ++n)
            fields.push_back(historyField(set, numberedField(QStringLiteral("T"), n, QStringLiteral("_Hantei"))));
    } else {
        fields.push_back(historyField(set, QStringLiteral("K_Hantei")));
    }
    std::vector<Row> rows;
    // One row per record per field: 1000 records with 5 statements reserve 5000 rows.
    rows.reserve(set.view().size() * fields.size());
    for (int record : set.view()) {
        for (size_t k = 0; k < fields.size(); ++k) {
            // Multiple choice numbers statements k + 1 (1 to choiceCount); a written question
            // takes 0, which edaText shows as "-".
            const int eda = form == Form::Takuitu ? int(k) + 1 : 0;
            rows.push_back(rowFor(set, record, eda, fields[k]));
        }
    }
    return rows;
}

void sortWeakestFirst(std::vector<Row> &rows)
{
    // Rated rows (total > 0) sort before unrated ones. Within each group rows rise by achievement,
    // and stable_sort keeps ties in query order.
    std::stable_sort(rows.begin(), rows.end(), [](const Row &a, const Row &b) {
        const bool aRated = a.tally.total() > 0;
        const bool bRated = b.tally.total() > 0;
        if (aRated != bRated)
            return aRated;
        return a.achievement < b.achievement;
    });
}

QString edaText(int eda) { return eda > 0 ? Str(eda) : QStringLiteral("-"); }

QString achievementText(int achievement) { return Str(achievement) + QStringLiteral(" %"); }

// The bar is capped at kBarCells: a tally of 60 marks draws 48 cells.
int barLength(const hantei::Tally &tally) { return std::min(tally.total(), kBarCells); }

QColor barColour(const hantei::Tally &tally, int cell)
{
    // Cells go red for notYet, then yellow for review, then blue. With notYet 2, review 3 and
    // total 10, cells 0–1 are red, 2–4 yellow, 5–9 blue, and 10 onward invalid. Past 48 marks the
    // cap cuts the blue cells first.
    if (cell < 0 || cell >= barLength(tally))
        return QColor();
    if (cell < tally.notYet)
        return QColor(255, 0, 0);
    if (cell < tally.notYet + tally.review)
        return QColor(255, 255, 0);
    return QColor(0, 0, 255);
}

QColor countColour(int column)
{
    switch (column) {
    case 5:
    case 9:
        return QColor(0, 128, 0);
    case 6:
        return QColor(0, 0, 255);
    case 7:
        return QColor(128, 128, 0);
    case 8:
        return QColor(255, 0, 0);
    default:
        return QColor();
    }
}

QString narrowingFilter(bool narrowing, bool byYear, const QString &year, bool bySubject, const QString &subject)
{
    // The base clause is always present, and each further clause needs both narrowing and its box.
    // With narrowing on, byYear ticked and a year of R1, the filter reads "mondai_no < 1000 and
    // nendo_nendo like 'R1'".
    QString filter = QStringLiteral("mondai_no < 1000");
    if (narrowing && byYear)
        filter += QStringLiteral(" and nendo_nendo like '") + quotedFilterText(year) + QLatin1Char('\'');
    if (narrowing && bySubject)
        filter += QStringLiteral(" and kamoku_mei like '") + quotedFilterText(subject) + QLatin1Char('\'');
    return filter;
}

void narrow(Recordset &set, const Narrowing &narrowing)
{
    set.Filter(QString());
    set.Filter(narrowingFilter(narrowing.on, narrowing.byYear, narrowing.year, narrowing.bySubject, narrowing.subject));
}

QString sortText(Order order)
{
    switch (order) {
    case Order::ByYear:
        return QStringLiteral("main_nendo desc , kamoku_code asc , kitaku_flag asc , mondai_no asc");
    case Order::BySubject:
        return QStringLiteral("kamoku_code asc , main_nendo desc , kitaku_flag asc , mondai_no asc");
    case Order::WeakestFirst:
        // Weakest first has no sort text; the caller keeps the query order and sorts the rows
        // afterwards.
        break;
    }
    return QString();
}

} // namespace analysis
