// The browser window and OpenUrl: the address rules, one navigation per load,
// the busy caption, the layout and the remembered geometry. The window gets a
// recording view, so the web engine never starts here.
#include "main/Browser.h"
#include "main/Globals.h"
#include "main/frmBrowser.h"
#include "platform/AppTitle.h"
#include "platform/BrowserView.h"
#include "platform/Forms.h"
#include "platform/Paths.h"
#include "platform/SettingKeys.h"
#include "platform/Settings.h"
#include "support/Fixtures.h"
#include "support/Waits.h"

#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace tesserin;

namespace {

const QString kBase = QStringLiteral("https://www.example.com/zopora/");

// ---- address rules ----------------------------------------------------------

struct AddressCase {
    const char *url;
    const char *baseUrl;
    const char *programFolder;
    const char *expected;
};

TEST(BrowserAddress, AbsoluteAddressesStandAndRelativeOnesFollowTheBase)
{
    const AddressCase cases[] = {
        // Any scheme followed by "://", in any letter case, is absolute.
        {"http://www.example.org/a.html", "https://b.example/", "/opt/tesserin", "http://www.example.org/a.html"},
        {"HTTP://WWW.EXAMPLE.ORG/", "https://b.example/", "/opt/tesserin", "HTTP://WWW.EXAMPLE.ORG/"},
        {"https://secure.example/x?y=1", "https://b.example/", "/opt/tesserin", "https://secure.example/x?y=1"},
        {"HTTPS://secure.example/", "https://b.example/", "/opt/tesserin", "HTTPS://secure.example/"},
        {"Ftp://x", "https://b.example/", "/opt/tesserin", "Ftp://x"},
        {"file:///opt/tesserin/pack/a.html", "https://b.example/", "/opt/tesserin", "file:///opt/tesserin/pack/a.html"},
        // No "://": relative, appended to the base with no separator added.
        {"contents/support/", "https://b.example/", "/opt/tesserin", "https://b.example/contents/support/"},
        {"contents/support/", "https://b.example/base", "/opt/tesserin", "https://b.example/basecontents/support/"},
        {"", "https://b.example/", "/opt/tesserin", "https://b.example/"},
        {"", "", "/opt/tesserin", ""},
        {"http:/one-slash", "https://b.example/", "/opt/tesserin", "https://b.example/http:/one-slash"},
        {"mailto:someone@example.org", "https://b.example/", "/opt/tesserin",
         "https://b.example/mailto:someone@example.org"},
        {"://no-scheme", "https://b.example/", "/opt/tesserin", "https://b.example/://no-scheme"},
        // File paths: "c:\" and "C:\", and the drive of the program folder.
        {"C:\\docs\\a.html", "https://b.example/", "/opt/tesserin", "C:\\docs\\a.html"},
        {"c:\\docs\\a.html", "https://b.example/", "/opt/tesserin", "c:\\docs\\a.html"},
        // The drive is compared as written: "d:\" is not the folder's "D:\".
        {"d:\\docs\\a.html", "https://b.example/", "D:\\Tesserin", "https://b.example/d:\\docs\\a.html"},
        {"D:\\docs\\a.html", "https://b.example/", "D:\\Tesserin", "D:\\docs\\a.html"},
        {"e:\\docs\\a.html", "https://b.example/", "D:\\Tesserin", "https://b.example/e:\\docs\\a.html"},
        {"/srv/pages/a.html", "https://b.example/", "/opt/tesserin", "/srv/pages/a.html"},
        {"/srv/pages/a.html", "https://b.example/", "D:\\Tesserin", "https://b.example//srv/pages/a.html"},
    };
    for (const AddressCase &c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(
            browserAddress(QString::fromUtf8(c.url), QString::fromUtf8(c.baseUrl), QString::fromUtf8(c.programFolder)),
            QString::fromUtf8(c.expected));
    }
}

TEST(BrowserAddress, WebAddressesLoadAsTheyStandAndPathsAsFileAddresses)
{
    fixtures::ProgramFolder folder;
    ASSERT_TRUE(QDir().mkpath(folder.file(QStringLiteral("pack"))));
    QFile page(folder.file(QStringLiteral("pack/Page.html")));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.close();

    EXPECT_EQ(browserUrl(QStringLiteral("HTTPS://www.example.com/a b")),
              QUrl(QStringLiteral("HTTPS://www.example.com/a b"), QUrl::TolerantMode));
    EXPECT_EQ(browserUrl(QStringLiteral("https://www.example.com/a b")).scheme(), QStringLiteral("https"));
    // A "\"-path built like the program's own, letter case resolved.
    EXPECT_EQ(browserUrl(AppPath() + QStringLiteral("\\PACK\\page.html")),
              QUrl::fromLocalFile(folder.file(QStringLiteral("pack/Page.html"))));
    EXPECT_EQ(browserUrl(folder.file(QStringLiteral("pack/Page.html"))),
              QUrl::fromLocalFile(folder.file(QStringLiteral("pack/Page.html"))));
}

// ---- the window -------------------------------------------------------------

class BrowserWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSharedState();
        InitGlobals();
        // An edition of its own per test: no stored geometry leaks between tests.
        static int serial = 0;
        EditionTitle = QStringLiteral("ブラウザ試験%1").arg(++serial);
        setAppTitle(EditionTitle);
        BaseUrl = kBase;
        m_area.resize(1200, 900);
        Forms::setMdiArea(&m_area);
    }
    void TearDown() override
    {
        Forms::clear();
        Forms::setMdiArea(nullptr);
        frmBrowser::StartingAddress.clear();
        resetSharedState();
        setAppTitle(QStringLiteral("Velbrio！シリーズ"));
    }

    frmBrowser *browser() { return Forms::loaded<frmBrowser>(); }
    RecordingBrowserView *view()
    {
        frmBrowser *b = browser();
        return b ? qobject_cast<RecordingBrowserView *>(b->brwWebBrowser) : nullptr;
    }
    QString stored(const SettingKey &key) { return readSetting(key); }

    RecordingBrowserViews views;
    QMdiArea m_area;
};

