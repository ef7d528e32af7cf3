// The main window: menu bar, window arrangement, geometry, the ways out of
// the program, the text folder, help and the return to the study menu.
#include "main/Globals.h"
#include "main/HelpWindow.h"
#include "main/frmAbout.h"
#include "main/frmMain.h"
#include "main/frmMenu.h"
#include "drill/frmKijutu.h"
#include "drill/frmTakuitu.h"
#include "platform/AppTitle.h"
#include "platform/Database.h"
#include "platform/MsgBox.h"
#include "platform/Paths.h"
#include "platform/Runtime.h"
#include "platform/SettingKeys.h"
#include "platform/WindowGeometry.h"
#include "support/Fixtures.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <gtest/gtest.h>

using namespace tesserin;

namespace {

// Child windows for the arrangement tests: two that can be resized, one of
// fixed size.
class ChildA : public Form {
public:
    ChildA() : Form(Kind::MdiChild)
    {
        setWindowTitle(QStringLiteral("子ウィンドウA"));
        setClientTwips(3000, 2000);
    }
};
class ChildB : public Form {
public:
    ChildB() : Form(Kind::MdiChild)
    {
        // The ampersand in this caption lets the Window menu test check that a literal & is
        // doubled to && and not taken as an access key.
        setWindowTitle(QStringLiteral("B & C"));
        setClientTwips(2400, 1800);
    }
};
class FixedChild : public Form {
public:
    FixedChild() : Form(Kind::MdiChild)
    {
        setWindowTitle(QStringLiteral("固定"));
        // With a fixed client size, the tiling and cascading tests expect this window to keep
        // exactly the size it had before the arrangement.
        setFixedClientTwips(2250, 1500);
    }
};

// Each test starts from reset shared state and a fresh edition title, and the main window type is
// registered so that form<frmMain>() can build it on demand.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Clears globals left by earlier tests before InitGlobals sets the defaults the main
        // window reads.
        resetSharedState();
        InitGlobals();
        // Each test has an edition of its own, so no stored geometry leaks
        // from one test into the next.
        static int serial = 0;
        EditionTitle = QStringLiteral("主画面試験%1").arg(++serial);
        setAppTitle(EditionTitle);
        EditionCode = QStringLiteral("qiv");
        // The text-folder test expects AppPath() to resolve to the fixture's program folder, so a
        // data path built this way, with a backslash, lands in a subfolder of it.
        DataPath = AppPath() + QStringLiteral("\\_qiv");
        Forms::registerMainWindow<frmMain>();
    }
    void TearDown() override
    {
        // Every form is unloaded before the shared state is reset, so no window outlives the
        // globals it reads. The folder opener goes back to its default, so a lambda capturing one
        // test's locals never runs in the next.
        Forms::clear();
        frmMain::setFolderOpener(nullptr);
        resetSharedState();
        setAppTitle(QStringLiteral("Velbrio！シリーズ"));
    }

    // Returns the main window, loading it on first use through the registered type.
    frmMain &main() { return form<frmMain>(); }

    // Temporary program folder; tests create text folders and copy the help file inside it.
    fixtures::ProgramFolder folder;
};

// ---- menu bar -----------------------------------------------------------------

