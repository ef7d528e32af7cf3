// "\"-separated data paths turned into native ones, names matched without
// regard to letter case.
#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each test gets a new temporary folder whose names mix letter case, such as _QIV, Qiv.INI and
// TIP.TXT, so that paths written in another case resolve only by matching without regard to case.
class PathsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here ends SetUp, and the test body then does not run.
        ASSERT_TRUE(m_dir.isValid());
        root = m_dir.path();
        // mkpath creates _QIV and its Text folder in one call.
        ASSERT_TRUE(QDir(root).mkpath(QStringLiteral("_QIV/Text")));
        ASSERT_TRUE(QDir(root).mkpath(QStringLiteral("pack")));
        touch(root + QStringLiteral("/_QIV/Qiv.INI"));
        touch(root + QStringLiteral("/pack/TIP.TXT"));
        touch(root + QStringLiteral("/pack/12.bmp"));
    }
    // Opening for writing creates an empty file. A failed ASSERT returns only from this helper, so
    // SetUp records the failure and goes on.
    static void touch(const QString &file)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QTemporaryDir m_dir;
    QString root;
};

TEST_F(PathsTest, ResolvesEachPartWithoutLetterCase)
{
    // Each written path is put after root, and the expected native path is compared with root put
    // before it. For example, root + "\_qiv\qiv.ini" must become root + "/_QIV/Qiv.INI".
    const struct {
        const char *written;
        const char *native;
    } cases[] = {
        {"\\_qiv\\qiv.ini", "/_QIV/Qiv.INI"},
        {"\\_QIV\\Qiv.INI", "/_QIV/Qiv.INI"}, // exists as written
        {"\\PACK\\tip.txt", "/pack/TIP.TXT"},
        {"\\pack\\12.bmp", "/pack/12.bmp"},
        {"\\_qiv\\text\\", "/_QIV/Text"},                         // trailing separator dropped
        {"\\\\_qiv\\\\qiv.ini", "/_QIV/Qiv.INI"},                 // doubled separators collapse
        {"/_qiv/QIV.ini", "/_QIV/Qiv.INI"},                       // native separators work too
        {"\\_qiv\\new\\Sub\\File.txt", "/_QIV/new/Sub/File.txt"}, // missing rest kept as written
        {"\\missing\\_qiv", "/missing/_qiv"},                     // nothing resolved past a missing part
        {"\\_qiv\\..\\PACK\\tip.txt", "/_QIV/../pack/TIP.TXT"},
    };
    for (const auto &c : cases) {
        // Streaming the written form names the failing case in the message.
        EXPECT_EQ(nativePath(root + QString::fromUtf8(c.written)), root + QString::fromUtf8(c.native)) << c.written;
    }
    EXPECT_EQ(nativePath(QString()), QString());
}

TEST_F(PathsTest, FileAndFolderExistence)
{
    // The lookups ignore letter case but tell files from folders: "\_qiv" is a folder, so
    // fileExists is false and dirExists is true.
    EXPECT_TRUE(fileExists(root + QStringLiteral("\\_qiv\\QIV.ini")));
    EXPECT_FALSE(fileExists(root + QStringLiteral("\\_qiv")));
    EXPECT_TRUE(dirExists(root + QStringLiteral("\\_qiv")));
    EXPECT_FALSE(dirExists(root + QStringLiteral("\\_qiv\\qiv.ini")));
    EXPECT_FALSE(dirExists(root + QStringLiteral("\\_zop")));
    EXPECT_FALSE(fileExists(root + QStringLiteral("\\_qiv\\zop.ini")));
}

// AppPath is shared state, so the test saves it and sets it back at the end.
TEST(Paths, AppPathCanBePointedElsewhere)
{
    const QString previous = AppPath();
    setAppPath(QStringLiteral("/opt/tesserin/"));
    // The trailing separator is dropped: "/opt/tesserin/" becomes "/opt/tesserin".
    EXPECT_EQ(AppPath(), QStringLiteral("/opt/tesserin"));
    // An empty path gives back a non-empty default without a trailing '/'.
    setAppPath(QString());
    EXPECT_FALSE(AppPath().isEmpty());
    EXPECT_FALSE(AppPath().endsWith(QLatin1Char('/')));
    setAppPath(previous);
}

} // namespace
