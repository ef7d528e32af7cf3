/*
 * Draws the shared button pictures onto a transparent premultiplied canvas with antialiasing and
 * passes every result through flattenForMask, which turns it into an opaque RGB32 picture on the
 * mask colour. drawTablet and drawQuestionDirection each paint a translucent shadow, offset down
 * and right, before the shaded body, so the shadow's soft edges are flattened too. directionShape
 * builds the outline from the triangle and chevron paths, using the measures of a DirectionGlyph.
 */
#include "ButtonArt.h"

#include "WindowArt.h"

#include <QLinearGradient>
#include <QPainter>

const QColor LetterWhite(250, 250, 250);

namespace {

// A pixel drawn with less cover than this counts as not drawn: it becomes
// the mask colour instead of a faint speck in the button's shape.
constexpr int kDrawnAlpha = 16;

// A colour one step off `c` in every channel, toward the middle.
QRgb offColour(QRgb c)
{
    auto step = [](int v) { return v >= 128 ? v - 1 : v + 1; };
    return qRgb(step(qRed(c)), step(qGreen(c)), step(qBlue(c)));
}

} // namespace

QImage transparentCanvas(int w, int h)
{
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

QImage flattenForMask(const QImage &drawn, QRgb mask)
{
    const QImage src = drawn.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // The mask is forced opaque so that it compares equal to the opaque pixels built below, even
    // when it is passed without an alpha byte.
    const QRgb maskRgb = mask | 0xFF000000u;
    QImage out(src.size(), QImage::Format_RGB32);
    for (int y = 0; y < src.height(); ++y) {
        const QRgb *from = reinterpret_cast<const QRgb *>(src.constScanLine(y));
        QRgb *to = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < src.width(); ++x) {
            const int a = qAlpha(from[x]);
            // Example: a pixel with alpha 10 becomes maskRgb even though something was drawn
            // there, while one with alpha 16 is kept and blended.
            if (a < kDrawnAlpha) {
                to[x] = maskRgb;
                continue;
            }
            // Premultiplied: colour + white * (1 - alpha).
            const int k = 255 - a;
            // Example: premultiplied red at half cover, (128, 0, 0) with alpha 128, gives k = 127
            // and comes out as (255, 127, 127), which is red blended half onto white.
            const QRgb c =
                qRgb(qMin(255, qRed(from[x]) + k), qMin(255, qGreen(from[x]) + k), qMin(255, qBlue(from[x]) + k));
            // Example: with MaskWhite, a drawn white pixel (255, 255, 255) becomes (254, 254,
            // 254), since offColour steps each channel of 128 or more down by one.
            to[x] = c == maskRgb ? offColour(c) : c;
        }
    }
    return out;
}

QImage drawTablet(int w, int h, const QColor &face, const QString &caption, int pixelSize, QRgb mask)
{
    QImage img = transparentCanvas(w, h);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    const QRectF body(1.5, 1.5, w - 4.0, h - 4.0);
    // The radius is capped at half the body's height so that a low tablet's ends round off fully;
    // e.g. h = 14 gives a body height of 10 and a radius of 5.
    const double radius = qMin(body.height() / 2.0, 9.0);
    // Shadow, then the face with a lighter top half.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 50));
    p.drawRoundedRect(body.translated(1.2, 1.5), radius, radius);
    QLinearGradient shade(0, body.top(), 0, body.bottom());
    shade.setColorAt(0.0, face.lighter(150));
    shade.setColorAt(0.45, face);
    shade.setColorAt(1.0, face.darker(130));
    p.setPen(QPen(face.darker(160), 1.0));
    p.setBrush(shade);
    p.drawRoundedRect(body, radius, radius);
    p.setFont(windowArtFont(pixelSize, QFont::Bold));
    p.setPen(QColor(0, 0, 0, 90));
    // The dark copy one pixel down and right is drawn first, so the LetterWhite caption sits on
    // top of it.
    p.drawText(body.translated(1, 1), Qt::AlignCenter, caption);
    p.setPen(LetterWhite);
    p.drawText(body, Qt::AlignCenter, caption);
    p.end();
    return flattenForMask(img, mask);
}

namespace {

// A right-pointing triangle, tip at x = tip.
QPainterPath triangle(double cy, double left, double tip, double halfHeight)
{
    QPainterPath path;
    path.moveTo(left, cy - halfHeight);
    path.lineTo(tip, cy);
    path.lineTo(left, cy + halfHeight);
    path.closeSubpath();
    return path;
}

// A right-pointing chevron (an arrowhead with a notch), tip at x = tip.
QPainterPath chevron(double cy, double left, double tip, double halfHeight, double thickness)
{
    QPainterPath path;
    path.moveTo(left, cy - halfHeight);
    path.lineTo(left + thickness, cy - halfHeight);
    path.lineTo(tip, cy);
    path.lineTo(left + thickness, cy + halfHeight);
    path.lineTo(left, cy + halfHeight);
    path.lineTo(tip - thickness, cy);
    path.closeSubpath();
    return path;
}

} // namespace

QPainterPath directionShape(const DirectionGlyph &g, bool doubled)
{
    QPainterPath shape;
    if (doubled) {
        shape.addPath(chevron(g.cy, g.cx - g.chevronReach, g.cx + 1, g.chevronHalfHeight, g.chevronThickness));
        // The front chevron starts 2 left of cx while the rear one ends 1 right of it, so the two
        // overlap and the winding rule fills the overlap.
        shape.addPath(chevron(g.cy, g.cx - 2, g.cx + g.chevronTipReach, g.chevronHalfHeight, g.chevronThickness));
    } else {
        shape = triangle(g.cy, g.cx - g.triangleReach, g.cx + g.triangleTipReach, g.triangleHalfHeight);
    }
    shape.setFillRule(Qt::WindingFill);
    return shape;
}

QImage drawQuestionDirection(bool pointsLeft, bool doubled)
{
    constexpr int W = 57;
    constexpr int H = 49;
    constexpr double CY = H / 2.0;
    const DirectionGlyph glyph{W / 2.0, CY, 18, 17, 16, 10, 12, 14, 16.5};
    QImage img = transparentCanvas(W, H);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    if (pointsLeft) {
        // Mirrors around the vertical centre (x becomes W - x), so the shape and its shadow offset
        // both flip.
        p.translate(W, 0);
        p.scale(-1, 1);
    }
    const QPainterPath shape = directionShape(glyph, doubled);
    const QColor face(214, 96, 40);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 55));
    p.drawPath(shape.translated(1.0, 1.6));
    QLinearGradient body(0, CY - 17, 0, CY + 17);
    body.setColorAt(0.0, face.lighter(145));
    body.setColorAt(0.5, face);
    body.setColorAt(1.0, face.darker(130));
    p.setPen(QPen(face.darker(170), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(body);
    p.drawPath(shape);
    p.end();
    return flattenForMask(img, MaskWhite);
}