TEST_F(MainWindowTest, MenuBarCaptionsAccessKeysAndOrder)
{
    // One expected menu item: the object name, the caption with its & marker, and the letter Alt
    // should select.
    struct Item {
        const char *name;
        const char *caption; // "-" for a separator
        char key;            // access key, 0 for none
    };
    struct Menu {
        const char *name;
        const char *caption;
        char key;
        std::vector<Item> items;
    };
    // The menus in bar order, each with its items in order. A separator is written with caption
    // "-" and key 0.
    const std::vector<Menu> expected = {
        {"mnuFile", "ﾌｧｲﾙ(&F)", 'F', {{"mnuMenu", "メニュー(&M)", 'M'}, {"mnuFileExit", "終了(&X)", 'X'}}},
        {"mnuView",
         "表示(&V)",
         'V',
         {{"mnuViewStatusBar", "ｽﾃｰﾀｽ ﾊﾞｰ(&B)", 'B'}, {"mnuViewWebBrowser", "ホームページ(&W)", 'W'}}},
        {"mnuWindow",
         "ｳｨﾝﾄﾞｳ(&W)",
         'W',
         {{"mnuWindowCascade", "重ねて表示(&C)", 'C'},
          {"mnuWindowTileHorizontal", "上下に並べて表示(&H)", 'H'},
          {"mnuWindowTileVertical", "左右に並べて表示(&V)", 'V'},
          {"mnuWindowArrangeIcons", "ｱｲｺﾝの整列(&A)", 'A'}}},
        {"mnuText", "ﾃｷｽﾄ(&T)", 'T', {{"mnuTextFolder", "ﾃｷｽﾄﾌｧｲﾙがあるﾌｫﾙﾀﾞｰの表示(&V)", 'V'}}},
        {"mnuHelp",
         "ﾍﾙﾌﾟ(&H)",
         'H',
         {{"mnuHelpContents", "目次(&C)", 'C'}, {"mnuHelpBar0", "-", 0}, {"mnuHelpAbout", "ﾊﾞｰｼﾞｮﾝ情報(&A)", 'A'}}},
    };

    frmMain &w = main();
    // The main window carries the series title, not the per-test edition title set in SetUp.
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Velbrio！シリーズ"));
    const QList<QAction *> menus = w.menuBar->actions();
    ASSERT_EQ(menus.size(), int(expected.size()));
    for (size_t m = 0; m < expected.size(); ++m) {
        const Menu &e = expected[m];
        QAction *menuAction = menus[int(m)];
        SCOPED_TRACE(e.name);
        EXPECT_EQ(menuAction->objectName(), QLatin1String(e.name));
        EXPECT_EQ(menuAction->text(), QString::fromUtf8(e.caption));
        // Qt::Key values for A to Z equal the ASCII capitals. So Alt with Qt::Key('F') is the
        // sequence QKeySequence::mnemonic derives from a caption ending in (&F).
        EXPECT_EQ(QKeySequence::mnemonic(menuAction->text()), QKeySequence(Qt::ALT | Qt::Key(e.key)));
        ASSERT_NE(menuAction->menu(), nullptr);
        const QList<QAction *> items = menuAction->menu()->actions();
        ASSERT_EQ(items.size(), int(e.items.size()));
        for (size_t i = 0; i < e.items.size(); ++i) {
            const Item &it = e.items[i];
            SCOPED_TRACE(it.name);
            EXPECT_EQ(items[int(i)]->objectName(), QLatin1String(it.name));
            // Key 0 marks the separator, which has no caption to compare, so only its kind is
            // checked.
            if (it.key == 0) {
                EXPECT_TRUE(items[int(i)]->isSeparator());
                continue;
            }
            EXPECT_EQ(items[int(i)]->text(), QString::fromUtf8(it.caption));
            EXPECT_EQ(QKeySequence::mnemonic(items[int(i)]->text()), QKeySequence(Qt::ALT | Qt::Key(it.key)));
        }
    }
    // The members are the actions of the bar.
    EXPECT_EQ(w.mnuHelpBar0, w.mnuHelp->actions().at(1));
    EXPECT_EQ(w.mnuTextFolder, w.mnuText->actions().at(0));
}

TEST_F(MainWindowTest, ChildAreaIsDarkGreenAndStatusBarItemDoesNothing)
{
    frmMain &w = main();
    // RGB 0, 64, 0 is the dark green fill behind the child windows.
    EXPECT_EQ(w.mdiArea()->background().color(), QColor(0, 64, 0));
    w.Show();
    const QRect before = w.geometry();
    const int children = w.mdiArea()->subWindowList().size();
    // The status bar item must change neither the geometry nor the set of child windows, and must
    // not unload the main window.
    w.mnuViewStatusBar->trigger();
    EXPECT_EQ(w.geometry(), before);
    EXPECT_EQ(w.mdiArea()->subWindowList().size(), children);
    EXPECT_TRUE(Forms::isLoaded<frmMain>());
}

// ---- text folder --------------------------------------------------------------

