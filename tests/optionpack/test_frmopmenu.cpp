// The option menu on a fixture edition: controls, defaults, lists,
// couplings, the narrowing filter, its position and its buttons.
#include "optionpack/OpMain.h"
#include "optionpack/frmJobun.h"
#include "optionpack/frmOpMENU.h"
#include "optionpack/frmPrev.h"
#include "platform/MsgBox.h"
#include "platform/Runtime.h"
#include "platform/WindowGeometry.h"
#include "support/OptionClicks.h"
#include "test_opmain_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace tesserinop;

using opfixture::Installation;

namespace {

// A click on the box or the circle itself, as the learner aims at it.
void click(QAbstractButton *button) { QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2)); }

// Each test gets a fresh Installation and its own recorder. start() must come after any
// writeLabels call so that the menu fills its lists from the edited tables. Every test reaches the
// form only through the menu pointer that start() sets.
class OpMenuTest : public ::testing::Test {
protected:
    // start() runs Main with no scripted answers, then requires that no message box appeared, so
    // any startup message fails the test. It then requires that Main left the option menu loaded.
    void start()
    {
        // The recorder must be alive before Main runs so that it sees every box shown during
        // startup.
        ScriptedMsgBox boxes;
        Main();
        ASSERT_EQ(boxes.count(), 0);
        menu = Forms::loaded<frmOpMENU>();
        ASSERT_NE(menu, nullptr);
    }
    // Replaces the label tables of the fixture edition.
    void writeLabels(const QStringList &years, const QStringList &subjects)
    {
        // Both label tables are emptied before they are refilled, so the lists hold exactly the
        // given labels in the given order. Subjects are numbered from 1 in list order: {"民法",
        // "憲法"} gives 民法 number 1 and 憲法 number 2.
        auto c = Connection::open(install.dbFile(), fixtures::password());
        c->exec(QStringLiteral("DELETE FROM Nendo"));
        c->exec(QStringLiteral("DELETE FROM Kamoku"));
        for (const QString &y : years)
            insertYear(*c, y);
        for (int k = 0; k < subjects.size(); ++k)
            insertSubject(*c, k + 1, subjects[k]);
    }
    // Collects the combo's texts in display order, so a whole list can be compared at once.
    QStringList items(QComboBox *box)
    {
        QStringList out;
        for (int i = 0; i < box->count(); ++i)
            out << box->itemText(i);
        return out;
    }

    Installation install;
    EndProgramRecorder ends;
    // Null until start() succeeds.
    frmOpMENU *menu = nullptr;
};

} // namespace

