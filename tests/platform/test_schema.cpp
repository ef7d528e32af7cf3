// The question database layout (Mondai + Main joined by the Master view) and
// the demo editions the build lays out in the program folder.
#include "platform/Database.h"
#include "platform/EditionIni.h"
#include "platform/QuestionSchema.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <map>

namespace {

using Row = std::vector<QVariant>;

// Runs a query and returns every row.
std::vector<Row> query(Connection &c, const QString &sql, const QVariantList &params = {},
                       QStringList *columns = nullptr)
{
    // A DbError from preparing, binding or stepping becomes a non-fatal test failure that names
    // the SQL and the message. The helper then returns no rows, so the caller's own checks fail
    // instead of an uncaught exception ending the test.
    try {
        Statement st(c, sql);
        st.bindAll(params);
        // The column count is taken before the first step and is used both for the names and for
        // the width of every row.
        const int n = st.columnCount();
        // The list is cleared first, so a reused list holds only this query's names.
        if (columns) {
            columns->clear();
            for (int i = 0; i < n; ++i)
                *columns << st.columnName(i);
        }
        std::vector<Row> rows;
        // step() is true while a row is ready. The tests below rely on a Null column coming back
        // as an invalid QVariant.
        while (st.step()) {
            Row row;
            for (int i = 0; i < n; ++i)
                row.push_back(st.column(i));
            rows.push_back(std::move(row));
        }
        return rows;
    } catch (const DbError &e) {
        ADD_FAILURE() << "cannot run " << sql.toStdString() << ": " << e.message().toStdString();
        return {};
    }
}

// Gives the first column of the first row, or an invalid QVariant when there is no row, and so
// also when the query failed.
QVariant scalar(Connection &c, const QString &sql, const QVariantList &params = {})
{
    const auto rows = query(c, sql, params);
    return rows.empty() || rows.front().empty() ? QVariant() : rows.front().front();
}

// Builds a choice question (Kitaku_Flag 0) whose number equals its ID. Its five statements are
// texts such as "記述1の3", and only the 1-based keyStatement is the key. For example, year 2005
// gives "2005年度", and keyStatement 4 sets only T_Kaitou[3].
QuestionRecord choiceQuestion(qint64 id, int year, int keyStatement)
{
    QuestionRecord q;
    q.ID = id;
    q.Kitaku_Flag = 0;
    q.Main_Nendo = year;
    q.Nendo_Nendo = QStringLiteral("%1年度").arg(year);
    q.Kamoku_Code = 1;
    q.Kamoku_mei = QStringLiteral("民法");
    q.Mondai_No = int(id);
    q.Kitaku = QStringLiteral("択一");
    q.T_Syutudai = QStringLiteral("次の記述のうち、正しいものはどれか。");
    // n + 1 runs from 1 to 5, so a keyStatement outside 1 to 5 leaves the question without a key.
    for (int n = 0; n < 5; ++n) {
        q.T_Mondai[n] = QStringLiteral("記述%1の%2").arg(n + 1).arg(id);
        q.T_Kaitou[n] = n + 1 == keyStatement;
    }
    // The tests read these back as T1_Kaisetu, which must be Null, and T2_Kaisetu, which must be
    // an empty but valid text.
    q.T_Kaisetu[0] = QString();          // Null
    q.T_Kaisetu[1] = QStringLiteral(""); // empty text
    // These are user fields that end up in Main, read back as T3_Memo and T1_Hantei.
    q.T_Memo[2] = QStringLiteral("メモ");
    q.T_Hantei[0] = QStringLiteral("◎△");
    return q;
}

class SchemaTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString file() const { return dir.filePath(QStringLiteral("q.db")); }

    // The default password "pw-1" is the one the second connection in the writes test opens with.
    ConnectionPtr makeDb(const QString &password = QStringLiteral("pw-1"))
    {
        auto c = Connection::create(file(), password);
        createQuestionSchema(*c);
        return c;
    }
};

