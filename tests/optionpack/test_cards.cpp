// Card page texts and the card layout.
#include "optionpack/CardLayout.h"
#include "optionpack/OpGlobals.h"
#include "cards_fixture.h"

#include <gtest/gtest.h>

using namespace tesserinop;

using namespace cardfixture;
using cards::CardOptions;

namespace {

// Expected head of the page for takuituRow(7) from the fixture. It holds the subject line, the
// year and number line, the question, then each statement as "<n>  text". Every line ends in CR LF
// and each block is followed by a blank line.
const QString kHead = QStringLiteral("民法\r\n平成20年度　第7問\r\n\r\n正しいものはどれか。\r\n\r\n"
                                     "<1>  虚偽表示は有効である。\r\n\r\n<2>  詐欺は取り消せる。\r\n\r\n");

// Wraps one row in its own CardDb and moves to the first record before rendering, because the page
// functions read whichever record the set is on. The first CardOptions flag is true here and false
// in kijutuCard.
QString takuituCard(const QVariantMap &row, bool kaitou, bool kaisetu, int choiceCount = 2)
{
    CardDb db({row});
    RecordsetPtr set = db.open();
    set->MoveFirst();
    return cards::takuituPage(*set, CardOptions{true, kaitou, kaisetu, choiceCount});
}

QString kijutuCard(const QVariantMap &row, bool kaitou, bool kaisetu, int choiceCount = 2)
{
    CardDb db({row});
    RecordsetPtr set = db.open();
    set->MoveFirst();
    return cards::kijutuPage(*set, CardOptions{false, kaitou, kaisetu, choiceCount});
}

// Only the first answer varies, so one row shape serves plain answers, answers carrying a choice
// list and a Null answer.
QVariantMap kijutuRow(const QString &k1Kaitou)
{
    return {{QStringLiteral("Kamoku_mei"), QStringLiteral("行政法")},
            {QStringLiteral("Nendo_Nendo"), QStringLiteral("2008年度")},
            {QStringLiteral("Mondai_No"), 44},
            {QStringLiteral("K_Syutudai"), QStringLiteral("記述式")},
            {QStringLiteral("K_Mondai"), QStringLiteral("何という処分か。")},
            {QStringLiteral("K1_Kaitou"), k1Kaitou},
            {QStringLiteral("K2_Kaitou"), QStringLiteral("取消訴訟")},
            {QStringLiteral("K1_Kaisetu"), QStringLiteral("解説1")},
            {QStringLiteral("K2_Kaisetu"), QStringLiteral("解説2")}};
}

// The year field already holds its "年度" suffix here, and the K_Syutudai text sits between the
// number line and the question.
const QString kKijutuHead = QStringLiteral("行政法\r\n2008年度　第44問\r\n\r\n記述式\r\n\r\n何という処分か。\r\n\r\n");

} // namespace

// Statement 1 reads × and statement 2 reads ○. Each answer is its mark line, its explanation line,
// then a blank line.
TEST(CardPages, TakuituWithAnswersAndExplanations)
{
    EXPECT_EQ(takuituCard(takuituRow(7), true, true),
              kHead + QStringLiteral("----- 解答 -----\r\n\r\n<1>  ×\r\n誤り。無効である。\r\n\r\n"
                                     "<2>  ○\r\n正しい。\r\n\r\n"));
}

// The answer block depends on kaitou alone, so explanations never show without answers. With
// answers only, each mark line is followed directly by a blank line.
TEST(CardPages, TakuituAnswerOptionsTable)
{
    const QString answersOnly = kHead + QStringLiteral("----- 解答 -----\r\n\r\n<1>  ×\r\n\r\n<2>  ○\r\n\r\n");
    struct Case {
        bool kaitou, kaisetu;
        QString expected;
    } cases[] = {
        {true, false, answersOnly},
        {false, false, kHead},
        {false, true, kHead}, // explanations left ticked: still no answer block
    };
    for (const Case &c : cases)
        EXPECT_EQ(takuituCard(takuituRow(7), c.kaitou, c.kaisetu), c.expected) << c.kaitou << c.kaisetu;
}

