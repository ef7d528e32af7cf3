#pragma once
// The rules of a written question that need no window: whether the first
// model answer carries a choice list, how that field is taken apart into the
// model answer and its twenty choices, and when a written answer counts as
// the model answer.
//
// The first model answer K1_Kaitou either is a plain answer, or is laid out
// as  answer ● /* choice 1 /* choice 2 /* ... /* choice 20 /*  (21 markers,
// a choice may be empty). The parse goes by marker positions and by nothing
// else: fewer markers leave the remaining choices empty, markers beyond the
// 21st are ignored, and a field that starts with the marker has an empty
// model answer.
#include <QString>
#include <array>

namespace kijutu {

inline constexpr int kAnswerRows = 5; // model answers 1..5
inline constexpr int kChoices = 20;   // choices 1..20

// What the choice boxes read when the question offers no list.
QString noChoicesText();

// Whether a text carries the list marker "/*": Empty for the empty text.
enum class ListFlagValue { Empty, False, True };
ListFlagValue ListFlag(const QString &text);

// The first model answer and the choices of a K1_Kaitou (Null read as "").
// Positions 1..20 of choices are used, position 0 stays empty, as in the
// shared ChoiceList.
struct FirstAnswer {
    bool hasList = false;
    QString modelAnswer;
    std::array<QString, kChoices + 1> choices;
};
FirstAnswer parseFirstAnswer(const QString &field);

// The comparison of "模範解答を確認する": exact, character by character
// (case, width and blanks count, nothing trimmed), except that a CR LF line
// break and a bare LF count as the same break, so a text box's own line ends
// never make equal answers differ.
bool answerMatches(const QString &answer, const QString &model);

// The result texts of one row.
QString resultText(bool matches);

} // namespace kijutu
