// Message boxes: scripted answers and records in tests, and the real box
// with its buttons, caption, default and Escape button.
#include <algorithm>
#include "platform/AppTitle.h"
#include "platform/MsgBox.h"
#include "support/Fixtures.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <functional>

namespace {

// Sets a known application title for each test and restores the previous one afterwards, since the
// title is global and captions depend on it.
class MsgBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        previousTitle = AppTitle();
        setAppTitle(QStringLiteral("Qivora過去問題集"));
    }
    void TearDown() override { setAppTitle(previousTitle); }
    QString previousTitle;
};

TEST_F(MsgBoxTest, ScriptedAnswersComeInOrderAndEveryBoxIsRecorded)
{
    // Answers given at construction are used first, in order; answer() appends vbNo after them.
    ScriptedMsgBox script{vbOK, vbCancel};
    script.answer(vbNo);

    // A box given no buttons argument is recorded as vbOKOnly and takes the first scripted answer.
    EXPECT_EQ(MsgBox(QStringLiteral("記述問題はありません。")), vbOK);
    EXPECT_EQ(MsgBox(QStringLiteral(
                         "最新の問題・プログラムはHPでご覧になれます。\r\nOKボタンを押すとHPへ自動ジャンプします。"),
                     vbOKCancel, QStringLiteral("お知らせ")),
              vbCancel);
    EXPECT_EQ(MsgBox(QStringLiteral("削除しますか？"), vbYesNo + vbQuestion + vbDefaultButton2, QStringLiteral("質問")),
              vbNo);

    // count tallies the boxes shown; pending is the number of answers not yet used.
    ASSERT_EQ(script.count(), 3);
    EXPECT_EQ(script.pending(), 0);
    // A box that names no caption shows the application title.
    EXPECT_EQ(script.shown()[0].caption, QStringLiteral("Qivora過去問題集"));
    EXPECT_EQ(script.shown()[0].buttons, int(vbOKOnly));
    EXPECT_EQ(script.shown()[1].caption, QStringLiteral("お知らせ"));
    EXPECT_EQ(
        script.shown()[1].text,
        QStringLiteral("最新の問題・プログラムはHPでご覧になれます。\r\nOKボタンを押すとHPへ自動ジャンプします。"));
    EXPECT_EQ(script.last().buttons, vbYesNo + vbQuestion + vbDefaultButton2);
    EXPECT_EQ(script.last().caption, QStringLiteral("質問"));
    EXPECT_EQ(script.last().answer, int(vbNo));

    // The caption follows the title as it is at the time of the box.
    setAppTitle(QStringLiteral("Zopran問題集"));
    script.answer(vbOK);
    MsgBox(QStringLiteral("エラーです。停止します。"));
    // The caption is taken when the box is shown, not when the script was made.
    EXPECT_EQ(script.last().caption, QStringLiteral("Zopran問題集"));
}

TEST_F(MsgBoxTest, ABoxNobodyExpectedFailsInsteadOfWaiting)
{
    // With an empty script, the first box throws MsgBoxNotScripted instead of showing a real box.
    ScriptedMsgBox script;
    try {
        MsgBox(QStringLiteral("該当する問題がありません！"), vbOKOnly, QStringLiteral("注意"));
        FAIL() << "an unscripted box must not return";
    } catch (const MsgBoxNotScripted &e) {
        EXPECT_EQ(e.box.text, QStringLiteral("該当する問題がありません！"));
        EXPECT_EQ(e.box.caption, QStringLiteral("注意"));
        // The exception message carries the box text, so a failing test names the box it did not
        // expect.
        EXPECT_NE(QString::fromStdString(e.what()).indexOf(QStringLiteral("該当する問題がありません！")), -1);
    }
    // The box that threw is still recorded.
    EXPECT_EQ(script.count(), 1);
}

