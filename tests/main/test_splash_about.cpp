// The splash and about windows, the system-information button and the
// custom-font substitution.
#include "main/CustomFont.h"
#include "platform/DesignFonts.h"
#include "main/Globals.h"
#include "main/frmAbout.h"
#include "main/frmMain.h"
#include "main/frmSplash.h"
#include "platform/AppTitle.h"
#include "platform/MsgBox.h"
#include "platform/Process.h"
#include "platform/Runtime.h"
#include "platform/SettingKeys.h"
#include "support/Fixtures.h"

#include <QDir>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace tesserin;

namespace {

// Builds the expected program version from the three build-time version macros, joined by dots, so
// the tests follow whatever numbers the build sets instead of a fixed string.
QString version()
{
    return QStringLiteral("%1.%2.%3")
        .arg(TESSERIN_VERSION_MAJOR)
        .arg(TESSERIN_VERSION_MINOR)
        .arg(TESSERIN_VERSION_PATCH);
}

// Every test starts from reset shared state with a known edition title, data version 1.5 and the
// series name as application title. TearDown clears the forms, restores the title, writes an empty
// system-information tool path and resets again, so no test's windows or setting reach the next
// one.
class SplashAboutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSharedState();
        InitGlobals();
        // These are set after InitGlobals, so the tests see these values whatever defaults it
        // sets.
        EditionTitle = QStringLiteral("Qivora過去問題集");
        DataVersion = 1.5;
        setAppTitle(QStringLiteral("Velbrio！シリーズ"));
    }
    void TearDown() override
    {
        Forms::clear();
        setAppTitle(QStringLiteral("Velbrio！シリーズ"));
        // Writing an empty path back makes the no-tool case the starting point for the next test.
        writeSetting(Key::SysInfoPath, QString());
        resetSharedState();
    }
};

// ---- version lines -------------------------------------------------------------

TEST(VersionText, DataVersionWithTheProgramsNumberRule)
{
    // The data version's text rule: a value between -1 and 1 drops its leading zero (0.5 gives
    // ".5", -0.5 gives "-.5"), whole numbers have no decimal point (10 gives "10", 0 gives "0"),
    // and 1.02 keeps both decimals.
    const struct {
        double value;
        const char *text;
    } cases[] = {{1.5, "1.5"}, {0.5, ".5"}, {2.1, "2.1"}, {1.02, "1.02"}, {0, "0"}, {10, "10"}, {-0.5, "-.5"}};
    for (const auto &c : cases)
        EXPECT_EQ(dataVersionText(c.value), QString::fromUtf8(c.text)) << c.value;
}

TEST(VersionText, SplashAndAboutLines)
{
    // The program version is only dotted numbers with no spaces. The splash line puts "Version "
    // before it and the data version in brackets after it, using the same leading-zero rule, so
    // 0.5 shows as "(.5)".
    EXPECT_EQ(programVersionText(), version());
    EXPECT_FALSE(programVersionText().contains(QLatin1Char(' ')));
    EXPECT_EQ(splashVersionLine(1.5), QStringLiteral("Version ") + version() + QStringLiteral(" (1.5)"));
    EXPECT_EQ(splashVersionLine(0.5), QStringLiteral("Version ") + version() + QStringLiteral(" (.5)"));
    // The three OS numbers are joined by dots inside the brackets without padding, so (2, 10, 0)
    // reads "2.10.0". The data text follows " / Data : ".
    EXPECT_EQ(aboutVersionLine(0.5, 2, 6, 1),
              QStringLiteral("Exe : ") + version() + QStringLiteral(" (2.6.1) / Data : .5"));
    EXPECT_EQ(aboutVersionLine(2.1, 2, 10, 0),
              QStringLiteral("Exe : ") + version() + QStringLiteral(" (2.10.0) / Data : 2.1"));
}

// ---- splash --------------------------------------------------------------------

