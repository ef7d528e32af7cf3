/*
 * Exercises the database layer used by the menu and the option pack. It covers Connection opening
 * and its errors, Statement binding and stepping, and Recordset filter, sort, find, moves and
 * updates, with BindingSource driving widgets from a set's current row. Each test gets a fresh
 * temporary file holding a four-row table Q, built through one connection in SetUp and then
 * reopened as conn, which most tests read through. Recordsets are opened either from a query or
 * from a bare table name. The filter and sort texts follow the language the forms build, quotes,
 * wildcards and all.
 */
#include "platform/BindingSource.h"
#include "platform/Database.h"
#include "support/Fixtures.h"

#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>

namespace {

const QString kPassword = QStringLiteral("pw1'x");

// A small question table: enough columns for every kind of filter the menu
// and the option pack build.
class DatabaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        file = dir.filePath(QStringLiteral("q.db"));
        // The creating connection lives only in SetUp; the tests use the connection opened after
        // the rows are in.
        auto c = Connection::create(file, kPassword);
        c->exec(QStringLiteral(
            "CREATE TABLE Q (ID INTEGER PRIMARY KEY, Main_Nendo INTEGER, Nendo_Nendo TEXT, Kamoku_mei TEXT,"
            " Mondai_No INTEGER, T1_Mondai TEXT, T2_Mondai TEXT, T3_Mondai TEXT, T4_Mondai TEXT, T5_Mondai TEXT,"
            " T1_Hantei TEXT)"));
        // Row 3 has Mondai_No 1200, above the 1000 used by the narrowing filter, and its keyword
        // only in T5. Row 2 has a quote in T2, and rows 1 and 4 have Null in T1_Hantei.
        const QVariantList rows[] = {
            {1, 2005, QStringLiteral("平成17年度"), QStringLiteral("民法総則"), 1, QStringLiteral("代理人の権限"),
             QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"), QStringLiteral("e"), QVariant()},
            {2, 2006, QStringLiteral("平成18年度"), QStringLiteral("憲法"), 2, QStringLiteral("a"),
             QStringLiteral("O'Neil の事例"), QStringLiteral("c"), QStringLiteral("d"), QStringLiteral("e"),
             QStringLiteral("◎")},
            {3, 2005, QStringLiteral("平成17年度"), QStringLiteral("民法債権"), 1200, QStringLiteral("a"),
             QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"), QStringLiteral("債務不履行と代理"),
             QStringLiteral("×△")},
            {4, 2004, QStringLiteral("平成16年度"), QStringLiteral("商法"), 3, QStringLiteral("A社"),
             QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"), QStringLiteral("e"), QVariant()},
        };
        for (const auto &r : rows)
            c->execBound(QStringLiteral("INSERT INTO Q VALUES (?,?,?,?,?,?,?,?,?,?,?)"), r);
        conn = Connection::open(file, kPassword);
    }

    // Walks the current view from its first row, returning before any move when the set is empty.
    // The lowercase id works because field names match ignoring case.
    std::vector<int> ids(const RecordsetPtr &rs)
    {
        std::vector<int> out;
        if (rs->RecordCount() == 0)
            return out;
        for (rs->MoveFirst(); !rs->isEOF(); rs->MoveNext())
            out.push_back(rs->value(QStringLiteral("id")).toInt());
        return out;
    }

    QTemporaryDir dir;
    QString file;
    ConnectionPtr conn;
};

TEST_F(DatabaseTest, FilterLanguageSelectsTheRowsOfEachMenuFilter)
{
    // Sorted by year descending then ID, the unfiltered order is 2 (2006), 1 and 3 (2005), then 4
    // (2004). Every expected list keeps that order.
    auto rs = Recordset::open(conn, QStringLiteral("SELECT * FROM Q ORDER BY Main_Nendo DESC, ID"), true);
    struct Case {
        const char *filter;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"", {2, 1, 3, 4}},
        // Year button: the year written with its leading blank, quoted, against a number field.
        {"Main_Nendo = ' 2005'", {1, 3}},
        // Subject button: contained anywhere.
        {"Kamoku_mei like '*民法*'", {1, 3}},
        // Keyword search with no blank before "or".
        {"T1_Mondai like '*代理*'or T2_Mondai like '*代理*'or T3_Mondai like '*代理*'or T4_Mondai like '*代理*'or "
         "T5_Mondai like '*代理*'",
         {1, 3}},
        // A keyword holding a quote, doubled.
        {"T1_Mondai like '*O''Neil*'or T2_Mondai like '*O''Neil*'", {2}},
        // Theme with unused slots: the placeholder never matches.
        {"T1_Mondai like '*＃＄＃*' or T1_Mondai like '*A社*' or T2_Mondai like '*＃＄＃*'", {4}},
        {"T1_Mondai like '*＃＄＃*' or T2_Mondai like '*＃＄＃*'", {}},
        // Without wildcards like means equality; text compares ignore case.
        {"Kamoku_mei like '憲法'", {2}},
        {"T1_Mondai like 'a社'", {4}},
        {"Kamoku_mei like '憲'", {}},
        // The option pack's narrowing: and-joined, with "<".
        {"mondai_no < 1000 and nendo_nendo like '平成17年度'", {1}},
        {"mondai_no < 1000", {2, 1, 4}},
        // Null never matches.
        {"T1_Hantei like '*'", {2, 3}},
    };
    for (const Case &c : cases) {
        const QString f = QString::fromUtf8(c.filter);
        // Each Filter replaces the previous one rather than narrowing it, so the cases need no
        // reset between them.
        rs->Filter(f);
        EXPECT_EQ(ids(rs), c.expected) << c.filter;
    }
}

