// The edition table and the edition ini reader.
#include "series/Edition.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Buttons 0 to 5 each map to a folder; buttons 3 and 5 have a folder but an empty code and title,
// and are not on sale.
TEST(EditionTable, ButtonsFoldersCodesAndTitles)
{
    const struct {
        int button;
        const char *folder, *code, *title;
        bool onSale;
    } expected[] = {
        {0, "\\_zop", "zop", "Zopora過去問題集", true},
        {1, "\\_qiv", "qiv", "Qivora過去問題集", true},
        {2, "\\_wym", "wym", "Wymora過去問題集", true},
        {3, "\\_zop_p", "", "", false},
        {4, "\\_qiv_p", "qiv_p", "Qivora過去問題集Grandel", true},
        {5, "\\_wym_p", "", "", false},
    };
    // The count is checked first because the loop only visits the six listed buttons, so an added
    // button would otherwise go unchecked.
    ASSERT_EQ(EditionButtonCount, 6);
    for (const auto &e : expected) {
        const EditionEntry *entry = editionForButton(e.button);
        // ASSERT stops this test before a null entry is dereferenced, and the button number is
        // printed so the failing row can be found.
        ASSERT_NE(entry, nullptr) << e.button;
        EXPECT_EQ(entry->folderName(), QString::fromUtf8(e.folder));
        EXPECT_EQ(entry->editionCode(), QString::fromUtf8(e.code));
        EXPECT_EQ(entry->runningTitle(), QString::fromUtf8(e.title));
        EXPECT_EQ(entry->onSale, e.onSale);
    }
    // Indices one step outside 0..5, on both sides, give null rather than an entry.
    EXPECT_EQ(editionForButton(-1), nullptr);
    EXPECT_EQ(editionForButton(6), nullptr);
}

