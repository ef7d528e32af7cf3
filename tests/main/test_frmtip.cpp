// The tips window: tips read from pack\TIP.TXT one a line, paged with
// "次を表示(&N)", the start-up switch written the moment the box changes, and
// the text shown when there is no tip file.
#include "main/Globals.h"
#include "main/frmTip.h"
#include "platform/AppTitle.h"
#include "platform/Forms.h"
#include "platform/MsgBox.h"
#include "platform/Paths.h"
#include "platform/SettingKeys.h"
#include "platform/Settings.h"
#include "support/Fixtures.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace tesserin;

namespace {

TEST(TipLines, EveryLineIsATipAndLineBreaksAreNotPartOfThem)
{
    // Each kind of line break, whether CRLF, LF or a lone CR, splits tips. A final break adds no
    // empty tip, but a blank line between breaks does, so "a\r\n\r\n" gives "a" and "". Spaces are
    // kept.
    struct Case {
        QString text;
        QStringList lines;
    } cases[] = {
        {QString(), {}},
        {QStringLiteral("一つだけ"), {QStringLiteral("一つだけ")}},
        {QStringLiteral("a\r\nb\r\nc\r\n"), {"a", "b", "c"}},
        {QStringLiteral("a\nb\nc"), {"a", "b", "c"}},
        {QStringLiteral("a\rb"), {"a", "b"}},
        {QStringLiteral("a\r\n\r\nc\r\n"), {"a", "", "c"}},
        {QStringLiteral("a\r\n\r\n"), {"a", ""}},
        {QStringLiteral("\r\n"), {""}},
        {QStringLiteral(" 先頭と末尾の空白 \r\n"), {" 先頭と末尾の空白 "}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(tipLines(c.text), c.lines);
    }
}

class TipWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Shared globals are reset both before and after each test, so no test sees another's
        // edition or settings.
        resetSharedState();
        InitGlobals();
        // The counter gives every test a different edition title.
        static int serial = 0;
        EditionTitle = QStringLiteral("ワンポイント試験%1").arg(++serial);
        setAppTitle(EditionTitle);
        m_area.resize(1000, 800);
        // Forms opened from now on become subwindows of m_area.
        Forms::setMdiArea(&m_area);
    }
    void TearDown() override
    {
        Forms::clear();
        Forms::setMdiArea(nullptr);
        resetSharedState();
        setAppTitle(QStringLiteral("Velbrio！シリーズ"));
    }

