// The explanation window: the explanation of one statement or answer row of
// the current question, narrowed, with a numbered note for each textbook
// reference, the jump buttons following the references, the textbook area
// and help button hidden, and its geometry kept.
#include "SideWindowTest.h"

#include "drill/frmKaisetu.h"
#include "drill/logic/KihonText.h"
#include "platform/Forms.h"
#include "platform/MsgBox.h"
#include "platform/SettingKeys.h"

#include <QMdiSubWindow>
#include <QTest>
#include <gtest/gtest.h>

using namespace tesserin;

using namespace sidewindows;

namespace {

// The first multiple-choice row is ID 3, the first written row ID 102.
std::vector<QuestionRecord> explanationQuestions()
{
    // Only rows 3 and 102 get explanation text of their own here; every other row keeps the text
    // the shared small set gives it.
    std::vector<QuestionRecord> questions = fixtures::smallQuestionSet(true);
    for (QuestionRecord &q : questions) {
        if (q.ID == 3) {
            // One reference uses full-width marks and the other ASCII marks. The test expects both
            // in the same narrowed form, so the text is narrowed before references are found. The
            // "\r\n" comes back from the box as "\n".
            q.T_Kaisetu[0] = u("正しい。判例は時効の援用を当事者に限る＃＃民法－１２＃＃総則＃＃。"
                               "\r\n詳しくは##民法-15##時効##を参照。");
            q.T_Kaisetu[1] = u("誤り。ケース・スタディ参照。");
            // Eleven references: one more than the ten RefText slots (1 to 10) and more than twice
            // the five jump buttons.
            QString eleven = u("十一の参照");
            for (int n = 1; n <= 11; ++n)
                eleven += QStringLiteral("##p-%1##q##").arg(n);
            q.T_Kaisetu[2] = eleven;
        }
        if (q.ID == 102) {
            q.K_Kaisetu[1] = u("記述の解説。##民法-40##代理##");
        }
    }
    return questions;
}

// Each test starts with rsTarget on the multiple-choice set at ID 3, the row whose explanations
// were set above.
class KaisetuTest : public SideWindowTest {
protected:
    void SetUp() override
    {
        SideWindowTest::SetUp();
        open(explanationQuestions());
    }

    // Buttons 0 to enabled-1 must be enabled and the rest disabled; with two references, buttons 0
    // and 1 are enabled and buttons 2 to 4 are not.
    static void expectJumpButtons(const frmKaisetu &k, int enabled)
    {
        for (int b = 0; b < frmKaisetu::kJumpButtons; ++b)
            EXPECT_EQ(k.cmdJumpText[b]->isEnabled(), b < enabled) << "button " << b;
    }
};

} // namespace

TEST_F(KaisetuTest, ExplanationWithTwoReferencesShowsTwoNotesAndEnablesTwoJumpButtons)
{
    ASSERT_EQ(currentId(), 3);
    frmKaisetu &k = form<frmKaisetu>();
    k.Kaisetu(0);

    EXPECT_TRUE(k.isMdiChild());
    EXPECT_TRUE(k.Visible());
    EXPECT_EQ(k.windowTitle(), u("解説"));
    const QString r1 = u("##民法-12##総則##");
    const QString r2 = u("##民法-15##時効##");
    EXPECT_EQ(k.txtKaisetu->toPlainText(), u("正しい｡判例は時効の援用を当事者に限る") + referenceNote(1, r1) +
                                               u("｡\n詳しくは") + referenceNote(2, r2) + u("を参照｡"));
    // RefText is used from index 1, so slot 0 stays empty and slot n holds the reference behind
    // note n.
    EXPECT_EQ(k.RefText[0], QString());
    EXPECT_EQ(k.RefText[1], r1);
    EXPECT_EQ(k.RefText[2], r2);
    EXPECT_EQ(k.RefText[3], QString());
    expectJumpButtons(k, 2);
    // Frame2 and cmdAcrobat are enabled because there are references, yet both stay hidden, as
    // checked below.
    EXPECT_TRUE(k.Frame2->isEnabled());
    EXPECT_TRUE(k.cmdAcrobat->isEnabled());
    // The textbook area and the help button stay hidden.
    EXPECT_FALSE(k.Frame2->isVisible());
    EXPECT_FALSE(k.cmdHelp->isVisible());
    EXPECT_TRUE(k.txtKaisetu->isVisible());

    // The window is an MDI child, so its sub-window frame is captured and not the bare widget.
    keepShot(k.subWindow(), QStringLiteral("frmKaisetu.png"));

    // The next explanation without references clears them all.
    k.Kaisetu(1);
    // The narrowing reaches katakana and the middle dot as well as the punctuation.
    EXPECT_EQ(k.txtKaisetu->toPlainText(), u("誤り｡ｹｰｽ･ｽﾀﾃﾞｨ参照｡"));
    for (const QString &ref : k.RefText)
        EXPECT_EQ(ref, QString());
    expectJumpButtons(k, 0);
    EXPECT_FALSE(k.Frame2->isEnabled());
    EXPECT_FALSE(k.cmdAcrobat->isEnabled());
}

