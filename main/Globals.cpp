/*
 * Defines the shared state declared in Globals.h with its program-start values, plus the two
 * functions that write it. InitGlobals writes only the seven constants at the top.
 * resetSharedState puts every variable defined here back to the value given in its definition. So
 * a variable added here needs a matching line in resetSharedState, or tests will see one another's
 * values.
 */
#include "main/Globals.h"
#include "platform/SettingKeys.h"

#include <QDir>
#include <algorithm>
#include <iterator>

namespace tesserin {

QString RegAppName;
QString InstallRoot;
int ViewFontSize = 0;
bool ShowTeacher = false;
bool UseCustomFont = false;
QString CustomFontName;
int FontSizeDelta = 0;

QString EditionTitle;
QString DataPath;
QString EditionCode;
double ChoiceCount = 0;
QString DbFileName;
QString BaseUrl;
double TimeLimitItimon = 0;
double TimeLimitGosya = 0;
double TimeLimitKijutu = 0;
QString SoundFileName;
QString NoticeRate;
double DataVersion = 0;

// Starts at 1, not 0, and resetSharedState restores 1 as well.
int CurEdaNo = 1;
int ElapsedSec = 0;
double TimeLimitCur = 0;

ConnectionPtr cnQuestions;
RecordsetPtr rsTakuitu;
RecordsetPtr rsKijutu;
RecordsetPtr rsKamoku;
RecordsetPtr rsNendo;
RecordsetPtr rsSentaku;
RecordsetPtr rsTarget;
QString CurrentFilter;

// Each array holds one more element than kRndSize, so position 1 to kRndSize indexes directly.
int RndOrder[kRndSize + 1] = {};
int RndEdaNo[kRndSize + 1] = {};
int RndRange = 0;
int RndPos = 0;

QString ModelAnswer[6];
QString ChoiceList[21];

int TeacherFrame = 0;

QPointer<QWidget> BrowserWindow;

void resetSharedState()
{
    RegAppName.clear();
    InstallRoot.clear();
    ViewFontSize = 0;
    ShowTeacher = false;
    UseCustomFont = false;
    CustomFontName.clear();
    FontSizeDelta = 0;

    EditionTitle.clear();
    DataPath.clear();
    EditionCode.clear();
    ChoiceCount = 0;
    DbFileName.clear();
    BaseUrl.clear();
    TimeLimitItimon = 0;
    TimeLimitGosya = 0;
    TimeLimitKijutu = 0;
    SoundFileName.clear();
    NoticeRate.clear();
    DataVersion = 0;

    CurEdaNo = 1;
    ElapsedSec = 0;
    TimeLimitCur = 0;

    // The record sets before the connection they read from.
    rsTarget.reset();
    rsTakuitu.reset();
    rsKijutu.reset();
    rsKamoku.reset();
    rsNendo.reset();
    rsSentaku.reset();
    cnQuestions.reset();
    CurrentFilter.clear();

    // std::fill covers all kRndSize + 1 elements, slot 0 included.
    std::fill(std::begin(RndOrder), std::end(RndOrder), 0);
    std::fill(std::begin(RndEdaNo), std::end(RndEdaNo), 0);
    RndRange = 0;
    RndPos = 0;

    for (QString &s : ModelAnswer)
        s.clear();
    for (QString &s : ChoiceList)
        s.clear();

    TeacherFrame = 0;
    // Assigning null to the QPointer only forgets the browser window; the window itself is not
    // deleted here.
    BrowserWindow = nullptr;
}

void InitGlobals()
{
    // The edition, database and random-order variables are left as they are, so a call after a
    // load keeps them.
    ViewFontSize = 14;
    RegAppName = regAppName();
    ShowTeacher = true;
    // Where the data installer's files are looked for first.
    InstallRoot = QDir::homePath() + QStringLiteral("/_TESSERIN_INSTALL");
    UseCustomFont = false;
    CustomFontName = QStringLiteral("メイリオ");
    FontSizeDelta = -1;
}

} // namespace tesserin
