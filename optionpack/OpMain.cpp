/*
 * Start-up of the option pack. Main checks that the program sits below the main program's folder,
 * finds the running edition from the title the main program writes, reads that edition's ini,
 * opens the question database and its sets, and only then shows the option menu. The order is
 * required: findEdition sets EditionCode and DataPath, which readIni uses, and readIni sets
 * DbFileName, which openQuestionSnapshots uses. Any failing step shows a message and ends the
 * program through stop, so later steps can rely on the globals earlier ones set.
 */
#include "optionpack/OpMain.h"
#include "optionpack/OpGlobals.h"
#include "optionpack/frmOpMENU.h"
#include "platform/AppTitle.h"
#include "platform/Database.h"
#include "platform/EditionIni.h"
#include "platform/Forms.h"
#include "platform/MsgBox.h"
#include "platform/Paths.h"
#include "platform/Runtime.h"
#include "platform/SettingKeys.h"
#include "platform/Text.h"
#include "series/DatabaseInUse.h"
#include "series/Edition.h"
#include "series/QuestionSets.h"

#include <QDir>
#include <QFileInfo>

namespace tesserinop {

const QString kWrongFolderMessage = QStringLiteral("セットアップするフォルダーが間違っています。") +
                                    QStringLiteral("\r\n") +
                                    QStringLiteral("問題集をセットアップしたフォルダーにセットアップしてください。");
const QString kStandAloneMessage = QStringLiteral("オプションパックは単独で起動することはできません。");
const QString kWarningCaption = QStringLiteral("警告");

namespace {

const QString kOptionPackTitle = QStringLiteral("オプションパック");
// Relative to the program folder; the check below needs a file named tesserin one folder up.
const QString kMainProgram = QStringLiteral("\\..\\tesserin");

// Every edition of the series by the title Tesserin writes to NowRunning,
// including those Tesserin's chooser does not offer yet.
struct TitleCode {
    const char *title;
    const char *code;
};
// Titles must match exactly; the first match wins.
constexpr TitleCode kEditionTitles[] = {
    {"Zopora過去問題集", "zop"},          {"Qivora過去問題集", "qiv"},          {"Wymora過去問題集", "wym"},
    {"Zopora過去問題集Grandel", "zop_p"}, {"Qivora過去問題集Grandel", "qiv_p"}, {"Wymora過去問題集Grandel", "wym_p"},
};

// Callers rely on this never returning, since EndProgram follows the message. By default it shows
// a critical OK box with no caption.
[[noreturn]] void stop(const QString &message, int buttons = vbOKOnly | vbCritical, const QString &caption = QString())
{
    MsgBox(message, buttons, caption);
    EndProgram();
}

void checkProgramFolder()
{
    const QFileInfo mainProgram(nativePath(AppPath() + kMainProgram));
    if (!mainProgram.isFile())
        stop(wrongFolderMessage(), vbOKOnly, kWarningCaption);
}

void findEdition()
{
    const QString running = readSetting(Key::NowRunning);
    // A setting still at its default means no edition title was written, so the option pack was
    // started on its own.
    if (running == keyDefault(Key::NowRunning))
        stop(kStandAloneMessage, vbOKOnly, kWarningCaption);
    EditionCode = editionCodeForTitle(running);
    // An unknown title leaves both empty, so the ini below is not found and
    // its message names the file that was looked for.
    DataPath = EditionCode.isEmpty() ? QString() : opDataPath(AppPath(), EditionCode);
}

void readIni()
{
    EditionIni ini;
    QString error;
    if (!readEditionIni(nativePath(editionIniPath(DataPath, EditionCode)), &ini, &error))
        stop(error);
    // Half-even rounding: an ini count of 2.5 gives 2, and 3.5 gives 4.
    ChoiceCount = qint16(roundHalfEven(ini.ChoiceCount));
    DbFileName = ini.DbFileName;
}

void openQuestionSnapshots()
{
    const QString file = nativePath(DataPath + DbFileName);
    // Claimed before it is opened, as Tesserin does: a migration started
    // from now on leaves it in place, and one running now is waited for.
    holdDatabaseInUse(file);
    try {
        cnQuestions = Connection::open(file, databasePassword());
        rsTakuitu = Recordset::open(cnQuestions, kTakuituSource);
        rsKijutu = Recordset::open(cnQuestions, kKijutuSource);
        // rsTarget is a separate set on the multiple-choice query, not a share of rsTakuitu.
        rsTarget = Recordset::open(cnQuestions, kTakuituSource);
    } catch (const DbError &e) {
        stop(QStringLiteral("問題集のデータベースを開けません。") + QStringLiteral("\r\n") +
             QDir::toNativeSeparators(file) + QStringLiteral("\r\n") + e.message());
    }
}

} // namespace

QString editionCodeForTitle(const QString &nowRunning)
{
    for (const TitleCode &entry : kEditionTitles) {
        if (nowRunning == QString::fromUtf8(entry.title))
            return QString::fromUtf8(entry.code);
    }
    return QString();
}

QString opDataPath(const QString &programFolder, const QString &code)
{
    // Program folder X\tesserinop with qiv gives X\tesserinop\..\_qiv, with no trailing backslash.
    return programFolder + QStringLiteral("\\..\\_") + code;
}

QString wrongFolderMessage()
{
    QString tesserinFolder = readSetting(Key::AppPath);
    // An empty AppPath setting falls back to a generic folder name in the message.
    if (tesserinFolder.isEmpty())
        tesserinFolder = QStringLiteral("tesserin のフォルダー");
    return kWrongFolderMessage + QStringLiteral("\r\n") + QStringLiteral("初期状態では、「") + tesserinFolder +
           QStringLiteral("/tesserinop/」です。");
}

void Main()
{
    RegAppName = regAppName();
    setAppTitle(kOptionPackTitle);
    checkProgramFolder();
    findEdition();
    readIni();
    openQuestionSnapshots();
    Forms::show<frmOpMENU>();
}

} // namespace tesserinop
