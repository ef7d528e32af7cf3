// The study menu's sets over a connection it keeps open: every load reads the
// sets afresh, so a mark written meanwhile by another connection is seen; a
// database replaced under the same name gets a connection of its own.
#include "series/QuestionSets.h"
#include "support/Fixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Marks a question through a second connection, then reloads over the first load's connection to
// show that the reload reads the sets afresh instead of serving the earlier read.
TEST(QuestionSets, AReloadOverTheKeptConnectionSeesFreshMarks)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("q.db"));
    fixtures::writeQuestionDb(file, fixtures::smallQuestionSet());
    // No connection is passed in, so openQuestionSets makes one and hands it back in
    // first.connection for later reuse.
    QuestionSets first = openQuestionSets(file, fixtures::password());
    first.takuitu->MoveFirst();
    const QVariant id = first.takuitu->value(QStringLiteral("ID"));

    {
        ConnectionPtr other = Connection::open(file, fixtures::password());
        // The mark is written through a connection other than first.connection, so the reload can
        // only see it by reading the file again.
        other->execBound(QStringLiteral("UPDATE Main SET T1_Hantei = ? WHERE ID = ?"), {QStringLiteral("△"), id});
    }
    // Passing first.connection asks the loader to reuse it; the equality below shows it does so
    // while the file is unchanged.
    QuestionSets again = openQuestionSets(file, fixtures::password(), first.connection);
    EXPECT_EQ(again.connection, first.connection);
    ASSERT_TRUE(again.takuitu->Find(QStringLiteral("ID = ") + id.toString()));
    EXPECT_EQ(again.takuitu->text(QStringLiteral("T1_Hantei")), QStringLiteral("△"));
}

TEST(QuestionSets, AReplacedFileGetsANewConnection)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("q.db"));
    const QString replacement = dir.filePath(QStringLiteral("new.db"));
    fixtures::writeQuestionDb(file, fixtures::smallQuestionSet());
    // smallQuestionSet(false) leaves out the written questions, so the replacement's kijutu set is
    // empty and tells the two files apart.
    fixtures::writeQuestionDb(replacement, fixtures::smallQuestionSet(false));
    QuestionSets first = openQuestionSets(file, fixtures::password());
    const int written = first.kijutu->RecordCount();
    ASSERT_GT(written, 0);

    // The file is swapped under the same path while the first connection still refers to the old
    // one.
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_TRUE(QFile::rename(replacement, file));
    QuestionSets again = openQuestionSets(file, fixtures::password(), first.connection);
    EXPECT_NE(again.connection, first.connection);
    EXPECT_EQ(again.kijutu->RecordCount(), 0);
}

TEST(QuestionSets, PageCacheFollowsTheFileWithinBounds)
{
    struct Case {
        qint64 bytes, kib;
    };
    // Small files get a floor of 32 MiB and huge ones a ceiling of 512 MiB; a 100 MiB file (102400
    // KiB) maps to 115200 KiB, an eighth more than its size.
    const Case cases[] = {
        {0, 32 * 1024},
        {10 * 1024 * 1024, 32 * 1024},
        {100LL * 1024 * 1024, 115200},
        {4LL * 1024 * 1024 * 1024, 512 * 1024},
    };
    for (const Case &c : cases)
        EXPECT_EQ(pageCacheKiB(c.bytes), c.kib) << c.bytes;
}
