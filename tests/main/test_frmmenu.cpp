// The study menu: loading from the question database, the selection buttons
// starting question sets, the options kept per edition, the time limit, the
// edition without written questions, the return to the menu, the claim it
// keeps on the database and the ways the menu ends the program.
#include "controls/SCommandButton.h"
#include "drill/frmKijutu.h"
#include "drill/frmTakuitu.h"
#include "main/Globals.h"
#include "main/frmMain.h"
#include "main/frmMenu.h"
#include "platform/BindingSource.h"
#include "platform/Database.h"
#include "platform/Forms.h"
#include "platform/MsgBox.h"
#include "platform/Paths.h"
#include "platform/Runtime.h"
#include "platform/SettingKeys.h"
#include "platform/Settings.h"
#include "series/DatabaseInUse.h"
#include "support/EditionFixture.h"
#include "support/OptionClicks.h"
#include "support/Waits.h"

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QApplication>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <gtest/gtest.h>
#include <cstdio>
#include <functional>
#include <set>

using namespace tesserin;

namespace {

// Title of the fixture edition; it names the settings section and the captions of some messages.
const QString kTitle = fixtures::editionTitle();

// Installs edition tst with the small question set before each test; menu() then loads the study
// menu on that data.
class MenuTest : public fixtures::EditionTest {
protected:
    void SetUp() override
    {
        EditionTest::SetUp();
        // The tests below count on this set: five multiple-choice rows, two written ones, three
        // subjects, sixteen year rows and two themes.
        useEdition(QStringLiteral("tst"), kTitle, fixtures::smallQuestionSet(true));
    }

    // A real mouse click, so the button goes through press and release as it would for a learner.
    static void click(QPushButton *button) { QTest::mouseClick(button, Qt::LeftButton); }

    // Back to the menu the way the multiple-choice window's 戻る does.
    void returnFromTakuitu()
    {
        ASSERT_TRUE(Forms::isLoaded<frmTakuitu>());
        click(Forms::loaded<frmTakuitu>()->cmdMenu);
        // flushDeletes runs the deferred deletions, so the unloaded question window is gone before
        // the next check.
        flushDeletes();
    }

    // Reads a setting of the current edition.
    QString stored(const SettingKey &key) { return readSetting(key); }
};

} // namespace

// ---- loading ------------------------------------------------------------------

TEST_F(MenuTest, LoadFillsTheButtonColumnsFromTheLabelTables)
{
    frmMenu &m = menu();
    EXPECT_EQ(m.windowTitle(), QStringLiteral("学習メニュー"));
    EXPECT_TRUE(m.isMdiChild());
    // The menu sits at the top left of the child area.
    EXPECT_EQ(twipsRect(&m).topLeft(), QPoint(0, 0));

    const char *subjects[] = {"民法", "憲法", "商法"};
    for (int i = 0; i < frmMenu::kSubjectButtons; ++i) {
        SCOPED_TRACE(i);
        // The three subjects fill buttons 0 to 2; the other buttons are blank and disabled, and
        // all share one tooltip.
        EXPECT_EQ(m.cmdKamoku[i]->text(), i < 3 ? QString::fromUtf8(subjects[i]) : QString());
        EXPECT_EQ(m.cmdKamoku[i]->isEnabled(), i < 3);
        EXPECT_EQ(m.cmdKamoku[i]->toolTip(), QStringLiteral("科目別に出題されます"));
    }
    // Nendo holds 16 rows (全年度, 1994 .. 2008): buttons 16 to 22 stay empty.
    EXPECT_EQ(m.cmdNendo[0]->text(), QStringLiteral("全年度"));
    // Row 12 is 2005: row 0 is all years, and rows 1 onward count up from 1994, so 1994 + 11.
    EXPECT_EQ(m.cmdNendo[12]->text(), QStringLiteral("2005年度"));
    EXPECT_EQ(m.cmdNendo[15]->text(), QStringLiteral("2008年度"));
    for (int i = 0; i < frmMenu::kYearButtons; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(m.cmdNendo[i]->isEnabled(), i < 16);
        if (i >= 16) {
            EXPECT_EQ(m.cmdNendo[i]->text(), QString());
        }
    }
    EXPECT_EQ(m.cmdSentaku[0]->text(), QStringLiteral("代理"));
    EXPECT_EQ(m.cmdSentaku[1]->text(), QStringLiteral("空のテーマ"));
    // Only two themes exist, so the third button is off.
    EXPECT_FALSE(m.cmdSentaku[2]->isEnabled());

    // The shared state the load leaves.
    EXPECT_EQ(rsTarget, rsTakuitu);
    // The data control is bound to the same recordset the multiple-choice window reads.
    EXPECT_EQ(m.Adodc1->recordset(), rsTarget);
    // No filter is set after the load, so all five multiple-choice rows count.
    EXPECT_EQ(CurrentFilter, QString());
    EXPECT_EQ(rsTakuitu->RecordCount(), 5);
    EXPECT_EQ(rsKijutu->RecordCount(), 2);
    EXPECT_TRUE(m.optGosya->isChecked());
    EXPECT_TRUE(m.optAll->isChecked());
    EXPECT_TRUE(m.optJunban->isChecked());
    EXPECT_TRUE(m.optKogiNashi->isChecked());
    EXPECT_EQ(m.chkTimeLimit->checkState(), Qt::Unchecked);
    EXPECT_FALSE(m.Timer1->isActive());
    // The interval is one second even though the timer is not running yet.
    EXPECT_EQ(m.Timer1->interval(), 1000);
}

