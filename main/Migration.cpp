#include "main/Migration.h"
#include "platform/Paths.h"
#include "series/DatabaseInUse.h"
#include "series/QuestionSets.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <memory>
#include <optional>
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

namespace {

QString errnoText(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

// Closes a descriptor on every road out.
struct Fd {
    int fd = -1;
    ~Fd()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// The hidden name of a file being made beside target: ".<name>.migrating-".
QByteArray workPrefix(const QString &target)
{
    const QFileInfo info(target);
    return QFile::encodeName(info.absolutePath() + QStringLiteral("/.") + info.fileName() +
                             QStringLiteral(".migrating-"));
}

// Opens a file to read its bytes. Throws MigrationFileError.
int openToRead(const QString &file)
{
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw MigrationFileError(QStringLiteral("%1 を読めません: %2").arg(file, errnoText(errno)));
    return fd;
}

struct stat statOf(int fd, const QString &file)
{
    struct stat st;
    if (::fstat(fd, &st) != 0)
        throw MigrationFileError(QStringLiteral("%1 を読めません: %2").arg(file, errnoText(errno)));
    return st;
}

// What tells a file's bytes from another's without reading them: the same
// file (device and inode) with the same size and modification and change
// times holds the same bytes. A write in place at the same size (a database
// is whole pages, so sizes repeat) moves both times.
struct FileVersion {
    FileIdentity file;
    qint64 size = -1;    // -1: no such file
    qint64 modified = 0; // nanoseconds since the epoch
    qint64 changed = 0;  // of the inode
    bool exists() const { return size >= 0; }
    bool operator==(const FileVersion &o) const
    {
        return file == o.file && size == o.size && modified == o.modified && changed == o.changed;
    }
    bool operator!=(const FileVersion &o) const { return !(*this == o); }
};

FileVersion versionOf(const struct stat &st)
{
    FileVersion v;
    v.file = fileIdentityOf(st);
    v.size = qint64(st.st_size);
    v.modified = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    v.changed = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    return v;
}

// The version of the file a path names now (following a link).
FileVersion fileVersion(const QString &file)
{
    struct stat st;
    if (::stat(QFile::encodeName(file).constData(), &st) != 0)
        return FileVersion();
    return versionOf(st);
}

// Reads an open file to its end, handing each block to take. A failing
// read throws MigrationFileError naming file.
void readBlocks(int fd, const QString &file, const std::function<void(const char *, ssize_t)> &take)
{
    std::vector<char> buffer(1 << 20);
    for (;;) {
        const ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw MigrationFileError(QStringLiteral("%1 を読めません: %2").arg(file, errnoText(errno)));
        if (n == 0)
            return;
        take(buffer.data(), n);
    }
}

void writeAll(int fd, const char *data, ssize_t n, const QString &file)
{
    for (ssize_t done = 0; done < n;) {
        const ssize_t w = ::write(fd, data + done, size_t(n - done));
        if (w < 0 && errno == EINTR)
            continue;
        if (w < 0)
            throw MigrationFileError(QStringLiteral("%1 に書き込めません: %2").arg(file, errnoText(errno)));
        done += w;
    }
}

// A file this process made, deleted on every road out unless kept.
struct MadeFile {
    QByteArray name;
    bool kept = false;
    ~MadeFile()
    {
        if (!kept && !name.isEmpty())
            ::unlink(name.constData());
    }
};

// Makes a new hidden file beside target holding the bytes read from in (an
// open descriptor of source), with the permission bits mode, synced to the
// disk. Returns its path; hash, when given, is fed the bytes copied.
QString writeHiddenCopyFrom(int in, const QString &source, const QString &target, mode_t mode, QCryptographicHash *hash)
{
    MadeFile temp{workPrefix(target) + "XXXXXX"};
    Fd out;
    out.fd = ::mkostemp(temp.name.data(), O_CLOEXEC);
    if (out.fd < 0) {
        temp.name.clear(); // nothing was made
        throw MigrationFileError(QStringLiteral("%1 に書き込めません: %2").arg(target, errnoText(errno)));
    }
    readBlocks(in, source, [&](const char *data, ssize_t n) {
        if (hash)
            hash->addData(QByteArrayView(data, n));
        writeAll(out.fd, data, n, target);
    });
    auto failed = [&target](int err) {
        return MigrationFileError(QStringLiteral("%1 に書き込めません: %2").arg(target, errnoText(err)));
    };
    // The copy gets the permission bits of the file it stands for: a
    // private database must not get a readable backup.
    if (::fchmod(out.fd, mode & 07777) != 0 || ::fsync(out.fd) != 0)
        throw failed(errno);
    const int fd = out.fd;
    out.fd = -1;
    if (::close(fd) != 0)
        throw failed(errno);
    temp.kept = true;
    return QFile::decodeName(temp.name);
}

mode_t modeOf(const QString &file)
{
    struct stat st;
    if (::stat(QFile::encodeName(file).constData(), &st) != 0)
        throw MigrationFileError(QStringLiteral("%1 を読めません: %2").arg(file, errnoText(errno)));
    return st.st_mode;
}

// Makes a new hidden file beside target holding the bytes of source, with
// the permission bits of modeFrom.
QString writeHiddenCopy(const QString &source, const QString &target, const QString &modeFrom)
{
    Fd in;
    in.fd = openToRead(source);
    return writeHiddenCopyFrom(in.fd, source, target, modeOf(modeFrom), nullptr);
}

MigrationFileHook &fileHook()
{
    static MigrationFileHook hook;
    return hook;
}

// Hands the name of the step about to be taken to the tests' hook.
void migrationFileStep(const QString &step)
{
    if (fileHook())
        fileHook()(step);
}

// Each file move replaces its target in one step (a hidden file
// ".<target>.migrating-*" in the target's folder, synced, then renamed over
// it), so a failure or a kill leaves the target as it was. They throw
// MigrationFileError, naming the reason the failing call gave.

// Renames source over target (native paths, same folder).
void renameFileInPlace(const QString &source, const QString &target)
{
    // rename(2) puts the new file in place of the old one in one step.
    if (std::rename(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) != 0) {
        const int err = errno;
        ::unlink(QFile::encodeName(source).constData());
        throw MigrationFileError(
            QStringLiteral("%1 を %2 に置き換えられません: %3").arg(source, target, errnoText(err)));
    }
}

// Copies source over target (native paths); the target gets the permission
// bits of the source.
void copyFileInPlace(const QString &source, const QString &target)
{
    const QString temp = writeHiddenCopy(source, target, source);
    renameFileInPlace(temp, target);
}

// Deletes a file (native path); nothing to do when it is already gone,
// whatever the file system says of removing it.
void removeFile(const QString &file)
{
    const QByteArray name = QFile::encodeName(file);
    if (::unlink(name.constData()) == 0 || errno == ENOENT)
        return;
    const int err = errno;
    // A read-only file system refuses even a file that is not there; that
    // file is gone all the same, and what fails is the write that follows.
    struct stat st;
    if (::lstat(name.constData(), &st) != 0 && errno == ENOENT)
        return;
    throw MigrationFileError(QStringLiteral("%1 を削除できません: %2").arg(file, errnoText(err)));
}

// Removes what an interrupted migration left beside each target: the hidden
// ".<name>.migrating-*" copies (tens of megabytes) and their journals.
void removeMigrationLeftovers(const QStringList &targets)
{
    for (const QString &target : targets) {
        const QFileInfo info(target);
        const QString prefix = QStringLiteral(".") + info.fileName() + QStringLiteral(".migrating-");
        const QStringList names = QDir(info.absolutePath()).entryList(QDir::Files | QDir::Hidden | QDir::System);
        for (const QString &name : names) {
            // A work copy, a copy on its way to its name, and their journals.
            if (name.startsWith(prefix))
                ::unlink(QFile::encodeName(info.absolutePath() + QLatin1Char('/') + name).constData());
        }
    }
}

// The files SQLite keeps beside a database: its journal, its write-ahead
// log and the index of that log.
QStringList logsOf(const QString &db)
{
    return {db + QStringLiteral("-journal"), db + QStringLiteral("-wal"), db + QStringLiteral("-shm")};
}

// Deletes each file it can; what cannot be deleted now stays for a later
// start.
void removeQuietly(const QStringList &files)
{
    for (const QString &file : files) {
        try {
            removeFile(file);
        } catch (const MigrationFileError &) {
        }
    }
}

// Removes the journal files of a database that does not exist: SQLite would
// replay them into the next file that takes the name.
void removeOrphanJournals(const QString &db)
{
    if (QFileInfo::exists(db))
        return;
    // SQLite would replay a journal left by a database of this name into
    // whatever file takes the name next.
    for (const QString &log : logsOf(db))
        removeFile(log);
}

// Lines of a check that a message lists at most: a file lacking thousands
// of index rows would otherwise give a box taller than the screen.
constexpr int kMessageLines = 10;

// The first lines of the full check of an open database: "ok" when every
// page is sound and every index agrees with its table.
QString integrityCheck(Connection &c)
{
    // The full check also compares every index with its table; an index
    // that lacks rows reads as sound page by page, yet hides those
    // questions from every set that is read through it. The first lines
    // name the damage well enough for the message.
    Statement check(c, QStringLiteral("PRAGMA integrity_check(%1)").arg(kMessageLines));
    QStringList lines;
    while (check.step())
        lines << check.column(0).toString();
    return lines.join(QLatin1Char('\n'));
}

DbError damaged(const QString &file, const QString &why)
{
    return DbError(QStringLiteral("データベースが壊れています: %1\n%2").arg(file, why));
}

// Read-only, so that checking never changes the file: a writable
// connection would replay a journal left beside it into it.
ConnectionPtr openForCheck(const QString &file, const QString &password)
{
    try {
        return Connection::openReadOnly(file, password);
    } catch (const DbError &e) {
        throw damaged(file, e.message());
    }
}

void requireIntact(Connection &c, const QString &file)
{
    QString result;
    try {
        result = integrityCheck(c);
    } catch (const DbError &e) {
        result = e.message();
    }
    if (result != QLatin1String("ok"))
        throw damaged(file, result);
}

// Throws DbError naming the file unless the whole database reads as sound:
// every page, not only those of table Main, and every index agreeing with
// its table. The file is only read: one with the journal of an unfinished
// write beside it is refused as it stands.
void checkDatabaseIntact(const QString &file, const QString &password)
{
    const ConnectionPtr c = openForCheck(file, password);
    requireIntact(*c, file);
}

// A journal SQLite would replay: one that holds anything but a header that
// a finished write zeroed. One that cannot be read is taken as such.
bool hotJournal(const QString &journal)
{
    QFile f(journal);
    if (!f.exists() || f.size() == 0)
        return false;
    char first = 0;
    return !f.open(QIODevice::ReadOnly) || f.read(&first, 1) != 1 || first != 0;
}

// Whether another holder has a lock on any byte of [start, start + length)
// of a file. Asked with F_GETLK, which sees the locks of every other process
// and the locks of open file descriptions (OFD locks) this process holds
// through another descriptor, but not this process's own classic locks
// (SQLite's, should this process have the file open as a database); the
// file is opened to read only, never as a database. (Closing the descriptor
// would drop any classic lock this process held on the file; it holds none
// on a delivered file.)
bool lockedByAnother(const QString &file, off_t start, off_t length)
{
    Fd f;
    f.fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC);
    if (f.fd < 0)
        return false;
    struct flock lock {};
    lock.l_type = F_WRLCK; // conflicts with a lock of either kind
    lock.l_whence = SEEK_SET;
    lock.l_start = start;
    lock.l_len = length;
    return ::fcntl(f.fd, F_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
}

// Whether another program holds one of SQLite's own locks on a database:
// it is reading or writing it right now (either is told as using it).
// SQLite locks the database file at 1 GiB, whatever its size: the pending
// byte 0x40000000, the reserved byte after it (held from a write's first
// change to its commit) and the 510 shared bytes from 0x40000002 (held by
// every read and write). In
// write-ahead-log mode the index beside it ("-shm") carries the log's eight
// locks from byte 120 (a writer holds the first), and byte 128, which every
// connection in that mode holds shared for as long as it is open: a log
// still empty before its first commit is seen by the locks alone.
bool sqliteLocked(const QString &db)
{
    constexpr off_t kPendingByte = 0x40000000;
    constexpr off_t kDatabaseLockBytes = 2 + 510;
    constexpr off_t kLogLockFirst = 120;
    constexpr off_t kLogLockBytes = 8 + 1;
    return lockedByAnother(db, kPendingByte, kDatabaseLockBytes) ||
           lockedByAnother(db + QStringLiteral("-shm"), kLogLockFirst, kLogLockBytes);
}

// A delivered file whose bytes alone may not be the whole database: another
// program is reading or writing it now (a reader may begin to write at any
// moment), or the log or journal of a write that stopped before its end
// lies beside it.
struct UnfinishedWrite {
    enum class Kind { None, InUse, Stopped };
    Kind kind = Kind::None;
    QString file; // InUse: the delivered file; Stopped: its log or journal
    bool none() const { return kind == Kind::None; }
};

UnfinishedWrite unfinishedWrite(const QString &delivered)
{
    // The locks first: a writer's log or journal holds only part of its
    // write, and must not be taken for one left behind.
    if (sqliteLocked(delivered))
        return {UnfinishedWrite::Kind::InUse, delivered};
    const QString wal = delivered + QStringLiteral("-wal");
    if (QFileInfo(wal).size() > 0)
        return {UnfinishedWrite::Kind::Stopped, wal};
    const QString journal = delivered + QStringLiteral("-journal");
    if (hotJournal(journal))
        return {UnfinishedWrite::Kind::Stopped, journal};
    return {};
}

// Every table and field the programs read of a question database, or a
// DbError naming the file and what is missing.
void requireQuestionFields(Connection &c, const QString &file)
{
    // A sound database need not be a question database: an empty file
    // opens as an empty one. Taking it would leave the menu nothing to
    // open at every later start.
    QStringList missing = missingQuestionFields(c);
    if (missing.isEmpty())
        return;
    if (missing.size() > kMessageLines) {
        const int more = int(missing.size()) - kMessageLines;
        missing = missing.mid(0, kMessageLines);
        missing << QStringLiteral("ほか %1 件").arg(more);
    }
    throw DbError(
        QStringLiteral("問題データベースとして使えません: %1\n%2").arg(file, missing.join(QLatin1Char('\n'))));
}

QString journalMode(Connection &c)
{
    Statement mode(c, QStringLiteral("PRAGMA journal_mode"));
    return mode.step() ? mode.column(0).toString().toLower() : QString();
}

void stampMigratedFrom(Connection &db, const QByteArray &digest);

// A copy of a file delivered with a write-ahead log goes back to a rollback
// journal: the file moves of a start (a copy as the backup, a rename over
// the database in use) take a database file alone for the whole database,
// which a log beside it would belie. The copy then differs from the
// delivered file in its header, so it records the delivered file's digest:
// a later start still knows that file as applied.
void leaveWriteAheadLog(Connection &c, const QByteArray &digest)
{
    if (journalMode(c) != QLatin1String("wal"))
        return;
    c.exec(QStringLiteral("PRAGMA journal_mode = DELETE"));
    if (journalMode(c) != QLatin1String("delete"))
        throw DbError(QStringLiteral("データベースを書き込み前ログのない形に戻せません"));
    stampMigratedFrom(c, digest);
}

// Throws DbError naming the delivered file when another program uses it
// (holds SQLite's locks on it, to read or to write), or a write on it stopped
// before its end (a write-ahead log with anything in it, or the journal of a
// write that has begun, lies beside it). Its own bytes are then not the
// whole database. Nothing is opened as a database, so nothing is made
// beside it.
void refuseUnfinishedDelivery(const QString &delivered)
{
    const UnfinishedWrite write = unfinishedWrite(delivered);
    switch (write.kind) {
    case UnfinishedWrite::Kind::None:
        return;
    case UnfinishedWrite::Kind::InUse:
        throw DbError(QStringLiteral("届いたデータベースは、ほかのプログラムが使っています: %1").arg(write.file));
    case UnfinishedWrite::Kind::Stopped:
        throw DbError(
            QStringLiteral("データベースへの書き込みが途中で止まったままです: %1 が残っています").arg(write.file));
    }
}

bool partOfAName(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('.') || c == QLatin1Char('_');
}

// Hex digest of a file's bytes. Throws MigrationFileError.
QByteArray fileDigest(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        throw MigrationFileError(QStringLiteral("%1 を読めません: %2").arg(file, f.errorString()));
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&f))
        throw MigrationFileError(QStringLiteral("%1 を読めません: %2").arg(file, f.errorString()));
    return hash.result().toHex();
}

// ------------------------------------------------------ the delivered file

// The digest of a file's bytes; empty when they cannot be read.
QByteArray digestOrNone(const QString &file)
{
    try {
        return fileDigest(file);
    } catch (const MigrationFileError &) {
        return QByteArray();
    }
}

DbError changedWhileRead(const QString &delivered)
{
    return DbError(QStringLiteral("届いたデータベースが、このプログラムが読み込んでいる間に書き換えられました: %1")
                       .arg(delivered));
}

// The delivered file as the program read it, as bytes: which version of
// the file it was, and the hex digest of the bytes read.
struct DeliveredBytes {
    FileVersion version;
    QByteArray digest;
};

// Reads the delivered file through one descriptor, which consume reads to
// its end, feeding the hash. The bytes read are one whole file only when
// the file is the same before and after (nothing was renamed over it,
// nothing written into it): then read tells what was read, and the answer
// is true. Throws MigrationFileError.
bool readWhole(const QString &delivered, DeliveredBytes &read,
               const std::function<void(int fd, QCryptographicHash &hash)> &consume)
{
    Fd in;
    in.fd = openToRead(delivered);
    const FileVersion before = versionOf(statOf(in.fd, delivered));
    QCryptographicHash hash(QCryptographicHash::Sha256);
    consume(in.fd, hash);
    if (versionOf(statOf(in.fd, delivered)) != before || fileVersion(delivered) != before)
        return false;
    read = {before, hash.result().toHex()};
    return true;
}

// Copies the delivered file into a new hidden file beside db, with the
// permission bits mode and the owner's right to write it (the program writes
// into its copy until the copy is put in place, whatever rights the file it
// stands for gives; givePlacedMode then gives it mode), and returns the
// copy's path, with read telling what was copied. A delivered file that
// changed while it was copied (it is another file, or another size, or
// written since) or is in use, or has a log or a hot journal beside it,
// after the copy: DbError, and no copy is left. Other failures throw MigrationFileError,
// naming the delivered file when it is the reading that failed.
QString copyDelivered(const QString &delivered, const QString &db, mode_t mode, DeliveredBytes &read)
{
    MadeFile copy;
    const bool whole = readWhole(delivered, read, [&](int fd, QCryptographicHash &hash) {
        copy.name = QFile::encodeName(writeHiddenCopyFrom(fd, delivered, db, mode | S_IWUSR, &hash));
        migrationFileStep(QStringLiteral("copied"));
    });
    if (!whole)
        throw changedWhileRead(delivered);
    // A write begun beside it meanwhile leaves the bytes copied short of it.
    refuseUnfinishedDelivery(delivered);
    copy.kept = true;
    return QFile::decodeName(copy.name);
}

// The permission bits of the file a copy stands for, given to the copy
// before it takes its place: a database the learner keeps read-only stays
// so, and a private one never gets a readable backup.
void givePlacedMode(const QString &copy, mode_t mode)
{
    if (::chmod(QFile::encodeName(copy).constData(), mode & 07777) != 0)
        throw MigrationFileError(QStringLiteral("%1 に書き込めません: %2").arg(copy, errnoText(errno)));
}

// Reads the delivered file's bytes once, to know them by their digest;
// false when it cannot be read or changed while it was read.
bool readDelivered(const QString &delivered, DeliveredBytes &read)
{
    try {
        return readWhole(delivered, read, [&delivered](int fd, QCryptographicHash &hash) {
            readBlocks(fd, delivered, [&hash](const char *data, ssize_t n) { hash.addData(QByteArrayView(data, n)); });
        });
    } catch (const MigrationFileError &) {
        return false;
    }
}

// Whether the delivered file is still the one read, so deleting it loses
// nothing: no write has begun on it or beside it, and it is the same
// version, or has the same bytes (a file written again with the same
// delivery). A file that is no longer there is nothing to lose.
bool stillDelivered(const QString &delivered, const DeliveredBytes &read)
{
    // A write begun on it since is not ours to cut short.
    if (!unfinishedWrite(delivered).none())
        return false;
    const FileVersion now = fileVersion(delivered);
    if (now == read.version || !now.exists())
        return true;
    // Another file, or the same one written again: the same bytes are
    // still the delivery that was applied.
    if (now.size != read.version.size)
        return false;
    const QByteArray digest = digestOrNone(delivered);
    return !digest.isEmpty() && digest == read.digest;
}

const char *const kStampTable = "MigratedFrom";

// A migrated database records the digest of the delivered file it was made
// from, written before it takes the database's place: a start that finds
// that delivered file again knows it has been applied.
void stampMigratedFrom(Connection &db, const QByteArray &digest)
{
    db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (Digest TEXT)").arg(QLatin1String(kStampTable)));
    db.exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(kStampTable)));
    db.execBound(QStringLiteral("INSERT INTO %1 (Digest) VALUES (?)").arg(QLatin1String(kStampTable)),
                 {QString::fromLatin1(digest)});
}

