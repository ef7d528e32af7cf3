#pragma once
// The about window: edition title, program, system and data version, and a
// button that starts the system-information tool. Shown modally from the main
// window's ﾍﾙﾌﾟ menu and loaded anew each time.
#include "platform/Forms.h"

#include <QString>

class QLabel;
class QPushButton;

// "Exe : 8.4.0 (2.6.1) / Data : .5": program version, the system's platform
// id, major and minor version, and the data version as the splash shows it.
QString aboutVersionLine(double dataVersion, int platformId, int osMajor, int osMinor);

class frmAbout : public Form {
    Q_OBJECT
public:
    frmAbout();

    void Form_Load() override;
    void cmdOK_Click();
    void cmdSysInfo_Click();
    // Starts the system-information tool, or tells the learner that there is
    // none: the setting SysInfoPath names the tool; without it the program
    // knows of none.
    void StartSysInfo();

    // Controls, named as designed.
    QLabel *picIcon = nullptr;
    QLabel *Label1 = nullptr;   // the series title
    QLabel *lblTitle = nullptr; // the edition title
    QLabel *lblVersion = nullptr;
    QLabel *lblDisclaimer = nullptr;
    QPushButton *cmdOK = nullptr; // default and cancel button
    QPushButton *cmdSysInfo = nullptr;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};
