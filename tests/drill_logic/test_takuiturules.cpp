#include "drill/logic/TakuituRules.h"

#include "platform/Database.h"
#include "series/Hantei.h"
#include "series/QuestionSets.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

using namespace takuitu;

namespace {
const QVariant kNull;
const QVariant kTrue(qlonglong(-1));
const QVariant kFalse(qlonglong(0));
} // namespace

TEST(TakuituRules, MarkTable)
{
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
    const std::vector<QVariant> keys{kFalse, kFalse, kTrue, kFalse, kFalse};
    QStringList marks;
    for (const QVariant &k : keys)
        marks << statementMark(k, kTrue);
    EXPECT_EQ(marks, (QStringList{"○", "○", "×", "○", "○"}));
    EXPECT_TRUE(choiceCorrect(keys, 2)); // the verdict never looks at Rev_Flag
}

TEST(TakuituRules, OneStatementVerdict)
{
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
    const QString text = otherStatementsText({"甲", "乙", "丙", "丁", "戊"});
    EXPECT_TRUE(text.startsWith(" 1)  甲\r\n\r\n 2)  乙"));
    EXPECT_TRUE(text.endsWith(" 5)  戊\r\n\r\n"));
    EXPECT_EQ(otherStatementsText({}), QString());
}

TEST(TakuituRules, TimeLimitOfSixtySeconds)
{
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
        auto questions = fixtures::smallQuestionSet(false);
        for (QuestionRecord &q : questions) {
            for (QString &h : q.T_Hantei)
                h = QString();
            q.T_Hantei[0] = QStringLiteral("△×");
        }
        fixtures::writeQuestionDb(m_file, questions);
        m_sets = openQuestionSets(m_file, fixtures::password());
        m_sets.takuitu->MoveFirst();
    }
    QVariant stored(const QString &field)
    {
        auto other = Connection::open(m_file, fixtures::password());
        const qlonglong id = m_sets.takuitu->value("ID").toLongLong();
        auto rs = Recordset::open(other, QStringLiteral("SELECT %1 FROM Master WHERE ID = %2").arg(field).arg(id));
        return rs->value(0);
    }
    QTemporaryDir m_dir;
    QString m_file;
    QuestionSets m_sets;
};

TEST_F(Evaluation, AllStatementsAppendSeenByASecondConnection)
{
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
