// The study menu's commands that lead out of the drill: ending the program,
// help, the learning-management site, the home and support pages, starting
// or installing the option pack, and installing the lecture pack.
#include "main/MenuCommands.h"

#include "main/Browser.h"
#include "main/Globals.h"
#include "main/Textbook.h"
#include "main/frmMain.h"
#include "main/frmMenu.h"
#include "platform/MsgBox.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/Runtime.h"
#include "platform/SettingKeys.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace tesserin;

namespace {

const QString kNotice = QStringLiteral("お知らせ");
const QString kCaution = QStringLiteral("注意");

const QString kInstallingOptionPack = QStringLiteral("オプションパックをインストールします。");
const QString kInstallingLecturePack = QStringLiteral("レクチャーパックをインストールします。");
const QString kEndsWhileInstalling =
    QStringLiteral("問題集はインストール時に一度終了されます。再度起動してお使いください。");
const QString kCopyDone = QStringLiteral("コピーが完了しました。一度プログラムを終了させます。");
const QString kOptionPackMissing =
    QStringLiteral("オプションパックをインストールしてください。インストールの方法、入手の方法についてはホームページ・"
                   "オンラインマニュアルをご覧ください。");
const QString kLecturePackMissing =
    QStringLiteral("別売りのレクチャーパックをインストールしてください。") + QStringLiteral("\r\n") +
    QStringLiteral("インストールの方法、入手の方法についてはホームページ・オンラインマニュアルをご覧ください。") +
    QStringLiteral("\r\n") +
    QStringLiteral("なお、Grandelシリーズにはレクチャーパックはございませんのでご注意ください。");
// An installer that ran but left no pack behind: nothing was installed, so
// the installer stays for another try and the program goes on.
const QString kOptionPackNotInstalled =
    QStringLiteral("オプションパックのインストールを確認できませんでした。\r\n"
                   "インストーラーは残してあります。もう一度「オプション起動」からインストールしてください。");
const QString kLecturePackNotInstalled =
    QStringLiteral("レクチャーパックのインストールを確認できませんでした。\r\n"
                   "インストーラーは残してあります。もう一度インストールしてください。");

const QString kSupportPage = QStringLiteral("contents/support/");

QString bs(const char *name) { return QStringLiteral("\\") + QString::fromUtf8(name); }

// A file (not a folder) of that "\"-path exists; its name in any letter case.
QString existingFile(const QString &path)
{
    const QString native = nativePath(path);
    return QFileInfo(native).isFile() ? native : QString();
}

// Says that a program could not be started; nothing further happens.
void reportStartFailure(const QString &program, const ProcessStartError &error)
{
    MsgBox(QStringLiteral("次のファイルを起動できませんでした。\r\n") + program + QStringLiteral("\r\n") + error.why,
           vbOKOnly | vbExclamation, kCaution);
}

// Runs a delivered installer script and waits for it, window events running
// meanwhile. False (after saying so) when it could not be started.
bool runInstaller(const QString &installer)
{
    try {
        RunAndWait(QString::fromUtf8(ScriptShell), QStringList{installer}, vbNormalFocus);
        return true;
    } catch (const ProcessStartError &e) {
        reportStartFailure(installer, e);
        return false;
    }
}

// Removes a folder with everything in it; a link in its place is removed
// itself, never what it points to.
void removeFolder(const QString &native)
{
    const QFileInfo info(native);
    if (info.isSymLink()) {
        QFile::remove(native);
        return;
    }
    if (info.isDir())
        QDir(native).removeRecursively();
}

// An option button's Value := True, as the code sets it.
void selectOption(QRadioButton *option) { option->setChecked(true); }

} // namespace

// ---------------------------------------------------------------------------
// Decisions
// ---------------------------------------------------------------------------

QString lmsAddress(const QString &server)
{
    QString host = server;
    while (host.endsWith(QLatin1Char('/')))
        host.chop(1);
    return host + QStringLiteral("/LMS/");
}

bool optionPackInstalled(const QString &programFolder)
{
    return !existingFile(programFolder + bs(MenuCommands::OptionPackFolder) + bs(MenuCommands::OptionPackProgram))
                .isEmpty();
}

OptionPackRoad optionPackRoad(const QString &programFolder)
{
    OptionPackRoad road;
    road.installer = existingFile(programFolder + bs(MenuCommands::OptionPackInstaller));
    if (!road.installer.isEmpty()) {
        road.kind = OptionPackRoad::Install;
        return road;
    }
    road.program =
        existingFile(programFolder + bs(MenuCommands::OptionPackFolder) + bs(MenuCommands::OptionPackProgram));
    if (!road.program.isEmpty()) {
        road.kind = OptionPackRoad::Start;
        road.workingFolder = QFileInfo(road.program).absolutePath();
        return road;
    }
    road.kind = OptionPackRoad::Missing;
    return road;
}

QString lecturePackInstallerName(const QString &editionCode)
{
    return QStringLiteral("KOR_PACK_") + editionCode + QStringLiteral(".sh");
}

bool lecturePackInstalled(const QString &dataPath)
{
    return !existingFile(dataPath + bs(MenuCommands::LecturePackMarker)).isEmpty();
}

