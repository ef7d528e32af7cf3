#include "series/DatabaseInUse.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// The byte the claims lock. SQLite locks a database file at 1 GiB: the
// pending byte 0x40000000, the reserved byte after it and the 510 shared
// bytes from 0x40000002, so [0x40000000, 0x40000200) is its own; a lock
// anywhere there would stall or mislead its readers and writers. The
// claim's byte lies past that range (a lock past the end of a smaller file
// is allowed and changes nothing in it).
constexpr off_t kClaimByte = 0x40000000 + 0x400;

struct flock claimLock(short type)
{
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = kClaimByte;
    lock.l_len = 1;
    return lock;
}

// A system call made again while a signal interrupts it; its result.
template <typename Call> int unlessInterrupted(Call call)
{
    for (;;) {
        const int result = call();
        if (result >= 0 || errno != EINTR)
            return result;
    }
}

// Locks of the open file description, not of the process: closing another
// descriptor of the file (SQLite's own) never drops them, and a second
// description in this same process conflicts like another program.
bool setClaim(int fd, short type, bool wait)
{
    struct flock lock = claimLock(type);
    return unlessInterrupted([&] { return ::fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &lock); }) == 0;
}

// The kind of claim another description holds against an exclusive one:
// F_RDLCK, F_WRLCK, or F_UNLCK when there is none (any more); -1 when the
// file system cannot tell.
int claimHeldAgainst(int fd)
{
    struct flock lock = claimLock(F_WRLCK);
    if (::fcntl(fd, F_OFD_GETLK, &lock) != 0)
        return -1;
    return lock.l_type;
}

int openFile(const QString &nativeFile, int flags)
{
    const QByteArray name = QFile::encodeName(nativeFile);
    return unlessInterrupted([&] { return ::open(name.constData(), flags | O_CLOEXEC); });
}

// Whether the path still names the file open as fd, which is then *open:
// a claim on a file the name has left (a migration renamed another file
// over it) guards nothing.
bool stillNamed(int fd, const QString &nativeFile, FileIdentity *open)
{
    struct stat st;
    FileIdentity named;
    if (::fstat(fd, &st) != 0 || !identifyFile(nativeFile, &named))
        return false;
    *open = fileIdentityOf(st);
    return named == *open;
}

struct Held {
    QString file;
    FileIdentity identity;
    int fd = -1;
};

std::vector<Held> &heldClaims()
{
    static std::vector<Held> held;
    return held;
}

} // namespace

FileIdentity fileIdentityOf(const struct stat &st)
{
    FileIdentity id;
    id.device = quint64(st.st_dev);
    id.inode = quint64(st.st_ino);
    return id;
}

bool identifyFile(const QString &nativeFile, FileIdentity *id)
{
    struct stat st;
    if (::stat(QFile::encodeName(nativeFile).constData(), &st) != 0)
        return false;
    *id = fileIdentityOf(st);
    return true;
}

void holdDatabaseInUse(const QString &nativeDb)
{
    std::vector<Held> &held = heldClaims();
    for (;;) {
        FileIdentity named;
        if (!identifyFile(nativeDb, &named))
            return;
        for (auto it = held.begin(); it != held.end();) {
            if (it->identity == named)
                return;
            if (it->file == nativeDb) {
                // The name has gone to another file since: this program
                // no longer uses the one it claimed.
                ::close(it->fd);
                it = held.erase(it);
            } else {
                ++it;
            }
        }
        const int fd = openFile(nativeDb, O_RDONLY);
        if (fd < 0)
            return;
        if (!setClaim(fd, F_RDLCK, true)) {
            ::close(fd);
            return;
        }
        FileIdentity claimed;
        if (stillNamed(fd, nativeDb, &claimed)) {
            held.push_back({nativeDb, claimed, fd});
            return;
        }
        ::close(fd);
    }
}

void releaseDatabasesInUse()
{
    for (const Held &h : heldClaims())
        ::close(h.fd);
    heldClaims().clear();
}

MigrationClaim::MigrationClaim(const QString &nativeDb)
{
    for (;;) {
        m_fd = openFile(nativeDb, O_RDWR);
        if (m_fd < 0 && errno == ENOENT)
            return;
        bool canHold = m_fd >= 0;
        // A database file the learner may not write is still asked, though
        // the claim cannot be held on it: a window that has it open is
        // seen all the same.
        if (!canHold && (m_fd = openFile(nativeDb, O_RDONLY)) < 0) {
            m_state = errno == ENOENT ? State::NoFile : State::Taken;
            return;
        }
        if (canHold && setClaim(m_fd, F_WRLCK, false)) {
            FileIdentity claimed;
            if (stillNamed(m_fd, nativeDb, &claimed)) {
                m_state = State::Taken;
                return;
            }
        } else {
            const int held = claimHeldAgainst(m_fd);
            if (held == F_RDLCK || held == F_WRLCK) {
                m_state = held == F_RDLCK ? State::InUse : State::Migrating;
                ::close(m_fd);
                m_fd = -1;
                return;
            }
            if (held == -1 || !canHold) {
                // A file system without locks: nobody can claim anything
                // on it, and the migration goes on as it always has.
                m_state = State::Taken;
                return;
            }
        }
        // The claim ended, or the name moved to another file, while it was
        // asked: ask again.
        ::close(m_fd);
        m_fd = -1;
    }
}

MigrationClaim::~MigrationClaim()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

void waitWhileMigrating(const QString &nativeDb)
{
    const int fd = openFile(nativeDb, O_RDONLY);
    if (fd < 0)
        return;
    // A shared claim is granted once the migration's exclusive one has gone.
    setClaim(fd, F_RDLCK, true);
    ::close(fd);
}

DeliveryTurn::DeliveryTurn(const QString &nativeFolder)
{
    m_fd = openFile(nativeFolder, O_RDONLY | O_DIRECTORY);
    // A directory opens only for reading, which an fcntl write lock refuses;
    // flock takes it all the same, and its lock belongs to this description
    // alone, so a second start in this very process waits like another one.
    if (m_fd < 0 || unlessInterrupted([this] { return ::flock(m_fd, LOCK_EX); }) == 0)
        return;
    ::close(m_fd);
    m_fd = -1;
}

DeliveryTurn::~DeliveryTurn()
{
    if (m_fd >= 0)
        ::close(m_fd);
}
