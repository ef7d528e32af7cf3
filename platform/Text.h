#pragma once
// Number/text conversions and text-file reading with the rules the program's
// data and settings were written with.
#include <QString>
#include <QStringList>

// Decimal text of a number with one leading blank for values >= 0 and no
// leading zero below 1 (0.5 -> " .5", -0.5 -> "-.5", 2005 -> " 2005").
QString Str(double value);
// The same without the leading blank (how positions are stored in settings).
QString numberText(double value);
// Longest leading part that reads as a decimal number ("." as point, blanks
// ignored); 0 when there is none ("4 words" -> 4, "abc" -> 0).
double Val(const QString &text);
// Reads the whole text as one number the way a typed-in value is taken:
// blanks around it allowed, "." or the user's locale decimal point, optional
// exponent. False (and *value untouched) when the text is not a number.
bool parseNumber(const QString &text, double *value);
// Rounds half to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
qint64 roundHalfEven(double value);
// Removes leading and trailing U+0020 blanks only.
QString Trim(const QString &text);
QString LTrim(const QString &text);
QString RTrim(const QString &text);

// Splits text into the items of the sequential reader: a comma or a line end
// ends an item, blanks before an item are skipped, double quotes are removed
// and keep commas inside them.
QStringList readItems(const QString &text);

// Reads a whole text file: UTF-8 when the bytes are valid UTF-8 (a BOM is
// dropped), otherwise CP932. Returns false when the file cannot be read.
bool readTextFile(const QString &nativeFile, QString *text);
// Decodes bytes the same way.
QString decodeText(const QByteArray &bytes);
