#include "drill/logic/Evaluation.h"

#include "platform/Database.h"
#include "series/Hantei.h"

#include <vector>

namespace {

// The set's columns of the history fields; names come from the set's own
// columns, never from outside text.
std::vector<int> historyColumns(const Recordset &set, const QStringList &fields)
{
    std::vector<int> columns;
    for (const QString &field : fields) {
        const int index = set.fieldIndex(field);
        if (index < 0)
            throw DbError(QStringLiteral("フィールド \"%1\" はありません").arg(field));
        columns.push_back(index);
    }
    return columns;
}

// The histories of the row as stored now, in the order of the columns.
// Another program may have rated the question since the set was read; its
// marks are in these values, not in the snapshot.
std::vector<QVariant> storedHistories(Connection &connection, const Recordset &set, const std::vector<int> &columns,
                                      const QVariant &id)
{
    QString select = QStringLiteral("SELECT ID");
    for (int index : columns)
        select += QStringLiteral(", \"%1\"").arg(set.fieldName(index));
    Statement read(connection, select + QStringLiteral(" FROM Master WHERE ID = ?"));
    read.bind(1, id);
    if (!read.step())
        throw DbError(QStringLiteral("この問題はデータベースにもうありません (ID %1)").arg(id.toString()));
    std::vector<QVariant> values;
    for (size_t i = 0; i < columns.size(); ++i)
        values.push_back(read.column(int(i) + 1));
    return values;
}

} // namespace

void recordEvaluation(Recordset &set, const QStringList &fields, QChar mark)
{
    if (!hantei::isMark(mark))
        throw DbError(QStringLiteral("評価の印がありません"));
    const int row = set.currentRawRow();
    if (row < 0 || !set.connection())
        throw DbError(QStringLiteral("カレント レコードがありません"));
    const int key = set.fieldIndex(QStringLiteral("ID"));
    if (key < 0)
        throw DbError(QStringLiteral("更新するレコードを特定できません"));
    const QVariant id = set.rawValue(row, key);
    const std::vector<int> columns = historyColumns(set, fields);

    Connection &connection = *set.connection();
    std::vector<QString> values;
    {
        // The write lock is taken before the read, so no other connection
        // can store a mark between the read and the write.
        Connection::Transaction transaction(connection);
        for (const QVariant &stored : storedHistories(connection, set, columns, id))
            values.push_back(hantei::appended(stored, mark));
        for (size_t i = 0; i < columns.size(); ++i) {
            // The user fields are written through the question view, whose
            // trigger stores them with the row.
            connection.execBound(
                QStringLiteral("UPDATE Master SET \"%1\" = ? WHERE ID = ?").arg(set.fieldName(columns[i])),
                {values[i], id});
        }
        transaction.commit();
    }
    for (size_t i = 0; i < columns.size(); ++i)
        set.setRawValue(row, columns[i], values[i]);
}