TEST_F(MenuTest, ControlsSitAtTheirPlacesAndThoseBeyondTheEdgeTakeNoFocus)
{
    frmMenu &m = menu();
    // The size is 740 by 655 pixels; the places below are in twips, 15 to a pixel as the other
    // geometry tests assume.
    EXPECT_EQ(m.size(), QSize(740, 655));
    struct Place {
        QWidget *w;
        QRect twips;
    };
    const Place places[] = {
        {m.Frame1, {120, 120, 2415, 8415}},        {m.Frame4, {8040, 120, 2895, 6735}},
        {m.cmdKamoku[15], {120, 7920, 2175, 375}}, {m.cmdNendo[0], {120, 720, 2175, 375}},
        {m.cmdNendo[2], {120, 1320, 2055, 180}},   {m.cmdNendo[4], {120, 1200, 2175, 180}},
        {m.cmdNendo[8], {120, 1200, 2175, 375}},   {m.cmdNendo[9], {120, 1680, 2175, 375}},
        {m.cmdNendo[22], {120, 7920, 2175, 375}},  {m.txtKeyWord, {120, 5520, 2655, 375}},
        {m.cmdEnd, {9120, 8640, 1815, 855}},       {m.Image4, {0, 4800, 2310, 510}},
        {m.optItimon, {11400, 2640, 1815, 180}},   {m.chkTimeLimit, {120, 360, 1815, 255}},
    };
    for (const Place &p : places)
        EXPECT_EQ(twipsRect(p.w), p.twips) << p.w->objectName().toStdString();
    // These two exist but stay hidden.
    EXPECT_TRUE(m.cmdNendo[1]->isHidden());
    EXPECT_TRUE(m.cmdLMS->isHidden());
    for (QWidget *w : {static_cast<QWidget *>(m.optItimon), static_cast<QWidget *>(m.optKogiAri),
                       static_cast<QWidget *>(m.optKogiNashi), static_cast<QWidget *>(m.chkTimeLimit)})
        EXPECT_EQ(w->focusPolicy(), Qt::NoFocus) << w->objectName().toStdString();
    // The pictures are loaded with the form.
    EXPECT_FALSE(m.Image1->pixmap().isNull());
    EXPECT_FALSE(m.Image7->pixmap().isNull());
}

TEST_F(MenuTest, LabelTablesLongerThanTheColumnsStopAtTheLastButton)
{
    {
        // Inside a block, so this connection is released before the menu opens the database.
        auto c = Connection::create(nativePath(DataPath + DbFileName), fixtures::password());
        // Adds subjects 4 to 20, making twenty, and years up to 2020, making twenty-eight year
        // rows: more than the 16 and 23 buttons.
        for (int k = 4; k <= 20; ++k)
            insertSubject(*c, k, QStringLiteral("科目%1").arg(k));
        for (int y = 2009; y <= 2020; ++y)
            insertYear(*c, QStringLiteral("%1年度").arg(y));
    }
    frmMenu &m = menu();
    // The 16th subject fills the last button; subjects 17 to 20 find no button.
    EXPECT_EQ(m.cmdKamoku[15]->text(), QStringLiteral("科目16"));
    // Button 22 shows row 22. Rows 16 onward are 2009 and later, so row 22 is 2009 + 6 = 2015.
    EXPECT_EQ(m.cmdNendo[22]->text(), QStringLiteral("2015年度"));
    for (QPushButton *b : m.cmdNendo)
        EXPECT_TRUE(b->isEnabled());
}

// ---- selection buttons ----------------------------------------------------------