TEST_F(SplashAboutTest, SplashFillsVersionTitleAndTheApplicationTitle)
{
    // Unloading the splash at the end of each pass lets the second pass check the version label
    // against data version 0.5 and not against the first pass's 1.5.
    for (double dataVersion : {1.5, 0.5}) {
        DataVersion = dataVersion;
        setAppTitle(QStringLiteral("Velbrio！シリーズ"));
        frmSplash &s = form<frmSplash>();
        EXPECT_EQ(s.lblVersion->text(), splashVersionLine(dataVersion));
        // Loading the splash makes the edition title the application title. The series name set
        // just before moves to the second product label.
        EXPECT_EQ(AppTitle(), EditionTitle);
        EXPECT_EQ(s.lblProductName[0]->text(), EditionTitle);
        EXPECT_EQ(s.lblProductName[1]->text(), QStringLiteral("Velbrio！シリーズ"));
        EXPECT_EQ(s.lblCompanyProduct->text(), QStringLiteral("資格取得のための電子問題集"));
        EXPECT_EQ(s.lblPlatform->text(), QStringLiteral("For Windows + IE6.0 later"));
        // The splash has no caption and is not a child window inside the main window's area.
        EXPECT_TRUE(s.windowTitle().isEmpty());
        EXPECT_FALSE(s.isMdiChild());
        Forms::unload<frmSplash>();
    }
    EXPECT_TRUE(splashVersionLine(0.5).endsWith(QStringLiteral(" (.5)")));
}

// The labels go from top to bottom in the designed order and none of them
// runs into the picture or out of the window.
TEST_F(SplashAboutTest, SplashLabelsLieInOrderBesideThePicture)
{
    frmSplash &s = form<frmSplash>();
    // The expected top-to-bottom order. Product name 1 lies above product name 0, and the warning
    // comes last.
    const QLabel *order[] = {s.lblCompanyProduct, s.lblProductName[1], s.lblProductName[0],
                             s.lblPlatform,       s.lblVersion,        s.lblWarning};
    // EXPECT_LE lets two neighbouring labels touch edges, but one label's bottom may not pass
    // below the next label's top.
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        EXPECT_LE(order[i]->geometry().bottom(), order[i + 1]->geometry().top()) << i;
    for (const QLabel *label : order) {
        // Every label starts right of the picture's right edge and lies wholly inside the window's
        // rectangle.
        EXPECT_GT(label->geometry().left(), s.imgLogo->geometry().right());
        EXPECT_TRUE(s.rect().contains(label->geometry())) << label->objectName().toStdString();
    }
    ASSERT_FALSE(s.imgLogo->pixmap().isNull());
    EXPECT_TRUE(s.rect().contains(s.imgLogo->geometry()));
}

// ---- about -----------------------------------------------------------------------

TEST_F(SplashAboutTest, AboutShowsCaptionTitleAndVersionLine)
{
    DataVersion = 0.5;
    frmAbout &a = form<frmAbout>();
    // The caption is a fixed heading followed by the program name. It does not follow the edition
    // title.
    EXPECT_EQ(a.windowTitle(), QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報 Tesserin"));
    EXPECT_EQ(a.lblTitle->text(), EditionTitle);
    EXPECT_EQ(a.Label1->text(), QStringLiteral("Velbrio！シリーズ"));
    // The test compares the line with aboutVersionLine fed the OS numbers the runtime reports, so
    // it holds on any host. The prefix check also pins the first of those numbers to one beginning
    // with 2.
    EXPECT_EQ(a.lblVersion->text(), aboutVersionLine(0.5, GetOsPlatformId(), GetOsMajorVersion(), GetOsMinorVersion()));
    EXPECT_TRUE(a.lblVersion->text().startsWith(QStringLiteral("Exe : ") + version() + QStringLiteral(" (2.")));
    EXPECT_TRUE(a.lblVersion->text().endsWith(QStringLiteral(" / Data : .5")));
    EXPECT_EQ(a.cmdOK->text(), QStringLiteral("OK"));
    EXPECT_EQ(a.cmdSysInfo->text(), QStringLiteral("ｼｽﾃﾑ情報(&S)..."));
    EXPECT_FALSE(a.isMdiChild());
    ASSERT_FALSE(a.picIcon->pixmap().isNull());
}

TEST_F(SplashAboutTest, EnterAndEscapeUnloadTheAboutWindow)
{
    // Return, keypad Enter and Escape each unload the window. Because the previous key unloaded
    // it, every pass loads a new window.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        frmAbout &a = form<frmAbout>();
        a.Show();
        QTest::keyClick(&a, key);
        EXPECT_FALSE(Forms::isLoaded<frmAbout>()) << key;
    }
    // The close box unloads it too; the next opening loads it anew.
    frmAbout *first = &form<frmAbout>();
    first->Show();
    first->close();
    EXPECT_FALSE(Forms::isLoaded<frmAbout>());
}

