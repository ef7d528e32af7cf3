// Pictures of the multiple-choice window (frmTakuitu): the figure button
// (violet, 図表), the answer button (red disc with the letter A, also shown
// small on the true/false answer buttons), the row buttons for the memo
// (green, メモ) and the explanation (blue, 解説), the other-statements
// button's picture (violet, 他の枝) and the four direction buttons (back ten,
// previous, next, forward ten).
//
// Each picture is exactly its button's size and stands on its button's mask
// colour: magenta for the memo button, pure white for the others; the window
// and its rows are white, so the smoothed edges are blended onto white.
#include "ButtonArt.h"
#include "WindowArt.h"

#include <QColor>
#include <QPainter>
#include <QRadialGradient>

namespace {

QImage drawPicture() { return drawTablet(97, 31, QColor(128, 72, 176), QStringLiteral("図表"), 15); }
QImage drawMemo() { return drawTablet(49, 28, QColor(40, 150, 70), QStringLiteral("メモ"), 13, MaskMagenta); }
QImage drawKaisetu() { return drawTablet(57, 25, QColor(40, 92, 200), QStringLiteral("解説"), 13); }
QImage drawHokaeda() { return drawTablet(44, 22, QColor(128, 72, 176), QStringLiteral("他の枝"), 11); }

// The answer button: a glossy red disc with a light A.
QImage drawAnswer()
{
    const int size = 57;
    QImage img = transparentCanvas(size, size);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    const QRectF disc(3.0, 3.0, size - 8.0, size - 8.0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 55));
    p.drawEllipse(disc.translated(1.5, 2.0));
    QRadialGradient body(disc.center() - QPointF(8, 10), disc.width() * 0.75);
    const QColor face(214, 30, 36);
    body.setColorAt(0.0, face.lighter(160));
    body.setColorAt(0.55, face);
    body.setColorAt(1.0, face.darker(140));
    p.setPen(QPen(face.darker(170), 1.2));
    p.setBrush(body);
    p.drawEllipse(disc);
    QFont font = windowArtFont(30, QFont::Black);
    p.setFont(font);
    p.setPen(QColor(0, 0, 0, 90));
    p.drawText(disc.translated(1.2, 1.2), Qt::AlignCenter, QStringLiteral("A"));
    p.setPen(LetterWhite);
    p.drawText(disc, Qt::AlignCenter, QStringLiteral("A"));
    p.end();
    return flattenForMask(img, MaskWhite);
}

QImage drawBackTen() { return drawQuestionDirection(true, true); }
QImage drawPrevious() { return drawQuestionDirection(true, false); }
QImage drawNext() { return drawQuestionDirection(false, false); }
QImage drawForwardTen() { return drawQuestionDirection(false, true); }

} // namespace

TESSERIN_WINDOW_PICTURE("takuitu_picture.png", drawPicture);
TESSERIN_WINDOW_PICTURE("takuitu_bt.png", drawAnswer);
TESSERIN_WINDOW_PICTURE("takuitu_memo.png", drawMemo);
TESSERIN_WINDOW_PICTURE("takuitu_kaisetu.png", drawKaisetu);
TESSERIN_WINDOW_PICTURE("takuitu_hokaeda.png", drawHokaeda);
TESSERIN_WINDOW_PICTURE("takuitu_back10.png", drawBackTen);
TESSERIN_WINDOW_PICTURE("takuitu_previous.png", drawPrevious);
TESSERIN_WINDOW_PICTURE("takuitu_next.png", drawNext);
TESSERIN_WINDOW_PICTURE("takuitu_forward10.png", drawForwardTen);
