// The forms runtime: loading on reference, hidden loads, unloading and its
// cancellation, child windows in the multiple-document area, twips geometry,
// modal showing, controls outside a fixed window and the screen pointer.
#include "platform/Forms.h"
#include "support/Fixtures.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSignalSpy>
#include <QStringList>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

// What the test windows did, in order ("Top:load", "Child:query:4", ...).
QStringList g_log;
// Per-class tallies that the LoggingForm handlers update; a test reads them to see which handlers
// ran and sets the two cancel fields to make the next QueryUnload or Unload refuse.
struct Counters {
    int constructed = 0;
    int loads = 0;
    int queries = 0;
    int unloads = 0;
    int resizes = 0;
    // Stays at -1 until a QueryUnload arrives, then holds the mode of the most recent one.
    int lastMode = -1;
    // Copied into the cancel argument by Form_QueryUnload; the tests use 1 to keep the window
    // loaded.
    int cancelQuery = 0;
    // Copied into the cancel argument by Form_Unload, which the tests expect to run only after a
    // query that was not cancelled.
    int cancelUnload = 0;
};
// One set per test window class; FormsTest::SetUp resets all four, so counts never carry over from
// one test to the next.
Counters g_top, g_child, g_fixed, g_main;

// A Form whose load, query, unload and resize handlers count into the Counters it is given and
// append "name:event" entries to g_log, so tests can check both how often and in what order the
// runtime calls them.
template <class Self> class LoggingForm : public Form {
public:
    LoggingForm(Kind kind, Counters &c, const char *name) : Form(kind), m_c(c), m_name(QString::fromLatin1(name))
    {
        // Counts constructions, which lets tests tell a fresh instance from a reused one.
        ++m_c.constructed;
    }
    void Form_Load() override
    {
        ++m_c.loads;
        g_log << m_name + QStringLiteral(":load");
    }
    // The tests expect a non-zero cancel here to stop the unload before Form_Unload runs, and
    // unloadMode to be vbFormCode for Forms::unload and vbFormControlMenu for a close box.
    void Form_QueryUnload(int &cancel, int unloadMode) override
    {
        ++m_c.queries;
        m_c.lastMode = unloadMode;
        g_log << m_name + QStringLiteral(":query:") + QString::number(unloadMode);
        cancel = m_c.cancelQuery;
    }
    // Even after a query that passed, a non-zero cancel here keeps the window loaded and visible,
    // and no unloaded signal is emitted.
    void Form_Unload(int &cancel) override
    {
        ++m_c.unloads;
        g_log << m_name + QStringLiteral(":unload");
        cancel = m_c.cancelUnload;
    }
    void Form_Resize() override { ++m_c.resizes; }

private:
    Counters &m_c;
    QString m_name;
};

// A top-level window whose own button hides it, used to end a modal show from inside the window.
class TopForm : public LoggingForm<TopForm> {
public:
    TopForm() : LoggingForm(Kind::TopLevel, g_top, "Top")
    {
        resize(300, 200);
        hideButton = new QPushButton(QStringLiteral("閉じる"), this);
        hideButton->setGeometry(10, 10, 100, 30);
        // Made once here: Form_Load may run more than once.
        connect(hideButton, &QPushButton::clicked, this, [this] { Hide(); });
    }
    // Clicked from a timer in the modal test; hiding ends showModal while the form stays loaded.
    QPushButton *hideButton;
};

class ChildForm : public LoggingForm<ChildForm> {
public:
    ChildForm() : LoggingForm(Kind::MdiChild, g_child, "Child") { setWindowTitle(QStringLiteral("子ウィンドウ")); }
    void Form_Load() override
    {
        // Keeps the base class's counting and logging before the window is placed.
        LoggingForm::Form_Load();
        // Left 1500, top 750, 6000 × 4500 twips inside the area.
        setTwips(this, 1500, 750, 6000, 4500);
    }
};

