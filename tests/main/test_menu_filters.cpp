// The selection buttons' filter texts, pinned exactly, and what they select
// in a real question set.
#include "main/MenuFilters.h"
#include "series/QuestionSets.h"
#include "support/Fixtures.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// One row of the exact-text table: the text a filter function produced, the text it must equal,
// and a name that labels the failure.
struct TextCase {
    const char *name;
    QString actual;
    const char *expected;
};

// Each expected text is decoded from UTF-8 because the literals hold Japanese, and EXPECT_EQ lets
// every case report instead of stopping at the first mismatch.
void expectTexts(const std::vector<TextCase> &cases)
{
    for (const TextCase &c : cases)
        EXPECT_EQ(c.actual, QString::fromUtf8(c.expected)) << c.name;
}

// The text the theme filter puts in its head and in every unused slot. The last case of
// TextsSelectTheIntendedRows shows it selects no row of the fixture.
const QString kNoSlot = QStringLiteral("＃＄＃");

} // namespace

TEST(MenuFilters, SubjectYearAndKeywordTexts)
{
    // The year texts map n to 1993 + n with a leading blank: 1 gives ' 1994' and 22 gives ' 2015'.
    // 0 gives an empty filter, which means all years. Keyword conditions join with "or" and no
    // blank before it. Gosya and Itimon give the same five-field text, and Kijutu searches
    // K_Mondai only.
    expectTexts({
        {"subject", subjectFilter(QStringLiteral("民法")), "Kamoku_mei like '*民法*'"},
        {"subject with a quote", subjectFilter(QStringLiteral("O'Neil")), "Kamoku_mei like '*O''Neil*'"},
        {"year 0 is all years", yearFilter(0), ""},
        {"year 1", yearFilter(1), "Main_Nendo = ' 1994'"},
        {"year 12", yearFilter(12), "Main_Nendo = ' 2005'"},
        {"year 22", yearFilter(22), "Main_Nendo = ' 2015'"},
        {"empty keyword", keywordFilter(QString(), QuestionForm::Gosya), ""},
        {"empty keyword, written", keywordFilter(QString(), QuestionForm::Kijutu), ""},
        {"keyword, all statements", keywordFilter(QStringLiteral("代理"), QuestionForm::Gosya),
         "T1_Mondai like '*代理*'or T2_Mondai like '*代理*'or T3_Mondai like '*代理*'"
         "or T4_Mondai like '*代理*'or T5_Mondai like '*代理*'"},
        {"keyword, one statement", keywordFilter(QStringLiteral("代理"), QuestionForm::Itimon),
         "T1_Mondai like '*代理*'or T2_Mondai like '*代理*'or T3_Mondai like '*代理*'"
         "or T4_Mondai like '*代理*'or T5_Mondai like '*代理*'"},
        {"keyword with quotes", keywordFilter(QStringLiteral("O'Ne'"), QuestionForm::Gosya),
         "T1_Mondai like '*O''Ne''*'or T2_Mondai like '*O''Ne''*'or T3_Mondai like '*O''Ne''*'"
         "or T4_Mondai like '*O''Ne''*'or T5_Mondai like '*O''Ne''*'"},
        {"keyword, written", keywordFilter(QStringLiteral("時効"), QuestionForm::Kijutu), "K_Mondai like '*時効*'"},
        {"keyword with a quote, written", keywordFilter(QStringLiteral("a'b"), QuestionForm::Kijutu),
         "K_Mondai like '*a''b*'"},
        {"blank keyword is searched as typed", keywordFilter(QStringLiteral(" "), QuestionForm::Kijutu),
         "K_Mondai like '* *'"},
    });
}

