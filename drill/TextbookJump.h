#pragma once
// The jump from an explanation into the edition's textbook: the enciphered
// textbook is deciphered into the private work folder (main/Textbook.h) and
// our own PDF window opens it at the first place where the reference text
// stands. The deciphered book lives as long as that window: closing it (or
// closeTextbook()) removes the book with its work folder.
#include <QString>

class TextbookWindow;

// Opens the textbook at the reference text. A textbook that cannot be opened
// (missing, damaged, wrong key) shows "テキストを開けませんでした。" with the
// reason and no window. Returns true when the PDF window shows the book.
bool openTextbookAt(const QString &referenceText);

// Closes the PDF window and removes the deciphered textbook (the explanation
// window calls this when it closes).
void closeTextbook();

// The PDF window while it is open, else nullptr.
TextbookWindow *textbookWindow();

// The file the textbook is deciphered into (inside textbookWorkFolder());
// empty when the platform offers no private folder.
QString decipheredTextbookFile();
