/*
 * Tests the multiple-choice rules as free functions: marks, verdicts, the listing of statements,
 * the time-limit tick, the question page address and the history fields to rate. It then tests
 * recordEvaluation on a real database file. The Evaluation fixture writes a question file whose T1
 * and K histories start as △×, opens the question sets on it, and checks each write by reading the
 * stored field through a fresh connection. The database cases cover appends to several fields, a
 * write failing midway, a missing current row, a row deleted by another connection, marks stored
 * by another set, and waiting on another connection's lock.
 */
#include "drill/logic/TakuituRules.h"

#include "platform/Database.h"
#include "series/Hantei.h"
#include "series/QuestionSets.h"
#include "support/Fixtures.h"
#include "support/LockWaits.h"
#include "support/Waits.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

using namespace takuitu;

namespace {
// Keys and reversal flags as the tests store them: -1 is set, 0 is not, and an absent value is a
// Null QVariant.
const QVariant kNull;
const QVariant kTrue(qlonglong(-1));
const QVariant kFalse(qlonglong(0));
} // namespace

TEST(TakuituRules, MarkTable)
{
    // The mark is ○ exactly when one of key and flag counts as set and the other does not. A Null
    // key is unset, while a Null flag, 1 or any text counts as set. For example, kFalse with kNull
    // is unset with set, which gives ○.
    struct Case {
        QVariant key, rev;
        QString mark;
    } cases[] = {
        {kTrue, kFalse, "○"},
        {kTrue, kTrue, "×"},
        {kTrue, kNull, "×"},                  // Null counts as set
        {kTrue, QVariant(qlonglong(1)), "×"}, // any other value too
        {kTrue, QVariant(QStringLiteral("x")), "×"},
        {kFalse, kFalse, "×"},
        {kFalse, kTrue, "○"},
        {kFalse, kNull, "○"},
        {kNull, kFalse, "×"}, // a Null key is not set
        {kNull, kNull, "○"},
        {QVariant(true), QVariant(false), "○"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(statementMark(c.key, c.rev), c.mark)
            << c.key.toString().toStdString() << "/" << c.rev.toString().toStdString();
}

TEST(TakuituRules, ChoiceVerdict)
{
    // A choice is correct only when exactly one of the keys given is set and it is the row chosen.
    // With no key or two keys, every row is wrong.
    const std::vector<QVariant> oneKey{kFalse, kTrue, kFalse, kFalse, kFalse};
    EXPECT_TRUE(choiceCorrect(oneKey, 1));
    EXPECT_FALSE(choiceCorrect(oneKey, 0));
    EXPECT_FALSE(choiceCorrect(oneKey, 4));
    const std::vector<QVariant> noKey(5, kFalse);
    const std::vector<QVariant> twoKeys{kTrue, kFalse, kTrue, kFalse, kFalse};
    for (int row = 0; row < 5; ++row) {
        EXPECT_FALSE(choiceCorrect(noKey, row));
        EXPECT_FALSE(choiceCorrect(twoKeys, row));
    }
    // With four statements the fifth key is not looked at.
    EXPECT_TRUE(choiceCorrect({kFalse, kFalse, kFalse, kTrue}, 3));
}

TEST(TakuituRules, ReversedQuestionMarksAndVerdict)
{
    // With the flag set every mark flips, so the keyed third statement shows × and the rest show
    // ○.
    const std::vector<QVariant> keys{kFalse, kFalse, kTrue, kFalse, kFalse};
    QStringList marks;
    for (const QVariant &k : keys)
        marks << statementMark(k, kTrue);
    EXPECT_EQ(marks, (QStringList{"○", "○", "×", "○", "○"}));
    EXPECT_TRUE(choiceCorrect(keys, 2)); // the verdict never looks at Rev_Flag
}

TEST(TakuituRules, OneStatementVerdict)
{
    // Answer 0 is right when the statement's mark is ○, and answer 1 when it is ×. For example,
    // kTrue with kNull marks ×, so answer 0 is wrong.
    struct Case {
        QVariant key, rev;
        int answer;
        bool correct;
    } cases[] = {
        {kTrue, kFalse, 0, true}, {kTrue, kFalse, 1, false}, {kFalse, kFalse, 0, false}, {kFalse, kFalse, 1, true},
        {kTrue, kTrue, 1, true},  {kTrue, kNull, 0, false},  {kFalse, kNull, 0, true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(oneStatementCorrect(c.key, c.rev, c.answer), c.correct);
}

TEST(TakuituRules, OtherStatementsText)
{
    // Each statement becomes a space, its number, a parenthesis, two spaces and its text, followed
    // by two CRLF pairs. An empty list gives an empty string.
    const QString text = otherStatementsText({"甲", "乙", "丙", "丁", "戊"});
    EXPECT_TRUE(text.startsWith(" 1)  甲\r\n\r\n 2)  乙"));
    EXPECT_TRUE(text.endsWith(" 5)  戊\r\n\r\n"));
    EXPECT_EQ(otherStatementsText({}), QString());
}

TEST(TakuituRules, TimeLimitOfSixtySeconds)
{
    // Each tick adds one second, and the bar is the elapsed time as a whole percent of the limit:
    // 30 of 60 gives 50, and 1 of 60 gives 1. Reaching the limit sets both back to 0.
    int elapsed = 0;
    int bar = -1;
    for (int tick = 1; tick <= 30; ++tick) {
        const Tick t = timeLimitTick(elapsed, 60);
        elapsed = t.elapsed;
        bar = t.bar;
    }
    EXPECT_EQ(elapsed, 30);
    EXPECT_EQ(bar, 50);
    for (int tick = 31; tick <= 60; ++tick) {
        const Tick t = timeLimitTick(elapsed, 60);
        elapsed = t.elapsed;
        bar = t.bar;
    }
    EXPECT_EQ(elapsed, 0);
    EXPECT_EQ(bar, 0);
    const Tick again = timeLimitTick(elapsed, 60);
    EXPECT_EQ(again.elapsed, 1);
    EXPECT_EQ(again.bar, 1);
}

TEST(TakuituRules, NoLimitNeverDividesNorFills)
{
    // With a zero or negative limit the seconds keep counting, but the bar stays 0 for all 100
    // ticks.
    for (double limit : {0.0, -5.0}) {
        Tick t{0, 0, 0.0f, false};
        for (int i = 0; i < 100; ++i)
            t = timeLimitTick(t.elapsed, limit);
        EXPECT_EQ(t.bar, 0);
        EXPECT_EQ(t.elapsed, 100);
    }
}

TEST(TakuituRules, QuestionPageAddress)
{
    // The set code is upper-cased, a whole-number year loses its decimal part, and a Null year is
    // empty. Every value is percent-encoded, so &, =, / and spaces stay inside their own pair.
    EXPECT_EQ(questionPageAddress("http://q.example", "qiv_p", QVariant(2005.0), QVariant(qlonglong(3)), QVariant(12)),
              "http://q.example/package_aspx/view.aspx?sh=QIV_P&y=2005&ka=3&mo=12");
    // Values cannot add pairs or change the path.
    EXPECT_EQ(questionPageAddress("http://q.example", "a&b=c", kNull, QVariant(QStringLiteral("1/../x")),
                                  QVariant(QStringLiteral("2 3"))),
              "http://q.example/package_aspx/view.aspx?sh=A%26B%3DC&y=&ka=1%2F..%2Fx&mo=2%203");
}

TEST(TakuituRules, EvaluationFields)
{
    EXPECT_EQ(evaluationFields(true, 3, 5), QStringList{"T3_Hantei"});
    EXPECT_EQ(evaluationFields(false, 3, 4), (QStringList{"T1_Hantei", "T2_Hantei", "T3_Hantei", "T4_Hantei"}));
}

// ---- the write, on a real database ---------------------------------------------

class Evaluation : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_file = QDir(m_dir.path()).filePath("q.db");
        auto questions = fixtures::smallQuestionSet(true);
        // Every statement history is cleared, then T1 and K get △×, so appends can be checked both
        // against older marks and against Null.
        for (QuestionRecord &q : questions) {
            for (QString &h : q.T_Hantei)
                h = QString();
            q.T_Hantei[0] = QStringLiteral("△×");
            q.K_Hantei = QStringLiteral("△×");
        }
        fixtures::writeQuestionDb(m_file, questions);
        m_sets = openQuestionSets(m_file, fixtures::password());
        m_sets.takuitu->MoveFirst();
        m_sets.kijutu->MoveFirst();
    }
    // The field of the current row of the set, as stored.
    QVariant stored(const QString &field, const Recordset &set) const
    {
        // A separate connection reads the stored value rather than the set's own copy, so only
        // committed writes show.
        auto other = Connection::open(m_file, fixtures::password());
        const qlonglong id = set.value("ID").toLongLong();
        auto rs = Recordset::open(other, QStringLiteral("SELECT %1 FROM Master WHERE ID = %2").arg(field).arg(id));
        return rs->value(0);
    }
    QVariant stored(const QString &field) const { return stored(field, *m_sets.takuitu); }
    QTemporaryDir m_dir;
    QString m_file;
    QuestionSets m_sets;
};

TEST_F(Evaluation, AllStatementsAppendSeenByASecondConnection)
{
    // Rating four statements appends ◎ to each stored history and refreshes the set's copy, so T1
    // ends with three marks.
    recordEvaluation(*m_sets.takuitu, evaluationFields(false, 1, 4), hantei::kUnderstood);
    EXPECT_EQ(stored("T1_Hantei").toString(), "△×◎");
    EXPECT_EQ(stored("T2_Hantei").toString(), "◎"); // Null + ◎
    EXPECT_EQ(stored("T4_Hantei").toString(), "◎");
    EXPECT_TRUE(stored("T5_Hantei").isNull()); // ChoiceCount 4 leaves it alone
    EXPECT_EQ(m_sets.takuitu->text("T1_Hantei"), "△×◎");
    EXPECT_EQ(hantei::count(m_sets.takuitu->text("T1_Hantei")), 3);
}

TEST_F(Evaluation, OneStatementOnlyTheStatementShown)
{
    recordEvaluation(*m_sets.takuitu, evaluationFields(true, 3, 5), hantei::kReview);
    EXPECT_EQ(stored("T3_Hantei").toString(), "△");
    EXPECT_EQ(stored("T1_Hantei").toString(), "△×");
    EXPECT_TRUE(stored("T2_Hantei").isNull());
}

TEST_F(Evaluation, AFailingWriteWritesNothing)
{
    // The third statement's write fails after the first two have gone through.
    m_sets.connection->exec(QStringLiteral(
        "CREATE TRIGGER refuse BEFORE UPDATE OF T3_Hantei ON Main BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    EXPECT_THROW(recordEvaluation(*m_sets.takuitu, evaluationFields(false, 1, 5), hantei::kNotYet), DbError);
    EXPECT_EQ(stored("T1_Hantei").toString(), "△×");
    EXPECT_TRUE(stored("T2_Hantei").isNull());
    EXPECT_EQ(m_sets.takuitu->text("T1_Hantei"), "△×"); // the snapshot is untouched too
    EXPECT_EQ(m_sets.takuitu->text("T2_Hantei"), "");
}

TEST_F(Evaluation, NoCurrentRowIsAnError)
{
    m_sets.takuitu->MoveLast();
    m_sets.takuitu->MoveNext();
    EXPECT_THROW(recordEvaluation(*m_sets.takuitu, {"T1_Hantei"}, hantei::kUnderstood), DbError);
}

// Another program on the same database (a second window, or the option pack)
// reads the sets too and rates the question shown in both after this set was
// read: this set's copy of the history lacks its mark.
TEST_F(Evaluation, AMarkStoredAfterTheSetWasReadIsKept)
{
    struct Case {
        const char *form;
        RecordsetPtr QuestionSets::*set;
        QStringList fields;
    } cases[] = {
        {"all statements", &QuestionSets::takuitu, evaluationFields(false, 1, 5)},
        {"one statement", &QuestionSets::takuitu, evaluationFields(true, 1, 5)},
        {"written", &QuestionSets::kijutu, {"K_Hantei"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.form);
        Recordset &set = *(m_sets.*c.set);
        // A second QuestionSets on the same file plays the other reader and is moved to the same
        // question by ID.
        QuestionSets second = openQuestionSets(m_file, fixtures::password());
        Recordset &secondSet = *(second.*c.set);
        ASSERT_TRUE(secondSet.Find(QStringLiteral("ID = %1").arg(set.value("ID").toLongLong())));
        QStringList before;
        for (const QString &field : c.fields)
            before << stored(field, set).toString();

        // The second set appends ◎ first, so this set's copy lacks it. This set's × must then land
        // after that ◎, and its copy must be refreshed to the stored history.
        recordEvaluation(secondSet, c.fields, hantei::kUnderstood);
        ASSERT_NE(set.text(c.fields.first()), stored(c.fields.first(), set).toString()) << "this copy is behind";
        recordEvaluation(set, c.fields, hantei::kNotYet);

        for (int i = 0; i < c.fields.size(); ++i) {
            SCOPED_TRACE(c.fields[i].toStdString());
            const QString history = stored(c.fields[i], set).toString();
            EXPECT_EQ(history, before[i] + hantei::kUnderstood + hantei::kNotYet);
            EXPECT_EQ(set.text(c.fields[i]), history);
        }
    }
}

// Two evaluations of one question in the same instant: the other connection
// is in the middle of its own (its mark written, not yet committed) when
// this one begins. This one waits for the lock, then appends to what the
// other committed; neither gets an error.
TEST_F(Evaluation, AnEvaluationWaitsForAnotherConnectionsWriteAndBothMarksLand)
{
    Recordset &set = *m_sets.takuitu;
    const QStringList fields = evaluationFields(false, 1, 5);
    const QVariant id = set.value("ID");
    auto other = Connection::open(m_file, fixtures::password());
    // The kernel thread id of the evaluating thread, published so the test can wait until that
    // thread sleeps on the lock.
    std::atomic<pid_t> evaluator{0};
    std::atomic<bool> evaluated{false};
    QString error;
    // Joins the thread on every way out of the test, including a failed ASSERT returning early,
    // because destroying a joinable std::thread terminates the program.
    struct Joined {
        std::thread thread;
        ~Joined()
        {
            if (thread.joinable())
                thread.join();
        }
    } evaluation;
    {
        // The other connection appends ◎ inside an open transaction and holds the write lock until
        // it commits.
        Connection::Transaction held(*other);
        other->execBound(QStringLiteral("UPDATE Master SET T1_Hantei = T1_Hantei || ? WHERE ID = ?"),
                         {QString(hantei::kUnderstood), id});
        evaluation.thread = std::thread([&] {
            evaluator = pid_t(syscall(SYS_gettid));
            try {
                recordEvaluation(set, fields, hantei::kNotYet);
            } catch (const DbError &e) {
                error = e.message();
            }
            evaluated = true;
        });
        ASSERT_TRUE(QTest::qWaitFor([&] { return evaluator != 0; }, fixtures::kPatienceMs));
        // While the lock is held the evaluation must block rather than fail; evaluated still being
        // false confirms that it has not returned.
        EXPECT_TRUE(waitForThreadAsleep(evaluator, fixtures::kPatienceMs)) << "the evaluation waits for the lock";
        EXPECT_FALSE(evaluated);
        // Committing releases the lock, and the evaluation then appends × after the committed ◎,
        // giving △×◎×.
        held.commit();
    }
    evaluation.thread.join();
    EXPECT_EQ(error, QString());
    EXPECT_EQ(stored("T1_Hantei").toString(), QStringLiteral("△×◎×"));
    for (const QString &field : fields)
        EXPECT_EQ(set.text(field), stored(field).toString()) << field.toStdString();
}

TEST_F(Evaluation, ARowNoLongerStoredIsAnErrorAndNothingIsWritten)
{
    Recordset &set = *m_sets.takuitu;
    const qlonglong id = set.value("ID").toLongLong();
    {
        auto other = Connection::open(m_file, fixtures::password());
        other->execBound(QStringLiteral("DELETE FROM Mondai WHERE ID = ?"), {id});
        other->execBound(QStringLiteral("DELETE FROM Main WHERE ID = ?"), {id});
    }
    // The write must fail rather than recreate the deleted row, and the set's copy keeps its old
    // histories.
    EXPECT_THROW(recordEvaluation(set, evaluationFields(false, 1, 5), hantei::kUnderstood), DbError);
    auto other = Connection::open(m_file, fixtures::password());
    EXPECT_EQ(Recordset::open(other, QStringLiteral("SELECT ID FROM Main WHERE ID = %1").arg(id))->RecordCount(), 0);
    EXPECT_EQ(set.text("T1_Hantei"), QStringLiteral("△×"));
    EXPECT_EQ(set.text("T2_Hantei"), QString());
}
