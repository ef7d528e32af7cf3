// The edition chooser: which buttons it offers, what a choice records, and
// every way it ends the program.
#include "StartupTestSupport.h"

#include "main/PictureButton.h"
#include "main/frmSelect.h"
#include "platform/MsgBox.h"
#include "platform/Runtime.h"
#include "platform/SettingKeys.h"

#include <QLabel>
#include <QTest>
#include <QTimer>

using namespace tesserin;

namespace {

// Window caption of the chooser and the settings section that the series-wide values such as
// NowRunning and TopMenu_Left are read from.
const char *const kSeries = "Velbrio！シリーズ";

// Collects, in ascending order, the indices of the six edition buttons that are not hidden, so a
// test can compare them against the folders it made.
std::vector<int> shownButtons(frmSelect &f)
{
    std::vector<int> shown;
    for (int i = 0; i < 6; ++i) {
        if (!f.cmdButton[i]->isHidden())
            shown.push_back(i);
    }
    return shown;
}

class FrmSelectTest : public StartupTest {};

} // namespace

TEST_F(FrmSelectTest, OffersOneButtonPerEditionFolder)
{
    // Folder names are matched without regard to letter case, like every
    // name in the program folder.
    struct Case {
        std::vector<const char *> folders;
        std::vector<int> buttons;
    };
    // Buttons 0 to 5 stand for zop, qiv, wym, zop_p, qiv_p and wym_p. Each folder is created with
    // a leading underscore. In the last case "_qiv" matches, while "_qivx" and "__qiv" do not, so
    // only button 1 shows.
    const Case cases[] = {
        {{"qiv"}, {1}},
        {{"zop_p"}, {3}},
        {{"zop", "qiv", "wym", "zop_p", "qiv_p", "wym_p"}, {0, 1, 2, 3, 4, 5}},
        {{"wym", "QIV_P"}, {2, 4}},
        {{"qiv", "qivx", "_qiv"}, {1}},
    };
    for (const Case &c : cases) {
        fixtures::ProgramFolder folder;
        // Each name gets a leading underscore, so "QIV_P" becomes "_QIV_P" and still shows button
        // 4.
        for (const char *name : c.folders)
            ASSERT_TRUE(QDir().mkpath(folder.file(QStringLiteral("_") + QString::fromUtf8(name))));
        frmSelect &f = form<frmSelect>();
        // Reports the first folder name when a case fails.
        EXPECT_EQ(shownButtons(f), c.buttons) << c.folders.front();
        // Unloads the chooser so the next case builds a fresh one that scans its own new program
        // folder.
        Forms::clear();
    }
}

TEST_F(FrmSelectTest, ChoosingQivSetsTheEditionAndNowRunning)
{
    makeEditionFolder(QStringLiteral("qiv"));
    frmSelect &f = form<frmSelect>();
    ASSERT_EQ(shownButtons(f), std::vector<int>{1});
    // The one button is the middle one of the left column.
    EXPECT_EQ(twipsRect(f.cmdButton[1]), QRect(840, 3120, 3855, 735));

    // Main shows the chooser modally; the click comes while it waits.
    EndProgramRecorder ends;
    // showModal blocks in its own event loop. The zero-delay timer queues the click to run inside
    // that loop, and without it the click would never arrive.
    QTimer::singleShot(0, [&f] { QTest::mouseClick(f.cmdButton[1], Qt::LeftButton); });
    f.showModal();

    // A choice does not end the program; it unloads the chooser and records the edition.
    EXPECT_FALSE(ends.ended());
    EXPECT_FALSE(Forms::isLoaded<frmSelect>());
    // The data path joins the program path and the underscore folder with a backslash.
    EXPECT_EQ(DataPath, program.path() + QStringLiteral("\\_qiv"));
    EXPECT_EQ(EditionCode, QStringLiteral("qiv"));
    EXPECT_EQ(setting(kSeries, "NowRunning"), QStringLiteral("Qivora過去問題集"));
}

TEST_F(FrmSelectTest, EveryEditionOnSaleRecordsItsOwnTitle)
{
    struct Case {
        int button;
        const char *code;
        const char *title;
    };
    // Buttons 3 and 5 are left out because choosing them ends the program.
    const Case cases[] = {
        {0, "zop", "Zopora過去問題集"},
        {1, "qiv", "Qivora過去問題集"},
        {2, "wym", "Wymora過去問題集"},
        {4, "qiv_p", "Qivora過去問題集Grandel"},
    };
    for (const Case &c : cases) {
        // Cleared so each case proves that its own click set the path, not an earlier case.
        DataPath.clear();
        makeEditionFolder(QString::fromUtf8(c.code));
        frmSelect &f = form<frmSelect>();
        // Shown modelessly, so the click is handled at once without a modal loop.
        f.Show();
        QTest::mouseClick(f.cmdButton[c.button], Qt::LeftButton);
        EXPECT_EQ(EditionCode, QString::fromUtf8(c.code));
        EXPECT_EQ(DataPath, program.path() + QStringLiteral("\\_") + QString::fromUtf8(c.code));
        EXPECT_EQ(setting(kSeries, "NowRunning"), QString::fromUtf8(c.title));
        EXPECT_FALSE(Forms::isLoaded<frmSelect>());
        Forms::clear();
    }
}

