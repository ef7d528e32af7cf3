// Pictures of the main window's family: the start-up splash picture, the
// picture of the about window and the program icon (group "windows").
#include "WindowArt.h"
#include <QColor>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {

// Top and bottom stops of the vertical gradient in fillGreenBackground; the splash and the icon
// both use them, so their greens match.
const QColor kGreenTop(62, 132, 84);
const QColor kGreenBottom(12, 58, 30);
// Used at full opacity for the splash's rule, at alpha 170 for the splash's frame and at alpha 200
// for the icon's frame.
const QColor kGold(226, 196, 120);

// An open book seen from the front, centred on (cx, cy), w wide.
void drawOpenBook(QPainter &p, qreal cx, qreal cy, qreal w)
{
    // Every coordinate below is a fraction of h or half, measured from the centre after the
    // translate, so the book scales with w: for the splash, w = 124 gives h ≈ 71.9 and half = 62.
    const qreal h = w * 0.58;
    const qreal half = w / 2;
    // The save/restore pair brackets the translate, pens and brushes, so callers get their painter
    // state back; drawSplash sets its pen again afterwards anyway.
    p.save();
    p.translate(cx, cy);

    // Soft shadow below the book.
    QRadialGradient shadow(0, h * 0.55, half * 1.05);
    // The shadow fades from alpha 90 at its centre to clear at its rim; the ellipse is squashed to
    // 0.16 h tall and sits just under the pages' lower edge (0.44 h).
    shadow.setColorAt(0.0, QColor(0, 0, 0, 90));
    shadow.setColorAt(1.0, QColor(0, 0, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shadow);
    p.drawEllipse(QPointF(0, h * 0.52), half * 1.05, h * 0.16);

    // Cover edge under the pages.
    QPainterPath cover;
    // The cover reaches 3 px past each page edge and a little below the pages, so a red rim shows
    // around them; its top dips at the spine like the pages do.
    cover.moveTo(-half - 3, -h * 0.38);
    cover.quadTo(-half * 0.5, -h * 0.48, 0, -h * 0.36);
    cover.quadTo(half * 0.5, -h * 0.48, half + 3, -h * 0.38);
    cover.lineTo(half + 3, h * 0.50);
    cover.quadTo(half * 0.5, h * 0.38, 0, h * 0.50);
    cover.quadTo(-half * 0.5, h * 0.38, -half - 3, h * 0.50);
    cover.closeSubpath();
    // Drawn before the pages so they cover all but the rim; the pen is still NoPen from the
    // shadow.
    p.setBrush(QColor(150, 36, 40));
    p.drawPath(cover);

    // The two pages.
    for (int side = -1; side <= 1; side += 2) {
        QPainterPath page;
        page.moveTo(0, -h * 0.40);
        page.quadTo(side * half * 0.5, -h * 0.54, side * half, -h * 0.44);
        page.lineTo(side * half, h * 0.42);
        page.quadTo(side * half * 0.5, h * 0.32, 0, h * 0.44);
        page.closeSubpath();
        // The gradient runs from the spine (x = 0) outward, darkest at the fold and almost white
        // by 18 % of the way out.
        QLinearGradient paper(0, 0, side * half, 0);
        paper.setColorAt(0.0, QColor(222, 218, 204));
        paper.setColorAt(0.18, QColor(250, 248, 240));
        paper.setColorAt(1.0, QColor(255, 254, 250));
        p.setBrush(paper);
        p.setPen(QPen(QColor(150, 146, 132), 0.8));
        p.drawPath(page);

        // Lines of text on the page.
        p.setPen(QPen(QColor(150, 160, 170), 1.1, Qt::SolidLine, Qt::RoundCap));
        for (int i = 0; i < 6; ++i) {
            const qreal y = -h * 0.28 + i * h * 0.12;
            const qreal x0 = side * half * 0.14;
            const qreal x1 = side * half * (i == 5 ? 0.55 : 0.86);
            QPainterPath line;
            line.moveTo(x0, y - h * 0.03);
            line.quadTo((x0 + x1) / 2, y - h * 0.07, x1, y - h * 0.02);
            // The brush still holds the paper gradient from the page fill, so it must be cleared
            // or each curved stroke would be filled.
            p.setBrush(Qt::NoBrush);
            p.drawPath(line);
        }
    }
    p.restore();
}

// A pencil lying across, its point at (x, y), rotated by angle degrees.
void drawPencil(QPainter &p, qreal x, qreal y, qreal length, qreal angle)
{
    // The point is at the local origin and the pencil extends along +x. The splash's length of 96
    // gives t ≈ 10.6.
    const qreal t = length * 0.11; // thickness
    p.save();
    p.translate(x, y);
    // Rotating after the translate turns the pencil about its point; a negative angle lifts the
    // eraser end.
    p.rotate(angle);
    p.setPen(Qt::NoPen);
    // Point and wood.
    QPainterPath wood;
    // The wooden cone runs from the point to 1.6 t and is t wide there; the lead covers its first
    // 0.55 t.
    wood.moveTo(0, 0);
    wood.lineTo(t * 1.6, -t / 2);
    wood.lineTo(t * 1.6, t / 2);
    wood.closeSubpath();
    p.setBrush(QColor(232, 200, 150));
    p.drawPath(wood);
    QPainterPath lead;
    lead.moveTo(0, 0);
    lead.lineTo(t * 0.55, -t * 0.18);
    lead.lineTo(t * 0.55, t * 0.18);
    lead.closeSubpath();
    p.setBrush(QColor(50, 50, 56));
    p.drawPath(lead);
    // Body.
    QLinearGradient body(0, -t / 2, 0, t / 2);
    body.setColorAt(0.0, QColor(255, 214, 90));
    body.setColorAt(0.5, QColor(240, 170, 40));
    body.setColorAt(1.0, QColor(196, 126, 20));
    p.setBrush(body);
    // The body spans 1.6 t to length − 1.2 t, ending exactly where the ferrule begins.
    p.drawRect(QRectF(t * 1.6, -t / 2, length - t * 2.8, t));
    // Ferrule and eraser.
    p.setBrush(QColor(190, 192, 198));
    // The ferrule ends at length − 0.7 t and the eraser begins at length − 0.72 t, a slight
    // overlap that leaves no gap between them; the eraser ends at length.
    p.drawRect(QRectF(length - t * 1.2, -t / 2, t * 0.5, t));
    p.setBrush(QColor(230, 120, 130));
    QPainterPath eraser;
    eraser.addRoundedRect(QRectF(length - t * 0.72, -t / 2, t * 0.72, t), t * 0.2, t * 0.2);
    p.drawPath(eraser);
    p.restore();
}

// The pixel size is rounded because setPixelSize takes an int. If the family is not installed,
// Qt's font matching picks a substitute.
QFont artFont(const char *family, qreal pixelSize, int weight)
{
    QFont f{QString::fromLatin1(family)};
    f.setPixelSize(qRound(pixelSize));
    f.setWeight(QFont::Weight(weight));
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

// A radius of 0 fills a plain rectangle (the splash fills its whole picture); a positive radius
// gives the icon's rounded square. The light is drawn with the same shape, so it never spills past
// the rounded corners.
void fillGreenBackground(QPainter &p, const QRectF &r, qreal radius)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0.0, kGreenTop);
    g.setColorAt(1.0, kGreenBottom);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    if (radius > 0)
        p.drawRoundedRect(r, radius, radius);
    else
        p.drawRect(r);
    // A soft light in the upper part.
    QRadialGradient light(r.center().x(), r.top() + r.height() * 0.30, r.width() * 0.75);
    // The white light is centred 30 % of the way down and reaches 0.75 of the width, fading from
    // alpha 60 to nothing.
    light.setColorAt(0.0, QColor(255, 255, 255, 60));
    light.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.setBrush(light);
    if (radius > 0)
        p.drawRoundedRect(r, radius, radius);
    else
        p.drawRect(r);
}