TEST_F(MainWindowTest, TextMenuEnabledOnlyForTheGrandelEdition)
{
    // Only the exact code qiv_p enables the Text menu. Upper case, a trailing space or an empty
    // code leave it disabled.
    const struct {
        const char *code;
        bool enabled;
    } cases[] = {{"qiv_p", true}, {"qiv", false}, {"zop", false}, {"QIV_P", false}, {"qiv_p ", false}, {"", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        EditionCode = QString::fromUtf8(c.code);
        frmMain &w = main();
        EXPECT_EQ(w.mnuText->menuAction()->isEnabled(), c.enabled);
        // Disabling and enabling the main window around a long step keeps it so.
        w.setEnabled(false);
        w.setEnabled(true);
        EXPECT_EQ(w.mnuText->menuAction()->isEnabled(), c.enabled);
        // Unloads the window so that the next case's main() builds a new one, which reads the new
        // EditionCode.
        Forms::clear();
    }
}

TEST_F(MainWindowTest, TextFolderOpensThroughTheDesktopOpener)
{
    EditionCode = QStringLiteral("qiv_p");
    DataPath = AppPath() + QStringLiteral("\\_qiv_p");
    // The folder on disk differs in letter case from the name the program builds.
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("_qiv_p/Text")));
    // Records each URL instead of launching the desktop; returning true reports success to the
    // caller.
    std::vector<QUrl> opened;
    frmMain::setFolderOpener([&opened](const QUrl &url) {
        opened.push_back(url);
        return true;
    });
    frmMain &w = main();
    ASSERT_TRUE(w.mnuText->menuAction()->isEnabled());
    w.mnuTextFolder->trigger();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(opened[0].isLocalFile());
    // The folder exists as _qiv_p/Text, and the URL carries that on-disk spelling rather than the
    // lower-case text the program builds.
    EXPECT_EQ(opened[0].toLocalFile(), QDir(folder.path()).filePath(QStringLiteral("_qiv_p/Text")));

    // A folder that does not exist is handed over all the same; the desktop
    // reports it.
    DataPath = AppPath() + QStringLiteral("\\_none");
    w.mnuTextFolder_Click();
    ASSERT_EQ(opened.size(), 2u);
    // With no folder on disk, the program's own spelling, text in lower case, is what gets handed
    // over.
    EXPECT_EQ(opened[1].toLocalFile(), QDir(folder.path()).filePath(QStringLiteral("_none/text")));
}

// ---- geometry and the ways out ---------------------------------------------------

TEST_F(MainWindowTest, FirstRunOpensAtTheDefaultGeometry)
{
    frmMain &w = main();
    // With nothing stored, the window opens 1000 twips from the top left and 6500 twips square,
    // converted to pixels.
    EXPECT_EQ(w.pos(), QPoint(twipsToPixels(1000), twipsToPixels(1000)));
    EXPECT_EQ(w.size(), QSize(twipsToPixels(6500), twipsToPixels(6500)));
}

TEST_F(MainWindowTest, StoredGeometryIsRestored)
{
    writeSetting(Key::MainLeft, QStringLiteral("1500"));
    writeSetting(Key::MainTop, QStringLiteral("750"));
    writeSetting(Key::MainWidth, QStringLiteral("9000"));
    writeSetting(Key::MainHeight, QStringLiteral("7500"));
    frmMain &w = main();
    // At 15 twips per pixel, as these numbers assume, 1500 and 750 twips become 100 and 50 pixels.
    // Likewise 9000 by 7500 twips become 600 by 500.
    EXPECT_EQ(w.pos(), QPoint(100, 50));
    EXPECT_EQ(w.size(), QSize(600, 500));
}

// Creates a database file in the temporary folder with the fixture password and one table. This
// gives a real open connection whose closing the tests can observe.
std::shared_ptr<Connection> openScratchDatabase(const QTemporaryDir &dir)
{
    auto c = Connection::create(dir.filePath(QStringLiteral("scratch.db")), fixtures::password());
    c->exec(QStringLiteral("CREATE TABLE t(x)"));
    return c;
}

