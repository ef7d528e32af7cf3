// The rules of a written question: the list marker, the first model answer
// taken apart into answer and choices by marker positions, and the exact
// comparison of an answer with its model answer.
#include "drill/logic/Kijutu.h"
#include "support/Utf8.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

using kijutu::ListFlagValue;

// answer ● /* c1 /* c2 /* ... /* cn /*  from a list of choices.
QString listField(const QString &answer, const QStringList &choices)
{
    QString s = answer + u("●/*");
    for (const QString &c : choices)
        s += c + QStringLiteral("/*");
    return s;
}

TEST(KijutuListFlag, EmptyNoMarkerAndMarker)
{
    struct Case {
        QString text;
        ListFlagValue flag;
    };
    const Case cases[] = {
        {QString(), ListFlagValue::Empty},
        {QStringLiteral(""), ListFlagValue::Empty},
        {u("答え●選択肢なし"), ListFlagValue::False},
        {QStringLiteral("/"), ListFlagValue::False},
        {QStringLiteral("*/"), ListFlagValue::False},
        {QStringLiteral("/*"), ListFlagValue::True},
        {u("答え●/*あ/*"), ListFlagValue::True},
        {QStringLiteral("abc/*"), ListFlagValue::True},
    };
    for (const Case &c : cases)
        EXPECT_EQ(kijutu::ListFlag(c.text), c.flag) << c.text.toStdString();
}

TEST(KijutuParse, AnswerThenTwentyChoicesSomeEmpty)
{
    QStringList choices{QStringLiteral("x"), QStringLiteral("y"), QString()};
    for (int j = 4; j <= 20; ++j)
        choices << QStringLiteral("c%1").arg(j);
    const kijutu::FirstAnswer a = kijutu::parseFirstAnswer(listField(u("正答"), choices));
    EXPECT_TRUE(a.hasList);
    EXPECT_EQ(a.modelAnswer, u("正答"));
    EXPECT_EQ(a.choices[0], QString());
    EXPECT_EQ(a.choices[1], QStringLiteral("x"));
    EXPECT_EQ(a.choices[2], QStringLiteral("y"));
    EXPECT_EQ(a.choices[3], QString());
    EXPECT_EQ(a.choices[4], QStringLiteral("c4"));
    EXPECT_EQ(a.choices[20], QStringLiteral("c20"));
}

TEST(KijutuParse, NoListKeepsTheWholeFieldAndSaysSo)
{
    const QString none = u("選択肢はありません");
    for (const QString &field : {u("答え●その続き"), QString(), QStringLiteral("")}) {
        const kijutu::FirstAnswer a = kijutu::parseFirstAnswer(field);
        EXPECT_FALSE(a.hasList);
        EXPECT_EQ(a.modelAnswer, field); // "●" included
        EXPECT_EQ(a.choices[0], QString());
        for (int j = 1; j <= 20; ++j)
            EXPECT_EQ(a.choices[size_t(j)], none);
    }
}

TEST(KijutuParse, MarkerCountsDecideTheChoices)
{
    // Five choices behind six markers: 1..5 filled, the rest empty.
    const kijutu::FirstAnswer five =
        kijutu::parseFirstAnswer(listField(u("甲"), {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                                                     QStringLiteral("d"), QStringLiteral("e")}));
    EXPECT_EQ(five.modelAnswer, u("甲"));
    EXPECT_EQ(five.choices[5], QStringLiteral("e"));
    for (int j = 6; j <= 20; ++j)
        EXPECT_TRUE(five.choices[size_t(j)].isEmpty());

    // More than 21 markers: what follows the 21st is ignored.
    QStringList many;
    for (int j = 1; j <= 25; ++j)
        many << QStringLiteral("m%1").arg(j);
    const kijutu::FirstAnswer more = kijutu::parseFirstAnswer(listField(u("乙"), many));
    EXPECT_EQ(more.choices[20], QStringLiteral("m20"));

    // Text after the last marker is no choice.
    const kijutu::FirstAnswer tail = kijutu::parseFirstAnswer(u("丙●/*a/*残り"));
    EXPECT_EQ(tail.choices[1], QStringLiteral("a"));
    EXPECT_TRUE(tail.choices[2].isEmpty());
}

TEST(KijutuParse, ByPositionsOnly)
{
    struct Case {
        QString field;
        QString answer;
        QString first;
        QString second;
    };
    const Case cases[] = {
        // A field that starts with the marker: no model answer.
        {QStringLiteral("/*a/*b/*"), QString(), QStringLiteral("a"), QStringLiteral("b")},
        // One character before the marker is taken for the "●" and dropped.
        {QStringLiteral("X/*a/*"), QString(), QStringLiteral("a"), QString()},
        // Without a "●" the answer's last character is dropped all the same.
        {QStringLiteral("AB/*a/*"), QStringLiteral("A"), QStringLiteral("a"), QString()},
        // A choice may begin with '*' or hold a lone '/'.
        {u("答●/**x/*a/b/*"), u("答"), QStringLiteral("*x"), QStringLiteral("a/b")},
        // Empty choices: markers back to back.
        {u("答●/*/*/*z/*"), u("答"), QString(), QString()},
    };
    for (const Case &c : cases) {
        const kijutu::FirstAnswer a = kijutu::parseFirstAnswer(c.field);
        EXPECT_TRUE(a.hasList) << c.field.toStdString();
        EXPECT_EQ(a.modelAnswer, c.answer) << c.field.toStdString();
        EXPECT_EQ(a.choices[1], c.first) << c.field.toStdString();
        EXPECT_EQ(a.choices[2], c.second) << c.field.toStdString();
    }
}

TEST(KijutuCompare, ExactButForTheLineBreakForm)
{
    struct Case {
        QString answer;
        QString model;
        bool matches;
    };
    const Case cases[] = {
        {QStringLiteral("Abc"), QStringLiteral("abc"), false}, // letter case
        {u("ＡＢＣ"), QStringLiteral("ABC"), false},           // full width against half width
        {u("１２"), QStringLiteral("12"), false},
        {QStringLiteral("abc\n"), QStringLiteral("abc"), false},  // one trailing line break
        {QStringLiteral(" abc"), QStringLiteral("abc"), false},   // blanks count
        {u("abc　"), QStringLiteral("abc"), false},               // an ideographic blank too
        {QStringLiteral("a\nb"), QStringLiteral("a\r\nb"), true}, // CR LF = LF
        {QStringLiteral("a\r\nb\r\n"), QStringLiteral("a\nb\n"), true},
        {QStringLiteral("a\rb"), QStringLiteral("a\nb"), false}, // a bare CR is no LF
        {QStringLiteral("a\n\nb"), QStringLiteral("a\r\nb"), false},
        {QString(), QString(), true}, // empty against empty
        {QStringLiteral(""), QString(), true},
        {u("民法第９条"), u("民法第９条"), true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(kijutu::answerMatches(c.answer, c.model), c.matches)
            << c.answer.toStdString() << " | " << c.model.toStdString();
    EXPECT_EQ(kijutu::resultText(true), u("○正解"));
    EXPECT_EQ(kijutu::resultText(false), u("×不正解"));
}

} // namespace
