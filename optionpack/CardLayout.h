#pragma once
// Question cards: one plain-text page per question of the chosen set.
//
// The page texts are built by plain functions from the current row of a
// record set and the card options, so they can be checked without a window;
// the preview window runs a layout for the option menu (frmPrev::previewCards).
// layoutCards walks the set in its current order (the order the last
// analysis of the same form left on it) after the caller has filtered it.
//
// Null text fields add nothing and a Null answer key reads as false, so no
// row stops a layout; only the page limit does (maxCardPages), and then the
// pages built so far stay and are the ones previewed and printed.
#include "optionpack/OpGlobals.h"
#include "platform/Database.h"
#include <QString>
#include <functional>
#include <vector>

namespace cards {

// Pages exist from 1 to this number (kPageMax); index 0 is never written.
inline constexpr int maxCardPages = tesserinop::kPageMax;

struct CardOptions {
    bool takuitu = true; // multiple-choice cards (else written cards)
    bool kaitou = true;  // 解答を入れる
    bool kaisetu = true; // 解説を入れる
    int choiceCount = 5; // statements / answer rows per question
};

// The card of the current row (throws DbError when no row is current).
QString takuituPage(const Recordset &set, const CardOptions &options);
QString kijutuPage(const Recordset &set, const CardOptions &options);

// The choice list packed into a written question's first model answer.
struct ChoiceList {
    bool present = false; // the answer holds "/*"
    QString answer;       // row 1's answer: text before the last "●" when present
    QString choices;      // the choices joined by "  ・  ", trimmed
};
ChoiceList readChoiceList(const QString &k1Kaitou);

struct LayoutResult {
    int pagesBuilt = 0; // the page count preview and print use
    bool stoppedAtLimit = false;
};

// Clears pages 1..maxCardPages of pages (an array of maxCardPages + 1
// texts, normally the shared Pages), then builds page J for the J-th row of
// the set's current (filtered) order, from its first row. progress(J) runs
// after each page (the preview's page box, yielding).
LayoutResult layoutCards(Recordset &set, const CardOptions &options, QString *pages,
                         const std::function<void(int)> &progress = {});

// How many pages the last layout built: the page count of preview and print
// (the shared PageCount, which resetOpGlobals puts back to 0). A count set is
// kept within 0 to maxCardPages.
int pageCount();
void setPageCount(int count);

// The message shown when a layout stops at the page limit.
QString limitMessage();

} // namespace cards
