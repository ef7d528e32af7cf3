#include "drill/logic/Kijutu.h"

namespace kijutu {

namespace {

const QString kMarker = QStringLiteral("/*");

QString withLfBreaks(const QString &text)
{
    if (!text.contains(QLatin1Char('\r')))
        return text;
    QString out = text;
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return out;
}

} // namespace

QString noChoicesText() { return QStringLiteral("選択肢はありません"); }

ListFlagValue ListFlag(const QString &text)
{
    if (text.isEmpty())
        return ListFlagValue::Empty;
    return text.contains(kMarker) ? ListFlagValue::True : ListFlagValue::False;
}

FirstAnswer parseFirstAnswer(const QString &field)
{
    FirstAnswer result;
    if (ListFlag(field) != ListFlagValue::True) {
        result.modelAnswer = field;
        for (int j = 1; j <= kChoices; ++j)
            result.choices[size_t(j)] = noChoicesText();
        return result;
    }
    result.hasList = true;
    // 0-based: the marker at p, the model answer is what stands before the
    // character in front of it (the "●").
    qsizetype p = field.indexOf(kMarker);
    result.modelAnswer = field.left(qMax<qsizetype>(0, p - 1));
    for (int j = 1; j <= kChoices; ++j) {
        // Searching from the '*' of the marker at p finds the next marker at
        // p + 2 at the earliest, so a choice is never of negative length.
        const qsizetype q = field.indexOf(kMarker, p + 1);
        if (q < 0)
            break; // the rest of the choices stay empty
        result.choices[size_t(j)] = field.mid(p + 2, q - p - 2);
        p = q;
    }
    return result;
}

bool answerMatches(const QString &answer, const QString &model) { return withLfBreaks(answer) == withLfBreaks(model); }

QString resultText(bool matches) { return matches ? QStringLiteral("○正解") : QStringLiteral("×不正解"); }

} // namespace kijutu
