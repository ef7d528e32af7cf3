// The card preview: opened by the layout, paging, the page box, closing and
// the hand-over to the print window.
#include "optionpack/CardLayout.h"
#include "optionpack/OpGlobals.h"
#include "optionpack/frmPrev.h"
#include "optionpack/frmPrint.h"
#include "cards_fixture.h"
#include "platform/MsgBox.h"
#include "platform/SettingKeys.h"
#include "platform/Settings.h"
#include "support/Waits.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

using namespace tesserinop;

using namespace cardfixture;

namespace {

// The menu is a plain QWidget that serves as the owner whose enabled state the preview switches.
// TearDown clears every form and resets the shared globals, because the laid-out pages live in
// shared state that would otherwise carry into the next test.
class PreviewTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        Forms::clear();
        resetOpGlobals();
    }

    // The option menu's preview button over a set of count cards.
    frmPrev &layOut(int count, const QString &filter = QStringLiteral("mondai_no < 1000"))
    {
        // Builds a new database of count numbered rows on each call.
        db = std::make_unique<CardDb>(numberedRows(count));
        RecordsetPtr set = db->open();
        menu.show();
        // The callback applies the filter when the preview asks for the set and then returns that
        // set.
        frmPrev::previewCards(&menu, cards::CardOptions{true, true, false, 2}, [set, filter] {
            set->Filter(filter);
            return set;
        });
        // Dereferences the loaded preview. Each caller expects previewCards to have loaded it.
        return *Forms::loaded<frmPrev>();
    }

    void click(QPushButton *b) { QTest::mouseClick(b, Qt::LeftButton); }
    // Pressing Return is what makes the page box act on the typed text.
    void typePage(frmPrev &p, const QString &text)
    {
        p.Text1->setText(text);
        QTest::keyClick(p.Text1, Qt::Key_Return);
    }

    QWidget menu;
    std::unique_ptr<CardDb> db;
};

} // namespace

TEST_F(PreviewTest, LayoutDisablesTheMenuAndShowsPageOne)
{
    frmPrev &p = layOut(250);
    EXPECT_FALSE(menu.isEnabled());
    EXPECT_TRUE(p.isVisible());
    // C holds the current page number. With 250 cards there are 250 pages, one card per page.
    EXPECT_EQ(p.C, 1);
    EXPECT_EQ(p.Text1->text(), QStringLiteral("1"));
    EXPECT_TRUE(p.RichTextBox1->toPlainText().startsWith(QStringLiteral("民法\n平成20年度　第1問")));
    EXPECT_EQ(cards::pageCount(), 250);
}

TEST_F(PreviewTest, TheSharedStateResetForgetsTheLaidOutPages)
{
    // After three cards have been laid out, resetting the shared state must bring the count back
    // to 0 and empty the first page.
    layOut(3);
    ASSERT_EQ(cards::pageCount(), 3);
    Forms::clear();
    resetOpGlobals();
    EXPECT_EQ(cards::pageCount(), 0);
    EXPECT_TRUE(Pages[1].isEmpty());
}

TEST_F(PreviewTest, LastNextFirstBack)
{
    frmPrev &p = layOut(250);
    click(p.cmdLast);
    EXPECT_EQ(p.Text1->text(), QStringLiteral("250"));
    EXPECT_TRUE(p.RichTextBox1->toPlainText().contains(QStringLiteral("第250問")));
    // One step past the last page shows page 251, which is blank.
    click(p.cmdFwd);
    EXPECT_EQ(p.Text1->text(), QStringLiteral("251"));
    EXPECT_TRUE(p.RichTextBox1->toPlainText().isEmpty());
    click(p.cmdFirst);
    EXPECT_EQ(p.C, 1);
    // Going back from page 1 stays on page 1.
    click(p.cmdBack);
    EXPECT_EQ(p.Text1->text(), QStringLiteral("1"));
}

TEST_F(PreviewTest, NextStopsAt9999)
{
    frmPrev &p = layOut(3);
    // C is set directly so that only two clicks are needed to reach the limit. The first click
    // gives 9999, and the second stays at 9999.
    p.C = 9998;
    click(p.cmdFwd);
    click(p.cmdFwd);
    EXPECT_EQ(p.Text1->text(), QStringLiteral("9999"));
}

TEST_F(PreviewTest, PageBoxEnter)
{
    frmPrev &p = layOut(250);
    // Entries of 0, 12000 or text that is not a number fall back to page 1. Entries of 120 and
    // 9999 are kept, so any page up to 9999 is accepted even beyond the 250 laid out.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("0"), QStringLiteral("1")},       {QStringLiteral("12000"), QStringLiteral("1")},
        {QStringLiteral("abc"), QStringLiteral("1")},     {QStringLiteral("120"), QStringLiteral("120")},
        {QStringLiteral("9999"), QStringLiteral("9999")},
    };
    for (const auto &c : cases) {
        typePage(p, c.first);
        EXPECT_EQ(p.Text1->text(), c.second) << c.first.toStdString();
    }
    typePage(p, QStringLiteral("120"));
    EXPECT_TRUE(p.RichTextBox1->toPlainText().contains(QStringLiteral("第120問")));
}

TEST_F(PreviewTest, EmptySetShowsAnEmptyPageOneAndPageZeroAtTheEnd)
{
    frmPrev &p = layOut(0);
    EXPECT_EQ(p.Text1->text(), QStringLiteral("1"));
    EXPECT_TRUE(p.RichTextBox1->toPlainText().isEmpty());
    // With no cards the page count is 0, so the last page shown is 0.
    click(p.cmdLast);
    EXPECT_EQ(p.Text1->text(), QStringLiteral("0"));
    EXPECT_TRUE(p.RichTextBox1->toPlainText().isEmpty());
}

