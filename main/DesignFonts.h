#pragma once
// The windows are designed with the Japanese fonts of their original
// platform ("ＭＳ Ｐゴシック" and its relatives). Those names are mapped to the
// installed fonts of the same metrics (IPA P Gothic and friends, Noto Sans
// CJK JP after them), so every window keeps its designed text widths.

// Installs the substitutions; call once after the application object exists.
void installDesignFontSubstitutes();