// A fixed child window with controls inside and beyond its client area.
class FixedForm : public LoggingForm<FixedForm> {
public:
    FixedForm() : LoggingForm(Kind::MdiChild, g_fixed, "Fixed")
    {
        setWindowTitle(QStringLiteral("学習メニュー"));
        // A client area of 11100 × 9825 twips, which at 15 twips per pixel is the 740 × 655 size
        // the tests check; the sub-window is then neither resizable nor maximizable.
        setFixedClientTwips(11100, 9825);
        // This button and second lie wholly within the client area and stay reachable by Tab.
        inside = new QPushButton(QStringLiteral("検索実行"), this);
        setTwips(inside, 120, 8640, 2415, 375);
        second = new QCheckBox(QStringLiteral("内側"), this);
        setTwips(second, 2760, 8640, 2415, 375);
        // Starts at 11400, right of the 11100-twip client width, so the tests expect it and its
        // child to end with Qt::NoFocus.
        outsideFrame = new QGroupBox(QStringLiteral("オプション"), this);
        setTwips(outsideFrame, 11400, 480, 2655, 735);
        // Twips here are relative to outsideFrame, its parent, so it is outside only because the
        // frame is.
        outsideCheck = new QCheckBox(QStringLiteral("時間制限付き"), outsideFrame);
        setTwips(outsideCheck, 120, 360, 1815, 255);
        // Also starts past the right edge, but as a direct child of the form, unlike outsideCheck.
        outsideOption = new QRadioButton(QStringLiteral("一問一答（○×式）"), this);
        setTwips(outsideOption, 11400, 2640, 1815, 180);
        // Reaches past the right edge but starts inside: the learner sees it.
        straddling = new QPushButton(QStringLiteral("はみ出し"), this);
        setTwips(straddling, 10500, 120, 1200, 375);
    }
    void Form_Load() override
    {
        LoggingForm::Form_Load();
        // Puts the sub-window at the top left of the area, which is why its position reads (0, 0)
        // right after loading.
        moveTwips(this, 0, 0);
    }
    QPushButton *inside;
    QCheckBox *second;
    QGroupBox *outsideFrame;
    QCheckBox *outsideCheck;
    QRadioButton *outsideOption;
    QPushButton *straddling;
};

// A top-level window holding its own area; once registered as the main window, its area is where
// children are placed.
class MainForm : public LoggingForm<MainForm> {
public:
    MainForm() : LoggingForm(Kind::TopLevel, g_main, "Main")
    {
        resize(900, 700);
        area = new QMdiArea(this);
        area->setGeometry(0, 0, 900, 700);
    }
    // The test expects Forms::mdiArea() to equal this area once the main window is loaded.
    QMdiArea *mdiArea() const { return area; }
    QMdiArea *area;
};