TEST(MenuFilters, ThemeTexts)
{
    // The subject in slot 0 and "*" in the six other slots, so only one slot is in use.
    const QStringList minpou{QStringLiteral("民法"), QStringLiteral("*"), QStringLiteral("*"), QStringLiteral("*"),
                             QStringLiteral("*"),    QStringLiteral("*"), QStringLiteral("*")};
    // Multiple choice: the never-matching head, then per slot one condition
    // per statement field, each " or" with its leading blank.
    QString mc = QStringLiteral("T1_Mondai like '*＃＄＃*'");
    // Seven slots times five statement fields gives 35 conditions after the head. Only slot 0
    // carries 民法, so it appears exactly five times.
    for (int j = 0; j < 7; ++j)
        for (int n = 1; n <= 5; ++n)
            mc += QStringLiteral(" or T%1_Mondai like '*%2*'").arg(n).arg(j == 0 ? QStringLiteral("民法") : kNoSlot);
    EXPECT_EQ(themeFilter(minpou, QuestionForm::Gosya), mc);
    EXPECT_EQ(themeFilter(minpou, QuestionForm::Itimon), mc);
    EXPECT_EQ(mc.count(QStringLiteral("民法")), 5);

    // The written form has one field per slot: the head plus seven conditions.
    QString written = QStringLiteral("K_Mondai like '*＃＄＃*'");
    for (int j = 0; j < 7; ++j)
        written += QStringLiteral(" or K_Mondai like '*%1*'").arg(j == 0 ? QStringLiteral("民法") : kNoSlot);
    EXPECT_EQ(themeFilter(minpou, QuestionForm::Kijutu), written);

    // Quotes doubled; an empty (Null) slot and missing slots count as unused.
    EXPECT_EQ(themeFilter({QStringLiteral("O'N"), QString(), QStringLiteral("")}, QuestionForm::Kijutu),
              QStringLiteral("K_Mondai like '*＃＄＃*' or K_Mondai like '*O''N*'") +
                  QStringLiteral(" or K_Mondai like '*＃＄＃*'").repeated(6));
    // All seven slots unused: nothing can match.
    const QString none = themeFilter(QStringList(7, QStringLiteral("*")), QuestionForm::Kijutu);
    // Seven "*" slots are all unused, so every condition after the head repeats the never-matching
    // text.
    EXPECT_EQ(none,
              QStringLiteral("K_Mondai like '*＃＄＃*'") + QStringLiteral(" or K_Mondai like '*＃＄＃*'").repeated(7));
}

// The texts run through the record-set filter select what the buttons mean.
TEST(MenuFilters, TextsSelectTheIntendedRows)
{
    // The temporary folder, with the database written into it, is deleted when the test ends.
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("q.db"));
    fixtures::writeQuestionDb(db, fixtures::smallQuestionSet(true));
    // Every expected row count below depends on the contents of smallQuestionSet.
    QuestionSets s = openQuestionSets(db, fixtures::password());

    struct Case {
        const char *name;
        RecordsetPtr set;
        QString filter;
        int rows;
    };
    const QStringList theme{QStringLiteral("代理"), QStringLiteral("*"), QStringLiteral("*"), QStringLiteral("*"),
                            QStringLiteral("*"),    QStringLiteral("*"), QStringLiteral("*")};
    // In the fixture, the multiple-choice set holds five rows: two in 2005, two in 2006, and none
    // in 1994. Two subject names contain 民法, and one statement holds "O'Neil".
    const Case cases[] = {
        {"all years", s.takuitu, yearFilter(0), 5},
        {"2005 only", s.takuitu, yearFilter(12), 2},
        {"2006 only", s.takuitu, yearFilter(13), 2},
        {"a year without questions", s.takuitu, yearFilter(1), 0},
        {"subject contained in the name", s.takuitu, subjectFilter(QStringLiteral("民法")), 2},
        {"subject", s.takuitu, subjectFilter(QStringLiteral("憲法")), 2},
        {"keyword in a statement", s.takuitu, keywordFilter(QStringLiteral("記述3"), QuestionForm::Gosya), 5},
        {"keyword in one question", s.takuitu, keywordFilter(QStringLiteral("問4の記述2"), QuestionForm::Gosya), 1},
        {"keyword with a quote", s.takuitu, keywordFilter(QStringLiteral("O'Neil"), QuestionForm::Gosya), 1},
        {"empty keyword", s.takuitu, keywordFilter(QString(), QuestionForm::Gosya), 5},
        {"written keyword", s.kijutu, keywordFilter(QStringLiteral("時効"), QuestionForm::Kijutu), 1},
        {"theme, multiple choice", s.takuitu, themeFilter(theme, QuestionForm::Gosya), 2},
        {"theme, written", s.kijutu, themeFilter(theme, QuestionForm::Kijutu), 1},
        {"theme without keywords", s.takuitu, themeFilter(QStringList(7, QStringLiteral("*")), QuestionForm::Gosya), 0},
    };
    // Filters are set one after another on the same shared record sets. The empty keyword still
    // counts 5 rows after a narrower filter, so each Filter call replaces the previous one rather
    // than adding to it.
    for (const Case &c : cases) {
        c.set->Filter(c.filter);
        // The filter text is printed as well, so a wrong count shows which text selected it.
        EXPECT_EQ(c.set->RecordCount(), c.rows) << c.name << ": " << c.filter.toStdString();
    }
    // This checks what the rows hold, not only how many there are: year 12 must select rows whose
    // Main_Nendo reads as 2005.
    s.takuitu->Filter(yearFilter(12));
    for (s.takuitu->MoveFirst(); !s.takuitu->isEOF(); s.takuitu->MoveNext())
        EXPECT_EQ(s.takuitu->value(QStringLiteral("Main_Nendo")).toInt(), 2005);
}