TEST_F(FrmSelectTest, NotOnSaleEditionShowsItsMessageAndEnds)
{
    for (int button : {3, 5}) {
        fixtures::ProgramFolder folder;
        // A fresh program folder per pass holds only the one not-on-sale edition folder.
        ASSERT_TRUE(QDir().mkpath(folder.file(button == 3 ? QStringLiteral("_zop_p") : QStringLiteral("_wym_p"))));
        frmSelect &f = form<frmSelect>();
        ASSERT_EQ(shownButtons(f), std::vector<int>{button});
        f.Show();

        // Answers the one expected message box with OK.
        ScriptedMsgBox boxes{vbOK};
        EndProgramRecorder ends;
        // Ending the program surfaces here as a ProgramEnded exception thrown out of the click.
        EXPECT_THROW(QTest::mouseClick(f.cmdButton[button], Qt::LeftButton), ProgramEnded);
        EXPECT_EQ(ends.count(), 1);
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().text, QStringLiteral("大変申し訳ありません。この問題集は現在発売されておりません。"));
        EXPECT_EQ(boxes.last().buttons, vbOKOnly);
        EXPECT_EQ(boxes.last().caption, QString::fromUtf8(kSeries));
        // Nothing of the choice is kept: no path, no edition code and no NowRunning value.
        EXPECT_TRUE(DataPath.isEmpty());
        EXPECT_TRUE(EditionCode.isEmpty());
        EXPECT_EQ(setting(kSeries, "NowRunning"), QStringLiteral("<absent>"));
        Forms::clear();
    }
}

TEST_F(FrmSelectTest, NoEditionShowsTheGuideAndEnds)
{
    // Neither an empty program folder nor folders that only look alike count.
    ASSERT_TRUE(QDir().mkpath(program.file(QStringLiteral("qiv"))));
    QFile lookalike(program.file(QStringLiteral("_zop")));
    ASSERT_TRUE(lookalike.open(QIODevice::WriteOnly)); // a file, not a folder
    lookalike.close();

    ScriptedMsgBox boxes{vbContinue};
    EndProgramRecorder ends;
    // The folder scan runs while the form loads, so the guide and the end come before the chooser
    // is ever shown.
    EXPECT_THROW(form<frmSelect>(), ProgramEnded);
    EXPECT_EQ(ends.count(), 1);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().caption, QStringLiteral("ご案内"));
    EXPECT_EQ(boxes.last().buttons, vbCancelTryAgainContinue);
    EXPECT_EQ(boxes.last().text,
              QStringLiteral("最新版の問題集を利用するには最初に必ずインターネットから\r\n"
                             "問題をダウンロードする必要があります。\r\n"
                             "インターネットに接続をしていないパソコンから利用したい場合は、\r\n"
                             "CD-ROMドライブのdatフォルダーにあるinstall_files.shを\r\n"
                             "ダブルクリックして問題データを別途インストールしてください。\r\n"
                             "この作業を行うことでリリース時のバージョンの問題とプログラムが利用できます。\r\n"
                             "最新版の問題・プログラムを利用するにはインターネットからの\r\n"
                             "ダウンロードが必要です。\r\n"));
    EXPECT_EQ(setting(kSeries, "NowRunning"), QStringLiteral("<absent>"));
}

TEST_F(FrmSelectTest, EveryAnswerToTheGuideEnds)
{
    // The program folder holds no edition folders at all, so every load shows the guide. Each of
    // its three answers must end the program exactly once.
    for (int answer : {vbCancel, vbTryAgain, vbContinue}) {
        ScriptedMsgBox boxes{answer};
        EndProgramRecorder ends;
        EXPECT_THROW(form<frmSelect>(), ProgramEnded);
        EXPECT_EQ(ends.count(), 1) << answer;
        Forms::clear();
    }
}

TEST_F(FrmSelectTest, CloseBoxSavesThePositionAndEnds)
{
    makeEditionFolder(QStringLiteral("qiv"));
    {
        frmSelect &f = form<frmSelect>();
        // First start: 1000 twips from the top left corner.
        EXPECT_EQ(f.outerWidget()->pos(), QPoint(67, 67));
        f.Show();
        // 300 × 15 = 4500 and 200 × 15 = 3000 are the twips expected in the settings.
        f.move(300, 200);

        EndProgramRecorder ends;
        // Closing the chooser without a choice ends the program but still stores the position
        // first.
        EXPECT_THROW(f.close(), ProgramEnded);
        EXPECT_EQ(ends.count(), 1);
        EXPECT_EQ(setting(kSeries, "TopMenu_Left"), QStringLiteral("4500"));
        EXPECT_EQ(setting(kSeries, "TopMenu_Top"), QStringLiteral("3000"));
        EXPECT_TRUE(DataPath.isEmpty());
        EXPECT_EQ(setting(kSeries, "NowRunning"), QStringLiteral("<absent>"));
        Forms::clear();
    }
    // The next start opens the chooser where it was.
    frmSelect &again = form<frmSelect>();
    EXPECT_EQ(again.pos(), QPoint(300, 200));
}