TEST_F(SchemaTest, DatabaseOpensWithItsPasswordOnlyAndIsEnciphered)
{
    {
        // A password with a quote character in it must work like any other.
        auto c = makeDb(QStringLiteral("k'ey"));
        insertQuestions(*c, {choiceQuestion(1, 2005, 2)});
    }
    auto c = Connection::open(file(), QStringLiteral("k'ey"));
    EXPECT_EQ(scalar(*c, QStringLiteral("SELECT count(*) FROM Master")).toInt(), 1);
    c->close();

    // No password, a prefix of the password and the password in another case must each make open
    // throw DbError.
    for (const QString &wrong : {QString(), QStringLiteral("k"), QStringLiteral("K'EY")})
        EXPECT_THROW(Connection::open(file(), wrong), DbError) << wrong.toStdString();

    QFile raw(file());
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();
    // Neither the plain SQLite header nor a phrase from the question text may show in the file's
    // bytes.
    EXPECT_FALSE(bytes.startsWith("SQLite format 3"));
    EXPECT_FALSE(bytes.contains(QStringLiteral("正しいものはどれか").toUtf8()));
}

TEST_F(SchemaTest, MasterShowsEveryFieldUnderItsOwnNameWithNullKept)
{
    auto c = makeDb();
    QuestionRecord w;
    w.ID = 7;
    w.Kitaku_Flag = 1;
    w.Main_Nendo = 2006;
    w.K_Syutudai = QStringLiteral("見出し");
    w.K_Mondai = QStringLiteral("本文");
    w.K_Kaitou[0] = QStringLiteral("解答");
    w.K_Memo[4] = QStringLiteral("五");
    w.K_Hantei = QStringLiteral("×");
    QuestionRecord t = choiceQuestion(3, 2005, 4);
    t.Rev_Flag = true;
    insertQuestions(*c, {t, w});

    QStringList columns;
    // SELECT * gives Mondai's 37 fields and then Main's 16 user fields, under their own names.
    const auto rows = query(*c, QStringLiteral("SELECT * FROM Master ORDER BY ID"), {}, &columns);
    EXPECT_EQ(columns, mondaiFieldNames() + userFieldNames());
    EXPECT_EQ(columns.size(), 37 + 16);
    ASSERT_EQ(rows.size(), 2u);
    // Picks a value by column name, so the checks below do not depend on column positions.
    auto field = [&](size_t row, const char *name) { return rows[row][size_t(columns.indexOf(QLatin1String(name)))]; };

    // Truth values are -1 and 0.
    EXPECT_EQ(field(0, "T4_Kaitou").toInt(), -1);
    // Question 3 was built with statement 4 as its key, so T4_Kaitou is -1 and T1_Kaitou is 0.
    EXPECT_EQ(field(0, "T1_Kaitou").toInt(), 0);
    // Rev_Flag was set on question 3 and left unset on question 7.
    EXPECT_EQ(field(0, "Rev_Flag").toInt(), -1);
    EXPECT_EQ(field(1, "Rev_Flag").toInt(), 0);
    // Null and the empty text stay apart.
    EXPECT_FALSE(field(0, "T1_Kaisetu").isValid());
    // T2_Kaisetu was written as an empty literal and must come back as an empty text, unlike
    // T1_Kaisetu.
    EXPECT_EQ(field(0, "T2_Kaisetu"), QVariant(QString()));
    EXPECT_TRUE(field(0, "T2_Kaisetu").isValid());
    // T2_Hantei was never set.
    EXPECT_FALSE(field(0, "T2_Hantei").isValid());
    EXPECT_EQ(field(0, "T1_Hantei").toString(), QStringLiteral("◎△"));
    EXPECT_EQ(field(0, "T3_Memo").toString(), QStringLiteral("メモ"));
    EXPECT_EQ(field(1, "K5_Memo").toString(), QStringLiteral("五"));
    EXPECT_EQ(field(1, "K_Hantei").toString(), QStringLiteral("×"));
    // The written question set no T_Syutudai.
    EXPECT_FALSE(field(1, "T_Syutudai").isValid());

    // A question whose Main row is missing still shows, with Null user fields.
    c->exec(QStringLiteral("DELETE FROM Main WHERE ID = 7"));
    // Master still lists question 7 after its Main row is gone, so both counted questions remain.
    EXPECT_EQ(scalar(*c, QStringLiteral("SELECT count(*) FROM Master")).toInt(), 2);
    EXPECT_FALSE(scalar(*c, QStringLiteral("SELECT K_Hantei FROM Master WHERE ID = 7")).isValid());
}