TEST_F(MsgBoxTest, AnAnswerTheButtonsCannotGiveFails)
{
    struct Case {
        int buttons;
        int answer;
        bool possible;
    };
    // Each answer must be one of the buttons in the given set; a mismatch throws the same
    // exception as a missing answer.
    const Case cases[] = {
        {vbOKOnly, vbOK, true},
        {vbOKOnly, vbCancel, false},
        {vbOKCancel + vbExclamation, vbCancel, true},
        {vbYesNo, vbYes, true},
        {vbYesNo, vbCancel, false},
        {vbYesNoCancel, vbCancel, true},
        {vbAbortRetryIgnore, vbIgnore, true},
        {vbAbortRetryIgnore, vbOK, false},
        {vbRetryCancel, vbRetry, true},
        {vbCancelTryAgainContinue, vbContinue, true},
        {vbCancelTryAgainContinue, vbRetry, false},
    };
    for (const Case &c : cases) {
        // A fresh script is made for each case and destroyed at the end of the iteration, so a
        // case that throws leaves no answers over.
        ScriptedMsgBox script{c.answer};
        if (c.possible) {
            EXPECT_EQ(MsgBox(QStringLiteral("x"), c.buttons), c.answer) << c.buttons << " " << c.answer;
        } else {
            EXPECT_THROW(MsgBox(QStringLiteral("x"), c.buttons), MsgBoxNotScripted) << c.buttons << " " << c.answer;
        }
    }
}

TEST_F(MsgBoxTest, ButtonSetsInTheirOrder)
{
    using V = std::vector<int>;
    // msgBoxAnswers gives the answers of a button set in their order; icon bits such as vbQuestion
    // and vbCritical do not change the list.
    EXPECT_EQ(msgBoxAnswers(vbOKOnly), (V{vbOK}));
    EXPECT_EQ(msgBoxAnswers(vbOKCancel), (V{vbOK, vbCancel}));
    EXPECT_EQ(msgBoxAnswers(vbAbortRetryIgnore), (V{vbAbort, vbRetry, vbIgnore}));
    EXPECT_EQ(msgBoxAnswers(vbYesNoCancel), (V{vbYes, vbNo, vbCancel}));
    EXPECT_EQ(msgBoxAnswers(vbYesNo + vbQuestion), (V{vbYes, vbNo}));
    EXPECT_EQ(msgBoxAnswers(vbRetryCancel + vbCritical), (V{vbRetry, vbCancel}));
    EXPECT_EQ(msgBoxAnswers(vbCancelTryAgainContinue), (V{vbCancel, vbTryAgain, vbContinue}));
}

TEST_F(MsgBoxTest, ScriptsNestAndTheOuterOneResumes)
{
    ScriptedMsgBox outer{vbYes};
    {
        // The inner script takes over while it exists; the outer answer stays queued and is used
        // once inner is destroyed.
        ScriptedMsgBox inner{vbOK};
        EXPECT_EQ(MsgBox(QStringLiteral("inner")), vbOK);
        EXPECT_EQ(inner.count(), 1);
    }
    EXPECT_EQ(MsgBox(QStringLiteral("outer"), vbYesNo), vbYes);
    EXPECT_EQ(outer.count(), 1);
    EXPECT_EQ(outer.last().text, QStringLiteral("outer"));
}

// The real box, driven from a timer while it waits.
class RealMsgBoxTest : public MsgBoxTest {
protected:
    void SetUp() override
    {
        MsgBoxTest::SetUp();
        // Removes any answerer, so MsgBox shows the real QMessageBox.
        setMsgBoxAnswerer(nullptr);
    }
    // Runs `act` on the box once it is up.
    void whenShown(std::function<void(QMessageBox *)> act)
    {
        // A zero timer runs once MsgBox has entered the box's event loop; act is copied into the
        // callback because whenShown returns before the box appears.
        QTimer::singleShot(0, [this, act] { poll(act, 0); });
    }
    void poll(std::function<void(QMessageBox *)> act, int tries)
    {
        // Acts only on a visible QMessageBox; otherwise it retries every 10 ms and fails after 201
        // tries, about two seconds.
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (box && box->isVisible()) {
            act(box);
            return;
        }
        // Stops polling, so a box that never appears ends in a failure rather than an endless
        // chain of timers.
        if (tries > 200) {
            ADD_FAILURE() << "no message box came up";
            return;
        }
        QTimer::singleShot(10, [this, act, tries] { poll(act, tries + 1); });
    }
    static QStringList buttonTexts(QMessageBox *box)
    {
        QStringList out;
        for (QAbstractButton *b : box->buttons())
            out << b->text();
        return out;
    }
};