TEST_F(PreviewTest, CloseEnablesTheMenuAndSavesThePosition)
{
    frmPrev &p = layOut(2);
    // The position is in twips and is saved when the preview closes.
    p.moveTwipsGeometry(1500, 2250);
    click(p.cmdEnd);
    EXPECT_FALSE(Forms::isLoaded<frmPrev>());
    EXPECT_TRUE(menu.isEnabled());
    EXPECT_EQ(readSetting(Key::PrevLeft), QStringLiteral("1500"));
    EXPECT_EQ(readSetting(Key::PrevTop), QStringLiteral("2250"));
}

TEST_F(PreviewTest, CloseBoxEnablesTheMenu)
{
    frmPrev &p = layOut(2);
    p.close();
    EXPECT_FALSE(Forms::isLoaded<frmPrev>());
    EXPECT_TRUE(menu.isEnabled());
}

// Printing unloads the preview but keeps the menu disabled. It passes the menu to the print
// window, which re-enables it when it closes.
TEST_F(PreviewTest, PrintHandsTheDisabledMenuToThePrintWindow)
{
    frmPrev &p = layOut(4);
    click(p.cmdPrint);
    EXPECT_FALSE(Forms::isLoaded<frmPrev>());
    ASSERT_TRUE(Forms::isLoaded<frmPrint>());
    EXPECT_FALSE(menu.isEnabled());
    frmPrint &print = *Forms::loaded<frmPrint>();
    EXPECT_EQ(print.optionMenu(), &menu);
    // The print window's last-page box starts at the page count, here 4.
    EXPECT_EQ(print.Text6->text(), QStringLiteral("4"));
    print.close();
    EXPECT_TRUE(menu.isEnabled());
}

TEST_F(PreviewTest, CaptionsAndToolTips)
{
    frmPrev &p = layOut(1);
    EXPECT_EQ(p.windowTitle(), QStringLiteral("プレビュー"));
    const struct {
        QWidget *w;
        QString caption, tip;
    } controls[] = {
        {p.cmdFirst, QStringLiteral("|<"), QStringLiteral("最初のページに飛びます")},
        {p.cmdBack, QStringLiteral("<"), QStringLiteral("1ページ戻ります")},
        {p.cmdFwd, QStringLiteral(">"), QStringLiteral("1ページ進みます")},
        {p.cmdLast, QStringLiteral(">|"), QStringLiteral("最終ページに飛びます")},
        {p.cmdPrint, QStringLiteral("印刷"), QStringLiteral("印刷します")},
        {p.cmdEnd, QStringLiteral("閉じる"), QStringLiteral("閉じます")},
    };
    for (const auto &c : controls) {
        // Every control in the table is a QPushButton, so the cast is sound.
        EXPECT_EQ(static_cast<QPushButton *>(c.w)->text(), c.caption);
        EXPECT_EQ(c.w->toolTip(), c.tip);
    }
    EXPECT_EQ(p.Text1->toolTip(), QStringLiteral("ページ数"));
    EXPECT_EQ(p.RichTextBox1->toolTip(), QStringLiteral("プレビュー画面です"));
}

TEST_F(PreviewTest, PageBoxFocusSelectsAll)
{
    frmPrev &p = layOut(3);
    p.Text1->setText(QStringLiteral("123"));
    p.Text1->deselect();
    p.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&p));
    // Focus is moved elsewhere first, so the next call is a real focus change into the page box.
    p.cmdFirst->setFocus(Qt::MouseFocusReason);
    // A click gives the focus without the box's own select-all of Tab.
    p.Text1->setFocus(Qt::MouseFocusReason);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return p.Text1->selectedText() == QStringLiteral("123"); }, fixtures::kPatienceMs));
}

TEST_F(PreviewTest, LayoutPastTheLimitSaysSoAndKeepsThePages)
{
    ScriptedMsgBox boxes{vbOK};
    // kPageMax + 1 rows with an empty filter. The layout must stop at kPageMax pages and say so
    // once.
    frmPrev &p = layOut(kPageMax + 1, QString());
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, cards::limitMessage());
    EXPECT_EQ(cards::pageCount(), kPageMax);
    click(p.cmdLast);
    // The last page kept is 10000, and it shows card 10000.
    EXPECT_EQ(p.Text1->text(), QStringLiteral("10000"));
    EXPECT_TRUE(p.RichTextBox1->toPlainText().contains(QStringLiteral("第10000問")));
}

TEST_F(PreviewTest, LayoutOfASetWithoutTheCardFieldsStopsWithAMessage)
{
    // A set whose rows lack the fields of a card (a damaged query).
    db = std::make_unique<CardDb>(numberedRows(2));
    db->db->exec(QStringLiteral("CREATE TABLE other (a)"));
    db->db->exec(QStringLiteral("INSERT INTO other VALUES (1)"));
    // The set is read from a table without any card fields, so the layout cannot build a card from
    // it.
    RecordsetPtr set = Recordset::open(db->db, QStringLiteral("SELECT * FROM other"));
    ScriptedMsgBox boxes{vbOK};
    menu.show();
    frmPrev::previewCards(&menu, cards::CardOptions{}, [set] { return set; });
    // One message is shown and no pages are laid out, yet the preview still loads and the menu
    // stays disabled until the preview is unloaded.
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_EQ(cards::pageCount(), 0);
    ASSERT_TRUE(Forms::isLoaded<frmPrev>());
    EXPECT_FALSE(menu.isEnabled());
    Forms::unload<frmPrev>();
    EXPECT_TRUE(menu.isEnabled());
}
