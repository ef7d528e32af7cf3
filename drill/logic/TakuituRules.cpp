/*
 * Turns raw field values into the multiple-choice window's marks, verdicts and texts. numberOf
 * reads a value as a number, keySet and reversed build on it, and statementMark, choiceCorrect and
 * oneStatementCorrect build on those two; plainText feeds questionPageAddress.
 */
#include "drill/logic/TakuituRules.h"

#include "platform/Database.h"
#include "platform/Text.h"
#include "series/Hantei.h"

#include <QUrl>

#include <algorithm>
#include <cmath>

namespace takuitu {

const QString kMarkTrue = QStringLiteral("○");
const QString kMarkFalse = QStringLiteral("×");
const QString kCorrect = QStringLiteral("○正解");
const QString kWrong = QStringLiteral("×不正解");

namespace {
// The value as a number, when it is one.
bool numberOf(const QVariant &value, double *number)
{
    if (!value.isValid() || value.isNull())
        return false;
    // A bool counts as -1 for true and 0 for false, so true is a set key and false is the one
    // Rev_Flag that is not reversed.
    if (value.typeId() == QMetaType::Bool) {
        *number = value.toBool() ? -1 : 0;
        return true;
    }
    bool ok = false;
    const double d = value.toDouble(&ok);
    if (ok)
        *number = d;
    return ok;
}
} // namespace

bool keySet(const QVariant &kaitou)
{
    double n = 0;
    return numberOf(kaitou, &n) && n != 0;
}

bool reversed(const QVariant &revFlag)
{
    double n = 0;
    // Only a value that converts to exactly 0 gives false; Null, text that is no number and every
    // non-zero value give true.
    return !(numberOf(revFlag, &n) && n == 0);
}

QString statementMark(const QVariant &kaitou, const QVariant &revFlag)
{
    // The mark is ○ when exactly one of the two holds: a set key with Rev_Flag 0 gives ○, and a
    // set key with Rev_Flag Null gives ×.
    return keySet(kaitou) != reversed(revFlag) ? kMarkTrue : kMarkFalse;
}

bool choiceCorrect(const std::vector<QVariant> &keys, int chosenRow)
{
    // Every key must match the choice: keys {0, 1, 0} with chosenRow 1 are correct, and a
    // chosenRow outside the keys is correct only when no key is set.
    for (int i = 0; i < int(keys.size()); ++i) {
        if (keySet(keys[size_t(i)]) != (i == chosenRow))
            return false;
    }
    return true;
}

bool oneStatementCorrect(const QVariant &kaitou, const QVariant &revFlag, int answer)
{
    const bool markTrue = statementMark(kaitou, revFlag) == kMarkTrue;
    return answer == 0 ? markTrue : !markTrue;
}

QString otherStatementsText(const QStringList &statements)
{
    QString text;
    for (int n = 1; n <= statements.size(); ++n)
        text += Str(n) + QStringLiteral(")  ") + statements.at(n - 1) + QStringLiteral("\r\n\r\n");
    return text;
}

QString plainText(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    double n = 0;
    const int type = value.typeId();
    // Only numeric types go through numberText, so a bool becomes "true" or "false" and a numeric
    // string stays as written.
    if ((type == QMetaType::Double || type == QMetaType::Float || type == QMetaType::Int ||
         type == QMetaType::LongLong || type == QMetaType::UInt || type == QMetaType::ULongLong) &&
        numberOf(value, &n))
        return numberText(n);
    return value.toString();
}

QString questionPageAddress(const QString &server, const QString &editionCode, const QVariant &nendo,
                            const QVariant &kamokuCode, const QVariant &mondaiNo)
{
    // Values go into the query encoded, so a value can never add a pair or a path.
    auto enc = [](const QString &v) { return QString::fromLatin1(QUrl::toPercentEncoding(v)); };
    return server + QStringLiteral("/package_aspx/view.aspx?") + QStringLiteral("sh=") + enc(editionCode.toUpper()) +
           QStringLiteral("&y=") + enc(plainText(nendo)) + QStringLiteral("&ka=") + enc(plainText(kamokuCode)) +
           QStringLiteral("&mo=") + enc(plainText(mondaiNo));
}

QStringList evaluationFields(bool oneStatement, int curEdaNo, int choiceCount)
{
    // The one-statement form names a single field whatever choiceCount is.
    if (oneStatement)
        return {QStringLiteral("T%1_Hantei").arg(curEdaNo)};
    QStringList fields;
    for (int i = 1; i <= choiceCount; ++i)
        fields << QStringLiteral("T%1_Hantei").arg(i);
    return fields;
}

} // namespace takuitu
