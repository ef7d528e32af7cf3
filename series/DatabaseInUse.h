#pragma once
// Which running program of the series is using a question database, so that
// a migration never replaces a database under a window that has it open.
// Every program (Tesserin and TesserinOp) holds a shared claim on the
// database from before it opens it until the program ends; a migration takes
// the claim exclusively, without waiting, and gives it up when it is done.
// A claim is a lock of the open file description on one byte of the
// database file, away from the bytes SQLite locks: it ends with its
// process, however that ends, it leaves no file behind, and SQLite's own
// locking never sees it.
#include <QString>

struct stat;

// Which file a path names: the same device and inode are the same file,
// whatever name it has now.
struct FileIdentity {
    quint64 device = 0;
    quint64 inode = 0;
    bool operator==(const FileIdentity &o) const { return device == o.device && inode == o.inode; }
    bool operator!=(const FileIdentity &o) const { return !(*this == o); }
};
// The file a stat(2) record describes.
FileIdentity fileIdentityOf(const struct stat &st);
// The file a native path names now (following a link); false when there is
// none.
bool identifyFile(const QString &nativeFile, FileIdentity *id);

// Holds the shared claim on the database a native path names, for as long as
// this process runs. While a migration holds the database it waits for the
// migration to end, then claims the file that has the name by then (never
// the one the migration replaced). A claim already held on that file is
// kept; one this process held under the same name on an earlier file is
// given up. A path that names no file, or a file system without locks,
// leaves nothing held: opening the database says what is wrong.
void holdDatabaseInUse(const QString &nativeDb);
// Gives up every shared claim this process holds (the tests' fresh start).
void releaseDatabasesInUse();

// A migration's claim on the database a native path names, tried once and
// without waiting; given up when the object goes.
class MigrationClaim {
public:
    enum class State {
        // No other program's claim is seen. It is held exclusively, except
        // on a file the learner may not write (another program's claim is
        // still seen there, where the file can be read) and on a file
        // system without locks (where nobody can claim anything): both are
        // Taken with nothing held.
        Taken,
        InUse,     // another program (or another window of this one) has it open
        Migrating, // another migration holds it
        NoFile,    // nothing has the name
    };
    explicit MigrationClaim(const QString &nativeDb);
    ~MigrationClaim();
    MigrationClaim(const MigrationClaim &) = delete;
    MigrationClaim &operator=(const MigrationClaim &) = delete;

    State state() const { return m_state; }

private:
    int m_fd = -1;
    State m_state = State::NoFile;
};

// Waits until no migration holds the database a native path names.
void waitWhileMigrating(const QString &nativeDb);

// One start at a time applies a delivered database to an edition folder:
// the start holds the folder's turn from before it looks at the folder's
// files until it is done with them, and a start that finds another holding
// it waits. The turn is a lock of the folder itself (flock(2) of an open
// file description): it ends with its process, however that ends, leaves no
// file behind, and needs no right to write the folder. A folder that cannot
// be opened, or a file system without locks, leaves nothing held.
class DeliveryTurn {
public:
    explicit DeliveryTurn(const QString &nativeFolder);
    ~DeliveryTurn();
    DeliveryTurn(const DeliveryTurn &) = delete;
    DeliveryTurn &operator=(const DeliveryTurn &) = delete;

private:
    int m_fd = -1;
};