// Only T5_Kaitou is -1, which reads as ○, while 0 reads as ×. A choiceCount of 5 is what makes
// statements 3 to 5 appear at all, so the tail checks both the count and the last explanation.
TEST(CardPages, FiveStatementsLastOneTrueEndsWithItsExplanation)
{
    QVariantMap row = takuituRow(7);
    for (int n = 1; n <= 5; ++n) {
        row[QStringLiteral("T%1_Mondai").arg(n)] = QStringLiteral("肢%1").arg(n);
        row[QStringLiteral("T%1_Kaitou").arg(n)] = n == 5 ? -1 : 0;
        row[QStringLiteral("T%1_Kaisetu").arg(n)] = QStringLiteral("説明%1").arg(n);
    }
    EXPECT_TRUE(
        takuituCard(row, true, true, 5).endsWith(QStringLiteral("<4>  ×\r\n説明4\r\n\r\n<5>  ○\r\n説明5\r\n\r\n")));
}

// A removed key is a Null field, and Null text adds nothing. The missing question leaves only its
// blank lines, statement 2 prints a bare "<2>  ", and the missing first explanation leaves an
// empty line after "<1>  ×". A Null T2_Kaitou reads as × even though its explanation says it is
// correct.
TEST(CardPages, NullFieldsAddNothingAndANullKeyReadsFalse)
{
    QVariantMap row = takuituRow(7);
    row.remove(QStringLiteral("T_Syutudai"));
    row.remove(QStringLiteral("T2_Mondai"));
    row.remove(QStringLiteral("T2_Kaitou"));
    row.remove(QStringLiteral("T1_Kaisetu"));
    EXPECT_EQ(takuituCard(row, true, true),
              QStringLiteral("民法\r\n平成20年度　第7問\r\n\r\n\r\n\r\n<1>  虚偽表示は有効である。\r\n\r\n<2>  \r\n\r\n"
                             "----- 解答 -----\r\n\r\n<1>  ×\r\n\r\n\r\n<2>  ×\r\n正しい。\r\n\r\n"));
    // Written answers without explanations are one line each with no blank line between them, and
    // a Null answer still prints its "<1>  " prefix.
    QVariantMap written = kijutuRow(QString());
    written.remove(QStringLiteral("K1_Kaitou"));
    written.remove(QStringLiteral("K_Mondai"));
    EXPECT_EQ(kijutuCard(written, true, false),
              QStringLiteral("行政法\r\n2008年度　第44問\r\n\r\n記述式\r\n\r\n\r\n\r\n"
                             "----- 解答 -----\r\n\r\n<1>  \r\n<2>  取消訴訟\r\n"));
}

// A plain answer has no choice-list section. With kaitou off the page is the head alone, even with
// explanations ticked.
TEST(CardPages, KijutuWithoutChoiceList)
{
    EXPECT_EQ(kijutuCard(kijutuRow(QStringLiteral("撤回")), true, true),
              kKijutuHead +
                  QStringLiteral("----- 解答 -----\r\n\r\n<1>  撤回\r\n解説1\r\n\r\n<2>  取消訴訟\r\n解説2\r\n\r\n"));
    EXPECT_EQ(kijutuCard(kijutuRow(QStringLiteral("撤回")), false, true), kKijutuHead);
}

TEST(CardPages, KijutuChoiceListAnswersOnChoiceCountTwo)
{
    EXPECT_EQ(kijutuCard(kijutuRow(QStringLiteral("撤回●/*A/*B/*")), true, false),
              kKijutuHead + QStringLiteral("（選択肢）\r\n・  A  ・  B  ・\r\n\r\n"
                                           "----- 解答 -----\r\n\r\n<1>  撤回\r\n<2>  取消訴訟\r\n"));
}

TEST(CardPages, ChoiceListReading)
{
    struct Case {
        QString field;
        bool present;
        QString answer, choices;
    } cases[] = {
        {QStringLiteral("撤回●/*A/*B/*"), true, QStringLiteral("撤回"), QStringLiteral("・  A  ・  B  ・")},
        {QStringLiteral("甲●乙●/*A/*"), true, QStringLiteral("甲●乙"), QStringLiteral("・  A  ・")},
        {QStringLiteral("撤回"), false, QStringLiteral("撤回"), QString()},
        // A list without "●": no answer text, the whole field is the list.
        {QStringLiteral("/*A/*"), true, QString(), QStringLiteral("・  A  ・")},
    };
    for (const Case &c : cases) {
        const cards::ChoiceList list = cards::readChoiceList(c.field);
        EXPECT_EQ(list.present, c.present) << c.field.toStdString();
        EXPECT_EQ(list.answer, c.answer) << c.field.toStdString();
        EXPECT_EQ(list.choices, c.choices) << c.field.toStdString();
    }
}

