// Picture of the tips window (frmTip): the light bulb beside the tip text
// (36 x 36, transparent corners, drawn for the white picture box).
#include "WindowArt.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QLinearGradient>
#include <cmath>

namespace {

// Paints the bulb in layers on a transparent premultiplied canvas: rays, glass, filament,
// highlight, then the screw base. Each later layer covers the earlier ones where they overlap. The
// image is returned in its premultiplied format without conversion.
QImage drawTipBulb()
{
    const int size = 36;
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);

    const QPointF centre(18, 14.5);
    const qreal radius = 9.5;

    // Short rays around the glass.
    p.setPen(QPen(QColor(236, 178, 40), 1.6, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 7; ++i) {
        // The angles run from -180° to 0° in 30° steps. With y growing downward, i = 0 points
        // left, i = 3 points straight up and i = 6 points right, so the seven rays fan over the
        // upper half only and keep clear of the neck.
        const qreal angle = (-180.0 + 30.0 * i) * M_PI / 180.0;
        const qreal c = std::cos(angle);
        const qreal s = std::sin(angle);
        // Each ray spans 2.5 to 5.5 pixels outside the glass radius. For the upward ray that is y
        // 2.5 up to y -0.5, at the picture's top edge.
        p.drawLine(QPointF(centre.x() + c * (radius + 2.5), centre.y() + s * (radius + 2.5)),
                   QPointF(centre.x() + c * (radius + 5.5), centre.y() + s * (radius + 5.5)));
    }

    // The glass: a round top narrowing into the neck.
    QPainterPath glass;
    // The outline starts at the left of the neck and curves out to (8.5, 14.5), which is the arc's
    // 180° point. The arc then sweeps -180° over the top to (27.5, 14.5), and a mirrored curve
    // returns to the neck at x 22.5, so every segment joins end to end.
    glass.moveTo(13.5, 26);
    glass.cubicTo(13.5, 22.5, 8.5, 20, 8.5, 14.5);
    glass.arcTo(QRectF(centre.x() - radius, centre.y() - radius, radius * 2, radius * 2), 180, -180);
    glass.cubicTo(27.5, 20, 22.5, 22.5, 22.5, 26);
    glass.closeSubpath();
    QRadialGradient light(QPointF(15.5, 11), 13);
    light.setColorAt(0.0, QColor(255, 253, 226));
    light.setColorAt(0.45, QColor(255, 232, 120));
    light.setColorAt(1.0, QColor(240, 180, 40));
    p.setBrush(light);
    p.setPen(QPen(QColor(176, 122, 20), 1.1));
    p.drawPath(glass);

    // Filament.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(196, 110, 20), 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath filament;
    // The two legs stand at x 15.5 and 20.5, symmetric about the centre x 18, and the zigzag
    // between them peaks at y 16.5.
    filament.moveTo(15.5, 25);
    filament.lineTo(15.5, 18);
    filament.lineTo(17, 16.5);
    filament.lineTo(18, 18);
    filament.lineTo(19, 16.5);
    filament.lineTo(20.5, 18);
    filament.lineTo(20.5, 25);
    p.drawPath(filament);

    // Highlight on the glass.
    p.setPen(QPen(QColor(255, 255, 255, 210), 1.6, Qt::SolidLine, Qt::RoundCap));
    // The angles are in sixteenths of a degree: from 110° over 60°, an arc on the upper left of
    // the glass, near the gradient's bright spot at (15.5, 11).
    p.drawArc(QRectF(11.5, 8, 9, 9), 110 * 16, 60 * 16);

    // Screw base.
    QLinearGradient metal(13, 0, 23, 0);
    metal.setColorAt(0.0, QColor(120, 128, 136));
    metal.setColorAt(0.45, QColor(222, 226, 230));
    metal.setColorAt(1.0, QColor(110, 118, 126));
    p.setBrush(metal);
    p.setPen(QPen(QColor(84, 90, 98), 0.8));
    // The rings stack without gaps: 26 to 28.6, then 28.6 to 31, then the cap to 33.2. All three
    // are centred on x 18, with widths of 9, 8.4 and 5.
    p.drawRoundedRect(QRectF(13.5, 26, 9, 2.6), 1, 1);
    p.drawRoundedRect(QRectF(13.8, 28.6, 8.4, 2.4), 1, 1);
    p.setBrush(QColor(70, 76, 84));
    p.drawRoundedRect(QRectF(15.5, 31, 5, 2.2), 1, 1);

    p.end();
    return image;
}

} // namespace

TESSERIN_WINDOW_PICTURE("tip_bulb.png", drawTipBulb);
