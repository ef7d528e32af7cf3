#pragma once
// Record sets of question rows for the card tests: a table holding exactly the
// fields the cards read, Null where a row leaves a field out, in a temporary
// SQLCipher database.
#include "platform/Database.h"
#include "support/Fixtures.h"

#include <QTemporaryDir>
#include <QVariantMap>
#include <vector>

namespace cardfixture {

inline QStringList cardFields()
{
    QStringList f{QStringLiteral("Kamoku_mei"), QStringLiteral("Nendo_Nendo"), QStringLiteral("Mondai_No"),
                  QStringLiteral("T_Syutudai"), QStringLiteral("K_Syutudai"),  QStringLiteral("K_Mondai")};
    for (int n = 1; n <= 5; ++n)
        for (const char *pattern : {"T%1_Mondai", "T%1_Kaitou", "T%1_Kaisetu", "K%1_Kaitou", "K%1_Kaisetu"})
            f.append(QString::fromLatin1(pattern).arg(n));
    return f;
}

// A temporary database with table cards; rows are field -> value maps.
class CardDb {
public:
    explicit CardDb(const std::vector<QVariantMap> &rows)
    {
        const QStringList fields = cardFields();
        db = Connection::create(m_dir.filePath(QStringLiteral("cards.db")), fixtures::password());
        db->exec(QStringLiteral("CREATE TABLE cards (") + fields.join(QStringLiteral(", ")) + QStringLiteral(")"));
        QStringList marks;
        for (int i = 0; i < fields.size(); ++i)
            marks.append(QStringLiteral("?"));
        const QString insert = QStringLiteral("INSERT INTO cards (%1) VALUES (%2)")
                                   .arg(fields.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
        Connection::Transaction t(*db);
        for (const QVariantMap &row : rows) {
            QVariantList values;
            for (const QString &f : fields)
                values.append(row.value(f));
            db->execBound(insert, values);
        }
        t.commit();
    }
    RecordsetPtr open() const { return Recordset::open(db, QStringLiteral("SELECT * FROM cards")); }

    ConnectionPtr db;

private:
    QTemporaryDir m_dir;
};

// A multiple-choice row with two statements, the second one true.
inline QVariantMap takuituRow(int no, const QString &subject = QStringLiteral("民法"))
{
    return {{QStringLiteral("Kamoku_mei"), subject},
            {QStringLiteral("Nendo_Nendo"), QStringLiteral("平成20年度")},
            {QStringLiteral("Mondai_No"), no},
            {QStringLiteral("T_Syutudai"), QStringLiteral("正しいものはどれか。")},
            {QStringLiteral("T1_Mondai"), QStringLiteral("虚偽表示は有効である。")},
            {QStringLiteral("T2_Mondai"), QStringLiteral("詐欺は取り消せる。")},
            {QStringLiteral("T1_Kaitou"), 0},
            {QStringLiteral("T2_Kaitou"), -1},
            {QStringLiteral("T1_Kaisetu"), QStringLiteral("誤り。無効である。")},
            {QStringLiteral("T2_Kaisetu"), QStringLiteral("正しい。")}};
}

// Rows numbered 1..count (one subject), for layout and preview tests.
inline std::vector<QVariantMap> numberedRows(int count)
{
    std::vector<QVariantMap> rows;
    rows.reserve(size_t(count));
    for (int n = 1; n <= count; ++n)
        rows.push_back(takuituRow(n));
    return rows;
}

} // namespace cardfixture
