#pragma once
// Statutes for the statute search: the list of statutes of the option pack's
// folder and the look-up of one article in an opened statute.
//
// A statute database holds table main(x, y, honbun): article number, branch
// number (0 = none) and the article's text. The search asks for the row with
// x = article and y = branch, as numbers, the first such row in table order.
#include "platform/Database.h"
#include <QHash>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

namespace statutes {

// The statute list file and the folder of the statute databases.
QString listFileName(); // "tesserinop.ini"
// "<folder>\<name>.dat" as a "\"-path.
QString databasePath(const QString &folder, const QString &name);
// A list entry usable as a file name in the pack folder: no separators, no
// parent-folder name. Others are refused, so the list cannot point outside.
bool isPlainName(const QString &name);

enum class ListStatus { Ok, Missing, Empty };
struct StatuteList {
    ListStatus status = ListStatus::Missing;
    QStringList names;
};
// Reads the list file (UTF-8 or CP932) item by item, in file order.
StatuteList readStatuteList(const QString &nativeFile);

// The numbers the search takes from the two boxes: the leading number of the
// text, 0 for empty or non-numeric text.
double boxNumber(const QString &text);

// The rows of one statute keyed by (article, branch).
class ArticleIndex {
public:
    ArticleIndex() = default;
    explicit ArticleIndex(const Recordset &rows);
    std::optional<QString> find(double x, double y) const;
    int size() const { return int(m_text.size()); }

private:
    QHash<QPair<double, double>, QString> m_text;
};

// The text shown when no article matches (two lines, CR LF).
QString notFoundText();

} // namespace statutes
