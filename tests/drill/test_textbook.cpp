// The textbook jump: the edition's enciphered textbook is deciphered into
// the private work folder only, opened in our own PDF window at the first
// place of the reference text (which also goes onto the clipboard), and
// removed again when the jump is closed, at the end command and at start;
// a missing, damaged or wrongly keyed textbook gives a message and no window.
#include "drill/TextbookJump.h"
#include "drill/TextbookWindow.h"
#include "drill/frmKaisetu.h"
#include "main/Globals.h"
#include "main/Textbook.h"
#include "platform/Forms.h"
#include "platform/MsgBox.h"
#include "platform/SettingKeys.h"
#include "platform/TextbookCipher.h"
#include "support/EditionFixture.h"
#include "support/Waits.h"

#include <QBuffer>
#include <QClipboard>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

using namespace tesserin;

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

// The fields of a textbook's header, where the cipher lays them out.
constexpr int kVersionAt = 4;
constexpr int kIterationsAt = 5;
constexpr int kSaltAt = 9;
constexpr int kNonceAt = 25;
constexpr int kKeyCheckAt = 37;
constexpr int kChecksumAt = 45;

void flipBit(QByteArray &book, int at, char bit) { book[at] = char(book[at] ^ bit); }

// Writes another iteration count into a book and a checksum that matches
// it: a header changed on purpose rather than by accident.
void forgeIterations(QByteArray &book, quint32 count)
{
    for (int i = 0; i < 4; ++i)
        book[kIterationsAt + i] = char(count >> (8 * (3 - i)));
    const QByteArray sum = QCryptographicHash::hash(book.left(kChecksumAt), QCryptographicHash::Sha256);
    book.replace(kChecksumAt, 16, sum.left(16));
}

// Content that compresses to nothing useful, the same on every run.
QByteArray noise(qint64 size, quint32 seed)
{
    QByteArray bytes((size + 3) / 4 * 4, '\0');
    QRandomGenerator(seed).fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
    bytes.truncate(size);
    return bytes;
}

// The highest resident size of this process so far, in bytes (Linux).
qint64 peakResidentSize()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return -1;
}

// Starts the peak over from the present resident size; false where the
// kernel does not offer it.
bool restartPeakResidentSize()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

QByteArray sha256Of(const QString &file)
{
    QFile f(file);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    return f.open(QIODevice::ReadOnly) && hash.addData(&f) ? hash.result() : QByteArray();
}

// A PDF of several MB: a page with a picture of noise, which no
// compression makes small.
QByteArray bigPdf()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("big.pdf"));
    {
        QImage picture(2000, 2000, QImage::Format_RGB32);
        const QByteArray pixels = noise(picture.sizeInBytes(), 11);
        std::copy(pixels.constBegin(), pixels.constEnd(), reinterpret_cast<char *>(picture.bits()));
        QPdfWriter writer(file);
        QPainter p(&writer);
        p.drawImage(QRect(0, 0, writer.width(), writer.width()), picture);
    }
    return readAll(file);
}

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

