#include "controls/ColorUtil.h"

#include "platform/Text.h"

bool systemColorRole(int index, QPalette::ColorGroup *group, QPalette::ColorRole *role)
{
    struct Entry {
        QPalette::ColorGroup group;
        QPalette::ColorRole role;
    };
    // One palette entry per system colour, chosen so a Qt colour scheme gives
    // buttons, tips and text boxes the colours the desktop uses for them.
    static const Entry table[SysColorCount] = {
        {QPalette::Active, QPalette::Button},            // scroll bar
        {QPalette::Active, QPalette::Window},            // desktop
        {QPalette::Active, QPalette::Highlight},         // active caption
        {QPalette::Inactive, QPalette::Mid},             // inactive caption
        {QPalette::Active, QPalette::Window},            // menu
        {QPalette::Active, QPalette::Base},              // window
        {QPalette::Active, QPalette::WindowText},        // window frame
        {QPalette::Active, QPalette::WindowText},        // menu text
        {QPalette::Active, QPalette::Text},              // window text
        {QPalette::Active, QPalette::HighlightedText},   // caption text
        {QPalette::Active, QPalette::Button},            // active border
        {QPalette::Inactive, QPalette::Button},          // inactive border
        {QPalette::Active, QPalette::Dark},              // application workspace
        {QPalette::Active, QPalette::Highlight},         // highlight
        {QPalette::Active, QPalette::HighlightedText},   // highlight text
        {QPalette::Active, QPalette::Button},            // button face
        {QPalette::Active, QPalette::Dark},              // button shadow
        {QPalette::Disabled, QPalette::Text},            // gray text
        {QPalette::Active, QPalette::ButtonText},        // button text
        {QPalette::Inactive, QPalette::HighlightedText}, // inactive caption text
        {QPalette::Active, QPalette::Light},             // button highlight
        {QPalette::Active, QPalette::Shadow},            // 3-D dark shadow
        {QPalette::Active, QPalette::Midlight},          // 3-D light
        {QPalette::Active, QPalette::ToolTipText},       // info text
        {QPalette::Active, QPalette::ToolTipBase},       // info background
    };
    if (index < 0 || index >= SysColorCount)
        return false;
    if (group)
        *group = table[index].group;
    if (role)
        *role = table[index].role;
    return true;
}

BgrColor systemColor(int index, const QPalette &palette)
{
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
    if (!systemColorRole(index, &group, &role))
        return 0;
    return fromQColor(palette.color(group, role));
}

bool translateColor(BgrColor color, const QPalette &palette, BgrColor *rgb)
{
    BgrColor result = 0;
    bool ok = true;
    if (isSystemColor(color)) {
        const BgrColor index = color & ~kSystemColorFlag;
        ok = index < BgrColor(SysColorCount);
        if (ok)
            result = systemColor(int(index), palette);
    } else {
        result = color & 0x00FFFFFFu;
    }
    if (rgb)
        *rgb = result;
    return ok;
}

BgrColor translatedColor(BgrColor color, const QPalette &palette)
{
    BgrColor rgb = 0;
    translateColor(color, palette, &rgb);
    return rgb;
}

QColor toQColor(BgrColor rgb) { return QColor(redOf(rgb), greenOf(rgb), blueOf(rgb)); }

QColor toQColor(BgrColor color, const QPalette &palette) { return toQColor(translatedColor(color, palette)); }

BgrColor fromQColor(const QColor &color)
{
    const QRgb v = color.rgb();
    return rgbColor(qRed(v), qGreen(v), qBlue(v));
}

QRgb toQRgb(BgrColor rgb) { return qRgb(redOf(rgb), greenOf(rgb), blueOf(rgb)); }

BgrColor ShadeColor(BgrColor c, int k)
{
    const int r = redOf(c);
    const int g = greenOf(c);
    const int b = blueOf(c);
    // C++ integer division truncates toward zero, as the formula wants.
    return rgbColor(clampChannel(r + k), clampChannel(g + k), clampChannel(b + (b * k) / 192));
}

BgrColor OffsetColor(BgrColor c, int k)
{
    return rgbColor(clampChannel(redOf(c) + k), clampChannel(greenOf(c) + k), clampChannel(blueOf(c) + k));
}

BgrColor BrightenQuantized(BgrColor c)
{
    auto lift = [](int ch) { return ch + 76 - ((ch + 32) / 64) * 19; };
    return rgbColor(lift(redOf(c)), lift(greenOf(c)), lift(blueOf(c)));
}

int roundToEven(double value) { return int(roundHalfEven(value)); }
