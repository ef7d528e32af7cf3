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

// A file-system step of the migration that failed, in the words of the
// failing call.
class MigrationFileError : public std::runtime_error {
public:
    explicit MigrationFileError(const QString &message);
    QString message() const { return m_message; }

private:
    QString m_message;
};

// Checks copy, the program's own hidden copy of the delivered file, as it
// is going to be put in place: it must be a sound database (every page and
// every index) with every table and field the programs read of a question
// database (a missing one is named, at most ten lines of them), before
// anything is written into it. Then a copy with a write-ahead log is
// brought back to a rollback journal, recording digest, the digest of the
// delivered bytes, so that a later start still knows the delivered file as
// applied. Throws DbError naming the delivered file. The delivered file is
// never opened as a database: it is read as bytes, so whatever becomes of
// it meanwhile, the bytes checked are the bytes placed.
void checkDeliveredCopy(const QString &copy, const QString &delivered, const QByteArray &digest,
                        const QString &password);
// message with every mention of copy, the hidden copy, naming delivered
// instead; a longer name built on the copy's (its journal, its log) is left
// as it is.
QString nameDeliveredFile(const QString &message, const QString &copy, const QString &delivered);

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
    InUseElsewhere,   // another running program has DB open: nothing changed, NEW waits for a later start
};

struct VersionUpOutcome {
    VersionUpRoad road = VersionUpRoad::NothingDelivered;
    // Placed, AlreadyApplied, Migrated: NEW could not be deleted. The next
    // start finds it applied and deletes it then.
    bool deliveredLeft = false;
    // Why a step failed (NotPlaced, NotMigrated, deliveredLeft), in the
    // words of the failing call; InUseElsewhere: the native path of the
    // database another program has open.
    QString reason;
    // Placed, AlreadyApplied, Migrated: another file took NEW's name after
    // NEW was read (a newer delivery), or another program began using it.
    // It is kept, with what lies beside it; a later start applies it.
    bool newerDelivery = false;
};

// Everything a start does with a delivered database; files are the
// "\"-paths of migrationFiles. Another start applying a delivery to the
// same folder is waited for first (the folder's DeliveryTurn, held until
// this call returns), and so is a migration another program runs on DB
// (its claim, series/DatabaseInUse.h); then the work files of a start that
// was cut short are removed (they hold nothing that is not still in DB or
// NEW). Then:
//   - no NEW, or NEW is DB itself (a database named like a delivered file):
//     nothing happens;
//   - NEW in use or still being written (another program holds one of
//     SQLite's locks on it, to read or to write; a log or a hot journal lies
//     beside it; or it changes while it is copied): it is refused as it
//     stands, with DB as it was;
//   - NEW without DB: NEW is copied beside DB and the copy checked (sound,
//     and a question database the programs can use, checkDeliveredCopy);
//     BAK is made of the checked copy, the copy takes DB's name, and NEW is
//     deleted; a failure at any step removes what was made, so no DB is
//     left and NEW is kept for the next start;
//   - both, NEW already applied (DB was made from it, or is a copy of it):
//     a missing BAK is made from DB and NEW is deleted; nothing else
//     changes, so BAK stays the learner's old database;
//   - both, and another running program has DB open (it holds its claim):
//     nothing changes; NEW waits for a start when no other program uses DB;
//   - both: the migration claims DB for itself, without waiting; NEW is
//     copied beside DB (a copy the program may write, whatever rights DB
//     gives; DB itself is only read) and the copy checked in the same way,
//     the learner's fields of every ID of DB are carried into it, it
//     records the digest of the delivered bytes and is checked in turn; DB
//     is copied to BAK, the copy renamed over DB, and NEW deleted.
// On both roads the bytes put in place are the bytes checked: NEW itself is
// never opened as a database, only read as bytes, so nothing is made beside
// it, and what replaces it meanwhile never reaches DB or BAK. NEW is deleted
// at the end of a road only while it is still the file that was read
// and no other program holds SQLite's locks on it; a file that has taken
// its name, or one in use, is kept for a later start, which applies it.
// Every replacement is one rename, so a failure or a kill at any step leaves
// DB (the learner's data) and NEW as they were, or the road finished but for
// deleting NEW; the next start finishes it. Failures of the files and the
// databases come back in the outcome; any other exception (one thrown by
// progress or by the file hook) passes through.
VersionUpOutcome runVersionUp(const MigrationFiles &files, const QString &password, MigrationProgress &progress);
