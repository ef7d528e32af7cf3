// Pictures of the edition chooser (frmSelect): the 640 x 480 background and
// the six 250 x 50 edition buttons.
//
// The background is laid out around the window's controls: the buttons sit
// in two columns (left 56 and 328 pixels, tops 136, 208 and 280, 257 x 49),
// the two notice lines at top 376 and 392.
#include "WindowArt.h"

#include <QColor>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {

constexpr int BackW = 640;
constexpr int BackH = 480;
constexpr int ButtonW = 250;
constexpr int ButtonH = 50;

const QColor Ink(38, 48, 54);
const QColor HeaderTop(27, 78, 74);
const QColor HeaderBottom(44, 112, 100);
const QColor Gold(201, 166, 86);

// ---------------------------------------------------------------------------
// Background

QImage drawSelectBackground()
{
    QImage img(BackW, BackH, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);

    // Paper: a very light, slightly warm gradient.
    QLinearGradient paper(0, 0, 0, BackH);
    paper.setColorAt(0.0, QColor(244, 246, 243));
    paper.setColorAt(1.0, QColor(232, 236, 232));
    p.fillRect(img.rect(), paper);

    // Header band with the series title.
    const QRect header(0, 0, BackW, 92);
    QLinearGradient band(0, 0, 0, header.height());
    band.setColorAt(0.0, HeaderTop);
    band.setColorAt(1.0, HeaderBottom);
    p.fillRect(header, band);
    // A soft light from the upper right, like paper under a window.
    QRadialGradient light(BackW - 80, -40, 300);
    light.setColorAt(0.0, QColor(255, 255, 255, 46));
    light.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.fillRect(header, light);
    p.fillRect(QRect(0, header.bottom() + 1, BackW, 3), Gold);

    p.setPen(QColor(214, 232, 224));
    p.setFont(windowArtFont(14));
    p.drawText(QRect(44, 14, 560, 20), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("資格取得のための電子問題集"));
    p.setPen(Qt::white);
    p.setFont(windowArtFont(32, QFont::Bold));
    p.drawText(QRect(42, 36, 560, 44), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Velbrio！シリーズ"));

    // Instruction above the buttons.
    p.setPen(Ink);
    p.setFont(windowArtFont(15, QFont::Bold));
    p.drawText(QRect(56, 102, 540, 24), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("ご利用になる問題集を選んでください"));

    // A quiet panel behind the two button columns.
    const QRectF panel(40.5, 128.5, 561, 210);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 18));
    p.drawRoundedRect(panel.translated(0, 2), 10, 10);
    p.setBrush(QColor(255, 255, 255, 200));
    p.setPen(QPen(QColor(196, 206, 200), 1));
    p.drawRoundedRect(panel, 10, 10);
    // Divider between the columns.
    p.setPen(QPen(QColor(214, 222, 216), 1));
    p.drawLine(QPointF(320.5, 142), QPointF(320.5, 326));

    // Note box behind the two notice lines.
    const QRectF note(40.5, 364.5, 561, 44);
    p.setPen(QPen(QColor(214, 196, 150), 1));
    p.setBrush(QColor(252, 247, 232));
    p.drawRoundedRect(note, 6, 6);
    p.setPen(Qt::NoPen);
    p.setBrush(Gold);
    p.drawRoundedRect(QRectF(44, 370, 4, 33), 2, 2);

    // Footer rule.
    p.fillRect(QRect(0, BackH - 26, BackW, 1), QColor(200, 208, 202));
    p.fillRect(QRect(0, BackH - 25, BackW, 25), QColor(223, 229, 224));
    p.end();
    return img;
}

// ---------------------------------------------------------------------------
// Edition buttons

struct EditionLook {
    const char *name; // "Zopora"
    bool grandel;
    QColor base; // colour of the edition
};

