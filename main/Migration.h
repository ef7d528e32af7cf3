#pragma once
// Carrying the learner's own fields (memos and mark histories) from the
// question database in use into a newly delivered one, the file moves
// around it, and the whole sequence a start takes with a delivered file
// (runVersionUp, at the end). The window frmVersionUp runs the sequence and
// shows its progress and its messages; nothing here shows a window or a
// message.
#include "platform/Database.h"

#include <QString>
#include <QStringList>
#include <functional>

// The three files of a migration, as "\"-paths beside each other in the
// edition folder:
//   db     DataPath & DbFileName                 the database in use
//   newDb  DataPath & base & "new"               the delivered database
//   bak    DataPath & base & "bak"               the backup of the old one
// where base is DbFileName without its last three characters ("\zop.mdb"
// gives "\zop.new" and "\zop.bak", "\qiv.db" gives "\qivnew" and "\qivbak").
struct MigrationFiles {
    QString db;
    QString newDb;
    QString bak;
};
MigrationFiles migrationFiles(const QString &dataPath, const QString &dbFileName);

// The sixteen fields of table Main that belong to the learner, in the order
// they are carried: T<n>_Memo, K<n>_Memo, T<n>_Hantei for n = 1 to 5, then
// K_Hantei.
const QStringList &carriedFieldNames();

// Called once per ID visited: visited counts the old rows handled so far
// (1 to total), carried tells whether that ID also had a row in the new
// table and its fields were copied.
using MigrationStep = std::function<void(int visited, int total, bool carried)>;

struct MigrationCount {
    int total = 0;   // rows of the old table (IDs visited)
    int carried = 0; // IDs found in both tables
};

// Copies the carried fields of every row of oldMain (a record set on the old
// table Main) into the row with the same ID of table Main in newDb, Null
// kept as Null. Every ID of the old table is visited once, in ascending
// order, whatever gaps the IDs have; an ID without a row in newMain (a
// record set on the new table Main) copies nothing, and a new row without an
// old one keeps what it was delivered with. All writes form one transaction
// on newDb: when anything fails (DbError, or an exception thrown by step),
// nothing has been written.
MigrationCount carryUserFields(const Recordset &oldMain, const Recordset &newMain, Connection &newDb,
                               const MigrationStep &step = {});

// ---- file moves -------------------------------------------------------------
// Each replaces its target in one step (a hidden file ".<target>.migrating-*"
// in the target's folder, synced, then renamed over it), so a failure or a
// kill leaves the target as it was. They throw MigrationFileError, naming
// the reason the failing call gave.

class MigrationFileError : public std::runtime_error {
public:
    explicit MigrationFileError(const QString &message);
    QString message() const { return m_message; }

private:
    QString m_message;
};

// Copies source over target (native paths); the target gets the permission
// bits of the source.
void copyFileInPlace(const QString &source, const QString &target);
// Renames source over target (native paths, same folder).
void renameFileInPlace(const QString &source, const QString &target);
// Deletes a file (native path); nothing to do when it is already gone,
// whatever the file system says of removing it.
void removeFile(const QString &file);

// Removes what an interrupted migration left beside each target: the hidden
// ".<name>.migrating-*" copies (tens of megabytes) and their journals.
void removeMigrationLeftovers(const QStringList &targets);
// Removes the journal files of a database that does not exist: SQLite would
// replay them into the next file that takes the name.
void removeOrphanJournals(const QString &db);

