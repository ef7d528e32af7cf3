#pragma once
// The multiple-choice window's rules without the window: the true/false mark
// of a statement, the verdict of an answer, the other-statements text and the
// question's web address. The time-limit tick (TimeLimit) and the
// self-evaluation write (Evaluation) serve the written-answer window as well
// and live in headers of their own, included here for the window's use.
#include "drill/logic/Evaluation.h"
#include "drill/logic/TimeLimit.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

class Recordset;

namespace takuitu {

// "○" and "×" of the mark boxes, "○正解" / "×不正解" of the verdict.
extern const QString kMarkTrue;
extern const QString kMarkFalse;
extern const QString kCorrect;
extern const QString kWrong;

// An answer key T<n>_Kaitou is set when it holds a non-zero number (or true);
// Null, 0 and text that is no number are not set.
bool keySet(const QVariant &kaitou);
// Rev_Flag asks for the wrong statement unless it is exactly False (0):
// every other value, Null included, counts as set.
bool reversed(const QVariant &revFlag);

// Whether statement n itself is true: "○" or "×".
QString statementMark(const QVariant &kaitou, const QVariant &revFlag);

// All-statements form: the statement of row chosenRow (0-based) is chosen;
// correct when its key is set and every other key of the first keys.size()
// statements is not.
bool choiceCorrect(const std::vector<QVariant> &keys, int chosenRow);
// One-statement form: answer 0 says "true (○)", 1 "false (×)".
bool oneStatementCorrect(const QVariant &kaitou, const QVariant &revFlag, int answer);

// The other-statements panel: " 1)  " statement CR LF CR LF, for each statement.
QString otherStatementsText(const QStringList &statements);

// The question's web address:
// server "/package_aspx/view.aspx?sh=…&y=…&ka=…&mo=…", values percent-encoded.
QString questionPageAddress(const QString &server, const QString &editionCode, const QVariant &nendo,
                            const QVariant &kamokuCode, const QVariant &mondaiNo);
// A field value as plain text: numbers in decimal without a leading blank, Null as "".
QString plainText(const QVariant &value);

// The history fields one evaluation appends to: T<curEdaNo>_Hantei in the
// one-statement form, T1_Hantei..T<choiceCount>_Hantei otherwise.
QStringList evaluationFields(bool oneStatement, int curEdaNo, int choiceCount);

} // namespace takuitu
