#pragma once
// The marks of a self-evaluation and the rules every reader of a mark history
// follows. A history is the text of a T<n>_Hantei or K_Hantei field: one mark
// per evaluation, oldest first, newest last, nothing else. Null and "" both
// mean "never rated". Readers: the skip test of the navigation, the memo
// window, the history list, the progress analysis of the option pack.
// Beside the marks stands the other stored value of the learner's fields that
// more than one place writes: the value of a cleared memo.
#include <QChar>
#include <QString>
#include <QVariant>

namespace hantei {

// The stored marks (one UTF-16 unit each).
inline constexpr QChar kUnderstood{0x25CE}; // ◎ 理解済
inline constexpr QChar kReview{0x25B3};     // △ 要復習
inline constexpr QChar kNotYet{0x00D7};     // × 未理解

// The evaluation buttons in their order 0..2.
enum class Mark { Understood = 0, Review = 1, NotYet = 2 };
QChar markChar(Mark mark);
// The button index 0..2 → its mark; anything else gives a null QChar.
QChar markForIndex(int index);
// True for one of the three marks and nothing else.
bool isMark(QChar c);

// The history text of a field value: Null → "".
QString historyText(const QVariant &field);
// The value written after one more evaluation: the old text (Null as "")
// followed by the mark.
QString appended(const QVariant &field, QChar mark);

// Number of evaluations (length in characters).
int count(const QString &history);
// The latest mark, or a null QChar when never rated.
QChar latest(const QString &history);
// The k-th latest mark (k = 1 is the latest), or a null QChar beyond the start.
QChar kthLatest(const QString &history, int k);

struct Tally {
    int understood = 0; // ◎
    int review = 0;     // △
    int notYet = 0;     // ×
    int total() const { return understood + review + notYet; }
};
// Counts of the three marks over all characters; other characters are ignored.
Tally tally(const QString &history);
void addTo(Tally &sum, const QString &history);
// Achievement in percent: (2 ◎ + △) × 100 div (2 × total) by exact integer
// arithmetic; 0 when there is no mark.
int achievement(const Tally &t);

// The value of a cleared memo: one blank, not the empty text. The memo
// clearing of the study menu writes it into every memo field, the memo window
// for a memo the learner emptied.
extern const QString kClearedMemo; // " "

} // namespace hantei
