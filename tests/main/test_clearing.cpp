// The study menu's メモクリア and 履歴クリア: every memo becomes " " and every
// mark history Null, in both question sets and also in rows the current
// selection leaves out; Cancel changes nothing; the wait window shows the
// progress while the main window is disabled; a failing write is reported
// and leaves the set being written as it was.
#include "controls/SCommandButton.h"
#include "main/Globals.h"
#include "main/MenuFilters.h"
#include "main/frmMain.h"
#include "main/frmMenu.h"
#include "main/frmWait.h"
#include "platform/Forms.h"
#include "platform/MsgBox.h"
#include "support/EditionFixture.h"
#include "support/Utf8.h"

#include <QDir>
#include <QMdiArea>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>

using namespace tesserin;

namespace {

// A small edition whose learner's fields all hold something: memos and
// histories in every multiple-choice statement and every written row.
std::vector<QuestionRecord> filledQuestionSet(bool withWritten = true)
{
    std::vector<QuestionRecord> questions = fixtures::smallQuestionSet(withWritten);
    for (QuestionRecord &q : questions) {
        for (int n = 0; n < 5; ++n) {
            q.T_Memo[n] = QStringLiteral("メモT%1-%2").arg(q.ID).arg(n + 1);
            q.K_Memo[n] = QStringLiteral("メモK%1-%2").arg(q.ID).arg(n + 1);
            q.T_Hantei[n] = u("◎△×").left(1 + (n % 3));
        }
        q.K_Hantei = u("××◎");
    }
    return questions;
}

class ClearingTest : public fixtures::EditionTest {
protected:
    // Runs SQL on the edition's database through a connection of its own.
    void execOnFile(const QString &sql)
    {
        auto c = Connection::open(dbFile(), fixtures::password());
        c->exec(sql);
    }

    // Puts the menu into the state a subject selection leaves behind: the
    // multiple-choice set filtered to 憲法 (two of its five rows).
    void selectSubject(frmMenu &)
    {
        CurrentFilter = subjectFilter(QStringLiteral("憲法"));
        rsTarget = rsTakuitu;
        rsTarget->Filter(CurrentFilter);
        ASSERT_EQ(rsTarget->RecordCount(), 2);
    }

    static bool isMemo(const QString &field) { return field.endsWith(QStringLiteral("_Memo")); }
};

struct Command {
    const char *name;
    SCommandButton *frmMenu::*button;
    const char *question;
    // What the command leaves in a field; the other kind of field keeps its value.
    bool clearsMemos;
};

const Command kCommands[] = {
    {"memo clear", &frmMenu::cmdMemoClear, "メモをクリアーします。よろしいですか？", true},
    {"history clear", &frmMenu::cmdRirekiClear, "履歴をクリアーします。よろしいですか？", false},
};

} // namespace

// ---- OK -------------------------------------------------------------------------