TEST_F(DatabaseTest, FilterAfterFilterStartsFromAllRowsAndMakesFirstRowCurrent)
{
    auto rs = Recordset::open(conn, QStringLiteral("SELECT * FROM Q ORDER BY ID"));
    // Leaves 2 rows and moves to the last. The next filter starts again from all four rows, as
    // every subject contains 法, and makes the first row current at position 0.
    rs->Filter(QStringLiteral("Main_Nendo = ' 2005'"));
    rs->MoveLast();
    rs->Filter(QStringLiteral("Kamoku_mei like '*法*'"));
    EXPECT_EQ(rs->RecordCount(), 4);
    EXPECT_EQ(rs->position(), 0);
    // An empty filter shows every row again.
    rs->Filter(QString());
    EXPECT_EQ(rs->RecordCount(), 4);
}

TEST_F(DatabaseTest, FilterThatDoesNotParseIsAnErrorAndKeepsTheSet)
{
    // A bare table name opens the whole table; this numeric filter keeps IDs 1 and 3.
    auto rs = Recordset::open(conn, QStringLiteral("Q"));
    rs->Filter(QStringLiteral("Main_Nendo = 2005"));
    // An unclosed quote, a missing operator, an unknown field, a dangling and, and an unclosed
    // parenthesis.
    const char *bad[] = {"Main_Nendo = '2005", "Main_Nendo 2005", "Nothing = 1", "Main_Nendo = 1 and", "(ID = 1"};
    for (const char *f : bad) {
        try {
            rs->Filter(QString::fromUtf8(f));
            ADD_FAILURE() << "accepted: " << f;
        } catch (const DbError &e) {
            // The error quotes the refused filter, and after each refusal the previous filter and
            // its two rows stay in force.
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(f))) << e.what();
        }
        EXPECT_EQ(rs->RecordCount(), 2) << f;
        EXPECT_EQ(rs->filterText(), QStringLiteral("Main_Nendo = 2005"));
    }
}