// The eleventh reference finds no RefText slot, but its note is still numbered 11 in the text. All
// five jump buttons are enabled because there are more references than buttons.
TEST_F(KaisetuTest, ElevenReferencesKeepTenAndTheNotesCountOn)
{
    frmKaisetu &k = form<frmKaisetu>();
    k.Kaisetu(2);
    for (int n = 1; n <= 10; ++n)
        EXPECT_EQ(k.RefText[n], QStringLiteral("##p-%1##q##").arg(n));
    expectJumpButtons(k, 5);
    const QString shown = k.txtKaisetu->toPlainText();
    EXPECT_TRUE(shown.endsWith(referenceNote(11, QStringLiteral("##p-11##q##"))));
    EXPECT_TRUE(shown.startsWith(u("十一の参照") + referenceNote(1, QStringLiteral("##p-1##q##"))));
}

// The window reads the set rsTarget points to at each call, not the set it was loaded with, so
// changing the menu's form between calls changes the field read.
TEST_F(KaisetuTest, TheMenusQuestionFormChoosesTheFieldAtEachCall)
{
    frmKaisetu &k = form<frmKaisetu>();
    frmMenu &m = *Forms::loaded<frmMenu>();
    m.optKijutu->setChecked(true);
    // The same switch that open() makes for the written set.
    rsTarget = rsKijutu;
    m.Adodc1->setRecordset(rsTarget);
    rsTarget->MoveFirst();
    ASSERT_EQ(currentId(), 102);
    k.Kaisetu(0);
    EXPECT_EQ(k.txtKaisetu->toPlainText(), u("記述解説2"));
    k.Kaisetu(1);
    EXPECT_EQ(k.txtKaisetu->toPlainText(), u("記述の解説｡") + referenceNote(1, u("##民法-40##代理##")));
    expectJumpButtons(k, 1);
    // Back at a multiple-choice form, the T fields are read again.
    m.optGosya->setChecked(true);
    rsTarget = rsTakuitu;
    m.Adodc1->setRecordset(rsTarget);
    rsTarget->MoveFirst();
    // The fixture's text for the fourth explanation of question 3.
    k.Kaisetu(3);
    EXPECT_EQ(k.txtKaisetu->toPlainText(), u("問3の解説4"));
}

TEST_F(KaisetuTest, WithoutACurrentRowTheBoxIsEmptiedAndNothingBreaks)
{
    frmKaisetu &k = form<frmKaisetu>();
    k.Kaisetu(0);
    // MoveLast then MoveNext leaves rsTarget past its end with no current row. The call must empty
    // the box, not keep the previous explanation.
    rsTarget->MoveLast();
    rsTarget->MoveNext();
    ASSERT_TRUE(rsTarget->isEOF());
    k.Kaisetu(1);
    EXPECT_EQ(k.txtKaisetu->toPlainText(), QString());
}

TEST_F(KaisetuTest, HelpButtonShowsItsSevenLines)
{
    frmKaisetu &k = form<frmKaisetu>();
    EXPECT_EQ(k.cmdHelp->text(), u("ヘルプ"));
    EXPECT_EQ(k.cmdHelp->toolTip(), u("うまく検索できない場合はこのボタンを押してください。"));
    // Each box is answered with vbOK and recorded instead of being shown.
    ScriptedMsgBox boxes{vbOK};
    k.cmdHelp_Click();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().caption, u("ヘルプ"));
    EXPECT_EQ(boxes.last().buttons, vbOKOnly);
    EXPECT_EQ(boxes.last().text,
              u("正常な動作にはPDFファイルの関連づけがAcrobatReader8に設定されている必要があります。\r\n"
                "自動で検索が出来ない場合は、左のボタンからAcrobatReader8をインストールするか、\r\n"
                "クリップボードに記憶されている文字を手動で貼り付けて検索をしてください。\r\n"
                "また、お使いのパソコンによってはAcrobatの起動や検索に時間がかかる場合がありますので、\r\n"
                "ボタンを押した後、しばらくお待ちいただきますようお願いいたします。\r\n"
                "＃　この機能はGrandelバージョンだけの機能です。\r\n"
                "＃　Grandelハージョン以外ではテキストはありませんのでご注意ください。"));
    // The installer button has nothing to start here and says nothing.
    k.cmdAcrobat_Click();
    EXPECT_EQ(boxes.count(), 1);
}

