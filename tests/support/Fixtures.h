#pragma once
// Fixture program folders and question databases, built in code.
#include "platform/QuestionSchema.h"

#include <QString>
#include <QTemporaryDir>
#include <vector>

class QPoint;
class QWidget;

namespace fixtures {

// Where a test saves a picture of a window for a person to look at: the
// folder named by TESSERIN_TEST_SHOTS when it is set, else a temporary folder
// of the test program that is removed when the program ends.
QString screenshotPath(const QString &fileName);
// Saves a picture of the window there; a picture that cannot be written
// fails the test.
void keepShot(QWidget *window, const QString &fileName);

// Password used by every fixture database; tests that open them also set
// the DbPassword setting to it (see useFixturePassword).
QString password();
// Writes DbPassword into the (private) settings store so the program under
// test opens fixture databases.
void useFixturePassword();

// A small, known question set: multiple-choice questions of 2004-2006 in
// subjects 民法総則 / 憲法 / 商法 and, when withWritten, two written ones.
std::vector<QuestionRecord> smallQuestionSet(bool withWritten = true);

// Writes a question database (native path) with the label tables
// (Kamoku: 民法 / 憲法 / 商法; Nendo: 全年度 and 1994..2008; Sentaku: 2 themes).
void writeQuestionDb(const QString &nativeFile, const std::vector<QuestionRecord> &questions);

// Leaves a database (native path) as a program killed in the middle of a
// write leaves it: pages of an unfinished transaction already in the file
// and beside it the journal ("<file>-journal") that undoes them. A writable
// connection replays the journal into the file at its first read.
void leaveUnfinishedWrite(const QString &nativeFile, const QString &password);

// Lays out <root>/_<code>/<code>.ini and the database (\<code>.db) for one
// edition, with the given title and ChoiceCount.
void writeEdition(const QString &root, const QString &code, const QString &title, int choiceCount,
                  const std::vector<QuestionRecord> &questions);

// The ini text of an edition: ten items behind 13-character labels.
QByteArray editionIni(const QString &title, int choiceCount, const QString &dbFileName);

// A temporary program folder set as AppPath() for the lifetime of the object.
class ProgramFolder {
public:
    ProgramFolder();
    ~ProgramFolder();
    QString path() const { return m_dir.path(); }
    QString file(const QString &relative) const { return m_dir.filePath(relative); }

private:
    QTemporaryDir m_dir;
    QString m_previousAppPath;
};

// Opens a modal window over `top` and, while it is up, moves the pointer to
// `away` (a point of top) and closes it: the window takes the leave event a
// control under the pointer would otherwise get.
void modalLoopMovingThePointer(QWidget &top, const QPoint &away);

// The box a Click handler opens while the left mouse button is still down
// on a control of `top` (a top-level window): while the box is up, the
// button is let go over `top`, which the box blocks, so the release never
// reaches the control; the pointer is left at `away` (a point of top) and
// the box closes.
void modalBoxTakingTheRelease(QWidget &top, const QPoint &away);

} // namespace fixtures
