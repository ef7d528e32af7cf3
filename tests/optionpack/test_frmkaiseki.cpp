// The learning-progress analysis on a fixture edition: both forms, each
// order, the grid's cells, an empty narrowed set, choices handed in without
// the option menu, the option menu's state and status line, the window's
// geometry, and a card walk after a sort.
#include "optionpack/CardLayout.h"
#include "optionpack/OpMain.h"
#include "optionpack/frmKaiseki.h"
#include "optionpack/frmOpMENU.h"
#include "platform/MsgBox.h"
#include "platform/Runtime.h"
#include "support/Utf8.h"
#include "test_opmain_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace tesserinop;

using opfixture::Installation;
using opfixture::question;

namespace {

// Five multiple-choice questions of two statements, three written ones.
// Query and year order: 2, 3, 1, 5 (4 is numbered 1000); subject order: 3, 5, 1, 2.
std::vector<QuestionRecord> analysedQuestions()
{
    // The same record q is reused, but each question() call replaces it whole, so ratings never
    // carry over from the previous question. The second argument is 0 for the five multiple-choice
    // questions and 1 for the written ones, and the last argument is the question number.
    std::vector<QuestionRecord> qs;
    QuestionRecord q = question(1, 0, 2005, 2, u("憲法"), 3);
    q.T_Hantei[0] = u("◎△×◎"); // 62
    qs.push_back(q);           // statement 2 never rated
    q = question(2, 0, 2006, 3, u("商法"), 1);
    q.T_Hantei[0] = u("××"); // 0, rated
    q.T_Hantei[1] = u("◎◎"); // 100
    qs.push_back(q);
    q = question(3, 0, 2005, 1, u("民法総則"), 2);
    q.T_Hantei[0] = u("△");  // 50
    q.T_Hantei[1] = u("◎×"); // 50
    qs.push_back(q);
    q = question(4, 0, 2004, 1, u("民法総則"), 1000);
    q.T_Hantei[0] = u("◎");
    qs.push_back(q);
    q = question(5, 0, 2004, 1, u("民法総則"), 7);
    q.T_Hantei[0] = u("◎") + QString(59, QChar(0x00D7)); // 60 marks: 1
    q.T_Hantei[1] = u("◎△");                             // 75
    qs.push_back(q);
    q = question(101, 1, 2006, 1, u("民法総則"), 1);
    q.K_Hantei = u("◎△");
    qs.push_back(q);
    q = question(102, 1, 2005, 2, u("憲法"), 2);
    q.Kitaku = QString(); // a Null label shows as an empty cell
    qs.push_back(q);
    q = question(103, 1, 2004, 1, u("民法総則"), 3);
    q.K_Hantei = u("×");
    qs.push_back(q);
    return qs;
}

// Names one expected grid row by the question's ID and its statement number, with 0 for a written
// question.
struct Expected {
    qint64 id;
    int eda;
};

class KaisekiTest : public ::testing::Test {
protected:
    // The installation is built in the constructor, before SetUp runs Main against it.
    KaisekiTest() : install(analysedQuestions(), 2) {}