// The recorded digest; empty when there is none or the file does not open.
QByteArray migratedFrom(const QString &file, const QString &password)
{
    try {
        auto c = Connection::open(file, password);
        Statement table(*c, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?"));
        table.bind(1, QString::fromLatin1(kStampTable));
        if (!table.step() || table.column(0).toInt() == 0)
            return QByteArray();
        Statement stamp(*c, QStringLiteral("SELECT Digest FROM %1").arg(QLatin1String(kStampTable)));
        return stamp.step() ? stamp.column(0).toString().toLatin1() : QByteArray();
    } catch (const DbError &) {
        return QByteArray();
    }
}

// ------------------------------------------------------------ the sequence

// The connections and the record sets rsOld and rsNew (table Main of DB and
// of the work copy) of one carrying, closed on every road out so the files
// can be renamed and deleted afterwards.
struct OpenDatabases {
    ConnectionPtr cnOld;
    ConnectionPtr cnNew;
    RecordsetPtr rsOld;
    RecordsetPtr rsNew;
    ~OpenDatabases() { close(); }
    void close()
    {
        rsOld.reset();
        rsNew.reset();
        if (cnOld)
            cnOld->close();
        if (cnNew)
            cnNew->close();
        cnOld.reset();
        cnNew.reset();
    }
};

// carryBegins when made, carryEnds on every road out.
class Carrying {
public:
    explicit Carrying(MigrationProgress &progress) : m_progress(progress) { m_progress.carryBegins(); }
    ~Carrying() { m_progress.carryEnds(); }
    Carrying(const Carrying &) = delete;
    Carrying &operator=(const Carrying &) = delete;

private:
    MigrationProgress &m_progress;
};

// Removes a database file the road made and whatever SQLite left beside it;
// what cannot be removed now, the next start removes (a hidden copy) or
// makes again (a backup without its database).
void dropMade(const QString &file)
{
    if (!file.isEmpty())
        removeQuietly(QStringList{file} + logsOf(file));
}

// The last step of every road that used the delivered file: deleting it,
// then what its writer may have left beside it (an emptied log, the index
// of one, a journal of a finished write), which would otherwise outlive it.
// Only the file that was read is deleted: one that has taken its name
// meanwhile is a newer delivery, kept with what lies beside it for the next
// start.
VersionUpOutcome removeDelivered(VersionUpRoad road, const QString &newDb, const DeliveredBytes &read)
{
    VersionUpOutcome outcome{road, false, QString()};
    try {
        migrationFileStep(QStringLiteral("remove"));
        if (!stillDelivered(newDb, read)) {
            outcome.newerDelivery = true;
            return outcome;
        }
        removeFile(newDb);
    } catch (const MigrationFileError &e) {
        return {road, true, e.message()};
    }
    removeQuietly(logsOf(newDb));
    return outcome;
}

// The first installation failed: removes the files it made.
VersionUpOutcome notPlaced(const QString &reason, const QStringList &made)
{
    for (const QString &file : made)
        dropMade(file);
    return {VersionUpRoad::NotPlaced, false, reason};
}

// Nothing to carry: the delivered database becomes the one in use, and its
// backup. All or nothing: a hidden copy is made beside the database first
// and checked, then the backup is made of that checked copy, and the copy
// takes the database's name last. What is put in place is always the bytes
// that were checked, whatever happens to the delivered file meanwhile. A
// failure at any step (a refused copy, a copy that does not fit, a rename)
// removes what was made and leaves no database; the next start finds the
// delivered file and tries again. A kill before the last rename leaves at
// most a backup without a database, which the next start redoes in the same
// way.
VersionUpOutcome placeDelivered(const QString &db, const QString &newDb, const QString &bak, const QString &password)
{
    QString dbCopy;
    QString placedBak;
    DeliveredBytes read;
    try {
        refuseUnfinishedDelivery(newDb);
        removeOrphanJournals(db);
        migrationFileStep(QStringLiteral("place"));
        const mode_t mode = modeOf(newDb);
        dbCopy = copyDelivered(newDb, db, mode, read);
        migrationFileStep(QStringLiteral("check"));
        checkDeliveredCopy(dbCopy, newDb, read.digest, password);
        givePlacedMode(dbCopy, mode);
        migrationFileStep(QStringLiteral("backup"));
        copyFileInPlace(dbCopy, bak);
        placedBak = bak;
        migrationFileStep(QStringLiteral("replace"));
        renameFileInPlace(dbCopy, db);
    } catch (const MigrationFileError &e) {
        return notPlaced(e.message(), {dbCopy, placedBak});
    } catch (const DbError &e) {
        return notPlaced(e.message(), {dbCopy, placedBak});
    }
    return removeDelivered(VersionUpRoad::Placed, newDb, read);
}

// The delivered file has already been put in place (a start that ended, or
// could not delete it, after the database took its place): only its removal
// is left. read is the delivered file as it was read to tell; a delivered
// file is only read when the database could be a copy of it, or records a
// digest.
bool alreadyApplied(const QString &db, const QString &newDb, const QString &bak, const QString &password,
                    DeliveredBytes &read)
{
    if (QFileInfo(db).size() == QFileInfo(newDb).size() && readDelivered(newDb, read) &&
        digestOrNone(db) == read.digest) {
        // Put in place as delivered; the backup may not have been made yet.
        if (!QFileInfo::exists(bak)) {
            try {
                migrationFileStep(QStringLiteral("backup"));
                copyFileInPlace(db, bak);
            } catch (const MigrationFileError &) {
                // The database itself is complete; a backup of a delivered
                // file holds nothing of the learner's.
            }
        }
        return true;
    }
    const QByteArray stamp = migratedFrom(db, password);
    if (stamp.isEmpty())
        return false;
    return (!read.digest.isEmpty() || readDelivered(newDb, read)) && stamp == read.digest;
}

// Carries the learner's fields of db into work, which then records the
// digest of the delivered file it was made from.
void carryInto(const QString &db, const QString &work, const QByteArray &delivered, const QString &password,
               MigrationProgress &progress)
{
    OpenDatabases open;
    open.cnOld = Connection::open(db, password);
    open.cnNew = Connection::open(work, password);
    open.rsOld = Recordset::open(open.cnOld, QStringLiteral("Main"), true);
    open.rsNew = Recordset::open(open.cnNew, QStringLiteral("Main"), true);
    Carrying carrying(progress);
    carryUserFields(*open.rsOld, *open.rsNew, *open.cnNew, [&progress](int visited, int total, bool carried) {
        progress.rowVisited(visited, total, carried);
    });
    stampMigratedFrom(*open.cnNew, delivered);
    open.close();
}

// Both databases exist: carries the fields and swaps the files.
VersionUpOutcome migrate(const QString &db, const QString &newDb, const QString &bak, const QString &password,
                         MigrationProgress &progress)
{
    progress.migrationBegins();
    // The fields are carried into a hidden copy of NEW beside DB, which
    // records which delivered file it was made from; only a finished and
    // checked copy is renamed over DB, so DB and NEW stay as they were
    // until then, and a start after the rename recognises NEW as applied.
    QString work;
    DeliveredBytes read;
    // Claimed before it takes DB's name, so that a program starting
    // meanwhile waits until the migration is done with it.
    std::optional<MigrationClaim> placing;
    try {
        refuseUnfinishedDelivery(newDb);
        migrationFileStep(QStringLiteral("work"));
        // Nothing is ever written into DB itself: a learner who may only
        // read it gets the delivery all the same, as read-only as DB was.
        const mode_t mode = modeOf(db);
        work = copyDelivered(newDb, db, mode, read);
        // Damage anywhere in the copy, not only in table Main, or a copy
        // that is no question database keeps it from replacing the
        // learner's database. It is the copy that is checked: what becomes
        // of the delivered file meanwhile can never reach the database.
        migrationFileStep(QStringLiteral("check"));
        checkDeliveredCopy(work, newDb, read.digest, password);
        carryInto(db, work, read.digest, password, progress);
        checkDatabaseIntact(work, password);

        // The learner's old file becomes the backup, then the new one takes
        // its place in one rename.
        migrationFileStep(QStringLiteral("backup"));
        copyFileInPlace(db, bak);
        migrationFileStep(QStringLiteral("replace"));
        placing.emplace(work);
        givePlacedMode(work, mode);
        renameFileInPlace(work, db);
    } catch (const DbError &e) {
        dropMade(work);
        return {VersionUpRoad::NotMigrated, false, e.message()};
    } catch (const MigrationFileError &e) {
        dropMade(work);
        return {VersionUpRoad::NotMigrated, false, e.message()};
    }
    return removeDelivered(VersionUpRoad::Migrated, newDb, read);
}

} // namespace