LecturePackRoad lecturePackRoad(const QString &dataPath, const QString &editionCode)
{
    LecturePackRoad road;
    if (lecturePackInstalled(dataPath)) {
        road.kind = LecturePackRoad::Installed;
        return road;
    }
    road.installer = existingFile(dataPath + QStringLiteral("\\") + lecturePackInstallerName(editionCode));
    road.kind = road.installer.isEmpty() ? LecturePackRoad::Missing : LecturePackRoad::Install;
    return road;
}

void removeOldLecturePack(const QString &dataPath)
{
    const QString folder = nativePath(dataPath + bs(MenuCommands::LecturePackFolder));
    const QFileInfo info(folder);
    if (info.isDir() || info.isSymLink())
        removeFolder(folder);
}

void moveLecturePackIntoEdition(const QString &programFolder, const QString &dataPath)
{
    const QDir edition(nativePath(dataPath));
    const QString folder = nativePath(programFolder + bs(MenuCommands::LecturePackFolder));
    if (QFileInfo(folder).isDir())
        QDir().rename(folder, edition.filePath(QString::fromUtf8(MenuCommands::LecturePackFolder)));
    const QString marker = nativePath(programFolder + bs(MenuCommands::LecturePackMarkerLeft));
    if (QFileInfo(marker).isFile())
        QFile::rename(marker, edition.filePath(QString::fromUtf8(MenuCommands::LecturePackMarkerLeft)));
}

// ---------------------------------------------------------------------------
// The handlers
// ---------------------------------------------------------------------------

void frmMenu::cmdEnd_Click()
{
    Write_Regist();
    // The deciphered textbook and its work folder never outlive the program.
    removeTextbookLeftovers();
    // The main window's geometry is not saved on this road, and the database
    // connection goes with the process.
    EndProgram();
}

void frmMenu::cmdHelp_Click() { form<frmMain>().mnuHelpContents_Click(); }

void frmMenu::cmdLMS_Click()
{
    // The site opens in the learner's own browser, given the address as its
    // one argument; the menu waits (window events running) until it is closed.
    const QString browser = readSetting(Key::LmsBrowserPath);
    try {
        RunAndWait(browser, QStringList{lmsAddress(readSetting(Key::LmsServer))}, vbNormalFocus);
    } catch (const ProcessStartError &e) {
        reportStartFailure(browser, e);
    }
}

void frmMenu::cmdWWW_Click() { OpenUrl(QString()); }

void frmMenu::cmdWWWSupport_Click() { OpenUrl(kSupportPage); }

void frmMenu::cmdOP_Click()
{
    const OptionPackRoad road = optionPackRoad(AppPath());
    switch (road.kind) {
    case OptionPackRoad::Install:
        MsgBox(kInstallingOptionPack, vbOKOnly, kNotice);
        MsgBox(kEndsWhileInstalling, vbOKOnly, kNotice);
        if (!runInstaller(road.installer))
            return;
        if (!optionPackInstalled(AppPath())) {
            MsgBox(kOptionPackNotInstalled, vbOKOnly | vbExclamation, kCaution);
            return;
        }
        MsgBox(kCopyDone, vbOKOnly, kNotice);
        QFile::remove(road.installer);
        // Nothing is saved on this road.
        EndProgram();
    case OptionPackRoad::Start:
        // Tesserin goes on running; the option pack finds the edition through
        // NowRunning and the edition ini.
        try {
            StartDetached(road.program, QStringList(), road.workingFolder);
        } catch (const ProcessStartError &e) {
            reportStartFailure(road.program, e);
        }
        return;
    case OptionPackRoad::Missing:
        MsgBox(kOptionPackMissing, vbOKOnly, kNotice);
        return;
    }
}

void frmMenu::optKogiAri_Click()
{
    const LecturePackRoad road = lecturePackRoad(DataPath, EditionCode);
    switch (road.kind) {
    case LecturePackRoad::Installed: {
        // The option stays selected and the question windows play lectures.
        // An installer the learner left in the working folder is not needed
        // any more.
        const QString stray = nativePath(lecturePackInstallerName(EditionCode));
        if (QFileInfo(stray).isFile())
            QFile::remove(stray);
        return;
    }
    case LecturePackRoad::Install:
        removeOldLecturePack(DataPath);
        MsgBox(kInstallingLecturePack, vbOKOnly, kNotice);
        MsgBox(kEndsWhileInstalling, vbOKOnly, kNotice);
        if (!runInstaller(road.installer)) {
            selectOption(optKogiNashi);
            return;
        }
        moveLecturePackIntoEdition(AppPath(), DataPath);
        if (!lecturePackInstalled(DataPath)) {
            MsgBox(kLecturePackNotInstalled, vbOKOnly | vbExclamation, kCaution);
            selectOption(optKogiNashi);
            return;
        }
        MsgBox(kCopyDone, vbOKOnly, kNotice);
        QFile::remove(road.installer);
        EndProgram();
    case LecturePackRoad::Missing:
        MsgBox(kLecturePackMissing, vbOKOnly, kNotice);
        selectOption(optKogiNashi);
        return;
    }
}
