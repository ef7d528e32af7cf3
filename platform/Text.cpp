#include "platform/Text.h"

#include <QFile>
#include <QLocale>
#include <QStringDecoder>
#include <QtGlobal>

#include <cmath>

namespace {

// Digits of a number: at most 15 significant digits, exponent form from
// 1E+15 up and below 1E-04 ("1E+15", "1E-05"), no leading zero below 1.
QString numberDigits(double value)
{
    if (value == 0.0 || std::isnan(value))
        return QStringLiteral("0");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("1.#INF") : QStringLiteral("-1.#INF");
    QString s = QString::number(value, 'g', 15);
    s.replace(QLatin1Char('e'), QLatin1Char('E'));
    if (s.startsWith(QLatin1String("0.")))
        s.remove(0, 1);
    else if (s.startsWith(QLatin1String("-0.")))
        s.remove(1, 1);
    return s;
}

bool isValBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n'); }

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Strict UTF-8 check: no overlong forms, no surrogates, nothing above
// U+10FFFF, no sequence cut off at the end.
bool isValidUtf8(const QByteArray &bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int extra;
        unsigned int lo = 0x80, hi = 0xBF; // bounds of the second byte
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            if (c == 0xE0)
                lo = 0xA0; // overlong
            else if (c == 0xED)
                hi = 0x9F; // surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            if (c == 0xF0)
                lo = 0x90; // overlong
            else if (c == 0xF4)
                hi = 0x8F; // above U+10FFFF
        } else {
            return false;
        }
        if (i + extra >= n)
            return false;
        if (p[i + 1] < lo || p[i + 1] > hi)
            return false;
        for (int k = 2; k <= extra; ++k) {
            if (p[i + k] < 0x80 || p[i + k] > 0xBF)
                return false;
        }
        i += extra + 1;
    }
    return true;
}

} // namespace

QString Str(double value)
{
    const QString digits = numberDigits(value);
    return value < 0 ? digits : QLatin1Char(' ') + digits;
}

QString numberText(double value) { return numberDigits(value); }

double Val(const QString &text)
{
    // Gather the recognised characters, dropping blanks wherever they are,
    // and stop at the first character that cannot continue the number.
    QByteArray number;
    number.reserve(text.size());
    enum Stage { Sign, Mantissa, Fraction, ExponentSign, ExponentDigits } stage = Sign;
    bool mantissaDigits = false;
    qsizetype exponentStart = -1; // index in number where "E" was put
    for (const QChar c : text) {
        if (isValBlank(c))
            continue;
        if (stage == Sign && (c == QLatin1Char('+') || c == QLatin1Char('-'))) {
            number.append(char(c.unicode()));
            stage = Mantissa;
            continue;
        }
        if (stage == Sign)
            stage = Mantissa;
        if (stage == Mantissa || stage == Fraction) {
            if (isDigit(c)) {
                number.append(char(c.unicode()));
                mantissaDigits = true;
                continue;
            }
            if (stage == Mantissa && c == QLatin1Char('.')) {
                number.append('.');
                stage = Fraction;
                continue;
            }
            const char16_t u = c.unicode();
            if (mantissaDigits && (u == 'E' || u == 'e' || u == 'D' || u == 'd')) {
                exponentStart = number.size();
                number.append('e');
                stage = ExponentSign;
                continue;
            }
            break;
        }
        if (stage == ExponentSign && (c == QLatin1Char('+') || c == QLatin1Char('-'))) {
            number.append(char(c.unicode()));
            stage = ExponentDigits;
            continue;
        }
        if ((stage == ExponentSign || stage == ExponentDigits) && isDigit(c)) {
            number.append(char(c.unicode()));
            stage = ExponentDigits;
            continue;
        }
        break;
    }
    if (!mantissaDigits)
        return 0.0;
    // An exponent letter without digits after it is not part of the number.
    if (exponentStart >= 0 && !isDigit(QLatin1Char(number.back())))
        number.truncate(exponentStart);
    // QByteArray::toDouble reads "." whatever the process locale is.
    return number.toDouble();
}

