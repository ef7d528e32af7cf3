/*
 * Builds plain-text question cards from the current row of a record set. Each card has the
 * heading, the question and its statement or choice rows, then optional answers and explanations,
 * with lines joined by CRLF. layoutCards clears the page array, moves to the first row and builds
 * one page per row until the set ends or the page limit is reached, calling the progress callback
 * after each page. The shared PageCount is read and written through pageCount and setPageCount.
 */
#include "optionpack/CardLayout.h"

#include "platform/Text.h"

using namespace tesserinop;

namespace cards {
namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kAnswerHeader = QStringLiteral("----- 解答 -----");
const QString kListMark = QStringLiteral("/*");
const QString kChoiceSeparator = QStringLiteral("  ・  ");
// Only the last "●" splits the answer from the list, so earlier ones stay in the answer.
const QChar kLastAnswerMark(0x25CF); // ●

// A text field; Null adds nothing.
QString field(const Recordset &set, const QString &name)
{
    const QVariant v = set.value(name);
    return v.isNull() ? QString() : v.toString();
}

// Builds names such as "T3_Mondai" from prefix, number and suffix.
QString rowField(const Recordset &set, const char *prefix, int n, const char *suffix)
{
    return field(set, QLatin1String(prefix) + QString::number(n) + QLatin1String(suffix));
}

// An answer key is true when it is non-zero; Null counts as false.
bool answerKey(const Recordset &set, int n)
{
    // Read as a number, so any non-zero value gives "○".
    const QVariant v = set.value(QStringLiteral("T%1_Kaitou").arg(n));
    return !v.isNull() && v.toDouble() != 0.0;
}

// rowLabel(3) gives "<3>  ".
QString rowLabel(int n) { return QLatin1Char('<') + QString::number(n) + QStringLiteral(">  "); }

// Subject line and the year / question-number heading both forms start with.
QString heading(const Recordset &set)
{
    // Subject line, then year, full-width space and "第n問", then a blank line.
    return field(set, QStringLiteral("Kamoku_mei")) + kCrLf + field(set, QStringLiteral("Nendo_Nendo")) +
           QStringLiteral("　第") + field(set, QStringLiteral("Mondai_No")) + QStringLiteral("問") + kCrLf + kCrLf;
}

// choiceCount 7 gives 5 rows; a negative count gives none.
int rowCount(const CardOptions &options) { return qBound(0, options.choiceCount, 5); }

} // namespace

QString takuituPage(const Recordset &set, const CardOptions &options)
{
    QString page = heading(set);
    page += field(set, QStringLiteral("T_Syutudai")) + kCrLf + kCrLf;
    const int rows = rowCount(options);
    for (int i = 1; i <= rows; ++i)
        page += rowLabel(i) + rowField(set, "T", i, "_Mondai") + kCrLf + kCrLf;
    if (!options.kaitou)
        return page;
    page += kAnswerHeader + kCrLf + kCrLf;
    for (int i = 1; i <= rows; ++i) {
        page += rowLabel(i) + (answerKey(set, i) ? QStringLiteral("○") : QStringLiteral("×"));
        // Either way each answer row ends in a blank line; with explanations, the explanation sits
        // between the mark and that blank line.
        if (options.kaisetu)
            page += kCrLf + rowField(set, "T", i, "_Kaisetu") + kCrLf + kCrLf;
        else
            page += kCrLf + kCrLf;
    }
    return page;
}

ChoiceList readChoiceList(const QString &k1Kaitou)
{
    ChoiceList list;
    list.present = k1Kaitou.contains(kListMark);
    if (!list.present) {
        list.answer = k1Kaitou;
        return list;
    }
    // Without a "●" the whole field is the list and the answer is empty.
    const int mark = k1Kaitou.lastIndexOf(kLastAnswerMark);
    list.answer = mark < 0 ? QString() : k1Kaitou.left(mark);
    QString choices = k1Kaitou.mid(mark + 1);
    choices.replace(kListMark, kChoiceSeparator);
    list.choices = Trim(choices);
    return list;
}

QString kijutuPage(const Recordset &set, const CardOptions &options)
{
    QString page = heading(set);
    page += field(set, QStringLiteral("K_Syutudai")) + kCrLf + kCrLf;
    page += field(set, QStringLiteral("K_Mondai")) + kCrLf + kCrLf;
    // The list is read even when answers are off, so answerless written cards still show their
    // choices.
    const ChoiceList list = readChoiceList(field(set, QStringLiteral("K1_Kaitou")));
    if (list.present)
        page += QStringLiteral("（選択肢）") + kCrLf + list.choices + kCrLf + kCrLf;
    if (!options.kaitou)
        return page;
    page += kAnswerHeader + kCrLf + kCrLf;
    const int rows = rowCount(options);
    for (int i = 1; i <= rows; ++i) {
        // Row 1 takes the answer without its packed list; the other rows read Kn_Kaitou directly.
        const QString answer = i == 1 ? list.answer : rowField(set, "K", i, "_Kaitou");
        page += rowLabel(i) + answer + kCrLf;
        // Without explanations the answer lines follow one another with no blank line between.
        if (options.kaisetu)
            page += rowField(set, "K", i, "_Kaisetu") + kCrLf + kCrLf;
    }
    return page;
}

LayoutResult layoutCards(Recordset &set, const CardOptions &options, QString *pages,
                         const std::function<void(int)> &progress)
{
    // The pages are cleared before the empty check, so an empty set leaves no stale pages. pages
    // must hold maxCardPages + 1 texts.
    for (int n = 1; n <= maxCardPages; ++n)
        pages[n].clear();
    LayoutResult result;
    const int count = set.RecordCount();
    if (count == 0)
        return result;
    set.MoveFirst();
    const int last = qMin(count, maxCardPages);
    // hasCurrent ends the loop early if the set runs out before RecordCount rows.
    for (int j = 1; j <= last && set.hasCurrent(); ++j) {
        pages[j] = options.takuitu ? takuituPage(set, options) : kijutuPage(set, options);
        set.MoveNext();
        result.pagesBuilt = j;
        if (progress)
            progress(j);
    }
    // For 10001 rows, 10000 pages are built and the flag is set; at exactly 10000 it stays false.
    result.stoppedAtLimit = count > maxCardPages;
    return result;
}

int pageCount() { return PageCount; }
// -1 becomes 0, and 20000 becomes maxCardPages.
void setPageCount(int count) { PageCount = qBound(0, count, maxCardPages); }

QString limitMessage()
{
    // Both %1 take the same limit.
    return QStringLiteral("カードは%1枚までしか作成できません。\r\n%1枚目までのカードを作成しました。")
        .arg(maxCardPages);
}

} // namespace cards