TEST_F(MainWindowTest, ClosingSavesGeometryClosesTheDatabaseAndEnds)
{
    QTemporaryDir dbDir;
    cnQuestions = openScratchDatabase(dbDir);
    frmMain &w = main();
    w.Show();
    w.move(200, 150);
    w.resize(500, 400);

    // EndProgramRecorder counts the requests to end the program; the end itself leaves close() as
    // a ProgramEnded exception.
    EndProgramRecorder ended;
    EXPECT_THROW(w.close(), ProgramEnded);
    EXPECT_EQ(ended.count(), 1);
    EXPECT_FALSE(cnQuestions->isOpen());
    // Geometry is stored in twips: 200 and 150 pixels become 3000 and 2250, and 500 by 400 pixels
    // become 7500 by 6000.
    EXPECT_EQ(readSetting(Key::MainLeft), QStringLiteral("3000"));
    EXPECT_EQ(readSetting(Key::MainTop), QStringLiteral("2250"));
    EXPECT_EQ(readSetting(Key::MainWidth), QStringLiteral("7500"));
    EXPECT_EQ(readSetting(Key::MainHeight), QStringLiteral("6000"));
}

TEST_F(MainWindowTest, ClosingWhileMinimizedKeepsTheStoredGeometry)
{
    writeSetting(Key::MainLeft, QStringLiteral("1200"));
    writeSetting(Key::MainTop, QStringLiteral("1300"));
    writeSetting(Key::MainWidth, QStringLiteral("7000"));
    writeSetting(Key::MainHeight, QStringLiteral("8000"));
    QTemporaryDir dbDir;
    cnQuestions = openScratchDatabase(dbDir);
    frmMain &w = main();
    w.Show();
    w.move(300, 300);
    // Closing while minimized must leave the four stored values untouched, whatever the window was
    // moved to before.
    w.showMinimized();
    ASSERT_EQ(w.WindowState(), vbMinimized);

    EndProgramRecorder ended;
    EXPECT_THROW(w.close(), ProgramEnded);
    EXPECT_EQ(ended.count(), 1);
    EXPECT_FALSE(cnQuestions->isOpen());
    EXPECT_EQ(readSetting(Key::MainLeft), QStringLiteral("1200"));
    EXPECT_EQ(readSetting(Key::MainTop), QStringLiteral("1300"));
    EXPECT_EQ(readSetting(Key::MainWidth), QStringLiteral("7000"));
    EXPECT_EQ(readSetting(Key::MainHeight), QStringLiteral("8000"));
}

TEST_F(MainWindowTest, ExitEndsAtOnceWithoutSavingOrClosing)
{
    QTemporaryDir dbDir;
    cnQuestions = openScratchDatabase(dbDir);
    frmMain &w = main();
    w.Show();
    w.move(400, 420);

    EndProgramRecorder ended;
    // Exit ends the program without the close path: the connection stays open and no geometry is
    // written.
    EXPECT_THROW(w.mnuFileExit->trigger(), ProgramEnded);
    EXPECT_EQ(ended.count(), 1);
    EXPECT_TRUE(cnQuestions->isOpen());
    // The stored left and top still equal the first-run 1000 twips, not the 6000 and 6300 twips of
    // the moved window.
    EXPECT_EQ(readSetting(Key::MainLeft), QStringLiteral("1000"));
    EXPECT_EQ(readSetting(Key::MainTop), QStringLiteral("1000"));
}

TEST_F(MainWindowTest, ClosingWithoutADatabaseStillEnds)
{
    // With cnQuestions empty, the close path must skip closing the connection and still end
    // exactly once.
    cnQuestions.reset();
    frmMain &w = main();
    w.Show();
    EndProgramRecorder ended;
    EXPECT_THROW(w.close(), ProgramEnded);
    EXPECT_EQ(ended.count(), 1);
}

// ---- window arrangement -----------------------------------------------------------

class ArrangeTest : public MainWindowTest {
protected:
    // Shows an 800 by 600 main window and loads the three children at set twip rectangles. It then
    // captures the fixed window's size and the child area's viewport size as the references every
    // arrangement test compares with.
    void SetUp() override
    {
        MainWindowTest::SetUp();
        frmMain &w = main();
        w.Show();
        w.resize(800, 600);
        // Lets the resize take effect before the viewport size is read.
        QCoreApplication::processEvents();
        a = &form<ChildA>();
        b = &form<ChildB>();
        f = &form<FixedChild>();
        setTwips(a, 1500, 1500, 3000, 2000);
        setTwips(b, 300, 600, 2400, 1800);
        moveTwips(f, 4500, 3000);
        // This is f's subwindow size before any arrangement, which every arrangement must leave
        // unchanged.
        fixedSize = f->subWindow()->size();
        area = w.mdiArea()->viewport()->size();
    }
    // Geometry of the child's subwindow frame within the child area, in pixels.
    QRect geo(Form *child) const { return child->subWindow()->geometry(); }

