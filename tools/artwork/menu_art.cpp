// Pictures of the study menu (frmMenu): the headings of the three button
// columns, of the option frame and of the keyword box (154 x 34), the
// picture beside the end button (151 x 52), the end button (121 x 57) and
// the learning-site button (153 x 41).
//
// The headings sit over the top left corner of their frames on the white
// window, so each is a rounded band with transparent corners: a small
// emblem in a light badge, then the heading in white.
#include "ButtonArt.h"
#include "WindowArt.h"

#include <QColor>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <functional>

namespace {

// Size of all five headings.
constexpr int HeadW = 154;
constexpr int HeadH = 34;

const QColor Ink(38, 48, 54);
// Teal is both the bottom of the band's gradient and the ink of every emblem; TealLight is the top
// of the band's gradient.
const QColor Teal(36, 96, 90);
const QColor TealLight(58, 132, 118);
const QColor Gold(201, 166, 86);

using Emblem = std::function<void(QPainter &, const QPointF &centre, const QColor &ink)>;

// Called by every drawing function here right after its QPainter is made.
void prepare(QPainter &p)
{
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
}

// ---------------------------------------------------------------------------
// Emblems, drawn about 16 pixels across around a centre.

void emblemBook(QPainter &p, const QPointF &c, const QColor &ink)
{
    // Two mirrored pages meet at the spine (x = c.x()). Each is 8 px wide and runs from a dip of
    // 4.5 px above the centre at the spine to 7 px below it; the right page is drawn lighter(130)
    // for depth.
    QPainterPath left, right;
    left.moveTo(c.x(), c.y() - 4.5);
    left.cubicTo(c.x() - 3, c.y() - 7, c.x() - 6, c.y() - 6.5, c.x() - 8, c.y() - 5.5);
    left.lineTo(c.x() - 8, c.y() + 5.5);
    left.cubicTo(c.x() - 6, c.y() + 4.5, c.x() - 3, c.y() + 5, c.x(), c.y() + 7);
    left.closeSubpath();
    right.moveTo(c.x(), c.y() - 4.5);
    right.cubicTo(c.x() + 3, c.y() - 7, c.x() + 6, c.y() - 6.5, c.x() + 8, c.y() - 5.5);
    right.lineTo(c.x() + 8, c.y() + 5.5);
    right.cubicTo(c.x() + 6, c.y() + 4.5, c.x() + 3, c.y() + 5, c.x(), c.y() + 7);
    right.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawPath(left);
    p.setBrush(ink.lighter(130));
    p.drawPath(right);
    p.setPen(QPen(QColor(255, 255, 255, 200), 0.9));
    // Three white lines on each page, 2.6 px apart from 2.5 px above the centre, each sloping 0.6
    // px downward toward the spine.
    for (int i = 0; i < 3; ++i) {
        const double y = c.y() - 2.5 + 2.6 * i;
        p.drawLine(QPointF(c.x() - 6.2, y), QPointF(c.x() - 1.8, y + 0.6));
        p.drawLine(QPointF(c.x() + 1.8, y + 0.6), QPointF(c.x() + 6.2, y));
    }
}

void emblemCalendar(QPainter &p, const QPointF &c, const QColor &ink)
{
    // The body is 15 × 13.5. The white face is inset 1.5 px at the sides and bottom and 4 px at
    // the top, leaving a header band in ink.
    const QRectF body(c.x() - 7.5, c.y() - 6, 15, 13.5);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawRoundedRect(body, 2, 2);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(body.left() + 1.5, body.top() + 4, body.width() - 3, body.height() - 5.5));
    p.setBrush(ink);
    // Two rows of three 2.2 px squares, 3.5 px apart across and 3.3 px apart down.
    for (int r = 0; r < 2; ++r)
        for (int k = 0; k < 3; ++k)
            p.drawRect(QRectF(body.left() + 3 + 3.5 * k, body.top() + 6 + 3.3 * r, 2.2, 2.2));
    // The two rings run from 2 px above the body's top (c.y − 6) down to 1.5 px into it, at x ±
    // 3.5.
    p.setPen(QPen(ink.darker(120), 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(c.x() - 3.5, c.y() - 8), QPointF(c.x() - 3.5, c.y() - 4.5));
    p.drawLine(QPointF(c.x() + 3.5, c.y() - 8), QPointF(c.x() + 3.5, c.y() - 4.5));
}

void emblemChecklist(QPainter &p, const QPointF &c, const QColor &ink)
{
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    // Bars at 6 px above the centre, 1 px above it and 4 px below it, each starting just right of
    // the centre; the ticks below sit to their left.
    for (int i = 0; i < 3; ++i) {
        const double y = c.y() - 6 + 5 * i;
        p.drawRoundedRect(QRectF(c.x() - 1.5, y + 0.6, 9.5, 2.2), 1, 1);
    }
    p.setPen(QPen(ink, 1.7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 3; ++i) {
        const double y = c.y() - 6 + 5 * i;
        QPainterPath tick;
        tick.moveTo(c.x() - 8, y + 1.6);
        tick.lineTo(c.x() - 6.3, y + 3.2);
        tick.lineTo(c.x() - 3.6, y - 0.2);
        p.drawPath(tick);
    }
}

void emblemGear(QPainter &p, const QPointF &c, const QColor &ink)
{
    QPainterPath gear;
    // Sixteen steps of 180/8 = 22.5°, alternating between radius 8 (tooth) and radius 6 (gap).
    // Each step draws a chord at one radius, and the next step's lineTo makes the radial flank
    // between them.
    const int teeth = 8;
    for (int i = 0; i < teeth * 2; ++i) {
        // For example, i = 0 draws from −78.75° to −56.25° at radius 8, and i = 1 draws from
        // −56.25° to −33.75° at radius 6.
        const double a = (i * 180.0 / teeth - 90.0 + 180.0 / teeth / 2) * M_PI / 180.0;
        const double r = (i % 2 == 0) ? 8.0 : 6.0;
        const double a2 = a + 180.0 / teeth * M_PI / 180.0;
        const QPointF p1(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
        const QPointF p2(c.x() + r * std::cos(a2), c.y() + r * std::sin(a2));
        if (i == 0)
            gear.moveTo(p1);
        else
            gear.lineTo(p1);
        gear.lineTo(p2);
    }
    gear.closeSubpath();
    QPainterPath hole;
    hole.addEllipse(c, 2.6, 2.6);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    // Subtracting the hole makes a real hole in the path, so the badge shows through the gear's
    // centre.
    p.drawPath(gear.subtracted(hole));
}

void emblemMagnifier(QPainter &p, const QPointF &c, const QColor &ink)
{
    // The lens sits 1.8 px up and to the left of the centre, with radius 5 and a half-transparent
    // white fill; the handle runs diagonally from +2.2 to +6.8.
    const QPointF lens(c.x() - 1.8, c.y() - 1.8);
    p.setBrush(QColor(255, 255, 255, 120));
    p.setPen(QPen(ink, 2.2));
    p.drawEllipse(lens, 5, 5);
    p.setPen(QPen(ink, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(c.x() + 2.2, c.y() + 2.2), QPointF(c.x() + 6.8, c.y() + 6.8));
}

// ---------------------------------------------------------------------------
// Headings

QImage drawHeading(const QString &text, const Emblem &emblem)
{
    QImage img(HeadW, HeadH, QImage::Format_ARGB32_Premultiplied);
    // Transparent so the band's rounded corners and the row under its shadow show the window
    // behind.
    img.fill(Qt::transparent);
    QPainter p(&img);
    prepare(p);

    // The half-pixel offset gives a crisp 1 px outline. The band spans y 0.5–31.5, so its shadow,
    // offset 1.5 px down, still fits within the 34 px height.
    const QRectF band(0.5, 0.5, HeadW - 1, HeadH - 3);
    // Soft shadow under the band.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 26));
    // Drawn first, so the band covers all of it but the strip below.
    p.drawRoundedRect(band.translated(0, 1.5), 6, 6);

    QLinearGradient body(0, band.top(), 0, band.bottom());
    body.setColorAt(0.0, TealLight);
    body.setColorAt(1.0, Teal);
    p.setPen(QPen(Teal.darker(130), 1));
    p.setBrush(body);
    p.drawRoundedRect(band, 6, 6);

    // Light over the upper half.
    QLinearGradient shine(0, band.top(), 0, band.center().y());
    shine.setColorAt(0.0, QColor(255, 255, 255, 60));
    shine.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shine);
    // Half as tall as the band and inset, with radius 5 instead of 6 so it stays inside the band's
    // curved corners.
    p.drawRoundedRect(QRectF(band.left() + 1.5, band.top() + 1, band.width() - 3, band.height() / 2), 5, 5);

    // Gold accent along the bottom edge.
    p.setBrush(QColor(Gold.red(), Gold.green(), Gold.blue(), 220));
    // The gold accent runs from x 36 to 146, just right of the badge, and from y 28.5 to 30.5.
    p.drawRoundedRect(QRectF(36, band.bottom() - 3, HeadW - 44, 2), 1, 1);

    // Emblem in a light badge.
    const QPointF c(17.5, band.center().y());
    // The badge has radius 12 around x = 17.5, spanning 5.5–29.5, which leaves a gap before the
    // text at x = 36.
    p.setBrush(QColor(250, 250, 244));
    p.setPen(QPen(QColor(255, 255, 255, 200), 1));
    p.drawEllipse(c, 12, 12);
    emblem(p, c, Teal);

    // The heading, with a faint shadow for legibility on the gradient.
    const QFont font = windowArtFont(text.size() > 5 ? 14 : 15, QFont::Bold);
    p.setFont(font);
    // The box is 2 px shorter than the band, so the text's vertical centre sits 1 px above the
    // band's centre.
    const QRectF textRect(36, band.top(), HeadW - 42, band.height() - 2);
    // A dark copy 1 px lower is drawn first; the white text then covers all of it but a thin
    // shadow.
    p.setPen(QColor(0, 0, 0, 80));
    p.drawText(textRect.translated(0, 1), Qt::AlignLeft | Qt::AlignVCenter, text);
    p.setPen(Qt::white);
    p.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, text);
    p.end();
    return img.convertToFormat(QImage::Format_ARGB32);
}

// Each heading pairs its text with its emblem.
QImage drawHeadingSubject() { return drawHeading(QStringLiteral("科目別学習"), emblemBook); }
QImage drawHeadingYear() { return drawHeading(QStringLiteral("年度別学習"), emblemCalendar); }
QImage drawHeadingTheme() { return drawHeading(QStringLiteral("選択学習"), emblemChecklist); }
QImage drawHeadingOption() { return drawHeading(QStringLiteral("オプション"), emblemGear); }
QImage drawHeadingKeyword() { return drawHeading(QStringLiteral("キーワード検索"), emblemMagnifier); }

// ---------------------------------------------------------------------------
// The picture above the end button: a pencil over a ruled note with a short
// word of encouragement.

QImage drawMenuNote()
{
    const int w = 151, h = 52;
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    prepare(p);

    // The card is 150 × 50, so the bottom row stays transparent.
    const QRectF card(0.5, 0.5, w - 1, h - 2);
    QLinearGradient paper(0, card.top(), 0, card.bottom());
    paper.setColorAt(0.0, QColor(252, 250, 242));
    paper.setColorAt(1.0, QColor(243, 239, 226));
    p.setPen(QPen(QColor(214, 202, 168), 1));
    p.setBrush(paper);
    p.drawRoundedRect(card, 6, 6);
    // Ruled lines.
    p.setPen(QPen(QColor(196, 214, 220), 1));
    // The lines fall at y 18.5, 29.5 and 40.5; the next would be 51.5, which is not below h − 4 =
    // 48.
    for (double y = 18.5; y < h - 4; y += 11)
        p.drawLine(QPointF(8, y), QPointF(w - 8, y));
    p.setPen(QPen(QColor(226, 170, 160), 1));
    // A red margin line at x 30.5, left of where the text starts.
    p.drawLine(QPointF(30.5, 4), QPointF(30.5, h - 5));

    // Pencil, lying across the left part.
    p.save();
    // In local coordinates the point is at +14 and the eraser's end at −19.5; the pencil is
    // rotated 52° about (17, 27).
    p.translate(17, 27);
    p.rotate(-52);
    const QColor wood(232, 196, 140);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(214, 150, 60));
    // The body runs from −13 to 7, with a darker strip along its lower side for shading. The
    // ferrule spans −16 to −13, and the eraser (−19.5 to −15.5) overlaps it by 0.5.
    p.drawRect(QRectF(-13, -3, 20, 6));
    p.setBrush(QColor(190, 130, 48));
    p.drawRect(QRectF(-13, 0.8, 20, 2.2));
    p.setBrush(QColor(190, 196, 200));
    p.drawRect(QRectF(-16, -3, 3, 6));
    p.setBrush(QColor(226, 140, 150));
    p.drawRoundedRect(QRectF(-19.5, -3, 4, 6), 1.5, 1.5);
    QPainterPath tip;
    tip.moveTo(7, -3);
    tip.lineTo(14, 0);
    tip.lineTo(7, 3);
    tip.closeSubpath();
    p.setBrush(wood);
    p.drawPath(tip);
    QPainterPath lead;
    // The lead starts at 11.7 and covers the last part of the wooden tip, which runs from 7 to 14.
    lead.moveTo(11.7, -1);
    lead.lineTo(14, 0);
    lead.lineTo(11.7, 1);
    lead.closeSubpath();
    p.setBrush(Ink);
    p.drawPath(lead);
    p.restore();

    p.setPen(Ink);
    p.setFont(windowArtFont(14, QFont::Bold));
    // Both lines start at x 36, right of the margin; the first spans y 4–26 and the second y
    // 25–45.
    p.drawText(QRectF(36, 4, w - 42, 22), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("今日も一問ずつ"));
    p.setPen(Teal);
    p.setFont(windowArtFont(12));
    p.drawText(QRectF(36, 25, w - 42, 20), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("合格への積み重ね"));
    p.end();
    return img.convertToFormat(QImage::Format_ARGB32);
}

// ---------------------------------------------------------------------------
// End button: a rounded plate with a power emblem and 終了. The picture
// button cuts the pixels of its mask colour (magenta) out of its shape, so
// the corners are magenta and the plate's soft edge is blended onto the
// window's white, never onto the mask colour.

QImage drawMenuEnd()
{
    const int w = 121, h = 57;
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    prepare(p);

    // The plate spans y 1.5–54.5, and its shadow, offset 1.5 px down, ends at 56, inside the 57 px
    // height.
    const QRectF plate(1.5, 1.5, w - 3, h - 4);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 40));
    p.drawRoundedRect(plate.translated(0, 1.5), 11, 11);

    const QColor base(126, 52, 58);
    QLinearGradient body(0, plate.top(), 0, plate.bottom());
    // The middle stop at 0.55 keeps the base colour a little below the centre, between a
    // lighter(135) top and a darker(125) bottom.
    body.setColorAt(0.0, base.lighter(135));
    body.setColorAt(0.55, base);
    body.setColorAt(1.0, base.darker(125));
    p.setPen(QPen(base.darker(150), 1));
    p.setBrush(body);
    p.drawRoundedRect(plate, 11, 11);

    QLinearGradient shine(0, plate.top(), 0, plate.center().y());
    shine.setColorAt(0.0, QColor(255, 255, 255, 80));
    shine.setColorAt(1.0, QColor(255, 255, 255, 6));
    p.setPen(Qt::NoPen);
    p.setBrush(shine);
    // Radius 9 rather than 11 keeps the shine inside the plate's corners.
    p.drawRoundedRect(QRectF(plate.left() + 3, plate.top() + 2, plate.width() - 6, plate.height() / 2 - 2), 9, 9);

    // Power emblem in a light ring.
    const QPointF c(30, plate.center().y());
    // The ring has radius 15 around x = 30, clear of the text box at x = 50.
    p.setBrush(QColor(255, 255, 255, 40));
    p.setPen(QPen(QColor(255, 255, 255, 150), 1.2));
    p.drawEllipse(c, 15, 15);
    p.setPen(QPen(Qt::white, 2.6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Qt counts angles in sixteenths of a degree, counter-clockwise from three o'clock. Starting
    // at 120° and spanning 300° ends at 60°, which leaves a 60° gap at the top for the stroke. The
    // stroke reaches 2 px above the arc's radius of 8.
    p.drawArc(QRectF(c.x() - 8, c.y() - 8, 16, 16), 120 * 16, 300 * 16);
    p.drawLine(QPointF(c.x(), c.y() - 10), QPointF(c.x(), c.y() - 1.5));

    const QFont font = windowArtFont(21, QFont::Bold);
    p.setFont(font);
    // plate.right() is 119.5, so the box spans x 50–113.5 and the text is centred right of the
    // emblem.
    const QRectF textRect(50, plate.top(), plate.right() - 56, plate.height());
    p.setPen(QColor(0, 0, 0, 100));
    p.drawText(textRect.translated(0, 1), Qt::AlignCenter, QStringLiteral("終了"));
    p.setPen(Qt::white);
    p.drawText(textRect, Qt::AlignCenter, QStringLiteral("終了"));
    p.end();
    // Unlike the other pictures here, this one goes through flattenForMask rather than a plain
    // format conversion, because the end button uses a mask colour.
    return flattenForMask(img, MaskMagenta);
}

// ---------------------------------------------------------------------------
// Learning-site button (the menu keeps it hidden).

QImage drawMenuLms()
{
    const int w = 153, h = 41;
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    prepare(p);
    // The plate uses the full height, with no shadow row beneath it.
    const QRectF plate(0.5, 0.5, w - 1, h - 1);
    QLinearGradient body(0, 0, 0, h);
    body.setColorAt(0.0, QColor(70, 112, 168));
    body.setColorAt(1.0, QColor(42, 76, 128));
    p.setPen(QPen(QColor(30, 56, 96), 1));
    p.setBrush(body);
    p.drawRoundedRect(plate, 6, 6);
    // A globe.
    const QPointF c(20, h / 2.0);
    // The globe is an outer circle of radius 10, a 4.5-wide ellipse for the meridian and a
    // horizontal line for the equator.
    p.setPen(QPen(Qt::white, 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, 10, 10);
    p.drawEllipse(c, 4.5, 10);
    p.drawLine(QPointF(c.x() - 10, c.y()), QPointF(c.x() + 10, c.y()));
    p.setFont(windowArtFont(14, QFont::Bold));
    p.setPen(Qt::white);
    // The text runs from x 36, right of the globe, to 4 px short of the right edge.
    p.drawText(QRectF(36, 0, w - 40, h), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("ネットで学習"));
    p.end();
    return img.convertToFormat(QImage::Format_ARGB32);
}

} // namespace

// Each line pairs an output file name with the function that draws it.
TESSERIN_WINDOW_PICTURE("menu_head_subject.png", drawHeadingSubject);
TESSERIN_WINDOW_PICTURE("menu_head_year.png", drawHeadingYear);
TESSERIN_WINDOW_PICTURE("menu_head_theme.png", drawHeadingTheme);
TESSERIN_WINDOW_PICTURE("menu_head_option.png", drawHeadingOption);
TESSERIN_WINDOW_PICTURE("menu_head_keyword.png", drawHeadingKeyword);
TESSERIN_WINDOW_PICTURE("menu_note.png", drawMenuNote);
TESSERIN_WINDOW_PICTURE("menu_end.png", drawMenuEnd);
TESSERIN_WINDOW_PICTURE("menu_lms.png", drawMenuLms);