TEST_F(DatabaseTest, MovesPastBothEndsStandBeforeFirstOrAfterLast)
{
    auto rs = Recordset::open(conn, QStringLiteral("SELECT * FROM Q ORDER BY ID"));
    // A freshly opened set stands on its first row.
    EXPECT_EQ(rs->value(QStringLiteral("ID")).toInt(), 1);
    rs->MovePrevious();
    EXPECT_TRUE(rs->isBOF());
    EXPECT_FALSE(rs->isEOF());
    // At BOF there is no current row to read, and a further move back throws instead of staying
    // put.
    EXPECT_THROW(rs->value(QStringLiteral("ID")), DbError);
    EXPECT_THROW(rs->MovePrevious(), DbError);
    rs->MoveNext();
    EXPECT_EQ(rs->value(QStringLiteral("ID")).toInt(), 1);
    // Move(10) stops at EOF instead of throwing. EOF stands one after the last row, so Move(-2)
    // from there lands on the third row, ID 3.
    rs->Move(10);
    EXPECT_TRUE(rs->isEOF());
    EXPECT_THROW(rs->MoveNext(), DbError);
    rs->Move(-2);
    EXPECT_EQ(rs->value(QStringLiteral("ID")).toInt(), 3);
    // A long move back stops at BOF the same way.
    rs->Move(-10);
    EXPECT_TRUE(rs->isBOF());
    // With no rows, the set is at BOF and EOF at once.
    rs->Filter(QStringLiteral("ID = 99"));
    EXPECT_TRUE(rs->isBOF());
    EXPECT_TRUE(rs->isEOF());
    EXPECT_EQ(rs->RecordCount(), 0);
}

TEST_F(DatabaseTest, EveryMoveOnAnEmptySetLeavesItAtBothEnds)
{
    struct Case {
        const char *name;
        std::function<void(Recordset &)> move;
    };
    // Every kind of move, positioning, find and sort is tried on the empty set.
    const Case cases[] = {
        {"MoveFirst", [](Recordset &rs) { rs.MoveFirst(); }},
        {"MoveLast", [](Recordset &rs) { rs.MoveLast(); }},
        {"MoveNext", [](Recordset &rs) { rs.MoveNext(); }},
        {"MovePrevious", [](Recordset &rs) { rs.MovePrevious(); }},
        {"Move(1)", [](Recordset &rs) { rs.Move(1); }},
        {"Move(-1)", [](Recordset &rs) { rs.Move(-1); }},
        {"setPosition(-1)", [](Recordset &rs) { rs.setPosition(-1); }},
        {"setPosition(3)", [](Recordset &rs) { rs.setPosition(3); }},
        {"Find", [](Recordset &rs) { rs.Find(QStringLiteral("ID = 1")); }},
        {"Sort", [](Recordset &rs) { rs.Sort(QStringLiteral("ID desc")); }},
    };
    auto rs = Recordset::open(conn, QStringLiteral("SELECT * FROM Q ORDER BY ID"));
    rs->Filter(QStringLiteral("ID = 99"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.move(*rs);
        } catch (const DbError &) {
            // Refusing the move is fine; the set must still be at both ends.
        }
        EXPECT_TRUE(rs->isBOF());
        EXPECT_TRUE(rs->isEOF());
        EXPECT_FALSE(rs->hasCurrent());
    }
}

