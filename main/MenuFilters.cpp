/*
 * Turns each selection button's data into a filter text: "like '*…*'" conditions joined by "or",
 * or a year equality. Text from the learner or the database is quoted by quotedFilterText first.
 * themeFilter starts its chain from kEmptyThemeSlot, so unused slots and an all-unused row select
 * nothing.
 */
#include "main/MenuFilters.h"
#include "platform/Text.h"

const QString kEmptyThemeSlot = QStringLiteral("＃＄＃");

namespace {

// Year of the year button 1; button i stands for 1993 + i.
constexpr int kYearBase = 1993;

// Puts a "*" wildcard on each side of the text; quoting is left to the callers, which pass text
// that is already quoted.
QString containsCondition(const QString &field, const QString &quotedText)
{
    return field + QStringLiteral(" like '*") + quotedText + QStringLiteral("*'");
}

} // namespace

QString subjectFilter(const QString &caption)
{
    // Captions come from the database; a quote in one must not end the
    // literal early.
    return containsCondition(QStringLiteral("Kamoku_mei"), quotedFilterText(caption));
}

QString yearFilter(int index)
{
    if (index == 0)
        return QString();
    // Index 3, for example, gives the year 1993 + 3 = 1996.
    return QStringLiteral("Main_Nendo = '") + Str(index + kYearBase) + QStringLiteral("'");
}

QString keywordFilter(const QString &keyword, QuestionForm form)
{
    if (keyword.isEmpty())
        return QString();
    const QString kw = quotedFilterText(keyword);
    if (!isMultipleChoice(form))
        return containsCondition(QStringLiteral("K_Mondai"), kw);
    QString filter = containsCondition(QStringLiteral("T1_Mondai"), kw);
    for (int n = 2; n <= 5; ++n)
        filter += QStringLiteral("or ") + containsCondition(QStringLiteral("T%1_Mondai").arg(n), kw);
    return filter;
}

QString themeFilter(const QStringList &slotTexts, QuestionForm form)
{
    const bool mc = isMultipleChoice(form);
    // Because the chain opens on a condition that selects nothing, every slot can be appended the
    // same way with " or ", and a row of only unused slots selects no question.
    QString filter = containsCondition(mc ? QStringLiteral("T1_Mondai") : QStringLiteral("K_Mondai"), kEmptyThemeSlot);
    for (int j = 0; j < kThemeSlots; ++j) {
        const QString text = j < slotTexts.size() ? slotTexts.at(j) : QString();
        // An unused slot is written as kEmptyThemeSlot rather than skipped, so the filter always
        // holds the same number of terms for a given form.
        const QString kw = (text.isEmpty() || text == QLatin1String("*")) ? kEmptyThemeSlot : quotedFilterText(text);
        if (mc) {
            for (int n = 1; n <= 5; ++n)
                filter += QStringLiteral(" or ") + containsCondition(QStringLiteral("T%1_Mondai").arg(n), kw);
        } else {
            filter += QStringLiteral(" or ") + containsCondition(QStringLiteral("K_Mondai"), kw);
        }
    }
    return filter;
}