TEST_F(SchemaTest, WritesThroughMasterLandInMainAndAreSeenByAnotherConnection)
{
    auto writer = makeDb();
    insertQuestions(*writer, {choiceQuestion(1, 2005, 1), choiceQuestion(2, 2006, 2)});
    // A second connection reads what the writer stored in the file, not the writer's own view.
    auto reader = Connection::open(file(), QStringLiteral("pw-1"));

    // An update of a user field through the Master view is stored in Main's row for that ID.
    writer->execBound(QStringLiteral("UPDATE Master SET T1_Hantei = ? WHERE ID = ?"), {QStringLiteral("◎△×"), 1});
    EXPECT_EQ(scalar(*reader, QStringLiteral("SELECT T1_Hantei FROM Main WHERE ID = 1")).toString(),
              QStringLiteral("◎△×"));
    // The other user fields of the row and the other rows are untouched.
    EXPECT_EQ(scalar(*reader, QStringLiteral("SELECT T3_Memo FROM Main WHERE ID = 1")).toString(),
              QStringLiteral("メモ"));
    EXPECT_EQ(scalar(*reader, QStringLiteral("SELECT T1_Hantei FROM Main WHERE ID = 2")).toString(),
              QStringLiteral("◎△"));

    // Clearing writes Null.
    writer->execBound(QStringLiteral("UPDATE Master SET T1_Hantei = ? WHERE ID = ?"), {QVariant(), 2});
    // An invalid QVariant, when bound, writes Null.
    EXPECT_FALSE(scalar(*reader, QStringLiteral("SELECT T1_Hantei FROM Main WHERE ID = 2")).isValid());

    // A question without a Main row gets one on its first write.
    writer->exec(QStringLiteral("DELETE FROM Main WHERE ID = 2"));
    // With question 2's Main row deleted, this update creates a new Main row. That row holds only
    // K_Hantei, so T3_Memo stays Null rather than taking the "メモ" that choiceQuestion set.
    writer->execBound(QStringLiteral("UPDATE Master SET K_Hantei = ? WHERE ID = ?"), {QStringLiteral("△"), 2});
    EXPECT_EQ(scalar(*reader, QStringLiteral("SELECT K_Hantei FROM Main WHERE ID = 2")).toString(),
              QStringLiteral("△"));
    EXPECT_FALSE(scalar(*reader, QStringLiteral("SELECT T3_Memo FROM Main WHERE ID = 2")).isValid());

    // The question sets write the same way.
    auto rs = Recordset::open(writer,
                              QStringLiteral("SELECT * FROM Master WHERE Kitaku_Flag=0 ORDER BY Kitaku_Flag ASC , "
                                             "Main_Nendo DESC ,Kamoku_Code ASC , Mondai_No ASC"),
                              true);
    // Both questions are choice questions. Main_Nendo DESC puts ID 2 (2006) ahead of ID 1 (2005).
    ASSERT_EQ(rs->RecordCount(), 2);
    rs->MoveFirst();
    EXPECT_EQ(rs->value(QStringLiteral("ID")).toInt(), 2);
    // An update through the recordset lands in Main like an update through Master.
    rs->Update(QStringLiteral("T2_Memo"), QStringLiteral("書いた"));
    EXPECT_EQ(scalar(*reader, QStringLiteral("SELECT T2_Memo FROM Main WHERE ID = 2")).toString(),
              QStringLiteral("書いた"));
}

TEST_F(SchemaTest, QuestionContentCannotBeWrittenThroughMaster)
{
    auto c = makeDb();
    insertQuestions(*c, {choiceQuestion(1, 2005, 1)});
    // Question text, a key and the ID itself must each be refused, while Mondai's key value (-1)
    // and the row under ID 1 stay as they were.
    for (const char *sql : {"UPDATE Master SET T_Syutudai = 'x' WHERE ID = 1",
                            "UPDATE Master SET T1_Kaitou = 0 WHERE ID = 1", "UPDATE Master SET ID = 9 WHERE ID = 1"})
        EXPECT_THROW(c->exec(QString::fromLatin1(sql)), DbError) << sql;
    EXPECT_EQ(scalar(*c, QStringLiteral("SELECT T1_Kaitou FROM Mondai WHERE ID = 1")).toInt(), -1);
    EXPECT_EQ(scalar(*c, QStringLiteral("SELECT count(*) FROM Master WHERE ID = 1")).toInt(), 1);
}

