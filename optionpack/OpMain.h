#pragma once
// The start of TesserinOp. Main runs once, right after the application object
// exists: it finds the edition Tesserin last opened, reads its ini, opens its
// question database as snapshots and shows the option menu, then returns; the
// program lives as long as one of its windows is open. Every failure on the
// way shows its message and ends the program (EndProgram).
#include <QString>

namespace tesserinop {

void Main();

// The edition code of a NowRunning title ("Qivora過去問題集Grandel" gives
// "qiv_p"); "" for any other text.
QString editionCodeForTitle(const QString &nowRunning);

// DataPath of an edition seen from the option pack's folder:
// programFolder & "\..\_" & code.
QString opDataPath(const QString &programFolder, const QString &code);

// The messages of the start.
extern const QString kWrongFolderMessage; // lines 1 and 2; line 3 names the folder
extern const QString kStandAloneMessage;
extern const QString kWarningCaption;

// The three-line message for a pack installed outside Tesserin's folder. Its
// last line names the folder the pack belongs in: tesserinop/ in the folder
// Tesserin last ran from.
QString wrongFolderMessage();

} // namespace tesserinop
