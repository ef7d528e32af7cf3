/*
 * Builds, for each test, a temporary installation under one root. The root holds an edition folder
 * with its ini and database written by the shared fixtures, an empty main-program file, and the
 * option pack's program folder tesserinop. The constructor first clears forms and option-pack
 * globals, then lays out the files and points the AppPath setting at the program folder and
 * NowRunning at the edition title. The destructor clears forms and globals again and releases the
 * database claims, so tests do not depend on each other's order. question builds a single record
 * for tests that need rows beyond the default set.
 */
#pragma once
// A program folder laid out as installed: Tesserin's folder with the main
// program file and an edition, TesserinOp's folder tesserinop/ below it as
// the program folder, NowRunning naming the edition.
#include "optionpack/OpGlobals.h"
#include "platform/Forms.h"
#include "platform/Paths.h"
#include "platform/SettingKeys.h"
#include "platform/Settings.h"
#include "series/DatabaseInUse.h"
#include "support/Fixtures.h"

#include <QDir>
#include <QFile>

namespace opfixture {

inline const QString kQivTitle = QStringLiteral("Qivora過去問題集");

// One statement's or written question's history of a fixture question.
inline QuestionRecord question(qint64 id, int kitakuFlag, int year, int subjectCode, const QString &subject, int no)
{
    QuestionRecord q;
    q.ID = id;
    q.Kitaku_Flag = kitakuFlag;
    q.Main_Nendo = year;
    q.Nendo_Nendo = QStringLiteral("%1年度").arg(year);
    q.Kamoku_Code = subjectCode;
    q.Kamoku_mei = subject;
    q.Mondai_No = no;
    // A nonzero flag marks a written question; T_Syutudai carries the id, so id 9 gives 問9.
    q.Kitaku = kitakuFlag ? QStringLiteral("記述式") : QStringLiteral("択一式");
    q.T_Syutudai = QStringLiteral("問%1").arg(id);
    return q;
}

class Installation {
public:
    explicit Installation(const std::vector<QuestionRecord> &questions = fixtures::smallQuestionSet(),
                          int choiceCount = 5, const QString &code = QStringLiteral("qiv"),
                          const QString &title = kQivTitle)
    {
        Forms::clear();
        tesserinop::resetOpGlobals();
        fixtures::useFixturePassword();
        fixtures::writeEdition(m_folder.path(), code, title, choiceCount, questions);
        // Only the file's existence matters: it is created empty and closed at once.
        QFile mainProgram(m_folder.file(QStringLiteral("tesserin")));
        mainProgram.open(QIODevice::WriteOnly);
        mainProgram.close();
        QDir(m_folder.path()).mkpath(QStringLiteral("tesserinop"));
        setAppPath(opFolder());
        writeSetting(Key::NowRunning, title);
    }
    ~Installation()
    {
        Forms::clear();
        tesserinop::resetOpGlobals();
        // Drops the claims a started option pack holds on its database file, so a later
        // installation starts with none held.
        releaseDatabasesInUse();
    }
    Installation(const Installation &) = delete;
    Installation &operator=(const Installation &) = delete;

    QString root() const { return m_folder.path(); }
    QString opFolder() const { return m_folder.file(QStringLiteral("tesserinop")); }
    QString dbFile(const QString &code = QStringLiteral("qiv")) const
    {
        // For the default code qiv this gives root/_qiv/qiv.db, the file named by the ini's
        // database entry.
        return m_folder.file(QStringLiteral("_%1/%1.db").arg(code));
    }

private:
    fixtures::ProgramFolder m_folder;
};

} // namespace opfixture