void setMigrationFileHook(MigrationFileHook hook) { fileHook() = std::move(hook); }

QString nameDeliveredFile(const QString &message, const QString &copy, const QString &delivered)
{
    if (copy.isEmpty())
        return message;
    QString named;
    qsizetype from = 0;
    for (qsizetype at; (at = message.indexOf(copy, from)) >= 0; from = at + copy.size()) {
        // A longer name that begins with the copy's (its journal, its log)
        // names another file, which the delivered file does not have.
        const qsizetype end = at + copy.size();
        const bool longerName = end < message.size() && partOfAName(message.at(end));
        named += message.mid(from, at - from) + (longerName ? copy : delivered);
    }
    return named + message.mid(from);
}

void checkDeliveredCopy(const QString &copy, const QString &delivered, const QByteArray &digest,
                        const QString &password)
{
    try {
        // The copy is the program's own, with nothing beside it: a writable
        // connection reads it as it stands and removes what it makes beside
        // it when it closes.
        ConnectionPtr c;
        try {
            c = Connection::open(copy, password);
        } catch (const DbError &e) {
            throw damaged(copy, e.message());
        }
        // Checked as delivered, before anything of ours is written into it.
        requireIntact(*c, copy);
        requireQuestionFields(*c, copy);
        leaveWriteAheadLog(*c, digest);
    } catch (const DbError &e) {
        // The learner knows the delivered file, not its hidden copy.
        throw DbError(nameDeliveredFile(e.message(), copy, delivered));
    }
}