TEST(TextbookCipher, ADamagedHeaderIsToldAsDamageBeforeAnyKeyIsDerived)
{
    const QString key = QStringLiteral("abcdefghij");
    const QByteArray book = encipherTextbook(QByteArray(5000, 'x'), key);
    ASSERT_FALSE(book.isEmpty());
    struct Case {
        const char *what;
        std::function<void(QByteArray &)> change;
        TextbookCipherError expected;
        int derivations; // keys derived before the answer
    };
    const Case cases[] = {
        // 200,000 becomes 8,588,608: seconds of derivation, then the key blamed.
        {"a bit of the iteration count", [](QByteArray &b) { flipBit(b, kIterationsAt + 1, '\x80'); },
         TextbookCipherError::Damaged, 0},
        {"a bit of the salt", [](QByteArray &b) { flipBit(b, kSaltAt + 7, 0x04); }, TextbookCipherError::Damaged, 0},
        {"a bit of the nonce", [](QByteArray &b) { flipBit(b, kNonceAt, 0x01); }, TextbookCipherError::Damaged, 0},
        {"a bit of the key check", [](QByteArray &b) { flipBit(b, kKeyCheckAt + 2, 0x10); },
         TextbookCipherError::Damaged, 0},
        {"a bit of the checksum", [](QByteArray &b) { flipBit(b, kChecksumAt + 15, 0x01); },
         TextbookCipherError::Damaged, 0},
        {"the format version", [](QByteArray &b) { b[kVersionAt] = '\x01'; }, TextbookCipherError::NotATextbook, 0},
        {"a header cut short", [](QByteArray &b) { b.truncate(kChecksumAt); }, TextbookCipherError::Damaged, 0},
        // A count outside the range is refused even under a matching checksum.
        {"iterations 99,999", [](QByteArray &b) { forgeIterations(b, 99999); }, TextbookCipherError::Damaged, 0},
        {"iterations 1,000,001", [](QByteArray &b) { forgeIterations(b, 1000001); }, TextbookCipherError::Damaged, 0},
        {"iterations 0", [](QByteArray &b) { forgeIterations(b, 0); }, TextbookCipherError::Damaged, 0},
        // The bounds themselves are worked through: the key derived with
        // them is another key, so the key check does not match.
        {"iterations 100,000", [](QByteArray &b) { forgeIterations(b, 100000); }, TextbookCipherError::WrongKey, 1},
        {"iterations 1,000,000", [](QByteArray &b) { forgeIterations(b, 1000000); }, TextbookCipherError::WrongKey, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray broken = book;
        c.change(broken);
        const int before = textbookKeyDerivations();
        TextbookCipherError error = TextbookCipherError::None;
        EXPECT_TRUE(decipherTextbook(broken, key, &error).isEmpty());
        EXPECT_EQ(error, c.expected);
        EXPECT_EQ(textbookKeyDerivations() - before, c.derivations);
    }

    // Only a sound header with another key blames the key.
    const int before = textbookKeyDerivations();
    TextbookCipherError error = TextbookCipherError::None;
    EXPECT_TRUE(decipherTextbook(book, QStringLiteral("abcdefghik"), &error).isEmpty());
    EXPECT_EQ(error, TextbookCipherError::WrongKey);
    EXPECT_EQ(textbookKeyDerivations() - before, 1);
}

TEST(TextbookCipher, AFileOverTheSizeLimitIsDamagedBeforeAnythingIsRead)
{
    const QString key = QStringLiteral("abcdefghij");
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bt"));
    writeAll(file, encipherTextbook(QByteArray(1000, 'x'), key));
    // Sparse: the size is there, the blocks are not.
    ASSERT_TRUE(QFile::resize(file, kMaxTextbookFileSize + 1));

    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    QByteArray plain;
    QBuffer out(&plain);
    out.open(QIODevice::WriteOnly);
    const int before = textbookKeyDerivations();
    EXPECT_EQ(decipherTextbook(in, out, key), TextbookCipherError::Damaged);
    EXPECT_EQ(textbookKeyDerivations(), before);
    EXPECT_EQ(in.pos(), 0);
    EXPECT_TRUE(plain.isEmpty());
}

TEST(TextbookCipher, StreamsBooksOfEverySizeFromFileToFile)
{
    const QString key = QStringLiteral("abcdefghij");
    QTemporaryDir dir;
    // Around the size of the pieces deciphered at a time, and several of them.
    const qint64 sizes[] = {0, 1, 65535, 65536, 65537, 5 * 1024 * 1024 + 7};
    for (qint64 size : sizes) {
        SCOPED_TRACE(size);
        const QByteArray plain = noise(size, quint32(size));
        writeAll(dir.filePath(QStringLiteral("bt")), encipherTextbook(plain, key));
        QFile in(dir.filePath(QStringLiteral("bt")));
        QFile out(dir.filePath(QStringLiteral("bt.pdf")));
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        EXPECT_EQ(decipherTextbook(in, out, key), TextbookCipherError::None);
        out.close();
        EXPECT_EQ(readAll(out.fileName()), plain);
    }
}

TEST(TextbookCipher, DeciphersABigBookInBoundedMemory)
{
    if (!restartPeakResidentSize() || peakResidentSize() < 0)
        GTEST_SKIP() << "the kernel offers no peak resident size to restart";
    const QString key = QStringLiteral("abcdefghij");
    const qint64 size = 32 * 1024 * 1024;
    QTemporaryDir dir;
    const QString bt = dir.filePath(QStringLiteral("bt"));
    const QString pdf = dir.filePath(QStringLiteral("bt.pdf"));
    QByteArray expected;
    {
        const QByteArray plain = noise(size, 7);
        expected = QCryptographicHash::hash(plain, QCryptographicHash::Sha256);
        writeAll(bt, encipherTextbook(plain, key));
    }

    ASSERT_TRUE(restartPeakResidentSize());
    const qint64 start = peakResidentSize();
    {
        QFile in(bt);
        QFile out(pdf);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        EXPECT_EQ(decipherTextbook(in, out, key), TextbookCipherError::None);
    }
    // Holding the book whole (or its plain content) would add 32 MiB or more.
    EXPECT_LT(peakResidentSize() - start, 8 * 1024 * 1024);
    EXPECT_EQ(sha256Of(pdf), expected);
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
    EXPECT_TRUE(QTest::qWaitFor([] { return textbookWindow()->hitPage() == 0; }, fixtures::kPatienceMs));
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

TEST_F(TextbookTest, DamageAndSizeAreToldAsDamageAtOnceAndOnlyAnotherKeyBlamesTheKey)
{
    const QByteArray pdf = smallPdf(QString::fromUtf8(kReference));
    const QByteArray book = encipherTextbook(pdf, textbookKey());
    const QString damaged = QStringLiteral("テキストのファイル（%1）が壊れています。").arg(bt());
    const QString wrongKey = QStringLiteral("テキストの鍵（設定 TextbookKey）が正しくありません。");
    auto flipped = [&](int at, char bit) {
        QByteArray b = book;
        flipBit(b, at, bit);
        writeAll(bt(), b);
    };
    struct Case {
        const char *what;
        std::function<void()> write;
        QString reason;
        int derivations;
    };
    const Case cases[] = {
        {"iteration count 8,588,608", [&] { flipped(kIterationsAt + 1, '\x80'); }, damaged, 0},
        {"salt", [&] { flipped(kSaltAt, 0x01); }, damaged, 0},
        {"key check", [&] { flipped(kKeyCheckAt + 7, 0x40); }, damaged, 0},
        {"checksum", [&] { flipped(kChecksumAt + 3, 0x02); }, damaged, 0},
        {"over 256 MiB",
         [&] {
             writeAll(bt(), book);
             // Sparse: the size is there, the blocks are not.
             ASSERT_TRUE(QFile::resize(bt(), kMaxTextbookFileSize + 1));
         },
         damaged, 0},
        {"enciphered with another key", [&] { writeAll(bt(), encipherTextbook(pdf, QStringLiteral("otherkeyxx"))); },
         wrongKey, 1},
    };
    // The key derivation is the slow part of opening a book (the forged
    // iteration count would make it take seconds): damage told with no key
    // derived is told at once, whatever else the machine is doing.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(bt());
        c.write();
        const int before = textbookKeyDerivations();
        EXPECT_EQ(failedJump(), c.reason);
        EXPECT_EQ(textbookKeyDerivations() - before, c.derivations);
    }
}

TEST_F(TextbookTest, ABigBookIsDecipheredWholeAndABadTagLeavesNoPlainFile)
{
    const QByteArray pdf = bigPdf();
    ASSERT_GT(pdf.size(), 3 * 1024 * 1024);
    const QByteArray book = encipherTextbook(pdf, textbookKey());
    writeAll(bt(), book);
    ScriptedMsgBox none;
    ASSERT_TRUE(openTextbookAt(QString::fromUtf8(kReference)));
    EXPECT_EQ(readAll(decipheredTextbookFile()), pdf);
    EXPECT_EQ(modeOf(decipheredTextbookFile()), 0600u);
    closeTextbook();

    // The last byte of the content: everything before it has been written
    // out by the time the tag tells the content was changed.
    QByteArray changed = book;
    flipBit(changed, int(changed.size()) - 17, 0x01);
    writeAll(bt(), changed);
    EXPECT_EQ(failedJump(), QStringLiteral("テキストのファイル（%1）が壊れています。").arg(bt()));
    EXPECT_FALSE(QFile::exists(decipheredTextbookFile()));
}

TEST_F(TextbookTest, TheBookGoesWhenEitherWindowCloses)
{
    writeAll(bt(), encipherTextbook(smallPdf(QString::fromUtf8(kReference)), textbookKey()));
    struct Case {
        const char *what;
        std::function<void()> close;
    };
    const Case cases[] = {
        {"the textbook window's close box", [] { textbookWindow()->close(); }},
        {"the explanation window's close box", [] { Forms::loaded<frmKaisetu>()->close(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        frmKaisetu &k = form<frmKaisetu>();
        k.KihonTextView(QStringLiteral("詳しくは") + QString::fromUtf8(kReference));
        ScriptedMsgBox none;
        k.cmdJumpText[0]->click();
        ASSERT_NE(textbookWindow(), nullptr);
        ASSERT_TRUE(QFile::exists(decipheredTextbookFile()));

        c.close();
        EXPECT_EQ(textbookWindow(), nullptr);
        EXPECT_FALSE(QFile::exists(decipheredTextbookFile()));
        EXPECT_FALSE(QFileInfo::exists(textbookWorkFolder()));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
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
        EXPECT_TRUE(QTest::qWaitFor([&] { return window->hitPage() >= 0; }, fixtures::kPatienceMs)) << reference;
        EXPECT_FALSE(window->hitRectangles().isEmpty()) << reference;
    }
    TextbookWindow *window = textbookWindow();
    ASSERT_TRUE(openTextbookAt(QString::fromUtf8(kReference)));
    window = textbookWindow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->hitPage() >= 0; }, fixtures::kPatienceMs));
    QTest::qWait(200);
    EXPECT_TRUE(window->grab().save(screenshotPath(QStringLiteral("textbook-window.png"))));
    EXPECT_EQ(box.count(), 0);
}
#endif