TEST_F(BrowserWindowTest, EachCallerNavigatesToItsAddressWhenTheWindowLoads)
{
    struct Case {
        QString url;
        QUrl expected;
    } cases[] = {
        {QString(), QUrl(kBase)}, // home page
        {QStringLiteral("contents/support/"), QUrl(kBase + QStringLiteral("contents/support/"))},
        {QStringLiteral("http://q.example/package_aspx/view.aspx?sh=zop&y=2005"),
         QUrl(QStringLiteral("http://q.example/package_aspx/view.aspx?sh=zop&y=2005"))},
        {QStringLiteral("HTTPS://Q.example/"), QUrl(QStringLiteral("HTTPS://Q.example/"))},
        {QStringLiteral("Ftp://x"), QUrl(QStringLiteral("Ftp://x"))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.url.toStdString());
        OpenUrl(c.url);
        ASSERT_NE(view(), nullptr);
        EXPECT_EQ(view()->navigations(), QList<QUrl>{c.expected});
        EXPECT_TRUE(browser()->Visible());
        EXPECT_EQ(BrowserWindow.data(), browser());
        ASSERT_TRUE(Forms::unload<frmBrowser>());
        EXPECT_TRUE(BrowserWindow.isNull());
    }
    EXPECT_EQ(views.count(), int(std::size(cases)));
}

