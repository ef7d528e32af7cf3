#pragma once
// Waiting until a program is held up by a lock: a test that must act while
// another process (or thread) waits for a lock on a file polls the kernel's
// list of locks, /proc/locks, where a waiter is listed with "->".
#include <QString>

// Whether some process waits for a lock on the file a path names now; waits
// up to timeoutMs for one to appear.
bool waitForLockWaiter(const QString &file, int timeoutMs = 60000);
