#include "main/frmVersionUp.h"
#include "platform/DesignFonts.h"

#include "main/BusyScope.h"
#include "main/Globals.h"
#include "main/Migration.h"
#include "main/frmWait.h"
#include "platform/Database.h"
#include "platform/MsgBox.h"
#include "platform/Paths.h"
#include "platform/Runtime.h"
#include "platform/Text.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPointer>

namespace {

const char *const kStartText = "コンバート開始\n";

// How often window events run during the copy, in milliseconds.
constexpr qint64 kEventsEveryMs = 15;

QString warningCaption() { return QStringLiteral("警告"); }

void tellFailure(const QString &what, const QString &detail)
{
    MsgBox(what + QStringLiteral("\r\n\r\n") + detail, vbOKOnly | vbExclamation, warningCaption());
}

// The connections and record sets of a migration, closed on every road out
// so the files can be renamed and deleted afterwards.
struct OpenDatabases {
    ConnectionPtr cnOld;
    ConnectionPtr cnNew;
    ~OpenDatabases() { close(); }
    void close()
    {
        rsOld.reset();
        rsNew.reset();
        if (cnOld)
            cnOld->close();
        if (cnNew)
            cnNew->close();
        cnOld.reset();
        cnNew.reset();
    }
};

} // namespace

frmVersionUp::frmVersionUp() : Form(Kind::MdiChild)
{
    setObjectName(QStringLiteral("frmVersionUp"));
    setWindowTitle(QStringLiteral("データをコンバートしています"));
    // A fixed single border: no resizing, no minimize or maximize.
    setFixedClientTwips(5400, 1215);
    setFont(designPixelFont(12, false));

    txtMsg = new QPlainTextEdit(this);
    txtMsg->setObjectName(QStringLiteral("txtMsg"));
    txtMsg->setReadOnly(true);
    txtMsg->setFocusPolicy(Qt::NoFocus);
    txtMsg->setPlainText(QString::fromUtf8(kStartText));
    // The main window is disabled while the text changes; the progress stays
    // as legible as in an enabled window.
    QPalette palette = txtMsg->palette();
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::Base, QPalette::WindowText, QPalette::Window})
        palette.setColor(QPalette::Disabled, role, palette.color(QPalette::Active, role));
    txtMsg->setPalette(palette);
    setTwips(txtMsg, 120, 120, 5160, 975);
}

QString frmVersionUp::progressText(int visited, int total)
{
    // The count shown runs one ahead of the rows handled, as it always has.
    return QStringLiteral("コンバート進行中　・・・　") + Str(visited + 1) + QStringLiteral(" /") + Str(total);
}

double frmVersionUp::progressValue(int visited, int total) { return double(visited) / double(total + 2) * 100.0; }

namespace {

QString deleteFailedText()
{
    return QStringLiteral("新しい問題データへの引き継ぎは終わりましたが、"
                          "届いたファイルを削除できませんでした。\r\n"
                          "このファイルは削除してください。");
}

// The delivered file has already been put in place (a start that ended, or
// could not delete it, after the database took its place): only its removal
// is left.
bool alreadyApplied(const QString &db, const QString &newDb, const QString &bak)
{
    if (sameFileBytes(db, newDb)) {
        // Put in place as delivered; the backup may not have been made yet.
        if (!QFileInfo::exists(bak)) {
            try {
                migrationFileStep(QStringLiteral("backup"));
                copyFileInPlace(db, bak);
            } catch (const MigrationFileError &) {
                // The database itself is complete; a backup of a delivered
                // file holds nothing of the learner's.
            }
        }
        return true;
    }
    const QByteArray stamp = migratedFrom(db, databasePassword());
    if (stamp.isEmpty())
        return false;
    try {
        return stamp == fileDigest(newDb);
    } catch (const MigrationFileError &) {
        return false;
    }
}

} // namespace