TEST_F(SplashAboutTest, EnterOnTheFocusedSystemButtonPressesIt)
{
    frmAbout &a = form<frmAbout>();
    a.Show();
    a.cmdSysInfo->setFocus();
    // The scripted box answers OK for the one message expected. The box count after the key shows
    // whether the focused button ran, not the window's OK.
    ScriptedMsgBox boxes{vbOK};
    QTest::keyClick(a.cmdSysInfo, Qt::Key_Return);
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_TRUE(Forms::isLoaded<frmAbout>());
}

TEST_F(SplashAboutTest, SystemInformationWithoutAToolShowsTheMessage)
{
    // The caption check below then shows that the message takes the current application title.
    setAppTitle(EditionTitle);
    frmAbout &a = form<frmAbout>();
    RecordingProcessRunner runner;
    ScriptedMsgBox boxes{vbOK};
    // No tool path is set, so the click shows the "unavailable" message with OK only. It starts no
    // process and leaves the window open.
    QTest::mouseClick(a.cmdSysInfo, Qt::LeftButton);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, QStringLiteral("現時点ではｼｽﾃﾑ情報を使用できません"));
    EXPECT_EQ(boxes.last().buttons, vbOKOnly);
    EXPECT_EQ(boxes.last().caption, EditionTitle);
    EXPECT_TRUE(runner.calls.empty());
    EXPECT_TRUE(Forms::isLoaded<frmAbout>());
}

TEST_F(SplashAboutTest, SystemInformationStartsTheToolTheSettingNames)
{
    // The path holds a space, so this checks that the whole path goes over as the program name,
    // with no arguments, started detached and without any message.
    writeSetting(Key::SysInfoPath, QStringLiteral("/opt/sys tools/sysinfo"));
    frmAbout &a = form<frmAbout>();
    RecordingProcessRunner runner;
    ScriptedMsgBox boxes;
    QTest::mouseClick(a.cmdSysInfo, Qt::LeftButton);
    EXPECT_EQ(boxes.count(), 0);
    ASSERT_EQ(runner.calls.size(), 1u);
    EXPECT_EQ(runner.calls[0].program, QStringLiteral("/opt/sys tools/sysinfo"));
    EXPECT_TRUE(runner.calls[0].arguments.isEmpty());
    EXPECT_TRUE(runner.calls[0].detached);
}

TEST_F(SplashAboutTest, SystemInformationToolThatCannotStartShowsTheMessage)
{
    writeSetting(Key::SysInfoPath, QStringLiteral("/nowhere/sysinfo"));
    frmAbout &a = form<frmAbout>();
    RecordingProcessRunner runner;
    // The runner throws on the call, standing for a tool that cannot start. The handler must catch
    // the error and show the same "unavailable" message, while the call still counts as attempted.
    runner.onCall = [](const ProcessCall &call) { throw ProcessStartError(call.program, QStringLiteral("missing")); };
    ScriptedMsgBox boxes{vbOK};
    // The handler is called directly here instead of through a click. It takes the same path.
    a.cmdSysInfo_Click();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, QStringLiteral("現時点ではｼｽﾃﾑ情報を使用できません"));
    EXPECT_EQ(runner.calls.size(), 1u);
}

