// The choice list: twenty numbered rows filled from ChoiceList, choice boxes
// that start a drag on the first press with the pencil of the program
// folder's pack/ (the default pointer when it is missing), and its position.
#include "drill/frmList.h"
#include "main/Globals.h"
#include "platform/Forms.h"
#include "platform/SettingKeys.h"
#include "support/EditionFixture.h"
#include "support/Utf8.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QTest>
#include <gtest/gtest.h>

using namespace tesserin;

namespace {

// One recorded drag: the box that started it, the choice text read back from the MIME data,
// whether isChoiceDrag accepted that data, and whether a non-null icon came with it.
struct StartedDrag {
    ChoiceBox *source = nullptr;
    QString choice;
    bool ours = false;
    bool withIcon = false;
};

class ChoiceListTest : public fixtures::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // The drag runner is swapped for a recorder, so each press that starts a drag appends one
        // StartedDrag to drags instead of running a real drag loop; the runner deletes the MIME
        // data once it has read it.
        ChoiceBox::setDragRunner([this](ChoiceBox *source, QMimeData *data, const QPixmap &icon) {
            StartedDrag d;
            d.source = source;
            d.ours = isChoiceDrag(data, &d.choice);
            d.withIcon = !icon.isNull();
            drags.push_back(d);
            delete data;
        });
        // Only slots 1 to 3 get text, "choice1" to "choice3"; slot 0 and slots 4 to 20 stay empty.
        // Row i shows slot i + 1, so txtChr[1] holds "choice2" and txtChr[7] holds slot 8, which
        // is empty.
        for (int j = 0; j <= 20; ++j)
            ChoiceList[j] = j == 0 || j > 3 ? QString() : QStringLiteral("choice%1").arg(j);
    }
    void TearDown() override
    {
        // The runner is emptied before the base teardown, so no later press can reach a lambda
        // that captures this fixture.
        ChoiceBox::setDragRunner({});
        AppTest::TearDown();
        // ChoiceList is global, so its slots are cleared here to keep the choice texts of one test
        // out of the next.
        for (QString &c : ChoiceList)
            c.clear();
    }

    // Saves a 32 by 32 yellow icon as pack/pencil.ico in the test's program folder, where the list
    // is expected to find its drag icon.
    void writePencil()
    {
        QDir(folder.path()).mkpath(QStringLiteral("pack"));
        QImage icon(32, 32, QImage::Format_ARGB32);
        icon.fill(Qt::yellow);
        ASSERT_TRUE(icon.save(folder.file(QStringLiteral("pack/pencil.ico"))));
    }

    // The program folder whose pack/ holds the pencil icon.
    fixtures::ProgramFolder folder;
    std::vector<StartedDrag> drags;
};

TEST_F(ChoiceListTest, BeforeTheFirstRefreshTheRowsShowTheirDesignAndDragNothing)
{
    frmList &list = form<frmList>();
    EXPECT_EQ(list.windowTitle(), u("選択リスト"));
    EXPECT_TRUE(list.isMdiChild());
    EXPECT_EQ(list.Label1->text(), u("解答欄へﾄﾞﾗｯｸﾞ＆ﾄﾞﾛｯﾌﾟしてください"));
    for (int i = 0; i < frmList::kRows; ++i) {
        EXPECT_EQ(list.txtNo[i]->text(), QStringLiteral("No"));
        EXPECT_EQ(list.txtChr[i]->text(), u("文字列"));
        EXPECT_FALSE(list.txtChr[i]->autoDrag());
    }
    // Before frmList_refresh the choice boxes have autoDrag off, so this press must record no
    // drag.
    QTest::mousePress(list.txtChr[0], Qt::LeftButton);
    EXPECT_TRUE(drags.empty());
    // Row 19 lies 19 rows of 240 below the first row at 120, which puts its top at 4680 twips,
    // within 15 twips.
    const QRect last = twipsRect(list.txtChr[19]);
    EXPECT_NEAR(last.y(), 120 + 240 * 19, 15);
    EXPECT_NEAR(last.width(), 6735, 15);
}