// Twips are compared exactly here because these designed values convert without loss.
TEST_F(KaisetuTest, ControlsAsDesigned)
{
    frmKaisetu &k = form<frmKaisetu>();
    struct Place {
        QWidget *w;
        QRect twips;
    };
    const Place places[] = {
        {k.Frame2, {240, 2640, 7095, 855}},        {k.cmdJumpText[0], {120, 360, 615, 375}},
        {k.cmdJumpText[4], {3000, 360, 615, 375}}, {k.cmdAcrobat, {3840, 360, 3015, 375}},
        {k.cmdHelp, {7560, 3000, 855, 375}},
    };
    for (const Place &p : places)
        EXPECT_EQ(twipsRect(p.w), p.twips) << p.w->objectName().toStdString();
    EXPECT_EQ(k.Frame2->title(), u("基本テキストを読む"));
    for (int b = 0; b < frmKaisetu::kJumpButtons; ++b) {
        EXPECT_EQ(k.cmdJumpText[b]->text(), QStringLiteral("※%1").arg(b + 1));
        EXPECT_EQ(k.cmdJumpText[b]->toolTip(), u("※番号の詳細な説明を基本テキストの該当箇所にジャンプして読みます。"));
    }
    EXPECT_EQ(k.cmdAcrobat->text(), u("AcrobatReaderをインストールする"));
    EXPECT_EQ(k.palette().color(QPalette::Window), QColor(224, 224, 224));
}

// The frame is the window less 360 twips in width and 720 in height. The steps trace the rule:
// 9000 x 4005 gives 8640 x 3285. A width of 450 leaves the frame width as it was, and 465 gives
// 105. A height of 705 would give -15 and is held at 0, and 690 leaves the height as it was. The
// checks are made after rounding to pixels.
TEST_F(KaisetuTest, GeometryFromSettingsTheResizeRuleAndThePositionKept)
{
    frmKaisetu &k = form<frmKaisetu>();
    // First opening: the defaults; the explanation fills the frame.
    EXPECT_EQ(pixels(k.twipsGeometry()), pixels(QRect(1000, 1000, 6500, 6500)));
    EXPECT_EQ(pixels(twipsRect(k.Frame1)), pixels(QRect(120, 120, 6140, 5780)));
    EXPECT_EQ(pixels(twipsRect(k.txtKaisetu)), pixels(QRect(0, 0, 6140, 5780)));

    struct Step {
        int width, height;
        QSize frame;
    };
    const Step steps[] = {
        {9000, 4005, {8640, 3285}},
        {450, 705, {8640, 0}}, // the width fails its test and stays; the height is held at 0
        {465, 690, {105, 0}},  // the height fails its test and stays
        {480, 735, {120, 15}},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(QStringLiteral("%1 x %2").arg(s.width).arg(s.height).toStdString());
        k.setTwipsGeometry(k.Left(), k.Top(), s.width, s.height);
        ASSERT_EQ(k.twipsGeometry().size(), QSize(s.width, s.height));
        EXPECT_EQ(pixels(twipsRect(k.Frame1).size()), pixels(s.frame));
        EXPECT_EQ(pixels(twipsRect(k.txtKaisetu).size()), pixels(s.frame));
    }

    // Closing writes the window's last geometry into the four Kaisetu settings.
    k.setTwipsGeometry(1500, 750, 9000, 4500);
    k.close();
    flushDeletes();
    EXPECT_FALSE(Forms::isLoaded<frmKaisetu>());
    EXPECT_EQ(readSetting(Key::KaisetuLeft), u("1500"));
    EXPECT_EQ(readSetting(Key::KaisetuTop), u("750"));
    EXPECT_EQ(readSetting(Key::KaisetuWidth), u("9000"));
    EXPECT_EQ(readSetting(Key::KaisetuHeight), u("4500"));

    // The next explanation loads the window again where it was.
    frmKaisetu &again = form<frmKaisetu>();
    again.Kaisetu(0);
    EXPECT_EQ(again.twipsGeometry(), QRect(1500, 750, 9000, 4500));
    EXPECT_EQ(twipsRect(again.Frame1).size(), QSize(8640, 3780));

    // Closed while minimized: the stored geometry stays.
    again.setTwipsGeometry(300, 300, 7000, 7000);
    again.subWindow()->showMinimized();
    again.close();
    flushDeletes();
    EXPECT_EQ(readSetting(Key::KaisetuLeft), u("1500"));
    EXPECT_EQ(readSetting(Key::KaisetuWidth), u("9000"));
}