// ---- screenshots --------------------------------------------------------------------

TEST_F(SplashAboutTest, ScreenshotsOfSplashAndAbout)
{
    // The design font substitutes go in before the splash is loaded, so the screenshots use them.
    installDesignFontSubstitutes();
    EditionTitle = QStringLiteral("Qivora過去問題集Grandel");
    DataVersion = 0.5;
    frmSplash &s = form<frmSplash>();
    s.Show();
    const QImage splash = s.grab().toImage();
    ASSERT_FALSE(splash.isNull());
    EXPECT_TRUE(splash.save(fixtures::screenshotPath(QStringLiteral("splash.png"))));
    // The picture is green, the label side white.
    const QColor inPicture = splash.pixelColor(s.imgLogo->geometry().center());
    EXPECT_GT(inPicture.green(), inPicture.red());
    EXPECT_EQ(splash.pixelColor(s.width() - 5, s.height() / 2), QColor(Qt::white));

    frmAbout &a = form<frmAbout>();
    a.Show();
    const QImage about = a.grab().toImage();
    ASSERT_FALSE(about.isNull());
    EXPECT_TRUE(about.save(fixtures::screenshotPath(QStringLiteral("about.png"))));
}

// ---- custom font ---------------------------------------------------------------------

class CustomFontTest : public ::testing::Test {
protected:
    // SetUp picks the first installed family from four candidates. If none is installed, the
    // family stays empty and the tests that need it skip.
    void SetUp() override
    {
        resetSharedState();
        InitGlobals();
        // An installed family stands in for the designed one.
        const QStringList families = QFontDatabase::families();
        for (const char *name : {"IPAPGothic", "IPAGothic", "Noto Sans CJK JP", "DejaVu Sans"}) {
            if (families.contains(QLatin1String(name))) {
                installed = QLatin1String(name);
                break;
            }
        }
        // The other family differs from the chosen one, so controls given it can be told apart
        // from the ones the substitution switched.
        other = installed == QLatin1String("DejaVu Serif") ? QStringLiteral("Nimbus Roman")
                                                           : QStringLiteral("DejaVu Serif");

        window.setObjectName(QStringLiteral("window"));
        // The widget tree: plain and bold carry the other family directly, already has no font of
        // its own, and the frame carries the other family at 12 points. Inner sets nothing, so it
        // inherits the frame's font.
        plain = new QLabel(QStringLiteral("plain"), &window);
        plain->setFont(fontOf(other, 12));
        already = new QLabel(QStringLiteral("already"), &window);
        frame = new QGroupBox(QStringLiteral("frame"), &window);
        frame->setFont(fontOf(other, 12));
        inner = new QLabel(QStringLiteral("inner"), frame); // inherits the frame's font
        bold = new QPushButton(QStringLiteral("bold"), &window);
        // Bold at 10 points checks that the substitution keeps the bold flag while it changes
        // family and size.
        QFont b = fontOf(other, 10);
        b.setBold(true);
        bold->setFont(b);
    }
    void TearDown() override { resetSharedState(); }

    static QFont fontOf(const QString &family, int points)
    {
        QFont f(family);
        f.setPointSize(points);
        return f;
    }

    QString installed, other;
    QWidget window;
    QLabel *plain = nullptr;
    QLabel *already = nullptr;
    QGroupBox *frame = nullptr;
    QLabel *inner = nullptr;
    QPushButton *bold = nullptr;
};