TEST_F(MenuTest, EachSelectionStartsTheQuestionWindowOnItsRows)
{
    struct Case {
        const char *name;
        std::function<void(frmMenu &)> select;
        const char *filter; // nullptr: not compared here (pinned by the filter tests)
        int rows;
        QString firstSubject;
    };
    // Each case picks rows a different way and states the filter, the row count and the first
    // row's subject the question window should show.
    const Case cases[] = {
        {"year 2005 (cmdNendo 12)", [](frmMenu &m) { click(m.cmdNendo[12]); }, "Main_Nendo = ' 2005'", 2,
         QStringLiteral("民法総則")},
        {"all years", [](frmMenu &m) { click(m.cmdNendo[0]); }, "", 5, QStringLiteral("民法総則")},
        {"subject", [](frmMenu &m) { click(m.cmdKamoku[1]); }, "Kamoku_mei like '*憲法*'", 2, QStringLiteral("憲法")},
        {"keyword with a quote",
         [](frmMenu &m) {
             // The apostrophe is doubled inside the filter's quoted pattern, as the expected
             // filter shows.
             m.txtKeyWord->setText(QStringLiteral("O'Neil"));
             press(m.cmdKeyWord);
         },
         "T1_Mondai like '*O''Neil*'or T2_Mondai like '*O''Neil*'or T3_Mondai like '*O''Neil*'"
         "or T4_Mondai like '*O''Neil*'or T5_Mondai like '*O''Neil*'",
         1, QStringLiteral("商法")},
        {"empty keyword", [](frmMenu &m) { press(m.cmdKeyWord); }, "", 5, QStringLiteral("民法総則")},
        {"theme with unused slots", [](frmMenu &m) { click(m.cmdSentaku[0]); }, nullptr, 2, QStringLiteral("商法")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh scripted box per case; none should appear.
        ScriptedMsgBox boxes;
        frmMenu &m = menu();
        c.select(m);
        EXPECT_EQ(boxes.count(), 0);
        if (c.filter) {
            EXPECT_EQ(CurrentFilter, QString::fromUtf8(c.filter));
        }
        EXPECT_EQ(rsTarget, rsTakuitu);
        EXPECT_EQ(rsTarget->RecordCount(), c.rows);
        EXPECT_EQ(rsTarget->position(), 0) << "the window opens on the first row";
        // RndPos is set to 1000, and RndRange to the last row index: with 5 rows, 4.
        EXPECT_EQ(RndPos, 1000);
        EXPECT_EQ(RndRange, c.rows - 1);

        frmTakuitu *t = Forms::loaded<frmTakuitu>();
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(t->Visible());
        EXPECT_FALSE(m.Visible()) << "the menu hides";
        // The main window is enabled again once the question window is up.
        EXPECT_TRUE(form<frmMain>().isEnabled());
        // The shown window is the active child window and takes the keys.
        ASSERT_NE(t->subWindow(), nullptr);
        EXPECT_EQ(t->subWindow()->mdiArea()->activeSubWindow(), t->subWindow());
        EXPECT_TRUE(t->isAncestorOf(QApplication::focusWidget())) << "focus on the question window";
        EXPECT_EQ(t->txtKamoku->text(), c.firstSubject);
        EXPECT_EQ(t->txtSyutudai->toPlainText(), rsTarget->text(QStringLiteral("T_Syutudai")));
        EXPECT_EQ(t->txtMondaiNo->text(), rsTarget->text(QStringLiteral("Mondai_No")));
        EXPECT_EQ(t->txtKitakuText->text(), QStringLiteral("択一式"));
        // Each case goes back to the menu, so the next selection starts from the menu.
        returnFromTakuitu();
        EXPECT_TRUE(m.Visible());
        EXPECT_FALSE(Forms::isLoaded<frmTakuitu>());
    }
}

TEST_F(MenuTest, YearFilterSelectsOnlyThatYear)
{
    frmMenu &m = menu();
    click(m.cmdNendo[12]);
    ASSERT_EQ(rsTarget->RecordCount(), 2);
    QLineEdit *nendo = Forms::loaded<frmTakuitu>()->txtNendo;
    EXPECT_EQ(nendo->text(), QStringLiteral("2005年度"));
    // The window loads while the main window is switched off; its boxes
    // still show their text in the normal colour afterwards.
    EXPECT_LT(nendo->palette().color(QPalette::Active, QPalette::Text).lightness(), 100);
    for (rsTarget->MoveFirst(); !rsTarget->isEOF(); rsTarget->MoveNext())
        EXPECT_EQ(rsTarget->value(QStringLiteral("Main_Nendo")).toInt(), 2005);
}

TEST_F(MenuTest, WrittenFormSearchesOnlyTheWrittenQuestionText)
{
    frmMenu &m = menu();
    m.optKijutu->setChecked(true);
    m.txtKeyWord->setText(QStringLiteral("時効"));
    press(m.cmdKeyWord);
    // In the written form only K_Mondai is searched, and rsKijutu becomes the target.
    EXPECT_EQ(CurrentFilter, QStringLiteral("K_Mondai like '*時効*'"));
    EXPECT_EQ(rsTarget, rsKijutu);
    EXPECT_EQ(rsTarget->RecordCount(), 1);
    frmKijutu *k = Forms::loaded<frmKijutu>();
    ASSERT_NE(k, nullptr);
    EXPECT_TRUE(k->Visible());
    EXPECT_FALSE(Forms::isLoaded<frmTakuitu>());
    EXPECT_EQ(k->txtMondai->toPlainText(), QStringLiteral("取得時効の要件を述べなさい。"));
    EXPECT_EQ(k->txtSyutudai->toPlainText(), QStringLiteral("記述問題2"));
    EXPECT_EQ(k->txtNendo->text(), QStringLiteral("2006年度"));

    // Its menu button brings the menu back, reloaded: the form is 択一式 again.
    click(k->cmdMenu);
    flushDeletes();
    EXPECT_FALSE(Forms::isLoaded<frmKijutu>());
    EXPECT_TRUE(m.Visible());
    EXPECT_TRUE(m.optGosya->isChecked());
    EXPECT_FALSE(m.optKijutu->isChecked());
    EXPECT_EQ(m.txtKeyWord->text(), QString());
}

TEST_F(MenuTest, NothingMatchingWarnsAndStaysInTheMenu)
{
    frmMenu &m = menu();
    ScriptedMsgBox boxes{vbOK};
    // The second theme uses none of its keyword slots.
    click(m.cmdSentaku[1]);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, QStringLiteral("該当する問題がありません！"));
    EXPECT_EQ(boxes.last().caption, QStringLiteral("警告"));
    // The low four bits hold the button set; the mask drops any icon flag the warning adds.
    EXPECT_EQ(boxes.last().buttons & 0xF, vbOKOnly);
    EXPECT_TRUE(m.Visible());
    EXPECT_EQ(rsTarget->RecordCount(), 0);
    frmTakuitu *t = Forms::loaded<frmTakuitu>();
    // The question window may be loaded but hidden, or not loaded at all; either way it is not
    // shown.
    EXPECT_TRUE(t == nullptr || !t->Visible()) << "no question window is shown";
    EXPECT_TRUE(form<frmMain>().isEnabled());

    // The next selection starts afresh.
    click(m.cmdNendo[0]);
    EXPECT_EQ(rsTarget->RecordCount(), 5);
    EXPECT_TRUE(Forms::loaded<frmTakuitu>()->Visible());
}