TEST_F(SchemaTest, ABatchIsWrittenWhollyOrNotAtAll)
{
    auto c = makeDb();
    insertQuestions(*c, {choiceQuestion(1, 2005, 1)});
    // The second question reuses ID 1: nothing of the batch may remain.
    EXPECT_THROW(insertQuestions(*c, {choiceQuestion(5, 2005, 1), choiceQuestion(1, 2006, 2)}), DbError);
    // Question 5, inserted first in the failed batch, must not remain in either table.
    EXPECT_EQ(scalar(*c, QStringLiteral("SELECT count(*) FROM Mondai")).toInt(), 1);
    EXPECT_EQ(scalar(*c, QStringLiteral("SELECT count(*) FROM Main")).toInt(), 1);
    // The connection is usable afterwards.
    insertQuestions(*c, {choiceQuestion(5, 2005, 1)});
    // After the failure, the same connection can still insert question 5.
    EXPECT_EQ(scalar(*c, QStringLiteral("SELECT count(*) FROM Master")).toInt(), 2);
}

TEST_F(SchemaTest, LabelTablesKeepTheirOrderAndThemesFillSevenSlots)
{
    auto c = makeDb();
    // Subject code 2 is inserted first, and the check below expects it to come back first, so rows
    // keep the order they were inserted in rather than being sorted by code.
    insertSubject(*c, 2, QStringLiteral("行政法"));
    insertSubject(*c, 1, QStringLiteral("憲法"));
    insertYear(*c, QStringLiteral("全年度"));
    insertYear(*c, QStringLiteral("平成6年度"));
    insertTheme(*c, 1, QStringLiteral("契約"), {QStringLiteral("契約"), QStringLiteral("解除")});
    insertTheme(*c, 2, QStringLiteral("（準備中）"), {});
    // Eight keywords do not fit the seven slots.
    EXPECT_THROW(insertTheme(*c, 3, QStringLiteral("多すぎ"), QStringList(8, QStringLiteral("語"))),
                 std::invalid_argument);

    const auto kamoku = query(*c, QStringLiteral("SELECT kamoku_code, kamoku_mei FROM Kamoku"));
    ASSERT_EQ(kamoku.size(), 2u);
    EXPECT_EQ(kamoku[0][1].toString(), QStringLiteral("行政法"));
    EXPECT_EQ(query(*c, QStringLiteral("SELECT Nendo FROM Nendo"))[1][0].toString(), QStringLiteral("平成6年度"));

    QStringList columns;
    const auto themes = query(*c, QStringLiteral("SELECT * FROM Sentaku"), {}, &columns);
    ASSERT_EQ(themes.size(), 2u);
    // The theme's name is column 1, and its keywords follow in columns 2 to 8.
    EXPECT_EQ(columns.indexOf(QStringLiteral("Sentaku")), 1);
    // Keywords sit at positions 2 to 8.
    EXPECT_EQ(themes[0][2].toString(), QStringLiteral("契約"));
    EXPECT_EQ(themes[0][3].toString(), QStringLiteral("解除"));
    // With two keywords given, slots 4 to 8 are filled with "*".
    for (int j = 4; j <= 8; ++j)
        EXPECT_EQ(themes[0][size_t(j)].toString(), QStringLiteral("*"));
    for (int j = 2; j <= 8; ++j)
        EXPECT_EQ(themes[1][size_t(j)].toString(), QStringLiteral("*"));
    // Each theme row has two leading columns and seven keyword slots.
    EXPECT_EQ(int(themes[0].size()), 9);
}

TEST(ChoiceListAnswer, HasTheLayoutTheWrittenWindowTakesApart)
{
    const QString text =
        choiceListAnswer(QStringLiteral("聴聞"), {QStringLiteral("聴聞"), QStringLiteral("弁明"), QString()});
    EXPECT_EQ(text.count(QStringLiteral("/*")), 21);
    EXPECT_EQ(text.count(QStringLiteral("●")), 1);
    // Model answer: the text before the first marker less its last character.
    const int p = int(text.indexOf(QStringLiteral("/*")));
    EXPECT_EQ(text.left(p - 1), QStringLiteral("聴聞"));
    // Choice j lies between markers j and j + 1.
    const QStringList parts = text.mid(p + 2).split(QStringLiteral("/*"));
    ASSERT_EQ(parts.size(), 21); // twenty choices and the empty rest after the last marker
    EXPECT_EQ(parts[0], QStringLiteral("聴聞"));
    EXPECT_EQ(parts[1], QStringLiteral("弁明"));
    for (int j = 2; j < 21; ++j)
        EXPECT_TRUE(parts[j].isEmpty()) << j;
    // The history list cuts at the last "●".
    EXPECT_EQ(text.left(int(text.lastIndexOf(QStringLiteral("●")))), QStringLiteral("聴聞"));

    EXPECT_THROW(choiceListAnswer(QStringLiteral("a"), QStringList(21, QStringLiteral("x"))), std::invalid_argument);
    EXPECT_THROW(choiceListAnswer(QStringLiteral("a/*b"), {}), std::invalid_argument);
    EXPECT_THROW(choiceListAnswer(QStringLiteral("a"), {QStringLiteral("●")}), std::invalid_argument);
}

