// The gradient label button: press and release, the disabled caption, the
// frame layout and the relayed mouse events.
#include <gtest/gtest.h>

#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include "controls/KdeButton.h"

namespace {

QColor captionColour(const KdeButton &b)
{
    return b.Label1(0)->palette().color(QPalette::Active, QPalette::WindowText);
}

// Brightness of the background at the middle of a row (the frame is only
// three pixels wide, so the middle column shows the gradient).
int backgroundRed(KdeButton &b, int y)
{
    const QImage shot = b.Picture1()->grab().toImage();
    return shot.pixelColor(shot.width() / 2, y).red();
}

struct KdeButtonTest : ::testing::Test {
    KdeButton button;
    void SetUp() override
    {
        button.resize(120, 40);
        button.show(); // a hidden widget hears of its new size only when shown
    }
    QPoint middle() const { return button.Label2()->rect().center(); }
};

} // namespace

TEST_F(KdeButtonTest, StartsAtRestWithItsDefaults)
{
    EXPECT_EQ(button.caption(), "KButton");
    EXPECT_EQ(button.Label1(0)->text(), "KButton");
    EXPECT_EQ(button.backColor(), systemColorValue(SysButtonFace));
    // ForeColor reads the caption label's colour: the system colour as it
    // resolves, and a colour written afterwards as it is.
    EXPECT_EQ(button.foreColor(), fromQColor(toQColor(systemColorValue(SysButtonText), button.palette())));
    EXPECT_EQ(button.foreColor(), fromQColor(button.Label1(0)->palette().color(QPalette::WindowText)));
    button.setForeColor(rgbColor(10, 20, 30));
    EXPECT_EQ(button.foreColor(), rgbColor(10, 20, 30));
    button.setForeColor(systemColorValue(SysButtonText));
    EXPECT_TRUE(button.enabledFlag());
    EXPECT_FALSE(button.Label1(1)->isVisibleTo(&button));
    ASSERT_NE(button.gradient(), nullptr);
    EXPECT_FLOAT_EQ(button.gradient()->angle(), 81.0f);
    EXPECT_EQ(button.gradient()->color1(), rgbColor(200, 200, 200));
    EXPECT_EQ(button.gradient()->color2(), rgbColor(255, 250, 255));
    // At rest the light colour is at the top.
    EXPECT_GT(backgroundRed(button, 4), backgroundRed(button, 35));
}

TEST_F(KdeButtonTest, PressAndReleaseRoundTrip)
{
    button.setForeColor(rgbColor(255, 0, 0));
    EXPECT_EQ(captionColour(button), QColor(255, 0, 0));
    QSignalSpy down(&button, &KdeButton::MouseDown);
    QSignalSpy up(&button, &KdeButton::MouseUp);
    QSignalSpy click(&button, &KdeButton::Click);

    QTest::mousePress(button.Label2(), Qt::LeftButton, Qt::ShiftModifier, QPoint(30, 12));
    ASSERT_EQ(down.count(), 1);
    EXPECT_EQ(down.at(0).at(0).toInt(), 1);
    EXPECT_EQ(down.at(0).at(1).toInt(), 1);
    EXPECT_FLOAT_EQ(down.at(0).at(2).toFloat(), 30.0f);
    EXPECT_FLOAT_EQ(down.at(0).at(3).toFloat(), 12.0f);
    EXPECT_TRUE(button.isPressed());
    EXPECT_EQ(button.Label1(0)->text(), " KButton");
    EXPECT_EQ(button.caption(), "KButton");
    EXPECT_EQ(button.gradient()->color1(), rgbColor(255, 250, 255));
    EXPECT_EQ(button.gradient()->color2(), rgbColor(200, 200, 200));
    EXPECT_EQ(captionColour(button), QColor(0, 0, 0));
    EXPECT_LT(backgroundRed(button, 4), backgroundRed(button, 35));
    EXPECT_EQ(click.count(), 0);

    QTest::mouseRelease(button.Label2(), Qt::LeftButton, {}, QPoint(30, 12));
    EXPECT_EQ(up.count(), 1);
    EXPECT_EQ(click.count(), 1);
    EXPECT_FALSE(button.isPressed());
    EXPECT_EQ(button.Label1(0)->text(), "KButton");
    EXPECT_EQ(button.gradient()->color1(), rgbColor(200, 200, 200));
    EXPECT_EQ(button.gradient()->color2(), rgbColor(255, 250, 255));
    EXPECT_FLOAT_EQ(button.gradient()->angle(), 81.0f);
    // Black after the release too, whatever ForeColor was; ForeColor reads
    // the caption label, so it says black as well.
    EXPECT_EQ(captionColour(button), QColor(0, 0, 0));
    EXPECT_EQ(button.foreColor(), rgbColor(0, 0, 0));
    EXPECT_GT(backgroundRed(button, 4), backgroundRed(button, 35));
}

