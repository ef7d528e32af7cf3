// The glass button: its fixed size and shape, the state pictures, the blink
// of the default button, and the rules for Click by mouse, Space and Enter.
#include <gtest/gtest.h>

#include <QImage>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <QLineEdit>
#include <QVBoxLayout>

#include "controls/GlassButtons.h"
#include "support/Waits.h"

namespace {

// Loads one face picture from the Qt resource file and brings it to ARGB32, the form used by each
// faceImage equality check below.
QImage resourcePicture(const QString &key)
{
    return QImage(QStringLiteral(":/controls/glass_%1.png").arg(key)).convertToFormat(QImage::Format_ARGB32);
}

// Each test gets a fresh button. centre is the middle pixel of the 93 x 32 face (93 / 2 = 46, 32 /
// 2 = 16), a point inside the window shape.
struct GlassButtonsTest : ::testing::Test {
    GlassButtons button;
    const QPoint centre{46, 16};
};

} // namespace

TEST_F(GlassButtonsTest, StartsNormalAtItsFixedSize)
{
    EXPECT_EQ(button.size(), QSize(93, 32));
    // The size is fixed: a resize request leaves the button at 93 x 32.
    button.resize(300, 100);
    EXPECT_EQ(button.size(), QSize(93, 32));
    EXPECT_EQ(button.state(), GlassButtons::StateNormal);
    EXPECT_EQ(button.caption(), "GlassButton");
    EXPECT_EQ(button.lowColor(), 0);
    EXPECT_TRUE(button.enabledFlag());
    // The blink timer exists from the start with its 600 ms period, but it runs only once the
    // button is made the default.
    EXPECT_FALSE(button.TimerGlowing()->isActive());
    EXPECT_EQ(button.TimerGlowing()->interval(), 600);
    EXPECT_EQ(button.pictureKey(), "normal");
    ASSERT_FALSE(resourcePicture("normal").isNull());
    EXPECT_EQ(button.faceImage(), resourcePicture("normal"));
    EXPECT_EQ(button.iHandle(), &button);
    // At rest the caption label sits 8 pixels in from the top-left corner.
    EXPECT_EQ(button.lblCaption()->pos(), QPoint(8, 8));
}

TEST_F(GlassButtonsTest, WindowShapeFollowsThePicture)
{
    // The rounded corners are cut out of the window, the face is inside it.
    const QRegion shape = button.mask();
    // Corner pixels lie outside the mask, while the middle and the middle of the left edge lie
    // inside. This matches the fully transparent corner pixel of the picture.
    EXPECT_FALSE(shape.contains(QPoint(0, 0)));
    EXPECT_FALSE(shape.contains(QPoint(1, 0)));
    EXPECT_FALSE(shape.contains(QPoint(92, 31)));
    EXPECT_TRUE(shape.contains(centre));
    EXPECT_TRUE(shape.contains(QPoint(0, 16)));
    EXPECT_EQ(qAlpha(button.faceImage().pixel(0, 0)), 0);
}

TEST_F(GlassButtonsTest, PictureKeyByStateAndLowColor)
{
    // The key is the name of the state, with "256" appended when LowColor is 4. The pressed and
    // lit states are reached as a user and the timer reach them.
    const struct {
        int lowColor;
        bool enabled;
        bool pressed;
        bool glow;
        const char *key;
    } cases[] = {
        {0, true, false, false, "normal"},    {0, true, true, false, "down"},
        {0, true, false, true, "glow"},       {0, false, false, false, "disabled"},
        {4, true, false, false, "normal256"}, {4, true, true, false, "down256"},
        {4, true, false, true, "glow256"},    {4, false, false, false, "disabled256"},
    };
    for (const auto &c : cases) {
        // A new button per case, so no pressed or lit state carries over into the next row.
        GlassButtons b;
        b.setLowColor(c.lowColor);
        b.setEnabled(c.enabled);
        if (c.pressed)
            QTest::mousePress(&b, Qt::LeftButton, {}, centre);
        if (c.glow)
            b.TimerGlowing_Timer();
        EXPECT_EQ(b.pictureKey(), c.key);
        ASSERT_FALSE(resourcePicture(c.key).isNull()) << c.key;
        EXPECT_EQ(b.faceImage(), resourcePicture(c.key)) << c.key;
    }
    // The four pictures of a set differ from one another.
    EXPECT_NE(resourcePicture("normal"), resourcePicture("glow"));
    // Without these, two keys that loaded identical files would pass the checks above even if they
    // were mixed up.
    EXPECT_NE(resourcePicture("normal"), resourcePicture("down"));
    EXPECT_NE(resourcePicture("normal"), resourcePicture("normal256"));
}

