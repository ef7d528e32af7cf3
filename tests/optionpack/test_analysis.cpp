// The rules of the analysis and of the narrowing, as tables.
#include "optionpack/Analysis.h"
#include "optionpack/OpMain.h"

#include <gtest/gtest.h>

using namespace tesserinop;

using namespace analysis;

namespace {

// The three colours a bar cell can take; colourOf maps the letters of a case's bar string onto
// them.
const QColor kRed(255, 0, 0);
const QColor kYellow(255, 255, 0);
const QColor kBlue(0, 0, 255);

// The marks are not Latin-1, so the literal's bytes are read as UTF-8.
QString marks(const char *text) { return QString::fromUtf8(text); }

struct TallyCase {
    const char *name;
    QString history;
    int total, understood, review, notYet, achievement;
    std::string bar; // the drawn cells from column 11: R red, Y yellow, B blue
};

// Any letter other than R or Y gives blue, so a bar string should hold only R, Y and B.
QColor colourOf(char c) { return c == 'R' ? kRed : c == 'Y' ? kYellow : kBlue; }

// Builds a row the way the analysis does: the tally is counted from the history and the
// achievement is derived from that tally, while record is kept only so a sort's order can be read
// back.
Row rowOf(const QString &history, int record = 0)
{
    Row r;
    r.record = record;
    r.tally = hantei::tally(history);
    r.achievement = std::int16_t(hantei::achievement(r.tally));
    return r;
}

} // namespace

TEST(AnalysisRules, TalliesAchievementAndBarOfAHistory)
{
    // The expected achievements match (2 × understood + review) ÷ (2 × total) × 100, cut down to a
    // whole number: for ◎△×◎ that is 5 ÷ 8, or 62.5, giving 62. The expected bars draw one cell
    // per mark, red for × first, then yellow for △, then blue for ◎, and in the sixty-mark case
    // they stop after 48 cells.
    const TallyCase cases[] = {
        {"◎△×◎", marks("◎△×◎"), 4, 2, 1, 1, 62, "RYBB"},
        {"four ◎, 21 △", marks("◎◎◎◎") + QString(21, QChar(0x25B3)), 25, 4, 21, 0, 58, std::string(21, 'Y') + "BBBB"},
        {"×× only", marks("××"), 2, 0, 0, 2, 0, "RR"},
        {"never rated (Null or empty)", QString(), 0, 0, 0, 0, 0, ""},
        {"sixty marks, the bar stops at the last column", marks("◎△") + QString(58, QChar(0x00D7)), 60, 1, 1, 58, 2,
         std::string(48, 'R')},
        {"stray characters ignored", marks("◎x○ △ ＊×\r\n"), 3, 1, 1, 1, 50, "RYB"},
        {"always ◎", marks("◎◎◎"), 3, 3, 0, 0, 100, "BBB"},
        {"always △", marks("△△"), 2, 0, 2, 0, 50, "YY"},
    };
    for (const TallyCase &c : cases) {
        SCOPED_TRACE(c.name);
        const Row r = rowOf(c.history);
        EXPECT_EQ(r.tally.total(), c.total);
        EXPECT_EQ(r.tally.understood, c.understood);
        EXPECT_EQ(r.tally.review, c.review);
        EXPECT_EQ(r.tally.notYet, c.notYet);
        EXPECT_EQ(r.achievement, c.achievement);
        EXPECT_EQ(barLength(r.tally), int(c.bar.size()));
        // Two cells past the last column are checked as well, so every cell beyond the drawn bar
        // must give an invalid QColor.
        for (int cell = 0; cell < kBarCells + 2; ++cell) {
            const QColor expected = cell < int(c.bar.size()) ? colourOf(c.bar[size_t(cell)]) : QColor();
            EXPECT_EQ(barColour(r.tally, cell), expected) << "cell " << cell;
        }
    }
}

TEST(AnalysisRules, CellTextsOfStatementAndAchievement)
{
    // Statement numbers get a leading space and 0 shows as a dash; achievements are written as a
    // space, the number, a space and a percent sign, 0 included.
    EXPECT_EQ(edaText(1), QStringLiteral(" 1"));
    EXPECT_EQ(edaText(5), QStringLiteral(" 5"));
    EXPECT_EQ(edaText(0), QStringLiteral("-"));
    EXPECT_EQ(achievementText(83), QStringLiteral(" 83 %"));
    EXPECT_EQ(achievementText(0), QStringLiteral(" 0 %"));
    EXPECT_EQ(achievementText(100), QStringLiteral(" 100 %"));
}

TEST(AnalysisRules, CountColoursOfTheRatedRows)
{
    // The expected colours run 5 green, 6 blue, 7 olive, 8 red and then green again at 9, while 4
    // and 10 give no valid colour.
    EXPECT_EQ(countColour(5), QColor(0, 128, 0));
    EXPECT_EQ(countColour(6), QColor(0, 0, 255));
    EXPECT_EQ(countColour(7), QColor(128, 128, 0));
    EXPECT_EQ(countColour(8), QColor(255, 0, 0));
    EXPECT_EQ(countColour(9), QColor(0, 128, 0));
    EXPECT_FALSE(countColour(4).isValid());
    EXPECT_FALSE(countColour(10).isValid());
}

