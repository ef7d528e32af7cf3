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
