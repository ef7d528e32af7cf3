#include "support/LockWaits.h"

#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QThread>

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {

// Whether a field of /proc/locks, "<major>:<minor>:<inode>" with the
// device numbers in hex and the inode in decimal, names that file. Inode
// numbers repeat from one file system to the next, so the device counts.
bool namesFile(const QByteArray &field, dev_t device, ino_t inode)
{
    const QList<QByteArray> parts = field.split(':');
    if (parts.size() != 3)
        return false;
    bool majorRead = false;
    bool minorRead = false;
    bool inodeRead = false;
    const uint fieldMajor = parts[0].toUInt(&majorRead, 16);
    const uint fieldMinor = parts[1].toUInt(&minorRead, 16);
    const qulonglong fieldInode = parts[2].toULongLong(&inodeRead, 10);
    return majorRead && minorRead && inodeRead && fieldMajor == major(device) && fieldMinor == minor(device) &&
           fieldInode == quint64(inode);
}

// The state letter of /proc/self/task/<id>/stat ('R' running, 'S' asleep,
// ...), or 0 when the thread is gone. It follows the name in parentheses,
// which may hold blanks and parentheses of its own.
char threadState(pid_t thread)
{
    QFile stat(QStringLiteral("/proc/self/task/%1/stat").arg(thread));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.readAll();
    const int nameEnd = line.lastIndexOf(')');
    return nameEnd >= 0 && nameEnd + 2 < line.size() ? line.at(nameEnd + 2) : 0;
}

} // namespace

bool listsLockWaiter(const QByteArray &locks, dev_t device, ino_t inode)
{
    // A line is "<n>: [-> ]<kind> <mode> <type> <pid> <file> <start> <end>";
    // a waiting request has "->" after the number.
    for (const QByteArray &line : locks.split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 2 || fields[1] != "->")
            continue;
        for (const QByteArray &field : fields) {
            if (namesFile(field, device, inode))
                return true;
        }
    }
    return false;
}

bool waitForLockWaiter(const QString &file, int timeoutMs)
{
    struct stat st;
    if (::stat(QFile::encodeName(file).constData(), &st) != 0)
        return false;
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        QFile locks(QStringLiteral("/proc/locks"));
        if (locks.open(QIODevice::ReadOnly) && listsLockWaiter(locks.readAll(), st.st_dev, st.st_ino))
            return true;
        if (timer.elapsed() > timeoutMs)
            return false;
        QThread::msleep(5);
    }
}

bool waitForThreadAsleep(pid_t thread, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        const char state = threadState(thread);
        if (state == 'S')
            return true;
        if (state == 0 || timer.elapsed() > timeoutMs)
            return false;
        QThread::msleep(1);
    }
}
