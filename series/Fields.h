#pragma once
// Field names and filter texts as both programs build them.
#include <QString>

// A field name built from prefix, number and suffix: ("T", 1, "_Memo") gives
// "T1_Memo" (the number without a leading blank).
QString numberedField(const QString &prefix, int n, const QString &suffix);

// A text as a quoted literal's contents for the filter language: every single
// quote written twice.
QString quotedFilterText(const QString &text);