TEST_F(CustomFontTest, OffChangesNothing)
{
    // After InitGlobals the custom font is off, with a fixed family name and a size delta of -1.
    // While the font is off, ApplyCustomFont changes neither set nor inherited fonts.
    ASSERT_FALSE(UseCustomFont);
    EXPECT_EQ(CustomFontName, QStringLiteral("メイリオ"));
    EXPECT_EQ(FontSizeDelta, -1);
    const QFont before = plain->font();
    ApplyCustomFont(&window);
    EXPECT_EQ(plain->font(), before);
    EXPECT_EQ(inner->font().family(), other);
}

TEST_F(CustomFontTest, OnWithAFamilyThatIsNotInstalledChangesNothing)
{
    // The custom font is on, but its family is not installed. Fonts must stay as they were rather
    // than fall back to some other family.
    UseCustomFont = true;
    CustomFontName = QStringLiteral("存在しない書体XYZ");
    const QFont before = plain->font();
    ApplyCustomFont(&window);
    EXPECT_EQ(plain->font(), before);
    EXPECT_EQ(frame->font().family(), other);
}

TEST_F(CustomFontTest, OnWithAnInstalledFamilyShiftsSizesOfOtherFonts)
{
    if (installed.isEmpty())
        GTEST_SKIP() << "no known font family installed";
    UseCustomFont = true;
    CustomFontName = installed;
    // Already uses the target family at 14 points, so it keeps 14 and the delta is not applied to
    // it.
    already->setFont(fontOf(installed, 14));
    // The top-level window's own font stays the other family. Only its child controls are changed.
    window.setFont(fontOf(other, 9)); // the window itself is not a control

    ApplyCustomFont(&window);

    // Every control outside the target family moves to it and shrinks by the delta of -1, so plain
    // goes from 12 to 11 and bold from 10 to 9. Inner, which only inherited the frame's 12 points,
    // also ends at 11 and not at 10.
    const struct {
        QWidget *control;
        const char *name;
        QString family;
        int points;
    } expected[] = {
        {plain, "plain", installed, 11}, {already, "already", installed, 14}, {frame, "frame", installed, 11},
        {inner, "inner", installed, 11}, {bold, "bold", installed, 9},
    };
    for (const auto &e : expected) {
        EXPECT_EQ(e.control->font().family(), e.family) << e.name;
        EXPECT_EQ(e.control->font().pointSize(), e.points) << e.name;
    }
    EXPECT_TRUE(bold->font().bold());
    EXPECT_EQ(window.font().family(), other);

    // A second run finds every control in the font already and leaves it.
    ApplyCustomFont(&window);
    EXPECT_EQ(plain->font().pointSize(), 11);
    EXPECT_EQ(inner->font().pointSize(), 11);
}

// Child windows inside the main window are windows of their own: the main
// window's substitution leaves them (and the menus) to their own load.
TEST_F(CustomFontTest, MainWindowLeavesItsChildWindowsAlone)
{
    // This test skips, like the previous one, when none of the candidate families is installed.
    if (installed.isEmpty())
        GTEST_SKIP() << "no known font family installed";
    QMdiArea *area = nullptr;
    {
        // A child window holding a label in the other family is added to the main window's area.
        // Applying the font to the main window must leave that label's family and size, and the
        // File menu's font, unchanged.
        auto *main = new frmMain;
        area = main->mdiArea();
        auto *childWindow = new QWidget;
        auto *childLabel = new QLabel(QStringLiteral("child"), childWindow);
        childLabel->setFont(fontOf(other, 12));
        area->addSubWindow(childWindow);
        const QFont menuFont = main->mnuFile->font();
        UseCustomFont = true;
        CustomFontName = installed;
        ApplyCustomFont(main);
        EXPECT_EQ(childLabel->font().family(), other);
        EXPECT_EQ(childLabel->font().pointSize(), 12);
        EXPECT_EQ(main->mnuFile->font(), menuFont);
        // The main window was created with new and has no parent, so it is deleted by hand at the
        // end of the block.
        delete main;
    }
}

} // namespace