int frmVersionUp::versionup()
{
    const MigrationFiles files = migrationFiles(DataPath, DbFileName);
    const QString newDb = nativePath(files.newDb);
    const QString db = nativePath(files.db);
    const QString bak = nativePath(files.bak);
    // Work files of a migration that was cut short hold nothing that is not
    // still in DB or NEW.
    removeMigrationLeftovers({db, bak});
    if (!QFileInfo(newDb).isFile())
        return 1;

    // A database whose name ends in "new" is its own delivered file: there is
    // nothing to carry, and finishing a migration would delete the database.
    if (QFileInfo(db).isFile() && QFileInfo(db).canonicalFilePath() == QFileInfo(newDb).canonicalFilePath())
        return 1;
    if (!QFileInfo(db).isFile()) {
        // Nothing to carry: the delivered database becomes the one in use.
        try {
            migrationFileStep(QStringLiteral("check"));
            checkDatabaseIntact(newDb, databasePassword());
            removeOrphanJournals(db);
            migrationFileStep(QStringLiteral("place"));
            copyFileInPlace(newDb, db);
            migrationFileStep(QStringLiteral("backup"));
            copyFileInPlace(db, bak);
        } catch (const MigrationFileError &e) {
            tellFailure(QStringLiteral("新しい問題データを使える状態にできませんでした。\r\n"
                                       "新しい問題データのファイルは残してあります。"),
                        e.message());
            return 1;
        } catch (const DbError &e) {
            tellFailure(QStringLiteral("新しい問題データを使える状態にできませんでした。\r\n"
                                       "新しい問題データのファイルは残してあります。"),
                        e.message());
            return 1;
        }
        try {
            migrationFileStep(QStringLiteral("remove"));
            removeFile(newDb);
        } catch (const MigrationFileError &e) {
            tellFailure(QStringLiteral("新しい問題データは使える状態になりましたが、"
                                       "届いたファイルを削除できませんでした。\r\n"
                                       "このファイルは削除してください。"),
                        e.message());
        }
        return 1;
    }

    if (alreadyApplied(db, newDb, bak)) {
        // Migrating again would make the backup a copy of the migrated
        // database: the learner's old file, the only one with the data of
        // questions the delivery dropped, would be gone.
        try {
            migrationFileStep(QStringLiteral("remove"));
            removeFile(newDb);
        } catch (const MigrationFileError &e) {
            tellFailure(deleteFailedText(), e.message());
        }
        return 1;
    }

    form<frmVersionUp>().migrate(db, newDb, bak);
    Forms::unload<frmVersionUp>();
    return 1;
}

void frmVersionUp::migrate(const QString &db, const QString &newDb, const QString &bak)
{
    // Showing the child window brings the main window up around it.
    Show();
    txtMsg->setPlainText(QString::fromUtf8(kStartText));

    const QString failed = QStringLiteral("新しい問題データに学習履歴とメモを引き継げませんでした。\r\n"
                                          "これまでの問題データをそのまま使います。\r\n"
                                          "新しい問題データのファイルは残してあります。");
    // The fields are carried into a hidden copy of NEW beside DB, which
    // records which delivered file it was made from; only a finished and
    // checked copy is renamed over DB, so DB and NEW stay as they were
    // until then, and a start after the rename recognises NEW as applied.
    QString work;
    bool replaced = false;
    auto dropWork = [&work] {
        if (!work.isEmpty()) {
            removeFile(work);
            removeFile(work + QStringLiteral("-journal"));
        }
    };
    try {
        const QString password = databasePassword();
        migrationFileStep(QStringLiteral("check"));
        // Damage anywhere in the delivered file, not only in table Main,
        // keeps it from replacing the learner's database.
        checkDatabaseIntact(newDb, password);
        const QByteArray delivered = fileDigest(newDb);
        migrationFileStep(QStringLiteral("work"));
        work = makeWorkCopy(newDb, db);

        {
            OpenDatabases open;
            open.cnOld = Connection::open(db, password);
            open.cnNew = Connection::open(work, password);
            rsOld = Recordset::open(open.cnOld, QStringLiteral("Main"), true);
            rsNew = Recordset::open(open.cnNew, QStringLiteral("Main"), true);

            // The main window off and the wait window up for the time of the
            // copy, given back on every road out.
            BusyScope busy(BusyScope::Wait::Shown);
            frmWait &wait = busy.waitWindow();
            wait.ProgressBar1->setValue(0.0);
            // Window events run at the first and the last ID and every few
            // milliseconds in between: often enough for the windows to stay
            // responsive and the progress to move smoothly, seldom enough
            // that repainting does not outweigh the copying. The progress is
            // set after the events ran, so the first repaint still shows the
            // start text.
            QElapsedTimer sinceEvents;
            sinceEvents.start();
            int progressAt = 0; // the last ID carried (or the last one visited)
            carryUserFields(*rsOld, *rsNew, *open.cnNew, [&](int visited, int total, bool carried) {
                if (carried || visited == total)
                    progressAt = visited;
                if (visited != 1 && visited != total && sinceEvents.elapsed() < kEventsEveryMs)
                    return;
                DoEvents();
                sinceEvents.restart();
                if (progressAt > 0) {
                    wait.ProgressBar1->setValue(progressValue(progressAt, total));
                    txtMsg->setPlainText(progressText(progressAt, total));
                }
            });
            stampMigratedFrom(*open.cnNew, delivered);
            open.close();
        }
        checkDatabaseIntact(work, password);

        // The learner's old file becomes the backup, then the new one takes
        // its place in one rename.
        migrationFileStep(QStringLiteral("backup"));
        copyFileInPlace(db, bak);
        migrationFileStep(QStringLiteral("replace"));
        renameFileInPlace(work, db);
        replaced = true;
        migrationFileStep(QStringLiteral("remove"));
        removeFile(newDb);
    } catch (const DbError &e) {
        rsOld.reset();
        rsNew.reset();
        try {
            dropWork();
        } catch (const MigrationFileError &) {
            // Removed by the next start.
        }
        tellFailure(failed, e.message());
    } catch (const MigrationFileError &e) {
        if (!replaced) {
            try {
                dropWork();
            } catch (const MigrationFileError &) {
            }
            tellFailure(failed, e.message());
        } else {
            tellFailure(deleteFailedText(), e.message());
        }
    }
}
