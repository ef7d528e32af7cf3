#include "main/Migration.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <unordered_set>
#include <vector>

MigrationFiles migrationFiles(const QString &dataPath, const QString &dbFileName)
{
    QString base = dbFileName;
    base.chop(3);
    return {dataPath + dbFileName, dataPath + base + QStringLiteral("new"), dataPath + base + QStringLiteral("bak")};
}

const QStringList &carriedFieldNames()
{
    static const QStringList names = [] {
        QStringList n;
        for (int i = 1; i <= 5; ++i) {
            n << QStringLiteral("T%1_Memo").arg(i) << QStringLiteral("K%1_Memo").arg(i)
              << QStringLiteral("T%1_Hantei").arg(i);
        }
        n << QStringLiteral("K_Hantei");
        return n;
    }();
    return names;
}

namespace {

// The one prepared UPDATE of the new table, reused for every row.
std::unique_ptr<Statement> prepareCarriedUpdate(Connection &db)
{
    QStringList sets;
    for (const QString &name : carriedFieldNames())
        sets << name + QStringLiteral(" = ?");
    try {
        return std::make_unique<Statement>(
            db, QStringLiteral("UPDATE Main SET %1 WHERE ID = ?").arg(sets.join(QStringLiteral(", "))));
    } catch (const DbError &e) {
        throw DbError(QStringLiteral("新しいデータベースの Main 表に書き込めません: %1").arg(e.message()));
    }
}

void writeCarriedRow(Statement &update, qint64 id, const Recordset &old, int row, const std::vector<int> &columns)
{
    try {
        for (size_t i = 0; i < columns.size(); ++i)
            update.bind(int(i) + 1, old.rawValue(row, columns[i]));
        update.bind(int(columns.size()) + 1, id);
        update.run();
    } catch (const DbError &e) {
        throw DbError(QStringLiteral("新しいデータベースに書き込めません (ID %1): %2").arg(id).arg(e.message()));
    }
}

int requireField(const Recordset &rs, const QString &name, const QString &which)
{
    const int index = rs.fieldIndex(name);
    if (index < 0)
        throw DbError(QStringLiteral("%1の Main 表に項目 %2 がありません").arg(which, name));
    return index;
}

} // namespace

MigrationCount carryUserFields(const Recordset &oldMain, const Recordset &newMain, Connection &newDb,
                               const MigrationStep &step)
{
    const QString oldName = QStringLiteral("これまでのデータベース");
    const QString newName = QStringLiteral("新しいデータベース");
    const int oldId = requireField(oldMain, QStringLiteral("ID"), oldName);
    const int newId = requireField(newMain, QStringLiteral("ID"), newName);
    std::vector<int> columns;
    for (const QString &name : carriedFieldNames()) {
        columns.push_back(requireField(oldMain, name, oldName));
        requireField(newMain, name, newName);
    }

    // The old IDs in ascending order, each once (the first row of an ID
    // that should occur only once wins); rows without an ID carry nothing.
    struct OldRow {
        qint64 id;
        int row;
    };
    std::vector<OldRow> rows;
    rows.reserve(oldMain.view().size());
    for (int row : oldMain.view()) {
        const QVariant &id = oldMain.rawValue(row, oldId);
        if (id.isValid() && !id.isNull())
            rows.push_back({id.toLongLong(), row});
    }
    std::stable_sort(rows.begin(), rows.end(), [](const OldRow &a, const OldRow &b) { return a.id < b.id; });
    rows.erase(std::unique(rows.begin(), rows.end(), [](const OldRow &a, const OldRow &b) { return a.id == b.id; }),
               rows.end());

    std::unordered_set<qint64> newIds;
    newIds.reserve(newMain.view().size() * 2);
    for (int row : newMain.view()) {
        const QVariant &id = newMain.rawValue(row, newId);
        if (id.isValid() && !id.isNull())
            newIds.insert(id.toLongLong());
    }

    MigrationCount count;
    count.total = int(rows.size());
    Connection::Transaction transaction(newDb);
    const std::unique_ptr<Statement> update = prepareCarriedUpdate(newDb);
    int visited = 0;
    for (const OldRow &r : rows) {
        const bool carried = newIds.count(r.id) != 0;
        if (carried) {
            writeCarriedRow(*update, r.id, oldMain, r.row, columns);
            ++count.carried;
        }
        ++visited;
        if (step)
            step(visited, count.total, carried);
    }
    transaction.commit();
    return count;
}

// ---------------------------------------------------------------- file moves

MigrationFileError::MigrationFileError(const QString &message)
    : std::runtime_error(message.toStdString()), m_message(message)
{
}

void copyFileInPlace(const QString &source, const QString &target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        throw MigrationFileError(QStringLiteral("%1 を読めません: %2").arg(source, in.errorString()));
    // QSaveFile writes a temporary file beside the target and renames it over
    // the target on commit; an existing target keeps its permissions.
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        throw MigrationFileError(QStringLiteral("%1 に書き込めません: %2").arg(target, out.errorString()));
    QByteArray buffer;
    while (!in.atEnd()) {
        buffer = in.read(1 << 20);
        if (buffer.isEmpty() && in.error() != QFileDevice::NoError)
            throw MigrationFileError(QStringLiteral("%1 を読めません: %2").arg(source, in.errorString()));
        if (out.write(buffer) != buffer.size())
            throw MigrationFileError(QStringLiteral("%1 に書き込めません: %2").arg(target, out.errorString()));
    }
    if (!out.commit())
        throw MigrationFileError(QStringLiteral("%1 に書き込めません: %2").arg(target, out.errorString()));
}

void renameFileInPlace(const QString &source, const QString &target)
{
    // rename(2) puts the new file in place of the old one in one step.
    if (std::rename(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) != 0) {
        const QString why = QString::fromLocal8Bit(std::strerror(errno));
        throw MigrationFileError(QStringLiteral("%1 を %2 に置き換えられません: %3").arg(source, target, why));
    }
}

void removeFile(const QString &file)
{
    QFile f(file);
    if (!f.exists())
        return;
    if (!f.remove())
        throw MigrationFileError(QStringLiteral("%1 を削除できません: %2").arg(file, f.errorString()));
}