TEST_F(DatabaseTest, KeywordsFindTheirOtherLetterCaseInBothDirections)
{
    // Pairs that differ only in letter case, several of them outside the
    // letter categories (roman numerals, circled letters), as they occur in
    // question texts; and characters without case that find only themselves.
    struct Pair {
        const char *a, *b;
    };
    const Pair pairs[] = {
        {"ⅰ", "Ⅰ"},   {"ⅻ", "Ⅻ"},     {"ⓐ", "Ⓐ"},         {"ⓩ", "Ⓩ"},
        {"ａ", "Ａ"}, {"α", "Α"},     {"k", "\u212a"}, // the Kelvin sign
        {"ǆ", "ǅ"},   {"abc", "ABC"}, {"第ⅱ編", "第Ⅱ編"},
    };
    // Each member of a pair is stored as its own row between two kanji, so a keyword matches
    // inside the text and should find exactly the two rows of its pair.
    conn->exec(QStringLiteral("CREATE TABLE K (ID INTEGER PRIMARY KEY, T TEXT)"));
    int id = 0;
    for (const Pair &p : pairs) {
        for (const char *text : {p.a, p.b})
            conn->execBound(QStringLiteral("INSERT INTO K VALUES (?, ?)"),
                            {++id, QStringLiteral("前") + QString::fromUtf8(text) + QStringLiteral("後")});
    }
    auto rs = Recordset::open(conn, QStringLiteral("K"));
    for (const Pair &p : pairs) {
        for (const char *keyword : {p.a, p.b}) {
            const QString k = QString::fromUtf8(keyword);
            rs->Filter(QStringLiteral("T like '*%1*'").arg(k));
            EXPECT_EQ(rs->RecordCount(), 2) << keyword;
            // The same rows as a search that ignores case by the folding itself.
            int expected = 0;
            // view gives the row indices of the current filter, and rawValue reads column T
            // directly. Qt's own case-insensitive contains must count the same rows as the filter.
            for (int row : rs->view())
                expected += rs->rawValue(row, 1).toString().contains(k, Qt::CaseInsensitive) ? 1 : 0;
            EXPECT_EQ(expected, rs->RecordCount()) << keyword;
        }
    }
    // None of these texts occur in K, so each must find no row: case folding maps them onto no
    // stored letter.
    for (const char *uncased : {"①", "代理", "＃＄＃"}) {
        rs->Filter(QStringLiteral("T like '*%1*'").arg(QString::fromUtf8(uncased)));
        EXPECT_EQ(rs->RecordCount(), 0) << uncased;
    }
}

TEST_F(DatabaseTest, FilterNestedBeyondTheLimitIsAnErrorNotACrash)
{
    auto rs = Recordset::open(conn, QStringLiteral("Q"));
    auto nested = [](int depth) {
        // Wraps the or in depth pairs of parentheses; depth 2 gives ((ID = 1 or ID = 2)).
        return QString(depth, QLatin1Char('(')) + QStringLiteral("ID = 1 or ID = 2") + QString(depth, QLatin1Char(')'));
    };
    // Depth 100 is accepted and 201 is not, so the deepest nesting allowed lies between 100 and
    // 200. The far deeper cases must still come back as an error.
    rs->Filter(nested(100));
    EXPECT_EQ(rs->RecordCount(), 2);
    for (int depth : {201, 7100, 100000}) {
        const QString f = nested(depth);
        try {
            rs->Filter(f);
            ADD_FAILURE() << "accepted nesting " << depth;
        } catch (const DbError &e) {
            // The message quotes the filter and names nesting. The set keeps its previous two
            // rows, and Find refuses the same text.
            EXPECT_TRUE(e.message().contains(f)) << depth;
            EXPECT_TRUE(e.message().contains(QStringLiteral("入れ子"))) << depth;
        }
        EXPECT_EQ(rs->RecordCount(), 2) << depth;
        EXPECT_THROW(rs->Find(f), DbError);
    }
}

TEST_F(DatabaseTest, NullStaysDistinctFromEmptyText)
{
    auto rs = Recordset::open(conn, QStringLiteral("SELECT * FROM Q ORDER BY ID"));
    // Null reads as a null variant through value but as an empty string through text.
    EXPECT_TRUE(rs->value(QStringLiteral("T1_Hantei")).isNull());
    EXPECT_EQ(rs->text(QStringLiteral("T1_Hantei")), QString());
    rs->MoveNext();
    // Column 10, counted from 0, is T1_Hantei, here on row 2.
    EXPECT_EQ(rs->value(10).toString(), QStringLiteral("◎"));
    EXPECT_EQ(rs->fieldName(10), QStringLiteral("T1_Hantei"));
}