TEST_F(MenuTest, TimeLimitSwitchesProgressBarAndTimerOfTheQuestionWindow)
{
    struct Case {
        Qt::CheckState check;
        bool on;
        bool written;
    };
    for (const Case &c : {Case{Qt::Checked, true, false}, Case{Qt::Unchecked, false, false},
                          Case{Qt::Checked, true, true}, Case{Qt::Unchecked, false, true}}) {
        // The trace value is the check state times ten plus the form. Qt::Checked is 2, so the
        // cases read 20, 0, 21 and 1.
        SCOPED_TRACE(int(c.check) * 10 + int(c.written));
        frmMenu &m = menu();
        m.chkTimeLimit->setCheckState(c.check);
        if (c.written)
            m.optKijutu->setChecked(true);
        click(m.cmdNendo[0]);
        // The written form opens frmKijutu; otherwise frmTakuitu opens.
        Form *window = c.written ? static_cast<Form *>(Forms::loaded<frmKijutu>())
                                 : static_cast<Form *>(Forms::loaded<frmTakuitu>());
        ASSERT_NE(window, nullptr);
        QProgressBar *bar =
            c.written ? Forms::loaded<frmKijutu>()->ProgressBar1 : Forms::loaded<frmTakuitu>()->ProgressBar1;
        QTimer *timer = c.written ? Forms::loaded<frmKijutu>()->Timer1 : Forms::loaded<frmTakuitu>()->Timer1;
        EXPECT_EQ(bar->isHidden(), !c.on);
        EXPECT_EQ(timer->isActive(), c.on);
        EXPECT_EQ(timer->interval(), 1000);
        // The elapsed counter starts from zero whatever the check box says.
        EXPECT_EQ(ElapsedSec, 0);
        // Unloading the question window returns to the menu, which reloads and restores the stored
        // options.
        window->Unload();
        flushDeletes();
        // The check box is stored and restored with the other options.
        EXPECT_EQ(m.chkTimeLimit->checkState(), c.check);
    }
}

// ---- options ------------------------------------------------------------------------

