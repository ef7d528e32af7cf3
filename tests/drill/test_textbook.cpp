// The textbook jump: the edition's enciphered textbook is deciphered into
// the private work folder only, opened in our own PDF window at the first
// place of the reference text (which also goes onto the clipboard), and
// removed again when the jump is closed, at the end command and at start;
// a missing, damaged or wrongly keyed textbook gives a message and no window.
#include "drill/TextbookJump.h"
#include "drill/TextbookWindow.h"
#include "main/Globals.h"
#include "main/Textbook.h"
#include "platform/MsgBox.h"
#include "platform/SettingKeys.h"
#include "platform/TextbookCipher.h"
#include "support/EditionFixture.h"

#include <QClipboard>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

QByteArray readAll(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString &file, const QByteArray &bytes)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A one-page PDF with a line of text, made here.
QByteArray smallPdf(const QString &line)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("t.pdf"));
    {
        QPdfWriter writer(file);
        QPainter p(&writer);
        QFont font;
        font.setFamilies({QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP")});
        font.setPointSize(12);
        p.setFont(font);
        p.drawText(QRect(0, 0, writer.width(), writer.height() / 4), Qt::AlignLeft | Qt::TextWordWrap, line);
    }
    return readAll(file);
}

// Every file below a folder (native paths).
QStringList filesBelow(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    return files;
}

// The permission bits of a file or folder.
unsigned modeOf(const QString &path)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return 0xFFFF;
    return unsigned(st.st_mode) & 07777u;
}

using fixtures::screenshotPath;

const char *const kReference = "##第2章-3節##表現の自由##";

class TextbookTest : public fixtures::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        m_previousDataPath = DataPath;
        DataPath = folder.path() + QStringLiteral("/_tst");
        QDir().mkpath(DataPath);
        removeTextbookLeftovers();
    }

    void releaseSharedState() override
    {
        closeTextbook();
        DataPath = m_previousDataPath;
    }

    QString bt() const { return DataPath + QStringLiteral("/bt"); }

    // Opens the jump expecting the failure message; returns its reason line.
    QString failedJump()
    {
        ScriptedMsgBox box{vbOK};
        EXPECT_FALSE(openTextbookAt(QString::fromUtf8(kReference)));
        EXPECT_EQ(box.count(), 1);
        EXPECT_EQ(textbookWindow(), nullptr);
        EXPECT_TRUE(textbookWorkFolder().isEmpty() || filesBelow(textbookWorkFolder()).isEmpty());
        if (box.count() != 1)
            return QString();
        const QStringList lines = box.last().text.split(QLatin1Char('\n'));
        EXPECT_EQ(lines.value(0), QStringLiteral("テキストを開けませんでした。"));
        return lines.value(1);
    }

    fixtures::ProgramFolder folder;

private:
    QString m_previousDataPath;
};

} // namespace

// ---- the cipher ------------------------------------------------------------------------

TEST(TextbookCipher, RoundTripAndEveryKindOfFailure)
{
    QByteArray plain(70000, '\0');
    for (char &c : plain)
        c = char(QRandomGenerator::global()->bounded(256));
    const QString key = QStringLiteral("abcdefghij");
    const QByteArray once = encipherTextbook(plain, key);
    const QByteArray twice = encipherTextbook(plain, key);
    ASSERT_FALSE(once.isEmpty());
    EXPECT_NE(once, twice); // a fresh salt and nonce every time
    EXPECT_EQ(once.indexOf(plain.left(64)), -1);

    TextbookCipherError error = TextbookCipherError::CipherFailed;
    EXPECT_EQ(decipherTextbook(once, key, &error), plain);
    EXPECT_EQ(error, TextbookCipherError::None);
    EXPECT_EQ(decipherTextbook(twice, key, &error), plain);

    EXPECT_TRUE(decipherTextbook(once, QStringLiteral("abcdefghik"), &error).isEmpty());
    EXPECT_EQ(error, TextbookCipherError::WrongKey);

    struct Damage {
        const char *what;
        int offset; // negative: from the end
    };
    const Damage damages[] = {{"content", 1000}, {"tag", -3}, {"iteration count", 8}, {"salt", 12}};
    for (const Damage &d : damages) {
        QByteArray broken = once;
        const int at = d.offset < 0 ? int(broken.size()) + d.offset : d.offset + (d.offset == 1000 ? 45 : 0);
        broken[at] = char(broken[at] ^ 0x20);
        EXPECT_TRUE(decipherTextbook(broken, key, &error).isEmpty()) << d.what;
        EXPECT_NE(error, TextbookCipherError::None) << d.what;
    }
    QByteArray cut = once.left(once.size() - 100);
    EXPECT_TRUE(decipherTextbook(cut, key, &error).isEmpty());
    EXPECT_EQ(error, TextbookCipherError::Damaged);
    EXPECT_TRUE(decipherTextbook(QByteArray("%PDF-1.4 not ours"), key, &error).isEmpty());
    EXPECT_EQ(error, TextbookCipherError::NotATextbook);

    // An empty book survives the round trip too.
    EXPECT_TRUE(decipherTextbook(encipherTextbook(QByteArray(), key), key, &error).isEmpty());
    EXPECT_EQ(error, TextbookCipherError::None);
}

