#pragma once
// The windows are designed with the Japanese fonts of their original
// platform ("ＭＳ Ｐゴシック" and its relatives). Those names are mapped to the
// installed fonts of the same metrics (IPA P Gothic and friends, Noto Sans
// CJK JP after them), so every window keeps its designed text widths.

class QFont;

// Installs the substitutions; call once after the application object exists.
void installDesignFontSubstitutes();

// The windows' designed font (ＭＳ Ｐゴシック) at a pixel size: the windows are
// laid out for 96 dots per inch, so 12 pixels are 9 points.
QFont designPixelFont(int pixelSize, bool bold = false);
// The same at a size in points, as the windows were laid out at 96 dots per inch.
QFont designPointFont(double points, bool bold);