// ---- checks -----------------------------------------------------------------
// Throws DbError naming the file unless the whole database reads as sound:
// every page, not only those of table Main, and every index agreeing with
// its table. The file is only read: one with the journal of an unfinished
// write beside it is refused as it stands.
void checkDatabaseIntact(const QString &file, const QString &password);
// Throws DbError naming the delivered file when it is still being written,
// or was cut off while it was: a write-ahead log with anything in it, or
// the journal of a write that has begun, beside it. Its own bytes are then
// not the whole database. Nothing is opened, so nothing is made beside it.
void refuseUnfinishedDelivery(const QString &delivered);
// Checks copy, the program's own hidden copy of the delivered file, as it
// is going to be put in place: it must be a sound database (as
// checkDatabaseIntact) with every table and field the programs read of a
// question database (a missing one is named, at most ten lines of them),
// before anything is written into it. Then a copy with a write-ahead log is
// brought back to a rollback journal (recording digest, the digest of the
// delivered bytes, as stampMigratedFrom). Throws DbError naming the
// delivered file. The delivered file is never opened as a database: it is
// read as bytes, by copyDelivered, so whatever becomes of it meanwhile, the
// bytes checked are the bytes placed.
void checkDeliveredCopy(const QString &copy, const QString &delivered, const QByteArray &digest,
                        const QString &password);
// message with every mention of copy, the hidden copy, naming delivered
// instead; a longer name built on the copy's (its journal, its log) is left
// as it is.
QString nameDeliveredFile(const QString &message, const QString &copy, const QString &delivered);
// Hex digest of a file's bytes. Throws MigrationFileError.
QByteArray fileDigest(const QString &file);

// ---- the delivered file -----------------------------------------------------
// What tells a file's bytes from another's without reading them: the same
// file (device and inode) with the same size and modification and change
// times holds the same bytes.
struct FileIdentity {
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = -1;    // -1: no such file
    qint64 modified = 0; // nanoseconds since the epoch
    qint64 changed = 0;  // of the inode
    bool exists() const { return size >= 0; }
    bool operator==(const FileIdentity &o) const;
    bool operator!=(const FileIdentity &o) const { return !(*this == o); }
};
// The identity of the file a path names now (following a link).
FileIdentity fileIdentity(const QString &file);

// The delivered file as the program read it, as bytes: what identified it
// then, and the hex digest of the bytes read.
struct DeliveredBytes {
    FileIdentity identity;
    QByteArray digest;
};
// Copies the delivered file into a new hidden file beside db, with the
// permission bits of modeFrom, and returns the copy's path, with read
// telling what was copied. A delivered file that changed while it was
// copied (it is another file, or another size, or written since, by the
// identity before and after) or has a log or a hot journal beside it after
// the copy is still being written: DbError, and no copy is left. Other
// failures throw MigrationFileError.
QString copyDelivered(const QString &delivered, const QString &db, const QString &modeFrom, DeliveredBytes &read);
// Reads the delivered file's bytes once, to know them by their digest;
// false when it cannot be read or changed while it was read.
bool readDelivered(const QString &delivered, DeliveredBytes &read);
// Whether the delivered file is still the one read, so deleting it loses
// nothing: no write has begun beside it, and it has the same identity, or
// the same bytes (a file written again with the same delivery). A file that
// is no longer there is nothing to lose.
bool stillDelivered(const QString &delivered, const DeliveredBytes &read);
// A migrated database records the digest of the delivered file it was made
// from, written before it takes the database's place: a start that finds
// that delivered file again knows it has been applied.
void stampMigratedFrom(Connection &db, const QByteArray &digest);
// The recorded digest; empty when there is none or the file does not open.
QByteArray migratedFrom(const QString &file, const QString &password);

// Called with the name of each file-system step of a migration before it is
// taken. A migration: "work" (a copy of the delivered file beside the
// database), "copied" (the bytes are copied; the delivered file is looked
// at again), "check" (of that copy), "backup", "replace", "remove"; a
// delivered file without a database: "place" (its copy beside the
// database), "copied", "check" (of that copy), "backup" (made of the copy),
// "replace" (the copy takes the database's name), "remove"; a delivered
// file already applied: "backup" (only when there is none), "remove". Tests
// stop the work there.
using MigrationFileHook = std::function<void(const QString &step)>;
void setMigrationFileHook(MigrationFileHook hook);
void migrationFileStep(const QString &step);

// ---- the sequence of a start ------------------------------------------------

