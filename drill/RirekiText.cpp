/*
 * Turns a question's stored fields into the texts of the history list. The mark count and order
 * come from series/Hantei; the answer-key mark and the model answer are derived here.
 */
#include "drill/RirekiText.h"

#include "platform/Text.h"
#include "series/Hantei.h"

const QString kHistoryArrow = QStringLiteral(" ← ");
const QString kAnswerMarkChoose = QStringLiteral("○");
const QString kAnswerMarkOther = QStringLiteral("×");

namespace {
const QChar kChoiceSeparator(0x25CF); // ●
}

QString historyLine(const QString &history)
{
    const int n = hantei::count(history);
    QString line;
    // Reserves one character per mark plus the arrow, e.g. 3 marks give 3 × 4 = 12.
    line.reserve(n * (1 + kHistoryArrow.size()));
    // k = 1 is the newest mark, so the line runs from newest to oldest.
    for (int k = 1; k <= n; ++k) {
        line += hantei::kthLatest(history, k);
        line += kHistoryArrow;
    }
    return line;
}

QString historyCountText(const QString &history) { return Str(double(hantei::count(history))) + QStringLiteral("回"); }

QString answerMark(const QVariant &answerField)
{
    if (!answerField.isValid() || answerField.isNull())
        return kAnswerMarkOther;
    // A text that reads as -1 counts like the number, as a comparison with
    // the number would take it.
    bool ok = false;
    // A text such as " -1 " is trimmed and reads as -1, giving "○"; a text that is not a number
    // fails the conversion and gives "×".
    const double value = answerField.typeId() == QMetaType::QString ? answerField.toString().trimmed().toDouble(&ok)
                                                                    : answerField.toDouble(&ok);
    return ok && value == -1.0 ? kAnswerMarkChoose : kAnswerMarkOther;
}

QString modelAnswerText(const QString &answerField)
{
    // Only the last "●" splits the text: "A●B●C" gives "A●B".
    const qsizetype last = answerField.lastIndexOf(kChoiceSeparator);
    return last < 0 ? answerField : answerField.left(last);
}