// ------------------------------------------------------------- demo editions

struct DemoEdition {
    // Gives the folder "_code" and the names of the ini and db files, e.g. "_zop/zop.ini".
    const char *code;
    const char *title;
    // The number of statements each choice question uses; the remaining slots up to five must be
    // empty.
    int choiceCount;
    bool hasWritten;
    // True when the ini file's bytes must fail to decode as UTF-8.
    bool iniInCp932;
};

// Lets gtest show a parameter by its code in test output.
void PrintTo(const DemoEdition &e, std::ostream *os) { *os << e.code; }

class DemoEditionTest : public ::testing::TestWithParam<DemoEdition> {
protected:
    // The demo data as the build made them: the program folder's copies
    // change as soon as the demo is used.
    QString appDir() const { return QStringLiteral(TESSERIN_DEMO_DIR); }
    // For code "zop" this is the demo folder followed by "/_zop".
    QString dataPath() const { return appDir() + QStringLiteral("/_") + QLatin1String(GetParam().code); }
};

TEST_P(DemoEditionTest, IniIsReadByTheProgramsReader)
{
    const DemoEdition &e = GetParam();
    const QString iniFile = dataPath() + QLatin1Char('/') + QLatin1String(e.code) + QStringLiteral(".ini");
    QFile raw(iniFile);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly)) << iniFile.toStdString();
    const QByteArray bytes = raw.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString decoded = utf8.decode(bytes);
    // The decoder's error flag tells whether the bytes were valid UTF-8: zop's must not be and
    // qiv's must be.
    EXPECT_EQ(utf8.hasError(), e.iniInCp932) << "encoding of " << iniFile.toStdString();

    EditionIni ini;
    QString error;
    // The program's reader must read the file whatever its encoding; its error text is shown on
    // failure.
    ASSERT_TRUE(readEditionIni(iniFile, &ini, &error)) << error.toStdString();
    EXPECT_EQ(ini.EditionTitle, QString::fromUtf8(e.title));
    EXPECT_EQ(ini.ChoiceCount, e.choiceCount);
    // Stored in "\"-separated form, e.g. "\zop.db".
    EXPECT_EQ(ini.DbFileName, QStringLiteral("\\%1.db").arg(QLatin1String(e.code)));
    EXPECT_EQ(ini.SoundFileName, QStringLiteral("\\alarm.wav"));
    EXPECT_EQ(ini.NoticeRate, QStringLiteral("0"));
    EXPECT_GT(ini.TimeLimitItimon, 0);
    EXPECT_GT(ini.TimeLimitGosya, 0);
    EXPECT_GT(ini.TimeLimitKijutu, 0);
    EXPECT_TRUE(ini.BaseUrl.endsWith(QLatin1Char('/')));
    EXPECT_GT(ini.DataVersion, 0);
}

