#pragma once
// Waiting until a program is held up by a lock: a test that must act while
// another process (or thread) waits for a lock on a file polls the kernel's
// list of locks, /proc/locks, where a waiter is listed with "->".
#include <QString>

#include <sys/types.h>

// Whether some process waits for a lock on the file a path names now; waits
// up to timeoutMs for one to appear.
bool waitForLockWaiter(const QString &file, int timeoutMs = 60000);

// Whether a thread of this process (its id as gettid gives it) sleeps now;
// waits up to timeoutMs for it to fall asleep. A database connection that
// finds the write lock held by another connection of the same process
// sleeps between its tries, and /proc/locks lists no waiter for it. False
// when the thread ends first.
bool waitForThreadAsleep(pid_t thread, int timeoutMs = 60000);