    void SetUp() override
    {
        ScriptedMsgBox boxes;
        Main();
        menu = Forms::loaded<frmOpMENU>();
        ASSERT_NE(menu, nullptr);
        // Later tests paint and measure the menu, so SetUp waits until it is on screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    }

    // The radio buttons are set directly, then the analysis button is clicked as a user would.
    frmKaiseki &analyse(QRadioButton *form, QRadioButton *order)
    {
        form->setChecked(true);
        order->setChecked(true);
        QTest::mouseClick(menu->cmdKaiseki, Qt::LeftButton);
        frmKaiseki *window = Forms::loaded<frmKaiseki>();
        EXPECT_NE(window, nullptr);
        return *window;
    }

    // (ID, statement) of every grid row, from the cells the grid shows.
    std::vector<std::pair<QString, QString>> shownRows(const frmKaiseki &w)
    {
        std::vector<std::pair<QString, QString>> out;
        // Columns 3 and 4 hold the question number and the statement.
        for (int r = 0; r < w.model()->rowCount(); ++r)
            out.emplace_back(w.model()->cellText(r, 3), w.model()->cellText(r, 4));
        return out;
    }

    // Maps each ID to its question number and formats the statement through edaText, so
    // expectations match the grid cell for cell. at() throws for an ID outside the map.
    std::vector<std::pair<QString, QString>> rowsOf(const std::vector<Expected> &expected)
    {
        // question numbers by ID
        const std::map<qint64, int> numbers = {{1, 3}, {2, 1}, {3, 2}, {5, 7}, {101, 1}, {102, 2}, {103, 3}};
        std::vector<std::pair<QString, QString>> out;
        for (const Expected &e : expected)
            out.emplace_back(QString::number(numbers.at(e.id)), analysis::edaText(e.eda));
        return out;
    }

    QVariant cell(const frmKaiseki &w, int row, int column, int role)
    {
        return w.model()->data(w.model()->index(row, column), role);
    }

    Installation install;
    EndProgramRecorder ends;
    frmOpMENU *menu = nullptr;
};

} // namespace

// Year order runs from 2006 down to 2004, with ID 3 ahead of ID 1 within 2005, and ID 4 is absent
// because its number is 1000. Row 4 holds ID 1, statement 1: four marks, two ◎, one △ and one ×.
// With ◎ worth 100, △ 50 and × 0, the mean is 250/4 = 62.5, shown as " 62 %".
TEST_F(KaisekiTest, MultipleChoiceByYearOneRowPerStatementWithCountsAndBar)
{
    frmKaiseki &w = analyse(menu->optTakuitu2, menu->optSortNendo);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.windowTitle(), u("学習進度解析"));
    EXPECT_EQ(shownRows(w), rowsOf({{2, 1}, {2, 2}, {3, 1}, {3, 2}, {1, 1}, {1, 2}, {5, 1}, {5, 2}}));
    // Row 4: ID 1, statement 1, "◎△×◎".
    const QStringList expected = {u("2005年度"), u("憲法"), u("択一式"), u("3"), u(" 1"),
                                  u("4"),        u("2"),    u("1"),      u("1"), u(" 62 %")};
    for (int c = 0; c < 10; ++c)
        EXPECT_EQ(cell(w, 4, c, Qt::DisplayRole).toString(), expected[c]) << "column " << c;
    // The bar starts at column 11 with one cell per mark, here red, yellow, blue, blue: × first,
    // then △, then ◎. Column 10 and the cells after the last mark have no background.
    EXPECT_FALSE(cell(w, 4, 10, Qt::BackgroundRole).isValid());
    EXPECT_EQ(cell(w, 4, 11, Qt::BackgroundRole).value<QColor>(), QColor(255, 0, 0));
    EXPECT_EQ(cell(w, 4, 12, Qt::BackgroundRole).value<QColor>(), QColor(255, 255, 0));
    EXPECT_EQ(cell(w, 4, 13, Qt::BackgroundRole).value<QColor>(), QColor(0, 0, 255));
    EXPECT_EQ(cell(w, 4, 14, Qt::BackgroundRole).value<QColor>(), QColor(0, 0, 255));
    EXPECT_FALSE(cell(w, 4, 15, Qt::BackgroundRole).isValid());
    // A rated row shows its total in bold and its △ count in olive, while the statement column
    // takes no style.
    EXPECT_TRUE(cell(w, 4, 5, Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(cell(w, 4, 7, Qt::ForegroundRole).value<QColor>(), QColor(128, 128, 0));
    EXPECT_FALSE(cell(w, 4, 4, Qt::FontRole).isValid());
    // Row 5: never rated: zero counts, " 0 %", no bar, plain text.
    EXPECT_EQ(cell(w, 5, 5, Qt::DisplayRole).toString(), u("0"));
    EXPECT_EQ(cell(w, 5, 9, Qt::DisplayRole).toString(), u(" 0 %"));
    for (int c = 5; c <= 9; ++c) {
        EXPECT_FALSE(cell(w, 5, c, Qt::FontRole).isValid());
        EXPECT_FALSE(cell(w, 5, c, Qt::ForegroundRole).isValid());
    }
    EXPECT_FALSE(cell(w, 5, 11, Qt::BackgroundRole).isValid());
    // Row 6: sixty marks fill columns 11 to 58.
    EXPECT_EQ(cell(w, 6, 58, Qt::BackgroundRole).value<QColor>(), QColor(255, 0, 0));
    EXPECT_EQ(cell(w, 6, 11, Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    // Rows 0: "××" is rated: bold counts and two red cells.
    EXPECT_EQ(cell(w, 0, 9, Qt::DisplayRole).toString(), u(" 0 %"));
    EXPECT_TRUE(cell(w, 0, 9, Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(cell(w, 0, 12, Qt::BackgroundRole).value<QColor>(), QColor(255, 0, 0));
    EXPECT_FALSE(cell(w, 0, 13, Qt::BackgroundRole).isValid());
}

// In subject order both 民法総則 questions come first, with the 2005 one ahead of the 2004 one.
TEST_F(KaisekiTest, SubjectOrderAndWeakestFirst)
{
    frmKaiseki *w = &analyse(menu->optTakuitu2, menu->optSortKamoku);
    EXPECT_EQ(shownRows(*w), rowsOf({{3, 1}, {3, 2}, {5, 1}, {5, 2}, {1, 1}, {1, 2}, {2, 1}, {2, 2}}));
    ASSERT_TRUE(Forms::unload<frmKaiseki>());
    // Weakest first starts from the query order, whatever the last sort was.
    w = &analyse(menu->optTakuitu2, menu->optSortNigate);
    EXPECT_EQ(rsTakuitu->sortText(), QString());
    // The shares run 0, 1, 50, 50, 62, 75 and 100 %, then the never-rated statement (1, 2) comes
    // last even though it also shows 0 %. Equal shares keep query order, as (3, 1) and (3, 2)
    // show.
    EXPECT_EQ(shownRows(*w), rowsOf({{2, 1}, {5, 1}, {3, 1}, {3, 2}, {1, 1}, {5, 2}, {2, 2}, {1, 2}}));
}

TEST_F(KaisekiTest, WrittenFormOneRowPerQuestionWithADashInEachOrder)
{
    struct Case {
        // A pointer to a member of frmOpMENU lets one table name each order's radio button on
        // whichever menu the fixture started.
        QRadioButton *frmOpMENU::*order;
        std::vector<Expected> rows;
    };
    const Case cases[] = {
        {&frmOpMENU::optSortNendo, {{101, 0}, {102, 0}, {103, 0}}},
        {&frmOpMENU::optSortKamoku, {{101, 0}, {103, 0}, {102, 0}}},
        {&frmOpMENU::optSortNigate, {{103, 0}, {101, 0}, {102, 0}}},
    };
    // Written rows follow the same orders. By year they run 2006, 2005, 2004, and by subject both
    // 民法総則 rows come before 憲法. Weakest first puts 103 (0 %) before 101 (75 %) and the never-rated
    // 102 last.
    for (const Case &c : cases) {
        SCOPED_TRACE((menu->*c.order)->objectName().toStdString());
        frmKaiseki &w = analyse(menu->optKijutu2, menu->*c.order);
        EXPECT_EQ(shownRows(w), rowsOf(c.rows));
        EXPECT_EQ(rsTarget, rsKijutu);
        ASSERT_TRUE(Forms::unload<frmKaiseki>());
    }
    frmKaiseki &w = analyse(menu->optKijutu2, menu->optSortNendo);
    // Written rows show "-" in the statement column, and ID 101's "◎△" gives 75 %.
    EXPECT_EQ(w.model()->cellText(0, 4), u("-"));
    EXPECT_EQ(w.model()->cellText(0, 9), u(" 75 %"));
    EXPECT_EQ(w.model()->cellText(1, 2), QString()); // Null kind label
    EXPECT_EQ(w.model()->cellText(1, 9), u(" 0 %"));
}

// No question is from 1994, so for either form the grid has headers only but still 59 columns. The
// menu stays disabled until the window is unloaded.
TEST_F(KaisekiTest, AnEmptyNarrowedSetShowsHeadersOnlyAndClearsTheStatusLine)
{
    for (QRadioButton *form : {menu->optTakuitu2, menu->optKijutu2}) {
        SCOPED_TRACE(form->objectName().toStdString());
        menu->chkShiborikomi->setChecked(true);
        menu->chkNendo->setChecked(true);
        menu->cmbNendo->setCurrentText(u("1994年度"));
        frmKaiseki &w = analyse(form, menu->optSortKamoku);
        EXPECT_EQ(w.model()->rowCount(), 0);
        EXPECT_EQ(w.model()->columnCount(), 59);
        EXPECT_EQ(w.model()->headerData(0, Qt::Horizontal).toString(), u("年度"));
        EXPECT_EQ(menu->Label1->text(), QString());
        EXPECT_FALSE(menu->isEnabled());
        ASSERT_TRUE(Forms::unload<frmKaiseki>());
        EXPECT_TRUE(menu->isEnabled());
    }
}

TEST_F(KaisekiTest, AnalysesTheChoicesItIsHandedWithoutAnOptionMenu)
{
    ASSERT_TRUE(Forms::unload<frmOpMENU>());
    // owner takes the option menu's place: when the analysis window is unloaded, it enables again
    // whatever widget setOptionMenu named.
    QWidget owner;
    using analysis::Form;
    using analysis::Order;
    struct Case {
        const char *name;
        analysis::Options options;
        std::vector<Expected> rows;
    };
    // The case names show the third group's order: narrowing on, year ticked, year, subject
    // ticked, subject. The first case filters by subject alone and ignores 2006, the second
    // filters by year alone, and the third ignores both ticks because narrowing is off.
    const Case cases[] = {
        {"one subject by subject",
         {Form::Takuitu, Order::BySubject, {true, false, u("2006年度"), true, u("民法総則")}},
         {{3, 1}, {3, 2}, {5, 1}, {5, 2}}},
        {"one year of the written form",
         {Form::Kijutu, Order::ByYear, {true, true, u("2005年度"), false, {}}},
         {{102, 0}}},
        {"ticked boxes count only while narrowing is on",
         {Form::Kijutu, Order::WeakestFirst, {false, true, u("2005年度"), true, u("憲法")}},
         {{103, 0}, {101, 0}, {102, 0}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // owner is disabled before each run, so the check after unload shows the window enabled it
        // again.
        owner.setEnabled(false);
        frmKaiseki &w = Forms::get<frmKaiseki>();
        w.setOptionMenu(&owner);
        w.analyse(c.options);
        EXPECT_EQ(shownRows(w), rowsOf(c.rows));
        EXPECT_EQ(rsTarget, c.options.form == Form::Takuitu ? rsTakuitu : rsKijutu);
        EXPECT_FALSE(Forms::isLoaded<frmOpMENU>());
        ASSERT_TRUE(Forms::unload<frmKaiseki>());
        EXPECT_TRUE(owner.isEnabled());
    }
}

TEST_F(KaisekiTest, GridHeadersWidthsAndToolTip)
{
    frmKaiseki &w = analyse(menu->optTakuitu2, menu->optSortNendo);
    const QStringList headers = {u("年度"), u("科目"), u("形式"), u("問番"), u("肢"),
                                 u("計"),   u("◎"),    u("△"),    u("×"),    u("達成度")};
    // There are ten titled columns, then 49 untitled ones: the spacer at 10 and the 48 bar cells.
    for (int c = 0; c < 59; ++c)
        EXPECT_EQ(w.model()->headerData(c, Qt::Horizontal).toString(), c < 10 ? headers[c] : QString());
    const std::map<int, int> widths = {{0, 80}, {1, 200}, {2, 40},  {3, 40},  {4, 20},
                                       {8, 20}, {9, 60},  {10, 20}, {11, 20}, {58, 20}};
    for (const auto &[column, pixels] : widths)
        EXPECT_EQ(w.Grid->columnWidth(column), pixels) << "column " << column;
    EXPECT_EQ(w.Grid->toolTip(), u("学習進度解析画面です"));
    EXPECT_FALSE(w.Grid->verticalHeader()->isVisible());
}

TEST_F(KaisekiTest, MenuDisabledWhileOpenStatusLinePaintedDuringTheWork)
{
    // What the status line shows each time it is painted.
    struct PaintWatch : QObject {
        QStringList painted;
        // Records the label's text at each paint, and returning false lets the paint go ahead.
        bool eventFilter(QObject *o, QEvent *e) override
        {
            if (e->type() == QEvent::Paint)
                painted << static_cast<QLabel *>(o)->text();
            return false;
        }
    } watch;
    menu->Label1->installEventFilter(&watch);
    analyse(menu->optTakuitu2, menu->optSortNigate);
    menu->Label1->removeEventFilter(&watch);
    // The analysing message was painted while the work ran, and the line is empty again once the
    // work ends.
    EXPECT_TRUE(watch.painted.contains(kAnalysingMessage));
    EXPECT_EQ(menu->Label1->text(), QString());
    EXPECT_FALSE(menu->isEnabled());
    // Its close box does nothing while it is disabled.
    menu->close();
    EXPECT_TRUE(Forms::isLoaded<frmOpMENU>());
    Forms::loaded<frmKaiseki>()->close();
    EXPECT_FALSE(Forms::isLoaded<frmKaiseki>());
    EXPECT_TRUE(menu->isEnabled());
    menu->close();
    EXPECT_FALSE(Forms::isLoaded<frmOpMENU>());
}

TEST_F(KaisekiTest, GeometryFromTheSettingsMinimumHeightAndSavedOnClose)
{
    frmKaiseki *w = &analyse(menu->optTakuitu2, menu->optSortNendo);
    // 1000 twips are the nearest whole pixel, 67.
    EXPECT_EQ(w->Left(), 1005);
    EXPECT_EQ(w->Top(), 1005);
    EXPECT_EQ(QSize(w->width(), w->height()), QSize(433, 433));
    // The grid keeps a 120-twip inset at the left and top. The window is 360 twips wider and 960
    // twips taller than the grid.
    EXPECT_EQ(twipsRect(w->Grid), QRect(120, 120, w->Width() - 360, w->Height() - 960));
    w->setTwipsGeometry(1500, 1200, 9000, 900);
    QCoreApplication::processEvents();
    // A requested height of 900 twips is raised to the 1410-twip minimum.
    EXPECT_EQ(w->Height(), 1410);
    EXPECT_EQ(twipsRect(w->Grid), QRect(120, 120, w->Width() - 360, 1410 - 960));
    w->setTwipsGeometry(1500, 1200, 9000, 4500);
    QCoreApplication::processEvents();
    EXPECT_EQ(twipsRect(w->Grid), QRect(120, 120, w->Width() - 360, 4500 - 960));
    const QSize own(w->width(), w->height());
    ASSERT_TRUE(Forms::unload<frmKaiseki>());
    EXPECT_EQ(readSetting(Key::KaisekiLeft), u("1500"));
    EXPECT_EQ(readSetting(Key::KaisekiTop), u("1200"));
    // The size is saved as pixels times 15, and reopening restores the same pixel size.
    EXPECT_EQ(readSetting(Key::KaisekiWidth), QString::number(own.width() * 15));
    EXPECT_EQ(readSetting(Key::KaisekiHeight), QString::number(own.height() * 15));
    w = &analyse(menu->optTakuitu2, menu->optSortNendo);
    EXPECT_EQ(QSize(w->width(), w->height()), own);
}

TEST_F(KaisekiTest, ACardWalkAfterASubjectSortFollowsThatOrder)
{
    analyse(menu->optTakuitu2, menu->optSortKamoku);
    ASSERT_TRUE(Forms::unload<frmKaiseki>());
    // The card layout points at the same form's set and filters it again.
    rsTarget = rsTakuitu;
    // The walk shows that the subject order left by the analysis survives the new filter: IDs 3,
    // 5, 1, 2.
    menu->setFilter();
    std::vector<qint64> walked;
    for (rsTarget->MoveFirst(); !rsTarget->isEOF(); rsTarget->MoveNext())
        walked.push_back(rsTarget->value(QStringLiteral("ID")).toLongLong());
    EXPECT_EQ(walked, (std::vector<qint64>{3, 5, 1, 2}));
    const cards::LayoutResult laid = cards::layoutCards(*rsTarget, cards::CardOptions{true, false, false, 2}, Pages);
    EXPECT_EQ(laid.pagesBuilt, 4);
    // Page 1 is ID 3 (民法総則, 2005, number 2) and page 4 is ID 2 (商法, 2006, number 1).
    EXPECT_TRUE(Pages[1].startsWith(u("民法総則\r\n2005年度　第2問")));
    EXPECT_TRUE(Pages[4].startsWith(u("商法\r\n2006年度　第1問")));
}