TEST_F(ChoiceListTest, RefreshFillsNumbersAndChoicesAndAPressStartsADragWithThePencil)
{
    writePencil();
    frmList &list = form<frmList>();
    // After a refresh, every number box shows i + 1 and is read-only, and every choice box has
    // autoDrag on.
    list.frmList_refresh();
    for (int i = 0; i < frmList::kRows; ++i) {
        EXPECT_EQ(list.txtNo[i]->text(), QString::number(i + 1));
        EXPECT_TRUE(list.txtNo[i]->isReadOnly());
        EXPECT_EQ(list.txtChr[i]->text(), ChoiceList[i + 1]);
        EXPECT_TRUE(list.txtChr[i]->autoDrag());
    }
    QTest::mousePress(list.txtChr[1], Qt::LeftButton, {}, QPoint(20, 5));
    // Row 7 shows the empty slot 8, yet it still starts a drag; that is why drags[1] exists with
    // an empty choice.
    QTest::mousePress(list.txtChr[7], Qt::LeftButton, {}, QPoint(20, 5));
    ASSERT_EQ(drags.size(), 2u);
    EXPECT_EQ(drags[0].source, list.txtChr[1]);
    EXPECT_TRUE(drags[0].ours);
    EXPECT_EQ(drags[0].choice, QStringLiteral("choice2"));
    EXPECT_TRUE(drags[0].withIcon);
    EXPECT_EQ(drags[1].choice, QString()) << "an empty choice drags an empty text";

    // The pencil was read once: a later refresh keeps it though the file is gone.
    QFile::remove(folder.file(QStringLiteral("pack/pencil.ico")));
    list.frmList_refresh();
    QTest::mousePress(list.txtChr[0], Qt::LeftButton);
    ASSERT_EQ(drags.size(), 3u);
    EXPECT_TRUE(drags[2].withIcon);
}

TEST_F(ChoiceListTest, WithoutThePencilTheDragKeepsTheDefaultPointer)
{
    // Not read from the current directory either.
    const QString previous = QDir::currentPath();
    // The icon exists only under elsewhere/, and the current directory is set there; a drag
    // without an icon shows the file is not looked up relative to the current directory.
    QDir(folder.path()).mkpath(QStringLiteral("elsewhere"));
    QImage icon(32, 32, QImage::Format_ARGB32);
    icon.fill(Qt::red);
    ASSERT_TRUE(icon.save(folder.file(QStringLiteral("elsewhere/pencil.ico"))));
    QDir::setCurrent(folder.file(QStringLiteral("elsewhere")));
    frmList &list = form<frmList>();
    list.frmList_refresh();
    QTest::mousePress(list.txtChr[0], Qt::LeftButton);
    // The working directory is restored before any ASSERT can return early, so a failure cannot
    // leave it changed for later tests.
    QDir::setCurrent(previous);
    ASSERT_EQ(drags.size(), 1u);
    EXPECT_TRUE(drags[0].ours);
    EXPECT_FALSE(drags[0].withIcon);
}

TEST_F(ChoiceListTest, ThePositionIsKeptUnlessMinimized)
{
    frmList &list = form<frmList>();
    list.moveTwipsGeometry(2400, 1200);
    // Unloading stores the left and top that were set just before.
    Forms::unload<frmList>();
    EXPECT_EQ(readSetting(Key::ListLeft), QStringLiteral("2400"));
    EXPECT_EQ(readSetting(Key::ListTop), QStringLiteral("1200"));

    frmList &again = form<frmList>();
    EXPECT_EQ(again.Left(), 2400);
    again.moveTwipsGeometry(3000, 1500);
    // The window is minimized when it is unloaded, so 3000 never reaches the settings and the
    // stored left stays 2400.
    again.outerWidget()->showMinimized();
    Forms::unload<frmList>();
    EXPECT_EQ(readSetting(Key::ListLeft), QStringLiteral("2400"));
}

} // namespace
