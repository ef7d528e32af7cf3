#pragma once
// Waiting until a program is held up by a lock: a test that must act while
// another process (or thread) waits for a lock on a file or a folder polls
// the kernel's list of locks, /proc/locks, where a waiter is listed with
// "->". Locks of every kind are seen alike: fcntl(2) locks of a process or
// of an open file description, and flock(2) locks.
#include <QByteArray>
#include <QString>
#include <sys/types.h>

// Whether some process waits for a lock on the file (or folder) a path names
// now; waits up to timeoutMs for one to appear.
bool waitForLockWaiter(const QString &file, int timeoutMs = 60000);

// Whether a list of locks in the form of /proc/locks has a request waiting
// for a lock on the file of that device (st_dev) and inode.
bool listsLockWaiter(const QByteArray &locks, dev_t device, ino_t inode);
