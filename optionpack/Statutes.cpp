/*
 * Builds the paths and the list of the statute databases in the pack's folder, and turns one
 * opened statute table into a look-up keyed by article and branch number. readStatuteList gives
 * the names for the window's list. databasePath and isPlainName turn a chosen name into a file to
 * open. ArticleIndex reads that file's rows once, so each search is a hash look-up instead of a
 * walk over the recordset.
 */
#include "optionpack/Statutes.h"

#include "platform/Text.h"

namespace statutes {
namespace {

// 0.0 and -0.0 must find the same row.
double key(double v) { return v + 0.0; }

} // namespace

QString listFileName() { return QStringLiteral("tesserinop.ini"); }

QString databasePath(const QString &folder, const QString &name)
{
    return folder + QLatin1Char('\\') + name + QStringLiteral(".dat");
}

bool isPlainName(const QString &name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           name != QStringLiteral(".") && name != QStringLiteral("..") && !name.contains(QChar(0));
}

StatuteList readStatuteList(const QString &nativeFile)
{
    // A file that cannot be read keeps the default status Missing, and a readable file with no
    // items gives Empty, so the window can report the two cases apart.
    StatuteList list;
    QString text;
    if (!readTextFile(nativeFile, &text))
        return list;
    list.names = readItems(text);
    list.status = list.names.isEmpty() ? ListStatus::Empty : ListStatus::Ok;
    return list;
}

double boxNumber(const QString &text) { return Val(text); }

ArticleIndex::ArticleIndex(const Recordset &rows)
{
    const int x = rows.fieldIndex(QStringLiteral("x"));
    const int y = rows.fieldIndex(QStringLiteral("y"));
    const int honbun = rows.fieldIndex(QStringLiteral("honbun"));
    // A table lacking any of the three columns gives an empty index, so every search answers with
    // the not-found text.
    if (x < 0 || y < 0 || honbun < 0)
        return;
    for (int row : rows.view()) {
        const QVariant &vx = rows.rawValue(row, x);
        const QVariant &vy = rows.rawValue(row, y);
        // Rows with a Null number, or with one that does not convert, can match no search and are
        // skipped.
        if (vx.isNull() || vy.isNull())
            continue;
        bool okX = false, okY = false;
        const double ax = vx.toDouble(&okX), ay = vy.toDouble(&okY);
        if (!okX || !okY)
            continue;
        const QPair<double, double> k(key(ax), key(ay));
        if (!m_text.contains(k)) // the first row in table order answers
            m_text.insert(k, rows.rawValue(row, honbun).toString());
    }
}

std::optional<QString> ArticleIndex::find(double x, double y) const
{
    const auto it = m_text.constFind(QPair<double, double>(key(x), key(y)));
    if (it == m_text.constEnd())
        return std::nullopt;
    return *it;
}

QString notFoundText()
{
    return QStringLiteral(
        "該当する条文の検索に失敗しました｡\r\n"
        "試験上重要でない条文は収録されていない場合がありますので、この場合は市販の法律書をご参照ください。");
}

} // namespace statutes