TEST_F(ClearingTest, OkClearsEveryRowOfBothSetsAndLeavesTheWrittenSetCurrent)
{
    for (const Command &command : kCommands) {
        SCOPED_TRACE(command.name);
        useEdition(filledQuestionSet());
        // A question without its row of learner's fields: writing through
        // Master creates the row.
        execOnFile(QStringLiteral("DELETE FROM Main WHERE ID = 5"));
        const UserData before = userData();
        ASSERT_TRUE(before.at(5).at(QStringLiteral("T1_Memo")).isNull());

        frmMenu &m = menu();
        selectSubject(m);
        ScriptedMsgBox boxes{vbOK};
        press(m.*command.button);

        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().text, QString::fromUtf8(command.question));
        EXPECT_EQ(boxes.last().buttons, vbOKCancel);
        EXPECT_EQ(boxes.last().caption, QStringLiteral("質問"));

        const UserData after = userData();
        ASSERT_EQ(after.size(), 7u);
        for (const auto &[id, fields] : after) {
            const bool written = id > 100;
            for (const auto &[field, value] : fields) {
                SCOPED_TRACE(QStringLiteral("ID %1 %2").arg(id).arg(field).toStdString());
                const bool ofItsSet = field.startsWith(written ? QLatin1Char('K') : QLatin1Char('T'));
                if (command.clearsMemos && isMemo(field) && ofItsSet) {
                    EXPECT_EQ(value.toString(), QStringLiteral(" "));
                    EXPECT_FALSE(value.isNull());
                } else if (!command.clearsMemos && !isMemo(field) && ofItsSet) {
                    EXPECT_TRUE(value.isNull()) << value.toString().toStdString();
                } else if (id == 5) {
                    // The created row holds nothing else.
                    EXPECT_TRUE(value.isNull());
                } else {
                    EXPECT_EQ(value, before.at(id).at(field)) << "untouched";
                }
            }
        }

        // The shared state the command leaves.
        EXPECT_EQ(rsTarget, rsKijutu);
        EXPECT_EQ(CurrentFilter, QString());
        EXPECT_EQ(rsTakuitu->filterText(), QString());
        EXPECT_EQ(rsKijutu->filterText(), QString());
        EXPECT_EQ(rsTakuitu->RecordCount(), 5);
        EXPECT_TRUE(rsTakuitu->isEOF());
        EXPECT_TRUE(rsKijutu->isEOF());
        // The open sets read the new values without reopening.
        rsTakuitu->MoveFirst();
        rsKijutu->MoveFirst();
        if (command.clearsMemos) {
            EXPECT_EQ(rsTakuitu->value(QStringLiteral("T5_Memo")).toString(), QStringLiteral(" "));
            EXPECT_EQ(rsKijutu->value(QStringLiteral("K3_Memo")).toString(), QStringLiteral(" "));
        } else {
            EXPECT_TRUE(rsTakuitu->value(QStringLiteral("T1_Hantei")).isNull());
            EXPECT_TRUE(rsKijutu->value(QStringLiteral("K_Hantei")).isNull());
        }

        // The wait window was shown and is hidden again; the main window takes input.
        ASSERT_TRUE(Forms::isLoaded<frmWait>());
        EXPECT_FALSE(Forms::loaded<frmWait>()->Visible());
        EXPECT_TRUE(form<frmMain>().isEnabled());
        EXPECT_TRUE(m.Visible()) << "the menu stays";
        TearDown();
        SetUp();
    }
}

TEST_F(ClearingTest, WhileClearingTheWaitWindowShowsProgressAndTheMainWindowIsDisabled)
{
    useEdition(filledQuestionSet());
    frmMenu &m = menu();
    // Loaded beforehand only so that its bar can be watched from the start.
    frmWait &wait = Forms::hide<frmWait>();
    struct Seen {
        int value;
        bool waitVisible;
        bool mainEnabled;
    };
    std::vector<Seen> seen;
    QObject::connect(wait.ProgressBar1, &QProgressBar::valueChanged, [&](int value) {
        seen.push_back({value, wait.Visible(), form<frmMain>().isEnabled()});
        if (value == 40) {
            // The main window as the learner sees it half-way.
            wait.outerWidget()->grab().save(fixtures::screenshotPath(QStringLiteral("frmWait.png")));
            form<frmMain>().grab().save(fixtures::screenshotPath(QStringLiteral("frmWait_in_main.png")));
        }
    });

    ScriptedMsgBox boxes{vbOK};
    press(m.cmdMemoClear);
    // Five multiple-choice rows fill the first half (0, 10 .. 40), two written
    // rows the second (50, 75).
    std::vector<int> values;
    for (const Seen &s : seen) {
        values.push_back(s.value);
        EXPECT_TRUE(s.waitVisible);
        EXPECT_FALSE(s.mainEnabled);
    }
    EXPECT_EQ(values, (std::vector<int>{10, 20, 30, 40, 50, 75}));
    EXPECT_DOUBLE_EQ(wait.ProgressBar1->value(), 75.0);

    seen.clear();
    boxes.answer(vbOK);
    press(m.cmdRirekiClear);
    // Only the multiple-choice rows move the bar: 0, 20 .. 80.
    values.clear();
    for (const Seen &s : seen)
        values.push_back(s.value);
    EXPECT_EQ(values, (std::vector<int>{0, 20, 40, 60, 80}));
    EXPECT_DOUBLE_EQ(wait.ProgressBar1->value(), 80.0) << "just below 100; the written rows leave it";
    EXPECT_TRUE(form<frmMain>().isEnabled());
    EXPECT_FALSE(wait.Visible());
}

