// Pictures of the written-answer window (frmKijutu): the figure button
// (violet, 図表), the row buttons for the explanation (blue, 解説) and the
// memo (green, メモ), and the four direction buttons (back five, previous,
// next, forward five).
//
// Each picture is exactly its button's size (the buttons show it from their
// top left corner) and stands on pure white, which the button cuts away; the
// window and its frames are white, so the smoothed edges blend in.
#include "WindowArt.h"

#include <QColor>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

QImage whiteCanvas(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

// A rounded, gently shaded tablet with a white caption.
QImage drawTablet(int w, int h, const QColor &face, const QString &caption, int pixelSize)
{
    QImage img = whiteCanvas(w, h);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    const QRectF body(1.5, 1.5, w - 4.0, h - 4.0);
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
    p.drawText(body.translated(1, 1), Qt::AlignCenter, caption);
    p.setPen(Qt::white);
    p.drawText(body, Qt::AlignCenter, caption);
    return img;
}

QImage drawPicture() { return drawTablet(97, 31, QColor(128, 72, 176), QStringLiteral("図表"), 15); }
QImage drawKaisetu() { return drawTablet(57, 25, QColor(40, 92, 200), QStringLiteral("解説"), 13); }
QImage drawMemo() { return drawTablet(49, 28, QColor(40, 150, 70), QStringLiteral("メモ"), 13); }

// Direction glyphs on a 57 x 49 button.
constexpr int DirW = 57;
constexpr int DirH = 49;
constexpr double CX = DirW / 2.0;
constexpr double CY = DirH / 2.0;

QPainterPath triangle(double left, double tip, double halfHeight)
{
    QPainterPath path;
    path.moveTo(left, CY - halfHeight);
    path.lineTo(tip, CY);
    path.lineTo(left, CY + halfHeight);
    path.closeSubpath();
    return path;
}

QPainterPath chevron(double left, double tip, double halfHeight, double thickness)
{
    QPainterPath path;
    path.moveTo(left, CY - halfHeight);
    path.lineTo(left + thickness, CY - halfHeight);
    path.lineTo(tip, CY);
    path.lineTo(left + thickness, CY + halfHeight);
    path.lineTo(left, CY + halfHeight);
    path.lineTo(tip - thickness, CY);
    path.closeSubpath();
    return path;
}

QImage drawDirection(bool pointsLeft, bool doubled)
{
    QImage img = whiteCanvas(DirW, DirH);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    if (pointsLeft) {
        p.translate(DirW, 0);
        p.scale(-1, 1);
    }
    QPainterPath shape;
    if (doubled) {
        shape.addPath(chevron(CX - 18, CX + 1, 16, 10));
        shape.addPath(chevron(CX - 2, CX + 17, 16, 10));
    } else {
        shape = triangle(CX - 12, CX + 14, 16.5);
    }
    shape.setFillRule(Qt::WindingFill);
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
    return img;
}

QImage drawBackFive() { return drawDirection(true, true); }
QImage drawPrevious() { return drawDirection(true, false); }
QImage drawNext() { return drawDirection(false, false); }
QImage drawForwardFive() { return drawDirection(false, true); }

} // namespace

TESSERIN_WINDOW_PICTURE("kijutu_picture.png", drawPicture);
TESSERIN_WINDOW_PICTURE("kijutu_kaisetu.png", drawKaisetu);
TESSERIN_WINDOW_PICTURE("kijutu_memo.png", drawMemo);
TESSERIN_WINDOW_PICTURE("kijutu_back5.png", drawBackFive);
TESSERIN_WINDOW_PICTURE("kijutu_previous.png", drawPrevious);
TESSERIN_WINDOW_PICTURE("kijutu_next.png", drawNext);
TESSERIN_WINDOW_PICTURE("kijutu_forward5.png", drawForwardFive);
