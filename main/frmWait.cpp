#include "main/frmWait.h"
#include "platform/DesignFonts.h"

#include "main/CustomFont.h"
#include "main/frmMain.h"
#include "platform/TwipsWidgets.h"

#include <QtMath>

RealProgressBar::RealProgressBar(QWidget *parent) : QProgressBar(parent)
{
    setRange(0, 100);
    QProgressBar::setValue(0);
    setTextVisible(false);
}

void RealProgressBar::setValue(double value)
{
    m_value = value;
    // The base bar repaints only when the whole step it shows changes.
    QProgressBar::setValue(qBound(minimum(), int(qFloor(value)), maximum()));
}

frmWait::frmWait() : Form(Kind::MdiChild)
{
    setObjectName(QStringLiteral("frmWait"));
    // No title text: the frame shows only its close box.
    setWindowTitle(QString());
    setFixedClientTwips(4800, 1320);
    setFont(designPixelFont(12));
    // The commands disable the main window, and with it this window, while
    // they run; the message and the bar must still read as they do normally.
    QPalette pal = palette();
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const auto r = QPalette::ColorRole(role);
        pal.setColor(QPalette::Disabled, r, pal.color(QPalette::Active, r));
    }
    setPalette(pal);

    Frame1 = twipsGroupBox(this, QStringLiteral("Frame1"), QString(), 120, 60, 4560, 1140);

    Label1 = new QLabel(QStringLiteral("しばらくお待ちください"), Frame1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    setTwips(Label1, 240, 210, 4080, 300);

    ProgressBar1 = new RealProgressBar(Frame1);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    setTwips(ProgressBar1, 240, 630, 4080, 300);
}

void frmWait::Form_Load()
{
    ApplyCustomFont(this);
    // Centred on the main window's outer size, inside its child area.
    if (frmMain *main = Forms::loaded<frmMain>())
        moveTwipsGeometry(main->Width() / 2.0 - Width() / 2.0, main->Height() / 2.0 - Height() / 2.0);
}
