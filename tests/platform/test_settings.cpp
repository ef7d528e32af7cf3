// The settings store, its key table and the window-geometry convention.
#include "platform/AppTitle.h"
#include "platform/SettingKeys.h"
#include "platform/Settings.h"
#include "platform/Text.h"
#include "platform/WindowGeometry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QSet>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <sys/stat.h>

namespace {

const QString Series = QStringLiteral("Velbrio！シリーズ");
// Every test reads and writes under this one section; on disk it appears folded into the header
// together with the application name, as in "[app/settings]".
const QString Section = QStringLiteral("Settings");

// Gives each test its own settings folder and puts everything back after.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An ASSERT in SetUp stops the test before it can touch the real settings folder when the
        // temporary folder could not be made.
        ASSERT_TRUE(m_home.isValid());
        // Saved before being overwritten so TearDown can put the caller's environment back.
        m_previousHome = qgetenv("XDG_CONFIG_HOME");
        // Several tests call setAppTitle, which changes which edition the Key-based reads and
        // writes address, so the title is restored afterwards.
        m_previousTitle = AppTitle();
        // Pointing the config home at the temporary folder puts the store's file at
        // m_home/Velbrio/settings.ini, the path file() builds.
        qputenv("XDG_CONFIG_HOME", m_home.path().toLocal8Bit());
        // The reset must follow the environment change so the store picks up the new folder and
        // starts with nothing cached.
        resetSettingsStore();
    }
    void TearDown() override
    {
        // The environment is restored before the reset, so the store that the next test or program
        // code sees points at the original folder again.
        qputenv("XDG_CONFIG_HOME", m_previousHome);
        resetSettingsStore();
        setAppTitle(m_previousTitle);
    }
    // The path the store is expected to use; FileLivesUnderXdgConfigHome checks that
    // settingsFilePath() agrees.
    QString file() const { return m_home.path() + QStringLiteral("/Velbrio/settings.ini"); }
    QByteArray fileBytes() const
    {
        QFile f(file());
        // A missing or unreadable file gives an empty array, so byte comparisons still work before
        // the first write.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // What a program starting now would read: a store with nothing cached.
    QString readFresh(const QString &app, const QString &key)
    {
        resetSettingsStore();
        // "<absent>" is the default so a missing key can be told apart from a key stored with an
        // empty value, such as the "empty" case below.
        return ReadSetting(app, Section, key, QStringLiteral("<absent>"));
    }
    void writeFileDirectly(const QByteArray &bytes)
    {
        // Creates the store's folder first, since the file cannot be opened in a folder that does
        // not exist yet.
        QDir().mkpath(QFileInfo(file()).absolutePath());
        QFile f(file());
        // Truncate makes the file hold exactly the given bytes, as when another program replaces
        // the whole file.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

    // The folder and everything the store wrote into it go away when the fixture is destroyed,
    // after TearDown.
    QTemporaryDir m_home;
    QByteArray m_previousHome;
    QString m_previousTitle;
};

// Equal paths show the store builds its file name from XDG_CONFIG_HOME as read at reset time.
TEST_F(SettingsTest, FileLivesUnderXdgConfigHome) { EXPECT_EQ(settingsFilePath(), file()); }

TEST_F(SettingsTest, NamesAreComparedWithoutLetterCase)
{
    const QString edition = QStringLiteral("Velbrio！シリーズ_Qivora過去問題集");
    ASSERT_TRUE(WriteSetting(edition, Section, QStringLiteral("Show Tips at Startup"), QStringLiteral("0")));
    const char *spellings[][3] = {
        {"Velbrio！シリーズ_Qivora過去問題集", "settings", "show tips at startup"},
        {"VELBRIO！シリーズ_QIVORA過去問題集", "SETTINGS", "SHOW TIPS AT STARTUP"},
        {"velbrio！シリーズ_qivora過去問題集", "Settings", "Show Tips At Startup"},
    };
    for (const auto &s : spellings) {
        EXPECT_EQ(
            ReadSetting(QString::fromUtf8(s[0]), QString::fromUtf8(s[1]), QString::fromUtf8(s[2]), QStringLiteral("1")),
            QStringLiteral("0"))
            << s[0] << " / " << s[1] << " / " << s[2];
    }
    // Also after the program starts again, and when written under another spelling.
    EXPECT_EQ(readFresh(QStringLiteral("VELBRIO！シリーズ_qivora過去問題集"), QStringLiteral("SHOW TIPS at startup")),
              QStringLiteral("0"));
    // Writing under the upper-case spelling must replace the existing entry rather than add a
    // second one, so the original spelling then reads "1".
    ASSERT_TRUE(WriteSetting(edition.toUpper(), QStringLiteral("SETTINGS"), QStringLiteral("show tips at startup"),
                             QStringLiteral("1")));
    EXPECT_EQ(readFresh(edition, QStringLiteral("Show Tips at Startup")), QStringLiteral("1"));
    // Different editions are different applications.
    EXPECT_EQ(readFresh(QStringLiteral("Velbrio！シリーズ_Zopora過去問題集"), QStringLiteral("Show Tips at Startup")),
              QStringLiteral("<absent>"));
    // Full-width letters fold like half-width ones.
    ASSERT_TRUE(WriteSetting(QStringLiteral("ＡＰＰ"), Section, QStringLiteral("Ｋｅｙ"), QStringLiteral("v")));
    // Full-width "ＡＰＰ" and "Ｋｅｙ" are found under "ａｐｐ" and "ｋＥＹ", so folding covers full-width
    // letters as well.
    EXPECT_EQ(readFresh(QStringLiteral("ａｐｐ"), QStringLiteral("ｋＥＹ")), QStringLiteral("v"));
}

TEST_F(SettingsTest, ValuesAndNamesRoundTripThroughTheFile)
{
    // Each case pairs an application, key and value that the file format must keep exactly,
    // including blanks, separators, line breaks and backslashes.
    const struct {
        const char *app;
        const char *key;
        const char *value;
    } cases[] = {
        {"Velbrio！シリーズ_オプションパック", "JobunIndex", " 3"}, // leading blank kept
        {"Velbrio！シリーズ", "app.path", "C:\\Program Files\\Tesserin"},
        {"Velbrio！シリーズ", "NowRunning", "Qivora過去問題集Grandel"},
        {"Velbrio！シリーズ", "empty", ""},
        {"Velbrio！シリーズ", "trailing", "x  "},
        {"Velbrio！シリーズ", "equals", "a=b;c#d[e]"},
        {"Velbrio！シリーズ", "lines", "one\r\ntwo\nthree"},
        {"Velbrio！シリーズ", "escapes", "\\n is not a line break, nor is \\u0041"},
        {"odd/app=[name]", " key with blanks ", "v"},
        {"Velbrio！シリーズ", "　全角キー　", "全角の値　"},
        {"Velbrio！シリーズ", ";comment-like", "#also"},
    };
    // All values are written first and read afterwards, so every read finds its value among the
    // others in one file.
    for (const auto &c : cases)
        ASSERT_TRUE(
            WriteSetting(QString::fromUtf8(c.app), Section, QString::fromUtf8(c.key), QString::fromUtf8(c.value)))
            << c.key;
    // readFresh drops the cache before each read, so every value has to come back from the file
    // text, not from memory.
    for (const auto &c : cases)
        EXPECT_EQ(readFresh(QString::fromUtf8(c.app), QString::fromUtf8(c.key)), QString::fromUtf8(c.value)) << c.key;

    // The file is UTF-8 text a person can read.
    const QByteArray bytes = fileBytes();
    // Decoding and re-encoding gives the same bytes only when the file is valid UTF-8, so no other
    // encoding or byte escapes are used.
    EXPECT_EQ(QString::fromUtf8(bytes).toUtf8(), bytes);
    EXPECT_TRUE(bytes.contains(QStringLiteral("Qivora過去問題集Grandel").toUtf8()));
    // The header is written folded to lower case, with application and section joined by '/',
    // although the code wrote "Settings".
    EXPECT_TRUE(bytes.contains(QStringLiteral("[velbrio！シリーズ/settings]").toUtf8()));
}

TEST_F(SettingsTest, ReadsReturnTheDefaultAndWriteNothing)
{
    // An absent key returns the caller's default text unchanged.
    EXPECT_EQ(ReadSetting(Series, Section, QStringLiteral("NowRunning"), QStringLiteral("起動していません")),
              QStringLiteral("起動していません"));
    // The Key overloads return the default from the key table when nothing is stored.
    EXPECT_EQ(readSetting(Key::MainLeft), QStringLiteral("1000"));
    EXPECT_EQ(readSetting(Key::KogiWidth), QStringLiteral("1680"));
    EXPECT_EQ(readSetting(Key::optAll), QStringLiteral("True"));
    EXPECT_EQ(readSetting(Key::optRandom), QStringLiteral("False"));
    EXPECT_EQ(readSetting(Key::chkTimeLimit), QStringLiteral("0"));
    EXPECT_EQ(readSetting(Key::JobunIndex), QStringLiteral("0"));
    // Reads alone create neither the file nor its folder.
    EXPECT_FALSE(QFileInfo::exists(file()));
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(file()).absolutePath()));

    // With a file present, reading leaves it byte for byte as it was.
    ASSERT_TRUE(writeSetting(Key::VU, QStringLiteral("2")));
    const QByteArray before = fileBytes();
    // The inode is compared below because writes replace the file by rename, so any rewrite during
    // the reads would show as a new inode even with equal bytes.
    struct stat st1, st2;
    ASSERT_EQ(::stat(QFile::encodeName(file()).constData(), &st1), 0);
    // ShowTipsAtStartup is read for its default, which is "1"; only VU has a stored value.
    EXPECT_EQ(readSetting(Key::ShowTipsAtStartup), QStringLiteral("1"));
    EXPECT_EQ(readSetting(Key::VU), QStringLiteral("2"));
    ASSERT_EQ(::stat(QFile::encodeName(file()).constData(), &st2), 0);
    EXPECT_EQ(fileBytes(), before);
    EXPECT_EQ(st1.st_ino, st2.st_ino);
}