TEST_F(ClearingTest, ProgressOfEditionsWithoutWrittenQuestionsOrWithOneQuestion)
{
    QuestionRecord one = fixtures::smallQuestionSet(false).front();
    one.T_Memo[0] = QStringLiteral("メモ");
    struct Case {
        const char *name;
        std::vector<QuestionRecord> questions;
        SCommandButton *frmMenu::*button;
        double bar;
    };
    const Case cases[] = {
        {"memo clear, no written rows", fixtures::smallQuestionSet(false), &frmMenu::cmdMemoClear, 40.0},
        {"history clear, no written rows", fixtures::smallQuestionSet(false), &frmMenu::cmdRirekiClear, 80.0},
        // The count is taken before it is raised: one row leaves 0.
        {"memo clear, one row", {one}, &frmMenu::cmdMemoClear, 0.0},
        {"history clear, one row", {one}, &frmMenu::cmdRirekiClear, 0.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        useEdition(c.questions);
        frmMenu &m = menu();
        ScriptedMsgBox boxes{vbOK};
        press(m.*c.button);
        EXPECT_EQ(boxes.count(), 1) << "an empty written set is skipped without a word";
        EXPECT_DOUBLE_EQ(form<frmWait>().ProgressBar1->value(), c.bar);
        EXPECT_EQ(rsTarget, rsKijutu);
        EXPECT_EQ(rsKijutu->RecordCount(), 0);
        for (const auto &[id, fields] : userData()) {
            if (c.button == &frmMenu::cmdMemoClear) {
                EXPECT_EQ(fields.at(QStringLiteral("T1_Memo")).toString(), QStringLiteral(" ")) << id;
            } else {
                EXPECT_TRUE(fields.at(QStringLiteral("T1_Hantei")).isNull()) << id;
            }
        }
        TearDown();
        SetUp();
    }
}

// ---- Cancel -----------------------------------------------------------------------

TEST_F(ClearingTest, CancelChangesNothingButShowsAndHidesTheWaitWindow)
{
    for (const Command &command : kCommands) {
        SCOPED_TRACE(command.name);
        useEdition(filledQuestionSet());
        const UserData before = userData();
        frmMenu &m = menu();
        selectSubject(m);
        const RecordsetPtr target = rsTarget;

        ScriptedMsgBox boxes{vbCancel};
        press(m.*command.button);
        EXPECT_EQ(boxes.count(), 1);
        EXPECT_EQ(userData(), before);
        EXPECT_EQ(rsTarget, target);
        EXPECT_EQ(rsTarget, rsTakuitu);
        EXPECT_EQ(CurrentFilter, subjectFilter(QStringLiteral("憲法")));
        EXPECT_EQ(rsTakuitu->filterText(), CurrentFilter);
        EXPECT_EQ(rsTakuitu->RecordCount(), 2);
        EXPECT_EQ(rsKijutu->filterText(), QString());
        rsTakuitu->MoveFirst();
        EXPECT_EQ(rsTakuitu->value(QStringLiteral("T1_Memo")),
                  before.at(rsTakuitu->value(QStringLiteral("ID")).toLongLong()).at(QStringLiteral("T1_Memo")));
        ASSERT_TRUE(Forms::isLoaded<frmWait>()) << "shown whatever the answer";
        EXPECT_FALSE(Forms::loaded<frmWait>()->Visible());
        EXPECT_TRUE(form<frmMain>().isEnabled());
        TearDown();
        SetUp();
    }
}

// ---- failures -------------------------------------------------------------------------

TEST_F(ClearingTest, AReadOnlyDatabaseIsReportedAndNothingIsWritten)
{
    for (const Command &command : kCommands) {
        SCOPED_TRACE(command.name);
        useEdition(filledQuestionSet());
        const UserData before = userData();
        frmMenu &m = menu();
        // The connection the menu opened can no longer write.
        cnQuestions->exec(QStringLiteral("PRAGMA query_only = 1"));

        ScriptedMsgBox boxes{vbOK, vbOK};
        press(m.*command.button);
        ASSERT_EQ(boxes.count(), 2);
        const MsgBoxRecord &report = boxes.last();
        EXPECT_TRUE(report.text.startsWith(command.clearsMemos ? u("メモをクリアーできませんでした。")
                                                               : u("履歴をクリアーできませんでした。")))
            << report.text.toStdString();
        EXPECT_EQ(report.caption, QStringLiteral("警告"));
        EXPECT_EQ(report.buttons & 7, vbOKOnly);

        EXPECT_EQ(userData(), before);
        // Neither are the open sets changed.
        rsTakuitu->MoveFirst();
        EXPECT_EQ(rsTakuitu->value(QStringLiteral("T2_Memo")),
                  before.at(rsTakuitu->value(QStringLiteral("ID")).toLongLong()).at(QStringLiteral("T2_Memo")));
        EXPECT_EQ(rsTakuitu->value(QStringLiteral("T2_Hantei")),
                  before.at(rsTakuitu->value(QStringLiteral("ID")).toLongLong()).at(QStringLiteral("T2_Hantei")));
        EXPECT_FALSE(Forms::loaded<frmWait>()->Visible());
        EXPECT_TRUE(form<frmMain>().isEnabled());
        TearDown();
        SetUp();
    }
}

TEST_F(ClearingTest, AFailureHalfWayThroughASetLeavesThatSetAsItWas)
{
    struct Case {
        const char *name;
        qlonglong failingId;
        bool takuituCleared; // the set written before the failing one stays cleared
    };
    // The multiple-choice set runs 2006 (IDs 3, 4), 2005 (1, 2), 2004 (5):
    // ID 5 fails after four rows were written.
    const Case cases[] = {
        {"last multiple-choice row", 5, false},
        {"last written row", 102, true},
    };
    for (const Command &command : kCommands) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(command.name) + ", " + c.name);
            useEdition(filledQuestionSet());
            execOnFile(QStringLiteral("CREATE TRIGGER fail_once BEFORE UPDATE ON Main WHEN OLD.ID = %1 "
                                      "BEGIN SELECT RAISE(ABORT, 'disk full'); END")
                           .arg(c.failingId));
            const UserData before = userData();
            frmMenu &m = menu();

            ScriptedMsgBox boxes{vbOK, vbOK};
            press(m.*command.button);
            ASSERT_EQ(boxes.count(), 2);
            EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("disk full"))) << boxes.last().text.toStdString();

            const UserData after = userData();
            for (const auto &[id, fields] : after) {
                const bool written = id > 100;
                const bool cleared = !written && c.takuituCleared;
                const QString field = written ? (command.clearsMemos ? u("K2_Memo") : u("K_Hantei"))
                                              : (command.clearsMemos ? u("T2_Memo") : u("T2_Hantei"));
                SCOPED_TRACE(id);
                if (cleared) {
                    EXPECT_NE(fields.at(field), before.at(id).at(field));
                } else {
                    EXPECT_EQ(fields, before.at(id)) << "nothing half-written";
                }
            }
            EXPECT_FALSE(Forms::loaded<frmWait>()->Visible());
            EXPECT_TRUE(form<frmMain>().isEnabled());
            TearDown();
            SetUp();
        }
    }
}

