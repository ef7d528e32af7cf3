/*
 * Maps the three evaluation buttons to their stored marks and reads mark histories. The latest and
 * k-th latest marks come from the end of the string. The tally counts each mark and feeds the
 * achievement percentage.
 */
#include "series/Hantei.h"

namespace hantei {

const QString kClearedMemo = QStringLiteral(" ");

QChar markChar(Mark mark)
{
    switch (mark) {
    case Mark::Understood:
        return kUnderstood;
    case Mark::Review:
        return kReview;
    case Mark::NotYet:
        return kNotYet;
    }
    // Reached only for a Mark value outside the three enumerators, such as one cast from another
    // integer; the null QChar matches no mark.
    return QChar();
}

QChar markForIndex(int index)
{
    if (index < 0 || index > 2)
        return QChar();
    return markChar(Mark(index));
}

bool isMark(QChar c) { return c == kUnderstood || c == kReview || c == kNotYet; }

QString historyText(const QVariant &field)
{
    if (!field.isValid() || field.isNull())
        return QString();
    return field.toString();
}

QString appended(const QVariant &field, QChar mark) { return historyText(field) + mark; }

int count(const QString &history) { return int(history.size()); }

QChar latest(const QString &history) { return history.isEmpty() ? QChar() : history.back(); }

QChar kthLatest(const QString &history, int k)
{
    if (k < 1 || k > history.size())
        return QChar();
    // With k = 1 this picks the last character, the newest mark; for "◎△×" and k = 3 it gives ◎.
    return history.at(history.size() - k);
}

void addTo(Tally &sum, const QString &history)
{
    for (const QChar c : history) {
        if (c == kUnderstood)
            ++sum.understood;
        else if (c == kReview)
            ++sum.review;
        else if (c == kNotYet)
            ++sum.notYet;
    }
}

Tally tally(const QString &history)
{
    Tally t;
    addTo(t, history);
    return t;
}

int achievement(const Tally &t)
{
    const long long total = t.total();
    if (total == 0)
        return 0;
    // For 3 ◎, 1 △ and 1 ×, the total is 5 and (6 + 1) × 100 / 10 = 70. The division truncates,
    // and long long keeps the product from overflowing int.
    return int((2LL * t.understood + t.review) * 100 / (2 * total));
}

} // namespace hantei