namespace {

// The start's road once no other migration of DB runs: claim tells whether
// another program has DB open.
VersionUpOutcome versionUpClaimed(const MigrationClaim &claim, const QString &db, const QString &newDb,
                                  const QString &bak, const QString &password, MigrationProgress &progress)
{
    removeMigrationLeftovers({db, bak});
    if (!QFileInfo(newDb).isFile())
        return {};

    // A database whose name ends in "new" is its own delivered file: there is
    // nothing to carry, and finishing a migration would delete the database.
    if (QFileInfo(db).isFile() && QFileInfo(db).canonicalFilePath() == QFileInfo(newDb).canonicalFilePath())
        return {};
    if (!QFileInfo(db).isFile())
        return placeDelivered(db, newDb, bak, password);

    // Migrating again would make the backup a copy of the migrated database:
    // the learner's old file, the only one with the data of questions the
    // delivery dropped, would be gone.
    // A delivery still being written is none that was applied: the
    // migration refuses it.
    DeliveredBytes read;
    if (unfinishedWrite(newDb).none() && alreadyApplied(db, newDb, bak, password, read))
        return removeDelivered(VersionUpRoad::AlreadyApplied, newDb, read);
    // A window that has DB open would go on writing the learner's marks and
    // memos into the file the migration replaces, and lose them: the
    // delivery waits for a start when no other window has it open.
    if (claim.state() == MigrationClaim::State::InUse)
        return {VersionUpRoad::InUseElsewhere, false, db};
    return migrate(db, newDb, bak, password, progress);
}

} // namespace

VersionUpOutcome runVersionUp(const MigrationFiles &files, const QString &password, MigrationProgress &progress)
{
    const QString newDb = nativePath(files.newDb);
    const QString db = nativePath(files.db);
    const QString bak = nativePath(files.bak);
    // Another start applying a delivery to this folder is waited for, on
    // every road: its work files are no leftovers, and what it leaves is
    // looked at once it is done. The turn goes with this call, before the
    // window says anything, so no start ever waits on another's message.
    const DeliveryTurn turn(QFileInfo(db).absolutePath());
    for (;;) {
        // Another program's migration of DB is waited for: its work files
        // are no leftovers, and the files it moves are looked at once it is
        // done.
        const MigrationClaim claim(db);
        if (claim.state() != MigrationClaim::State::Migrating)
            return versionUpClaimed(claim, db, newDb, bak, password, progress);
        waitWhileMigrating(db);
    }
}