TEST_F(MenuTest, OptionsAreSavedPerEditionAndTheFormAlwaysComesBackAsGosya)
{
    frmMenu &m = menu();
    m.optNotKanpeki->setChecked(true);
    m.optRandom->setChecked(true);
    m.chkTimeLimit->setCheckState(Qt::Checked);
    m.optItimon->setChecked(true);
    click(m.cmdNendo[0]); // go_mondai saves the options
    // Options are stored as the strings True and False; the time limit is stored as 1 when
    // checked.
    EXPECT_EQ(stored(Key::optGosya), QStringLiteral("True"));
    EXPECT_EQ(stored(Key::optItimon), QStringLiteral("True"));
    EXPECT_EQ(stored(Key::optKijutu), QStringLiteral("False"));
    EXPECT_EQ(stored(Key::optAll), QStringLiteral("False"));
    EXPECT_EQ(stored(Key::optNotKanpeki), QStringLiteral("True"));
    EXPECT_EQ(stored(Key::optBoro), QStringLiteral("False"));
    EXPECT_EQ(stored(Key::optJunban), QStringLiteral("False"));
    EXPECT_EQ(stored(Key::optRandom), QStringLiteral("True"));
    EXPECT_EQ(stored(Key::chkTimeLimit), QStringLiteral("1"));
    // The settings live under the application name joined to the edition title by an underscore,
    // in section Settings.
    EXPECT_EQ(ReadSetting(regAppName() + QStringLiteral("_") + kTitle, QStringLiteral("Settings"),
                          QStringLiteral("optNotKanpeki"), QString()),
              QStringLiteral("True"));
    returnFromTakuitu();

    // Every return restores range, order and limit; the form is reset.
    EXPECT_TRUE(m.optNotKanpeki->isChecked());
    EXPECT_FALSE(m.optAll->isChecked());
    EXPECT_TRUE(m.optRandom->isChecked());
    EXPECT_EQ(m.chkTimeLimit->checkState(), Qt::Checked);
    EXPECT_TRUE(m.optGosya->isChecked());
    // optItimon was stored as True but comes back cleared after the return.
    EXPECT_FALSE(m.optItimon->isChecked());

    // A second edition keeps a set of its own.
    useEdition(QStringLiteral("two"), QStringLiteral("第二過去問題集"), fixtures::smallQuestionSet(false));
    m.Form_Load();
    EXPECT_TRUE(m.optAll->isChecked());
    EXPECT_TRUE(m.optJunban->isChecked());
    EXPECT_EQ(m.chkTimeLimit->checkState(), Qt::Unchecked);
    m.optBoro->setChecked(true);
    // Write_Regist saves the options of the current edition only.
    m.Write_Regist();

    // Switching back finds the first edition's options untouched by the second edition's optBoro.
    chooseEdition(QStringLiteral("tst"), kTitle);
    m.Form_Load();
    EXPECT_TRUE(m.optNotKanpeki->isChecked());
    EXPECT_FALSE(m.optBoro->isChecked());
    EXPECT_TRUE(m.optRandom->isChecked());
}

TEST_F(MenuTest, ClickingTheSelectedOptionKeepsItAndEveryOtherGroupAsItWas)
{
    // With the lecture pack in place the lecture option stays selected.
    QFile pack(nativePath(DataPath + QStringLiteral("\\KOR.dat")));
    ASSERT_TRUE(pack.open(QIODevice::WriteOnly));
    pack.close();
    frmMenu &m = menu();
    ScriptedMsgBox boxes;
    m.optItimon->setChecked(true);
    // Clicks each option in each group and checks that clicking the selected one keeps it and that
    // no other group changes.
    fixtures::expectClicksKeepEveryOptionGroup({
        {m.optGosya, m.optKijutu},
        {m.optAll, m.optNotKanpeki, m.optBoro},
        {m.optJunban, m.optRandom},
        {m.optKogiAri, m.optKogiNashi},
    });
    EXPECT_EQ(boxes.count(), 0);
    // The one-statement option belongs to no group: the question-form pair
    // left it as it was, and clearing it leaves the pair alone.
    EXPECT_TRUE(m.optItimon->isChecked());
    m.optItimon->setChecked(false);
    EXPECT_TRUE(m.optKijutu->isChecked());
}

TEST_F(MenuTest, StoredRangeWithoutAllSelectsNotKanpekiAfterEveryReturn)
{
    // The stored range is neither all nor wrong-only. Both on the first load and after each
    // return, the load must select optNotKanpeki and leave optAll and optBoro clear.
    writeSetting(Key::optAll, QStringLiteral("False"));
    writeSetting(Key::optNotKanpeki, QStringLiteral("True"));
    frmMenu &m = menu();
    for (int round = 0; round < 2; ++round) {
        EXPECT_TRUE(m.optNotKanpeki->isChecked());
        EXPECT_FALSE(m.optAll->isChecked());
        EXPECT_FALSE(m.optBoro->isChecked());
        click(m.cmdNendo[0]);
        returnFromTakuitu();
    }
}