TEST_F(OpMenuTest, EveryFrameAndControlWithItsCaptionAndToolTipInItsFrame)
{
    start();
    EXPECT_EQ(menu->windowTitle(), QStringLiteral("オプションメニュー"));
    EXPECT_TRUE(menu->isFixedSize());
    // A null caption skips the caption check. lblVersion uses this, and its text is checked on its
    // own after the loop.
    struct Case {
        QWidget *widget;
        QWidget *container;
        const char *caption;
        const char *toolTip;
    };
    const Case cases[] = {
        {menu->fraJobun, menu, "条文検索メニュー", ""},
        {menu->cmdKensaku, menu->fraJobun, "条文検索", "条文検索をします"},
        {menu->fraKaiseki, menu, "学習進度解析メニュー", ""},
        {menu->optTakuitu2, menu->fraKaiseki, "択一", ""},
        {menu->optKijutu2, menu->fraKaiseki, "記述", ""},
        {menu->fraKaisekiOption, menu->fraKaiseki, "学習進度解析オプション", ""},
        {menu->optSortNigate, menu->fraKaisekiOption, "苦手な問題順に並べ替え", ""},
        {menu->optSortKamoku, menu->fraKaisekiOption, "科目順に並べ替え", ""},
        {menu->optSortNendo, menu->fraKaisekiOption, "年度順に並べ替え", ""},
        {menu->cmdKaiseki, menu->fraKaiseki, "学習進度解析", "学習進度の解析をすることが出来ます"},
        {menu->Label1, menu->fraKaiseki, "", ""},
        {menu->fraCard, menu, "カード印刷メニュー", ""},
        {menu->fraShiborikomi, menu->fraCard, "問題の絞り込み",
         "印刷をしたり、学習進度を解析するときに、問題を絞り込むことが出来ます"},
        {menu->chkShiborikomi, menu->fraShiborikomi, "絞り込みをする", ""},
        {menu->chkNendo, menu->fraShiborikomi, "年度", ""},
        {menu->cmbNendo, menu->fraShiborikomi, "", ""},
        {menu->chkKamoku, menu->fraShiborikomi, "科目", ""},
        {menu->cmbKamoku, menu->fraShiborikomi, "", ""},
        {menu->optTakuitu, menu->fraCard, "択一", ""},
        {menu->optKijutu, menu->fraCard, "記述", ""},
        {menu->fraPrintOption, menu->fraCard, "印刷オプション", ""},
        {menu->chkKaitou, menu->fraPrintOption, "解答を入れる", ""},
        {menu->chkKaisetu, menu->fraPrintOption, "解説を入れる", ""},
        {menu->cmdPrev, menu->fraCard, "プレビュー＆印刷", "プレビューをした後に印刷をすることが出来ます"},
        {menu->lblVersion, menu, nullptr, ""},
    };
    for (const Case &c : cases) {
        ASSERT_NE(c.widget, nullptr);
        // Names the control in every failure message from this pass of the loop.
        SCOPED_TRACE(c.widget->objectName().toStdString());
        EXPECT_EQ(c.widget->parentWidget(), c.container);
        EXPECT_EQ(c.widget->toolTip(), QString::fromUtf8(c.toolTip));
        QString caption;
        // A button gives its text, a group box its title and a label its text. Any other widget,
        // such as the combo boxes, keeps an empty caption.
        if (auto *b = qobject_cast<QAbstractButton *>(c.widget))
            caption = b->text();
        else if (auto *g = qobject_cast<QGroupBox *>(c.widget))
            caption = g->title();
        else if (auto *l = qobject_cast<QLabel *>(c.widget))
            caption = l->text();
        if (c.caption) {
            EXPECT_EQ(caption, QString::fromUtf8(c.caption));
        }
        // Laid out legibly: inside its container, its caption not cut.
        EXPECT_TRUE(c.container->rect().contains(c.widget->geometry()));
        // Only captioned controls other than group boxes must be at least as wide as their size
        // hint, so that their text is not clipped.
        if (!caption.isEmpty() && !qobject_cast<QGroupBox *>(c.widget)) {
            EXPECT_GE(c.widget->width(), c.widget->sizeHint().width());
        }
        // The height must reach the size hint, capped at 32. A control whose hint is 40 passes at
        // a height of 32, while one whose hint is 20 needs at least 20.
        EXPECT_GE(c.widget->height(), std::min(c.widget->sizeHint().height(), 32));
    }
    EXPECT_EQ(menu->lblVersion->text(), QStringLiteral("Version 1.6.0"));
}

TEST_F(OpMenuTest, LoadDefaultsAndTheTwoIndependentOptionPairs)
{
    start();
    EXPECT_FALSE(menu->chkShiborikomi->isChecked());
    // With narrowing off, both narrowing boxes and both lists start disabled.
    for (QWidget *w : {static_cast<QWidget *>(menu->chkNendo), static_cast<QWidget *>(menu->chkKamoku),
                       static_cast<QWidget *>(menu->cmbNendo), static_cast<QWidget *>(menu->cmbKamoku)})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(menu->optTakuitu->isChecked());
    EXPECT_TRUE(menu->optTakuitu2->isChecked());
    EXPECT_TRUE(menu->optSortNendo->isChecked());
    EXPECT_TRUE(menu->chkKaitou->isChecked());
    EXPECT_TRUE(menu->chkKaisetu->isChecked());
    EXPECT_TRUE(menu->chkKaisetu->isEnabled());
    EXPECT_TRUE(menu->isEnabled());

    // Choosing 記述 for the analysis changes only that pair. The card pair and the sort order keep
    // their values, so the groups are independent.
    click(menu->optKijutu2);
    EXPECT_TRUE(menu->optKijutu2->isChecked());
    EXPECT_TRUE(menu->optTakuitu->isChecked());
    EXPECT_TRUE(menu->optSortNendo->isChecked());
    // The three sort options exclude each other but leave the analysis pair alone, even though
    // their frame lies inside the analysis frame.
    click(menu->optSortNigate);
    EXPECT_TRUE(menu->optSortNigate->isChecked());
    EXPECT_FALSE(menu->optSortNendo->isChecked());
    EXPECT_TRUE(menu->optKijutu2->isChecked());
}

TEST_F(OpMenuTest, ClickingTheSelectedOptionKeepsItAndEveryOtherGroupAsItWas)
{
    start();
    // The sort frame lies inside the analysis pair's frame: clicking the
    // selected 択一 there must neither clear it nor touch the sort order.
    fixtures::expectClicksKeepEveryOptionGroup({
        {menu->optTakuitu2, menu->optKijutu2},
        {menu->optSortNigate, menu->optSortKamoku, menu->optSortNendo},
        {menu->optTakuitu, menu->optKijutu},
    });
}

