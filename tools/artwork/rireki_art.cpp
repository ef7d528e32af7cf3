// Pictures of the history and memo list (frmRireki): its four direction
// buttons, 51 x 51 each: back five (double chevron), previous (triangle),
// next (triangle), forward five (double chevron).
//
// The buttons cut white out of their pictures, so each glyph stands on pure
// white. A button is 49 x 41 pixels and shows the picture from its own sixth
// column and second row on (the picture's upper left 44 x 40), so the glyph
// is centred on the button's middle, where a learner clicks: picture point
// (19.5, 19.5). Edges are smoothed against the window's light grey, then
// every pixel that is mostly background becomes the white that is cut away.
#include "ButtonArt.h"
#include "WindowArt.h"

#include <QColor>
#include <QLinearGradient>
#include <QPainter>

namespace {

constexpr int Side = 51;
// The button's middle, in picture coordinates.
constexpr double CX = 19.5;
constexpr double CY = 19.5;

const QColor Face(52, 108, 150);
const QColor FaceLight(96, 156, 196);
const QColor Edge(28, 64, 96);
const QColor WindowGrey(240, 240, 240);

// The glyph around that centre, pointing right.
const DirectionGlyph Glyph{CX, CY, 15, 14, 13, 8.5, 10, 12, 13.5};

QImage onWhite(const QImage &glyph)
{
    QImage out(Side, Side, QImage::Format_RGB32);
    const QRgb white = qRgb(255, 255, 255);
    for (int y = 0; y < Side; ++y) {
        const QRgb *src = reinterpret_cast<const QRgb *>(glyph.constScanLine(y));
        QRgb *dst = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < Side; ++x) {
            const int a = qAlpha(src[x]);
            if (a < 100) {
                dst[x] = white;
                continue;
            }
            // src is premultiplied: colour + grey * (1 - alpha).
            const int k = 255 - a;
            auto channel = [k](int c, int bg) { return qMin(254, c + bg * k / 255); };
            dst[x] = qRgb(channel(qRed(src[x]), WindowGrey.red()), channel(qGreen(src[x]), WindowGrey.green()),
                          channel(qBlue(src[x]), WindowGrey.blue()));
        }
    }
    return out;
}

// Draws the glyph pointing right, mirrored when it points left.
QImage drawDirection(bool pointsLeft, bool doubled)
{
    QImage img(Side, Side, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    if (pointsLeft) {
        p.translate(2 * CX, 0);
        p.scale(-1, 1);
    }
    const QPainterPath shape = directionShape(Glyph, doubled);

    // A soft shadow below, then the face with a light top.
    p.setPen(QPen(QColor(0, 0, 0, 60), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawPath(shape.translated(0.8, 1.4));
    QLinearGradient body(0, CY - 14, 0, CY + 14);
    body.setColorAt(0.0, FaceLight);
    body.setColorAt(0.5, Face);
    body.setColorAt(1.0, Face.darker(125));
    p.setPen(QPen(Edge, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(body);
    p.drawPath(shape);
    p.end();
    return onWhite(img);
}

QImage drawBackFive() { return drawDirection(true, true); }
QImage drawPrevious() { return drawDirection(true, false); }
QImage drawNext() { return drawDirection(false, false); }
QImage drawForwardFive() { return drawDirection(false, true); }

} // namespace

TESSERIN_WINDOW_PICTURE("rireki_back5.png", drawBackFive);
TESSERIN_WINDOW_PICTURE("rireki_previous.png", drawPrevious);
TESSERIN_WINDOW_PICTURE("rireki_next.png", drawNext);
TESSERIN_WINDOW_PICTURE("rireki_forward5.png", drawForwardFive);
