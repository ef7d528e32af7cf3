#pragma once
// How an explanation is shown: narrowed to half-width forms, and every
// textbook reference in it marked with a numbered note. A reference is
// "##" A "-" B "##" C "##" within one line, each part as short as it can be;
// its text is what the textbook window searches for.
#include <QString>
#include <QStringList>

// Every character that has a half-width form replaced by it: full-width Latin
// letters, digits and signs, the ideographic space, katakana (a voiced one
// becomes two characters: ガ gives ｶﾞ) and the Japanese punctuation 、。「」・ー.
// Everything else (hiragana, kanji, ※, ○) stays as it is.
QString narrowToHalfWidth(const QString &text);

// The note that stands in the text in place of reference n (1, 2, ...):
// "　（※" n "：" reference "）".
QString referenceNote(int n, const QString &reference);

struct KihonText {
    QString text;           // narrowed, each reference replaced by its own note
    QStringList references; // every reference found, left to right (may be more than ten)
};

// The explanation as the explanation window shows it. Each reference is
// replaced where it stands, so one that occurs twice gets two notes.
KihonText kihonTextView(const QString &explanation);
