/*
 * Builds the shared test data: a small question set, a question database with subjects, years and
 * themes, an edition folder holding its ini file and database, and a database left in the middle
 * of an SQLite transaction with its journal. ProgramFolder points AppPath at a temporary folder
 * for its lifetime. Screenshot helpers save window grabs. Two helpers run a modal dialog while the
 * pointer moves, for tests of what a window does when the mouse goes elsewhere during a press.
 * password() is both stored in settings and used to create every database, so the two agree.
 */
#include <QCursor>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include "support/Fixtures.h"

#include "platform/Database.h"
#include "platform/Paths.h"
#include "platform/SettingKeys.h"

#include <QDir>
#include <QFile>
#include <QWidget>
#include <gtest/gtest.h>
#include <stdexcept>

namespace fixtures {

QString screenshotPath(const QString &fileName)
{
    // Static, so one folder serves every shot of the run; when TESSERIN_TEST_SHOTS is set, that
    // folder is used instead.
    static QTemporaryDir temporary;
    const QString chosen = qEnvironmentVariable("TESSERIN_TEST_SHOTS");
    const QString dir = chosen.isEmpty() ? temporary.path() : chosen;
    QDir().mkpath(dir);
    return QDir(dir).filePath(fileName);
}

void keepShot(QWidget *window, const QString &fileName)
{
    const QString path = screenshotPath(fileName);
    // A failed save marks the test failed without stopping it and reports the path.
    EXPECT_TRUE(window->grab().save(path)) << path.toStdString();
}

QString password() { return QStringLiteral("fixture-pw"); }

// Stores the same password that writeQuestionDb creates databases with, so code that reads it from
// settings can open them.
void useFixturePassword() { writeSetting(Key::DbPassword, password()); }

std::vector<QuestionRecord> smallQuestionSet(bool withWritten)
{
    struct Row {
        int id;
        int year;
        int code;
        const char *subject;
        int no;
        const char *stem;
        const char *s1;
    };
    const Row rows[] = {
        {1, 2005, 1, "民法総則", 1, "代理に関する次の記述のうち、正しいものはどれか。",
         "無権代理人の行為は追認により有効となる。"},
        {2, 2005, 2, "憲法", 2, "表現の自由に関する次の記述のうち、誤っているものはどれか。",
         "検閲は絶対的に禁止される。"},
        {3, 2006, 1, "民法総則", 1, "時効に関する次の記述のうち、正しいものはどれか。", "時効の援用は当事者がする。"},
        {4, 2006, 3, "商法", 5, "商行為に関する次の記述のうち、正しいものはどれか。",
         "O'Neil 商会の事例では代理が問題となる。"},
        {5, 2004, 2, "憲法", 3, "人権に関する次の記述のうち、正しいものはどれか。", "法人にも人権の保障が及ぶ。"},
    };
    std::vector<QuestionRecord> out;
    for (const Row &r : rows) {
        QuestionRecord q;
        q.ID = r.id;
        q.Main_Nendo = r.year;
        q.Nendo_Nendo = QStringLiteral("%1年度").arg(r.year);
        q.Kamoku_Code = r.code;
        q.Kamoku_mei = QString::fromUtf8(r.subject);
        q.Mondai_No = r.no;
        q.Kitaku = QStringLiteral("択一式");
        q.T_Syutudai = QString::fromUtf8(r.stem);
        q.T_Mondai[0] = QString::fromUtf8(r.s1);
        for (int n = 1; n < 5; ++n)
            q.T_Mondai[n] = QStringLiteral("問%1の記述%2").arg(r.id).arg(n + 1);
        // The correct choice index is id % 5: ID 1 gets index 1, ID 5 gets index 0.
        q.T_Kaitou[r.id % 5] = true;
        // Only ID 2 is flagged, and only ID 3 gets a first-set history, "×△◎".
        q.Rev_Flag = r.id == 2;
        for (int n = 0; n < 5; ++n)
            q.T_Kaisetu[n] = QStringLiteral("問%1の解説%2").arg(r.id).arg(n + 1);
        if (r.id == 3)
            q.T_Hantei[0] = QStringLiteral("×△◎");
        out.push_back(q);
    }
    // Adds two written questions, IDs 101 and 102, for 2005 and 2006; passing false leaves them
    // out so the written set is empty.
    if (withWritten) {
        for (int i = 0; i < 2; ++i) {
            QuestionRecord q;
            q.ID = 101 + i;
            q.Kitaku_Flag = 1;
            q.Main_Nendo = 2005 + i;
            q.Nendo_Nendo = QStringLiteral("%1年度").arg(q.Main_Nendo);
            q.Kamoku_Code = 1;
            q.Kamoku_mei = QStringLiteral("民法総則");
            q.Mondai_No = 40 + i;
            q.Kitaku = QStringLiteral("記述式");
            q.K_Syutudai = QStringLiteral("記述問題%1").arg(i + 1);
            q.K_Mondai = i == 0 ? QStringLiteral("代理権の濫用について述べなさい。")
                                : QStringLiteral("取得時効の要件を述べなさい。");
            q.K_Kaitou[0] = QStringLiteral("模範解答%1").arg(i + 1);
            q.K_Kaisetu[0] = QStringLiteral("記述解説%1").arg(i + 1);
            out.push_back(q);
        }
    }
    return out;
}

void writeQuestionDb(const QString &nativeFile, const std::vector<QuestionRecord> &questions)
{
    // Removing first makes a fresh database instead of adding to an old file; a missing file is
    // not an error here.
    QFile::remove(nativeFile);
    auto c = Connection::create(nativeFile, password());
    createQuestionSchema(*c);
    insertSubject(*c, 1, QStringLiteral("民法"));
    insertSubject(*c, 2, QStringLiteral("憲法"));
    insertSubject(*c, 3, QStringLiteral("商法"));
    insertYear(*c, QStringLiteral("全年度"));
    // 全年度 plus 1994 to 2008 covers every year the rows use.
    for (int y = 1994; y <= 2008; ++y)
        insertYear(*c, QStringLiteral("%1年度").arg(y));
    insertTheme(*c, 1, QStringLiteral("代理"), {QStringLiteral("代理")});
    // A theme with no keywords, so the database also has an empty theme.
    insertTheme(*c, 2, QStringLiteral("空のテーマ"), {});
    insertQuestions(*c, questions);
}

void leaveUnfinishedWrite(const QString &nativeFile, const QString &password)
{
    // SQLite's rollback journal lies beside the database under the -journal suffix.
    const QString journal = nativeFile + QStringLiteral("-journal");
    QTemporaryDir caught;
    const QString caughtFile = caught.filePath(QStringLiteral("file"));
    const QString caughtJournal = caught.filePath(QStringLiteral("journal"));
    {
        auto c = Connection::open(nativeFile, password);
        // A cache of two pages spills the transaction into the file long
        // before it ends.
        c->exec(QStringLiteral("PRAGMA cache_size = 2"));
        c->exec(QStringLiteral("BEGIN"));
        c->exec(QStringLiteral("CREATE TABLE Unfinished (b BLOB)"));
        // 200 blobs of 3000 bytes far exceed two pages, so changed pages reach the file while the
        // journal holds their originals.
        for (int i = 0; i < 200; ++i)
            c->exec(QStringLiteral("INSERT INTO Unfinished VALUES (randomblob(3000))"));
        // Copied mid-transaction: a file with uncommitted pages, and the journal needed to undo
        // them.
        if (!QFile::copy(nativeFile, caughtFile) || !QFile::copy(journal, caughtJournal))
            throw std::runtime_error("the unfinished write could not be caught");
        // The rollback restores the real file; the caught pair then replaces it, leaving the file
        // as if a writer had stopped mid-transaction.
        c->exec(QStringLiteral("ROLLBACK"));
    }
    // Any failed step throws, so a test never goes on with a database missing its journal.
    if (!QFile::remove(nativeFile) || !QFile::copy(caughtFile, nativeFile) || !QFile::copy(caughtJournal, journal))
        throw std::runtime_error("the unfinished write could not be put in place");
}

QByteArray editionIni(const QString &title, int choiceCount, const QString &dbFileName)
{
    QString s;
    // Keys are padded to one width before '=' and lines end in CRLF; the database name keeps a
    // leading backslash, as DbFileName does.
    s += QStringLiteral("Title       =") + title + QStringLiteral("\r\n");
    s += QStringLiteral("ChoiceCount =%1\r\n").arg(choiceCount);
    s += QStringLiteral("DbFileName  =") + dbFileName + QStringLiteral("\r\n");
    s += QStringLiteral("BaseUrl     =http://localhost/edition/\r\n");
    s += QStringLiteral("TimeItimon  =30\r\nTimeGosya   =120\r\nTimeKijutu  =300\r\n");
    s += QStringLiteral("SoundFile   =\\alarm.wav\r\nNoticeRate  =0\r\nDataVersion =1.5\r\n");
    return s.toUtf8();
}

void writeEdition(const QString &root, const QString &code, const QString &title, int choiceCount,
                  const std::vector<QuestionRecord> &questions)
{
    const QString folder = root + QStringLiteral("/_") + code;
    QDir().mkpath(folder);
    // The ini and the database are named after code inside _<code>; if the ini cannot be opened it
    // is skipped, but the database is still written.
    QFile ini(folder + QLatin1Char('/') + code + QStringLiteral(".ini"));
    if (ini.open(QIODevice::WriteOnly))
        ini.write(editionIni(title, choiceCount, QStringLiteral("\\") + code + QStringLiteral(".db")));
    ini.close();
    writeQuestionDb(folder + QLatin1Char('/') + code + QStringLiteral(".db"), questions);
}

// The previous AppPath is saved before it is replaced and is restored by the destructor; a pack
// folder is made inside the new one.
ProgramFolder::ProgramFolder() : m_previousAppPath(AppPath())
{
    setAppPath(m_dir.path());
    QDir(m_dir.path()).mkpath(QStringLiteral("pack"));
}

ProgramFolder::~ProgramFolder() { setAppPath(m_previousAppPath); }

void modalLoopMovingThePointer(QWidget &top, const QPoint &away)
{
    // A modal child of top covering it exactly, so the pointer moves while top's own input is
    // blocked.
    QDialog box(&top);
    box.setModal(true);
    box.setGeometry(QRect(top.mapToGlobal(QPoint(0, 0)), top.size()));
    // The timer fires inside box.exec's loop; away is in top's coordinates, and accepting ends the
    // loop.
    QTimer::singleShot(20, &box, [&box, &top, away] {
        QCursor::setPos(top.mapToGlobal(away));
        box.accept();
    });
    box.exec();
}

void modalBoxTakingTheRelease(QWidget &top, const QPoint &away)
{
    // Parentless and application-modal, placed 80 pixels above top, so it blocks top without
    // covering it.
    QDialog box;
    box.setWindowModality(Qt::ApplicationModal);
    box.setGeometry(QRect(top.mapToGlobal(QPoint(0, 0)) - QPoint(0, 80), QSize(60, 40)));
    // A zero delay runs as soon as the modal loop starts.
    QTimer::singleShot(0, &box, [&box, &top, away] {
        // top is blocked by the box: the release never reaches its widgets.
        QTest::mouseRelease(top.windowHandle(), Qt::LeftButton, {}, away);
        QCursor::setPos(top.mapToGlobal(away));
        box.accept();
    });
    box.exec();
}

} // namespace fixtures