TEST(AnalysisRules, WeakestFirstPutsAllCrossesFirstNeverRatedLastAndKeepsTies)
{
    // record numbers stand for the query order
    std::vector<Row> rows = {
        rowOf(QString(), 0),      // never rated
        rowOf(marks("◎△"), 1),    // 75
        rowOf(marks("◎×△×◎"), 2), // 50
        rowOf(marks("××"), 3),    // 0, rated
        rowOf(marks("◎◎"), 4),    // 100
        rowOf(marks("◎×"), 5),    // 50
        rowOf(QString(), 6),      // never rated
        rowOf(marks("×"), 7),     // 0, rated
        rowOf(marks("◎△×◎×"), 8), // 2*2+1 = 5 / 10 -> 50
    };
    // Rows rated only × come first (3, 7), and then the rows follow by rising achievement. Equal
    // achievements keep their query order (2, 5, 8 at 50). Never-rated rows go last (0, 6), even
    // though their achievement is also 0.
    sortWeakestFirst(rows);
    std::vector<int> order;
    for (const Row &r : rows)
        order.push_back(r.record);
    EXPECT_EQ(order, (std::vector<int>{3, 7, 2, 5, 8, 1, 4, 0, 6}));
}

TEST(AnalysisRules, WeakestFirstOfNothingAndOfOneRow)
{
    // An empty list must stay empty, and a single row must come through unchanged.
    std::vector<Row> none;
    sortWeakestFirst(none);
    EXPECT_TRUE(none.empty());
    std::vector<Row> one = {rowOf(marks("△"), 9)};
    sortWeakestFirst(one);
    EXPECT_EQ(one.front().record, 9);
}

TEST(AnalysisRules, NarrowingFilter)
{
    struct Case {
        const char *name;
        bool narrowing, byYear, bySubject;
        QString year, subject, filter;
    };
    // Every filter starts with mondai_no < 1000, and the ticks count only while narrowing is on.
    // The year clause comes before the subject clause, and each single quote inside an entry is
    // doubled.
    const Case cases[] = {
        {"narrowing off, both boxes ticked", false, true, true, QStringLiteral("2005年度"), QStringLiteral("民法"),
         QStringLiteral("mondai_no < 1000")},
        {"narrowing on, nothing ticked", true, false, false, QStringLiteral("2005年度"), QStringLiteral("民法"),
         QStringLiteral("mondai_no < 1000")},
        {"only the subject", true, false, true, QStringLiteral("2005年度"), QStringLiteral("民法"),
         QStringLiteral("mondai_no < 1000 and kamoku_mei like '民法'")},
        {"only the year", true, true, false, QStringLiteral("2005年度"), QStringLiteral("民法"),
         QStringLiteral("mondai_no < 1000 and nendo_nendo like '2005年度'")},
        {"both", true, true, true, QStringLiteral("2005年度"), QStringLiteral("民法"),
         QStringLiteral("mondai_no < 1000 and nendo_nendo like '2005年度' and kamoku_mei like '民法'")},
        {"quotes in both entries", true, true, true, QStringLiteral("'05"), QStringLiteral("O'Neil's 法"),
         QStringLiteral("mondai_no < 1000 and nendo_nendo like '''05' and kamoku_mei like 'O''Neil''s 法'")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(narrowingFilter(c.narrowing, c.byYear, c.year, c.bySubject, c.subject), c.filter);
    }
}

TEST(OpStartRules, NowRunningTitlesGiveCodeAndDataPath)
{
    struct Case {
        const char *title;
        const char *code;
    };
    // Only exact titles match: a trailing space or a lower-case first letter gives no code, and
    // the Grandel titles add _p to the code.
    const Case cases[] = {
        {"Zopora過去問題集", "zop"},
        {"Qivora過去問題集", "qiv"},
        {"Wymora過去問題集", "wym"},
        {"Zopora過去問題集Grandel", "zop_p"},
        {"Qivora過去問題集Grandel", "qiv_p"},
        {"Wymora過去問題集Grandel", "wym_p"},
        {"起動していません", ""},
        {"Qivora過去問題集 ", ""},
        {"qivora過去問題集", ""},
        {"", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(editionCodeForTitle(QString::fromUtf8(c.title)), QString::fromUtf8(c.code));
    }
    // The code is joined on with backslashes and a .. step, even when the given path uses slashes.
    EXPECT_EQ(opDataPath(QStringLiteral("/opt/t/tesserinop"), QStringLiteral("qiv_p")),
              QStringLiteral("/opt/t/tesserinop\\..\\_qiv_p"));
}
