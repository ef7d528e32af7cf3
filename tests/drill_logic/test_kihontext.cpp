// How an explanation is shown: narrowed to half-width forms, its textbook
// references found within one line, as short as they can be, and each one
// replaced where it stands by its own numbered note.
#include "drill/logic/KihonText.h"
#include "support/Utf8.h"

#include <gtest/gtest.h>

namespace {

// Wraps referenceNote so that a case can give its reference as a char literal. The number n is
// passed on unchanged.
QString note(int n, const char *reference) { return referenceNote(n, u(reference)); }

} // namespace

TEST(KihonText, NoteIsIdeographicSpaceFullWidthParenthesesAndColon)
{
    // The expected note for 12 is an ideographic space, "（", "※12", "：", the reference unchanged,
    // then "）". The number is written in half-width digits.
    EXPECT_EQ(referenceNote(12, QStringLiteral("##A-1##B##")), u("　（※12：##A-1##B##）"));
}

TEST(KihonText, ExplanationsShownWithTheirReferences)
{
    // Each case pairs a raw explanation with the text shown and the references found, listed in
    // text order.
    struct Case {
        const char *name;
        QString explanation;
        QString shown;
        QStringList references;
    };
    // Both references hold only ASCII and kanji, so narrowing leaves them as they are and they
    // match in the raw text.
    const QString r1 = u("##民法-12##総則##");
    const QString r2 = u("##商法-3##会社##");
    // A reference ends at the third "##", so "##a-b##c##d##" gives "##a-b##c##" and leaves "d##".
    // A CR or LF inside stops any match, and a repeated reference gets a new number each time.
    const Case cases[] = {
        {"two references",
         u("正しい。") + r1 + u("による。また") + r2 + u("も参照。"),
         u("正しい｡") + referenceNote(1, r1) + u("による｡また") + referenceNote(2, r2) + u("も参照｡"),
         {r1, r2}},
        {"full-width signs narrowed until they match",
         u("誤り。＃＃民法－１２＃＃総則＃＃を見よ"),
         u("誤り｡") + note(1, "##民法-12##総則##") + u("を見よ"),
         {u("##民法-12##総則##")}},
        {"no reference: only narrowed", u("正しい。ＡＢＣ　１２３（参照）"), u("正しい｡ABC 123(参照)"), {}},
        {"the same reference twice gets two notes",
         r1 + u("と") + r1,
         referenceNote(1, r1) + u("と") + referenceNote(2, r1),
         {r1, r1}},
        {"two references side by side",
         u("##a-b##c####a-b##c##"),
         note(1, "##a-b##c##") + note(2, "##a-b##c##"),
         {u("##a-b##c##"), u("##a-b##c##")}},
        {"a reference that also stands inside an earlier one",
         u("##a##b-c##d## ##b-c##d##"),
         note(1, "##a##b-c##d##") + u(" ") + note(2, "##b-c##d##"),
         {u("##a##b-c##d##"), u("##b-c##d##")}},
        {"a line break inside a reference: none", u("##民法-12\n##総則##"), u("##民法-12\n##総則##"), {}},
        {"CR LF inside a reference: none", u("##民法\r\n-12##総則##"), u("##民法\r\n-12##総則##"), {}},
        {"references on two lines",
         u("##a-1##x##\r\n##b-2##y##"),
         note(1, "##a-1##x##") + u("\r\n") + note(2, "##b-2##y##"),
         {u("##a-1##x##"), u("##b-2##y##")}},
        {"as short as possible", u("##a-b##c##d##"), note(1, "##a-b##c##") + u("d##"), {u("##a-b##c##")}},
        {"katakana narrowed, voiced ones in two characters",
         u("テキスト、ガイドライン・パート「ヴ」"),
         u("ﾃｷｽﾄ､ｶﾞｲﾄﾞﾗｲﾝ･ﾊﾟｰﾄ｢ｳﾞ｣"),
         {}},
        {"kana in a reference narrowed before the note",
         u("##テキスト-１##カ##"),
         note(1, "##ﾃｷｽﾄ-1##ｶ##"),
         {u("##ﾃｷｽﾄ-1##ｶ##")}},
        {"hiragana, kanji and signs without a half-width form stay",
         u("ひらがな漢字※○×◎△→"),
         u("ひらがな漢字※○×◎△→"),
         {}},
        {"empty", QString(), QString(), {}},
    };
    // SCOPED_TRACE names the failing case, since one loop checks both the shown text and the
    // reference list.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const KihonText k = kihonTextView(c.explanation);
        EXPECT_EQ(k.text, c.shown);
        EXPECT_EQ(k.references, c.references);
    }
}

// At 11 the numbers reach two digits. Notes 10 and 11 must still come last, following text order.
TEST(KihonText, SixAndElevenReferencesAreNumberedOnInTextOrder)
{
    for (int count : {6, 11}) {
        SCOPED_TRACE(count);
        QString explanation;
        QString shown;
        QStringList references;
        // Builds the input and the expectation in step. For count 2, "x##p-1##q##x##p-2##q##" must
        // show as "x" + note 1 + "x" + note 2.
        for (int n = 1; n <= count; ++n) {
            const QString r = QStringLiteral("##p-%1##q##").arg(n);
            explanation += QStringLiteral("x") + r;
            shown += QStringLiteral("x") + referenceNote(n, r);
            references << r;
        }
        const KihonText k = kihonTextView(explanation);
        EXPECT_EQ(k.text, shown);
        EXPECT_EQ(k.references, references);
    }
}

// A voiced kana narrows to two characters, as ガ gives ｶﾞ. So does カ followed by the combining mark
// U+3099. Kana with no half-width form, hiragana and kanji are left unchanged.
TEST(KihonText, NarrowingTable)
{
    struct Case {
        const char *wide;
        const char *narrow;
    };
    const Case cases[] = {
        {"ＡＺａｚ０９", "AZaz09"},
        {"！＂＃＄％＆＇（）＊＋，－．／：；＜＝＞？＠［＼］＾＿｀｛｜｝～", "!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~"},
        {"　", " "},
        {"￠￡￢￣￤￥", "¢£¬¯¦¥"},
        {"。「」、・ー゛゜", "｡｢｣､･ｰﾞﾟ"},
        {"ァアィイゥウェエォオッツャヤュユョヨヲン", "ｧｱｨｲｩｳｪｴｫｵｯﾂｬﾔｭﾕｮﾖｦﾝ"},
        {"ガギグゲゴザジズゼゾダヂヅデドバビブベボ", "ｶﾞｷﾞｸﾞｹﾞｺﾞｻﾞｼﾞｽﾞｾﾞｿﾞﾀﾞﾁﾞﾂﾞﾃﾞﾄﾞﾊﾞﾋﾞﾌﾞﾍﾞﾎﾞ"},
        {"パピプペポヴ", "ﾊﾟﾋﾟﾌﾟﾍﾟﾎﾟｳﾞ"},
        {"カ\u3099", "ｶﾞ"},
        // Already narrow, or without a half-width form: unchanged.
        {"abc ｶﾀｶﾅ", "abc ｶﾀｶﾅ"},
        {"ヰヱヵヶヽヾ", "ヰヱヵヶヽヾ"},
        {"あア亜", "あｱ亜"},
    };
    // The raw wide literal is streamed on failure to identify the row.
    for (const Case &c : cases)
        EXPECT_EQ(narrowToHalfWidth(u(c.wide)), u(c.narrow)) << c.wide;
}
