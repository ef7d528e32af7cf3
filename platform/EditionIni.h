#pragma once
// The edition ini: the file <code>.ini in an edition's data folder. Ten items,
// read one after the other like any item file (comma or line end ends an
// item, double quotes keep commas). Each item is a 13-character label, which
// is not looked at, followed by the value. Both programs read it: Tesserin
// all ten items, TesserinOp the statement count and the database file name.
#include <QString>

struct EditionIni {
    QString EditionTitle;       // 1: becomes the application title
    double ChoiceCount = 0;     // 2: statements / answer rows per question, 1 to 5
    QString DbFileName;         // 3: "\qiv.db", appended to the data folder
    QString BaseUrl;            // 4: home page of the edition
    double TimeLimitItimon = 0; // 5: seconds, one-statement form
    double TimeLimitGosya = 0;  // 6: seconds, multiple-choice form
    double TimeLimitKijutu = 0; // 7: seconds, written form
    QString SoundFileName;      // 8: "\alarm.wav", inside the pack folder
    QString NoticeRate;         // 9: probability of the home-page notice, kept as text
    double DataVersion = 0;     // 10: shown by the splash and about windows
};

enum class EditionIniError {
    None,
    Unreadable,     // the file cannot be opened or read
    TooFewItems,    // fewer than ten items
    BadChoiceCount, // item 2 outside 1 to 5
    NotANumber,     // item 9 or 10 does not read as a number
};

constexpr int EditionIniLabelLength = 13;
constexpr int EditionIniItemCount = 10;

// The value of one item: the item without its 13-character label ("" when the
// item is not longer than the label).
QString editionIniValue(const QString &item);

// Reads the ten items of nativeFile into *out. On failure returns false,
// leaves *out untouched and puts a message that names the file into *error
// (for a message box; nothing is shown here) and the reason into *kind.
bool readEditionIni(const QString &nativeFile, EditionIni *out, QString *error, EditionIniError *kind = nullptr);