TEST_F(OpMenuTest, YearListLeavesOutTheAllYearsRowAndSelectsTheLastYear)
{
    // The all-years row comes first in the table. The menu must drop it and keep the remaining
    // years in table order.
    writeLabels(
        {QStringLiteral("全年度"), QStringLiteral("2004年度"), QStringLiteral("2005年度"), QStringLiteral("2006年度")},
        {QStringLiteral("民法"), QStringLiteral("憲法")});
    start();
    EXPECT_EQ(items(menu->cmbNendo),
              (QStringList{QStringLiteral("2004年度"), QStringLiteral("2005年度"), QStringLiteral("2006年度")}));
    // The year list selects its last entry, 2006, while the subject list at the end of the test
    // selects its first.
    EXPECT_EQ(menu->cmbNendo->currentText(), QStringLiteral("2006年度"));
    EXPECT_EQ(items(menu->cmbKamoku), (QStringList{QStringLiteral("民法"), QStringLiteral("憲法")}));
    EXPECT_EQ(menu->cmbKamoku->currentText(), QStringLiteral("民法"));
}

TEST_F(OpMenuTest, YearTableOfTheAllYearsRowAloneGivesAnEmptyList)
{
    writeLabels({QStringLiteral("全年度")}, {QStringLiteral("民法")});
    start();
    // Once the all-years row is dropped, nothing is left. An empty QComboBox has current index -1
    // and therefore an empty current text.
    EXPECT_EQ(menu->cmbNendo->count(), 0);
    EXPECT_EQ(menu->cmbNendo->currentText(), QString());
}

TEST_F(OpMenuTest, AnswersBoxKeepsTheExplanationsTickWhileItDisablesIt)
{
    start();
    // Runs the same toggling from both starting states of the explanations box.
    for (bool explanations : {true, false}) {
        SCOPED_TRACE(explanations);
        menu->chkKaisetu->setChecked(explanations);
        // Unticking the answers box disables the explanations box without changing its tick.
        click(menu->chkKaitou);
        EXPECT_FALSE(menu->chkKaitou->isChecked());
        EXPECT_FALSE(menu->chkKaisetu->isEnabled());
        EXPECT_EQ(menu->chkKaisetu->isChecked(), explanations);
        // Ticking the answers box again enables the explanations box, and its tick is still the
        // one set at the start.
        click(menu->chkKaitou);
        EXPECT_TRUE(menu->chkKaisetu->isEnabled());
        EXPECT_EQ(menu->chkKaisetu->isChecked(), explanations);
    }
}

TEST_F(OpMenuTest, NarrowingBoxSwitchesTheFourNarrowingControlsTogether)
{
    start();
    // One click on the narrowing box enables all four narrowing controls together.
    click(menu->chkShiborikomi);
    for (QWidget *w : {static_cast<QWidget *>(menu->chkNendo), static_cast<QWidget *>(menu->chkKamoku),
                       static_cast<QWidget *>(menu->cmbNendo), static_cast<QWidget *>(menu->cmbKamoku)})
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    // The year box is ticked while it is enabled, to show that its tick outlives the disabling
    // below.
    click(menu->chkNendo);
    click(menu->chkShiborikomi);
    for (QWidget *w : {static_cast<QWidget *>(menu->chkNendo), static_cast<QWidget *>(menu->chkKamoku),
                       static_cast<QWidget *>(menu->cmbNendo), static_cast<QWidget *>(menu->cmbKamoku)})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(menu->chkNendo->isChecked());
}

