// The main window as the program makes it, with the program's own web view
// for its browser windows (no stand-in view): on the tests' offscreen
// platform, which makes no OpenGL context, it must show and paint like any
// window.
#include "main/Globals.h"
#include "main/frmMain.h"
#include "platform/AppTitle.h"
#include "platform/BrowserView.h"
#include "platform/Forms.h"
#include "support/Fixtures.h"

#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>

using namespace tesserin;

namespace {

class ProgramWebViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSharedState();
        InitGlobals();
        static int serial = 0;
        EditionTitle = QStringLiteral("表示面試験%1").arg(++serial);
        setAppTitle(EditionTitle);
        Forms::registerMainWindow<frmMain>();
        // The program's own choice of view, as when it runs for the learner.
        m_testViews = browserViewFactory();
        setBrowserViewFactory(nullptr);
    }
    void TearDown() override
    {
        Forms::clear();
        setBrowserViewFactory(m_testViews);
        resetSharedState();
        setAppTitle(QStringLiteral("Velbrio！シリーズ"));
    }

    fixtures::ProgramFolder folder;

private:
    BrowserViewFactory m_testViews;
};

TEST_F(ProgramWebViewTest, MainWindowIsShownAndPaintedWithoutOpenGL)
{
    frmMain &w = form<frmMain>();
    w.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // Painted and handed to the screen, through the event loop and at once.
    w.update();
    QCoreApplication::processEvents();
    w.repaint();
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.grab().isNull());
}

} // namespace