    // Writes the raw bytes unconverted. The QFile closes, and so flushes, when the helper returns,
    // before open() reads the file.
    void writeTips(const QByteArray &bytes)
    {
        // An ASSERT failing here returns only from this helper, not from the test.
        ASSERT_TRUE(QDir().mkpath(folder.file(QStringLiteral("pack"))));
        QFile file(folder.file(QStringLiteral("pack/TIP.TXT")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    frmTip &open() { return Forms::show<frmTip>(); }
    // Both helpers look the form up again, so they fail if the window has been unloaded.
    QString shown() { return Forms::loaded<frmTip>()->lblTipText->text(); }
    void clickNext() { QTest::mouseClick(Forms::loaded<frmTip>()->cmdNextTip, Qt::LeftButton); }
    QString stored() { return readSetting(Key::ShowTipsAtStartup); }

    // The temporary program folder that AppPath points to; it already holds an empty lowercase
    // pack folder.
    fixtures::ProgramFolder folder;
    QMdiArea m_area;
};

TEST_F(TipWindowTest, OpensOnTheFirstTipAndNextWrapsAroundAfterTheLast)
{
    writeTips("最初のヒント\r\n二番目のヒント\r\n三番目のヒント\r\n");
    frmTip &tip = open();
    EXPECT_EQ(tip.windowTitle(), QStringLiteral("ﾜﾝﾎﾟｲﾝﾄ"));
    EXPECT_EQ(tip.Label1->text(), QStringLiteral("はじめまして！！"));
    EXPECT_EQ(tip.chkLoadTipsAtStartup->text(), QStringLiteral("起動時にﾜﾝﾎﾟｲﾝﾄを表示する(&S)"));
    EXPECT_EQ(tip.cmdNextTip->text(), QStringLiteral("次を表示(&N)"));
    EXPECT_EQ(tip.cmdOK->text(), QStringLiteral("OK"));
    EXPECT_TRUE(tip.Visible());
    EXPECT_TRUE(tip.isFixedSize());

    // CurrentTip counts from 1. Four clicks move it 2, 3, 1, 2, wrapping after the third tip.
    EXPECT_EQ(tip.CurrentTip, 1);
    EXPECT_EQ(shown(), QStringLiteral("最初のヒント"));
    const QStringList expected = {QStringLiteral("二番目のヒント"), QStringLiteral("三番目のヒント"),
                                  QStringLiteral("最初のヒント"), QStringLiteral("二番目のヒント")};
    for (const QString &next : expected) {
        clickNext();
        EXPECT_EQ(shown(), next);
    }
    EXPECT_EQ(tip.CurrentTip, 2);
}

// On a first run the main window's area is smaller than the tips window: the
// window stands at the area's top left, so its close box and check box stay
// in sight.
TEST_F(TipWindowTest, StandsAtTheTopLeftOfTheArea)
{
    writeTips("a\r\n");
    // A 300 × 200 area is smaller than the tips window.
    m_area.resize(300, 200);
    m_area.show();
    frmTip &tip = open();
    // Lets the subwindow take its place in the area before its position is read.
    QCoreApplication::processEvents();
    ASSERT_NE(tip.subWindow(), nullptr);
    EXPECT_EQ(tip.subWindow()->pos(), QPoint(0, 0));
    m_area.hide();
}

TEST_F(TipWindowTest, AnEmptyLineIsAnEmptyTip)
{
    // LF-only breaks with a blank middle line give an empty second tip.
    writeTips("一行目\n\n三行目\n");
    open();
    EXPECT_EQ(shown(), QStringLiteral("一行目"));
    clickNext();
    EXPECT_EQ(shown(), QString());
    clickNext();
    EXPECT_EQ(shown(), QStringLiteral("三行目"));
}

TEST_F(TipWindowTest, ATipFileInTheJapaneseCodePageIsRead)
{
    const QString tips = QStringLiteral("自己判定は正直に記録しましょう。\r\n苦手な問題は「×」で残します。\r\n");
    QStringEncoder cp932("Shift_JIS");
    const QByteArray bytes = cp932.encode(tips);
    // The check proves every character was encodable, so the file really is in Shift_JIS.
    ASSERT_FALSE(cp932.hasError());
    writeTips(bytes);
    open();
    EXPECT_EQ(shown(), QStringLiteral("自己判定は正直に記録しましょう。"));
    clickNext();
    EXPECT_EQ(shown(), QStringLiteral("苦手な問題は「×」で残します。"));
}

TEST_F(TipWindowTest, AnEmptyFileGivesNoTipAndNextChangesNothing)
{
    writeTips(QByteArray());
    frmTip &tip = open();
    // With no tips, the label stays empty and the next clicks leave it so.
    EXPECT_TRUE(tip.Tips.isEmpty());
    EXPECT_EQ(shown(), QString());
    clickNext();
    clickNext();
    EXPECT_EQ(shown(), QString());
}

TEST_F(TipWindowTest, NoTipFileShowsHowToMakeOne)
{
    const QString expected = QStringLiteral("ﾌｧｲﾙ TIP.TXT が見つかりませんでした。 \r\n\r\n"
                                            "「メモ帳」を使用して、1 行に 1 つのﾜﾝﾎﾟｲﾝﾄという形式でﾃｷｽﾄ "
                                            "ﾌｧｲﾙを作成し、TIP.TXT という名前で保存してください。 "
                                            "その後、そのﾌｧｲﾙをｱﾌﾟﾘｹｰｼｮﾝと同じﾌｫﾙﾀﾞに保存してください。");
    // No tip file was written, so the form shows the guide text instead of a tip.
    frmTip &tip = open();
    EXPECT_EQ(shown(), expected);
    clickNext();
    EXPECT_EQ(shown(), expected);
    EXPECT_TRUE(tip.Visible());

    // The file name is looked up without regard to letter case; an empty name
    // or a folder of that name is no tip file.
    EXPECT_FALSE(tip.LoadTips(QString()));
    ASSERT_TRUE(QDir().mkpath(folder.file(QStringLiteral("pack/TIP.TXT"))));
    EXPECT_FALSE(tip.LoadTips(AppPath() + QStringLiteral("\\pack\\TIP.TXT")));
    EXPECT_EQ(shown(), expected);
}

TEST_F(TipWindowTest, TheFileNameIsFoundWhateverItsLetterCase)
{
    // rmdir succeeds only on an existing empty folder, so this also shows that the fixture made a
    // lowercase pack folder to remove.
    ASSERT_TRUE(QDir(folder.path()).rmdir(QStringLiteral("pack")));
    ASSERT_TRUE(QDir().mkpath(folder.file(QStringLiteral("Pack"))));
    QFile file(folder.file(QStringLiteral("Pack/tip.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("小文字の名前でも読めます\n");
    file.close();
    open();
    EXPECT_EQ(shown(), QStringLiteral("小文字の名前でも読めます"));
}

TEST_F(TipWindowTest, TheCheckBoxWritesTheSwitchAtOnce)
{
    writeTips("ヒント\n");
    // Opening ticks the box, which writes "1" even where nothing was stored.
    ASSERT_EQ(ReadSetting(editionAppName(), settingsSection(), QStringLiteral("Show Tips at Startup"),
                          QStringLiteral("<absent>")),
              QStringLiteral("<absent>"));
    frmTip &tip = open();
    EXPECT_TRUE(tip.chkLoadTipsAtStartup->isChecked());
    EXPECT_EQ(ReadSetting(editionAppName(), settingsSection(), QStringLiteral("Show Tips at Startup"),
                          QStringLiteral("<absent>")),
              QStringLiteral("1"));

    // Every toggle is written at once, without waiting for the window to close.
    QTest::mouseClick(tip.chkLoadTipsAtStartup, Qt::LeftButton);
    EXPECT_FALSE(tip.chkLoadTipsAtStartup->isChecked());
    EXPECT_EQ(stored(), QStringLiteral("0"));
    QTest::mouseClick(tip.chkLoadTipsAtStartup, Qt::LeftButton);
    EXPECT_EQ(stored(), QStringLiteral("1"));
    QTest::mouseClick(tip.chkLoadTipsAtStartup, Qt::LeftButton);
    EXPECT_EQ(stored(), QStringLiteral("0"));

    // Closing keeps what the box wrote last; the next load with "0" stored
    // unloads the window at once and shows nothing.
    QTest::keyClick(&tip, Qt::Key_Escape);
    // Unloading happens after the key event, so events are processed before the check.
    QCoreApplication::processEvents();
    EXPECT_FALSE(Forms::isLoaded<frmTip>());
    EXPECT_EQ(stored(), QStringLiteral("0"));

    // With "0" stored, the load unloads the form at once and leaves no visible subwindow.
    Forms::show<frmTip>();
    EXPECT_FALSE(Forms::isLoaded<frmTip>());
    QCoreApplication::processEvents();
    for (QMdiSubWindow *sub : m_area.subWindowList())
        EXPECT_FALSE(sub->isVisible());
    EXPECT_EQ(stored(), QStringLiteral("0"));
}

TEST_F(TipWindowTest, AFailingWriteOfTheSwitchIsReported)
{
    writeTips("ヒント\n");
    // A settings folder that cannot be made: XDG_CONFIG_HOME is a file.
    QTemporaryDir dir;
    const QString notAFolder = dir.filePath(QStringLiteral("plain-file"));
    QFile blocker(notAFolder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QByteArray previous = qgetenv("XDG_CONFIG_HOME");
    // Here the config home path itself is a file, so no settings folder can be made under it.
    qputenv("XDG_CONFIG_HOME", notAFolder.toLocal8Bit());
    resetSettingsStore();

    {
        // Scoped, so the scripted box is gone before the form is cleared and the environment
        // restored.
        ScriptedMsgBox boxes{vbOK};
        open(); // ticking the box on load writes "1", and fails
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("設定を保存できませんでした。\r\n")));
        EXPECT_EQ(boxes.last().caption, QStringLiteral("注意"));
    }

    Forms::clear();
    qputenv("XDG_CONFIG_HOME", previous);
    resetSettingsStore();
}

TEST_F(TipWindowTest, OkEnterEscapeAndTheCloseBoxUnloadTheWindow)
{
    writeTips("ヒント一\nヒント二\n");
    struct Way {
        const char *name;
        std::function<void(frmTip &)> close;
    } ways[] = {
        {"OK", [](frmTip &t) { QTest::mouseClick(t.cmdOK, Qt::LeftButton); }},
        {"Enter", [](frmTip &t) { QTest::keyClick(t.chkLoadTipsAtStartup, Qt::Key_Return); }},
        {"Escape", [](frmTip &t) { QTest::keyClick(t.lblTipText, Qt::Key_Escape); }},
        {"close box", [](frmTip &t) { t.subWindow()->close(); }},
    };
    for (const Way &way : ways) {
        SCOPED_TRACE(way.name);
        frmTip &tip = open();
        ASSERT_TRUE(tip.Visible());
        way.close(tip);
        QCoreApplication::processEvents();
        EXPECT_FALSE(Forms::isLoaded<frmTip>());
    }

    // Enter on the focused "次を表示(&N)" presses that button, not OK.
    frmTip &tip = open();
    tip.cmdNextTip->setFocus();
    // The focused button takes Enter, so the window stays loaded and moves to the second tip.
    QTest::keyClick(tip.cmdNextTip, Qt::Key_Return);
    EXPECT_TRUE(Forms::isLoaded<frmTip>());
    EXPECT_EQ(shown(), QStringLiteral("ヒント二"));
}

} // namespace