TEST_F(RealMsgBoxTest, ShowsJapaneseButtonsAndTheCaptionAndReturnsTheClick)
{
    QString title, text;
    QStringList texts;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // The lambda captures locals by reference; they outlive it because MsgBox blocks until the
    // click.
    whenShown([&](QMessageBox *box) {
        title = box->windowTitle();
        text = box->text();
        texts = buttonTexts(box);
        icon = box->icon();
        box->grab().save(fixtures::screenshotPath(QStringLiteral("msgbox_yesnocancel.png")));
        for (QAbstractButton *b : box->buttons()) {
            // Buttons are found by their text, including the mnemonic marker.
            if (b->text() == QStringLiteral("いいえ(&N)"))
                QTest::mouseClick(b, Qt::LeftButton);
        }
    });
    const int result = MsgBox(QStringLiteral("保存しますか？ <b>そのまま</b>"), vbYesNoCancel + vbQuestion);
    EXPECT_EQ(result, int(vbNo));
    EXPECT_EQ(title, QStringLiteral("Qivora過去問題集"));
    // The text comes back exactly as given, markup characters included.
    EXPECT_EQ(text, QStringLiteral("保存しますか？ <b>そのまま</b>"));
    EXPECT_EQ(icon, QMessageBox::Question);
    EXPECT_EQ(texts.size(), 3);
    EXPECT_TRUE(texts.contains(QStringLiteral("はい(&Y)")));
    EXPECT_TRUE(texts.contains(QStringLiteral("キャンセル")));
}

TEST_F(RealMsgBoxTest, EscapeAndEnterFollowCancelAndTheDefaultButton)
{
    struct Case {
        int buttons;
        int key;
        int expected;
    };
    // Escape gives Cancel where the set has it, and the only button when OK stands alone; Return
    // gives the default button, which vbDefaultButton2 and vbDefaultButton3 move to the second and
    // third button.
    const Case cases[] = {
        {vbOKCancel, Qt::Key_Escape, vbCancel},
        {vbOKOnly + vbInformation, Qt::Key_Escape, vbOK},
        {vbOKCancel, Qt::Key_Return, vbOK},
        {vbOKCancel + vbDefaultButton2, Qt::Key_Return, vbCancel},
        {vbYesNo + vbDefaultButton2, Qt::Key_Return, vbNo},
        {vbAbortRetryIgnore + vbDefaultButton3, Qt::Key_Return, vbIgnore},
    };
    for (const Case &c : cases) {
        // c is captured by reference and lives until MsgBox returns.
        whenShown([&](QMessageBox *box) { QTest::keyClick(box, Qt::Key(c.key)); });
        EXPECT_EQ(MsgBox(QStringLiteral("x"), c.buttons, QStringLiteral("注意")), c.expected)
            << "buttons " << c.buttons << " key " << c.key;
    }
}

} // namespace

// The buttons stand on the screen in the designed order, left to right, and
// the first is the default: キャンセル, 再試行, 続行 for the guide box; はい,
// いいえ, キャンセル for a three-way question.
TEST_F(RealMsgBoxTest, ButtonsStandInTheDesignedOrder)
{
    struct Case {
        int buttons;
        QStringList texts;
    };
    const Case cases[] = {
        {vbCancelTryAgainContinue,
         {QStringLiteral("キャンセル"), QStringLiteral("再試行(&T)"), QStringLiteral("続行(&C)")}},
        {vbYesNoCancel, {QStringLiteral("はい(&Y)"), QStringLiteral("いいえ(&N)"), QStringLiteral("キャンセル")}},
        {vbOKCancel, {QStringLiteral("OK"), QStringLiteral("キャンセル")}},
    };
    for (const Case &c : cases) {
        QStringList shown;
        QString defaultText;
        whenShown([&](QMessageBox *box) {
            QList<QAbstractButton *> buttons = box->buttons();
            // Sorted by x, since buttons() need not follow the order on screen.
            std::sort(buttons.begin(), buttons.end(),
                      [](QAbstractButton *a, QAbstractButton *b) { return a->x() < b->x(); });
            for (QAbstractButton *b : buttons)
                shown << b->text();
            defaultText = box->defaultButton() ? box->defaultButton()->text() : QString();
            // Clicking the default button closes the box, so MsgBox returns and the next case can
            // run.
            box->defaultButton()->click();
        });
        MsgBox(QStringLiteral("order"), c.buttons, QStringLiteral("ご案内"));
        EXPECT_EQ(shown, c.texts);
        EXPECT_EQ(defaultText, c.texts.front());
    }
}