// What a window shows of runVersionUp. Every call does nothing unless
// overridden, so a caller without a window passes a MigrationProgress as it
// is.
class MigrationProgress {
public:
    virtual ~MigrationProgress() = default;
    // Both files are there and the delivered one has not been applied: the
    // learner's fields are going to be carried. Before the first file step.
    virtual void migrationBegins() {}
    // The rows are about to be carried. carryEnds follows on every road out,
    // a failure or an exception of rowVisited included; it must not throw.
    virtual void carryBegins() {}
    // Once per ID of the old table, as the step of carryUserFields.
    virtual void rowVisited(int /*visited*/, int /*total*/, bool /*carried*/) {}
    virtual void carryEnds() {}
};

// The road a start took with DB (the database in use), NEW (the delivered
// file) and BAK (the backup) of migrationFiles.
enum class VersionUpRoad {
    NothingDelivered, // no NEW, or NEW is DB itself: nothing changed
    Placed,           // no DB: NEW became DB and was copied to BAK
    NotPlaced,        // no DB: NEW failed its check or could not be put in place; it is kept, no DB is left
    AlreadyApplied,   // DB was made from NEW (or is a copy of it) at an earlier start
    Migrated,         // the fields carried into a copy of NEW, DB copied to BAK, the copy renamed over DB
    NotMigrated,      // a step failed: DB and NEW are as they were, no work file is left
};

struct VersionUpOutcome {
    VersionUpRoad road = VersionUpRoad::NothingDelivered;
    // Placed, AlreadyApplied, Migrated: NEW could not be deleted. The next
    // start finds it applied and deletes it then.
    bool deliveredLeft = false;
    // Why a step failed (NotPlaced, NotMigrated, deliveredLeft), in the words
    // of the failing call.
    QString reason;
    // Placed, AlreadyApplied, Migrated: another file took NEW's name after
    // NEW was read (a newer delivery, or one being written). It is kept,
    // with what lies beside it; the next start applies it.
    bool newerDelivery = false;
};

// Everything a start does with a delivered database; files are the
// "\"-paths of migrationFiles. First the work files of a migration that was
// cut short are removed (they hold nothing that is not still in DB or NEW).
// Then:
//   - no NEW, or NEW is DB itself (a database named like a delivered file):
//     nothing happens;
//   - NEW still being written (refuseUnfinishedDelivery, or it changes
//     while it is copied, copyDelivered): it is refused as it stands, with
//     DB as it was;
//   - NEW without DB: NEW is copied beside DB and the copy checked (sound,
//     and a question database the programs can use, checkDeliveredCopy);
//     BAK is made of the checked copy, the copy takes DB's name, and NEW is
//     deleted; a failure at any step removes what was made, so no DB is
//     left and NEW is kept for the next start;
//   - both, NEW already applied (DB was made from it, or is a copy of it):
//     a missing BAK is made from DB and NEW is deleted; nothing else
//     changes, so BAK stays the learner's old database;
//   - both: NEW is copied beside DB and the copy checked in the same way,
//     the learner's fields of every ID of DB are carried into it, it
//     records the digest of the delivered bytes and is checked in turn; DB
//     is copied to BAK, the copy renamed over DB, and NEW deleted.
// On both roads the bytes put in place are the bytes checked: NEW itself is
// never opened as a database, only read as bytes, so nothing is made beside
// it, and what replaces it meanwhile never reaches DB or BAK. NEW is deleted
// at the end of a road only while it is still the file that was read
// (stillDelivered); a file that has taken its name is kept for the next
// start, which applies it.
// Every replacement is one rename, so a failure or a kill at any step leaves
// DB (the learner's data) and NEW as they were, or the road finished but for
// deleting NEW; the next start finishes it. Failures of the files and the
// databases come back in the outcome; any other exception (one thrown by
// progress or by the file hook) passes through.
VersionUpOutcome runVersionUp(const MigrationFiles &files, const QString &password, MigrationProgress &progress);
