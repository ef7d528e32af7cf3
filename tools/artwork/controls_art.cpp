// Pictures of the custom controls: the eight frame pieces of the gradient
// label button and the faces of the glass button. The controls library embeds
// them as resources under ":/controls/".
#include "Artwork.h"
#include <QColor>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {

// ---------------------------------------------------------------------------
// Gradient label button frame.
//
// One 9 x 9 frame is drawn and cut into corners of 3 x 3 pixels and edges
// three pixels thick and one pixel long; the button stretches the edges.
// The outer ring is dark grey with the corner pixel left out (a rounded
// corner), inside it a light bevel at the top and left and a grey one at the
// bottom and right; the middle is left transparent for the gradient.

QImage kdeFrameTemplate()
{
    QImage img(9, 9, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    const QColor outer(112, 112, 120);
    const QColor light(255, 255, 255);
    const QColor lightSoft(255, 255, 255, 110);
    const QColor dark(168, 166, 172);
    const QColor darkSoft(120, 118, 128, 70);
    for (int i = 1; i <= 7; ++i) {
        img.setPixelColor(i, 0, outer);
        img.setPixelColor(i, 8, outer);
        img.setPixelColor(0, i, outer);
        img.setPixelColor(8, i, outer);
    }
    // The diagonal pixels next to the left-out corners close the ring.
    img.setPixelColor(1, 1, outer);
    img.setPixelColor(7, 1, outer);
    img.setPixelColor(1, 7, outer);
    img.setPixelColor(7, 7, outer);
    for (int i = 2; i <= 6; ++i) {
        img.setPixelColor(i, 1, light);
        img.setPixelColor(1, i, light);
        img.setPixelColor(i, 7, dark);
        img.setPixelColor(7, i, dark);
    }
    for (int i = 2; i <= 6; ++i) {
        img.setPixelColor(i, 2, lightSoft);
        img.setPixelColor(2, i, lightSoft);
        img.setPixelColor(i, 6, darkSoft);
        img.setPixelColor(6, i, darkSoft);
    }
    img.setPixelColor(2, 2, lightSoft);
    img.setPixelColor(6, 6, darkSoft);
    return img;
}

// Piece n (1 to 8) in the numbering of the button's frame images:
// 1 bottom-left, 2 left edge, 3 top-left, 4 bottom edge, 5 bottom-right,
// 6 top edge, 7 right edge, 8 top-right.
QImage kdeFramePiece(int n)
{
    const QImage t = kdeFrameTemplate();
    switch (n) {
    case 1:
        return t.copy(0, 6, 3, 3);
    case 2:
        return t.copy(0, 4, 3, 1);
    case 3:
        return t.copy(0, 0, 3, 3);
    case 4:
        return t.copy(4, 6, 1, 3);
    case 5:
        return t.copy(6, 6, 3, 3);
    case 6:
        return t.copy(4, 0, 1, 3);
    case 7:
        return t.copy(6, 4, 3, 1);
    case 8:
        return t.copy(6, 0, 3, 3);
    }
    return QImage();
}

// ---------------------------------------------------------------------------
// Glass button faces, 93 x 32 pixels. The face is a rounded bar; the pixels
// outside it are fully transparent, and the button takes its window shape
// from that, so every pixel is either opaque or fully transparent.

constexpr int GlassW = 93;
constexpr int GlassH = 32;

struct GlassLook {
    QColor top, bottom; // body gradient
    QColor border;
    int gloss;      // alpha of the upper shine at its top
    int bottomGlow; // alpha of the light pool at the bottom
    QColor glowColor;
};

QPainterPath glassShape(qreal inset)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(inset, inset, GlassW - 2 * inset, GlassH - 2 * inset), 9 - inset, 9 - inset);
    return path;
}

