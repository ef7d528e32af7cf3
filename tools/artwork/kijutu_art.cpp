// Pictures of the written-answer window (frmKijutu): the figure button
// (violet, 図表), the row buttons for the explanation (blue, 解説) and the
// memo (green, メモ), and the four direction buttons (back five, previous,
// next, forward five).
//
// Each picture is exactly its button's size (the buttons show it from their
// top left corner) and stands on its button's mask colour: magenta for the
// memo button, pure white for the others. The window and its frames are
// white, so the smoothed edges are blended onto white.
#include "ButtonArt.h"
#include "WindowArt.h"

#include <QColor>

namespace {

QImage drawPicture() { return drawTablet(97, 31, QColor(128, 72, 176), QStringLiteral("図表"), 15); }
QImage drawKaisetu() { return drawTablet(57, 25, QColor(40, 92, 200), QStringLiteral("解説"), 13); }
QImage drawMemo() { return drawTablet(49, 28, QColor(40, 150, 70), QStringLiteral("メモ"), 13, MaskMagenta); }

QImage drawBackFive() { return drawQuestionDirection(true, true); }
QImage drawPrevious() { return drawQuestionDirection(true, false); }
QImage drawNext() { return drawQuestionDirection(false, false); }
QImage drawForwardFive() { return drawQuestionDirection(false, true); }

} // namespace

TESSERIN_WINDOW_PICTURE("kijutu_picture.png", drawPicture);
TESSERIN_WINDOW_PICTURE("kijutu_kaisetu.png", drawKaisetu);
TESSERIN_WINDOW_PICTURE("kijutu_memo.png", drawMemo);
TESSERIN_WINDOW_PICTURE("kijutu_back5.png", drawBackFive);
TESSERIN_WINDOW_PICTURE("kijutu_previous.png", drawPrevious);
TESSERIN_WINDOW_PICTURE("kijutu_next.png", drawNext);
TESSERIN_WINDOW_PICTURE("kijutu_forward5.png", drawForwardFive);
