#pragma once
// Where a deciphered textbook may lie, and its removal.
//
// The textbook jump deciphers the edition's textbook into a private work
// folder of its own (textbookWorkFolder(): inside the user's runtime folder,
// which only the user can enter; the folder itself 0700, the file 0600) and
// never into the program folder. Earlier releases left "bt.pdf" in the
// program folder, so that name is removed as well. The start of the program
// calls removeTextbookLeftovers() and makes it the end hook of the program
// (EndProgram runs it on every road out); the study menu's end command, the
// closing of the explanation window and of the textbook window call it too.
#include <QString>

// The private work folder of the textbook jump (a native path). Empty when
// the platform offers no private runtime folder; then nothing is deciphered.
QString textbookWorkFolder();

// The deciphered textbook that earlier releases left in the program folder:
// AppPath() & "\bt.pdf", a "\"-path.
QString legacyTextbookFile();

// Deletes the deciphered textbook of the program folder and the work folder
// with everything in it, with file operations (no command interpreter).
// Silent when they are absent. True when neither remains afterwards.
bool removeTextbookLeftovers();
