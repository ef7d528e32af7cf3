// The tests' wait for a process held up by a lock (tests/support/LockWaits.h):
// it must see a waiter on the very file or folder it is given, of any kind of
// lock, and no other, or a test acts before the program it drives waits.
#include "support/LockWaits.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/sysmacros.h>
#include <thread>
#include <unistd.h>

namespace {

TEST(LockWaits, AWaiterCountsOnlyOnTheSameDeviceAndInode)
{
    const dev_t device = makedev(0xfe, 0x01);
    const ino_t inode = 10953003;
    const QByteArray held = "1: OFDLCK ADVISORY  READ  -1 fe:01:10953003 1073742848 1073742848\n";
    const struct {
        const char *name;
        QByteArray locks;
        dev_t device;
        bool waiting;
    } cases[] = {
        {"only held", held, device, false},
        {"a waiting fcntl lock", held + "1: -> OFDLCK ADVISORY  WRITE -1 fe:01:10953003 1073742848 1073742848\n",
         device, true},
        {"a waiting flock",
         "2: FLOCK  ADVISORY  WRITE 4242 fe:01:10953003 0 EOF\n"
         "2: -> FLOCK  ADVISORY  WRITE 4243 fe:01:10953003 0 EOF\n",
         device, true},
        {"a waiter on the same inode of another device",
         held + "1: -> OFDLCK ADVISORY  WRITE -1 fe:00:10953003 1073742848 1073742848\n"
                "3: -> POSIX  ADVISORY  WRITE 4244 08:01:10953003 0 EOF\n",
         device, false},
        {"device numbers in hex", "4: -> POSIX  ADVISORY  WRITE 4245 103:1f:10953003 0 EOF\n", makedev(0x103, 0x1f),
         true},
        {"device numbers read as decimal", "4: -> POSIX  ADVISORY  WRITE 4245 259:31:10953003 0 EOF\n",
         makedev(0x103, 0x1f), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(listsLockWaiter(c.locks, c.device, inode), c.waiting) << c.name;
}

TEST(LockWaits, SeesAWaiterForAFlockOnAFolder)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QByteArray path = QFile::encodeName(folder.path());
    const int holder = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    // A second open description of the folder conflicts with the first,
    // even in this process.
    std::thread waiter([&] {
        const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::flock(fd, LOCK_EX);
        ::close(fd);
    });
    const bool seen = waitForLockWaiter(folder.path());
    ::close(holder);
    waiter.join();
    EXPECT_TRUE(seen);
}

} // namespace
