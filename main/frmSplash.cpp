/*
 * Builds the start-up splash: a white, frameless window with a logo on the left and a column of
 * labels for the series title, the edition title, the platform, the version and a warning, centred
 * on the screen. The free functions build the version line from the program's build numbers and
 * the data version. Form_Load applies the custom font, then fills in the version line and the
 * edition title. paintEvent draws the green border and a thin gold rule.
 */
#include "main/frmSplash.h"
#include "platform/DesignFonts.h"
#include "platform/TwipsWidgets.h"

#include "main/CustomFont.h"
#include "main/Globals.h"
#include "platform/WindowPictures.h"
#include "platform/AppTitle.h"
#include "platform/Text.h"

#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QScreen>

using namespace tesserin;

QString dataVersionText(double dataVersion) { return Trim(Str(dataVersion)); }

QString programVersionText()
{
    // Built from the build-time version macros, for example 3, 0 and 2 give "3.0.2".
    return QStringLiteral("%1.%2.%3")
        .arg(TESSERIN_VERSION_MAJOR)
        .arg(TESSERIN_VERSION_MINOR)
        .arg(TESSERIN_VERSION_PATCH);
}

QString splashVersionLine(double dataVersion)
{
    // For program 3.0.2 and data version 2.1 this gives "Version 3.0.2 (2.1)".
    return QStringLiteral("Version ") + programVersionText() + QStringLiteral(" (") + dataVersionText(dataVersion) +
           QStringLiteral(")");
}

frmSplash::frmSplash() : Form(Kind::TopLevel)
{
    setObjectName(QStringLiteral("frmSplash"));
    // No title bar and no frame: the window draws its own border.
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    setFixedClientTwips(8100, 4800);
    fillBackground(this, Qt::white);

    imgLogo = new QLabel(this);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setPixmap(windowPicture(QStringLiteral("splash.png")));
    setTwips(imgLogo, 150, 150, 2700, 4500);

    const QColor ink(32, 32, 32);
    const QColor green(20, 84, 44);
    const double left = 3150, width = 4750;
    lblCompanyProduct =
        twipsLabel(this, QStringLiteral("lblCompanyProduct"), QStringLiteral("資格取得のための電子問題集"),
                   designPixelFont(14), ink, left, 420, width, 330);
    // Index 1 is the series title in green; index 0, the edition title, sits below it and stays
    // empty until Form_Load.
    lblProductName[1] = twipsLabel(this, QStringLiteral("lblProductName1"), seriesTitle(), designPixelFont(26, true),
                                   green, left, 840, width, 540);
    lblProductName[0] = twipsLabel(this, QStringLiteral("lblProductName0"), QString(), designPixelFont(22, true), ink,
                                   left, 1590, width, 900);
    // Aligned top-left so a long edition title that wraps inside the 900-twip-high box starts on
    // its first line.
    lblProductName[0]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblPlatform = twipsLabel(this, QStringLiteral("lblPlatform"), QStringLiteral("For Windows + IE6.0 later"),
                             designPixelFont(12), ink, left, 3000, width, 270);
    lblVersion =
        twipsLabel(this, QStringLiteral("lblVersion"), QString(), designPixelFont(12), ink, left, 3300, width, 270);
    lblWarning = twipsLabel(this, QStringLiteral("lblWarning"), QString(), designPixelFont(11), QColor(96, 96, 96),
                            left, 3660, width, 960);
    lblWarning->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // In the middle of the screen.
    if (QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

void frmSplash::paintEvent(QPaintEvent *event)
{
    // The base class paints the white background first; the border and rule are drawn on top of
    // it.
    Form::paintEvent(event);
    QPainter p(this);
    p.setPen(QColor(20, 84, 44));
    // Shrunk by one pixel so the right and bottom edges of the border fall inside the window.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.setPen(QColor(226, 196, 120));
    // A thin line between the series and the edition title.
    p.drawLine(QPointF(210, 98.5), QPointF(width() - 18, 98.5));
}

void frmSplash::Form_Load()
{
    ApplyCustomFont(this);
    lblVersion->setText(splashVersionLine(DataVersion));
    // The edition title becomes the application title first, and the label then shows AppTitle().
    setAppTitle(EditionTitle);
    lblProductName[0]->setText(AppTitle());
}
