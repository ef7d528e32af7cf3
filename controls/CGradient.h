#pragma once
// The gradient painter: a two-colour linear gradient at any angle over the
// whole of a widget or an image.
//
// The gradient is drawn as parallel one-pixel lines, each in one colour of a
// ramp from Color1 to Color2, swept across the rectangle perpendicular to the
// gradient direction. Angle 0 runs from Color1 at the left to Color2 at the
// right, 90 from the bottom to the top. The geometry is worked out in single
// precision, so the lines fall on the same pixels wherever this runs.
//
// Properties follow the controls' convention: Color1, Color2 and Angle are
// read with color1(), color2(), angle() and written with setColor1() etc.
#include <QPoint>
#include <vector>
#include "controls/ColorUtil.h"

class QImage;
class QWidget;

class CGradient {
public:
    // A point of the sweep's working geometry (single precision).
    struct PointF {
        float x = 0;
        float y = 0;
    };

    CGradient() = default;

    // Colours 0x00BBGGRR. A system colour written here is stored as its
    // current RGB value (the application palette's); anything else as given.
    BgrColor color1() const { return m_color1; }
    void setColor1(BgrColor color);
    BgrColor color2() const { return m_color2; }
    void setColor2(BgrColor color);

    // Degrees; a written value a is stored as a - floor(a / 360) * 360, so
    // -30 becomes 330, 725 becomes 5 and -9999 becomes 81.
    float angle() const { return m_angle; }
    void setAngle(float angle);

    // Paints the gradient over the whole widget: it becomes the widget's
    // background (kept until the next drawing), with the widget's updates
    // held off while it is drawn. Returns false for a missing widget, for a
    // width or height of 1 pixel or less, and when no line was produced.
    bool Draw(QWidget *picObj);
    // Paints the gradient over the whole image, with the same rules.
    bool Draw(QImage *image);

    // Fills laRetColors with a ramp of lSteps colours (at least 2) from
    // lColor1 to lColor2: the ends exactly, each inner entry k with every
    // channel c1 + k * (c2 - c1) / lSteps rounded half to even. The divisor is
    // lSteps, not lSteps - 1, so the inner entries lean towards lColor1.
    static void BlendColors(BgrColor lColor1, BgrColor lColor2, int lSteps, std::vector<BgrColor> &laRetColors);

    // Turns P about C by angle degrees (counter-clockwise on the screen for a
    // positive angle, since y grows downwards).
    static void RotatePoint(const PointF &C, PointF &P, float angle);

    // a / b, or 0 when b is 0.
    static float SafeDivide(float a, float b);

    // The end points of the sweep's lines for a w x h rectangle: entries 2k
    // and 2k + 1 are the ends of line k. The list may end with the first end
    // of a line whose second end was never needed.
    std::vector<QPoint> linePoints(int w, int h) const;

    // Draws the lines on dc (an image of 32 bits per pixel covering w x h
    // pixels) and returns the number of points produced.
    int DrawGradient(QImage &dc, int w, int h) const;

private:
    BgrColor m_color1 = 0xFFFFD0; // RGB (208, 255, 255)
    BgrColor m_color2 = 0x400000; // RGB (0, 0, 64)
    float m_angle = 315;
};
