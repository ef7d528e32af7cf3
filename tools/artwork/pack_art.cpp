// The group "pack": files the program reads from the pack/ folder beside it
// (data/CMakeLists.txt lays that folder out). pencil.ico is the pointer of a
// choice being dragged from the choice list onto an answer box: a yellow
// pencil lying from the lower right to its point in the middle of the
// picture, since a pointer made from a picture without a hot spot points
// with the picture's centre; the upper left quarter stays empty.
#include "Artwork.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace {

QImage drawPencil()
{
    constexpr int Side = 64;
    QImage img(Side, Side, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    // Drawn along the x axis from the point (0) to the end (~40), then turned
    // so the point sits at the centre.
    p.translate(Side / 2.0, Side / 2.0);
    p.rotate(45.0);
    const double half = 4.2;
    const QColor outline(40, 30, 20);
    p.setPen(QPen(outline, 1.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Sharpened wood and the lead.
    p.setBrush(QColor(236, 200, 150));
    p.drawPolygon(QPolygonF({QPointF(0, 0), QPointF(10, -half), QPointF(10, half)}));
    p.setBrush(QColor(50, 50, 50));
    p.drawPolygon(QPolygonF({QPointF(0, 0), QPointF(3.5, -half * 0.35), QPointF(3.5, half * 0.35)}));
    // The painted body, the metal band and the eraser.
    p.setBrush(QColor(250, 200, 30));
    p.drawRect(QRectF(10, -half, 18, 2 * half));
    p.setPen(QPen(QColor(200, 150, 20), 0.8));
    p.drawLine(QPointF(10.5, 0), QPointF(27.5, 0));
    p.setPen(QPen(outline, 1.1));
    p.setBrush(QColor(180, 180, 190));
    p.drawRect(QRectF(28, -half, 4, 2 * half));
    p.setBrush(QColor(236, 120, 140));
    p.drawRoundedRect(QRectF(32, -half, 6, 2 * half), 2, 2);
    p.end();
    return img.convertToFormat(QImage::Format_ARGB32);
}

} // namespace

std::vector<ArtPicture> packPictures() { return {{QStringLiteral("pencil.ico"), drawPencil}}; }