TEST_F(DatabaseTest, StatementBindsEveryValueByTheOneRule)
{
    conn->exec(QStringLiteral("CREATE TABLE V (K INTEGER PRIMARY KEY, X)"));
    struct Case {
        QVariant value;
        const char *storedType;
        QVariant stored;
    };
    // true is stored as integer -1, not 1. An empty QString stays text while an invalid QVariant
    // is stored as null.
    const Case cases[] = {
        {QVariant(true), "integer", qlonglong(-1)},
        {QVariant(false), "integer", qlonglong(0)},
        {QVariant(), "null", QVariant()},
        {QVariant(42), "integer", qlonglong(42)},
        {QVariant(2.5), "real", 2.5},
        {QVariant(QStringLiteral("◎△")), "text", QStringLiteral("◎△")},
        {QVariant(QString()), "text", QString()},
        {QVariant(QByteArray("\x00\x01", 2)), "blob", QByteArray("\x00\x01", 2)},
    };
    {
        // The rows go in inside a transaction committed at the end of the block.
        Connection::Transaction t(*conn);
        Statement insert(*conn, QStringLiteral("INSERT INTO V (K, X) VALUES (?, ?)"));
        int k = 0;
        for (const Case &c : cases) {
            // bindAll rebinds both parameters in order before each run of the one prepared
            // statement.
            insert.bindAll({++k, c.value});
            insert.run(); // the same statement runs again for the next row
        }
        t.commit();
    }
    // typeof shows the storage class each value actually got.
    Statement read(*conn, QStringLiteral("SELECT typeof(X), X FROM V ORDER BY K"));
    ASSERT_EQ(read.columnCount(), 2);
    EXPECT_EQ(read.columnName(1), QStringLiteral("X"));
    for (const Case &c : cases) {
        ASSERT_TRUE(read.step());
        EXPECT_EQ(read.column(0).toString(), QString::fromLatin1(c.storedType));
        EXPECT_EQ(read.column(1), c.stored) << c.storedType;
    }
    // Past the last row, step returns false.
    EXPECT_FALSE(read.step());
}

TEST_F(DatabaseTest, StatementErrorsAreDbErrorsAndTheTransactionRollsBack)
{
    // The constructor prepares the statement and already throws on an unknown table.
    EXPECT_THROW(Statement(*conn, QStringLiteral("UPDATE NoSuchTable SET X = 1")), DbError);
    {
        Connection::Transaction t(*conn);
        Statement update(*conn, QStringLiteral("UPDATE Q SET T1_Hantei = ? WHERE ID = ?"));
        update.bindAll({QStringLiteral("◎"), 1});
        update.run();
        // The update above has run before this insert fails on the taken ID 2.
        Statement insert(*conn, QStringLiteral("INSERT INTO Q (ID) VALUES (?)"));
        insert.bind(1, 2); // an ID that is taken
        EXPECT_THROW(insert.run(), DbError);
    } // no commit
    // Leaving the block without commit rolls back the whole transaction, so ID 1 is Null again
    // although its update ran.
    auto rs = Recordset::open(conn, QStringLiteral("SELECT T1_Hantei FROM Q WHERE ID = 1"));
    EXPECT_FALSE(rs->value(0).isValid());
}