TEST_F(MenuTest, EditionWithoutWrittenQuestionsRefusesTheWrittenForm)
{
    // This edition title is one the menu treats as having no written questions.
    chooseEdition(QStringLiteral("tst"), QStringLiteral("Qivora過去問題集"));
    frmMenu &m = menu();
    ScriptedMsgBox boxes{vbOK};
    // A real click, so the option's click handler runs and shows the message.
    QTest::mouseClick(m.optKijutu, Qt::LeftButton);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, QStringLiteral("記述問題はありません。"));
    EXPECT_EQ(boxes.last().caption, QStringLiteral("Qivora過去問題集"));
    // The written option is disabled and the form stays multiple choice.
    EXPECT_FALSE(m.optKijutu->isEnabled());
    EXPECT_TRUE(m.optGosya->isChecked());
    EXPECT_FALSE(m.optKijutu->isChecked());
    // It stays greyed for the rest of the run, also after a reload.
    m.Form_Load();
    EXPECT_FALSE(m.optKijutu->isEnabled());

    // Any other edition takes the written form without a word.
    Forms::clear();
    chooseEdition(QStringLiteral("tst"), kTitle);
    frmMenu &other = menu();
    QTest::mouseClick(other.optKijutu, Qt::LeftButton);
    // Still one box in total: the other edition adds none.
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_TRUE(other.optKijutu->isChecked());
    EXPECT_TRUE(other.optKijutu->isEnabled());
}

// ---- connections -------------------------------------------------------------------

TEST_F(MenuTest, ReturningToTheMenuTwiceLeavesOneLiveConnection)
{
    // Weak pointers record everything handed out without keeping it alive; afterwards only objects
    // still alive can be locked.
    std::vector<std::weak_ptr<Connection>> seen;
    std::vector<std::weak_ptr<Recordset>> sets;
    auto note = [&] {
        seen.push_back(cnQuestions);
        for (const RecordsetPtr &rs : {rsTakuitu, rsKijutu, rsKamoku, rsNendo, rsSentaku})
            sets.push_back(rs);
    };
    frmMenu &m = menu();
    note();
    for (int round = 0; round < 2; ++round) {
        click(m.cmdKamoku[0]);
        note();
        returnFromTakuitu();
        note();
    }
    // The same connection may have been noted more than once.
    std::set<Connection *> distinct;
    for (const auto &c : seen)
        if (auto p = c.lock())
            distinct.insert(p.get());
    // One connection survives all the returns, and it is the one now in cnQuestions.
    EXPECT_EQ(distinct.size(), 1u);
    EXPECT_EQ(*distinct.begin(), cnQuestions.get());
    std::set<Recordset *> liveSets;
    for (const auto &s : sets)
        if (auto p = s.lock())
            liveSets.insert(p.get());
    // Older recordsets of each kind are released on reload, so only the five current ones remain.
    EXPECT_EQ(liveSets.size(), 5u) << "one set of each kind";
}

TEST_F(MenuTest, WritesThroughTheMenusSetsAreReadBackAfterAReturn)
{
    frmMenu &m = menu();
    click(m.cmdNendo[12]);
    // Marks the first 2005 row through the target set.
    rsTarget->Update(QStringLiteral("T1_Hantei"), QStringLiteral("◎"));
    returnFromTakuitu();
    // After the return the menu reads its sets afresh. Filtering on 2005 again reads that row
    // back, which shows the write reached the database.
    rsTakuitu->Filter(QStringLiteral("Main_Nendo = ' 2005'"));
    EXPECT_EQ(rsTakuitu->text(QStringLiteral("T1_Hantei")), QStringLiteral("◎"));
}

// ---- the claim on the database --------------------------------------------------------

namespace {

// What a migration of the edition finds when it tries to take the database:
// InUse while the menu has it open. A claim the menu gave up, or left on a
// file the name no longer names, lets a migration replace the file under it.
MigrationClaim::State migrationOn(const QString &db) { return MigrationClaim(db).state(); }

} // namespace

TEST_F(MenuTest, TheDatabaseStaysClaimedAcrossReturnsToTheMenu)
{
    frmMenu &m = menu();
    // The claim is taken during the load.
    EXPECT_EQ(migrationOn(dbFile()), MigrationClaim::State::InUse) << "after the load";
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        click(m.cmdKamoku[0]);
        returnFromTakuitu();
        // Each return reloads the menu but keeps the claim.
        EXPECT_EQ(migrationOn(dbFile()), MigrationClaim::State::InUse);
    }
}

