#pragma once
// Shared module state of Tesserin. The study menu and the question windows
// share the edition, the question sets, the random order and the clock
// through these variables. Besides, the menu hands a question window two
// values when it starts a set, the window and whether the time limit shows
// (QuestionWindowStart, drill/QuestionWindows.h), and the windows read the
// menu's options as one value (menuOptions, main/MenuSeam.h).
#include <QPointer>
#include <QString>
#include <QWidget>
#include "platform/Database.h"

namespace tesserin {

// Constants set by InitGlobals.
extern QString RegAppName;  // "Velbrio！シリーズ"
extern QString InstallRoot; // default folder of the data installer
extern int ViewFontSize;    // font size of the enlarged text window
extern bool ShowTeacher;    // lecture window shows its teacher picture
extern bool UseCustomFont;
extern QString CustomFontName;
extern int FontSizeDelta;

// The chosen edition and its ini items.
extern QString EditionTitle;
extern QString DataPath; // program folder & "\_" & code, no trailing "\"
extern QString EditionCode;
extern double ChoiceCount; // statements / answer rows per question, 1 to 5
extern QString DbFileName; // "\qiv.db": appended to DataPath
extern QString BaseUrl;
extern double TimeLimitItimon;
extern double TimeLimitGosya;
extern double TimeLimitKijutu;
extern QString SoundFileName; // "\alarm.wav": appended to AppPath & "\pack"
extern QString NoticeRate;    // compared as a number
extern double DataVersion;

// Timer and navigation.
extern int CurEdaNo;
extern int ElapsedSec;
extern double TimeLimitCur;

// Database: replaced on every load of the study menu.
extern ConnectionPtr cnQuestions;
extern RecordsetPtr rsTakuitu;
extern RecordsetPtr rsKijutu;
extern RecordsetPtr rsKamoku;
extern RecordsetPtr rsNendo;
extern RecordsetPtr rsSentaku;
extern RecordsetPtr rsTarget;
extern QString CurrentFilter;

// Random order: positions 1 to 2000 (0 is never written).
constexpr int kRndSize = 2000;
extern int RndOrder[kRndSize + 1];
extern int RndEdaNo[kRndSize + 1];
extern int RndRange;
extern int RndPos;

// Written-answer data of the current question.
extern QString ModelAnswer[6];
extern QString ChoiceList[21];

extern int TeacherFrame;

// The one embedded browser window (created on first use).
extern QPointer<QWidget> BrowserWindow;

// Sets the constants above; the first call of Main.
void InitGlobals();

// Puts every variable of this header back to its value at program start
// (before InitGlobals): the record sets and the connection are released, the
// random order and the written-answer data emptied. Window tests call it
// around each test so that no test sees another's state.
void resetSharedState();

} // namespace tesserin