TEST_F(DatabaseTest, UpdateIsWrittenAtOnceAndSeenByAnotherConnection)
{
    // The true argument opens a set that accepts Update; ro below, opened without it, throws on
    // Update.
    auto rs = Recordset::open(conn, QStringLiteral("SELECT * FROM Q ORDER BY ID"), true);
    rs->Filter(QStringLiteral("ID = 3"));
    int changes = 0;
    // Counts currentChanged to show that one Update signals once.
    QObject::connect(rs.get(), &Recordset::currentChanged, [&] { ++changes; });
    // The lowercase field name is accepted. The value reaches the file at once, so a second
    // connection reads it back.
    rs->Update(QStringLiteral("t1_hantei"), QStringLiteral("×△◎"));
    EXPECT_EQ(rs->text(QStringLiteral("T1_Hantei")), QStringLiteral("×△◎"));
    EXPECT_EQ(changes, 1);
    auto other =
        Recordset::open(Connection::open(file, kPassword), QStringLiteral("SELECT T1_Hantei FROM Q WHERE ID = 3"));
    EXPECT_EQ(other->text(QStringLiteral("T1_Hantei")), QStringLiteral("×△◎"));
    // Update also writes Null.
    rs->Update(QStringLiteral("T1_Hantei"), QVariant());
    EXPECT_TRUE(rs->value(QStringLiteral("T1_Hantei")).isNull());

    auto ro = Recordset::open(conn, QStringLiteral("Q"));
    EXPECT_THROW(ro->Update(QStringLiteral("T1_Hantei"), QStringLiteral("◎")), DbError);
}