    ChildA *a = nullptr;
    ChildB *b = nullptr;
    FixedChild *f = nullptr;
    QSize fixedSize;
    QSize area;
};

TEST_F(ArrangeTest, TileVerticalPutsWindowsSideBySide)
{
    main().mnuWindowTileVertical->trigger();
    std::vector<QRect> rects = {geo(a), geo(b), geo(f)};
    // Sorted by x because these checks do not fix which window takes which slot, only where the
    // slots are.
    std::sort(rects.begin(), rects.end(), [](const QRect &l, const QRect &r) { return l.x() < r.x(); });
    for (size_t i = 0; i < rects.size(); ++i) {
        EXPECT_EQ(rects[i].y(), 0);
        // The i-th slot starts i thirds of the way across, within one pixel for rounding. In an
        // area 780 pixels wide that is 0, 260 and 520.
        EXPECT_NEAR(rects[i].x(), int(area.width() * i / 3), 1);
    }
    // The resizable ones fill their share; the fixed one keeps its size.
    for (Form *child : {static_cast<Form *>(a), static_cast<Form *>(b)}) {
        EXPECT_NEAR(geo(child).width(), area.width() / 3, 1);
        EXPECT_EQ(geo(child).height(), area.height());
    }
    EXPECT_EQ(geo(f).size(), fixedSize);
}

TEST_F(ArrangeTest, TileHorizontalPutsWindowsOneAboveTheOther)
{
    main().mnuWindowTileHorizontal->trigger();
    std::vector<QRect> rects = {geo(a), geo(b), geo(f)};
    std::sort(rects.begin(), rects.end(), [](const QRect &l, const QRect &r) { return l.y() < r.y(); });
    for (size_t i = 0; i < rects.size(); ++i) {
        EXPECT_EQ(rects[i].x(), 0);
        // Same rule downwards: in an area 540 pixels high the slots start at y 0, 180 and 360.
        EXPECT_NEAR(rects[i].y(), int(area.height() * i / 3), 1);
    }
    for (Form *child : {static_cast<Form *>(a), static_cast<Form *>(b)}) {
        EXPECT_EQ(geo(child).width(), area.width());
        EXPECT_NEAR(geo(child).height(), area.height() / 3, 1);
    }
    EXPECT_EQ(geo(f).size(), fixedSize);
}

TEST_F(ArrangeTest, CascadeStepsDownAndKeepsTheActiveWindowInFront)
{
    // Showing b makes it the active subwindow before the cascade.
    b->Show(); // b is the active one
    main().mnuWindowCascade->trigger();
    std::vector<QRect> rects = {geo(a), geo(b), geo(f)};
    std::sort(rects.begin(), rects.end(), [](const QRect &l, const QRect &r) { return l.y() < r.y(); });
    EXPECT_EQ(rects[0].topLeft(), QPoint(0, 0));
    EXPECT_GT(rects[1].y(), 0);
    // The cascade steps equally right and down, so the second window's offset is the same on both
    // axes, and the third is one more step down.
    EXPECT_EQ(rects[1].x(), rects[1].y());
    EXPECT_EQ(rects[2].y() - rects[1].y(), rects[1].y());
    EXPECT_EQ(geo(f).size(), fixedSize);
    // Resizable windows take three quarters of the area in each direction; for an area of 800 by
    // 560 that is 600 by 420.
    EXPECT_EQ(geo(a).size(), QSize(area.width() * 3 / 4, area.height() * 3 / 4));
    EXPECT_EQ(main().mdiArea()->activeSubWindow(), b->subWindow());
    // The active window was the last one placed: it sits lowest and in front.
    EXPECT_EQ(geo(b), rects[2]);
}

