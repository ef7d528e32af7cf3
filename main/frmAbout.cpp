/*
 * A fixed-size about dialog, laid out in twips, whose title and version labels are filled in
 * Form_Load rather than in the constructor. OK unloads the window, and the system-information
 * button runs the tool named in the settings or shows a message when it cannot. Enter and Escape
 * are both routed to OK. The paint handler draws an etched separator over the standard form
 * painting.
 */
#include "main/frmAbout.h"

#include "main/CustomFont.h"
#include "platform/DesignFonts.h"
#include "platform/TwipsWidgets.h"
#include "platform/DialogKeys.h"
#include "main/Globals.h"
#include "platform/WindowPictures.h"
#include "main/frmSplash.h"
#include "platform/MsgBox.h"
#include "platform/Process.h"
#include "platform/Runtime.h"
#include "platform/AppTitle.h"
#include "platform/SettingKeys.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

using namespace tesserin;

namespace {

const QString kNoSysInfo = QStringLiteral("現時点ではｼｽﾃﾑ情報を使用できません");

} // namespace

QString aboutVersionLine(double dataVersion, int platformId, int osMajor, int osMinor)
{
    // Joins the program version, the OS triple in parentheses and the data version; for example,
    // platform 2, major 6 and minor 1 give " (2.6.1)" between them.
    return QStringLiteral("Exe : ") + programVersionText() +
           QStringLiteral(" (%1.%2.%3)").arg(platformId).arg(osMajor).arg(osMinor) + QStringLiteral(" / Data : ") +
           dataVersionText(dataVersion);
}

frmAbout::frmAbout() : Form(Kind::TopLevel)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報 Tesserin"));
    setFixedClientTwips(6000, 3600);

    picIcon = new QLabel(this);
    picIcon->setObjectName(QStringLiteral("picIcon"));
    picIcon->setPixmap(windowPicture(QStringLiteral("about.png")));
    setTwips(picIcon, 240, 240, 960, 960);

    // Only the series title is known at construction; the edition title and version are left empty
    // here and set when the form loads.
    Label1 = twipsLabel(this, QStringLiteral("Label1"), seriesTitle(), designPixelFont(16, true), 1440, 240, 4320, 360);
    lblTitle = twipsLabel(this, QStringLiteral("lblTitle"), QString(), designPixelFont(18, true), 1440, 630, 4320, 600);
    lblVersion = twipsLabel(this, QStringLiteral("lblVersion"), QString(), designPixelFont(12), 1440, 1290, 4320, 300);
    lblDisclaimer =
        twipsLabel(this, QStringLiteral("lblDisclaimer"), QString(), designPixelFont(11), 240, 2250, 3960, 1170);
    lblDisclaimer->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    setTwips(cmdOK, 4380, 2250, 1380, 405);
    cmdSysInfo = new QPushButton(QStringLiteral("ｼｽﾃﾑ情報(&S)..."), this);
    cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    setTwips(cmdSysInfo, 4380, 2790, 1380, 405);

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdSysInfo, &QPushButton::clicked, this, [this] { cmdSysInfo_Click(); });
}

void frmAbout::Form_Load()
{
    ApplyCustomFont(this);
    // Computed at every load, so the line reflects the DataVersion read from the edition ini.
    lblVersion->setText(aboutVersionLine(DataVersion, GetOsPlatformId(), GetOsMajorVersion(), GetOsMinorVersion()));
    lblTitle->setText(EditionTitle);
    cmdOK->setFocus();
}

void frmAbout::cmdOK_Click() { Unload(); }

void frmAbout::cmdSysInfo_Click() { StartSysInfo(); }

void frmAbout::StartSysInfo()
{
    const QString tool = readSetting(Key::SysInfoPath);
    // A setting that is empty or only whitespace counts as no tool and goes straight to the
    // message.
    if (!tool.trimmed().isEmpty()) {
        // Only ProcessStartError is caught; the return inside the try skips the message when the
        // tool starts.
        try {
            StartDetached(tool, QStringList());
            return;
        } catch (const ProcessStartError &) {
            // Not startable: the same message as no tool at all.
        }
    }
    MsgBox(kNoSysInfo, vbOKOnly);
}

void frmAbout::keyPressEvent(QKeyEvent *event)
{
    // cmdOK is both the default and the cancel button.
    if (!handleDialogKeys(this, event, cmdOK, cmdOK))
        Form::keyPressEvent(event);
}

void frmAbout::paintEvent(QPaintEvent *event)
{
    Form::paintEvent(event);
    // The etched line above the buttons.
    QPainter p(this);
    // Twips divided by 15 gives pixels, so 2070 twips puts the line at y = 138.
    const int y = 2070 / 15;
    // A Mid-coloured line with a Light line one pixel below gives the etched look.
    p.setPen(palette().color(QPalette::Mid));
    p.drawLine(16, y, width() - 16, y);
    p.setPen(palette().color(QPalette::Light));
    p.drawLine(16, y + 1, width() - 16, y + 1);
}
