#pragma once
// A synthetic edition of many questions for the benchmarks: 5 statements
// each, 16 subjects, years 1995-2016, histories of 0 to 60 marks, some memos.
#include <QString>

// Writes the database file (native path) with the given password; returns
// false and a reason on failure. Deterministic for a given count.
bool writeLargeEdition(const QString &nativeFile, const QString &password, int questions, QString *error);

// Writes a whole program folder: <folder>/_big/big.ini and the database.
bool writeLargeProgramFolder(const QString &folder, const QString &password, int questions, QString *error);