TEST_F(FrmSelectTest, AChoiceAlsoSavesThePosition)
{
    makeEditionFolder(QStringLiteral("zop"));
    frmSelect &f = form<frmSelect>();
    f.Show();
    f.move(150, 90);
    QTest::mouseClick(f.cmdButton[0], Qt::LeftButton);
    // 150 × 15 = 2250 and 90 × 15 = 1350 twips.
    EXPECT_EQ(setting(kSeries, "TopMenu_Left"), QStringLiteral("2250"));
    EXPECT_EQ(setting(kSeries, "TopMenu_Top"), QStringLiteral("1350"));
}

TEST_F(FrmSelectTest, LayoutAsDesigned)
{
    makeEditionFolder(QStringLiteral("qiv"));
    frmSelect &f = form<frmSelect>();
    EXPECT_EQ(f.windowTitle(), QString::fromUtf8(kSeries));
    // 9585 / 15 = 639 and 7185 / 15 = 479.
    EXPECT_EQ(f.size(), QSize(639, 479)); // 9585 x 7185 twips
    EXPECT_TRUE(f.isFixedSize());
    for (int i = 0; i < 6; ++i) {
        // Two columns at x 840 and 4920 twips, three rows 1080 twips apart starting at 2040; for i
        // = 4 that is (4920, 3120).
        const QRect expected(i < 3 ? 840 : 4920, 2040 + 1080 * (i % 3), 3855, 735);
        EXPECT_EQ(twipsRect(f.cmdButton[i]), expected) << i;
        // The buttons carry only a 250 × 50 picture and no caption.
        EXPECT_FALSE(f.cmdButton[i]->picture().isNull()) << i;
        EXPECT_EQ(f.cmdButton[i]->picture().size(), QSize(250, 50)) << i;
        EXPECT_TRUE(f.cmdButton[i]->text().isEmpty()) << i;
    }
    EXPECT_EQ(f.Label1->text(),
              QStringLiteral("新規に問題集を購入された方もバージョンアップされた方も問題を最新版にするには必ず"));
    EXPECT_EQ(f.Label2->text(), QStringLiteral("インターネットから問題をダウンロードする必要があります。"
                                               "詳しくはマニュアルかホームページをご覧ください。"));
    // Pixel positions; 56 × 15 = 840 twips, the same left edge as the left button column.
    EXPECT_EQ(f.Label1->pos(), QPoint(56, 376));
    EXPECT_EQ(f.Label2->pos(), QPoint(56, 392));
    // The whole sentence is shown, inside the window.
    for (QLabel *label : {f.Label1, f.Label2}) {
        // A label narrower than its size hint would clip the sentence.
        EXPECT_GE(label->width(), label->sizeHint().width());
        EXPECT_LE(label->geometry().right(), f.width());
    }
}

TEST_F(FrmSelectTest, KeyboardChoosesAsWell)
{
    makeEditionFolder(QStringLiteral("qiv"));
    frmSelect &f = form<frmSelect>();
    f.Show();
    f.cmdButton[1]->setFocus();
    // Space on the focused button chooses just as a click does.
    QTest::keyClick(f.cmdButton[1], Qt::Key_Space);
    EXPECT_EQ(EditionCode, QStringLiteral("qiv"));
}

TEST_F(FrmSelectTest, AChoiceThatCannotBeRecordedIsReported)
{
    makeEditionFolder(QStringLiteral("qiv"));
    // The settings folder cannot be made: a file stands in its place.
    QTemporaryDir home;
    // A plain file named Velbrio takes the place where the settings folder would be made under
    // this config home.
    QFile blocker(home.filePath(QStringLiteral("Velbrio")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QByteArray previous = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit());
    // Reopens the settings store so it picks up the changed XDG_CONFIG_HOME.
    resetSettingsStore();

    frmSelect &f = form<frmSelect>();
    f.Show();
    ScriptedMsgBox boxes{vbOK};
    EndProgramRecorder ends;
    QTest::mouseClick(f.cmdButton[1], Qt::LeftButton);
    // The environment is restored before any ASSERT, because a failing ASSERT returns early and
    // would leave the blocked store in place for later tests.
    qputenv("XDG_CONFIG_HOME", previous);
    resetSettingsStore();

    // The choice still stands; the learner is told that it was not stored.
    EXPECT_FALSE(ends.ended());
    EXPECT_EQ(EditionCode, QStringLiteral("qiv"));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("設定を保存できませんでした。")));
    EXPECT_EQ(boxes.last().caption, QStringLiteral("注意"));
}