TEST(EditionTable, DataPathAndIniPath)
{
    QTemporaryDir program;
    // The folder and the file are created in upper case, while the paths below are built in lower
    // case with backslashes.
    ASSERT_TRUE(QDir(program.path()).mkpath(QStringLiteral("_QIV")));
    QFile ini(program.path() + QStringLiteral("/_QIV/QIV.INI"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.close();

    // The entry's folder name is appended as it stands, leading backslash included: program +
    // "\_qiv".
    const QString dataPath = editionDataPath(program.path(), *editionForButton(1));
    EXPECT_EQ(dataPath, program.path() + QStringLiteral("\\_qiv"));
    // Data path, a backslash, the edition code and ".ini" are joined: ...\_qiv + "\qiv.ini".
    const QString iniPath = editionIniPath(dataPath, QStringLiteral("qiv"));
    EXPECT_EQ(iniPath, program.path() + QStringLiteral("\\_qiv\\qiv.ini"));
    EXPECT_TRUE(fileExists(iniPath)) << "found without regard to letter case";
    // nativePath turns the backslash, lower-case path into the file's actual spelling on disk,
    // ".../_QIV/QIV.INI", which is the name QFile reports.
    EXPECT_EQ(nativePath(iniPath), ini.fileName());
}

// Each test gets its own temporary folder, and write() truncates the same qiv.ini on every call,
// so a test can loop over many contents.
class EditionIniTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString write(const QByteArray &bytes)
    {
        const QString file = m_dir.filePath(QStringLiteral("qiv.ini"));
        QFile f(file);
        // gtest's ASSERT macros cannot be used in a function that returns a value, so a failed
        // open is only recorded and the path is still returned.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        return file;
    }
    // Ten items behind 13-character labels, one per line.
    static QByteArray iniText(const QString &choiceCount = QStringLiteral("4"),
                              const QString &noticeRate = QStringLiteral("0.25"),
                              const QString &dataVersion = QStringLiteral("1.02"), int items = 10)
    {
        // Every label is 13 characters wide, including the full-width title label. The BaseUrl
        // item is wrapped in double quotes so its commas stay in the value. Values such as " 45
        // sec" and "none" check that the reader keeps the leading number and reads 45 and 0.
        const QString lines[] = {
            QStringLiteral("問題集名称　　　　　　　＝Qivora過去問題集"),
            QStringLiteral("ChoiceCount  ") + choiceCount,
            QStringLiteral("DbFileName  =\\qiv.db"),
            QStringLiteral("\"BaseUrl     =https://www.example.com/qivora/?a=1,b=2\""),
            QStringLiteral("LimitItimon = 45 sec"),
            QStringLiteral("LimitGosya  =120.5"),
            QStringLiteral("LimitKijutu =none"),
            QStringLiteral("SoundFile   =\\alarm.wav"),
            QStringLiteral("NoticeRate  =") + noticeRate,
            QStringLiteral("DataVersion =") + dataVersion,
        };
        QString text;
        // Passing items below 10 drops the trailing lines, which lets a test build a file that is
        // too short. Every line ends in CRLF, and the text is encoded as UTF-8.
        for (int i = 0; i < items; ++i)
            text += lines[i] + QStringLiteral("\r\n");
        return text.toUtf8();
    }
    QTemporaryDir m_dir;
};

TEST_F(EditionIniTest, ReadsTheTenItems)
{
    EditionIni ini;
    // error and kind start out holding failure values, so the test can see that a successful read
    // clears error and sets kind to None.
    QString error = QStringLiteral("stale");
    EditionIniError kind = EditionIniError::Unreadable;
    ASSERT_TRUE(readEditionIni(write(iniText()), &ini, &error, &kind)) << qPrintable(error);
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(kind, EditionIniError::None);
    EXPECT_EQ(ini.EditionTitle, QStringLiteral("Qivora過去問題集"));
    EXPECT_EQ(ini.ChoiceCount, 4);
    EXPECT_EQ(ini.DbFileName, QStringLiteral("\\qiv.db"));
    EXPECT_EQ(ini.BaseUrl, QStringLiteral("https://www.example.com/qivora/?a=1,b=2"));
    EXPECT_EQ(ini.TimeLimitItimon, 45);
    EXPECT_EQ(ini.TimeLimitGosya, 120.5);
    EXPECT_EQ(ini.TimeLimitKijutu, 0);
    EXPECT_EQ(ini.SoundFileName, QStringLiteral("\\alarm.wav"));
    // NoticeRate is kept as its text, whereas DataVersion is parsed as a number.
    EXPECT_EQ(ini.NoticeRate, QStringLiteral("0.25"));
    EXPECT_DOUBLE_EQ(ini.DataVersion, 1.02);
}

TEST_F(EditionIniTest, LabelsAreThirteenCharactersWhateverTheyHold)
{
    // Items of exactly 13 characters give empty values; blanks before an
    // item are skipped; "5" right behind the label is the statement count.
    const QByteArray text = "TitleLabel:::\r\n"
                            "   ChoiceCount  5\r\n"
                            "1234567890123,BaseUrl======https://h/,a123456789012 5,b1234567890123x,"
                            "c123456789012,SoundFile====\\a.wav,NoticeRate===1,DataVersion==2\n";
    EditionIni ini;
    QString error;
    // The kind pointer is left out here. The file has a final line ending in a bare LF, and
    // comma-separated items on a single line, so both line endings and comma splitting are
    // exercised.
    ASSERT_TRUE(readEditionIni(write(text), &ini, &error)) << qPrintable(error);
    EXPECT_EQ(ini.EditionTitle, QString());
    EXPECT_EQ(ini.ChoiceCount, 5);
    EXPECT_EQ(ini.DbFileName, QString());
    EXPECT_EQ(ini.BaseUrl, QStringLiteral("https://h/"));
    EXPECT_EQ(ini.TimeLimitItimon, 5);
    // "b1234567890123x" is 15 characters. The first 13, "b123456789012", are the label, which
    // leaves "3x".
    EXPECT_EQ(ini.TimeLimitGosya, 3); // "3x": the leading number
    EXPECT_EQ(ini.TimeLimitKijutu, 0);
    EXPECT_EQ(ini.SoundFileName, QStringLiteral("\\a.wav"));
    EXPECT_EQ(ini.NoticeRate, QStringLiteral("1"));
    EXPECT_EQ(ini.DataVersion, 2);
}

TEST_F(EditionIniTest, ReadsCp932Files)
{
    // Labels in ASCII, the title in code page 932 bytes (Zopora過去問題集).
    QByteArray text = "EditionTitle=Zopora\x89\xDF\x8B\x8E\x96\xE2\x91\xE8\x8F\x57\r\n";
    // Everything except the title is ASCII, so only the title depends on the file being decoded as
    // code page 932.
    text += "ChoiceCount =5\r\nDbFileName  =\\zop.db\r\nBaseUrl     =https://www.example.com/zopora/\r\n"
            "LimitItimon =60\r\nLimitGosya  =180\r\nLimitKijutu =600\r\nSoundFile   =\\alarm.wav\r\n"
            "NoticeRate  =0\r\nDataVersion =1.05\r\n";
    EditionIni ini;
    QString error;
    ASSERT_TRUE(readEditionIni(write(text), &ini, &error)) << qPrintable(error);
    EXPECT_EQ(ini.EditionTitle, QStringLiteral("Zopora過去問題集"));
    EXPECT_EQ(ini.ChoiceCount, 5);
    EXPECT_EQ(ini.TimeLimitKijutu, 600);
}

// Every bad file must fail with its own error kind, name the file's path in the message, and leave
// the output EditionIni as it was.
TEST_F(EditionIniTest, BadFilesAreClearErrorsNamingTheFile)
{
    const struct {
        const char *what;
        QByteArray text;
        EditionIniError kind;
    } cases[] = {
        {"ChoiceCount 0", iniText(QStringLiteral("0")), EditionIniError::BadChoiceCount},
        {"ChoiceCount 6", iniText(QStringLiteral("6")), EditionIniError::BadChoiceCount},
        {"ChoiceCount 5.5", iniText(QStringLiteral("5.5")), EditionIniError::BadChoiceCount},
        {"ChoiceCount -1", iniText(QStringLiteral("-1")), EditionIniError::BadChoiceCount},
        {"ChoiceCount missing", iniText(QStringLiteral("")), EditionIniError::BadChoiceCount},
        {"ChoiceCount text", iniText(QStringLiteral("four")), EditionIniError::BadChoiceCount},
        {"nine items", iniText(QStringLiteral("4"), QStringLiteral("0"), QStringLiteral("1"), 9),
         EditionIniError::TooFewItems},
        {"empty file", QByteArray(), EditionIniError::TooFewItems},
        {"NoticeRate text", iniText(QStringLiteral("4"), QStringLiteral("often")), EditionIniError::NotANumber},
        {"DataVersion text", iniText(QStringLiteral("4"), QStringLiteral("0"), QStringLiteral("v1")),
         EditionIniError::NotANumber},
    };
    for (const auto &c : cases) {
        const QString file = write(c.text);
        EditionIni ini;
        // This sentinel shows that nothing is stored on failure, even when the items before the
        // bad one parsed correctly.
        ini.EditionTitle = QStringLiteral("untouched");
        QString error;
        EditionIniError kind = EditionIniError::None;
        EXPECT_FALSE(readEditionIni(file, &ini, &error, &kind)) << c.what;
        EXPECT_EQ(kind, c.kind) << c.what;
        EXPECT_TRUE(error.contains(file)) << c.what << ": " << qPrintable(error);
        EXPECT_EQ(ini.EditionTitle, QStringLiteral("untouched")) << c.what;
    }
    // Together with 0, 6, 5.5 and -1 being refused above, accepting 1, 3 and 5 pins ChoiceCount to
    // the whole numbers 1 through 5. A null error pointer is accepted.
    for (const char *count : {"1", "5", "3"}) {
        EditionIni ini;
        EXPECT_TRUE(readEditionIni(write(iniText(QString::fromUtf8(count))), &ini, nullptr)) << count;
    }

    // No file is ever written under this name, so the read fails before any content is reached;
    // that is why a null ini is acceptable here.
    const QString missing = m_dir.filePath(QStringLiteral("zop.ini"));
    QString error;
    EditionIniError kind = EditionIniError::None;
    EXPECT_FALSE(readEditionIni(missing, nullptr, &error, &kind));
    EXPECT_EQ(kind, EditionIniError::Unreadable);
    EXPECT_TRUE(error.contains(missing));
}

TEST(EditionIniData, TheDeliveredDemoEditionsRead)
{
    for (const char *code : {"qiv", "zop"}) {
        const QString file = QStringLiteral(TESSERIN_SOURCE_DIR "/data/%1/%1.ini").arg(QString::fromUtf8(code));
        // The demo ini files come from data/ in the source tree. A code whose file is absent is
        // skipped, so the test still passes without them.
        if (!QFile::exists(file))
            continue;
        EditionIni ini;
        QString error;
        EXPECT_TRUE(readEditionIni(file, &ini, &error)) << code << ": " << qPrintable(error);
        EXPECT_TRUE(ini.EditionTitle.endsWith(QStringLiteral("過去問題集"))) << qPrintable(ini.EditionTitle);
        // The database name is built from the edition code, giving "\qiv.db" for qiv.
        EXPECT_EQ(ini.DbFileName, QStringLiteral("\\%1.db").arg(QString::fromUtf8(code)));
    }
}

} // namespace
