// Colour values, system-colour translation and the shading formulas the
// buttons paint with.
#include <gtest/gtest.h>

#include <QPalette>

#include "controls/ColorUtil.h"

namespace {

// Expected channels as plain ints, so a failing check can print them beside the actual ones.
struct Rgb {
    int r, g, b;
};

::testing::AssertionResult sameRgb(BgrColor actual, Rgb expected)
{
    // Compares channel by channel through redOf, greenOf and blueOf, so a mismatch is reported as
    // two RGB triples rather than two packed numbers.
    if (redOf(actual) == expected.r && greenOf(actual) == expected.g && blueOf(actual) == expected.b)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got RGB(" << redOf(actual) << ", " << greenOf(actual) << ", "
                                         << blueOf(actual) << "), expected RGB(" << expected.r << ", " << expected.g
                                         << ", " << expected.b << ")";
}

} // namespace

TEST(ColorUtil, ValuesHoldRedInTheLowByte)
{
    // Red sits in the lowest byte and blue in the third, so rgbColor(1, 2, 3) reads 03 02 01 from
    // high byte to low.
    EXPECT_EQ(rgbColor(255, 0, 0), 0x0000FFu);
    EXPECT_EQ(rgbColor(0, 0, 255), 0xFF0000u);
    EXPECT_EQ(rgbColor(1, 2, 3), 0x030201u);
    const BgrColor c = 0x00C8D0D4; // RGB(212, 208, 200)
    EXPECT_EQ(redOf(c), 212);
    EXPECT_EQ(greenOf(c), 208);
    EXPECT_EQ(blueOf(c), 200);
    // The top bit marks a system colour; a plain colour has it clear.
    EXPECT_TRUE(isSystemColor(0x8000000Fu));
    EXPECT_FALSE(isSystemColor(0x00FFFFFFu));
    EXPECT_EQ(systemColorValue(SysButtonText), 0x80000012u);
    EXPECT_EQ(fromQColor(QColor(212, 208, 200)), c);
    EXPECT_EQ(toQColor(c), QColor(212, 208, 200));
}

// Red and green move by k, and blue by blue * k / 192 with C++ integer division, which truncates
// toward zero; each result is clamped to 0..255. For RGB(10, 20, 100) and k = -50, red and green
// clamp at 0, and 100 * -50 = -5000, divided by 192 is -26.04, truncated to -26.
TEST(ColorUtil, ShadeColorMovesBlueByItsOwnShare)
{
    struct Case {
        Rgb in;
        int k;
        Rgb out;
    } cases[] = {
        // Blue grows by 200 * 48 div 192 = 50; red and green by 48, clamped.
        {{212, 208, 200}, 48, {255, 255, 250}},
        // A negative change of blue truncates toward zero: 100 - 26.
        {{10, 20, 100}, -50, {0, 0, 74}},
        {{100, 100, 0}, 60, {160, 160, 0}},    // no blue, no blue change
        {{128, 128, 191}, 1, {129, 129, 191}}, // 191 * 1 div 192 = 0
        {{128, 128, 192}, 1, {129, 129, 193}},
        {{128, 128, 255}, -1, {127, 127, 254}}, // -255 div 192 = -1
        {{128, 128, 191}, -1, {127, 127, 191}}, // -191 div 192 = 0, not -1
        {{0, 0, 255}, 255, {255, 255, 255}},
    };
    for (const Case &c : cases)
        EXPECT_TRUE(sameRgb(ShadeColor(rgbColor(c.in.r, c.in.g, c.in.b), c.k), c.out))
            << "in RGB(" << c.in.r << ", " << c.in.g << ", " << c.in.b << ") k " << c.k;
}

// Adds the same k to all three channels and clamps each one on its own, so in one colour 250 + 10
// gives 255 while 10 + 10 gives 20.
TEST(ColorUtil, OffsetColorClampsEveryChannel)
{
    EXPECT_TRUE(sameRgb(OffsetColor(rgbColor(64, 64, 64), -32), {32, 32, 32}));
    EXPECT_TRUE(sameRgb(OffsetColor(rgbColor(64, 64, 64), 21), {85, 85, 85}));
    EXPECT_TRUE(sameRgb(OffsetColor(rgbColor(250, 10, 128), 10), {255, 20, 138}));
    EXPECT_TRUE(sameRgb(OffsetColor(rgbColor(250, 10, 128), -20), {230, 0, 108}));
}

// Each channel is lifted by an amount fixed per band of its value: 0-31 by 76, 32-95 by 57, 96-159
// by 38, 160-223 by 19, and 224-255 not at all. The table below gives the bottom and top of each
// band.
TEST(ColorUtil, BrightenQuantizedLiftsByBands)
{
    struct Case {
        int in, out;
    } cases[] = {
        {0, 76}, {31, 107}, {32, 89}, {95, 152}, {96, 134}, {159, 197}, {160, 179}, {223, 242}, {224, 224}, {255, 255},
    };
    for (const Case &c : cases)
        EXPECT_TRUE(sameRgb(BrightenQuantized(rgbColor(c.in, c.in, c.in)), {c.out, c.out, c.out}))
            << "channel " << c.in;
    // Channels are banded one by one: 0, 32 and 224 fall in three different bands.
    EXPECT_TRUE(sameRgb(BrightenQuantized(rgbColor(0, 32, 224)), {76, 89, 224}));
}

TEST(ColorUtil, SystemColorsComeFromThePalette)
{
    // Each role set here is the source of one expected triple below.
    QPalette pal;
    pal.setColor(QPalette::Button, QColor(212, 208, 200));
    pal.setColor(QPalette::Dark, QColor(128, 128, 128));
    pal.setColor(QPalette::Light, QColor(255, 255, 255));
    pal.setColor(QPalette::Shadow, QColor(64, 64, 64));
    pal.setColor(QPalette::ButtonText, QColor(1, 2, 3));
    pal.setColor(QPalette::ToolTipText, QColor(4, 5, 6));
    pal.setColor(QPalette::ToolTipBase, QColor(255, 255, 225));

    struct Case {
        BgrColor value;
        bool ok;
        Rgb rgb;
    } cases[] = {
        {0x8000000F, true, {212, 208, 200}}, // button face
        {0x80000010, true, {128, 128, 128}}, // button shadow
        {0x80000014, true, {255, 255, 255}}, // button highlight
        {0x80000015, true, {64, 64, 64}},    // 3-D dark shadow
        {0x80000012, true, {1, 2, 3}},       // button text
        {0x80000017, true, {4, 5, 6}},       // info text
        {0x80000018, true, {255, 255, 225}}, // info background
        {0x80000019, false, {0, 0, 0}},      // no such system colour
        {0x8000FF0F, false, {0, 0, 0}},      // stray bits beside the index
        {0x00FF0000, true, {0, 0, 255}},     // a plain colour stays as it is
        {0x7FFF0000, true, {0, 0, 255}},     // the unused top byte is dropped
    };
    for (const Case &c : cases) {
        // Pre-filled so the check below shows that translateColor writes the output on failure
        // too, where the expected value is black.
        BgrColor rgb = 0xDEADBEEF;
        EXPECT_EQ(translateColor(c.value, pal, &rgb), c.ok) << std::hex << c.value;
        EXPECT_TRUE(sameRgb(rgb, c.rgb)) << std::hex << c.value;
        EXPECT_TRUE(sameRgb(translatedColor(c.value, pal), c.rgb)) << std::hex << c.value;
    }
    EXPECT_EQ(toQColor(0x8000000F, pal), QColor(212, 208, 200));

    // Every index the program may name has a palette entry.
    for (int i = 0; i < SysColorCount; ++i)
        EXPECT_TRUE(systemColorRole(i, nullptr, nullptr)) << i;
    // Valid indexes run from 0 up to SysColorCount - 1. Null output pointers are accepted, which
    // allows a plain range check.
    EXPECT_FALSE(systemColorRole(-1, nullptr, nullptr));
    EXPECT_FALSE(systemColorRole(SysColorCount, nullptr, nullptr));
}

// Exact halves go to the even neighbour in either sign. Anything off the half, such as 2.4999 or
// -2.5001, rounds to the nearest integer.
TEST(ColorUtil, RoundToEvenBreaksTiesTowardEven)
{
    struct Case {
        double in;
        int out;
    } cases[] = {
        {0.5, 0},    {1.5, 2},    {2.5, 2},      {3.5, 4},   {-0.5, 0},    {-1.5, -2}, {-2.5, -2},   {-7.5, -8},
        {2.4999, 2}, {2.5001, 3}, {-2.5001, -3}, {12.5, 12}, {-12.5, -12}, {0.0, 0},   {-25.0, -25},
    };
    for (const Case &c : cases)
        EXPECT_EQ(roundToEven(c.in), c.out) << c.in;
}