TEST_F(MenuTest, ADatabaseReplacedUnderItsNameIsClaimedAtTheNextReturn)
{
    frmMenu &m = menu();
    click(m.cmdKamoku[0]);
    // The learner restores a copy over the database by hand meanwhile.
    const QString restored = dbFile() + QStringLiteral(".restored");
    // A fresh database is written under another name and moved over the claimed file; std::rename
    // returns 0 on success.
    fixtures::writeQuestionDb(restored, fixtures::smallQuestionSet());
    ASSERT_EQ(std::rename(QFile::encodeName(restored).constData(), QFile::encodeName(dbFile()).constData()), 0);
    returnFromTakuitu();
    // The return claims the new file now under the same name.
    EXPECT_EQ(migrationOn(dbFile()), MigrationClaim::State::InUse);
}

// ---- failures and ending -------------------------------------------------------------

TEST_F(MenuTest, ADatabaseThatCannotBeOpenedNamesTheFileAndEnds)
{
    // The path the message must name, in native form.
    const QString file = nativePath(DataPath + DbFileName);
    struct Case {
        const char *name;
        std::function<void()> spoil;
    };
    const Case cases[] = {
        {"missing", [&] { QFile::remove(file); }},
        {"not a database",
         [&] {
             // A file of 4096 x bytes, which exists but is no database.
             QFile f(file);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
             f.write(QByteArray(4096, 'x'));
         }},
        {"wrong password",
         [&] {
             fixtures::writeQuestionDb(file, fixtures::smallQuestionSet());
             // The database is intact, but the stored password no longer opens it.
             writeSetting(Key::DbPassword, QStringLiteral("not-the-password"));
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.spoil();
        // Unloads the menu, so form<frmMenu>() runs a fresh load against the spoiled file.
        Forms::clear();
        ScriptedMsgBox boxes{vbOK};
        EndProgramRecorder ends;
        // The load ends the program, which leaves form() as a ProgramEnded exception.
        EXPECT_THROW(form<frmMenu>(), ProgramEnded);
        EXPECT_EQ(ends.count(), 1);
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_TRUE(boxes.last().text.contains(file)) << boxes.last().text.toStdString();
        EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("問題データベース")));
        // The program ends with exit status 1.
        EXPECT_EQ(ends.status(), 1);
    }
}

TEST_F(MenuTest, ALabelTableWithoutItsFieldNamesTheFileAndTheFieldAndEnds)
{
    // The edition's data are damaged: a table the buttons are labelled from
    // lacks the field they show. The load must tell and end, never abort.
    const QString file = nativePath(DataPath + DbFileName);
    struct Case {
        const char *table, *field, *columns, *values;
    };
    // Each case recreates one label table with other columns, so the field its buttons show is
    // missing.
    const Case cases[] = {
        {"Kamoku", "kamoku_mei", "kamoku_code INTEGER, kamoku_name TEXT", "1, '民法'"},
        {"Nendo", "Nendo", "Label TEXT", "'全年度'"},
        {"Sentaku", "Sentaku", "ID INTEGER, Theme TEXT", "1, '代理'"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.table);
        // Each case starts from a sound database.
        fixtures::writeQuestionDb(file, fixtures::smallQuestionSet(true));
        {
            // Opened with the stored password and closed at the end of the block, before the load
            // reads the file.
            auto db = Connection::open(file, databasePassword());
            db->exec(QStringLiteral("DROP TABLE %1").arg(QLatin1String(c.table)));
            db->exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(QLatin1String(c.table), QString::fromUtf8(c.columns)));
            db->exec(
                QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(QLatin1String(c.table), QString::fromUtf8(c.values)));
        }
        Forms::clear();
        ScriptedMsgBox boxes{vbOK};
        EndProgramRecorder ends;
        EXPECT_THROW(form<frmMenu>(), ProgramEnded);
        EXPECT_EQ(ends.count(), 1);
        EXPECT_EQ(ends.status(), 1);
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_TRUE(boxes.last().text.contains(file)) << boxes.last().text.toStdString();
        EXPECT_TRUE(boxes.last().text.contains(QString::fromUtf8(c.field))) << boxes.last().text.toStdString();
        // The message carries the critical flag and only an OK button.
        EXPECT_EQ(boxes.last().buttons, vbOKOnly | vbCritical);
    }
}

