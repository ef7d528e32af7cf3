// The print window: ranges, the font size, progress, cancel and closing, and
// a real run into a PDF file.
#include "print_fixture.h"
#include "platform/MsgBox.h"
#include "platform/SettingKeys.h"
#include "platform/Settings.h"
#include "support/OptionClicks.h"
#include "support/Waits.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace tesserinop;

using printfixture::PrintTest;

namespace {

void printRange(frmPrint &f, const QString &first, const QString &last)
{
    // Clicks near the left edge of the option, at its circle, then fills the range and starts
    // printing.
    QTest::mouseClick(f.optShitei, Qt::LeftButton, {}, QPoint(5, f.optShitei->height() / 2));
    f.Text5->setText(first);
    f.Text6->setText(last);
    QTest::mouseClick(f.cmdPrint, Qt::LeftButton);
}

} // namespace

TEST_F(PrintTest, LoadsWithAllPagesAndTheDefaultFontSize)
{
    // open() comes from the PrintTest fixture and builds a print window over the given number of
    // pages.
    frmPrint &f = open(12);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("印刷設定"));
    EXPECT_TRUE(f.optALL->isChecked());
    // With all pages chosen, the range shows 1 to the page count and cannot be edited. The font
    // size starts at 11.
    EXPECT_EQ(f.Text5->text(), QStringLiteral("1"));
    EXPECT_EQ(f.Text6->text(), QStringLiteral("12"));
    EXPECT_FALSE(f.Text5->isEnabled());
    EXPECT_FALSE(f.Text6->isEnabled());
    EXPECT_EQ(f.Text7->text(), QStringLiteral("11"));
    QTest::mouseClick(f.optShitei, Qt::LeftButton, {}, QPoint(5, f.optShitei->height() / 2));
    EXPECT_TRUE(f.Text5->isEnabled());
    f.Text7->setText(QStringLiteral("20"));
    // The default button puts the font size back to 11 whatever was typed.
    QTest::mouseClick(f.cmdFontDef, Qt::LeftButton);
    EXPECT_EQ(f.Text7->text(), QStringLiteral("11"));
}

TEST_F(PrintTest, ClickingTheSelectedRangeOptionKeepsIt)
{
    frmPrint &f = open(12);
    fixtures::expectClicksKeepEveryOptionGroup({{f.optALL, f.optShitei}});
}

TEST_F(PrintTest, CaptionsAndToolTips)
{
    frmPrint &f = open(1);
    EXPECT_EQ(f.Frame1->title(), QStringLiteral("印刷範囲指定"));
    EXPECT_EQ(f.Frame1->toolTip(), QStringLiteral("印刷の範囲を指定します"));
    EXPECT_EQ(f.Frame2->title(), QStringLiteral("フォントサイズ"));
    EXPECT_EQ(f.Frame2->toolTip(), QStringLiteral("印刷のフォントサイズを指定します"));
    EXPECT_EQ(f.optALL->text(), QStringLiteral("全ページ印刷"));
    EXPECT_EQ(f.optShitei->text(), QStringLiteral("指定ページ印刷"));
    EXPECT_EQ(f.Label1->text(), QStringLiteral("～"));
    EXPECT_EQ(f.Label2->text(), QStringLiteral("／"));
    EXPECT_EQ(f.cmdFontDef->text(), QStringLiteral("初期値に戻す"));
    EXPECT_EQ(f.cmdFontDef->toolTip(), QStringLiteral("フォントサイズを初期値に戻します"));
    EXPECT_EQ(f.cmdPrint->text(), QStringLiteral("印刷開始"));
    EXPECT_EQ(f.cmdPrint->toolTip(),
              QStringLiteral("用紙などの設定はコントロールパネルのプリンタの設定をご利用ください"));
    EXPECT_EQ(f.cmdCancel->text(), QStringLiteral("キャンセル"));
    EXPECT_EQ(f.cmdCancel->toolTip(), QStringLiteral("キャンセル"));
    EXPECT_EQ(f.RichTextBox1->toolTip(), QStringLiteral("印刷中のページが表示されます"));
}

