#pragma once
// What the history and memo list makes of a question's fields: the mark
// history newest first, the number of evaluations, the answer-key mark and
// the model answer without its choice list. Pure functions, pinned by tables.
#include <QString>
#include <QVariant>

// Separator written after every mark of the history line (blank, arrow, blank).
extern const QString kHistoryArrow; // " ← "
// Answer-key marks: the statement to choose, and every other statement (not
// the self-evaluation marks of a history, which series/Hantei.h defines).
extern const QString kAnswerMarkChoose; // "○"
extern const QString kAnswerMarkOther;  // "×"

// The marks of a history from the newest to the oldest, each followed by
// " ← " (also the oldest). An empty history gives "".
QString historyLine(const QString &history);

// The number of marks as a number with its leading blank, then "回":
// "×△◎" gives " 3回", "" gives " 0回".
QString historyCountText(const QString &history);

// "○" when the answer field holds -1 (the statement to choose), "×" for 0,
// Null or anything else. The question's Rev_Flag plays no part here.
QString answerMark(const QVariant &answerField);

// The model answer of a written answer row: the text before its last "●"
// (which parts it from the choice list); the whole text when there is none.
QString modelAnswerText(const QString &answerField);