TEST(TextbookCipher, TheSettingOverridesTheBuiltInKey)
{
    QTemporaryDir config;
    const QByteArray previous = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    EXPECT_FALSE(builtInTextbookKey().isEmpty());
    EXPECT_EQ(textbookKey(), builtInTextbookKey());
    ASSERT_TRUE(writeSetting(Key::TextbookKey, QStringLiteral("zyxwvutsrq")));
    EXPECT_EQ(textbookKey(), QStringLiteral("zyxwvutsrq"));
    qputenv("XDG_CONFIG_HOME", previous);
}

// ---- the jump ----------------------------------------------------------------------------

TEST_F(TextbookTest, AWrongKeyAMissingOrDamagedTextbookGivesTheMessageAndNoWindow)
{
    EXPECT_EQ(failedJump(), QStringLiteral("テキストのファイル（%1）が見つかりません。").arg(bt()));

    const QByteArray pdf = smallPdf(QString::fromUtf8(kReference));
    writeAll(bt(), encipherTextbook(pdf, QStringLiteral("otherkeyxx")));
    EXPECT_EQ(failedJump(), QStringLiteral("テキストの鍵（設定 TextbookKey）が正しくありません。"));

    QByteArray damaged = encipherTextbook(pdf, textbookKey());
    damaged[damaged.size() / 2] = char(damaged[damaged.size() / 2] ^ 1);
    writeAll(bt(), damaged);
    EXPECT_EQ(failedJump(), QStringLiteral("テキストのファイル（%1）が壊れています。").arg(bt()));

    writeAll(bt(), encipherTextbook(QByteArray("no pdf at all"), textbookKey()));
    EXPECT_EQ(failedJump(), QStringLiteral("テキストのファイル（%1）をPDFとして読み込めません。").arg(bt()));
}

TEST_F(TextbookTest, TheSettingsKeyOpensABookEncipheredWithIt)
{
    writeAll(bt(), encipherTextbook(smallPdf(QString::fromUtf8(kReference)), QStringLiteral("zyxwvutsrq")));
    ASSERT_TRUE(writeSetting(Key::TextbookKey, QStringLiteral("zyxwvutsrq")));
    ScriptedMsgBox box;
    ASSERT_TRUE(openTextbookAt(QString::fromUtf8(kReference)));
    ASSERT_NE(textbookWindow(), nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(textbookWindow()->hitPage() == 0, 10000);
}

TEST_F(TextbookTest, ThePlainBookLivesOnlyInThePrivateFolderUntilTheJumpCloses)
{
    const QByteArray pdf = smallPdf(QStringLiteral("序文 ") + QString::fromUtf8(kReference));
    writeAll(bt(), encipherTextbook(pdf, textbookKey()));
    ScriptedMsgBox box;
    ASSERT_TRUE(openTextbookAt(QString::fromUtf8(kReference)));
    EXPECT_EQ(box.count(), 0);

    const QString file = decipheredTextbookFile();
    ASSERT_FALSE(file.isEmpty());
    EXPECT_EQ(readAll(file), pdf);
    EXPECT_EQ(modeOf(file), 0600u);
    EXPECT_EQ(modeOf(textbookWorkFolder()), 0700u);
    // Nothing deciphered next to the program or the edition.
    EXPECT_EQ(filesBelow(folder.path()), QStringList({bt()}));

    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8(kReference));
    ASSERT_NE(textbookWindow(), nullptr);
    EXPECT_TRUE(textbookWindow()->isVisible());
    EXPECT_EQ(textbookWindow()->searchText(), QString::fromUtf8(kReference));

    // A second jump deciphers afresh and keeps one window.
    QPointer<TextbookWindow> first = textbookWindow();
    ASSERT_TRUE(openTextbookAt(QStringLiteral("序文")));
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(filesBelow(textbookWorkFolder()), QStringList({file}));

    closeTextbook();
    EXPECT_EQ(textbookWindow(), nullptr);
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_FALSE(QFile::exists(textbookWorkFolder()));

    // The end command and the next start remove what a jump left behind.
    ASSERT_TRUE(openTextbookAt(QString::fromUtf8(kReference)));
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_TRUE(removeTextbookLeftovers());
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(filesBelow(folder.path()), QStringList({bt()}));
}

#ifdef TESSERIN_DEMO_PRISTINE_DIR
TEST_F(TextbookTest, TheDemoTextbookShowsEveryReferenceItsExplanationsCite)
{
    ASSERT_TRUE(QFile::copy(QStringLiteral(TESSERIN_DEMO_PRISTINE_DIR "/zop-bt"), bt()));
    ScriptedMsgBox box;
    const char *const references[] = {"##第1章-3節##虚偽表示##", "##第4章-2節##法定相続分##",
                                      "##第7章-1節##個人情報の定義##", kReference};
    for (const char *reference : references) {
        ASSERT_TRUE(openTextbookAt(QString::fromUtf8(reference))) << reference;
        TextbookWindow *window = textbookWindow();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->searchText(), QString::fromUtf8(reference));
        QTRY_VERIFY_WITH_TIMEOUT(window->hitPage() >= 0, 10000);
        EXPECT_FALSE(window->hitRectangles().isEmpty()) << reference;
    }
    TextbookWindow *window = textbookWindow();
    ASSERT_TRUE(openTextbookAt(QString::fromUtf8(kReference)));
    window = textbookWindow();
    QTRY_VERIFY_WITH_TIMEOUT(window->hitPage() >= 0, 10000);
    QTest::qWait(200);
    EXPECT_TRUE(window->grab().save(screenshotPath(QStringLiteral("textbook-window.png"))));
    EXPECT_EQ(box.count(), 0);
}
#endif