TEST_F(ArrangeTest, ArrangeIconsLinesMinimizedWindowsUpAtTheBottom)
{
    // The two resizable windows are minimized and their icons scattered, so that the arrange
    // command has something to move.
    a->subWindow()->showMinimized();
    b->subWindow()->showMinimized();
    a->subWindow()->move(300, 40);
    b->subWindow()->move(20, 200);
    const QRect fixedBefore = geo(f);
    main().mnuWindowArrangeIcons->trigger();
    const QRect ra = geo(a), rb = geo(b);
    // QRect::bottom is y + height - 1, so both icons touching the area's lower edge give
    // area.height() - 1.
    EXPECT_EQ(ra.bottom(), area.height() - 1);
    EXPECT_EQ(rb.bottom(), area.height() - 1);
    EXPECT_EQ(std::min(ra.x(), rb.x()), 0);
    // The icons form one row with no gap: the right one starts one pixel past the left one's right
    // edge.
    EXPECT_EQ(std::max(ra.x(), rb.x()), std::min(ra.right(), rb.right()) + 1);
    // Windows that are not minimized stay where they are.
    EXPECT_EQ(geo(f), fixedBefore);
}

TEST_F(ArrangeTest, HiddenWindowsTakeNoPart)
{
    // Tiling skips a hidden window, so the two visible ones share the width, each about half.
    b->Hide();
    const QRect hidden = geo(b);
    main().Arrange(vbTileVertical);
    EXPECT_EQ(geo(b), hidden);
    EXPECT_NEAR(geo(a).width(), area.width() / 2, 1);
}

TEST(ArrangeLayout, NoSizeBelowZero)
{
    // Three identical windows are laid out in empty, negative, tiny and normal areas. In each,
    // every rectangle must keep a non-negative place and size.
    const std::vector<ArrangedWindow> windows(3, ArrangedWindow{QSize(100, 80), QSize(0, 0), QSize(10000, 10000)});
    const QSize areas[] = {QSize(0, 0), QSize(-5, -7), QSize(2, 1), QSize(300, 200)};
    for (const QSize &area : areas) {
        for (const auto &rects :
             {cascadeLayout(windows, area, 20), tileLayout(windows, area, true), tileLayout(windows, area, false)}) {
            ASSERT_EQ(rects.size(), windows.size());
            for (const QRect &r : rects) {
                EXPECT_GE(r.width(), 0);
                EXPECT_GE(r.height(), 0);
                EXPECT_GE(r.x(), 0);
                EXPECT_GE(r.y(), 0);
            }
        }
    }
    // No windows give no rectangles.
    EXPECT_TRUE(tileLayout({}, QSize(100, 100), true).empty());
}

TEST(ArrangeLayout, IconRowsWrapUpwards)
{
    // Five 100 by 20 icons in an area 250 wide fit two to a row. The first row sits at the bottom
    // at y 180, and each further row is 20 higher: y 160, then 140 for the fifth icon.
    const std::vector<QSize> icons(5, QSize(100, 20));
    const auto places = iconLayout(icons, QSize(250, 200));
    ASSERT_EQ(places.size(), 5u);
    EXPECT_EQ(places[0], QRect(0, 180, 100, 20));
    EXPECT_EQ(places[1], QRect(100, 180, 100, 20));
    EXPECT_EQ(places[2], QRect(0, 160, 100, 20));
    EXPECT_EQ(places[4], QRect(0, 140, 100, 20));
}