TEST_F(SettingsTest, ValueForms)
{
    setAppTitle(QStringLiteral("Qivora過去問題集"));
    ASSERT_TRUE(writeSettingFlag(Key::optRandom, true));
    ASSERT_TRUE(writeSettingFlag(Key::optJunban, false));
    ASSERT_TRUE(writeSetting(Key::chkTimeLimit, QStringLiteral("1")));
    ASSERT_TRUE(writeSettingNumber(Key::MainLeft, 1005));
    ASSERT_TRUE(writeSetting(Key::JobunIndex, Str(3)));
    resetSettingsStore();
    EXPECT_EQ(readSetting(Key::optRandom), QStringLiteral("True"));
    EXPECT_TRUE(readSettingFlag(Key::optRandom));
    EXPECT_EQ(readSetting(Key::optJunban), QStringLiteral("False"));
    EXPECT_FALSE(readSettingFlag(Key::optJunban));
    // A value written as plain text "1" reads back as the number 1.
    EXPECT_EQ(readSettingNumber(Key::chkTimeLimit), 1);
    EXPECT_EQ(readSetting(Key::MainLeft), QStringLiteral("1005"));
    EXPECT_EQ(readSetting(Key::JobunIndex), QStringLiteral(" 3"));
    EXPECT_EQ(roundHalfEven(readSettingNumber(Key::JobunIndex)), 3);
    // optAll has nothing stored here, so its table default "True" is what textFlag sees.
    EXPECT_TRUE(readSettingFlag(Key::optAll)) << "default True";

    const struct {
        const char *text;
        bool flag;
    } flags[] = {{"True", true}, {"true", true}, {"TRUE", true}, {"False", false}, {"false", false}, {"1", true},
                 {"-1", true},   {" 2", true},   {"0", false},   {"", false},      {"yes", false}};
    // The table shows the rule: "true" in any letter case or any non-zero number is true; "0",
    // empty text and other words such as "yes" are false.
    for (const auto &f : flags)
        EXPECT_EQ(textFlag(QString::fromUtf8(f.text)), f.flag) << f.text;
    EXPECT_EQ(flagText(true), QStringLiteral("True"));
    EXPECT_EQ(flagText(false), QStringLiteral("False"));
}