TEST_F(OpMenuTest, SetFilterNarrowsTheSetInUse)
{
    auto questions = fixtures::smallQuestionSet();
    // The apostrophe in this subject name exercises the quoting of text in the filter.
    questions[3].Kamoku_mei = QStringLiteral("O'Neil商法"); // ID 4, 2006
    auto q = opfixture::question(6, 0, 2006, 3, QStringLiteral("O'Neil商法"), 1000);
    // Every case filters on mondai_no < 1000, so this question, numbered 1000, never appears in
    // any result.
    questions.push_back(q); // numbered 1000: never analysed
    // The fixture member already exists when the test body runs, so it is destroyed and built
    // again in the same storage with the edited questions. The destructor must run first.
    install.~Installation();
    new (&install) Installation(questions);
    // The labels are written after the rebuild so that they land in the new edition's database.
    // List positions follow this order: year 0 is 2005 and year 1 is 2006; subject 0 is 民法総則, 1 is
    // 憲法 and 2 is O'Neil商法.
    writeLabels({QStringLiteral("全年度"), QStringLiteral("2005年度"), QStringLiteral("2006年度")},
                {QStringLiteral("民法総則"), QStringLiteral("憲法"), QStringLiteral("O'Neil商法")});
    start();
    struct Case {
        const char *name;
        bool narrowing, byYear, bySubject;
        // Indices into the two combo boxes, not label numbers.
        int year, subject; // list positions
        const char *filter;
        std::vector<qint64> ids;
    };
    // With narrowing off, both ticked boxes are ignored. In "only the subject", subject index 1
    // selects 憲法 and adds kamoku_mei like '憲法', which leaves IDs 2 and 5. In the quoted case, the
    // apostrophe is doubled inside the SQL literal. The last case matches no row and gives an
    // empty set.
    const Case cases[] = {
        {"narrowing off with both boxes ticked", false, true, true, 0, 1, "mondai_no < 1000", {1, 2, 3, 4, 5}},
        {"only the subject", true, false, true, 0, 1, "mondai_no < 1000 and kamoku_mei like '憲法'", {2, 5}},
        {"both",
         true,
         true,
         true,
         0,
         0,
         "mondai_no < 1000 and nendo_nendo like '2005年度' and kamoku_mei like '民法総則'",
         {1}},
        {"a quote in the subject", true, false, true, 1, 2, "mondai_no < 1000 and kamoku_mei like 'O''Neil商法'", {4}},
        {"a year without questions of that subject",
         true,
         true,
         true,
         0,
         2,
         "mondai_no < 1000 and nendo_nendo like '2005年度' and kamoku_mei like 'O''Neil商法'",
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        menu->chkShiborikomi->setChecked(c.narrowing);
        menu->chkNendo->setChecked(c.byYear);
        menu->chkKamoku->setChecked(c.bySubject);
        menu->cmbNendo->setCurrentIndex(c.year);
        menu->cmbKamoku->setCurrentIndex(c.subject);
        // setFilter is read back through rsTakuitu, so rsTarget is pointed at rsTakuitu before
        // each call.
        rsTarget = rsTakuitu;
        menu->setFilter();
        EXPECT_EQ(rsTakuitu->filterText(), QString::fromUtf8(c.filter));
        std::vector<qint64> ids;
        // Walks the filtered set and collects the ID of each row that remains.
        for (rsTakuitu->MoveFirst(); !rsTakuitu->isEOF(); rsTakuitu->MoveNext())
            ids.push_back(rsTakuitu->value(QStringLiteral("ID")).toLongLong());
        // Sorting makes the comparison independent of the order in which the set returns its rows.
        std::sort(ids.begin(), ids.end());
        EXPECT_EQ(ids, c.ids);
    }
}

TEST_F(OpMenuTest, PlacedAtTheStoredPositionAndSavesItWhenClosed)
{
    // Positions are stored as decimal text in twips.
    writeSetting(Key::OpMenuLeft, QStringLiteral("1500"));
    writeSetting(Key::OpMenuTop, QStringLiteral("2250"));
    start();
    // The menu reads the stored twips back unchanged.
    EXPECT_EQ(menu->Left(), 1500);
    EXPECT_EQ(menu->Top(), 2250);
    menu->moveTwipsGeometry(3000, 1800);
    // Unloading the menu writes its current position back to the two settings.
    EXPECT_TRUE(Forms::unload<frmOpMENU>());
    EXPECT_EQ(readSetting(Key::OpMenuLeft), QStringLiteral("3000"));
    EXPECT_EQ(readSetting(Key::OpMenuTop), QStringLiteral("1800"));
}

TEST_F(OpMenuTest, StatuteButtonOpensTheStatuteSearchAndTheMenuStaysUsable)
{
    start();
    // Three OK answers are scripted for any messages the statute search shows.
    ScriptedMsgBox boxes{vbOK, vbOK, vbOK};
    QTest::mouseClick(menu->cmdKensaku, Qt::LeftButton);
    EXPECT_TRUE(Forms::isLoaded<frmJobun>());
    // Unlike the preview, the statute search leaves the menu enabled.
    EXPECT_TRUE(menu->isEnabled());
}

TEST_F(OpMenuTest, PreviewButtonLaysOutTheChosenFormAndDisablesTheMenu)
{
    start();
    // Chooses 記述 for the cards, so the preview must draw from rsKijutu.
    click(menu->optKijutu);
    ScriptedMsgBox boxes;
    QTest::mouseClick(menu->cmdPrev, Qt::LeftButton);
    // The preview button points rsTarget at the chosen set and applies only the base filter,
    // because narrowing is off by default.
    EXPECT_EQ(rsTarget, rsKijutu);
    EXPECT_EQ(rsKijutu->filterText(), QStringLiteral("mondai_no < 1000"));
    EXPECT_TRUE(Forms::isLoaded<frmPrev>());
    // The menu stays disabled while the preview is loaded and becomes enabled again once the
    // preview is unloaded.
    EXPECT_FALSE(menu->isEnabled());
    EXPECT_TRUE(Forms::unload<frmPrev>());
    EXPECT_TRUE(menu->isEnabled());
}
