// The gradient painter: angle and colour rules, the colour ramp, the sweep's
// line list and the pixels it paints.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QWidget>

#include "controls/CGradient.h"

namespace {

BgrColor pixelColour(const QImage &img, int x, int y) { return fromQColor(img.pixelColor(x, y)); }

} // namespace

TEST(CGradient, StartsWithItsDesignedValues)
{
    CGradient g;
    EXPECT_EQ(g.color1(), 0xFFFFD0u);
    EXPECT_EQ(g.color2(), 0x400000u);
    EXPECT_FLOAT_EQ(g.angle(), 315.0f);
}

TEST(CGradient, AngleIsKeptBetweenZeroAndFullTurn)
{
    const struct {
        float written, stored;
    } cases[] = {
        {-9999, 81}, {360, 0},          {-30, 330},       {725, 5},  {0, 0},    {315, 315},
        {-360, 0},   {-720.5f, 359.5f}, {359.5f, 359.5f}, {1080, 0}, {-1, 359},
    };
    for (const auto &c : cases) {
        CGradient g;
        g.setAngle(c.written);
        EXPECT_FLOAT_EQ(g.angle(), c.stored) << "written " << c.written;
    }
}

TEST(CGradient, SystemColoursAreStoredAsTheirCurrentRgb)
{
    const QPalette pal = QGuiApplication::palette();
    CGradient g;
    g.setColor1(systemColorValue(SysButtonFace));
    EXPECT_FALSE(isSystemColor(g.color1()));
    EXPECT_EQ(g.color1(), systemColor(SysButtonFace, pal));
    g.setColor2(systemColorValue(SysWindowText));
    EXPECT_EQ(g.color2(), systemColor(SysWindowText, pal));

    // Plain colours and values that name no system colour stay as written.
    g.setColor1(rgbColor(1, 2, 3));
    EXPECT_EQ(g.color1(), rgbColor(1, 2, 3));
    g.setColor2(0x80000019u);
    EXPECT_EQ(g.color2(), 0x80000019u);
}

TEST(CGradient, BlendColorsRamp)
{
    const struct {
        BgrColor c1, c2;
        int steps;
        std::vector<BgrColor> expected;
    } cases[] = {
        // Two steps (and fewer) give exactly the two colours.
        {rgbColor(12, 34, 56), rgbColor(200, 100, 0), 2, {rgbColor(12, 34, 56), rgbColor(200, 100, 0)}},
        {rgbColor(12, 34, 56), rgbColor(200, 100, 0), 1, {rgbColor(12, 34, 56), rgbColor(200, 100, 0)}},
        {rgbColor(12, 34, 56), rgbColor(200, 100, 0), -4, {rgbColor(12, 34, 56), rgbColor(200, 100, 0)}},
        // The divisor is the number of steps: black to white in three steps
        // puts the middle at 85, not 128.
        {0x000000, 0xFFFFFF, 3, {0x000000, 0x555555, 0xFFFFFF}},
        // Halves go to the even neighbour: 2.5 -> 2, 7.5 -> 8, 22.5 -> 22.
        {rgbColor(0, 0, 30),
         rgbColor(10, 0, 0),
         4,
         {rgbColor(0, 0, 30), rgbColor(2, 0, 22), rgbColor(5, 0, 15), rgbColor(10, 0, 0)}},
        // 63.75 -> 64, 127.5 -> 128, 191.25 -> 191; green stays.
        {rgbColor(0, 77, 0),
         rgbColor(255, 77, 0),
         5,
         {rgbColor(0, 77, 0), rgbColor(51, 77, 0), rgbColor(102, 77, 0), rgbColor(153, 77, 0), rgbColor(255, 77, 0)}},
        {rgbColor(0, 0, 0),
         rgbColor(255, 0, 0),
         4,
         {rgbColor(0, 0, 0), rgbColor(64, 0, 0), rgbColor(128, 0, 0), rgbColor(255, 0, 0)}},
        // Equal colours stay equal all along.
        {0x123456, 0x123456, 6, {0x123456, 0x123456, 0x123456, 0x123456, 0x123456, 0x123456}},
    };
    for (const auto &c : cases) {
        std::vector<BgrColor> ramp{0xDEAD};
        CGradient::BlendColors(c.c1, c.c2, c.steps, ramp);
        EXPECT_EQ(ramp, c.expected) << "steps " << c.steps;
    }
}