TEST_F(SettingsTest, EditionsKeepSeparateSetsAndShareTheSeriesKeys)
{
    setAppTitle(QStringLiteral("Qivora過去問題集"));
    // The edition's application name is the series name, an underscore and the title.
    EXPECT_EQ(editionAppName(), QStringLiteral("Velbrio！シリーズ_Qivora過去問題集"));
    ASSERT_TRUE(writeSettingFlag(Key::optRandom, true));
    ASSERT_TRUE(writeSettingNumber(Key::MainTop, 3000));
    ASSERT_TRUE(writeSetting(Key::NowRunning, QStringLiteral("Qivora過去問題集")));
    ASSERT_TRUE(writeSettingNumber(Key::TopMenu_Left, 4500));

    setAppTitle(QStringLiteral("Zopora過去問題集"));
    // optRandom and MainTop belong to the edition, so the other edition reads their defaults
    // "False" and "1000".
    EXPECT_EQ(readSetting(Key::optRandom), QStringLiteral("False"));
    EXPECT_EQ(readSetting(Key::MainTop), QStringLiteral("1000"));
    // NowRunning and TopMenu_Left belong to the series, so both editions see the same stored
    // values.
    EXPECT_EQ(readSetting(Key::NowRunning), QStringLiteral("Qivora過去問題集"));
    EXPECT_EQ(readSetting(Key::TopMenu_Left), QStringLiteral("4500"));
    ASSERT_TRUE(writeSettingNumber(Key::MainTop, 1500));

    setAppTitle(QStringLiteral("Qivora過去問題集"));
    EXPECT_EQ(readSetting(Key::MainTop), QStringLiteral("3000"));

    // The option pack's keys live under their own name, whatever the title.
    ASSERT_TRUE(writeSetting(Key::JobunIndex, QStringLiteral(" 2")));
    // JobunIndex is stored under the option pack's own application name, whichever title is set.
    EXPECT_EQ(ReadSetting(QStringLiteral("Velbrio！シリーズ_オプションパック"), Section, QStringLiteral("JobunIndex"),
                          QString()),
              QStringLiteral(" 2"));
    EXPECT_EQ(optionPackAppName(), QStringLiteral("Velbrio！シリーズ_オプションパック"));
    EXPECT_EQ(settingApplication(SettingScope::Series), Series);
}