TEST_F(MenuTest, ClosingTheMenuSavesTheOptionsAndEndsTheProgram)
{
    frmMenu &m = menu();
    m.optBoro->setChecked(true);
    m.optRandom->setChecked(true);
    EndProgramRecorder ends;
    // Unloading the menu writes the options before the program ends. optAll reads False because
    // optBoro took its place in the group.
    EXPECT_THROW(m.Unload(), ProgramEnded);
    EXPECT_EQ(ends.count(), 1);
    EXPECT_EQ(stored(Key::optBoro), QStringLiteral("True"));
    EXPECT_EQ(stored(Key::optRandom), QStringLiteral("True"));
    EXPECT_EQ(stored(Key::optAll), QStringLiteral("False"));
}

TEST_F(MenuTest, TimerTicksCountSeconds)
{
    frmMenu &m = menu();
    ElapsedSec = 0;
    // A 10 ms interval brings two ticks quickly; each tick adds one to ElapsedSec.
    m.Timer1->setInterval(10);
    m.Timer1->start();
    // Wait for the ticks rather than a fixed time: a loaded machine may
    // deliver fewer ticks in any given span.
    EXPECT_TRUE(QTest::qWaitFor([] { return ElapsedSec >= 2; }, fixtures::kPatienceMs));
    m.Timer1->stop();
    EXPECT_GE(ElapsedSec, 2);
}

// ---- command buttons after a box -------------------------------------------------

// The menu's commands that ask or tell something in a box, clicked with the
// mouse as a learner does: the button is let go while the box is up, and the
// pointer is elsewhere when it is answered (some of them also switch the
// main window off around their work). The button ends in its rest face,
// like a button that was never pressed.
TEST_F(MenuTest, CommandButtonsWhoseClickOpensABoxEndInTheirRestFace)
{
    struct Case {
        const char *name;
        // Pointer to a button member, so one loop can reach the same command on each fresh menu.
        SCommandButton *frmMenu::*button;
        int answer;
        QString keyword; // typed into the keyword box first
    } cases[] = {
        {"memo clear, cancelled", &frmMenu::cmdMemoClear, vbCancel, QString()},
        {"memo clear, done", &frmMenu::cmdMemoClear, vbOK, QString()},
        {"history clear, cancelled", &frmMenu::cmdRirekiClear, vbCancel, QString()},
        {"history clear, done", &frmMenu::cmdRirekiClear, vbOK, QString()},
        {"search that finds nothing", &frmMenu::cmdKeyWord, vbOK, QStringLiteral("該当なしの語")},
        {"option pack not installed", &frmMenu::cmdOP, vbOK, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        frmMain &main = form<frmMain>();
        // A large visible main window, so the whole menu and its buttons lie inside it.
        main.resize(1100, 900);
        main.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
        frmMenu &m = menu();
        m.txtKeyWord->setText(c.keyword);
        SCommandButton *button = m.*c.button;
        // The middle of the button and a point near the menu's top left, both in main window
        // coordinates.
        const QPoint middle = button->mapTo(&main, button->rect().center());
        const QPoint away = m.mapTo(&main, QPoint(2, 2));
        // Makes sure the press lands on the button and the release point misses it.
        ASSERT_EQ(main.childAt(middle), button);
        ASSERT_NE(main.childAt(away), button);

        ScriptedMsgBox boxes{c.answer};
        // Kept to restore the plain scripted answers once the press has been handled.
        const MsgBoxAnswerer scripted = msgBoxAnswerer();
        setMsgBoxAnswerer([&](const QString &text, int buttons, const QString &caption) {
            // Opens a modal box that receives the mouse release at the away point, as if the
            // learner answered it elsewhere.
            fixtures::modalBoxTakingTheRelease(main, away);
            return scripted(text, buttons, caption);
        });
        QTest::mouseMove(main.windowHandle(), middle);
        // Only a press is sent: the release goes to the modal box opened inside the click handler.
        QTest::mousePress(main.windowHandle(), Qt::LeftButton, {}, middle);
        // Restores the plain scripted answerer for the checks and the next case.
        setMsgBoxAnswerer(scripted);

        EXPECT_EQ(boxes.count(), 1);
        // Exactly one box was shown, and the main window is enabled again afterwards.
        EXPECT_TRUE(main.isEnabled());
        // The button's look is back to normal, neither stuck pressed nor hovered.
        EXPECT_EQ(button->lookState(), SCommandButton::LookNormal);
        // The face is the rest face a button of the same height shows.
        const int y = button->height() / 2;
        // Column 4 of the middle row is compared with cmdHelp's face, a button that was never
        // pressed.
        EXPECT_EQ(button->faceImage().pixel(4, y), m.cmdHelp->faceImage().pixel(4, y));
        // Each case needs fresh forms and settings, so the fixture is torn down and set up again
        // inside the loop.
        TearDown();
        SetUp();
    }
}
