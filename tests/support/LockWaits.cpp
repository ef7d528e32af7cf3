#include "support/LockWaits.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <sys/stat.h>

namespace {

// A line of /proc/locks names the file as "<major>:<minor>:<inode>" (the
// device in hex); a waiting request has "->" after the number.
bool listsWaiter(const QByteArray &locks, ino_t inode)
{
    const QByteArray suffix = ':' + QByteArray::number(quint64(inode));
    for (const QByteArray &line : locks.split('\n')) {
        if (!line.contains("->"))
            continue;
        for (const QByteArray &field : line.simplified().split(' ')) {
            if (field.count(':') == 2 && field.endsWith(suffix))
                return true;
        }
    }
    return false;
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

bool waitForLockWaiter(const QString &file, int timeoutMs)
{
    struct stat st;
    if (::stat(QFile::encodeName(file).constData(), &st) != 0)
        return false;
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        QFile locks(QStringLiteral("/proc/locks"));
        if (locks.open(QIODevice::ReadOnly) && listsWaiter(locks.readAll(), st.st_ino))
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
