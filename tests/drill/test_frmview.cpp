// The enlarged text window: shown modally with the text it is given, the font
// at 14 points at the start of a run, "+" and "-" within 8 to 100 points and
// kept across openings, any other key changing nothing, its position kept.
#include "SideWindowTest.h"

#include "drill/frmView.h"
#include "platform/Forms.h"
#include "platform/SettingKeys.h"

#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace tesserin;

using namespace sidewindows;

namespace {

// Fixture built on fixtures::AppTest whose helpers work on the view from inside its own modal
// loop, because showText returns only after the window has closed.
class ViewTest : public fixtures::AppTest {
protected:
    // Shows text modally; while the window is up, run looks at it and closes it.
    static void showAndThen(const QString &text, const std::function<void(frmView &)> &run)
    {
        // Checked after showText returns: if the callback never fired, the window never ran the
        // event loop that would deliver it.
        bool ran = false;
        // A zero-delay timer fires only once an event loop runs, so this lambda runs inside the
        // loop showText starts, while the view is up and modal.
        QTimer::singleShot(0, [&] {
            frmView *view = Forms::loaded<frmView>();
            ASSERT_NE(view, nullptr);
            EXPECT_TRUE(view->isShownModal());
            run(*view);
            ran = true;
            // run may already have closed the window (the position test minimizes and moves it),
            // so it is closed here only if it is still loaded.
            if (Forms::isLoaded<frmView>())
                view->close();
        });
        frmView::showText(text, nullptr);
        EXPECT_TRUE(ran);
        // Deletions posted when the window closed are carried out only by this flush, so the check
        // below can see the window unloaded.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(Forms::isLoaded<frmView>()) << "closing unloads it";
    }

    // The size is read from the Text control's font, which is where "+" and "-" take effect.
    static int fontSize(const frmView &view) { return view.Text->font().pointSize(); }

    static void type(frmView &view, const QString &keys)
    {
        // Each character goes to the Text control as one key click; toLatin1 gives the key code,
        // so only Latin-1 keys are typed this way.
        for (const QChar c : keys)
            QTest::keyClick(view.Text, c.toLatin1());
    }
};

} // namespace

TEST_F(ViewTest, ShowsTheTextModallyAtFourteenPointsReadOnly)
{
    // Japanese text with a line break checks that non-ASCII characters and the break are shown
    // unchanged.
    const QString text = u("時効に関する次の記述のうち、正しいものはどれか。\n1. 時効の援用は当事者がする。");
    showAndThen(text, [&](frmView &view) {
        EXPECT_EQ(view.Text->toPlainText(), text);
        EXPECT_EQ(fontSize(view), 14);
        EXPECT_EQ(view.windowTitle(), u("ViewWindow"));
        EXPECT_TRUE(view.isFixedSize());
        EXPECT_FALSE(view.isMdiChild());
        EXPECT_TRUE(view.Text->isReadOnly());
        EXPECT_EQ(twipsRect(view.Text), QRect(120, 120, 11655, 7215));
        EXPECT_FALSE(view.windowFlags() & Qt::WindowMinimizeButtonHint);
        EXPECT_FALSE(view.windowFlags() & Qt::WindowMaximizeButtonHint);
        keepShot(&view, QStringLiteral("frmView.png"));
    });
}

TEST_F(ViewTest, PlusAndMinusStayWithinEightAndAHundredAndOtherKeysChangeNothing)
{
    const QString text = u("本文");
    showAndThen(text, [&](frmView &view) {
        // 85 presses from 14 reach 99, so each press adds one point.
        type(view, QString(85, QLatin1Char('+')));
        EXPECT_EQ(fontSize(view), 99);
        type(view, QStringLiteral("+"));
        EXPECT_EQ(fontSize(view), 100) << "86 presses from 14";
        // At the ceiling, two more presses leave 100: the size is clamped, not wrapped.
        type(view, QStringLiteral("++"));
        EXPECT_EQ(fontSize(view), 100);
        // ViewFontSize is the shared value the next opening starts from; each press updates it at
        // once.
        EXPECT_EQ(ViewFontSize, 100);
        // Letters, digits, "=" and Return neither change the size nor edit the read-only text.
        type(view, QStringLiteral("a1="));
        QTest::keyClick(view.Text, Qt::Key_Return);
        EXPECT_EQ(fontSize(view), 100);
        EXPECT_EQ(view.Text->toPlainText(), text);
        // Without a floor, 95 presses from 100 would reach 5; the first 92 reach 8 and the last 3
        // do nothing.
        type(view, QString(95, QLatin1Char('-')));
        EXPECT_EQ(fontSize(view), 8);
        EXPECT_EQ(ViewFontSize, 8);
        // Three presses from 8 leave 11, the size the next opening must show.
        type(view, QStringLiteral("+++"));
    });
    // The size chosen lasts for the rest of the run, across openings.
    showAndThen(text, [&](frmView &view) { EXPECT_EQ(fontSize(view), 11); });
    // A new run starts at 14.
    InitGlobals();
    // The 14 comes back only after InitGlobals, so the kept size lives in state that InitGlobals
    // sets.
    showAndThen(text, [&](frmView &view) { EXPECT_EQ(fontSize(view), 14); });
}

TEST_F(ViewTest, PositionIsKeptAndAMinimizedCloseKeepsTheStoredOne)
{
    showAndThen(u("a"), [&](frmView &view) {
        // With no stored position, the first opening puts the top-left corner at 1000 twips each
        // way, compared here in pixels.
        EXPECT_EQ(pixels(view.twipsGeometry()).topLeft(), QPoint(twipsToPixels(1000), twipsToPixels(1000)));
        // The moved position is written to the settings in twips when the window closes, as the
        // reads below show.
        view.moveTwipsGeometry(2400, 1800);
    });
    EXPECT_EQ(readSetting(Key::ViewLeft), u("2400"));
    EXPECT_EQ(readSetting(Key::ViewTop), u("1800"));
    showAndThen(u("b"), [&](frmView &view) {
        EXPECT_EQ(view.twipsGeometry().topLeft(), QPoint(2400, 1800));
        view.moveTwipsGeometry(300, 300);
        // Moved to 300, 300 and then minimized: closing in this state leaves the stored 2400 and
        // 1800 untouched.
        view.showMinimized();
    });
    EXPECT_EQ(readSetting(Key::ViewLeft), u("2400"));
    EXPECT_EQ(readSetting(Key::ViewTop), u("1800"));
}
