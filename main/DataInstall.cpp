/*
 * Handles installing and updating the question data. ContinueDataInstall acts when the installed
 * timestamp file is missing: it finds the installer, asking through a chooser until a file with
 * the right name is picked, starts the move script and ends the program. CheckForUpdate runs the
 * check script, compares the installed and downloaded timestamps through readTimestamp and
 * updateIsNewer, shows the release note and starts the update script. The chooser can be replaced
 * through setInstallerChooser; otherwise the main window's common dialog is used.
 */
#include "main/DataInstall.h"

#include "main/Globals.h"
#include "main/frmMain.h"
#include "platform/Forms.h"
#include "platform/MsgBox.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/Runtime.h"
#include "platform/Text.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>

using namespace tesserin;

namespace {

QString programFile(const char *name) { return QDir(AppPath()).filePath(QString::fromUtf8(name)); }

QString defaultChooser(const QString &filter)
{
    // The dialog belongs to the main window, which is loaded for it but not
    // shown.
    frmMain *main = Forms::loaded<frmMain>();
    if (!main)
        main = &Forms::hide<frmMain>();
    QFileDialog *dialog = main->dlgCommonDialog();
    dialog->setNameFilter(filter);
    // A cancelled dialog gives "", which isInstallerPath rejects, so the asking loop goes round
    // again.
    if (dialog->exec() != QDialog::Accepted)
        return QString();
    const QStringList chosen = dialog->selectedFiles();
    return chosen.isEmpty() ? QString() : QDir::toNativeSeparators(chosen.first());
}

InstallerChooser &installerChooser()
{
    static InstallerChooser chooser;
    return chooser;
}

QString chooseInstaller(const QString &filter)
{
    // A chooser that tests false, as when none was set, falls back to the main window's dialog.
    if (installerChooser())
        return installerChooser()(filter);
    return defaultChooser(filter);
}

// Starts a delivered script with ScriptShell and its arguments, without waiting.
// False (after saying so) when the script is not there or cannot be started.
bool startScript(const QString &script, const QStringList &arguments)
{
    QString why;
    // A missing file is reported without any attempt to start it; a start failure reports the
    // reason ProcessStartError carries.
    if (!QFileInfo(script).isFile()) {
        why = QStringLiteral("ファイルが見つかりません。");
    } else {
        try {
            StartDetached(QString::fromUtf8(ScriptShell), QStringList{script} + arguments);
            return true;
        } catch (const ProcessStartError &e) {
            why = e.why;
        }
    }
    MsgBox(QStringLiteral("次のファイルを起動できませんでした。\r\n") + script + QStringLiteral("\r\n") + why,
           vbOKOnly | vbExclamation, QStringLiteral("注意"));
    return false;
}

} // namespace

QDateTime timestampDate(const QString &item)
{
    // Three spellings are tried in turn: 2009/4/1 with "/", "-" or "." between the parts, then
    // 20090401, then the 年月日 form, each optionally wrapped in # and followed by h:mm or h:mm:ss.
    static const QRegularExpression separated(QStringLiteral(
        "^#?\\s*(\\d{4})[/.-](\\d{1,2})[/.-](\\d{1,2})(?:[ T]+(\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?\\s*#?$"));
    static const QRegularExpression compact(
        QStringLiteral("^#?\\s*(\\d{4})(\\d{2})(\\d{2})(?:[ T]+(\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?\\s*#?$"));
    // Dates written the Japanese way: 2009年4月1日, with or without a time.
    static const QRegularExpression japanese(QStringLiteral(
        "^#?\\s*(\\d{4})年\\s*(\\d{1,2})月\\s*(\\d{1,2})日(?:[ T]+(\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?\\s*#?$"));
    const QString text = item.trimmed();
    QRegularExpressionMatch m = separated.match(text);
    if (!m.hasMatch())
        m = compact.match(text);
    if (!m.hasMatch())
        m = japanese.match(text);
    if (!m.hasMatch())
        return QDateTime();
    // Numbers outside the calendar, such as 2009/13/1, build an invalid QDate, and the result is
    // then an invalid QDateTime.
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    QTime time(0, 0);
    // Without a time part the moment is midnight; with only h:mm the seconds are 0.
    if (m.hasCaptured(4))
        time = QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.hasCaptured(6) ? m.captured(6).toInt() : 0);
    if (!date.isValid() || !time.isValid())
        return QDateTime();
    // Both timestamps are read as UTC, so comparing them does not depend on the local time zone.
    return QDateTime(date, time, Qt::UTC);
}

QDateTime readTimestamp(const QString &nativeFile)
{
    QString text;
    // A missing or unreadable file gives an invalid date, which updateIsNewer treats as no
    // installed data.
    if (!QFileInfo(nativeFile).isFile() || !readTextFile(nativeFile, &text))
        return QDateTime();
    const QStringList items = readItems(text);
    return items.isEmpty() ? QDateTime() : timestampDate(items.first());
}