TEST_F(BrowserWindowTest, AnOpenWindowKeepsItsPageUntilItIsUnloaded)
{
    OpenUrl(QString());
    frmBrowser *first = browser();
    RecordingBrowserView *firstView = view();
    ASSERT_NE(firstView, nullptr);

    // Another page asked for while the window is open: it comes to the front
    // and keeps the first page; only StartingAddress has changed.
    auto *other = new QWidget;
    m_area.addSubWindow(other)->show();
    m_area.setActiveSubWindow(m_area.subWindowList().last());
    OpenUrl(QStringLiteral("contents/support/"));
    EXPECT_EQ(browser(), first);
    EXPECT_EQ(firstView->navigations(), QList<QUrl>{QUrl(kBase)});
    EXPECT_EQ(frmBrowser::StartingAddress, kBase + QStringLiteral("contents/support/"));
    EXPECT_EQ(m_area.activeSubWindow(), first->subWindow());
    EXPECT_EQ(views.count(), 1);

    // Unloaded by the program, the next call loads a new window that navigates.
    ASSERT_TRUE(Forms::unload<frmBrowser>());
    EXPECT_FALSE(Forms::isLoaded<frmBrowser>());
    OpenUrl(QStringLiteral("contents/support/"));
    ASSERT_NE(view(), nullptr);
    EXPECT_NE(view(), firstView);
    EXPECT_EQ(view()->navigations(), QList<QUrl>{QUrl(kBase + QStringLiteral("contents/support/"))});

    // Closed by the learner: the same.
    browser()->subWindow()->close();
    QCoreApplication::processEvents();
    EXPECT_FALSE(Forms::isLoaded<frmBrowser>());
    OpenUrl(QString());
    ASSERT_NE(view(), nullptr);
    EXPECT_EQ(view()->navigations(), QList<QUrl>{QUrl(kBase)});
    EXPECT_EQ(views.count(), 3);
}

TEST_F(BrowserWindowTest, ALocalPageInTheProgramFolderOpensAsAFile)
{
    fixtures::ProgramFolder folder;
    ASSERT_TRUE(QDir().mkpath(folder.file(QStringLiteral("pack"))));
    QFile page(folder.file(QStringLiteral("pack/guide.html")));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("<html><body>guide</body></html>");
    page.close();

    OpenUrl(AppPath() + QStringLiteral("\\pack\\guide.html"));
    ASSERT_NE(view(), nullptr);
    EXPECT_EQ(view()->navigations(), QList<QUrl>{QUrl::fromLocalFile(folder.file(QStringLiteral("pack/guide.html")))});
}

TEST_F(BrowserWindowTest, NoAddressAtAllLeavesTheWindowBlankAndIdle)
{
    BaseUrl.clear();
    OpenUrl(QString());
    ASSERT_NE(view(), nullptr);
    EXPECT_TRUE(view()->navigations().isEmpty());
    EXPECT_FALSE(browser()->timTimer->isActive());
    EXPECT_EQ(browser()->windowTitle(), QStringLiteral("ホームページ"));
}

TEST_F(BrowserWindowTest, TheCaptionSaysBusyWhileThePageLoadsAndClearsAfterwards)
{
    // The caption as the learner sees it: on the window's frame.
    auto caption = [](frmBrowser *b) { return b->subWindow()->windowTitle(); };

    frmBrowser::StartingAddress.clear();
    Forms::hide<frmBrowser>(); // loaded without an address: no timer, designed caption
    EXPECT_EQ(caption(browser()), QStringLiteral("ホームページ"));
    EXPECT_FALSE(browser()->timTimer->isActive());
    EXPECT_EQ(browser()->timTimer->interval(), 5);
    ASSERT_TRUE(Forms::unload<frmBrowser>());

    OpenUrl(QString());
    frmBrowser *b = browser();
    ASSERT_TRUE(b->timTimer->isActive());
    // The 5 ms timer really runs.
    EXPECT_TRUE(QTest::qWaitFor([&] { return caption(b) == QStringLiteral("作業中..."); }, fixtures::kPatienceMs));

    // The page arrives: the completion clears the caption; the next tick
    // finds the view idle and stops the timer.
    view()->finishLoad(true);
    EXPECT_EQ(caption(b), QString());
    EXPECT_EQ(b->windowTitle(), QString());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !b->timTimer->isActive(); }, fixtures::kPatienceMs));
    EXPECT_EQ(caption(b), QString());

    // A page that cannot be loaded ends the same way; the window stays open
    // with the view's own error page.
    ASSERT_TRUE(Forms::unload<frmBrowser>());
    OpenUrl(QStringLiteral("http://unreachable.invalid/"));
    b = browser();
    b->timTimer_Timer();
    EXPECT_EQ(caption(b), QStringLiteral("作業中..."));
    view()->finishLoad(false);
    b->timTimer_Timer();
    EXPECT_EQ(caption(b), QString());
    EXPECT_FALSE(b->timTimer->isActive());
    EXPECT_TRUE(Forms::isLoaded<frmBrowser>());
    EXPECT_TRUE(b->Visible());
}