TEST(CGradient, RotatePointTurnsCounterClockwiseOnScreen)
{
    const CGradient::PointF c{5, 3};
    const struct {
        float angle, x, y;
    } cases[] = {
        {0, 15, 3},
        {90, 5, -7},
        {180, -5, 3},
        {270, 5, 13},
    };
    for (const auto &k : cases) {
        CGradient::PointF p{15, 3};
        CGradient::RotatePoint(c, p, k.angle);
        EXPECT_NEAR(p.x, k.x, 1e-4) << k.angle;
        EXPECT_NEAR(p.y, k.y, 1e-4) << k.angle;
    }
    EXPECT_EQ(CGradient::SafeDivide(3, 0), 0.0f);
    EXPECT_EQ(CGradient::SafeDivide(3, 2), 1.5f);
}

// At 0 degrees the segment stands upright and sweeps from the left edge to
// one column past the right edge; its ends lie above and below the picture.
TEST(CGradient, LineListAtZeroDegrees)
{
    CGradient g;
    g.setAngle(0);
    // 10 x 6: centre (5, 3), half length (sqrt(200) + 2) / 2 = 8.07.
    const std::vector<QPoint> L = g.linePoints(10, 6);
    ASSERT_EQ(L.size(), 24u); // columns 0 to 11
    for (int k = 0; k < 12; ++k) {
        EXPECT_EQ(L[2 * k], QPoint(k, 11)) << k;
        EXPECT_EQ(L[2 * k + 1], QPoint(k, -5)) << k;
    }
}

// At 90 degrees the segment lies flat and sweeps upwards, starting on the row
// just below the picture and ending on the row above it.
TEST(CGradient, LineListAtNinetyDegrees)
{
    CGradient g;
    g.setAngle(90);
    const std::vector<QPoint> L = g.linePoints(10, 6);
    ASSERT_EQ(L.size(), 16u); // rows 6 down to -1
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(L[2 * k], QPoint(13, 6 - k)) << k;
        EXPECT_EQ(L[2 * k + 1], QPoint(-3, 6 - k)) << k;
    }
}

TEST(CGradient, LineListOfEverySweepDirectionStopsBeyondTheFarEdge)
{
    // One angle of each range, steep and flat; the last line must lie
    // entirely past the edge the sweep runs to, the first must not.
    const struct {
        float angle;
        int w, h;
    } cases[] = {
        {0, 40, 20},   {30, 40, 20},  {81, 40, 20},  {120, 40, 20}, {170, 40, 20},
        {200, 40, 20}, {250, 40, 20}, {300, 40, 20}, {315, 40, 20}, {350, 20, 40},
    };
    for (const auto &c : cases) {
        CGradient g;
        g.setAngle(c.angle);
        const std::vector<QPoint> L = g.linePoints(c.w, c.h);
        ASSERT_GE(L.size(), 4u) << c.angle;
        const QPoint a = L[L.size() - 2], b = L[L.size() - 1];
        const bool pastRight = a.x() > c.w && b.x() > c.w, pastLeft = a.x() < 0 && b.x() < 0;
        const bool pastTop = a.y() < 0 && b.y()<0, pastBottom = a.y()> c.h && b.y() > c.h;
        EXPECT_TRUE(pastRight || pastLeft || pastTop || pastBottom) << c.angle;
        // Consecutive points of one end differ by exactly one pixel step.
        for (std::size_t i = 2; i < L.size(); ++i)
            EXPECT_EQ((L[i] - L[i - 2]).manhattanLength(), 1) << c.angle << " at " << i;
    }
}

TEST(CGradient, PixelsAtZeroDegreesRunLeftToRight)
{
    CGradient g;
    g.setAngle(0);
    g.setColor1(rgbColor(0, 0, 0));
    g.setColor2(rgbColor(240, 120, 12)); // 12 lines: 20, 10 and 1 per column
    QImage img(10, 6, QImage::Format_RGB32);
    img.fill(Qt::magenta);
    ASSERT_TRUE(g.Draw(&img));
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 6; ++y)
            EXPECT_EQ(pixelColour(img, x, y), rgbColor(20 * x, 10 * x, x)) << x << "," << y;
}

TEST(CGradient, PixelsAtNinetyDegreesRunBottomToTop)
{
    CGradient g;
    g.setAngle(90);
    g.setColor1(rgbColor(0, 0, 0));
    g.setColor2(rgbColor(80, 160, 240)); // 8 lines: 10, 20 and 30 per row
    QImage img(10, 6, QImage::Format_RGB32);
    img.fill(Qt::magenta);
    ASSERT_TRUE(g.Draw(&img));
    // The first line (Color1) runs along the row below the picture, so the
    // bottom row shows the second colour of the ramp.
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 10; ++x) {
            const int k = 6 - y;
            EXPECT_EQ(pixelColour(img, x, y), rgbColor(10 * k, 20 * k, 30 * k)) << x << "," << y;
        }
}