TEST_F(DatabaseTest, WrongPasswordMissingAndCorruptFilesAreClearErrors)
{
    // A wrong password and a missing file both throw; open does not create the missing file.
    EXPECT_THROW(Connection::open(file, QStringLiteral("wrong")), DbError);
    EXPECT_THROW(Connection::open(dir.filePath(QStringLiteral("none.db")), kPassword), DbError);
    QFile junk(dir.filePath(QStringLiteral("junk.db")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    // 8192 bytes of x make a file that is no database, and the error names that file.
    junk.write(QByteArray(8192, 'x'));
    junk.close();
    try {
        Connection::open(junk.fileName(), kPassword);
        ADD_FAILURE();
    } catch (const DbError &e) {
        EXPECT_TRUE(e.message().contains(junk.fileName()));
    }
    // The failed opens changed nothing.
    EXPECT_EQ(Recordset::open(Connection::open(file, kPassword), QStringLiteral("Q"))->RecordCount(), 4);
}

QByteArray fileBytes(const QString &file)
{
    QFile f(file);
    // A missing or unreadable file gives an empty array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST_F(DatabaseTest, ReadOnlyConnectionNeverChangesTheFile)
{
    // The fixture connection is dropped so that only the read-only one has the file open while its
    // bytes are compared.
    conn.reset();
    const QByteArray sound = fileBytes(file);
    {
        auto ro = Connection::openReadOnly(file, kPassword);
        EXPECT_EQ(Recordset::open(ro, QStringLiteral("Q"))->RecordCount(), 4);
        EXPECT_THROW(ro->exec(QStringLiteral("UPDATE Q SET T1_Hantei = 'x'")), DbError);
    }
    // The file is byte for byte the same after the reads and the refused write.
    EXPECT_TRUE(fileBytes(file) == sound);

    // A write cut short: the file is refused as it stands, the journal kept.
    const QString journal = file + QStringLiteral("-journal");
    // Leaves a journal beside the file, as a write cut short would.
    fixtures::leaveUnfinishedWrite(file, kPassword);
    const QByteArray cut = fileBytes(file);
    const QByteArray journalBytes = fileBytes(journal);
    ASSERT_FALSE(journalBytes.isEmpty());
    try {
        Connection::openReadOnly(file, kPassword);
        ADD_FAILURE() << "opened with a journal beside it";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.message().contains(journal)) << e.message().toStdString();
    }
    // The refused open touches neither the file nor its journal.
    EXPECT_TRUE(fileBytes(file) == cut);
    EXPECT_TRUE(fileBytes(journal) == journalBytes);

    // What the read-only connection stays clear of: a writable one replays
    // the journal into the file.
    EXPECT_EQ(Recordset::open(Connection::open(file, kPassword), QStringLiteral("Q"))->RecordCount(), 4);
    EXPECT_TRUE(fileBytes(file) != cut);
    EXPECT_FALSE(QFile::exists(journal));
}

qint64 rootPage(const QString &file, const QString &table)
{
    // Returns the table's root page from the schema, or 0 when no table has that name.
    auto c = Connection::open(file, kPassword);
    Statement root(*c, QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = ?"));
    root.bind(1, table);
    return root.step() ? root.column(0).toLongLong() : 0;
}

// A copy of the database with 64 bytes overwritten in the middle of the
// table's first page: opening the copy reads only the schema, reading the
// table fails. Empty when the copy cannot be made.
QString damagedCopy(const QString &file, const QString &table)
{
    const QString copy = file + QStringLiteral(".damaged");
    const qint64 page = QFile::copy(file, copy) ? rootPage(copy, table) : 0;
    QFile f(copy);
    // Page 1 holds the schema and 0 means no table, so both stop here. The offset assumes
    // 4096-byte pages: root page 2 gives byte 6096, inside that page. QFile::copy does not
    // overwrite, so an existing copy also gives an empty result.
    if (page < 2 || !f.open(QIODevice::ReadWrite) || !f.seek((page - 1) * 4096 + 2000))
        return QString();
    // A short write also gives an empty result.
    return f.write(QByteArray(64, '\x5a')) == 64 ? copy : QString();
}

TEST_F(DatabaseTest, AFailedWriteSaysWriteAndAFailedReadSaysRead)
{
    const QString write = QStringLiteral("データベースに書き込めません");
    const QString read = QStringLiteral("データベースを読めません");
    // The trigger aborts any update that sets T1_Hantei to ×, so a write fails on an otherwise
    // valid statement.
    conn->exec(QStringLiteral("CREATE TRIGGER NoCross BEFORE UPDATE OF T1_Hantei ON Q WHEN NEW.T1_Hantei = '×'"
                              " BEGIN SELECT RAISE(ABORT, 'no cross'); END"));
    const QString damaged = damagedCopy(file, QStringLiteral("Q"));
    ASSERT_FALSE(damaged.isEmpty());
    const QString cross = QStringLiteral("UPDATE Q SET T1_Hantei = ? WHERE ID = ?");
    // Steps until the statement is done, so a failure on any row is raised.
    auto stepAll = [](Connection &c, const QString &sql, const QVariantList &params) {
        Statement st(c, sql);
        st.bindAll(params);
        while (st.step()) {
        }
    };
    const struct {
        const char *name;
        std::function<void()> fail;
        QString says;
    } cases[] = {
        {"Statement::run, a taken ID",
         [&] {
             Statement insert(*conn, QStringLiteral("INSERT INTO Q (ID) VALUES (?)"));
             insert.bind(1, 2);
             insert.run();
         },
         write},
        {"Statement::step, a trigger that aborts",
         [&] {
             stepAll(*conn, cross, {QStringLiteral("×"), 1});
         },
         write},
        {"Statement::step, a read-only connection",
         [&] {
             stepAll(*Connection::openReadOnly(file, kPassword), cross, {QStringLiteral("◎"), 1});
         },
         write},
        {"Connection::exec, a taken ID", [&] { conn->exec(QStringLiteral("INSERT INTO Q (ID) VALUES (3)")); }, write},
        {"Connection::exec, a read-only connection",
         [&] { Connection::openReadOnly(file, kPassword)->exec(QStringLiteral("DELETE FROM Q")); }, write},
        {"Connection::execBound, a trigger that aborts",
         [&] {
             conn->execBound(cross, {QStringLiteral("×"), 2});
         },
         write},
        {"Statement::step, a query of a damaged page",
         [&] { stepAll(*Connection::open(damaged, kPassword), QStringLiteral("SELECT * FROM Q WHERE ID > ?"), {0}); },
         read},
        {"Connection::execBound, a query of a damaged page",
         [&] { Connection::open(damaged, kPassword)->execBound(QStringLiteral("SELECT count(*) FROM Q"), {}); }, read},
    };
    // Each case must fail with a DbError whose text before the first ': ' is its expected phrase
    // and which never contains the other phrase.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.fail();
            ADD_FAILURE() << "did not fail";
        } catch (const DbError &e) {
            EXPECT_EQ(e.message().section(QStringLiteral(": "), 0, 0), c.says) << e.what();
            EXPECT_FALSE(e.message().contains(c.says == read ? write : read)) << e.what();
        }
    }
}

TEST_F(DatabaseTest, SortIsStableAndTyped)
{
    auto rs = Recordset::open(conn, QStringLiteral("SELECT * FROM Q ORDER BY ID"));
    // Mondai_No < 5000 keeps all four rows, so Sort is checked on a filtered set.
    rs->Filter(QStringLiteral("Mondai_No < 5000"));
    // Years descending, then numbers ascending: 2 (2006), then 1 and 3 (2005, numbers 1 and 1200),
    // then 4 (2004).
    rs->Sort(QStringLiteral("main_nendo desc , mondai_no asc"));
    EXPECT_EQ(ids(rs), (std::vector<int>{2, 1, 3, 4}));
    rs->Sort(QStringLiteral("mondai_no desc")); // 1200 is a number, not the text "1200"
    EXPECT_EQ(ids(rs), (std::vector<int>{3, 4, 2, 1}));
    rs->Sort(QStringLiteral("Nendo_Nendo")); // ties keep the stored order
    EXPECT_EQ(ids(rs), (std::vector<int>{4, 1, 3, 2}));
    // An empty sort returns to the query's own order by ID.
    rs->Sort(QString());
    EXPECT_EQ(ids(rs), (std::vector<int>{1, 2, 3, 4}));
    // An unknown field is refused.
    EXPECT_THROW(rs->Sort(QStringLiteral("nope asc")), DbError);
}

TEST_F(DatabaseTest, FindMovesToTheFirstMatchFromTheCurrentRow)
{
    auto rs = Recordset::open(conn, QStringLiteral("SELECT * FROM Q ORDER BY ID"));
    EXPECT_TRUE(rs->Find(QStringLiteral("ID = 3")));
    EXPECT_EQ(rs->value(QStringLiteral("ID")).toInt(), 3);
    // Find searches forward from the current row, ID 3, so ID 1 is not found and the set is left
    // at EOF.
    EXPECT_FALSE(rs->Find(QStringLiteral("ID = 1")));
    EXPECT_TRUE(rs->isEOF());
}

TEST_F(DatabaseTest, BindingSourceFollowsMovesAndReplacedSets)
{
    auto rs = Recordset::open(conn, QStringLiteral("SELECT * FROM Q ORDER BY ID"));
    BindingSource src;
    src.setRecordset(rs);
    QLineEdit box;
    // gone is deleted after binding, and the source then drops it, leaving one binding.
    auto *gone = new QLineEdit;
    src.bind(&box, QStringLiteral("Kamoku_mei"));
    src.bind(gone, QStringLiteral("T1_Hantei"));
    EXPECT_EQ(box.text(), QStringLiteral("民法総則"));
    EXPECT_EQ(gone->text(), QString()); // Null shows as empty
    delete gone;
    rs->MoveNext();
    EXPECT_EQ(box.text(), QStringLiteral("憲法"));
    EXPECT_EQ(src.boundCount(), 1);
    // From row 2 a move of 5 passes the end; with no current row, the box shows empty.
    rs->Move(5);
    EXPECT_EQ(box.text(), QString());

    auto other = Recordset::open(conn, QStringLiteral("SELECT * FROM Q ORDER BY ID DESC"));
    // The new set's first row is ID 4, and moves of the old set no longer reach the box.
    src.setRecordset(other);
    EXPECT_EQ(box.text(), QStringLiteral("商法"));
    rs->MoveFirst(); // the old set no longer drives the box
    EXPECT_EQ(box.text(), QStringLiteral("商法"));
}

} // namespace