TEST_F(GlassButtonsTest, LowColorTakesOnlyZeroOrFour)
{
    const struct {
        int written, stored;
    } steps[] = {{1, 0}, {4, 4}, {3, 4}, {-4, 4}, {256, 4}, {0, 0}};
    // Each write replaces the stored value: here 1 and 0 store 0, and 4, 3, -4 and 256 all store
    // 4.
    for (const auto &s : steps) {
        button.setLowColor(s.written);
        EXPECT_EQ(button.lowColor(), s.stored) << "written " << s.written;
    }
}

// A tick swaps Normal and Glow. It leaves the Down and Disabled faces as they are.
TEST_F(GlassButtonsTest, BlinkTicksSwapNormalAndGlow)
{
    button.TimerGlowing_Timer();
    EXPECT_EQ(button.state(), GlassButtons::StateGlow);
    EXPECT_EQ(button.faceImage(), resourcePicture("glow"));
    button.TimerGlowing_Timer();
    EXPECT_EQ(button.state(), GlassButtons::StateNormal);

    // Pressed, the face stays pressed.
    QTest::mousePress(&button, Qt::LeftButton, {}, centre);
    button.TimerGlowing_Timer();
    EXPECT_EQ(button.state(), GlassButtons::StateDown);
    QTest::mouseRelease(&button, Qt::LeftButton, {}, centre);

    // Disabled, the face stays disabled.
    button.setEnabled(false);
    // Three ticks, an odd count, would end on Glow if ticks acted on a disabled button.
    button.TimerGlowing_Timer();
    button.TimerGlowing_Timer();
    button.TimerGlowing_Timer();
    EXPECT_EQ(button.state(), GlassButtons::StateDisabled);
    EXPECT_EQ(button.faceImage(), resourcePicture("disabled"));
    button.setEnabled(true);
    EXPECT_EQ(button.state(), GlassButtons::StateNormal);
}

// setDefault starts the timer. Clearing it both stops the timer and puts a lit button back on the
// normal face.
TEST_F(GlassButtonsTest, BlinkRunsWhileDefaultAndEndsNormal)
{
    button.setDefault(true);
    EXPECT_TRUE(button.TimerGlowing()->isActive());
    button.TimerGlowing_Timer();
    ASSERT_EQ(button.state(), GlassButtons::StateGlow);
    // No longer the default while lit: the blink stops on the normal face.
    button.setDefault(false);
    EXPECT_FALSE(button.TimerGlowing()->isActive());
    EXPECT_EQ(button.state(), GlassButtons::StateNormal);
    EXPECT_EQ(button.faceImage(), resourcePicture("normal"));

    // The timer itself drives the blink (its 600 ms period is checked with the button at rest).
    button.setDefault(true);
    // Waits for the running timer to fire on its own, rather than calling the slot directly.
    EXPECT_TRUE(QTest::qWaitFor([&] { return button.state() == GlassButtons::StateGlow; }, fixtures::kPatienceMs));
}

TEST_F(GlassButtonsTest, LeftClickRaisesClickOnRelease)
{
    QSignalSpy click(&button, &GlassButtons::Click);
    QTest::mousePress(&button, Qt::LeftButton, {}, centre);
    EXPECT_EQ(button.state(), GlassButtons::StateDown);
    // Pressing shifts the caption label by 2 pixels each way, from (8, 8) to (10, 10), and the
    // release puts it back.
    EXPECT_EQ(button.lblCaption()->pos(), QPoint(10, 10));
    EXPECT_EQ(click.count(), 0);
    QTest::mouseRelease(&button, Qt::LeftButton, {}, centre);
    EXPECT_EQ(button.state(), GlassButtons::StateNormal);
    EXPECT_EQ(button.lblCaption()->pos(), QPoint(8, 8));
    EXPECT_EQ(click.count(), 1);
}

TEST_F(GlassButtonsTest, OtherReleasesRaiseNoClick)
{
    QSignalSpy click(&button, &GlassButtons::Click);

    // A right press shows nothing; its release raises no Click.
    const QImage before = button.faceImage();
    // Only the left button presses: a right press neither changes the state nor redraws the face.
    QTest::mousePress(&button, Qt::RightButton, {}, centre);
    EXPECT_EQ(button.state(), GlassButtons::StateNormal);
    EXPECT_EQ(button.faceImage(), before);
    QTest::mouseRelease(&button, Qt::RightButton, {}, centre);
    EXPECT_EQ(click.count(), 0);

    // A left release outside the control, or over a cut-out corner (not
    // (0, 0), which QTest takes for "the centre").
    for (const QPoint &p : {QPoint(150, 16), QPoint(1, 0)}) {
        // Each left press is released away from the face, either past the 93-pixel width or at (1,
        // 0) in a cut-out corner. The button goes back to Normal without a Click.
        QTest::mousePress(&button, Qt::LeftButton, {}, centre);
        QTest::mouseRelease(&button, Qt::LeftButton, {}, p);
        EXPECT_EQ(button.state(), GlassButtons::StateNormal);
        EXPECT_EQ(click.count(), 0) << p.x() << "," << p.y();
    }

    // The flag left by the release outside is cleared by the next release
    // that is not the left button's.
    QTest::mousePress(&button, Qt::RightButton, {}, centre);
    // After this right-button pair, the left press and release below count as a click. They would
    // not count if the outside-release flag survived.
    QTest::mouseRelease(&button, Qt::RightButton, {}, centre);
    EXPECT_EQ(click.count(), 0);

    // A double click is one Click: its second press is a double click only.
    QTest::mousePress(&button, Qt::LeftButton, {}, centre);
    QTest::mouseRelease(&button, Qt::LeftButton, {}, centre);
    // The double-click event does not press the button down, so only the first press and release
    // raise Click.
    QTest::mouseDClick(&button, Qt::LeftButton, {}, centre);
    EXPECT_EQ(button.state(), GlassButtons::StateNormal);
    QTest::mouseRelease(&button, Qt::LeftButton, {}, centre);
    EXPECT_EQ(click.count(), 1);
}