// The splash picture: 180 x 300, the left side of the splash window.
QImage drawSplash()
{
    const int w = 180, h = 300;
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    // Filled white so any pixel the painting leaves partly covered ends up white after the
    // conversion to RGB32 at the end.
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    fillGreenBackground(p, QRectF(0, 0, w, h), 0);

    // Thin gold frame inside the edge.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(kGold.red(), kGold.green(), kGold.blue(), 170), 1));
    // The half-pixel offset puts the 1 px pen on pixel centres, so the frame is crisp: it runs
    // from 6.5 to 173.5 across and from 6.5 to 293.5 down.
    p.drawRect(QRectF(6.5, 6.5, w - 13, h - 13));

    // The book is centred at x = 90; the pencil's point is at (58, 140) and it is tilted 28° so
    // its end rises to the right.
    drawOpenBook(p, w / 2.0, 96, 124);
    drawPencil(p, 58, 140, 96, -28);

    p.setPen(Qt::white);
    p.setFont(artFont("Noto Serif CJK JP", 27, QFont::Bold));
    // The title box spans y 162–198, the gold rule lies at y 204.5 from x 44 to 136, and the
    // subtitle spans y 210–234.
    p.drawText(QRectF(0, 162, w, 36), Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("Velbrio"));
    p.setPen(QPen(kGold, 1));
    p.drawLine(QPointF(44, 204.5), QPointF(w - 44, 204.5));
    p.setPen(Qt::white);
    p.setFont(artFont("Noto Sans CJK JP", 15, QFont::Medium));
    p.drawText(QRectF(0, 210, w, 24), Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("電子問題集"));

    // The three marks of the self-evaluation, as a quiet motif at the foot.
    const QColor marks[] = {QColor(150, 196, 255), QColor(150, 226, 150), QColor(255, 160, 160)};
    const QString texts[] = {QStringLiteral("◎"), QStringLiteral("△"), QStringLiteral("×")};
    p.setFont(artFont("Noto Sans CJK JP", 17, QFont::Bold));
    for (int i = 0; i < 3; ++i) {
        p.setPen(marks[i]);
        // The boxes start at 90 − 54 = 36 and step by 36 (36, 72, 108), so the three together span
        // 36–144, centred on x = 90.
        p.drawText(QRectF(w / 2.0 - 54 + i * 36, 250, 36, 28), Qt::AlignCenter, texts[i]);
    }
    p.end();
    // The splash is opaque, so RGB32 drops an alpha channel it does not need.
    return img.convertToFormat(QImage::Format_RGB32);
}

