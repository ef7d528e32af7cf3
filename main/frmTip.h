#pragma once
// The tips window ("ﾜﾝﾎﾟｲﾝﾄ"): one short tip for using the program, shown
// at start-up after the study menu when the setting Show Tips at Startup is
// not 0. The tips come from pack\TIP.TXT in the program folder, one a line.
#include "platform/Forms.h"

#include <QString>
#include <QStringList>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;

// The lines of a tip file: every line is a tip, empty lines included; a line
// break ends a line and is not part of it (CR LF, LF or CR). A line break at
// the very end does not start another tip.
QStringList tipLines(const QString &text);

// The text shown when the tip file cannot be found.
QString missingTipFileText();

class frmTip : public Form {
    Q_OBJECT
public:
    frmTip();

    void Form_Load() override;

    // Reads the tips of sFile into Tips and shows the first; false when there
    // is no such file (or it cannot be read).
    bool LoadTips(const QString &sFile);
    // Shows tip number CurrentTip; with no tips the label keeps its text.
    void DisplayCurrentTip();
    // Advances to the next tip, after the last back to the first.
    void DoNextTip();

    void chkLoadTipsAtStartup_Click();
    void cmdNextTip_Click();
    void cmdOK_Click();

    QStringList Tips;
    int CurrentTip = 0; // 1-based; 0 before the first tip is shown

    QFrame *Picture1 = nullptr;
    QLabel *picIcon = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *lblTipText = nullptr;
    QCheckBox *chkLoadTipsAtStartup = nullptr;
    QPushButton *cmdNextTip = nullptr;
    QPushButton *cmdOK = nullptr;

    void setVisible(bool visible) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