// ---- the wait window --------------------------------------------------------------------

TEST_F(ClearingTest, WaitWindowIsCentredOnceOnTheMainWindow)
{
    useEdition(filledQuestionSet());
    frmMenu &m = menu();
    frmMain &main = form<frmMain>();
    main.setTwipsGeometry(1000, 1000, 12000, 9000);
    const QRect mainTwips = main.twipsGeometry();

    ScriptedMsgBox boxes{vbCancel};
    press(m.cmdMemoClear);
    frmWait &wait = *Forms::loaded<frmWait>();
    EXPECT_TRUE(wait.isMdiChild());
    EXPECT_EQ(wait.windowTitle(), QString());
    EXPECT_TRUE(wait.isFixedSize());
    EXPECT_EQ(wait.Label1->text(), QStringLiteral("しばらくお待ちください"));
    EXPECT_EQ(wait.ProgressBar1->minimum(), 0);
    EXPECT_EQ(wait.ProgressBar1->maximum(), 100);
    EXPECT_EQ(wait.Label1->parentWidget(), wait.Frame1);
    EXPECT_EQ(wait.ProgressBar1->parentWidget(), wait.Frame1);
    const QRect placed = wait.twipsGeometry();
    // Whole pixels: within one pixel (15 twips) of the exact centre.
    EXPECT_NEAR(placed.x(), mainTwips.width() / 2.0 - placed.width() / 2.0, 15);
    EXPECT_NEAR(placed.y(), mainTwips.height() / 2.0 - placed.height() / 2.0, 15);

    // Resized afterwards: the wait window stays where it was put.
    main.setTwipsGeometry(1000, 1000, 8000, 7000);
    boxes.answer(vbCancel);
    press(m.cmdRirekiClear);
    EXPECT_EQ(wait.twipsGeometry().topLeft(), placed.topLeft());
}

TEST_F(ClearingTest, TheBarKeepsItsLastValueUntilTheNextCommandSetsOne)
{
    useEdition(filledQuestionSet());
    frmMenu &m = menu();
    ScriptedMsgBox boxes{vbOK, vbCancel};
    press(m.cmdMemoClear);
    EXPECT_DOUBLE_EQ(form<frmWait>().ProgressBar1->value(), 75.0);
    press(m.cmdRirekiClear); // cancelled
    EXPECT_DOUBLE_EQ(form<frmWait>().ProgressBar1->value(), 75.0);
}