bool updateIsNewer(const QDateTime &installed, const QDateTime &newest)
{
    // No valid web date means no update; a missing installed date makes any valid web date newer.
    if (!newest.isValid())
        return false;
    return !installed.isValid() || installed < newest;
}

QString releaseNote(const QString &webTimestampText)
{
    const QStringList items = readItems(webTimestampText);
    QString note;
    // Item 0 is the date, so the note starts at item 1, one item per line.
    for (int i = 1; i < items.size(); ++i)
        note += items.at(i) + QStringLiteral("\r\n");
    return note;
}

QString dateArgument(const QDate &date)
{
    // QDate's format strings write digits the same in every locale.
    return date.toString(QStringLiteral("yyyyMMdd"));
}

bool isInstallerPath(const QString &path)
{
    if (path.isEmpty())
        return false;
    // Only the file name is compared, case-sensitively, so the installer may lie in any folder.
    return QFileInfo(path).fileName() == QString::fromUtf8(DataInstall::InstallerFile);
}

void setInstallerChooser(InstallerChooser chooser) { installerChooser() = std::move(chooser); }

void ContinueDataInstall()
{
    // An existing timestamp file means the data are already installed.
    if (QFileInfo(programFile(DataInstall::TimestampFile)).exists())
        return;

    MsgBox(QStringLiteral("引き続き問題データのインストールを行います。\r\n"
                          "データのコピーが終了した後に再度プログラムを起動します。"),
           vbOKOnly, QStringLiteral("注意"));

    QString installer =
        QDir(InstallRoot).filePath(QStringLiteral("dat/") + QString::fromUtf8(DataInstall::InstallerFile));
    // The default place InstallRoot/dat is checked first; the user is asked only when the
    // installer is not there.
    if (!QFileInfo(installer).isFile()) {
        const QString filter =
            QStringLiteral("インストールファイル (%1)").arg(QString::fromUtf8(DataInstall::InstallerFile));
        QString chosen;
        do {
            // The texts name the installer and the folder this program really
            // uses (the install root as configured).
            const int answer = MsgBox(QString::fromUtf8(DataInstall::InstallerFile) +
                                          QStringLiteral("を指定してください。\r\n"
                                                         "デフォルトでインストールした場合は\r\n") +
                                          QDir::toNativeSeparators(QDir(InstallRoot).filePath(QStringLiteral("dat"))) +
                                          QStringLiteral("/に保存されておりますが、\r\n"
                                                         "手動で場所を変更した場合は変更した場所を指定してください。"),
                                      vbOKCancel, QStringLiteral("引き続き問題ファイルをインストールします。"));
            if (answer == vbCancel)
                EndProgram();
            chosen = chooseInstaller(filter);
            DoEvents();
        } while (!isInstallerPath(chosen));
        installer = chosen;
    }

    // The move script gets the installer path, the program folder and today's date as yyyyMMdd,
    // and is started without waiting so that it can go on after EndProgram.
    startScript(programFile(DataInstall::MoveExecScript), {installer, AppPath(), dateArgument(QDate::currentDate())});
    EndProgram();
}

void CheckForUpdate()
{
    // The check script leaves the web timestamp in the program folder. A
    // missing or failing script means no update is offered, as when the
    // network is down.
    const QString check = programFile(DataInstall::WgetCheckScript);
    if (QFileInfo(check).isFile()) {
        try {
            // RunAndWait blocks until the check script ends, so the web timestamp is in place
            // before it is read; a start failure is swallowed.
            RunAndWait(QString::fromUtf8(ScriptShell), {check, AppPath()}, vbHide);
        } catch (const ProcessStartError &) {
        }
    }

    const QString webFile = programFile(DataInstall::WebTimestampFile);
    const QDateTime installed = readTimestamp(programFile(DataInstall::TimestampFile));
    const QDateTime newest = readTimestamp(webFile);
    if (!updateIsNewer(installed, newest))
        return;

    const int answer = MsgBox(QStringLiteral("新しいバージョンの問題集が利用できます。\r\n"
                                             "回線の状態によっては時間がかかる場合もございますが、\r\n"
                                             "途中でキャンセルはできませんので予めご了承下さい。\r\n\r\n"
                                             "ダウンロードしてインストールをしますか？"),
                              vbYesNo, QStringLiteral("バージョンアップのお知らせ"));
    if (answer != vbYes)
        return;

    QString text;
    readTextFile(webFile, &text);
    // Cancel on the note stops the update too; the program ends afterwards only when the update
    // script was started.
    if (MsgBox(releaseNote(text), vbOKCancel, QStringLiteral("メッセージ")) != vbOK)
        return;

    // An update that cannot be started leaves the start going on with the
    // data there are.
    if (startScript(programFile(DataInstall::WgetExecScript), {AppPath(), dateArgument(QDate::currentDate())}))
        EndProgram();
}
