// Cards of a real edition from the option menu's button to the printed PDF.
#include "optionpack/CardLayout.h"
#include "optionpack/OpMain.h"
#include "optionpack/frmOpMENU.h"
#include "optionpack/frmPrev.h"
#include "print_fixture.h"
#include "platform/MsgBox.h"
#include "platform/Runtime.h"
#include "test_opmain_fixture.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace tesserinop;

namespace {

// The installation member is built before each test body, so the option menu started by Main finds
// its question set. PrintTest supplies the printed page list and the PDF readers used below.
class CardFlowTest : public printfixture::PrintTest {
protected:
    // Main runs under a ScriptedMsgBox so any startup message is answered without a user.
    frmOpMENU &start()
    {
        ScriptedMsgBox boxes;
        Main();
        frmOpMENU *m = Forms::loaded<frmOpMENU>();
        EXPECT_NE(m, nullptr);
        return *m;
    }
    // Pages count from 1, so 0 means no page holds the text.
    int pageWith(const QString &text)
    {
        for (int n = 1; n <= cards::pageCount(); ++n)
            if (Pages[n].contains(text))
                return n;
        return 0;
    }

    opfixture::Installation install{fixtures::smallQuestionSet(), 2};
    EndProgramRecorder ends;
};

} // namespace

// The menu stays disabled while the preview and then the print form are open. Printing sends pages
// 1 to 5 in order, and only then is the menu enabled again.
TEST_F(CardFlowTest, MultipleChoiceCardsOfTheEditionPrintIntoThePdf)
{
    frmOpMENU &m = start();
    QTest::mouseClick(m.cmdPrev, Qt::LeftButton);
    ASSERT_EQ(cards::pageCount(), 5);
    const int page = pageWith(QStringLiteral("代理に関する"));
    ASSERT_GT(page, 0);
    EXPECT_EQ(
        Pages[page],
        QStringLiteral("民法総則\r\n2005年度　第1問\r\n\r\n代理に関する次の記述のうち、正しいものはどれか。\r\n\r\n"
                       "<1>  無権代理人の行為は追認により有効となる。\r\n\r\n<2>  問1の記述2\r\n\r\n"
                       "----- 解答 -----\r\n\r\n<1>  ×\r\n問1の解説1\r\n\r\n<2>  ○\r\n問1の解説2\r\n\r\n"));
    EXPECT_FALSE(m.isEnabled());
    QTest::mouseClick(Forms::loaded<frmPrev>()->cmdPrint, Qt::LeftButton);
    ASSERT_TRUE(Forms::isLoaded<frmPrint>());
    EXPECT_FALSE(m.isEnabled());
    QTest::mouseClick(Forms::loaded<frmPrint>()->cmdPrint, Qt::LeftButton);
    EXPECT_EQ(printed, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(m.isEnabled());
    EXPECT_EQ(pdfPages(), 5);
    EXPECT_TRUE(pdfText().contains(QStringLiteral("無権代理人の行為は追認により有効となる。")));
}

TEST_F(CardFlowTest, WrittenCardsWithAnswersAndExplanations)
{
    frmOpMENU &m = start();
    // The click lands 8 pixels in from the left edge, on the radio indicator, rather than at the
    // widget's centre.
    QTest::mouseClick(m.optKijutu, Qt::LeftButton, {}, QPoint(8, m.optKijutu->height() / 2));
    ASSERT_TRUE(m.optKijutu->isChecked());
    QTest::mouseClick(m.cmdPrev, Qt::LeftButton);
    ASSERT_EQ(cards::pageCount(), 2);
    const int page = pageWith(QStringLiteral("代理権の濫用"));
    ASSERT_GT(page, 0);
    // The second written answer is empty, so its entry is "<2>  " followed by an empty explanation
    // line and a blank line.
    EXPECT_EQ(
        Pages[page],
        QStringLiteral("民法総則\r\n2005年度　第40問\r\n\r\n記述問題1\r\n\r\n代理権の濫用について述べなさい。\r\n\r\n"
                       "----- 解答 -----\r\n\r\n<1>  模範解答1\r\n記述解説1\r\n\r\n<2>  \r\n\r\n\r\n"));
    // Unloading the preview alone is enough to enable the menu again.
    Forms::unload<frmPrev>();
    EXPECT_TRUE(m.isEnabled());
}