TEST_F(PrintTest, RangeThreeToFivePrintsThreePagesWithProgressOfTheLastPage)
{
    frmPrint &f = open(8);
    f.moveTwipsGeometry(1200, 1800);
    printRange(f, QStringLiteral("3"), QStringLiteral("5"));
    // Progress is each page's share of the last page: 3/5 gives 60, 4/5 gives 80 and 5/5 gives
    // 100.
    EXPECT_EQ(printed, (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(progress, (std::vector<int>{60, 80, 100}));
    // A finished run unloads the window, re-enables the menu and saves the window's twips
    // position.
    EXPECT_FALSE(Forms::isLoaded<frmPrint>());
    EXPECT_TRUE(menu.isEnabled());
    EXPECT_EQ(pdfPages(), 3);
    EXPECT_EQ(readSetting(Key::PrintLeft), QStringLiteral("1200"));
    EXPECT_EQ(readSetting(Key::PrintTop), QStringLiteral("1800"));
}

TEST_F(PrintTest, BadRangesAskAgainAndPrintNothing)
{
    frmPrint &f = open(8);
    // A first page after the last, and a first page of 0, are both rejected.
    for (const auto &range : {std::make_pair(QStringLiteral("5"), QStringLiteral("3")),
                              std::make_pair(QStringLiteral("0"), QStringLiteral("2"))}) {
        ScriptedMsgBox boxes{vbOK};
        printRange(f, range.first, range.second);
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().text, QStringLiteral("ページ指定をやり直してください。"));
        EXPECT_EQ(boxes.last().caption, QStringLiteral("警告"));
    }
    // No printer is ever made for a rejected range, and the window stays open with the menu still
    // disabled.
    EXPECT_TRUE(printed.empty());
    EXPECT_EQ(printersMade, 0);
    EXPECT_TRUE(Forms::isLoaded<frmPrint>());
    EXPECT_FALSE(menu.isEnabled());
}

TEST_F(PrintTest, AllPagesOfAnEmptySetAskAgain)
{
    frmPrint &f = open(0);
    ScriptedMsgBox boxes{vbOK};
    // All pages of an empty set gives the range 1 to 0, which is rejected like any other bad
    // range.
    QTest::mouseClick(f.cmdPrint, Qt::LeftButton);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, QStringLiteral("ページ指定をやり直してください。"));
    EXPECT_EQ(printersMade, 0);
}

TEST_F(PrintTest, RangeNumbersRoundHalfToEvenAndStopAtTheLastPossiblePage)
{
    struct Case {
        QString first, last;
        int f, l;
        bool ok;
    } cases[] = {
        {QStringLiteral("2.5"), QStringLiteral("3.5"), 2, 4, true},
        {QStringLiteral("0.5"), QStringLiteral("3"), 0, 3, false},
        {QStringLiteral("abc"), QStringLiteral("3"), 0, 3, false},
        {QStringLiteral("9990"), QStringLiteral("20000"), 9990, kPageMax, true},
    };
    for (const Case &c : cases) {
        // The free function takes whether all pages are chosen, the page count and the two box
        // texts. Here the count is 7.
        const PrintRange r = printRange(false, 7, c.first, c.last);
        // 2.5 rounds to 2 and 3.5 rounds to 4. 0.5 rounds to 0, and a text that is not a number
        // reads as 0; both fail. 20000 is cut to kPageMax, and 9990 is accepted even though only 7
        // pages exist.
        EXPECT_EQ(r.first, c.f) << c.first.toStdString();
        EXPECT_EQ(r.last, c.l) << c.last.toStdString();
        EXPECT_EQ(r.ok, c.ok) << c.first.toStdString();
    }
    // With all pages chosen, the boxes are ignored and the range is 1 to 7.
    const PrintRange all = printRange(true, 7, QStringLiteral("5"), QStringLiteral("3"));
    EXPECT_EQ(all.first, 1);
    EXPECT_EQ(all.last, 7);
}

