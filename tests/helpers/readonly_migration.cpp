// The migration of a delivered database on an edition folder that cannot be
// written, for the migration tests. The folder is mounted read-only in
// namespaces of this process's own: a user namespace takes a process with a
// single thread, and the forked child of a test program that runs threads
// may call nothing but async-signal-safe functions, so the tests start this
// fresh program. Inside a user namespace of its own it needs no root;
// nothing outside the process sees the mount.
//
// Standard input: three lines, the data path and the database file name as
// migrationFiles takes them, and the database password (kept off the
// command line, which every user can read); then, optionally, a fourth line
// naming a file step of the migration: the folder is writable until the
// migration reaches that step, and read-only from there on.
// Standard output: the number of the road runVersionUp took on the first
// line, 1 or 0 for whether the delivered file was left on the second, its
// reason after them.
// Exit status: 0 when the migration ran; kNoMount when no read-only folder
// can be made here, with the call that failed and why on standard error;
// kStepNotReached when the migration never took the step named.
#include "main/Migration.h"
#include "platform/Paths.h"

#include <QFile>
#include <cerrno>
#include <clocale>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

constexpr int kNoMount = 77;
constexpr int kStepNotReached = 3;

// A call on the way to the read-only folder that failed, and its errno.
struct MountError {
    std::string call;
    int error;
};

void check(bool ok, const std::string &call)
{
    if (!ok)
        throw MountError{call, errno};
}

void writeProcFile(const std::string &file, const std::string &text)
{
    const int fd = ::open(file.c_str(), O_WRONLY | O_CLOEXEC);
    check(fd >= 0, "open " + file);
    const bool written = ::write(fd, text.data(), text.size()) == ssize_t(text.size());
    const int error = errno;
    ::close(fd);
    errno = error;
    check(written, "write " + file);
}

std::string identityMap(unsigned id) { return std::to_string(id) + ' ' + std::to_string(id) + " 1"; }

// A user namespace of our own, with our ids mapped onto themselves, lets an
// ordinary user mount in the mount namespace made with it. Root, where user
// namespaces are refused, makes the mount namespace alone.
void enterNamespaces()
{
    const uid_t uid = ::getuid();
    const gid_t gid = ::getgid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
        check(::geteuid() == 0, "unshare(CLONE_NEWUSER | CLONE_NEWNS)");
        check(::unshare(CLONE_NEWNS) == 0, "unshare(CLONE_NEWNS)");
        return;
    }
    writeProcFile("/proc/self/setgroups", "deny");
    writeProcFile("/proc/self/uid_map", identityMap(uid));
    writeProcFile("/proc/self/gid_map", identityMap(gid));
}

// The flags of the folder's mount that a remount must repeat: in a user
// namespace the ones the mount came with are locked, and a remount that
// would drop one is refused.
unsigned long keptFlags(const std::string &folder)
{
    struct statvfs st;
    check(::statvfs(folder.c_str(), &st) == 0, "statvfs " + folder);
    const struct {
        unsigned long mounted, flag;
    } kept[] = {{ST_NOSUID, MS_NOSUID},   {ST_NODEV, MS_NODEV},           {ST_NOEXEC, MS_NOEXEC},
                {ST_NOATIME, MS_NOATIME}, {ST_NODIRATIME, MS_NODIRATIME}, {ST_RELATIME, MS_RELATIME}};
    unsigned long flags = (st.f_flag & (ST_NOATIME | ST_RELATIME)) ? 0 : MS_STRICTATIME;
    for (const auto &k : kept)
        flags |= (st.f_flag & k.mounted) ? k.flag : 0;
    return flags;
}

// Mounts made from here on are seen by this process alone.
void keepMountsPrivate()
{
    check(::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0, "mount / MS_REC | MS_PRIVATE");
}

void bindOverItself(const std::string &folder)
{
    check(::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) == 0, "mount MS_BIND " + folder);
}

// A fresh mount of the folder over what it is, made read-only. A mount
// through which a file is open for writing cannot become read-only (the
// migration holds its claims on the databases open that way), a fresh one
// has none.
void mountReadOnly(const std::string &folder)
{
    const unsigned long kept = keptFlags(folder);
    bindOverItself(folder);
    check(::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY | kept, nullptr) == 0,
          "mount MS_REMOUNT | MS_BIND | MS_RDONLY " + folder);
}

// The lines of standard input, as text; step is empty when there is no
// fourth line.
bool readRequest(QString *dataPath, QString *dbFileName, QString *password, QString *step)
{
    for (QString *line : {dataPath, dbFileName, password}) {
        std::string text;
        if (!std::getline(std::cin, text))
            return false;
        *line = QString::fromStdString(text);
    }
    std::string text;
    if (std::getline(std::cin, text))
        *step = QString::fromStdString(text);
    return true;
}

} // namespace

int main()
{
    // The reasons of failed calls in the words the test program, a Qt
    // application, uses for them.
    std::setlocale(LC_ALL, "");
    QString dataPath, dbFileName, password, step;
    if (!readRequest(&dataPath, &dbFileName, &password, &step)) {
        std::cerr << "expected the data path, the database file name and the password on standard input\n";
        return 2;
    }
    const std::string folder = QFile::encodeName(nativePath(dataPath)).toStdString();
    try {
        enterNamespaces();
        keepMountsPrivate();
        // A folder that turns read-only at a step is mounted at once all the
        // same: where no mount can be made, nothing has been migrated yet.
        if (step.isEmpty())
            mountReadOnly(folder);
        else
            bindOverItself(folder);
    } catch (const MountError &e) {
        std::cerr << e.call << ": " << std::strerror(e.error) << '\n';
        return kNoMount;
    }
    bool reached = false;
    if (!step.isEmpty()) {
        setMigrationFileHook([&](const QString &at) {
            if (at == step && !reached) {
                reached = true;
                mountReadOnly(folder);
            }
        });
    }
    MigrationProgress quiet;
    VersionUpOutcome outcome;
    try {
        outcome = runVersionUp(migrationFiles(dataPath, dbFileName), password, quiet);
    } catch (const MountError &e) {
        std::cerr << e.call << ": " << std::strerror(e.error) << '\n';
        return kNoMount;
    }
    if (!step.isEmpty() && !reached) {
        std::cerr << "the migration never reached step " << step.toStdString() << '\n';
        return kStepNotReached;
    }
    std::cout << int(outcome.road) << '\n'
              << int(outcome.deliveredLeft) << '\n'
              << outcome.reason.toStdString() << std::flush;
    return 0;
}