QImage drawGlass(const GlassLook &look)
{
    QImage img(GlassW, GlassH, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);

    // The silhouette is drawn without smoothing so that it is a clean mask.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(look.border);
    p.drawPath(glassShape(0));

    p.setRenderHint(QPainter::Antialiasing, true);
    QLinearGradient body(0, 1, 0, GlassH - 1);
    body.setColorAt(0.0, look.top);
    body.setColorAt(0.5, look.top.darker(112));
    body.setColorAt(0.52, look.bottom.darker(108));
    body.setColorAt(1.0, look.bottom);
    p.setBrush(body);
    p.drawPath(glassShape(1));

    // Light pool in the lower half.
    if (look.bottomGlow > 0) {
        QRadialGradient pool(GlassW / 2.0, GlassH + 4, GlassW * 0.55);
        QColor c = look.glowColor;
        c.setAlpha(look.bottomGlow);
        pool.setColorAt(0.0, c);
        c.setAlpha(0);
        pool.setColorAt(1.0, c);
        p.save();
        p.setClipPath(glassShape(1));
        p.setBrush(pool);
        p.drawRect(0, 0, GlassW, GlassH);
        p.restore();
    }

    // Shine over the upper half.
    QLinearGradient shine(0, 2, 0, GlassH * 0.5);
    shine.setColorAt(0.0, QColor(255, 255, 255, look.gloss));
    shine.setColorAt(1.0, QColor(255, 255, 255, look.gloss / 5));
    p.setBrush(shine);
    QPainterPath upper;
    upper.addRoundedRect(QRectF(3, 2, GlassW - 6, GlassH * 0.5 - 2), 7, 7);
    p.drawPath(upper);

    // A thin inner light line just inside the border.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 70), 1));
    p.drawPath(glassShape(1.5));
    p.end();

    // Every pixel inside the silhouette is made opaque again (the smoothed
    // layers never reach outside it).
    QImage out = img.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            line[x] = qAlpha(line[x]) >= 128 ? (line[x] | 0xFF000000u) : 0u;
    }
    return out;
}

// The low-colour faces, for displays of 256 colours: the same silhouette in
// flat bands (no smooth shading), each colour taken from the 216 colours of
// the fixed palette of such displays.
QImage drawGlassLowColour(const GlassLook &look)
{
    auto safe = [](const QColor &c) {
        auto q = [](int v) { return ((v + 25) / 51) * 51; };
        return QColor(q(c.red()), q(c.green()), q(c.blue()));
    };
    QImage img(GlassW, GlassH, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(safe(look.border));
    p.drawPath(glassShape(0));
    p.setBrush(safe(look.bottom));
    p.drawPath(glassShape(1));
    p.setClipPath(glassShape(1));
    p.fillRect(QRect(0, 0, GlassW, GlassH / 2), safe(look.top));
    p.fillRect(QRect(4, 3, GlassW - 8, 5), safe(look.top.lighter(135)));
    p.end();
    return img;
}

GlassLook glassLook(const QString &key)
{
    if (key == QLatin1String("down"))
        return {QColor(40, 86, 160), QColor(18, 44, 104), QColor(12, 28, 66), 110, 60, QColor(90, 150, 230)};
    if (key == QLatin1String("glow"))
        return {QColor(96, 160, 236), QColor(40, 104, 206), QColor(24, 60, 130), 200, 200, QColor(150, 235, 255)};
    if (key == QLatin1String("disabled"))
        return {QColor(196, 198, 202), QColor(150, 152, 158), QColor(120, 122, 128), 150, 0, QColor()};
    return {QColor(70, 124, 204), QColor(24, 68, 150), QColor(16, 40, 92), 180, 110, QColor(110, 190, 255)};
}

} // namespace

std::vector<ArtPicture> controlsPictures()
{
    std::vector<ArtPicture> table;
    for (int n = 1; n <= 8; ++n)
        table.push_back({QStringLiteral("kde_frame%1.png").arg(n), [n] { return kdeFramePiece(n); }});
    const char *const keys[] = {"normal", "down", "glow", "disabled"};
    for (const char *k : keys) {
        const QString key = QLatin1String(k);
        table.push_back({QStringLiteral("glass_%1.png").arg(key), [key] { return drawGlass(glassLook(key)); }});
        table.push_back({QStringLiteral("glass_%1.png").arg(key + QLatin1String("256")),
                         [key] { return drawGlassLowColour(glassLook(key)); }});
    }
    return table;
}