TEST_F(PrintTest, CancelDuringARunStopsAtOnce)
{
    frmPrint &f = open(40);
    // onPage runs after each printed page. Pressing Cancel during page 5 must stop the run there,
    // so only five pages reach the PDF.
    onPage = [](int page) {
        if (page == 5)
            QTest::mouseClick(Forms::loaded<frmPrint>()->cmdCancel, Qt::LeftButton);
    };
    QTest::mouseClick(f.cmdPrint, Qt::LeftButton);
    EXPECT_EQ(printed, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(PrintCancel, 1);
    EXPECT_FALSE(Forms::isLoaded<frmPrint>());
    EXPECT_TRUE(menu.isEnabled());
    EXPECT_EQ(pdfPages(), 5);
}

TEST_F(PrintTest, CloseBoxDuringARunStopsIt)
{
    frmPrint &f = open(40);
    // Closing the window during page 2 ends the run after that page.
    onPage = [](int page) {
        if (page == 2)
            Forms::loaded<frmPrint>()->close();
    };
    QTest::mouseClick(f.cmdPrint, Qt::LeftButton);
    EXPECT_EQ(printed, (std::vector<int>{1, 2}));
    EXPECT_FALSE(Forms::isLoaded<frmPrint>());
    EXPECT_TRUE(menu.isEnabled());
}

TEST_F(PrintTest, CloseBoxBeforePrintingEnablesTheMenu)
{
    frmPrint &f = open(3);
    f.close();
    EXPECT_FALSE(Forms::isLoaded<frmPrint>());
    EXPECT_TRUE(menu.isEnabled());
    // Closing before printing re-enables the menu without making a printer.
    EXPECT_EQ(printersMade, 0);
}

TEST_F(PrintTest, BadFontSizeOrNoPrinterIsReported)
{
    frmPrint &f = open(3);
    // An empty, zero or non-numeric font size each gives one message and makes no printer.
    for (const QString &size : {QStringLiteral(""), QStringLiteral("0"), QStringLiteral("abc")}) {
        ScriptedMsgBox boxes{vbOK};
        f.Text7->setText(size);
        QTest::mouseClick(f.cmdPrint, Qt::LeftButton);
        ASSERT_EQ(boxes.count(), 1) << size.toStdString();
        EXPECT_EQ(boxes.last().text, QStringLiteral("フォントサイズを指定し直してください。"));
    }
    EXPECT_EQ(printersMade, 0);
    f.Text7->setText(QStringLiteral("11"));
    {
        // A job the printer cannot take (here: a folder that is not there).
        pdf = dir.filePath(QStringLiteral("missing/cards.pdf"));
        ScriptedMsgBox boxes{vbOK};
        QTest::mouseClick(f.cmdPrint, Qt::LeftButton);
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("印刷を開始できませんでした。")));
        EXPECT_TRUE(Forms::isLoaded<frmPrint>());
    }
    // With no printer, a different message is shown and nothing is printed.
    noPrinter = true;
    ScriptedMsgBox boxes{vbOK};
    QTest::mouseClick(f.cmdPrint, Qt::LeftButton);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("プリンタが見つかりません。")));
    EXPECT_TRUE(printed.empty());
    EXPECT_TRUE(Forms::isLoaded<frmPrint>());
}

TEST_F(PrintTest, PdfHoldsOneCardPerPageWithItsJapaneseText)
{
    frmPrint &f = open(4);
    f.Text7->setText(QStringLiteral("14"));
    QTest::mouseClick(f.cmdPrint, Qt::LeftButton);
    EXPECT_EQ(pdfPages(), 4);
    const QString text = pdfText();
    EXPECT_TRUE(text.contains(QStringLiteral("民法"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("カード3"))) << text.toStdString();
    // Cards keep to their own pages.
    EXPECT_EQ(text.split(QChar(0x0C)).value(1).contains(QStringLiteral("カード2")), true);
}

TEST_F(PrintTest, FocusSelectsTheWholeBox)
{
    frmPrint &f = open(3);
    // The range boxes take focus only once specified pages is chosen.
    QTest::mouseClick(f.optShitei, Qt::LeftButton, {}, QPoint(5, f.optShitei->height() / 2));
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    for (QLineEdit *box : {f.Text5, f.Text6, f.Text7}) {
        box->deselect();
        // Focus goes to another control first, so each box gains focus by a click-like change and
        // must then select its whole text.
        f.cmdFontDef->setFocus(Qt::MouseFocusReason);
        box->setFocus(Qt::MouseFocusReason);
        EXPECT_FALSE(box->text().isEmpty());
        EXPECT_TRUE(QTest::qWaitFor([&] { return box->selectedText() == box->text(); }, fixtures::kPatienceMs))
            << box->objectName().toStdString();
    }
}
