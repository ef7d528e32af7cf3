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

// Whether a thread of this process (its id as gettid gives it) sleeps now;
// waits up to timeoutMs for it to fall asleep. A database connection that
// finds the write lock held by another connection of the same process
// sleeps between its tries, and /proc/locks lists no waiter for it. False
// when the thread ends first.
bool waitForThreadAsleep(pid_t thread, int timeoutMs = 60000);
