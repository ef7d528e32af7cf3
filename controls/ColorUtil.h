#pragma once
// Colours as the controls store them, and the few colour formulas the
// owner-drawn buttons paint with.
//
// A colour is a 32-bit value 0x00BBGGRR: red in the low byte, green in the
// second, blue in the third (so 0xFF0000 is blue). A value with the top bit
// set, 0x800000nn, names system colour nn (0 to 24); the controls translate it
// through a QPalette (see systemColorRole), so the desktop's colour scheme
// plays the part of the system colours.
//
// All functions are pure; none touches a widget.
#include <QColor>
#include <QPalette>
#include <QtGlobal>

using BgrColor = quint32;

// Indices of the system colours the program refers to (value = 0x80000000 | index).
enum SystemColorIndex : int {
    SysScrollBar = 0,
    SysDesktop = 1,
    SysActiveCaption = 2,
    SysInactiveCaption = 3,
    SysMenu = 4,
    SysWindow = 5,
    SysWindowFrame = 6,
    SysMenuText = 7,
    SysWindowText = 8,
    SysCaptionText = 9,
    SysActiveBorder = 10,
    SysInactiveBorder = 11,
    SysAppWorkspace = 12,
    SysHighlight = 13,
    SysHighlightText = 14,
    SysButtonFace = 15,
    SysButtonShadow = 16,
    SysGrayText = 17,
    SysButtonText = 18,
    SysInactiveCaptionText = 19,
    SysButtonHighlight = 20,
    SysDarkShadow3D = 21,
    SysLight3D = 22,
    SysInfoText = 23,
    SysInfoBackground = 24,
    SysColorCount = 25
};

constexpr BgrColor kSystemColorFlag = 0x80000000u;

// RGB(r, g, b) -> 0x00BBGGRR. Channels are taken modulo 256.
constexpr BgrColor rgbColor(int r, int g, int b)
{
    return BgrColor(r & 255) | (BgrColor(g & 255) << 8) | (BgrColor(b & 255) << 16);
}
constexpr int redOf(BgrColor c) { return int(c & 255u); }
constexpr int greenOf(BgrColor c) { return int((c >> 8) & 255u); }
constexpr int blueOf(BgrColor c) { return int((c >> 16) & 255u); }

// True when the value names a system colour (top bit set), whatever the index.
constexpr bool isSystemColor(BgrColor c) { return (c & kSystemColorFlag) != 0; }
// The stored value that names system colour `index` (0x8000000F for the button face).
constexpr BgrColor systemColorValue(int index) { return kSystemColorFlag | BgrColor(index); }

// The palette entry that stands for a system colour (button face -> Button,
// button shadow -> Dark, button highlight -> Light, 3-D dark shadow -> Shadow,
// 3-D light -> Midlight, button text -> ButtonText, info text/background ->
// ToolTipText/ToolTipBase, window -> Base, window text -> Text, gray text ->
// disabled Text, ...). Returns false for an index outside 0..24.
bool systemColorRole(int index, QPalette::ColorGroup *group, QPalette::ColorRole *role);

// The RGB value of system colour `index` in `palette`; 0 (black) for an
// unknown index.
BgrColor systemColor(int index, const QPalette &palette);

// Translates a stored colour to plain RGB: a system colour through the
// palette, any other value with the top byte dropped. Returns false (and
// *rgb = 0) when a system colour cannot be translated (index above 24 or
// other bits set besides the flag and the index).
bool translateColor(BgrColor color, const QPalette &palette, BgrColor *rgb);
// The same, giving black for an untranslatable value.
BgrColor translatedColor(BgrColor color, const QPalette &palette);

// Conversions to and from QColor (plain RGB only; translate system colours first).
QColor toQColor(BgrColor rgb);
// Convenience: translate through the palette, then convert.
QColor toQColor(BgrColor color, const QPalette &palette);
BgrColor fromQColor(const QColor &color);
// The same colour as a QRgb (0xAARRGGBB, opaque).
QRgb toQRgb(BgrColor rgb);

// Limits a channel to 0..255.
constexpr int clampChannel(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }

// Red and green move by k, blue by k/192 of itself (integer division that
// truncates toward zero); each channel clamped to 0..255.
BgrColor ShadeColor(BgrColor c, int k);
// Every channel moves by k, clamped to 0..255.
BgrColor OffsetColor(BgrColor c, int k);
// Lifts each channel by a step that shrinks as the channel grows:
// 0..31 +76, 32..95 +57, 96..159 +38, 160..223 +19, 224..255 unchanged.
BgrColor BrightenQuantized(BgrColor c);

// Nearest whole number, ties to the even neighbour (2.5 -> 2, 3.5 -> 4,
// -2.5 -> -2). Delegates to the program's roundHalfEven (platform/Text.h).
int roundToEven(double value);
