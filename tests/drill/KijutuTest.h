#pragma once
// Fixture of the written-answer window's tests: a written edition on disk
// (seven questions of one year and subject, in ID order), the study menu
// loaded with the written form chosen, the set started the menu's way, and
// the alarm and lecture players replaced by recording ones.
#include "controls/AnyShape.h"
#include "controls/SCommandButton.h"
#include "drill/frmKijutu.h"
#include "main/Globals.h"
#include "main/frmMenu.h"
#include "platform/AudioPlayer.h"
#include "support/EditionFixture.h"
#include "support/Utf8.h"

#include <QDir>
#include <QRadioButton>
#include <QStringList>
#include <QTest>

namespace kijututest {

using fixtures::keepShot;

// Choices x, y, "" and 17 more, behind the answer 甲.
inline QStringList firstChoices()
{
    QStringList choices{QStringLiteral("x"), QStringLiteral("y"), QString()};
    for (int j = 4; j <= 20; ++j)
        choices << QStringLiteral("c%1").arg(j);
    return choices;
}

// IDs 201..207 shown in that order. 201 and 202 share their question text
// but not their answers; both carry a list. 203 has a "●" but no list; the
// rest are plain. Row 5's explanation is set on 201.
inline std::vector<QuestionRecord> writtenQuestions()
{
    std::vector<QuestionRecord> questions;
    for (int i = 0; i < 7; ++i) {
        QuestionRecord q;
        q.ID = 201 + i;
        q.Kitaku_Flag = 1;
        q.Main_Nendo = 2006;
        q.Nendo_Nendo = QStringLiteral("2006年度");
        q.Kamoku_Code = 1;
        q.Kamoku_mei = QStringLiteral("民法総則");
        q.Mondai_No = i + 1;
        q.Kitaku = QStringLiteral("記述");
        q.K_Syutudai = QStringLiteral("出題%1").arg(i + 1);
        q.K_Mondai = QStringLiteral("問題文%1").arg(i + 1);
        for (int n = 0; n < 5; ++n)
            q.K_Kaitou[n] = QStringLiteral("答%1-%2").arg(q.ID).arg(n + 1);
        q.K_Kaisetu[0] = QStringLiteral("解説%1").arg(q.ID);
        questions.push_back(q);
    }
    questions[0].K_Mondai = questions[1].K_Mondai = u("次の空欄に入る語句を答えなさい。");
    questions[0].K_Kaitou[0] = choiceListAnswer(u("甲"), firstChoices());
    questions[0].K_Kaitou[1] = QStringLiteral("Abc");
    questions[0].K_Kaitou[2] = QStringLiteral("a\r\nb");
    questions[0].K_Kaisetu[4] = u("五番目の解説");
    questions[1].K_Kaitou[0] = choiceListAnswer(u("丙"), {QStringLiteral("p"), QStringLiteral("q")});
    questions[2].K_Kaitou[0] = u("答え●続き");
    // A multiple-choice question keeps the other set non-empty.
    QuestionRecord t;
    t.ID = 1;
    t.Main_Nendo = 2006;
    t.Nendo_Nendo = QStringLiteral("2006年度");
    t.Kamoku_Code = 1;
    t.Kamoku_mei = QStringLiteral("民法総則");
    t.Mondai_No = 1;
    t.T_Syutudai = u("択一の問題");
    questions.push_back(t);
    return questions;
}

class KijutuTest : public fixtures::EditionTest {
protected:
    void SetUp() override
    {
        EditionTest::SetUp();
        setAudioPlayerFactory([] { return std::make_unique<RecordingAudioPlayer>(); });
        resetAudioPlayers();
        tesserin::TimeLimitKijutu = 3;
        tesserin::SoundFileName = QStringLiteral("\\alarm.wav");
    }
    void releaseSharedState() override
    {
        EditionTest::releaseSharedState();
        resetAudioPlayers();
        setAudioPlayerFactory({});
    }

    // Writes the edition and starts the written set from the menu.
    frmKijutu &start(int choiceCount = 5, bool random = false, bool timeLimit = false)
    {
        useEdition(writtenQuestions(), choiceCount);
        frmMenu &m = menu();
        m.optKijutu->setChecked(true);
        if (random)
            m.optRandom->setChecked(true);
        m.chkTimeLimit->setCheckState(timeLimit ? Qt::Checked : Qt::Unchecked);
        tesserin::CurrentFilter.clear();
        m.go_mondai();
        frmKijutu *k = Forms::loaded<frmKijutu>();
        EXPECT_NE(k, nullptr);
        return *k;
    }

    static qlonglong currentId()
    {
        return tesserin::rsTarget && tesserin::rsTarget->hasCurrent()
                   ? tesserin::rsTarget->value(QStringLiteral("ID")).toLongLong()
                   : -1;
    }
    static RecordingAudioPlayer &alarm() { return static_cast<RecordingAudioPlayer &>(alarmPlayer()); }
    static void press(SCommandButton *button) { EditionTest::press(button); }
    static void click(AnyShape *button) { button->click(); }
    static void direction(frmKijutu &k, int index) { click(k.cmdDirection[index]); }
};

} // namespace kijututest