class FormsTest : public ::testing::Test {
protected:
    // Resets the global log and counters and gives each test a fresh, shown 1000 × 800 area, so
    // child windows get real geometry and activation.
    void SetUp() override
    {
        g_log.clear();
        g_top = g_child = g_fixed = g_main = Counters();
        area = new QMdiArea;
        area->resize(1000, 800);
        area->show();
        Forms::setMdiArea(area);
    }
    void TearDown() override
    {
        // Forms are cleared while the area still exists; only then is the area unregistered and
        // deleted.
        Forms::clear();
        Forms::setMdiArea(nullptr);
        delete area;
        // Runs pending deleteLater calls, so windows unloaded during the test are destroyed before
        // the next test starts.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QMdiArea *area = nullptr;
};

TEST_F(FormsTest, ReferenceLoadsOnceAndKeepsTheInstance)
{
    // Asking whether a form is loaded creates nothing; only a reference constructs and loads it.
    EXPECT_FALSE(Forms::isLoaded<TopForm>());
    EXPECT_EQ(Forms::loaded<TopForm>(), nullptr);
    EXPECT_EQ(g_top.constructed, 0);

    TopForm &first = form<TopForm>();
    EXPECT_EQ(g_top.constructed, 1);
    EXPECT_EQ(g_top.loads, 1);
    EXPECT_TRUE(first.isLoadedForm());
    // A window of its own is loaded by a reference, not shown.
    EXPECT_FALSE(first.Visible());

    TopForm &again = form<TopForm>();
    EXPECT_EQ(&again, &first);
    EXPECT_EQ(g_top.constructed, 1);
    EXPECT_EQ(g_top.loads, 1);
    EXPECT_EQ(Forms::loaded<TopForm>(), &first);

    // Showing an already loaded window does not run Form_Load again.
    Forms::show<TopForm>();
    EXPECT_TRUE(first.Visible());
    EXPECT_EQ(g_top.loads, 1);
}

TEST_F(FormsTest, ReferencingAChildPutsItIntoTheAreaAndShowsIt)
{
    // A reference to a child adds a sub-window wrapping the form, shows and activates it, and
    // copies the form's title to the frame.
    ChildForm &child = form<ChildForm>();
    ASSERT_NE(child.subWindow(), nullptr);
    EXPECT_TRUE(area->subWindowList().contains(child.subWindow()));
    EXPECT_EQ(child.subWindow()->widget(), &child);
    EXPECT_TRUE(child.Visible());
    EXPECT_TRUE(child.isVisible());
    EXPECT_EQ(area->activeSubWindow(), child.subWindow());
    EXPECT_EQ(child.subWindow()->windowTitle(), QStringLiteral("子ウィンドウ"));
}

TEST_F(FormsTest, HideOfAWindowNotLoadedLoadsItHidden)
{
    ChildForm &child = Forms::hide<ChildForm>();
    EXPECT_EQ(g_child.loads, 1);
    EXPECT_TRUE(Forms::isLoaded<ChildForm>());
    ASSERT_NE(child.subWindow(), nullptr);
    EXPECT_FALSE(child.Visible());
    EXPECT_TRUE(child.subWindow()->isHidden());

    // Referring to it again neither loads it again nor shows it.
    form<ChildForm>();
    EXPECT_EQ(g_child.loads, 1);
    EXPECT_FALSE(child.Visible());

    // A top-level window behaves the same way.
    TopForm &top = Forms::hide<TopForm>();
    EXPECT_EQ(g_top.loads, 1);
    EXPECT_FALSE(top.Visible());
}

TEST_F(FormsTest, UnloadOfAWindowNotLoadedDoesNothing)
{
    // Unloading a form that was never loaded counts as success: true is returned and no instance
    // is made.
    EXPECT_TRUE(Forms::unload<TopForm>());
    EXPECT_TRUE(Forms::unload<ChildForm>());
    EXPECT_EQ(g_top.constructed, 0);
    EXPECT_EQ(g_child.constructed, 0);
    EXPECT_EQ(g_top.queries + g_top.unloads + g_child.queries + g_child.unloads, 0);
    EXPECT_FALSE(Forms::isLoaded<TopForm>());
    EXPECT_TRUE(area->subWindowList().isEmpty());
}

TEST_F(FormsTest, CancelInQueryUnloadOrUnloadKeepsTheWindow)
{
    TopForm &top = Forms::show<TopForm>();
    // Counts unloaded emissions, so the test can tell a refused unload (none) from a completed one
    // (one).
    QSignalSpy unloaded(&top, &Form::unloaded);

    g_top.cancelQuery = 1;
    // Forms::unload returns false when refused and passes vbFormCode as the mode.
    EXPECT_FALSE(Forms::unload<TopForm>());
    EXPECT_EQ(g_top.queries, 1);
    EXPECT_EQ(g_top.lastMode, int(vbFormCode));
    EXPECT_EQ(g_top.unloads, 0); // a cancelled query never reaches Form_Unload
    EXPECT_EQ(Forms::loaded<TopForm>(), &top);
    EXPECT_TRUE(top.Visible());

    g_top.cancelQuery = 0;
    g_top.cancelUnload = 1;
    // The member Unload reports a refusal the same way.
    EXPECT_FALSE(top.Unload());
    EXPECT_EQ(g_top.unloads, 1);
    EXPECT_EQ(Forms::loaded<TopForm>(), &top);
    EXPECT_TRUE(top.Visible());
    EXPECT_EQ(unloaded.count(), 0);

    g_top.cancelUnload = 0;
    EXPECT_TRUE(Forms::unload<TopForm>());
    EXPECT_EQ(unloaded.count(), 1);
    EXPECT_FALSE(Forms::isLoaded<TopForm>());
    // The old object still exists until deferred deletes run, but it is no longer visible.
    EXPECT_FALSE(top.Visible());

    // The next reference loads a fresh instance.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A constructed count of 2 proves this is a new object, not the unloaded one loaded again.
    TopForm &fresh = form<TopForm>();
    EXPECT_EQ(g_top.constructed, 2);
    EXPECT_EQ(g_top.loads, 2);
    EXPECT_TRUE(fresh.isLoadedForm());
}

TEST_F(FormsTest, CloseBoxAsksTheWindowWithControlMenuMode)
{
    // A child window closed through its frame, then a window of its own.
    ChildForm &child = form<ChildForm>();
    QMdiSubWindow *sub = child.subWindow();
    g_child.cancelQuery = 1;
    // QMdiSubWindow::close returns false when the query cancels, and the frame stays visible.
    EXPECT_FALSE(sub->close());
    EXPECT_EQ(g_child.lastMode, int(vbFormControlMenu));
    EXPECT_TRUE(Forms::isLoaded<ChildForm>());
    EXPECT_TRUE(child.Visible());
    EXPECT_FALSE(sub->isHidden());

    g_child.cancelQuery = 0;
    EXPECT_TRUE(sub->close());
    EXPECT_EQ(g_child.unloads, 1);
    EXPECT_FALSE(Forms::isLoaded<ChildForm>());

    TopForm &top = Forms::show<TopForm>();
    // Closing a top-level window takes the same path and passes the same mode.
    EXPECT_TRUE(top.close());
    EXPECT_EQ(g_top.lastMode, int(vbFormControlMenu));
    EXPECT_FALSE(Forms::isLoaded<TopForm>());

    // Both are destroyed once events run; the area is empty again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(area->subWindowList().isEmpty());
}

TEST_F(FormsTest, ChildWindowsArePlacedInTwipsInsideTheArea)
{
    ChildForm &child = form<ChildForm>();
    // Form_Load's 1500, 750, 6000 and 4500 twips divided by 15 give 100, 50, 400 and 300 pixels
    // for the frame; twipsRect converts them back exactly.
    EXPECT_EQ(child.subWindow()->geometry(), QRect(100, 50, 400, 300));
    EXPECT_EQ(twipsRect(&child), QRect(1500, 750, 6000, 4500));
    EXPECT_EQ(child.Left(), 1500);
    EXPECT_EQ(child.Top(), 750);

    // Moving keeps the size: 3000 twips is 200 pixels.
    moveTwips(&child, 3000, 0);
    EXPECT_EQ(child.subWindow()->pos(), QPoint(200, 0));
    EXPECT_EQ(child.subWindow()->size(), QSize(400, 300));

    // Twips that are not a whole number of pixels round to the nearest one.
    setTwips(&child, 7, 8, 6007, 4508);
    // Traced: 7/15 = 0.47 → 0, 8/15 = 0.53 → 1, 6007/15 = 400.47 → 400, 4508/15 = 300.53 → 301.
    EXPECT_EQ(child.subWindow()->geometry(), QRect(0, 1, 400, 301));

    // A control is placed inside its container.
    auto *button = new QPushButton(&child);
    setTwips(button, 120, 8640, 2415, 375);
    // 120, 8640, 2415 and 375 twips over 15 give 8, 576, 161 and 25 pixels, relative to the form
    // rather than the frame.
    EXPECT_EQ(button->geometry(), QRect(8, 576, 161, 25));
    EXPECT_EQ(twipsRect(button), QRect(120, 8640, 2415, 375));
    // A computed negative size becomes 0.
    setTwips(button, 0, 0, -300, -15);
    EXPECT_EQ(button->size(), QSize(0, 0));
}

TEST_F(FormsTest, FixedChildWindowKeepsItsClientSize)
{
    FixedForm &fixed = form<FixedForm>();
    QMdiSubWindow *sub = fixed.subWindow();
    ASSERT_NE(sub, nullptr);
    // 11100 and 9825 twips over 15 are 740 × 655 pixels; ScaleWidth and ScaleHeight report the
    // client area in twips.
    EXPECT_EQ(fixed.size(), QSize(740, 655));
    EXPECT_EQ(fixed.ScaleWidth(), 11100);
    EXPECT_EQ(fixed.ScaleHeight(), 9825);
    EXPECT_EQ(sub->pos(), QPoint(0, 0));
    EXPECT_EQ(sub->minimumSize(), sub->maximumSize());
    EXPECT_FALSE(sub->windowFlags() & Qt::WindowMaximizeButtonHint);

    // Code that gives it a size moves it, the client area stays.
    setTwips(&fixed, 1500, 1500, 3000, 3000);
    // Only the position is applied, 1500 twips becoming 100 pixels; the 3000 × 3000 size is
    // ignored.
    EXPECT_EQ(sub->pos(), QPoint(100, 100));
    EXPECT_EQ(fixed.size(), QSize(740, 655));

    // Enlarged so the screenshot shows the whole fixed window and its frame.
    area->resize(900, 760);
    area->grab().save(fixtures::screenshotPath(QStringLiteral("forms_fixed_child.png")));
}

TEST_F(FormsTest, ControlsOutsideAFixedWindowExistButTabNeverReachesThem)
{
    FixedForm &fixed = form<FixedForm>();
    // Every control whose area begins right of the client area ends with Qt::NoFocus, the group
    // box's own child included; straddling starts inside at 10500 twips, so it keeps its policy.
    EXPECT_EQ(fixed.outsideFrame->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(fixed.outsideCheck->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(fixed.outsideOption->focusPolicy(), Qt::NoFocus);
    EXPECT_NE(fixed.inside->focusPolicy(), Qt::NoFocus);
    EXPECT_NE(fixed.second->focusPolicy(), Qt::NoFocus);
    EXPECT_NE(fixed.straddling->focusPolicy(), Qt::NoFocus);

    // They keep the values the program gives them.
    fixed.outsideCheck->setChecked(true);
    fixed.outsideOption->setChecked(true);
    EXPECT_TRUE(fixed.outsideCheck->isChecked());
    EXPECT_TRUE(fixed.outsideOption->isChecked());

    // Key events move focus only within an active window.
    QApplication::setActiveWindow(area);
    fixed.inside->setFocus();
    QSet<QWidget *> reached;
    // Twelve presses are several times the three controls that can take focus, so the tab cycle
    // goes fully round; each widget that gets focus is recorded.
    for (int i = 0; i < 12; ++i) {
        QWidget *focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        reached.insert(focus);
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    EXPECT_TRUE(reached.contains(fixed.inside));
    EXPECT_TRUE(reached.contains(fixed.second));
    EXPECT_TRUE(reached.contains(fixed.straddling));
    EXPECT_FALSE(reached.contains(fixed.outsideCheck));
    EXPECT_FALSE(reached.contains(fixed.outsideOption));
    EXPECT_FALSE(reached.contains(fixed.outsideFrame));

    // A window made by hand (not through the registry) gets the same once shown.
    FixedForm byHand;
    // Before it is shown, the outside controls of the hand-made window still accept focus; the
    // policy is applied at show time.
    EXPECT_NE(byHand.outsideOption->focusPolicy(), Qt::NoFocus);
    byHand.show();
    EXPECT_EQ(byHand.outsideOption->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(byHand.outsideCheck->focusPolicy(), Qt::NoFocus);
    EXPECT_NE(byHand.inside->focusPolicy(), Qt::NoFocus);
}

TEST_F(FormsTest, HidingAChildHidesItsFrameAndMinimizingIsNotHiding)
{
    ChildForm &child = form<ChildForm>();
    QMdiSubWindow *sub = child.subWindow();
    // Counts visibility changes: the four hide and show calls below give exactly four, and
    // minimizing adds none.
    QSignalSpy changes(&child, &Form::visibilityChanged);

    child.Hide();
    EXPECT_TRUE(sub->isHidden()); // no empty frame left behind
    EXPECT_FALSE(child.Visible());
    child.Show();
    EXPECT_FALSE(sub->isHidden());
    EXPECT_TRUE(child.isVisible());
    // Visible = false / true through the widget itself behaves the same.
    child.setVisible(false);
    EXPECT_TRUE(sub->isHidden());
    child.show();
    EXPECT_TRUE(child.Visible());
    EXPECT_EQ(changes.count(), 4);

    // Minimized is a window state, not a hidden window: Visible stays true and WindowState reads
    // vbMinimized.
    sub->showMinimized();
    EXPECT_TRUE(child.Visible());
    EXPECT_EQ(child.WindowState(), int(vbMinimized));
    EXPECT_EQ(changes.count(), 4);
    sub->showNormal();
    EXPECT_TRUE(child.isVisible());
    EXPECT_EQ(child.WindowState(), int(vbNormal));
}

// Hiding the active child window (a memo window's 記録する, say) hands the
// keys to the window used before it instead of leaving none active.
TEST_F(FormsTest, HidingTheActiveChildActivatesTheOneUsedBefore)
{
    ChildForm &first = form<ChildForm>();
    FixedForm &second = form<FixedForm>();
    // SetFocus activates each in turn, so first is the window used before second.
    first.SetFocus();
    second.SetFocus();
    ASSERT_EQ(area->activeSubWindow(), second.subWindow());
    // Hiding the active window must activate first rather than leave no window active.
    second.Hide();
    EXPECT_EQ(area->activeSubWindow(), first.subWindow());
}

TEST_F(FormsTest, ResizeHandlerRunsOnlyWhileLoaded)
{
    ChildForm &child = form<ChildForm>();
    const int before = g_child.resizes;
    // Resizing a loaded window fires Form_Resize; constructed stays at 1, so the resize did not
    // load it again.
    setTwips(&child, 0, 0, 7500, 6000);
    EXPECT_GT(g_child.resizes, before);
    EXPECT_EQ(g_child.constructed, 1);
}

TEST_F(FormsTest, ShowModalReturnsWhenTheWindowIsHiddenOrUnloaded)
{
    // Hidden by a click on its own button.
    TopForm &top = form<TopForm>();
    bool modalWhileShown = false;
    // The timer fires inside the event loop that showModal runs; it checks the window is modal
    // before clicking the hide button.
    QTimer::singleShot(20, &top, [&] {
        modalWhileShown = top.isShownModal() && top.isModal();
        QTest::mouseClick(top.hideButton, Qt::LeftButton);
    });
    // Blocks until the window is hidden, then drops both its modality and isShownModal.
    top.showModal();
    EXPECT_TRUE(modalWhileShown);
    EXPECT_FALSE(top.Visible());
    EXPECT_FALSE(top.isShownModal());
    EXPECT_EQ(top.windowModality(), Qt::NonModal);
    EXPECT_TRUE(Forms::isLoaded<TopForm>());

    // Unloaded by a timer.
    QTimer::singleShot(20, [] { Forms::unload<TopForm>(); });
    top.showModal();
    EXPECT_FALSE(Forms::isLoaded<TopForm>());
    EXPECT_EQ(g_top.unloads, 1);

    // Closed through its close box while modal.
    TopForm &again = form<TopForm>();
    QTimer::singleShot(20, &again, [&again] { again.close(); });
    // The area is passed as parent; the close box ends the modal show with vbFormControlMenu.
    again.showModal(area);
    EXPECT_FALSE(Forms::isLoaded<TopForm>());
    EXPECT_EQ(g_top.lastMode, int(vbFormControlMenu));
}

TEST_F(FormsTest, MainWindowIsLoadedWithItsFirstChildAndUnloadsChildrenFirst)
{
    // Registering only records the class: nothing loads, and the area set in SetUp no longer
    // counts, since mdiArea() now reads null.
    Forms::registerMainWindow<MainForm>();
    EXPECT_FALSE(Forms::isLoaded<MainForm>());
    EXPECT_EQ(Forms::mdiArea(), nullptr);

    // The first child reference loads and shows the main window before the child, as the log order
    // shows, and children then go into its area.
    ChildForm &child = form<ChildForm>();
    MainForm *main = Forms::loaded<MainForm>();
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->Visible());
    EXPECT_EQ(Forms::mdiArea(), main->area);
    EXPECT_EQ(child.subWindow()->mdiArea(), main->area);
    EXPECT_EQ(g_log, (QStringList{"Main:load", "Child:load"}));
    FixedForm &fixed = form<FixedForm>();
    EXPECT_EQ(fixed.subWindow()->mdiArea(), main->area);
    EXPECT_EQ(g_main.loads, 1);

    // A child that refuses keeps everything loaded.
    g_log.clear();
    g_fixed.cancelQuery = 1;
    // Closing the main window asks itself with mode 0, the control-menu close, then each child
    // with mode 4 in load order; Fixed's refusal stops everything before any Form_Unload runs.
    EXPECT_FALSE(main->close());
    EXPECT_EQ(g_log, (QStringList{"Main:query:0", "Child:query:4", "Fixed:query:4"}));
    EXPECT_TRUE(Forms::isLoaded<MainForm>());
    EXPECT_TRUE(Forms::isLoaded<ChildForm>());

    g_log.clear();
    g_fixed.cancelQuery = 0;
    // Unloading by code asks the main window with mode 1, then all the children; Form_Unload runs
    // for the children first and for the main window last.
    EXPECT_TRUE(Forms::unload<MainForm>());
    EXPECT_EQ(g_log, (QStringList{"Main:query:1", "Child:query:4", "Fixed:query:4", "Child:unload", "Fixed:unload",
                                  "Main:unload"}));
    EXPECT_TRUE(Forms::loadedForms().isEmpty());
}

TEST_F(FormsTest, ScreenPointerIsOneSettingNotAStack)
{
    // The hourglass maps to Qt::WaitCursor, set as the application override cursor.
    setScreenMousePointer(vbHourglass);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // Setting it twice must not push a second override.
    setScreenMousePointer(vbHourglass);
    EXPECT_EQ(screenMousePointer(), int(vbHourglass));
    // A single vbDefault removes the override entirely, even though QGuiApplication keeps a stack
    // of override cursors.
    setScreenMousePointer(vbDefault);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(screenMousePointer(), int(vbDefault));
    // Setting the default when no override is in place leaves none.
    setScreenMousePointer(vbDefault);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

} // namespace
