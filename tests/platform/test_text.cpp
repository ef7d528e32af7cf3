// Number/text rules, the item reader and text-file decoding.
#include "platform/Text.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

namespace {

struct StrCase {
    double value;
    const char *withBlank; // Str
    const char *bare;      // numberText
};

TEST(Text, StrAndNumberText)
{
    const StrCase cases[] = {
        {0, " 0", "0"},
        {-0.0, " 0", "0"},
        {5, " 5", "5"},
        {-5, "-5", "-5"},
        {0.5, " .5", ".5"},
        {-0.5, "-.5", "-.5"},
        {2005, " 2005", "2005"},
        {1000, " 1000", "1000"},
        {1.25, " 1.25", "1.25"},
        {-12.75, "-12.75", "-12.75"},
        {0.1 + 0.2, " .3", ".3"}, // 15 significant digits
        {1e15, " 1E+15", "1E+15"},
        {999999999999999.0, " 999999999999999", "999999999999999"},
        {0.0001, " .0001", ".0001"},
        {0.00001, " 1E-05", "1E-05"},
        {-0.00001, "-1E-05", "-1E-05"},
    };
    for (const StrCase &c : cases) {
        EXPECT_EQ(Str(c.value), QString::fromUtf8(c.withBlank)) << c.value;
        EXPECT_EQ(numberText(c.value), QString::fromUtf8(c.bare)) << c.value;
    }
}

TEST(Text, ValTakesTheLeadingNumber)
{
    const struct {
        const char *text;
        double value;
    } cases[] = {
        {"4 words", 4}, {"abc", 0},         {"", 0},
        {" 12", 12},    {" 3", 3},          {".5", 0.5},
        {"-.5", -0.5},  {"+7", 7},          {"- 4", -4},
        {"1 2 3", 123}, // blanks anywhere are ignored
        {"5\t6", 56},   {"1.5.3", 1.5},     {"  -3.25x", -3.25},
        {"2,5", 2},                                    // a comma is not a decimal point
        {"1e3", 1000},  {"1D2", 100},       {"1e", 1}, // exponent letter without digits is not part of it
        {"1e+", 1},     {"2.5E-1kg", 0.25}, {"e5", 0},
        {".", 0},       {"-", 0},           {"--3", 0},
        {"１２", 0},                  // full-width digits are not digits here
        {"45 sec", 45}, {"\r\n7", 0}, // a carriage return stops the number
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(Val(QString::fromUtf8(c.text)), c.value) << '"' << c.text << '"';
}

TEST(Text, RoundHalfEven)
{
    const struct {
        double value;
        qint64 rounded;
    } cases[] = {
        {0.5, 0},   {1.5, 2},   {2.5, 2},   {3.5, 4},    {-0.5, 0},
        {-1.5, -2}, {-2.5, -2}, {-3.5, -4}, {2.4999, 2}, {2.5001, 3},
        {4, 4},     {-4.2, -4}, {-4.7, -5}, {0, 0},      {1e12 + 0.5, 1000000000000},
    };
    for (const auto &c : cases)
        EXPECT_EQ(roundHalfEven(c.value), c.rounded) << c.value;
}

TEST(Text, TrimRemovesOnlyAsciiBlanks)
{
    EXPECT_EQ(Trim(QStringLiteral("  a b  ")), QStringLiteral("a b"));
    EXPECT_EQ(LTrim(QStringLiteral("  a b  ")), QStringLiteral("a b  "));
    EXPECT_EQ(RTrim(QStringLiteral("  a b  ")), QStringLiteral("  a b"));
    EXPECT_EQ(Trim(QStringLiteral("\ta\t")), QStringLiteral("\ta\t"));
    EXPECT_EQ(Trim(QStringLiteral("　全角　")), QStringLiteral("　全角　"));
    EXPECT_EQ(Trim(QStringLiteral("   ")), QString());
    EXPECT_EQ(Trim(QString()), QString());
}

TEST(Text, ParseNumberNeedsTheWholeText)
{
    double v = -1;
    EXPECT_TRUE(parseNumber(QStringLiteral(" 1.5 "), &v));
    EXPECT_DOUBLE_EQ(v, 1.5);
    EXPECT_TRUE(parseNumber(QStringLiteral(".25"), &v));
    EXPECT_DOUBLE_EQ(v, 0.25);
    EXPECT_TRUE(parseNumber(QStringLiteral("-3"), &v));
    EXPECT_DOUBLE_EQ(v, -3);
    v = 42;
    for (const char *bad : {"", "  ", "abc", "1.5x", "nan", "inf", "4 words"}) {
        EXPECT_FALSE(parseNumber(QString::fromUtf8(bad), &v)) << bad;
        EXPECT_EQ(v, 42) << "untouched on failure: " << bad;
    }
}

TEST(Text, ReadItems)
{
    const struct {
        const char *text;
        QStringList items;
    } cases[] = {
        {"", {}},
        {"abcdefghijklm", {"abcdefghijklm"}},
        {"a,b\r\nc", {"a", "b", "c"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\rb\nc", {"a", "b", "c"}}, // CR alone and LF alone end lines too
        {"\"x,y\",z", {"x,y", "z"}},  // quotes keep commas and are removed
        {"\"Base Url   :http://h/a,b\"\r\nnext", {"Base Url   :http://h/a,b", "next"}},
        {"   a,  b", {"a", "b"}}, // blanks before an item are skipped
        {"\t a", {"a"}},
        {"a b ,c", {"a b ", "c"}},   // blanks inside and after stay
        {"a\r\n\r\nb", {"a", "b"}},  // an empty line gives no item
        {"a,\r\nb", {"a", "", "b"}}, // a comma before the line end leaves an empty item
        {"a,,b", {"a", "", "b"}},
        {"a,", {"a", ""}},
        {"\"q\" tail,next", {"q", "next"}},    // text after the closing quote is dropped
        {"\"open\r\nx", {"open", "x"}},        // an unclosed quote ends at the line end
        {"say \"hi\",x", {"say \"hi\"", "x"}}, // a quote inside an item is an ordinary character
        {"\"\"", {""}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(readItems(QString::fromUtf8(c.text)), c.items) << '"' << c.text << '"';
}

TEST(Text, ReadItemsStaysFastOnLargeFiles)
{
    QString text;
    for (int i = 0; i < 20000; ++i)
        text += QStringLiteral("item number %1,\"quoted, %1\"\r\n").arg(i);
    const QStringList items = readItems(text);
    ASSERT_EQ(items.size(), 40000);
    EXPECT_EQ(items.at(39999), QStringLiteral("quoted, 19999"));
}

TEST(Text, DecodeTextUtf8OrCp932)
{
    // 問題集～①ｱ in code page 932, written out byte by byte.
    const QByteArray cp932("\x96\xE2\x91\xE8\x8F\x57\x81\x60\x87\x40\xB1");
    EXPECT_EQ(decodeText(cp932), QStringLiteral("問題集\uFF5E\u2460\uFF71"));

    const QString japanese = QStringLiteral("問題集～①ｱ");
    EXPECT_EQ(decodeText(japanese.toUtf8()), japanese);
    EXPECT_EQ(decodeText(QByteArray("\xEF\xBB\xBF") + japanese.toUtf8()), japanese) << "BOM dropped";
    EXPECT_EQ(decodeText(QByteArray("plain ascii\r\n")), QStringLiteral("plain ascii\r\n"));
    EXPECT_EQ(decodeText(QByteArray()), QString());

    // Byte strings that look almost like UTF-8 but are not go to CP932.
    EXPECT_EQ(decodeText(QByteArray("A\x82\xA0")), QStringLiteral("Aあ")); // lone continuation
    EXPECT_EQ(decodeText(QByteArray("\xE3\x81")), QStringLiteral("縺"));   // cut off at the end
    EXPECT_EQ(decodeText(QByteArray("\xC0\xAF")), QStringLiteral("ﾀｯ"));   // overlong form
}

TEST(Text, ReadTextFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString utf8File = dir.filePath(QStringLiteral("u.txt"));
    const QString cp932File = dir.filePath(QStringLiteral("s.txt"));
    {
        QFile f(utf8File);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("一行目\r\n二行目").toUtf8());
        QFile g(cp932File);
        ASSERT_TRUE(g.open(QIODevice::WriteOnly));
        g.write("Zopora\x89\xDF\x8B\x8E\x96\xE2\x91\xE8\x8F\x57");
    }
    QString text;
    ASSERT_TRUE(readTextFile(utf8File, &text));
    EXPECT_EQ(text, QStringLiteral("一行目\r\n二行目"));
    ASSERT_TRUE(readTextFile(cp932File, &text));
    EXPECT_EQ(text, QStringLiteral("Zopora過去問題集"));
    text = QStringLiteral("unchanged");
    EXPECT_FALSE(readTextFile(dir.filePath(QStringLiteral("missing.txt")), &text));
    EXPECT_FALSE(readTextFile(dir.path(), &text)) << "a folder is not a text file";
}

} // namespace