// Space acts like the left button: the press shows Down and the release raises Click.
TEST_F(GlassButtonsTest, SpaceClicksOnRelease)
{
    QSignalSpy click(&button, &GlassButtons::Click);
    QTest::keyPress(&button, Qt::Key_Space);
    EXPECT_EQ(button.state(), GlassButtons::StateDown);
    EXPECT_EQ(click.count(), 0);
    // A held Space repeats its press; the repeated releases are no clicks.
    QKeyEvent repeatUp(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, " ", true);
    // Events with the auto-repeat flag set, the last constructor argument, are ignored in both
    // directions.
    QApplication::sendEvent(&button, &repeatUp);
    QKeyEvent repeatDown(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ", true);
    QApplication::sendEvent(&button, &repeatDown);
    EXPECT_EQ(click.count(), 0);
    QTest::keyRelease(&button, Qt::Key_Space);
    EXPECT_EQ(button.state(), GlassButtons::StateNormal);
    EXPECT_EQ(click.count(), 1);

    // Other keys do nothing.
    QTest::keyClick(&button, Qt::Key_A);
    // Return on a focused button that is not the default raises nothing.
    QTest::keyClick(&button, Qt::Key_Return);
    EXPECT_EQ(click.count(), 1);
}

TEST(GlassButtonsWindow, DisabledButtonShowsItsPictureAndTakesNoInput)
{
    QWidget window;
    auto *b = new GlassButtons(&window);
    window.resize(200, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QSignalSpy click(b, &GlassButtons::Click);
    // Disabling clears the button's own flag, disables the caption label and switches to the
    // disabled picture.
    b->setEnabled(false);
    EXPECT_FALSE(b->enabledFlag());
    EXPECT_FALSE(b->lblCaption()->isEnabled());
    EXPECT_EQ(b->state(), GlassButtons::StateDisabled);
    EXPECT_EQ(b->faceImage(), resourcePicture("disabled"));
    const QPoint at = b->mapTo(&window, QPoint(46, 16));
    // Sent through the window handle so the press follows the platform's routing, which does not
    // deliver mouse input to a disabled widget.
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, at);
    EXPECT_EQ(b->state(), GlassButtons::StateDisabled);
    EXPECT_EQ(click.count(), 0);

    // What the window shows of it is the disabled face.
    const QImage shot = window.grab().toImage();
    const QImage face = resourcePicture("disabled");
    // Pixel (46, 2) is on the top strip of the face above the caption label, so it shows the
    // picture itself, offset by the button's place in the window.
    EXPECT_EQ(shot.pixel(b->x() + 46, b->y() + 2), face.pixel(46, 2));
}

// Return and Enter go to the default button even while focus is on another button. With no
// default, Return raises nothing.
TEST(GlassButtonsWindow, EnterPressesTheDefaultButton)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *b = new GlassButtons;
    auto *other = new GlassButtons;
    layout->addWidget(b);
    layout->addWidget(other);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    other->setFocus();
    QSignalSpy click(b, &GlassButtons::Click);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(click.count(), 0);
    b->setDefault(true);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(click.count(), 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
    EXPECT_EQ(click.count(), 2);
}

// The caption's "&" marks the access key as on the command button: the label
// shows it without the sign ("&&" as one "&"), and Alt+key raises Click.
TEST(GlassButtonsWindow, AccessKeyFromTheCaption)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *b = new GlassButtons;
    auto *edit = new QLineEdit;
    layout->addWidget(b);
    layout->addWidget(edit);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    edit->setFocus();
    QSignalSpy click(b, &GlassButtons::Click);

    b->setCaption(QStringLiteral("&OK"));
    EXPECT_EQ(b->caption(), QStringLiteral("&OK"));
    EXPECT_EQ(b->lblCaption()->text(), QStringLiteral("OK"));
    // Alt plus the marked letter raises Click while focus stays in the line edit.
    QTest::keyClick(edit, Qt::Key_O, Qt::AltModifier);
    EXPECT_EQ(click.count(), 1);
    QTest::keyClick(edit, Qt::Key_O);
    EXPECT_EQ(click.count(), 1) << "a bare key types into the box";

    // In "A&&B&C" the doubled sign shows as one "&", and the single sign before C makes C the new
    // key.
    b->setCaption(QStringLiteral("A&&B&C"));
    EXPECT_EQ(b->lblCaption()->text(), QStringLiteral("A&BC"));
    QTest::keyClick(edit, Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(click.count(), 2);
    QTest::keyClick(edit, Qt::Key_O, Qt::AltModifier);
    EXPECT_EQ(click.count(), 2) << "the old key is gone";

    // A disabled button no longer answers its access key.
    b->setEnabled(false);
    QTest::keyClick(edit, Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(click.count(), 2);
}

TEST(GlassButtonsWindow, FocusRectangleAroundTheCaption)
{
    QWidget window;
    auto *b = new GlassButtons(&window);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    b->setFocus();
    // With focus, the rectangle is set from the resting label: left 8 - 3 = 5, right 8 + 77 - 1 +
    // 3 = 87, bottom 8 + 16 - 1 + 2 = 25, and the top stays at 8.
    ASSERT_TRUE(b->hasFocusFlag());
    // Label at (8, 8), 77 x 16: three pixels either side, two below.
    EXPECT_EQ(b->focusRect(), QRect(QPoint(5, 8), QPoint(87, 25)));
    const QImage plain = resourcePicture("normal");
    const QImage face = b->faceImage();
    // The outline inverts the colour bits of the face and keeps alpha. (6, 8) stays plain, so not
    // every outline pixel is inverted.
    auto inverted = [](QRgb p) { return (p & 0xFF000000u) | (~p & 0x00FFFFFFu); };
    EXPECT_EQ(face.pixel(5, 8), inverted(plain.pixel(5, 8)));
    EXPECT_EQ(face.pixel(6, 8), plain.pixel(6, 8));
    EXPECT_EQ(face.pixel(7, 25), inverted(plain.pixel(7, 25)));
    EXPECT_EQ(face.pixel(46, 16), plain.pixel(46, 16));

    // Pressed, the rectangle follows the shifted label.
    QTest::mousePress(b, Qt::LeftButton, {}, QPoint(46, 16));
    // Both corners move by the same (2, 2) as the pressed label.
    EXPECT_EQ(b->focusRect(), QRect(QPoint(7, 10), QPoint(89, 27)));
    QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(46, 16));

    // Losing focus removes the outline, and the face equals the plain picture again.
    b->clearFocus();
    EXPECT_FALSE(b->hasFocusFlag());
    EXPECT_EQ(b->faceImage(), plain);
}

TEST_F(GlassButtonsTest, CaptionWrittenWhilePressedKeepsTheRestingPlace)
{
    QTest::mousePress(&button, Qt::LeftButton, {}, centre);
    // After the release the label is at (8, 8), so the write while pressed did not keep the
    // pressed place as its resting one.
    button.setCaption("開始");
    QTest::mouseRelease(&button, Qt::LeftButton, {}, centre);
    EXPECT_EQ(button.caption(), "開始");
    EXPECT_EQ(button.lblCaption()->pos(), QPoint(8, 8));
}

TEST_F(GlassButtonsTest, StoredSettingsGoThroughTheProperties)
{
    // Keys match whatever their case, and values go through the same setters as at run time. So
    // LowColor 1 is stored as 0, and Enabled false gives the disabled state.
    button.readProperties({{"caption", "開始"}, {"LOWCOLOR", 1}, {"Enabled", false}});
    EXPECT_EQ(button.caption(), "開始");
    EXPECT_EQ(button.lowColor(), 0);
    EXPECT_FALSE(button.enabledFlag());
    EXPECT_EQ(button.state(), GlassButtons::StateDisabled);

    GlassButtons other;
    // Keys absent from the map leave their defaults, as the caption shows.
    other.readProperties({{"LowColor", 4}});
    EXPECT_EQ(other.caption(), "GlassButton");
    EXPECT_EQ(other.lowColor(), 4);
    EXPECT_EQ(other.pictureKey(), "normal256");
    // writeProperties uses the capitalised names and includes Enabled and Caption, although
    // neither was read in.
    const QVariantMap bag = other.writeProperties();
    EXPECT_EQ(bag.value("LowColor").toInt(), 4);
    EXPECT_TRUE(bag.value("Enabled").toBool());
    EXPECT_EQ(bag.value("Caption").toString(), "GlassButton");
}