// The caption at rest is kept apart from the caption shown, so neither a
// second press before the release nor a caption written while pressed loses
// or doubles it.
TEST_F(KdeButtonTest, CaptionSurvivesSecondPressAndWritesWhilePressed)
{
    QTest::mousePress(button.Label2(), Qt::LeftButton, {}, middle());
    QTest::mousePress(button.Label2(), Qt::RightButton, {}, middle());
    EXPECT_EQ(button.Label1(0)->text(), " KButton");
    QTest::mouseRelease(button.Label2(), Qt::RightButton, {}, middle());
    EXPECT_EQ(button.Label1(0)->text(), "KButton");
    QTest::mouseRelease(button.Label2(), Qt::LeftButton, {}, middle());
    EXPECT_EQ(button.Label1(0)->text(), "KButton");

    QTest::mousePress(button.Label2(), Qt::LeftButton, {}, middle());
    button.setCaption("次へ");
    EXPECT_EQ(button.Label1(0)->text(), " 次へ");
    EXPECT_EQ(button.caption(), "次へ");
    QTest::mouseRelease(button.Label2(), Qt::LeftButton, {}, middle());
    EXPECT_EQ(button.Label1(0)->text(), "次へ");
    EXPECT_EQ(button.caption(), "次へ");
}

TEST_F(KdeButtonTest, DoubleClickRaisesOneClickAndOneDblClick)
{
    QSignalSpy down(&button, &KdeButton::MouseDown);
    QSignalSpy up(&button, &KdeButton::MouseUp);
    QSignalSpy click(&button, &KdeButton::Click);
    QSignalSpy dbl(&button, &KdeButton::DblClick);
    // As the platform delivers a double click: press, release, double
    // click, release.
    QTest::mousePress(button.Label2(), Qt::LeftButton, {}, middle());
    QTest::mouseRelease(button.Label2(), Qt::LeftButton, {}, middle());
    QTest::mouseDClick(button.Label2(), Qt::LeftButton, {}, middle());
    EXPECT_EQ(button.Label1(0)->text(), "KButton"); // no pressed look
    QTest::mouseRelease(button.Label2(), Qt::LeftButton, {}, middle());
    EXPECT_EQ(down.count(), 1);
    EXPECT_EQ(up.count(), 2);
    EXPECT_EQ(click.count(), 1);
    EXPECT_EQ(dbl.count(), 1);
    EXPECT_EQ(button.Label1(0)->text(), "KButton");
}

TEST_F(KdeButtonTest, ReleaseOutsideRestoresWithoutClick)
{
    QSignalSpy up(&button, &KdeButton::MouseUp);
    QSignalSpy click(&button, &KdeButton::Click);
    QTest::mousePress(button.Label2(), Qt::LeftButton, {}, middle());
    QTest::mouseRelease(button.Label2(), Qt::LeftButton, {}, QPoint(200, 15));
    EXPECT_EQ(up.count(), 1);
    EXPECT_EQ(click.count(), 0);
    EXPECT_EQ(button.Label1(0)->text(), "KButton");
    EXPECT_EQ(button.gradient()->color1(), rgbColor(200, 200, 200));

    // The middle button presses and releases the look but is no click.
    QTest::mousePress(button.Label2(), Qt::MiddleButton, {}, middle());
    QTest::mouseRelease(button.Label2(), Qt::MiddleButton, {}, middle());
    EXPECT_EQ(click.count(), 0);
    QTest::mousePress(button.Label2(), Qt::RightButton, {}, middle());
    QTest::mouseRelease(button.Label2(), Qt::RightButton, {}, middle());
    EXPECT_EQ(click.count(), 1);
}

TEST_F(KdeButtonTest, MouseMoveIsRelayedWithTheButtonsHeld)
{
    QSignalSpy move(&button, &KdeButton::MouseMove);
    QMouseEvent hover(QEvent::MouseMove, QPointF(5, 6), QPointF(5, 6), Qt::NoButton, Qt::NoButton, Qt::ControlModifier);
    QApplication::sendEvent(button.Label2(), &hover);
    QMouseEvent drag(QEvent::MouseMove, QPointF(7, 8), QPointF(7, 8), Qt::NoButton, Qt::LeftButton | Qt::RightButton,
                     Qt::NoModifier);
    QApplication::sendEvent(button.Label2(), &drag);
    ASSERT_EQ(move.count(), 2);
    EXPECT_EQ(move.at(0).at(0).toInt(), 0);
    EXPECT_EQ(move.at(0).at(1).toInt(), 2);
    EXPECT_FLOAT_EQ(move.at(0).at(2).toFloat(), 5.0f);
    EXPECT_EQ(move.at(1).at(0).toInt(), 3);
}

