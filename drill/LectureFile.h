#pragma once
// Which recorded lecture belongs to a statement or answer row.
//
// Lectures lie in the lecture folder of the edition's data folder
// (DataPath & "\KOR\", found in any letter case), one file per question and
// row: the question's ID with at least three digits, "-", the 1-based row,
// and the pack's extension. "000-0" is the lecture for everything else.
#include <QString>

// ".dat" when the pack in DataPath's lecture folder has "000-0.dat" (any
// letter case), else ".mp3".
QString lectureExtension(const QString &dataPath);

// The file name of row index (0-based) of the question with this ID:
// "000" & ID & "-" & index + 1 & extension, of which the last 9 characters
// are kept below ID 1000 and the last 10 from 1000 on (ID 7, row 0:
// "007-1.mp3"); an ID of 10,000 or more keeps all its digits ("12345-1.mp3").
QString lectureFileName(double id, int index, const QString &extension);

// The "\"-path of the lecture to play: the question's own file when the pack
// has it, else "000-0" with the pack's extension.
QString lectureFilePath(const QString &dataPath, double id, int index);
