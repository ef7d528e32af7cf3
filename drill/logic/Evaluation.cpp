#include "drill/logic/Evaluation.h"

#include "platform/Database.h"
#include "series/Hantei.h"

#include <utility>
#include <vector>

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

    std::vector<std::pair<int, QString>> values;
    for (const QString &field : fields) {
        const int index = set.fieldIndex(field);
        if (index < 0)
            throw DbError(QStringLiteral("フィールド \"%1\" はありません").arg(field));
        values.emplace_back(index, hantei::appended(set.rawValue(row, index), mark));
    }

    Connection &connection = *set.connection();
    {
        Connection::Transaction transaction(connection);
        for (size_t i = 0; i < values.size(); ++i) {
            // The user fields are written through the question view, whose
            // trigger stores them with the row; names come from the set's own
            // columns, never from outside text.
            connection.execBound(
                QStringLiteral("UPDATE Master SET \"%1\" = ? WHERE ID = ?").arg(set.fieldName(values[i].first)),
                {values[i].second, id});
        }
        transaction.commit();
    }
    for (const auto &[index, value] : values)
        set.setRawValue(row, index, value);
}