TEST_F(KdeButtonTest, DisabledCaptionCopy)
{
    button.setCaption("登録");
    button.setEnabled(false);
    EXPECT_FALSE(button.enabledFlag());
    EXPECT_TRUE(button.Label1(1)->isVisibleTo(&button));
    EXPECT_EQ(button.Label1(1)->text(), "登録");
    EXPECT_EQ(button.Label1(1)->x(), button.Label1(0)->x() + 1);
    EXPECT_EQ(button.Label1(1)->y(), button.Label1(0)->y());

    // A disabled control takes no mouse (sent through the window, as the
    // platform delivers it).
    QSignalSpy down(&button, &KdeButton::MouseDown);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));
    QTest::mousePress(button.windowHandle(), Qt::LeftButton, {}, middle());
    QTest::mouseRelease(button.windowHandle(), Qt::LeftButton, {}, middle());
    EXPECT_EQ(down.count(), 0);
    EXPECT_EQ(button.Label1(0)->text(), "登録");

    // A caption written while disabled reaches the copy as well.
    button.setCaption("取消");
    EXPECT_EQ(button.Label1(1)->text(), "取消");

    button.setEnabled(true);
    EXPECT_FALSE(button.Label1(1)->isVisibleTo(&button));
}

TEST(KdeButtonSettings, StoredEnabledFalseDisablesWithoutTheCopy)
{
    KdeButton b;
    b.readProperties({{"enabled", false}, {"CAPTION", "読込"}, {"ForeColor", 0x0000FF}});
    EXPECT_FALSE(b.enabledFlag());
    EXPECT_FALSE(b.Label1(1)->isVisibleTo(&b));
    EXPECT_EQ(b.caption(), "読込");
    EXPECT_EQ(b.foreColor(), 0x0000FFu);
    EXPECT_EQ(b.backColor(), systemColorValue(SysButtonFace));

    const QVariantMap bag = b.writeProperties();
    EXPECT_EQ(bag.value("Caption").toString(), "読込");
    EXPECT_FALSE(bag.value("Enabled").toBool());
    KdeButton copy;
    copy.readProperties(bag);
    EXPECT_EQ(copy.caption(), "読込");
    EXPECT_FALSE(copy.enabledFlag());
}

TEST_F(KdeButtonTest, FrameFollowsTheResizeRules)
{
    // 120 x 40 pixels = 1800 x 600 twips; the pieces are 45 twips (3 px).
    const struct {
        int n;
        QRect r;
    } cases[] = {
        {1, QRect(0, 37, 3, 3)},   // bottom-left corner
        {2, QRect(0, 3, 3, 34)},   // left edge: H - 2 x 45
        {3, QRect(0, 0, 3, 3)},    // top-left corner stays
        {4, QRect(3, 37, 115, 3)}, // bottom edge: W - 90 + 10 twips = 114.67 px
        {5, QRect(117, 37, 3, 3)}, // bottom-right corner
        {6, QRect(3, 0, 117, 3)},  // top edge: W - 45 twips
        {7, QRect(117, 3, 3, 34)}, // right edge
        {8, QRect(117, 0, 3, 3)},  // top-right corner
    };
    for (const auto &c : cases)
        EXPECT_EQ(button.Image(c.n)->geometry(), c.r) << "Image" << c.n;
    EXPECT_EQ(button.Picture1()->geometry(), QRect(0, 0, 120, 40));
    EXPECT_EQ(button.Label2()->geometry(), QRect(0, 0, 120, 40));
    // Caption: top = H / 2 - 100 twips = 200 twips, full width.
    EXPECT_EQ(button.Label1(0)->y(), 13);
    EXPECT_EQ(button.Label1(0)->width(), 120);

    // Too small for the frame: nothing goes below zero.
    button.resize(4, 4);
    for (int n = 1; n <= 8; ++n) {
        EXPECT_GE(button.Image(n)->width(), 0) << n;
        EXPECT_GE(button.Image(n)->height(), 0) << n;
    }
    EXPECT_EQ(button.Image(2)->height(), 0);
}

TEST_F(KdeButtonTest, FramePicturesAreDrawnOverTheGradient)
{
    const QImage shot = button.grab().toImage();
    // The outer ring of the frame is dark; inside it the gradient shows.
    EXPECT_LT(shot.pixelColor(60, 0).red(), 150);
    EXPECT_LT(shot.pixelColor(0, 20).red(), 150);
    EXPECT_LT(shot.pixelColor(119, 20).red(), 150);
    EXPECT_LT(shot.pixelColor(60, 39).red(), 150);
    EXPECT_GE(shot.pixelColor(60, 6).red(), 200);
    for (int n = 1; n <= 8; ++n)
        EXPECT_FALSE(button.Image(n)->pixmap().isNull()) << n;
}