// The program icon, size x size, transparent outside the rounded square.
QImage drawIcon(int size)
{
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    // Left transparent so everything outside the rounded square has alpha 0 in the saved icon.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    // The square is inset 3 % on each side with an 18 % corner radius; at size 64 it spans
    // 1.92–62.08 with a radius of 11.52.
    fillGreenBackground(p, QRectF(s * 0.03, s * 0.03, s * 0.94, s * 0.94), s * 0.18);
    p.setBrush(Qt::NoBrush);
    // The pen is at least 1 px wide and grows with the size: 64 gives 1.33 px, 256 gives 5.33 px.
    p.setPen(QPen(QColor(kGold.red(), kGold.green(), kGold.blue(), 200), qMax(1.0, s / 48)));
    p.drawRoundedRect(QRectF(s * 0.08, s * 0.08, s * 0.84, s * 0.84), s * 0.14, s * 0.14);
    drawOpenBook(p, s * 0.5, s * 0.47, s * 0.70);
    drawPencil(p, s * 0.30, s * 0.70, s * 0.56, -30);
    p.end();
    // ARGB32 keeps the transparent corners, stored non-premultiplied.
    return img.convertToFormat(QImage::Format_ARGB32);
}

// The about window's picture: the icon on the window's grey, 64 x 64.
QImage drawAbout()
{
    QImage img(64, 64, QImage::Format_ARGB32_Premultiplied);
    // Filled with the window's grey so the icon's transparent corners blend onto grey; the RGB32
    // result then carries no alpha.
    img.fill(QColor(240, 240, 240));
    QPainter p(&img);
    p.drawImage(0, 0, drawIcon(64));
    p.end();
    return img.convertToFormat(QImage::Format_RGB32);
}

// The same drawing at two sizes, each saved as its own file.
QImage drawIcon64() { return drawIcon(64); }

QImage drawIcon256() { return drawIcon(256); }

} // namespace

// Each line pairs an output file name with the function that draws it.
TESSERIN_WINDOW_PICTURE("splash.png", drawSplash);
TESSERIN_WINDOW_PICTURE("about.png", drawAbout);
TESSERIN_WINDOW_PICTURE("tesserin_icon.png", drawIcon64);
TESSERIN_WINDOW_PICTURE("tesserin_icon_256.png", drawIcon256);