// Questions 1, 3 and 5 are 民法 and 2 and 4 are 憲法, while 1000 is excluded by number, so the filter
// leaves three records. Every page is first set to "old" so the checks show that pages past the
// last one built are cleared; pages count from 1.
TEST(CardLayout, NarrowedSetFillsItsPagesAndClearsTheRest)
{
    std::vector<QVariantMap> rows;
    for (int n = 1; n <= 5; ++n)
        rows.push_back(takuituRow(n, n % 2 ? QStringLiteral("民法") : QStringLiteral("憲法")));
    rows.push_back(takuituRow(1000));
    CardDb db(rows);
    RecordsetPtr set = db.open();
    for (int n = 1; n <= kPageMax; ++n)
        Pages[n] = QStringLiteral("old");
    set->Filter(QStringLiteral("mondai_no < 1000 and kamoku_mei like '民法'"));
    const cards::LayoutResult r = cards::layoutCards(*set, CardOptions{true, true, true, 2}, Pages);
    EXPECT_EQ(r.pagesBuilt, 3);
    EXPECT_FALSE(r.stoppedAtLimit);
    EXPECT_TRUE(Pages[0].isEmpty());
    EXPECT_TRUE(Pages[1].contains(QStringLiteral("第1問")));
    EXPECT_TRUE(Pages[2].contains(QStringLiteral("第3問")));
    EXPECT_TRUE(Pages[3].contains(QStringLiteral("第5問")));
    EXPECT_TRUE(Pages[4].isEmpty());
    EXPECT_TRUE(Pages[kPageMax].isEmpty());
    for (int n = 1; n <= kPageMax; ++n)
        ASSERT_FALSE(Pages[n].contains(QStringLiteral("第1000問"))) << n;
}

// The sort set before the filter stays in force. The descending walk therefore puts question 3 on
// page 1 and question 1 on page 3.
TEST(CardLayout, FollowsTheSortLeftOnTheSet)
{
    CardDb db(numberedRows(3));
    RecordsetPtr set = db.open();
    set->Sort(QStringLiteral("mondai_no desc"));
    set->Filter(QStringLiteral("mondai_no < 1000"));
    cards::layoutCards(*set, CardOptions{true, false, false, 2}, Pages);
    EXPECT_TRUE(Pages[1].contains(QStringLiteral("第3問")));
    EXPECT_TRUE(Pages[3].contains(QStringLiteral("第1問")));
}

// The filter matches no record. The callback passed as the fourth argument counts its calls and is
// never called when no page is built.
TEST(CardLayout, EmptySetBuildsNoPage)
{
    CardDb db(numberedRows(2));
    RecordsetPtr set = db.open();
    set->Filter(QStringLiteral("mondai_no < 0"));
    int calls = 0;
    const cards::LayoutResult r = cards::layoutCards(*set, CardOptions{}, Pages, [&calls](int) { ++calls; });
    EXPECT_EQ(r.pagesBuilt, 0);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(Pages[1].isEmpty());
}

// With two rows more than kPageMax and no filter, layout stops once kPageMax pages are built. It
// keeps those pages and reports stoppedAtLimit rather than discarding them.
TEST(CardLayout, StopsAtThePageLimitKeepingThePagesBuilt)
{
    CardDb db(numberedRows(kPageMax + 2));
    RecordsetPtr set = db.open();
    const cards::LayoutResult r = cards::layoutCards(*set, CardOptions{true, false, false, 2}, Pages);
    EXPECT_TRUE(r.stoppedAtLimit);
    EXPECT_EQ(r.pagesBuilt, kPageMax);
    EXPECT_TRUE(Pages[kPageMax].contains(QStringLiteral("第%1問").arg(kPageMax)));
    EXPECT_TRUE(cards::limitMessage().contains(QStringLiteral("10000")));
}
