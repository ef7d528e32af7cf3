#include "main/Startup.h"

#include "main/DataInstall.h"
#include "series/Edition.h"
#include "main/Globals.h"
#include "main/Textbook.h"
#include "main/frmMain.h"
#include "main/frmMenu.h"
#include "main/frmSelect.h"
#include "main/frmSplash.h"
#include "main/frmTip.h"
#include "main/frmVersionUp.h"
#include "platform/AppTitle.h"
#include "platform/EditionIni.h"
#include "platform/Forms.h"
#include "platform/MsgBox.h"
#include "platform/Paths.h"
#include "platform/Runtime.h"
#include "platform/SettingKeys.h"
#include "platform/Settings.h"
#include "platform/Text.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace tesserin {

namespace {

UniformRandom &noticeRandom()
{
    static UniformRandom draw;
    return draw;
}

double drawForNotice()
{
    if (!noticeRandom())
        noticeRandom() = clockSeededRandom();
    return noticeRandom()();
}

// The busy pointer from the reading of the ini to the showing of the menu;
// given back also when the start ends on the way.
class BusyPointer {
public:
    BusyPointer() { setScreenMousePointer(vbHourglass); }
    ~BusyPointer() { release(); }
    void release()
    {
        if (m_on)
            setScreenMousePointer(vbDefault);
        m_on = false;
    }

private:
    bool m_on = true;
};

// Reads the chosen edition's ini into the shared state (title, statement
// count, database file, addresses, time limits); a missing or unusable ini
// ends the program, since no window can work without it.
void readEditionIniIntoGlobals()
{
    const QString iniPath = editionIniPath(DataPath, EditionCode);
    if (!fileExists(iniPath)) {
        MsgBox(QStringLiteral("エラーです。停止します。"), vbOKOnly);
        EndProgram(1);
    }
    EditionIni ini;
    QString error;
    if (!readEditionIni(nativePath(iniPath), &ini, &error)) {
        // An unreadable file, missing items, a statement count outside 1 to
        // 5 or a number that is none: the windows cannot work with it.
        MsgBox(error, vbOKOnly | vbCritical);
        EndProgram(1);
    }
    EditionTitle = ini.EditionTitle;
    setAppTitle(EditionTitle);
    ChoiceCount = ini.ChoiceCount;
    DbFileName = ini.DbFileName;
    BaseUrl = ini.BaseUrl;
    TimeLimitItimon = ini.TimeLimitItimon;
    TimeLimitGosya = ini.TimeLimitGosya;
    TimeLimitKijutu = ini.TimeLimitKijutu;
    SoundFileName = ini.SoundFileName;
    NoticeRate = ini.NoticeRate;
    DataVersion = ini.DataVersion;
}

// Loads the study menu (which opens the question database) behind the
// splash, which stays for two ticks of the menu's timer.
void loadMenuBehindSplash()
{
    // Reaching the menu loads it, and with it the main window around it; the
    // menu itself stays hidden until Main shows it together with the main
    // window.
    frmMenu &menu = Forms::hide<frmMenu>();
    menu.Timer1->setInterval(1000);
    menu.Timer1->start();

    form<frmSplash>().Show();
    while (ElapsedSec < 2) {
        // Sleeps until the next event (at the latest the next tick) instead
        // of spinning through the two seconds.
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }

    Forms::unload<frmSplash>();
    menu.Timer1->stop();
    ElapsedSec = 0;
}

} // namespace

void setNoticeRandom(UniformRandom draw) { noticeRandom() = std::move(draw); }

void homePageNotice()
{
    double rate = 0;
    if (!parseNumber(NoticeRate, &rate))
        rate = 0;
    if (!(drawForNotice() < rate))
        return;

    const int buttons = readSettingNumber(Key::VU) == 1 ? vbOKOnly : vbOKCancel;
    const int answer = MsgBox(QStringLiteral("最新の問題・プログラムはHPでご覧になれます。\r\n"
                                             "OKボタンを押すとHPへ自動ジャンプします。"),
                              buttons, QStringLiteral("お知らせ"));
    if (answer == vbOK) {
        form<frmMenu>().cmdWWW_Click();
        if (!writeSetting(Key::VU, QStringLiteral("2")))
            reportSettingsNotSaved();
    }
}

void Main()
{
    // Loading the first child window brings the main window up around it.
    Forms::registerMainWindow<frmMain>();

    InitGlobals();
    // An error that escapes a window names the file the program works on:
    // the question database once an edition is chosen, before that its ini
    // or the program folder.
    setFatalErrorFile([] {
        if (!DataPath.isEmpty() && !DbFileName.isEmpty())
            return nativePath(DataPath + DbFileName);
        if (!DataPath.isEmpty() && !EditionCode.isEmpty())
            return nativePath(editionIniPath(DataPath, EditionCode));
        return AppPath();
    });
    writeSetting(Key::AppPath, AppPath());
    // A deciphered textbook never outlives the program: what an earlier run
    // left goes now, and what a jump leaves goes on every road out.
    removeTextbookLeftovers();
    setEndHook([] { removeTextbookLeftovers(); });

    ContinueDataInstall();
    CheckForUpdate();

    // The chooser sets DataPath and EditionCode, or ends the program.
    form<frmSelect>().showModal();

    readEditionIniIntoGlobals();

    BusyPointer busy;
    DoEvents();

    frmVersionUp::versionup();

    CurEdaNo = 1;
    ElapsedSec = 0;
    loadMenuBehindSplash();

    form<frmMain>().Show();
    form<frmMenu>().Show();

    if (readSettingNumber(Key::ShowTipsAtStartup) != 0)
        Forms::show<frmTip>();

    busy.release();

    homePageNotice();
}

} // namespace tesserin