TEST_F(ArrangeTest, WindowMenuListsTheOpenChildWindows)
{
    frmMain &w = main();
    b->Hide();
    // refreshWindowList rebuilds the list entries from the current subwindows, so the test calls
    // it after each change.
    w.refreshWindowList();
    QStringList texts;
    for (QAction *action : w.windowListActions())
        texts << action->text();
    // Hidden windows are not listed; an ampersand in a caption stays text.
    EXPECT_EQ(texts, QStringList({QStringLiteral("&1 子ウィンドウA"), QStringLiteral("&2 固定")}));
    // The four arrangement items keep their places at the top.
    EXPECT_EQ(w.mnuWindow->actions().at(0), w.mnuWindowCascade);
    EXPECT_TRUE(w.mnuWindow->actions().at(4)->isSeparator());

    b->Show();
    w.refreshWindowList();
    ASSERT_EQ(w.windowListActions().size(), 3);
    EXPECT_EQ(w.windowListActions().at(1)->text(), QStringLiteral("&2 B && C"));
    // The checked entry marks the active window, which is b after it was shown again.
    EXPECT_TRUE(w.windowListActions().at(1)->isChecked());
    // Four arrangement items, one separator and three window entries.
    EXPECT_EQ(w.mnuWindow->actions().size(), 4 + 1 + 3);

    // Choosing an entry brings that window to the front, restoring it when
    // it was minimized.
    a->subWindow()->showMinimized();
    w.refreshWindowList();
    w.windowListActions().at(0)->trigger();
    EXPECT_EQ(w.mdiArea()->activeSubWindow(), a->subWindow());
    EXPECT_FALSE(a->subWindow()->isMinimized());
}

// ---- help --------------------------------------------------------------------------

TEST_F(MainWindowTest, HelpContentsShowTheHelpFileOfThePackFolder)
{
    // The help file kept with the sources is copied to pack/help.html in the program folder, where
    // the command looks for it.
    ASSERT_TRUE(QFile::copy(QStringLiteral(TESSERIN_SOURCE_DIR "/data/pack/help.html"),
                            folder.file(QStringLiteral("pack/help.html"))));
    frmMain &w = main();
    w.Show();
    ScriptedMsgBox boxes;
    w.mnuHelpContents->trigger();
    // No message box appears when the file is found.
    EXPECT_EQ(boxes.count(), 0);
    HelpWindow *help = w.helpWindow();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_TRUE(help->isWindow());
    EXPECT_EQ(help->windowTitle(), QStringLiteral("Velbrio！シリーズ ヘルプ"));
    const QString text = help->browser()->toPlainText();
    for (const char *words :
         {"学習メニュー", "自己判定", "◎", "メモ", "履歴・メモ一覧", "オプションパック", "記述問題"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(words))) << words;

    // A link of the contents moves inside the file; 戻る and 目次 work.
    help->browser()->setSource(QUrl(QStringLiteral("#hyouka")));
    EXPECT_TRUE(help->backButton()->isEnabled());
    help->backButton()->click();
    EXPECT_FALSE(help->backButton()->isEnabled());

    // Asking again reuses the one help window.
    w.mnuHelpContents_Click();
    EXPECT_EQ(w.helpWindow(), help);
}

TEST_F(MainWindowTest, MissingHelpFileIsReportedInAMessage)
{
    frmMain &w = main();
    // The scripted box answers OK to the one message expected.
    ScriptedMsgBox boxes{vbOK};
    w.mnuHelpContents_Click();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("help.html")));
    EXPECT_EQ(boxes.last().buttons, vbOKOnly);
    EXPECT_EQ(boxes.last().caption, EditionTitle);
    // The help window is still created on the failing path but stays hidden.
    ASSERT_NE(w.helpWindow(), nullptr);
    EXPECT_FALSE(w.helpWindow()->isVisible());
}

