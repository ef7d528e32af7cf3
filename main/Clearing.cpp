#include "main/Clearing.h"
#include "series/Hantei.h"

ClearingPlan memoClearing(const QString &prefix)
{
    ClearingPlan plan;
    for (int n = 1; n <= 5; ++n)
        plan.fields << numberedField(prefix, n, QStringLiteral("_Memo"));
    plan.value = hantei::kClearedMemo;
    return plan;
}

ClearingPlan takuituHistoryClearing()
{
    ClearingPlan plan;
    for (int n = 1; n <= 5; ++n)
        plan.fields << numberedField(QStringLiteral("T"), n, QStringLiteral("_Hantei"));
    return plan;
}

ClearingPlan kijutuHistoryClearing() { return ClearingPlan{{QStringLiteral("K_Hantei")}, QVariant()}; }

namespace {

// The questions' user fields are written through this view (its trigger
// sends them to the learner's table, creating a missing row there).
const QString kQuestionView = QStringLiteral("Master");

} // namespace

void clearFields(Recordset &rs, const ClearingPlan &plan, const std::function<void(int c, int n)> &afterRow)
{
    const ConnectionPtr connection = rs.connection();
    if (!connection || !connection->isOpen())
        throw DbError(QStringLiteral("データベースが開かれていません"));
    const int idIndex = rs.fieldIndex(QStringLiteral("ID"));
    if (idIndex < 0)
        throw DbError(QStringLiteral("更新するレコードを特定できません: %1").arg(rs.source()));
    std::vector<int> fieldIndexes;
    QStringList assignments;
    for (const QString &field : plan.fields) {
        const int index = rs.fieldIndex(field);
        if (index < 0)
            throw DbError(QStringLiteral("フィールド \"%1\" はありません").arg(field));
        fieldIndexes.push_back(index);
        // The names are the program's own constants, checked against the set.
        assignments << rs.fieldName(index) + QStringLiteral(" = ?1");
    }

    // The rows as the set shows them now; the snapshot is only touched after
    // the commit.
    const std::vector<int> rows = rs.view();
    const int n = int(rows.size());
    {
        Connection::Transaction transaction(*connection);
        Statement update(*connection, QStringLiteral("UPDATE %1 SET %2 WHERE ID = ?2")
                                          .arg(kQuestionView, assignments.join(QStringLiteral(", "))));
        update.bind(1, plan.value);
        for (int c = 0; c < n; ++c) {
            update.bind(2, rs.rawValue(rows[size_t(c)], idIndex));
            update.run();
            if (afterRow)
                afterRow(c, n);
        }
        transaction.commit();
    }

    for (int row : rows)
        for (int index : fieldIndexes)
            rs.setRawValue(row, index, plan.value);
    rs.setPosition(rs.RecordCount());
}