TEST_P(DemoEditionTest, QuestionsAreCompleteAndConsistentWithTheMenuTables)
{
    const DemoEdition &e = GetParam();
    const QString dbFile = dataPath() + QStringLiteral("/%1.db").arg(QLatin1String(e.code));
    // Opens the data with the program's own password.
    auto c = Connection::open(dbFile, databasePassword());

    QStringList columns;
    const auto rows = query(*c, QStringLiteral("SELECT * FROM Master"), {}, &columns);
    auto col = [&columns](const QString &name) { return size_t(columns.indexOf(name)); };
    EXPECT_GE(rows.size(), 40u);

    const auto years = query(*c, QStringLiteral("SELECT Nendo FROM Nendo"));
    ASSERT_FALSE(years.empty());
    // Row 0 is the all-years label; the year rows follow it.
    EXPECT_EQ(years[0][0].toString(), QStringLiteral("全年度"));
    std::map<int, QString> subjects;
    for (const Row &r : query(*c, QStringLiteral("SELECT kamoku_code, kamoku_mei FROM Kamoku")))
        subjects[r[0].toInt()] = r[1].toString();
    EXPECT_GE(subjects.size(), 3u);

    int choice = 0, written = 0, reversed = 0, withHistory = 0, withMemo = 0, choiceLists = 0;
    QSet<int> examYears;
    const QString marks = QStringLiteral("◎△×");
    QString statements; // every statement text, for the theme check
    for (const Row &r : rows) {
        const int id = r[col(QStringLiteral("ID"))].toInt();
        SCOPED_TRACE(id);
        const int year = r[col(QStringLiteral("Main_Nendo"))].toInt();
        examYears.insert(year);
        // Year button k selects Main_Nendo = 1993 + k; the label comes from that row.
        const int yearRow = year - 1993;
        ASSERT_TRUE(yearRow >= 1 && yearRow < int(years.size()));
        EXPECT_EQ(r[col(QStringLiteral("Nendo_Nendo"))].toString(), years[size_t(yearRow)][0].toString());
        // Subject button captions select by "Kamoku_mei like '*caption*'".
        const int code = r[col(QStringLiteral("Kamoku_Code"))].toInt();
        ASSERT_TRUE(subjects.count(code));
        // The question's Kamoku_mei must contain the Kamoku table's name for its code, so a search
        // for that caption finds the question.
        EXPECT_TRUE(r[col(QStringLiteral("Kamoku_mei"))].toString().contains(subjects[code]));

        // Counts the non-Null user fields. A _Hantei field may hold only the marks ◎, △ and ×, and
        // any other non-Null user field counts as a memo.
        for (const QString &f : userFieldNames()) {
            const QVariant v = r[col(f)];
            if (!v.isValid())
                continue;
            if (f.endsWith(QLatin1String("_Hantei"))) {
                ++withHistory;
                for (const QChar ch : v.toString())
                    EXPECT_TRUE(marks.contains(ch)) << f.toStdString();
            } else {
                ++withMemo;
            }
        }

        // A written question needs a text, a heading and a first answer. A choice-list answer
        // needs 21 markers with "●" just before the first one. continue skips the choice checks.
        if (r[col(QStringLiteral("Kitaku_Flag"))].toInt() == 1) {
            ++written;
            EXPECT_FALSE(r[col(QStringLiteral("K_Mondai"))].toString().isEmpty());
            EXPECT_FALSE(r[col(QStringLiteral("K_Syutudai"))].toString().isEmpty());
            const QString k1 = r[col(QStringLiteral("K1_Kaitou"))].toString();
            EXPECT_FALSE(k1.isEmpty());
            if (k1.contains(QStringLiteral("/*"))) {
                ++choiceLists;
                EXPECT_EQ(k1.count(QStringLiteral("/*")), 21);
                EXPECT_EQ(k1.indexOf(QStringLiteral("●/*")), k1.indexOf(QStringLiteral("/*")) - 1);
            }
            continue;
        }
        ++choice;
        EXPECT_EQ(r[col(QStringLiteral("Kitaku_Flag"))].toInt(), 0);
        EXPECT_FALSE(r[col(QStringLiteral("T_Syutudai"))].toString().isEmpty());
        int keys = 0;
        for (int n = 1; n <= 5; ++n) {
            const QVariant key = r[col(QStringLiteral("T%1_Kaitou").arg(n))];
            const QVariant text = r[col(QStringLiteral("T%1_Mondai").arg(n))];
            // For example, with a choice count of 4, statements 1 to 4 need text and a key of 0 or
            // -1, while slot 5 must hold key 0 and a Null text.
            if (n <= e.choiceCount) {
                keys += key.toInt() != 0 ? 1 : 0;
                EXPECT_TRUE(key.toInt() == 0 || key.toInt() == -1);
                EXPECT_FALSE(text.toString().isEmpty()) << n;
                // Only choice statements are gathered, and these are what the themes' keywords are
                // searched in.
                statements += text.toString() + QLatin1Char('\n');
            } else {
                EXPECT_EQ(key.toInt(), 0) << n;
                EXPECT_FALSE(text.isValid()) << n;
            }
        }
        EXPECT_EQ(keys, 1);
        reversed += r[col(QStringLiteral("Rev_Flag"))].toInt() != 0 ? 1 : 0;
    }

    EXPECT_GT(choice, 0);
    EXPECT_EQ(written > 0, e.hasWritten);
    if (e.hasWritten) {
        EXPECT_GE(choiceLists, 1);
    }
    // Some choice questions, but not all of them, are reversed.
    EXPECT_GT(reversed, 0);
    EXPECT_LT(reversed, choice);
    EXPECT_GT(withHistory, 0);
    EXPECT_GT(withMemo, 0);
    // Most questions have never been rated.
    const auto unrated = scalar(*c, QStringLiteral("SELECT count(*) FROM Master WHERE coalesce(T1_Hantei, T2_Hantei, "
                                                   "T3_Hantei, T4_Hantei, T5_Hantei, K_Hantei) IS NULL"));
    // coalesce of every _Hantei field is Null only when the question has no rating at all, and
    // such questions must be more than half of the rows.
    EXPECT_GT(unrated.toInt() * 2, int(rows.size()));
    EXPECT_GE(examYears.size(), 4);
    EXPECT_TRUE(examYears.contains(2005)); // year button 12

    // Themes: keywords in slots 2 to 8, "*" when unused; one theme without
    // keywords; every other theme finds some statement.
    int emptyThemes = 0, starSlots = 0;
    for (const Row &t : query(*c, QStringLiteral("SELECT * FROM Sentaku"))) {
        ASSERT_EQ(t.size(), 9u);
        bool any = false, found = false;
        // No keyword slot may be empty; "*" marks an unused slot.
        for (size_t j = 2; j <= 8; ++j) {
            const QString kw = t[j].toString();
            ASSERT_FALSE(kw.isEmpty());
            if (kw == QLatin1String("*")) {
                ++starSlots;
                continue;
            }
            any = true;
            found = found || statements.contains(kw);
        }
        emptyThemes += any ? 0 : 1;
        if (any) {
            EXPECT_TRUE(found) << t[1].toString().toStdString();
        }
    }
    EXPECT_EQ(emptyThemes, 1);
    // More than seven "*" slots means unused slots exist beyond those of the one theme without
    // keywords.
    EXPECT_GT(starSlots, 7);
}

