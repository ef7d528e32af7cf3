/*
 * Builds numbered field names and escapes filter literals, so "it's" becomes "it''s".
 */
#include "series/Fields.h"

QString numberedField(const QString &prefix, int n, const QString &suffix)
{
    return prefix + QString::number(n) + suffix;
}

QString quotedFilterText(const QString &text)
{
    QString out = text;
    out.replace(QLatin1Char('\''), QStringLiteral("''"));
    return out;
}
