#include "series/QuestionSets.h"
#include "platform/QuestionSchema.h"
#include "series/DatabaseInUse.h"

#include <QFile>
#include <QFileInfo>

#include <vector>

const QString kTakuituSource = QStringLiteral("SELECT * FROM Master WHERE Kitaku_Flag=0 ORDER BY Kitaku_Flag ASC , "
                                              "Main_Nendo DESC ,Kamoku_Code ASC , Mondai_No ASC");
const QString kKijutuSource = QStringLiteral("SELECT * FROM Master WHERE Kitaku_Flag=1 ORDER BY Kitaku_Flag ASC ,  "
                                             "Main_Nendo DESC , Kamoku_Code ASC , Mondai_No ASC");

qint64 pageCacheKiB(qint64 fileBytes)
{
    // Rounds up to whole KiB, so 1 byte gives 1 and 1025 bytes give 2.
    const qint64 kib = (fileBytes + 1023) / 1024;
    // Adds an eighth, then clamps. A 100 MiB file gives 102400 + 12800 = 115200 KiB; a 1 MiB file
    // gives 1152 and is raised to 32768.
    return qBound(qint64(32 * 1024), kib + kib / 8, qint64(512 * 1024));
}

namespace {

struct RequiredTable {
    QString name;
    QStringList fields;
};

const std::vector<RequiredTable> &requiredTables()
{
    // Built once on first use; its order is the order of the lines in the report.
    static const std::vector<RequiredTable> tables = {
        {QStringLiteral("Master"), mondaiFieldNames() + userFieldNames()},
        {QStringLiteral("Main"), QStringList{QStringLiteral("ID")} + userFieldNames()},
        {QStringLiteral("Kamoku"), {QStringLiteral("kamoku_mei")}},
        {QStringLiteral("Nendo"), {QStringLiteral("Nendo")}},
        {QStringLiteral("Sentaku"), {QStringLiteral("Sentaku")}},
    };
    return tables;
}

// The fields of a table or view, folded to lower case; none when it does
// not exist. Throws DbError when the fields cannot be read.
QStringList fieldsOf(Connection &c, const QString &table)
{
    // SQLite returns one row per column with the name in column 1, and no rows for an unknown
    // table, which gives the empty list.
    Statement info(c, QStringLiteral("PRAGMA table_info(\"%1\")").arg(table));
    QStringList fields;
    while (info.step())
        fields << info.column(1).toString().toLower();
    return fields;
}

} // namespace

QStringList missingQuestionFields(Connection &c)
{
    QStringList missing;
    for (const RequiredTable &table : requiredTables()) {
        QStringList fields;
        try {
            // A failure on one table is reported and the loop goes on with the next.
            fields = fieldsOf(c, table.name);
        } catch (const DbError &e) {
            missing << QStringLiteral("%1 を読めません: %2").arg(table.name, e.message());
            continue;
        }
        if (fields.isEmpty()) {
            missing << QStringLiteral("表 %1 がありません").arg(table.name);
            continue;
        }
        for (const QString &field : table.fields) {
            // Both sides are compared in lower case, but the report keeps the required spelling.
            if (!fields.contains(field.toLower()))
                missing << QStringLiteral("%1 に項目 %2 がありません").arg(table.name, field);
        }
    }
    return missing;
}

namespace {

// Which file a connection opened: a database replaced under the same name
// (a data installation) needs a connection of its own.
struct OpenedFile {
    std::weak_ptr<Connection> connection;
    FileIdentity identity;
};
OpenedFile &lastOpened()
{
    // Only the latest fresh open is remembered, so an older connection never matches below.
    static OpenedFile opened;
    return opened;
}

bool canReuse(const ConnectionPtr &reuse, const QString &nativeFile)
{
    if (!reuse || !reuse->isOpen() || reuse->fileName() != nativeFile)
        return false;
    const OpenedFile &opened = lastOpened();
    FileIdentity now;
    // A replaced file, or one that cannot be identified now, forces a fresh open.
    return opened.connection.lock() == reuse && identifyFile(nativeFile, &now) && now == opened.identity;
}

} // namespace

QuestionSets openQuestionSets(const QString &nativeDbFile, const QString &password, const ConnectionPtr &reuse)
{
    // Claimed before it is opened: a migration started by another program
    // from now on leaves it in place, and one running now is waited for.
    holdDatabaseInUse(nativeDbFile);
    QuestionSets s;
    if (canReuse(reuse, nativeDbFile)) {
        s.connection = reuse;
    } else {
        s.connection = Connection::open(nativeDbFile, password);
        s.connection->exec(
            QStringLiteral("PRAGMA cache_size = -%1;").arg(pageCacheKiB(QFileInfo(nativeDbFile).size())));
        FileIdentity id;
        // When identification fails, the record is left alone and this connection is never reused.
        if (identifyFile(nativeDbFile, &id))
            lastOpened() = OpenedFile{s.connection, id};
    }
    // Read again even on a reused connection.
    s.takuitu = Recordset::open(s.connection, kTakuituSource, true);
    s.kijutu = Recordset::open(s.connection, kKijutuSource, true);
    s.kamoku = Recordset::open(s.connection, QStringLiteral("Kamoku"));
    s.nendo = Recordset::open(s.connection, QStringLiteral("Nendo"));
    s.sentaku = Recordset::open(s.connection, QStringLiteral("Sentaku"));
    return s;
}
