// The lecture window's teacher: seven frames of a friendly teacher in front
// of a blackboard, talking and pointing at it. The window cycles through them
// every 300 ms, so the frames differ in small steps: the mouth opens and
// closes, the pointer swings, the eyes blink once.
#include "Artwork.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace {

constexpr int kWidth = 112;
constexpr int kHeight = 104;

QImage drawTeacher(int frame)
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(QColor(255, 250, 236));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);

    // Blackboard with a little chalk writing.
    p.setPen(QPen(QColor(150, 100, 50), 3));
    p.setBrush(QColor(36, 84, 60));
    p.drawRoundedRect(QRectF(4, 6, 62, 42), 3, 3);
    p.setPen(QPen(QColor(240, 240, 230), 1.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(12, 17), QPointF(40, 17));
    p.drawLine(QPointF(12, 26), QPointF(52, 26));
    p.drawLine(QPointF(12, 35), QPointF(30 + 3 * frame, 35)); // the line grows while she talks

    // Body: a jacket over a shirt.
    QPainterPath body;
    body.moveTo(56, 104);
    body.cubicTo(56, 80, 64, 68, 82, 68);
    body.cubicTo(100, 68, 108, 80, 108, 104);
    body.closeSubpath();
    QLinearGradient jacket(56, 68, 108, 104);
    jacket.setColorAt(0, QColor(84, 110, 180));
    jacket.setColorAt(1, QColor(50, 70, 130));
    p.setPen(QPen(QColor(40, 50, 90), 1.2));
    p.setBrush(jacket);
    p.drawPath(body);
    p.setBrush(Qt::white);
    p.setPen(Qt::NoPen);
    QPolygonF collar;
    collar << QPointF(76, 69) << QPointF(82, 84) << QPointF(88, 69);
    p.drawPolygon(collar);

    // The arm with the pointer swings between board and body.
    const double swing = std::sin(frame * 2 * M_PI / 7.0);
    const QPointF shoulder(64, 78);
    const QPointF hand(46 + 4 * swing, 62 - 6 * swing);
    p.setPen(QPen(QColor(60, 80, 150), 7, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(shoulder, hand);
    p.setPen(QPen(QColor(150, 90, 40), 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(hand, QPointF(hand.x() - 22, hand.y() - 18 - 4 * swing));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 214, 182));
    p.drawEllipse(hand, 4, 4);

    // Head, hair, glasses, smile.
    p.setBrush(QColor(60, 40, 30));
    p.drawEllipse(QRectF(64, 24, 38, 40)); // hair behind
    p.setBrush(QColor(252, 220, 190));
    p.setPen(QPen(QColor(200, 150, 120), 1));
    p.drawEllipse(QRectF(67, 30, 32, 36)); // face
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 40, 30));
    QPainterPath fringe;
    fringe.moveTo(66, 44);
    fringe.cubicTo(66, 26, 100, 24, 100, 44);
    fringe.cubicTo(92, 36, 78, 34, 66, 44);
    p.drawPath(fringe);
    p.drawEllipse(QRectF(92, 18, 12, 12)); // bun

    const bool blink = frame == 4;
    p.setPen(QPen(QColor(40, 40, 40), 1.6, Qt::SolidLine, Qt::RoundCap));
    if (blink) {
        p.drawLine(QPointF(74, 48), QPointF(79, 48));
        p.drawLine(QPointF(87, 48), QPointF(92, 48));
    } else {
        p.setBrush(QColor(40, 40, 40));
        p.drawEllipse(QPointF(76.5, 48), 1.8, 2.2);
        p.drawEllipse(QPointF(89.5, 48), 1.8, 2.2);
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(120, 40, 40), 1.2));
    p.drawEllipse(QPointF(76.5, 48), 5, 4.2);
    p.drawEllipse(QPointF(89.5, 48), 5, 4.2);
    p.drawLine(QPointF(81.5, 48), QPointF(84.5, 48));

    // Cheeks.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 160, 160, 120));
    p.drawEllipse(QPointF(72, 56), 3, 2);
    p.drawEllipse(QPointF(94, 56), 3, 2);

    // Mouth: open on the talking frames, a smile otherwise.
    const int openness[7] = {0, 3, 5, 2, 0, 4, 2};
    p.setPen(QPen(QColor(150, 50, 50), 1.4, Qt::SolidLine, Qt::RoundCap));
    if (openness[frame] == 0) {
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(78, 54, 10, 6), 200 * 16, 140 * 16);
    } else {
        p.setBrush(QColor(190, 60, 70));
        p.drawEllipse(QRectF(79.5, 56, 7, openness[frame] + 1.5));
    }
    return image;
}

} // namespace

std::vector<ArtPicture> teacherPictures()
{
    std::vector<ArtPicture> table;
    for (int frame = 0; frame < 7; ++frame)
        table.push_back({QStringLiteral("teacher%1.bmp").arg(frame + 1), [frame] { return drawTeacher(frame); }});
    return table;
}