TEST(HelpFile, EveryLinkOfTheHelpFileHasItsTarget)
{
    QFile file(QStringLiteral(TESSERIN_SOURCE_DIR "/data/pack/help.html"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());
    QStringList anchors;
    // Collects every anchor name defined by an a element with a name attribute.
    for (const auto &m : QRegularExpression(QStringLiteral("<a name=\"([^\"]+)\"")).globalMatch(html))
        anchors << m.captured(1);
    int links = 0;
    for (const auto &m : QRegularExpression(QStringLiteral("href=\"([^\"]*)\"")).globalMatch(html)) {
        ++links;
        const QString target = m.captured(1);
        // Only links within the same file are allowed, and each must name an anchor that exists.
        ASSERT_TRUE(target.startsWith(QLatin1Char('#'))) << qPrintable(target);
        EXPECT_TRUE(anchors.contains(target.mid(1))) << qPrintable(target);
    }
    // More than ten links are expected, so a pattern that matched nothing cannot pass.
    EXPECT_GT(links, 10);
}

// ---- about ------------------------------------------------------------------------------

TEST_F(MainWindowTest, AboutOpensModallyAndOkUnloadsIt)
{
    frmMain &w = main();
    w.Show();
    bool sawModal = false;
    QString title;
    // A zero-delay timer fires inside the modal loop that trigger() enters, so it can inspect the
    // open dialog and close it with Return. If the dialog is not loaded, the flags stay unset and
    // the checks below fail.
    QTimer::singleShot(0, [&] {
        frmAbout *about = Forms::loaded<frmAbout>();
        if (!about)
            return;
        sawModal = about->isShownModal() && about->isVisible();
        title = about->lblTitle->text();
        QTest::keyClick(about, Qt::Key_Return);
    });
    w.mnuHelpAbout->trigger();
    EXPECT_TRUE(sawModal);
    EXPECT_EQ(title, EditionTitle);
    // OK unloads the dialog, not only hides it.
    EXPECT_FALSE(Forms::isLoaded<frmAbout>());
}

// ---- back to the study menu -----------------------------------------------------------

TEST_F(MainWindowTest, MenuCommandReloadsAndShowsTheStudyMenu)
{
    // Writes a five-choice edition with the small question set into the program folder and points
    // the globals at its database, so the study menu can load.
    fixtures::useFixturePassword();
    fixtures::writeEdition(folder.path(), QStringLiteral("qiv"), EditionTitle, 5, fixtures::smallQuestionSet());
    DbFileName = QStringLiteral("\\qiv.db");
    ChoiceCount = 5;

    frmMain &w = main();
    w.Show();
    w.mnuMenu->trigger();
    ASSERT_TRUE(Forms::isLoaded<frmMenu>());
    frmMenu *menu = Forms::loaded<frmMenu>();
    EXPECT_TRUE(menu->Visible());
    // The menu opens inside the main window's child area.
    EXPECT_EQ(menu->subWindow()->mdiArea(), w.mdiArea());
    EXPECT_TRUE(menu->cmdKamoku[0]->isEnabled());
    ASSERT_TRUE(cnQuestions);
    // Kept to prove that the second command replaces the recordset rather than reusing it.
    const RecordsetPtr first = rsTakuitu;

    // Again while the menu is open: its load runs anew (every set read
    // afresh, the question form back to multiple choice).
    menu->optKijutu->setChecked(true);
    menu->txtKeyWord->setText(QStringLiteral("代理"));
    // While the menu is loaded, the handler returns the same form but reruns its load, which
    // resets the form option and clears the keyword.
    w.mnuMenu_Click();
    EXPECT_EQ(Forms::loaded<frmMenu>(), menu);
    EXPECT_NE(rsTakuitu, first);
    EXPECT_TRUE(menu->optGosya->isChecked());
    EXPECT_TRUE(menu->txtKeyWord->text().isEmpty());
    EXPECT_TRUE(menu->Visible());
}

TEST_F(MainWindowTest, MenuCommandClosesAnOpenQuestionWindow)
{
    fixtures::useFixturePassword();
    fixtures::writeEdition(folder.path(), QStringLiteral("qiv"), EditionTitle, 5, fixtures::smallQuestionSet());
    DbFileName = QStringLiteral("\\qiv.db");
    ChoiceCount = 5;

    frmMain &w = main();
    w.Show();
    // With no answers scripted, any box that appeared would raise the count checked at the end.
    ScriptedMsgBox boxes; // no message is expected on this road
    w.mnuMenu_Click();
    frmMenu *menu = Forms::loaded<frmMenu>();
    ASSERT_NE(menu, nullptr);
    // Starting subject 0 loads the multiple-choice window and hides the menu.
    menu->cmdKamoku_Click(0);
    ASSERT_TRUE(Forms::isLoaded<frmTakuitu>());
    ASSERT_FALSE(menu->Visible());

    // The menu command unloads whichever question window is open before showing the menu again.
    w.mnuMenu->trigger();
    EXPECT_FALSE(Forms::isLoaded<frmTakuitu>());
    EXPECT_FALSE(Forms::isLoaded<frmKijutu>());
    EXPECT_TRUE(Forms::isLoaded<frmMenu>());
    EXPECT_TRUE(Forms::loaded<frmMenu>()->Visible());
    EXPECT_EQ(boxes.count(), 0);
}

} // namespace