TEST_P(DemoEditionTest, EveryFigureTheQuestionsMentionIsInThePackFolder)
{
    const DemoEdition &e = GetParam();
    auto c = Connection::open(dataPath() + QStringLiteral("/%1.db").arg(QLatin1String(e.code)), databasePassword());
    QString texts;
    // coalesce keeps a single Null field from making the whole joined text Null.
    for (const Row &r : query(*c, QStringLiteral("SELECT coalesce(T_Syutudai, '') || coalesce(K_Mondai, '') || "
                                                 "coalesce(T1_Kaisetu, '') || coalesce(T2_Kaisetu, '') || "
                                                 "coalesce(T3_Kaisetu, '') || coalesce(T4_Kaisetu, '') || "
                                                 "coalesce(T5_Kaisetu, '') FROM Master")))
        texts += r[0].toString();
    // Captures the digits after "図表", so "図表12" needs pack/12.bmp.
    static const QRegularExpression figure(QStringLiteral("図表(\\d+)"));
    // The set removes repeated numbers, so each figure is loaded once.
    QSet<QString> numbers;
    for (auto it = figure.globalMatch(texts); it.hasNext();)
        numbers.insert(it.next().captured(1));
    EXPECT_FALSE(numbers.isEmpty());
    for (const QString &n : numbers) {
        const QImage image(appDir() + QStringLiteral("/pack/") + n + QStringLiteral(".bmp"));
        // QImage is null when the file is missing or cannot be decoded.
        EXPECT_FALSE(image.isNull()) << "figure " << n.toStdString();
    }
}

// The code becomes the test name's suffix, e.g. "…/zop".
INSTANTIATE_TEST_SUITE_P(Demo, DemoEditionTest,
                         ::testing::Values(DemoEdition{"zop", "Zopora過去問題集", 5, true, true},
                                           DemoEdition{"qiv", "Qivora過去問題集", 4, true, false}),
                         [](const auto &info) { return std::string(info.param.code); });

} // namespace
