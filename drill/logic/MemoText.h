#pragma once
// What the memo window shows above a memo, and which fields it reads and
// writes. The marks and the history rules themselves are series/Hantei's.
#include <QString>
#include <array>

// "第 n回目": n the number of evaluations in the history (0 for Null or "").
QString memoCountText(const QString &history);
// The latest, second latest and third latest mark, " " where the history has
// none.
std::array<QString, 3> memoLastMarks(const QString &history);

// The memo field of slot (0-based): K<n>_Memo in the written form, T<n>_Memo
// otherwise, n = slot + 1.
QString memoField(bool writtenForm, int slot);
// The history shown with it: K_Hantei for every row of a written question,
// T<n>_Hantei for a statement.
QString memoHistoryField(bool writtenForm, int slot);
