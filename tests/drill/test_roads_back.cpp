// The roads from a question window back to the study menu (its メニュー
// button, its close box, the main window's ﾌｧｲﾙ → メニュー), for both
// question windows: every road ends a lecture that is playing and unloads
// the lecture window, and none makes a sound player only to stop it.
#include "KijutuTest.h"

#include "drill/frmKogi.h"
#include "drill/frmTakuitu.h"
#include "main/frmMain.h"
#include "platform/Paths.h"

#include <QAction>
#include <QFile>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace tesserin;

using namespace kijututest;

namespace {

enum class Road { MenuButton, CloseBox, MainWindowMenu };

const char *roadName(Road road)
{
    switch (road) {
    case Road::MenuButton:
        return "menu button";
    case Road::CloseBox:
        return "close box";
    case Road::MainWindowMenu:
        return "main window's menu command";
    }
    return "";
}

class RoadsBackTest : public KijutuTest {
protected:
    void SetUp() override
    {
        KijutuTest::SetUp();
        setAudioPlayerFactory([this] {
            ++playersMade;
            return std::make_unique<RecordingAudioPlayer>();
        });
    }

    // The written fixture edition holds one multiple-choice question too.
    QWidget &startWindow(bool written)
    {
        if (written)
            return start();
        useEdition(writtenQuestions(), 5);
        frmMenu &m = menu();
        m.optGosya->setChecked(true);
        CurrentFilter.clear();
        m.go_mondai();
        frmTakuitu *t = Forms::loaded<frmTakuitu>();
        EXPECT_NE(t, nullptr);
        return *t;
    }

    static void takeRoad(QWidget &window, Road road)
    {
        switch (road) {
        case Road::MenuButton:
            if (auto *t = qobject_cast<frmTakuitu *>(&window))
                t->cmdMenu->click();
            else
                static_cast<frmKijutu &>(window).cmdMenu->click();
            break;
        case Road::CloseBox:
            window.close();
            break;
        case Road::MainWindowMenu:
            form<frmMain>().mnuMenu->trigger();
            break;
        }
        flushDeletes();
    }

    // The edition's general lecture, so that every row has one to play.
    void installLecture() const
    {
        const QString folder = nativePath(DataPath) + QStringLiteral("/KOR");
        QDir().mkpath(folder);
        QFile lecture(folder + QStringLiteral("/000-0.mp3"));
        ASSERT_TRUE(lecture.open(QIODevice::WriteOnly));
        lecture.write("lecture");
    }

    int playersMade = 0;
};

} // namespace

TEST_F(RoadsBackTest, EveryRoadEndsThePlayingLectureAndUnloadsTheLectureWindow)
{
    for (bool written : {false, true}) {
        for (Road road : {Road::MenuButton, Road::CloseBox, Road::MainWindowMenu}) {
            SCOPED_TRACE(std::string(written ? "written, " : "multiple choice, ") + roadName(road));
            QWidget &window = startWindow(written);
            installLecture();
            form<frmKogi>().Kogi_play(0);
            ASSERT_TRUE(lecturePlayer().isPlaying());

            takeRoad(window, road);
            EXPECT_FALSE(Forms::isLoaded<frmTakuitu>());
            EXPECT_FALSE(Forms::isLoaded<frmKijutu>());
            ASSERT_TRUE(Forms::isLoaded<frmMenu>());
            EXPECT_TRUE(Forms::loaded<frmMenu>()->Visible());
            EXPECT_FALSE(Forms::isLoaded<frmKogi>());
            EXPECT_FALSE(lecturePlayer().isPlaying());
        }
    }
}

TEST_F(RoadsBackTest, NoRoadMakesASoundPlayerWhenNoLecturePlayed)
{
    for (bool written : {false, true}) {
        for (Road road : {Road::MenuButton, Road::CloseBox, Road::MainWindowMenu}) {
            SCOPED_TRACE(std::string(written ? "written, " : "multiple choice, ") + roadName(road));
            resetAudioPlayers();
            playersMade = 0;
            QWidget &window = startWindow(written);
            // Loading opened the alarm: its player, the only one so far.
            EXPECT_EQ(playersMade, 1);
            EXPECT_TRUE(alarm().commands().value(0).startsWith(QStringLiteral("Open ")));

            takeRoad(window, road);
            ASSERT_TRUE(Forms::isLoaded<frmMenu>());
            EXPECT_TRUE(Forms::loaded<frmMenu>()->Visible());
            EXPECT_EQ(playersMade, 1) << "the road made a player only to stop it";
        }
    }
}