TEST(CGradient, EveryPixelIsPaintedAtAnyAngle)
{
    // Neighbouring lines are the same line moved by one pixel; a rasteriser
    // that is not exact under such moves leaves single-pixel holes (the
    // gradient button's 100 x 30 at 81 degrees showed one).
    const float angles[] = {0, 1, 30, 45, 81, 89.5f, 90, 91, 135, 180, 181, 225, 269, 270, 271, 315, 359};
    const QSize sizes[] = {{2, 2}, {17, 5}, {5, 17}, {64, 64}, {93, 32}, {100, 30}, {120, 40}, {301, 97}};
    for (float a : angles)
        for (const QSize &s : sizes) {
            CGradient g;
            g.setAngle(a);
            g.setColor1(rgbColor(0, 0, 0));
            g.setColor2(rgbColor(0, 0, 0));
            QImage img(s, QImage::Format_RGB32);
            img.fill(Qt::magenta);
            ASSERT_TRUE(g.Draw(&img)) << a;
            int unpainted = 0;
            for (int y = 0; y < s.height(); ++y)
                for (int x = 0; x < s.width(); ++x)
                    unpainted += img.pixelColor(x, y) == QColor(Qt::magenta);
            EXPECT_EQ(unpainted, 0) << "angle " << a << " size " << s.width() << "x" << s.height();
        }
}

TEST(CGradient, DrawsOnImagesOfOtherFormats)
{
    CGradient g;
    g.setAngle(0);
    g.setColor1(rgbColor(10, 20, 30));
    g.setColor2(rgbColor(10, 20, 30));
    QImage img(8, 8, QImage::Format_RGB888);
    img.fill(Qt::magenta);
    ASSERT_TRUE(g.Draw(&img));
    EXPECT_EQ(img.format(), QImage::Format_RGB888);
    EXPECT_EQ(img.pixelColor(3, 3), QColor(10, 20, 30));
}

TEST(CGradient, DiagonalRunsFromColor1TowardsColor2)
{
    // 315 degrees points right and down: the top-left corner is nearest Color1.
    CGradient g;
    g.setColor1(rgbColor(0, 0, 0));
    g.setColor2(rgbColor(255, 255, 255));
    QImage img(50, 50, QImage::Format_RGB32);
    ASSERT_TRUE(g.Draw(&img));
    const int tl = img.pixelColor(0, 0).red(), mid = img.pixelColor(25, 25).red(), br = img.pixelColor(49, 49).red();
    EXPECT_LT(tl, mid);
    EXPECT_LT(mid, br);
    // Lines run perpendicular to the direction: the other diagonal is even.
    EXPECT_NEAR(img.pixelColor(49, 0).red(), img.pixelColor(0, 49).red(), 8);
}

TEST(CGradient, TooSmallTargetsAreLeftAlone)
{
    CGradient g;
    for (const QSize &s : {QSize(1, 10), QSize(10, 1), QSize(1, 1)}) {
        QImage img(s, QImage::Format_RGB32);
        img.fill(Qt::magenta);
        EXPECT_FALSE(g.Draw(&img)) << s.width() << "x" << s.height();
        EXPECT_EQ(img.pixelColor(0, 0), QColor(Qt::magenta));
    }
    QImage null;
    EXPECT_FALSE(g.Draw(&null));
    EXPECT_FALSE(g.Draw(static_cast<QImage *>(nullptr)));
    EXPECT_FALSE(g.Draw(static_cast<QWidget *>(nullptr)));
    QImage smallest(2, 2, QImage::Format_RGB32);
    EXPECT_TRUE(g.Draw(&smallest));

    QWidget tiny;
    tiny.resize(1, 40);
    EXPECT_FALSE(g.Draw(&tiny));
    EXPECT_TRUE(tiny.updatesEnabled());
}

TEST(CGradient, DrawOnAWidgetBecomesItsBackground)
{
    QWidget w;
    w.resize(40, 20);
    CGradient g;
    g.setAngle(0);
    g.setColor1(rgbColor(255, 0, 0));
    g.setColor2(rgbColor(0, 0, 255));
    ASSERT_TRUE(g.Draw(&w));
    EXPECT_TRUE(w.updatesEnabled());
    const QImage shot = w.grab().toImage();
    EXPECT_EQ(pixelColour(shot, 0, 10), rgbColor(255, 0, 0));
    EXPECT_GT(shot.pixelColor(39, 10).blue(), 200);
    EXPECT_LT(shot.pixelColor(39, 10).red(), 20);

    // A widget whose updates were held off by its owner keeps them held off.
    w.setUpdatesEnabled(false);
    EXPECT_TRUE(g.Draw(&w));
    EXPECT_FALSE(w.updatesEnabled());
}
