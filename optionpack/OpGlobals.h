#pragma once
// Shared module state of TesserinOp. The option menu, the analysis, the card
// layout, the preview, the printing and the statute windows exchange what
// they share through these variables, as Tesserin's windows do through
// main/Globals.h. The question database stays open until the program ends;
// the sets over it are replaced as the windows point or read them anew. The
// statute search window closes the open statute database each time the
// learner picks from its list, before it opens the statute picked.
#include <QString>
#include "optionpack/Statutes.h"
#include "platform/Database.h"

namespace tesserinop {

// The series title: root of the settings application names.
extern QString RegAppName; // "Velbrio！シリーズ"

// The edition Tesserin last opened.
extern QString DataPath;    // program folder & "\..\_" & code, no trailing "\"
extern QString EditionCode; // zop, qiv, wym, zop_p, qiv_p, wym_p
extern qint16 ChoiceCount;  // statements / answer rows per question, 1 to 5
extern QString DbFileName;  // "\qiv.db": appended to DataPath

// The question database, opened read-only in spirit: snapshots whose read
// transaction has ended, so Tesserin keeps writing the same file meanwhile.
extern ConnectionPtr cnQuestions;
extern RecordsetPtr rsTakuitu; // multiple-choice set
extern RecordsetPtr rsKijutu;  // written set
// The set in use: the analysis and the card layout point it at rsTakuitu or
// rsKijutu and filter it by the option menu's narrowing (analysis::narrow).
// Starts as a set of its own on the multiple-choice query.
extern RecordsetPtr rsTarget;
extern RecordsetPtr rsKamoku; // table Kamoku, opened by the option menu
extern RecordsetPtr rsNendo;  // table Nendo, opened by the option menu

// The open statute database of the statute search window, its rows and
// their article index; the three are set and cleared together.
extern ConnectionPtr cnJobun;
extern RecordsetPtr rsJobun;
extern statutes::ArticleIndex ixJobun;

// 1 = printing cancelled.
extern int PrintCancel;

// The laid-out card pages: 1 to kPageMax; index 0 is never written.
constexpr int kPageMax = 10000;
extern QString Pages[kPageMax + 1];
// How many of them the last layout built (0 to kPageMax): the page count of
// the preview and the printing. Read and written through cards::pageCount().
extern int PageCount;

// Puts every variable above back to its state before start-up (tests, and a
// start-up that gives up half-way).
void resetOpGlobals();

} // namespace tesserinop
