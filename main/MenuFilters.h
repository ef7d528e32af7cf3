#pragma once
// The filter texts the study menu's selection buttons build. Each is a pure
// function of the button's data and the question form, so the exact texts can
// be pinned by tables; the menu window feeds the result to go_mondai.
#include "series/Fields.h"
#include <QString>
#include <QStringList>

// The question form chosen in the menu: the multiple-choice window in its
// all-statements (択一式) or one-statement (一問一答) form, or the
// written-answer window.
enum class QuestionForm { Gosya, Itimon, Kijutu };

inline bool isMultipleChoice(QuestionForm form) { return form != QuestionForm::Kijutu; }

// Number of keyword slots of a theme row (its fields 2 to 8).
constexpr int kThemeSlots = 7;
// Stands in the filter for an unused keyword slot: question texts never
// contain it, so such a condition selects nothing.
extern const QString kEmptyThemeSlot; // "＃＄＃"

// Subject button: "Kamoku_mei like '*" caption "*'".
QString subjectFilter(const QString &caption);

// Year button: index 0 (all years) gives ""; any other index i gives
// "Main_Nendo = '" followed by the year 1993 + i with its leading blank and
// "'". The year follows from the index, whatever the button says.
QString yearFilter(int index);

// Keyword search. An empty keyword gives "". Multiple-choice forms search
// the five statements (each "or" written straight after the previous
// closing quote), the written form the question text.
QString keywordFilter(const QString &keyword, QuestionForm form);

// Theme button, from the texts of the theme row's keyword slots (fields 2 to
// 8). A slot holding "*" is unused; so is an empty one (a Null field), which
// would otherwise select every question. Missing slots count as unused.
QString themeFilter(const QStringList &slotTexts, QuestionForm form);