TEST_F(BrowserWindowTest, TheViewFillsTheWindowBelowTheStrip)
{
    OpenUrl(QString());
    frmBrowser *b = browser();
    const QSize sizes[] = {{600, 450}, {300, 200}, {1000, 700}};
    for (const QSize &size : sizes) {
        SCOPED_TRACE(size.width());
        b->subWindow()->resize(size);
        const int innerWidth = b->ScaleWidth();
        const int innerHeight = b->ScaleHeight();
        ASSERT_GT(innerWidth, 1000);
        EXPECT_EQ(twipsRect(b->picAddress), QRect(0, 0, innerWidth, 195));
        // Inner width less 100 twips, inner height less the strip and 100
        // (to the nearest pixel).
        EXPECT_EQ(twipsRect(b->brwWebBrowser), QRect(120, 240, qRound((innerWidth - 100) / 15.0) * 15,
                                                     qRound((innerHeight - 195 - 100) / 15.0) * 15));
    }

    // Too small for the layout: the browser keeps its last size where the
    // window does not fit.
    b->subWindow()->resize(400, 300);
    const QRect before = twipsRect(b->brwWebBrowser);
    b->resize(4, 12);
    b->Form_Resize();
    EXPECT_EQ(twipsRect(b->brwWebBrowser).size(), before.size());
    b->resize(200, 12);
    b->Form_Resize();
    EXPECT_EQ(twipsRect(b->brwWebBrowser).size(), QSize(qRound((3000 - 100) / 15.0) * 15, before.height()));
}

TEST_F(BrowserWindowTest, GeometryComesFromItsKeysAndIsSavedOnClose)
{
    // A first run: the defaults, 1000 and 6500 twips (to the nearest pixel).
    OpenUrl(QString());
    EXPECT_EQ(browser()->twipsGeometry(), QRect(1005, 1005, 6495, 6495));
    ASSERT_TRUE(Forms::unload<frmBrowser>());

    writeSetting(Key::browserLeft, QStringLiteral("1500"));
    writeSetting(Key::browserTop, QStringLiteral("600"));
    writeSetting(Key::browserWidth, QStringLiteral("7500"));
    writeSetting(Key::browserHeight, QStringLiteral("5400"));
    OpenUrl(QString());
    EXPECT_EQ(browser()->twipsGeometry(), QRect(1500, 600, 7500, 5400));

    // Moved and resized by the learner, then closed: the new values are stored.
    browser()->subWindow()->setGeometry(30, 45, 600, 420);
    browser()->subWindow()->close();
    QCoreApplication::processEvents();
    EXPECT_FALSE(Forms::isLoaded<frmBrowser>());
    EXPECT_EQ(stored(Key::browserLeft), QStringLiteral("450"));
    EXPECT_EQ(stored(Key::browserTop), QStringLiteral("675"));
    EXPECT_EQ(stored(Key::browserWidth), QStringLiteral("9000"));
    EXPECT_EQ(stored(Key::browserHeight), QStringLiteral("6300"));

    // Unloaded by the program while minimized: the stored values stay.
    OpenUrl(QString());
    EXPECT_EQ(browser()->twipsGeometry(), QRect(450, 675, 9000, 6300));
    browser()->subWindow()->showMinimized();
    ASSERT_TRUE(Forms::unload<frmBrowser>());
    EXPECT_EQ(stored(Key::browserLeft), QStringLiteral("450"));
    EXPECT_EQ(stored(Key::browserTop), QStringLiteral("675"));
    EXPECT_EQ(stored(Key::browserWidth), QStringLiteral("9000"));
    EXPECT_EQ(stored(Key::browserHeight), QStringLiteral("6300"));
}

} // namespace