bool parseNumber(const QString &text, double *value)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    bool ok = false;
    double v = QLocale::c().toDouble(t, &ok);
    if (!ok)
        v = QLocale::system().toDouble(t, &ok);
    if (!ok || !std::isfinite(v))
        return false;
    if (value)
        *value = v;
    return true;
}

qint64 roundHalfEven(double value)
{
    const double lower = std::floor(value);
    const double diff = value - lower;
    double r;
    if (diff < 0.5)
        r = lower;
    else if (diff > 0.5)
        r = lower + 1.0;
    else
        r = std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
    return qint64(r);
}

QString LTrim(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == QLatin1Char(' '))
        ++i;
    return text.mid(i);
}

QString RTrim(const QString &text)
{
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1) == QLatin1Char(' '))
        --n;
    return text.left(n);
}

QString Trim(const QString &text) { return RTrim(LTrim(text)); }

QStringList readItems(const QString &text)
{
    QStringList items;
    const qsizetype n = text.size();
    auto isLineEnd = [](QChar c) { return c == QLatin1Char('\r') || c == QLatin1Char('\n'); };
    qsizetype i = 0;
    bool afterComma = false; // the last item ended at a comma
    while (i < n) {
        qsizetype j = i;
        while (j < n && (text.at(j) == QLatin1Char(' ') || text.at(j) == QLatin1Char('\t')))
            ++j;
        if (j >= n)
            break;
        if (isLineEnd(text.at(j))) {
            // A comma right before the line end leaves an empty last item; a
            // line with nothing on it gives no item.
            if (afterComma)
                items.append(QString());
            afterComma = false;
            if (text.at(j) == QLatin1Char('\r') && j + 1 < n && text.at(j + 1) == QLatin1Char('\n'))
                ++j;
            i = j + 1;
            continue;
        }
        qsizetype k;
        if (text.at(j) == QLatin1Char('"')) {
            // Quoted: everything up to the closing quote (or the line end),
            // then whatever follows up to the next delimiter is dropped.
            qsizetype close = j + 1;
            while (close < n && text.at(close) != QLatin1Char('"') && !isLineEnd(text.at(close)))
                ++close;
            items.append(text.mid(j + 1, close - j - 1));
            k = close < n && text.at(close) == QLatin1Char('"') ? close + 1 : close;
            while (k < n && text.at(k) != QLatin1Char(',') && !isLineEnd(text.at(k)))
                ++k;
        } else {
            k = j;
            while (k < n && text.at(k) != QLatin1Char(',') && !isLineEnd(text.at(k)))
                ++k;
            items.append(text.mid(j, k - j));
        }
        if (k < n && text.at(k) == QLatin1Char(',')) {
            afterComma = true;
            i = k + 1;
        } else {
            afterComma = false;
            i = k; // the line end (or the end) is consumed by the next turn
        }
    }
    if (afterComma)
        items.append(QString()); // "a," at the very end: an empty last item
    return items;
}

QString decodeText(const QByteArray &bytes)
{
    QByteArray data = bytes;
    if (data.startsWith("\xEF\xBB\xBF"))
        data.remove(0, 3);
    if (isValidUtf8(data))
        return QString::fromUtf8(data);
    // Qt's ICU codec behind this name maps the Windows code page 932
    // (NEC and IBM extensions, U+FF5E for 0x8160 and so on).
    QStringDecoder cp932("Shift_JIS");
    if (!cp932.isValid()) {
        qWarning("Shift_JIS decoder not available; reading text as Latin-1");
        return QString::fromLatin1(data);
    }
    return cp932.decode(data);
}

bool readTextFile(const QString &nativeFile, QString *text)
{
    QFile file(nativeFile);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    if (text)
        *text = decodeText(bytes);
    return true;
}