TEST_F(SettingsTest, EveryWriteReachesTheFileAtOnce)
{
    // WriteSetting with no batch and no flush must already have changed the file when it returns.
    ASSERT_TRUE(WriteSetting(Series, Section, QStringLiteral("NowRunning"), QStringLiteral("Zopora過去問題集")));
    // No flush: what is on disk now is what survives an abrupt end.
    EXPECT_TRUE(fileBytes().contains(QStringLiteral("Zopora過去問題集").toUtf8()));
    ASSERT_TRUE(WriteSetting(Series, Section, QStringLiteral("NowRunning"), QStringLiteral("Qivora過去問題集")));
    // The second write replaces the old value in the file instead of adding to it.
    EXPECT_FALSE(fileBytes().contains(QStringLiteral("Zopora過去問題集").toUtf8()));

    // Written by rename: no temporary files are left behind, and the file is
    // private to the user.
    const QStringList entries = QDir(QFileInfo(file()).absolutePath()).entryList(QDir::Files | QDir::Hidden);
    // After a write only the store's file and its lock file may remain in the folder.
    for (const QString &e : entries)
        EXPECT_TRUE(e == QLatin1String("settings.ini") || e == QLatin1String("settings.ini.lock")) << qPrintable(e);
    // No group or other read/write bit may be set on the file.
    EXPECT_EQ(QFileInfo(file()).permissions() &
                  (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());
}

TEST_F(SettingsTest, SeesWhatTheOtherProgramWrote)
{
    ASSERT_TRUE(WriteSetting(Series, Section, QStringLiteral("NowRunning"), QStringLiteral("Qivora過去問題集")));
    EXPECT_EQ(ReadSetting(Series, Section, QStringLiteral("NowRunning"), QString()),
              QStringLiteral("Qivora過去問題集"));

    // The other program rewrites the file (by hand-made text, with its own
    // spelling of the names).
    writeFileDirectly(
        QStringLiteral("[Velbrio！シリーズ/Settings]\r\nNowRunning=Zopora過去問題集\r\nTopMenu_Left=2000\r\n"
                       "[Velbrio！シリーズ_オプションパック/Settings]\r\nJobunIndex= 4\r\n")
            .toUtf8());
    // The store notices the changed file without a reset, and the lower-case key still matches
    // "NowRunning".
    EXPECT_EQ(ReadSetting(Series, Section, QStringLiteral("nowrunning"), QString()),
              QStringLiteral("Zopora過去問題集"));
    EXPECT_EQ(readSetting(Key::JobunIndex), QStringLiteral(" 4"));

    // Our next write keeps what the other program wrote.
    ASSERT_TRUE(writeSettingNumber(Key::TopMenu_Top, 2500));
    EXPECT_EQ(readFresh(Series, QStringLiteral("TopMenu_Left")), QStringLiteral("2000"));
    EXPECT_EQ(readFresh(Series, QStringLiteral("TopMenu_Top")), QStringLiteral("2500"));
    EXPECT_EQ(readFresh(Series, QStringLiteral("NowRunning")), QStringLiteral("Zopora過去問題集"));

    // A file deleted behind our back reads as empty.
    ASSERT_TRUE(QFile::remove(file()));
    EXPECT_EQ(ReadSetting(Series, Section, QStringLiteral("TopMenu_Top"), QStringLiteral("1000")),
              QStringLiteral("1000"));
}

TEST_F(SettingsTest, AFailedWriteIsReportedAndRetried)
{
    // A folder where the file should be: it can be neither read nor replaced.
    ASSERT_TRUE(QDir().mkpath(file()));
    // The write reports failure by returning false and leaves a message in settingsError().
    EXPECT_FALSE(WriteSetting(Series, Section, QStringLiteral("NowRunning"), QStringLiteral("Qivora過去問題集")));
    EXPECT_FALSE(settingsError().isEmpty());
    EXPECT_TRUE(settingsError().contains(file()));
    // The reason is the one the failing call gave, not a generic one.
    EXPECT_TRUE(settingsError().contains(QString::fromLocal8Bit(std::strerror(EISDIR))))
        << settingsError().toStdString();
    EXPECT_FALSE(settingsError().contains(QString::fromLocal8Bit(std::strerror(EIO)))) << settingsError().toStdString();
    // The program goes on with the value it wrote.
    EXPECT_EQ(ReadSetting(Series, Section, QStringLiteral("NowRunning"), QString()),
              QStringLiteral("Qivora過去問題集"));
    // While the folder is still in the way, an explicit flush fails as well.
    EXPECT_FALSE(flushSettings());

    ASSERT_TRUE(QDir(file()).removeRecursively());
    // Once the obstacle is gone the pending value is written, the error text is cleared, and a
    // fresh read shows the value reached the disk.
    EXPECT_TRUE(flushSettings());
    EXPECT_TRUE(settingsError().isEmpty());
    EXPECT_EQ(readFresh(Series, QStringLiteral("NowRunning")), QStringLiteral("Qivora過去問題集"));
}

TEST_F(SettingsTest, FilesLeftByAKilledWriterAreRemovedByTheNextWrite)
{
    ASSERT_TRUE(WriteSetting(Series, Section, QStringLiteral("NowRunning"), QStringLiteral("a")));
    // What a writer killed before its rename leaves: a complete copy of the
    // store, password included.
    const QString dir = QFileInfo(file()).absolutePath();
    const QStringList abandoned = {QStringLiteral("settings.ini.Ab12Cd"), QStringLiteral("settings.ini.zzzzzz")};
    for (const QString &name : abandoned) {
        QFile f(dir + QLatin1Char('/') + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The contents mimic a full store copy; only their names decide whether the next write
        // removes them.
        f.write("[velbrio！シリーズ/settings]\ndbpassword=secret\n");
    }
    // Files of other names stay.
    QFile other(dir + QStringLiteral("/settings.ini.backup-by-hand"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();

    // This ordinary write is what clears the abandoned copies, while the store's file itself stays
    // and holds the new value.
    ASSERT_TRUE(WriteSetting(Series, Section, QStringLiteral("NowRunning"), QStringLiteral("b")));

    for (const QString &name : abandoned)
        EXPECT_FALSE(QFileInfo::exists(dir + QLatin1Char('/') + name)) << name.toStdString();
    EXPECT_TRUE(other.exists());
    EXPECT_TRUE(QFileInfo::exists(file()));
    EXPECT_EQ(readFresh(Series, QStringLiteral("NowRunning")), QStringLiteral("b"));
}

TEST_F(SettingsTest, ABatchWritesOnceAtTheEnd)
{
    {
        // While the batch object lives, writes go to memory only; the file is written once, when
        // it is destroyed at the closing brace.
        SettingsBatch batch;
        ASSERT_TRUE(writeSettingFlag(Key::optAll, false));
        ASSERT_TRUE(writeSettingFlag(Key::optBoro, true));
        // Values written inside the batch are already visible to reads.
        EXPECT_EQ(readSetting(Key::optBoro), QStringLiteral("True")) << "readable before the batch ends";
        // The file does not exist yet, so no write reached the disk during the batch.
        EXPECT_FALSE(QFileInfo::exists(file()));
    }
    // After the batch ends both values read back from the file.
    EXPECT_EQ(readFresh(editionAppName(), QStringLiteral("optBoro")), QStringLiteral("True"));
    EXPECT_EQ(readFresh(editionAppName(), QStringLiteral("optAll")), QStringLiteral("False"));
}

TEST(SettingKeyTable, EveryKeyIsDeclaredOnce)
{
    QSet<QString> seen;
    // Every entry needs a name and a default text; a null pointer would stop the loop at once
    // through ASSERT.
    for (const SettingKey &key : AllSettingKeys) {
        ASSERT_NE(key.name, nullptr);
        ASSERT_NE(key.defaultText, nullptr);
        // Keys of one application must differ also when folded.
        const QString id = QString::number(int(key.scope)) + QLatin1Char('/') + keyName(key).toCaseFolded();
        EXPECT_FALSE(seen.contains(id)) << key.name;
        seen.insert(id);
    }
    EXPECT_EQ(keyName(Key::ShowTipsAtStartup), QStringLiteral("Show Tips at Startup"));
    EXPECT_EQ(keyDefault(Key::NowRunning), QStringLiteral("起動していません"));
    EXPECT_EQ(keyDefault(Key::JobunHeight), QStringLiteral("7515"));
    EXPECT_EQ(keyDefault(Key::KogiHeight), QStringLiteral("1800"));
}

// Reuses the settings fixture, so each geometry test gets its own empty settings folder.
class GeometryTest : public SettingsTest {};

TEST_F(GeometryTest, FirstRunUsesTheDefaults)
{
    QWidget main, kogi, takuitu;
    restoreWindowGeometry(&main, Geometry::Main);
    // Positions and sizes are stored in twips, 15 per pixel: 1000 / 15 is about 66.7, which gives
    // 67, and 6500 / 15 is about 433.3, which gives 433.
    EXPECT_EQ(main.pos(), QPoint(67, 67));   // 1000 twips
    EXPECT_EQ(main.size(), QSize(433, 433)); // 6500 twips
    restoreWindowGeometry(&kogi, Geometry::Kogi);
    EXPECT_EQ(kogi.size(), QSize(112, 120)); // 1680 x 1800 twips
    // Takuitu has position keys only, so the size set here must survive the restore.
    takuitu.resize(321, 123);
    restoreWindowGeometry(&takuitu, Geometry::Takuitu);
    EXPECT_EQ(takuitu.pos(), QPoint(67, 67));
    EXPECT_EQ(takuitu.size(), QSize(321, 123)) << "a window without size keys keeps its size";
    // Restoring with defaults writes nothing to disk.
    EXPECT_FALSE(QFileInfo::exists(file()));
}

TEST_F(GeometryTest, SavesAndRestoresInTwips)
{
    setAppTitle(QStringLiteral("Qivora過去問題集"));
    QWidget w;
    w.move(100, 50);
    w.resize(300, 200);
    ASSERT_TRUE(saveWindowGeometry(&w, Geometry::Memo));
    // Each pixel value is multiplied by 15: left 100 gives 1500, top 50 gives 750, width 300 gives
    // 4500, height 200 gives 3000.
    EXPECT_EQ(readSetting(Key::MemoLeft), QStringLiteral("1500"));
    EXPECT_EQ(readSetting(Key::MemoTop), QStringLiteral("750"));
    EXPECT_EQ(readSetting(Key::MemoWidth), QStringLiteral("4500"));
    EXPECT_EQ(readSetting(Key::MemoHeight), QStringLiteral("3000"));

    QWidget again;
    // A new widget gets the same geometry back from the stored twips.
    restoreWindowGeometry(&again, Geometry::Memo);
    EXPECT_EQ(again.pos(), QPoint(100, 50));
    EXPECT_EQ(again.size(), QSize(300, 200));

    // Only Left and Top for a window that keeps no size.
    ASSERT_TRUE(saveWindowGeometry(&w, Geometry::Rireki));
    EXPECT_EQ(readSetting(Key::RirekiLeft), QStringLiteral("1500"));
    // Rireki keeps no size, so the width name is looked up directly and has to be absent.
    EXPECT_TRUE(ReadSetting(editionAppName(), Section, QStringLiteral("RirekiWidth"), QStringLiteral("<absent>")) ==
                QStringLiteral("<absent>"));
}

TEST_F(GeometryTest, StoredValuesAreAppliedAsTheyAre)
{
    ASSERT_TRUE(writeSetting(Key::ViewLeft, QStringLiteral("-30000")));
    ASSERT_TRUE(writeSetting(Key::ViewTop, QStringLiteral("600000")));
    QWidget w;
    restoreWindowGeometry(&w, Geometry::View);
    // Stored twips are divided by 15 and applied without being moved onto a screen: -30000 gives
    // -2000 and 600000 gives 40000.
    EXPECT_EQ(w.pos(), QPoint(-2000, 40000));
}

TEST_F(GeometryTest, AbsurdStoredNumbersGiveTheDefaultOrAWindowThatFitsTheDesktop)
{
    // A damaged or hand-edited file: huge, infinite and unreadable numbers.
    struct Case {
        const char *stored;
        // Only cases marked true have an exact expectation; for the others the test checks bounds
        // alone.
        bool usesDefault; // read as the key's default (6500 twips, 433 pixels)
    };
    const Case cases[] = {
        {"2147483647", false}, {"1e300", true},       {"-1e300", true},    {"nan", false},   {"inf", false},
        {"1e999", false},      {"-2147483649", true}, {"99999999", false}, {"-5000", false}, {"0", false},
    };
    // The primary screen's available area is the upper bound for the restored window size.
    const QSize desktop = QGuiApplication::primaryScreen()->availableGeometry().size();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        // All four Main keys get the same text, so position and size both come from the damaged
        // value.
        for (const SettingKey &key : {Key::MainLeft, Key::MainTop, Key::MainWidth, Key::MainHeight})
            ASSERT_TRUE(writeSetting(key, QString::fromUtf8(c.stored)));
        // Whatever the stored text, the number is finite and within int range; the true cases
        // (1e300, -1e300, -2147483649) give the default 6500.
        const double number = readSettingNumber(Key::MainWidth);
        EXPECT_TRUE(std::isfinite(number));
        EXPECT_LE(std::fabs(number), 2147483647.0);
        if (c.usesDefault) {
            EXPECT_EQ(number, 6500.0);
        }

        QWidget w;
        restoreWindowGeometry(&w, Geometry::Main);
        // The restored window is at least 100 by 100 pixels and no larger than the available
        // desktop, whatever the stored numbers.
        EXPECT_GE(w.width(), 100);
        EXPECT_GE(w.height(), 100);
        EXPECT_LE(w.width(), desktop.width());
        EXPECT_LE(w.height(), desktop.height());
        if (c.usesDefault) {
            EXPECT_EQ(w.pos(), QPoint(67, 67));
            EXPECT_EQ(w.size(), QSize(433, 433));
        }
    }
    // Every other number read into an int takes the same road.
    ASSERT_TRUE(writeSetting(Key::chkTimeLimit, QStringLiteral("1e300")));
    EXPECT_EQ(readSettingNumber(Key::chkTimeLimit), 0.0);
    ASSERT_TRUE(writeSetting(Key::ShowTipsAtStartup, QStringLiteral("-1e300")));
    EXPECT_EQ(readSettingNumber(Key::ShowTipsAtStartup), 1.0);
}

TEST_F(GeometryTest, NotSavedWhileMinimized)
{
    ASSERT_TRUE(writeSettingNumber(Key::KaisetuLeft, 3000));
    QWidget w;
    w.resize(200, 100);
    w.move(10, 10);
    w.show();
    w.setWindowState(Qt::WindowMinimized);
    ASSERT_TRUE(w.isMinimized());
    // Saving while minimized returns true yet writes nothing: KaisetuLeft keeps 3000 and
    // KaisetuWidth keeps its default 6500.
    EXPECT_TRUE(saveWindowGeometry(&w, Geometry::Kaisetu));
    EXPECT_EQ(readSetting(Key::KaisetuLeft), QStringLiteral("3000"));
    EXPECT_EQ(readSetting(Key::KaisetuWidth), QStringLiteral("6500"));

    // Maximized: the current values are written.
    w.setWindowState(Qt::WindowMaximized);
    ASSERT_FALSE(w.isMinimized());
    ASSERT_TRUE(saveWindowGeometry(&w, Geometry::Kaisetu));
    // Once maximized, the current x and width times 15 are written as numberText formats them.
    EXPECT_EQ(readSetting(Key::KaisetuLeft), numberText(w.x() * 15.0));
    EXPECT_EQ(readSetting(Key::KaisetuWidth), numberText(w.width() * 15.0));
}

TEST_F(GeometryTest, ChildWindowsArePlacedThroughTheirFrame)
{
    QMdiArea area;
    area.resize(800, 600);
    // addSubWindow wraps the widget in a QMdiSubWindow owned by the area, so it is not deleted
    // here.
    auto *child = new QWidget;
    QMdiSubWindow *sub = area.addSubWindow(child);
    area.show();
    ASSERT_TRUE(writeSetting(Key::PictureLeft, QStringLiteral("1500")));
    ASSERT_TRUE(writeSetting(Key::PictureTop, QStringLiteral("3000")));
    ASSERT_TRUE(writeSetting(Key::PictureWidth, QStringLiteral("4500")));
    ASSERT_TRUE(writeSetting(Key::PictureHeight, QStringLiteral("6000")));
    restoreWindowGeometry(child, Geometry::Picture);
    // Geometry goes to the sub-window frame, not the inner widget: 1500, 3000, 4500 and 6000 twips
    // give 100, 200, 300 and 400 pixels.
    EXPECT_EQ(sub->geometry(), QRect(100, 200, 300, 400));

    sub->move(20, 40);
    // Saving reads the frame's position: moving it to (20, 40) stores 300 and 600.
    ASSERT_TRUE(saveWindowGeometry(child, Geometry::Picture));
    EXPECT_EQ(readSetting(Key::PictureLeft), QStringLiteral("300"));
    EXPECT_EQ(readSetting(Key::PictureTop), QStringLiteral("600"));

    sub->showMinimized();
    sub->move(0, 0);
    // The minimized sub-window is skipped, so the move to (0, 0) is not saved.
    ASSERT_TRUE(saveWindowGeometry(child, Geometry::Picture));
    EXPECT_EQ(readSetting(Key::PictureLeft), QStringLiteral("300")) << "minimized child keeps its stored position";
}

} // namespace