QImage drawEditionButton(const EditionLook &look)
{
    QImage img(ButtonW, ButtonH, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);

    // The face stays one pixel inside the picture: the button is a pixel
    // lower than the picture, which it shows centred.
    const QRectF face(1.5, 2.5, ButtonW - 3, ButtonH - 5);
    QLinearGradient body(0, face.top(), 0, face.bottom());
    body.setColorAt(0.0, look.base.lighter(128));
    body.setColorAt(0.55, look.base);
    body.setColorAt(1.0, look.base.darker(125));
    p.setPen(QPen(look.grandel ? Gold : look.base.darker(150), look.grandel ? 1.5 : 1));
    p.setBrush(body);
    p.drawRoundedRect(face, 7, 7);

    // Shine over the upper half.
    QLinearGradient shine(0, face.top(), 0, face.center().y());
    shine.setColorAt(0.0, QColor(255, 255, 255, 70));
    shine.setColorAt(1.0, QColor(255, 255, 255, 8));
    p.setPen(Qt::NoPen);
    p.setBrush(shine);
    p.drawRoundedRect(QRectF(face.left() + 2, face.top() + 1.5, face.width() - 4, face.height() / 2 - 1), 6, 6);

    // Emblem: an open book in a round badge.
    const QPointF c(24, ButtonH / 2.0);
    p.setPen(QPen(QColor(255, 255, 255, 210), 1.2));
    p.setBrush(look.base.darker(135));
    p.drawEllipse(c, 15, 15);
    QPainterPath book;
    book.moveTo(c.x(), c.y() - 5);
    book.cubicTo(c.x() - 4, c.y() - 8, c.x() - 8, c.y() - 7, c.x() - 10, c.y() - 6);
    book.lineTo(c.x() - 10, c.y() + 6);
    book.cubicTo(c.x() - 8, c.y() + 5, c.x() - 4, c.y() + 5, c.x(), c.y() + 8);
    book.cubicTo(c.x() + 4, c.y() + 5, c.x() + 8, c.y() + 5, c.x() + 10, c.y() + 6);
    book.lineTo(c.x() + 10, c.y() - 6);
    book.cubicTo(c.x() + 8, c.y() - 7, c.x() + 4, c.y() - 8, c.x(), c.y() - 5);
    p.setBrush(look.grandel ? Gold.lighter(125) : QColor(250, 250, 246));
    p.setPen(Qt::NoPen);
    p.drawPath(book);
    p.setPen(QPen(look.base.darker(135), 1));
    p.drawLine(QPointF(c.x(), c.y() - 5), QPointF(c.x(), c.y() + 8));

    // Title: the edition name in Latin letters, then 過去問題集.
    const QString name = QString::fromUtf8(look.name);
    const QString kind = QStringLiteral("過去問題集");
    const int textLeft = 46;
    const QFont nameFont = windowArtFont(19, QFont::Bold);
    const QFont kindFont = windowArtFont(17, QFont::Bold);
    const int nameWidth = QFontMetrics(nameFont).horizontalAdvance(name);
    const int titleTop = look.grandel ? 5 : 12;
    const int titleHeight = 26;

    auto drawTitle = [&](const QPointF &offset, const QColor &colour) {
        p.setPen(colour);
        p.setFont(nameFont);
        p.drawText(QRectF(textLeft, titleTop, 200, titleHeight).translated(offset), Qt::AlignLeft | Qt::AlignVCenter,
                   name);
        p.setFont(kindFont);
        p.drawText(QRectF(textLeft + nameWidth + 3, titleTop + 1, 200, titleHeight).translated(offset),
                   Qt::AlignLeft | Qt::AlignVCenter, kind);
    };
    drawTitle(QPointF(0, 1), QColor(0, 0, 0, 90)); // a soft shadow keeps it legible on the gradient
    drawTitle(QPointF(0, 0), Qt::white);

    if (look.grandel) {
        p.setFont(windowArtFont(13, QFont::Bold));
        p.setPen(QColor(0, 0, 0, 90));
        p.drawText(QRectF(textLeft + 1, 30, 190, 16), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Grandel"));
        p.setPen(Gold.lighter(120));
        p.drawText(QRectF(textLeft, 29, 190, 16), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Grandel"));
        // A thin gold rule after the tier name.
        const int after =
            textLeft + QFontMetrics(windowArtFont(13, QFont::Bold)).horizontalAdvance(QStringLiteral("Grandel")) + 8;
        p.setPen(QPen(QColor(Gold.red(), Gold.green(), Gold.blue(), 170), 1));
        p.drawLine(QPointF(after, 37.5), QPointF(ButtonW - 14, 37.5));
    }
    p.end();
    return img.convertToFormat(QImage::Format_ARGB32);
}

// One picture per button of the chooser, in button order: the three editions
// in the left column, their Grandel tier in the right one.
const EditionLook Editions[6] = {
    {"Zopora", false, QColor(46, 122, 88)}, {"Qivora", false, QColor(42, 92, 156)},
    {"Wymora", false, QColor(142, 70, 98)}, {"Zopora", true, QColor(32, 84, 62)},
    {"Qivora", true, QColor(30, 62, 110)},  {"Wymora", true, QColor(100, 46, 68)},
};

QImage drawEdition0() { return drawEditionButton(Editions[0]); }
QImage drawEdition1() { return drawEditionButton(Editions[1]); }
QImage drawEdition2() { return drawEditionButton(Editions[2]); }
QImage drawEdition3() { return drawEditionButton(Editions[3]); }
QImage drawEdition4() { return drawEditionButton(Editions[4]); }
QImage drawEdition5() { return drawEditionButton(Editions[5]); }

} // namespace

TESSERIN_WINDOW_PICTURE("select_back.png", drawSelectBackground);
TESSERIN_WINDOW_PICTURE("select_edition0.png", drawEdition0);
TESSERIN_WINDOW_PICTURE("select_edition1.png", drawEdition1);
TESSERIN_WINDOW_PICTURE("select_edition2.png", drawEdition2);
TESSERIN_WINDOW_PICTURE("select_edition3.png", drawEdition3);
TESSERIN_WINDOW_PICTURE("select_edition4.png", drawEdition4);
TESSERIN_WINDOW_PICTURE("select_edition5.png", drawEdition5);
