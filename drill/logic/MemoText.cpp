/*
 * Builds the memo window's header texts from a history string and names the memo and history
 * fields of a row; counting and mark lookup go to hantei, and the 0-based slot becomes field
 * number slot + 1.
 */
#include "drill/logic/MemoText.h"

#include "series/Fields.h"
#include "series/Hantei.h"

QString memoCountText(const QString &history)
{
    return QStringLiteral("第 ") + QString::number(hantei::count(history)) + QStringLiteral("回目");
}

std::array<QString, 3> memoLastMarks(const QString &history)
{
    std::array<QString, 3> marks;
    for (int k = 0; k < 3; ++k) {
        const QChar mark = hantei::kthLatest(history, k + 1);
        marks[size_t(k)] = mark.isNull() ? QStringLiteral(" ") : QString(mark);
    }
    return marks;
}

QString memoField(bool writtenForm, int slot)
{
    return numberedField(writtenForm ? QStringLiteral("K") : QStringLiteral("T"), slot + 1, QStringLiteral("_Memo"));
}

QString memoHistoryField(bool writtenForm, int slot)
{
    if (writtenForm)
        return QStringLiteral("K_Hantei");
    // Slot 2 gives T3_Hantei.
    return numberedField(QStringLiteral("T"), slot + 1, QStringLiteral("_Hantei"));
}
