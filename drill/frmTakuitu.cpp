#include "drill/frmTakuitu.h"

#include "drill/QuestionWindowParts.h"
#include "platform/DesignFonts.h"
#include "platform/TwipsWidgets.h"
#include "main/CustomFont.h"
#include "main/Globals.h"
#include "main/MenuSeam.h"
#include "platform/BindingSource.h"
#include "platform/SettingKeys.h"
#include "platform/WindowGeometry.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QTimer>

using namespace questionwindow;

namespace {
const QString kNotAnswered = QStringLiteral("[ 問題 ]");
}

frmTakuitu::frmTakuitu() : Form(Kind::MdiChild)
{
    setWindowTitle(QStringLiteral("択一問題"));
    setFixedClientTwips(13605, 9795);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setFont(designPointFont(9, false));

    txtNendo = twipsDisplayBox(this, QStringLiteral("txtNendo"), 2520, 120, 1095, 255);
    txtKamoku = twipsDisplayBox(this, QStringLiteral("txtKamoku"), 3600, 120, 2175, 255);
    txtMondaiNo = twipsDisplayBox(this, QStringLiteral("txtMondaiNo"), 6120, 120, 855, 255);
    Label1 = new QLabel(QStringLiteral("－"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setFont(designPointFont(14.25, false));
    setTwips(Label1, 6960, 120, 315, 285);
    txtEdaNo = twipsDisplayBox(this, QStringLiteral("txtEdaNo"), 7200, 120, 855, 255);
    txtKitakuText = twipsDisplayBox(this, QStringLiteral("txtKitakuText"), 12480, 120, 735, 255);
    setBoxColours(txtKitakuText, QColor(255, 0, 0), Qt::white);
    txtLastHantei = new QLineEdit(this);
    txtLastHantei->setObjectName(QStringLiteral("txtLastHantei"));
    txtLastHantei->setReadOnly(true);
    txtLastHantei->setFocusPolicy(Qt::NoFocus);
    txtLastHantei->setFont(designPointFont(20.25, false));
    setBoxColours(txtLastHantei, Qt::white, QColor(255, 0, 0));
    setTwips(txtLastHantei, 120, 840, 1695, 480);
    txtSyutudai = twipsTextBox(this, QStringLiteral("txtSyutudai"), 2040, 480, 11175, 1095);

    cmdMenu = new QPushButton(QStringLiteral("戻る"), this);
    cmdMenu->setObjectName(QStringLiteral("cmdMenu"));
    cmdMenu->setToolTip(QStringLiteral("メニューへ戻ります"));
    setTwips(cmdMenu, 17280, 2640, 1695, 375);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    setTwips(ProgressBar1, 16320, 10200, 6975, 255);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);

    connect(cmdMenu, &QPushButton::clicked, this, &frmTakuitu::cmdMenu_Click);
    connect(Timer1, &QTimer::timeout, this, &frmTakuitu::Timer1_Timer);
}

void frmTakuitu::Form_Load()
{
    m_returned = false;
    BrowserOpen = false;
    ApplyCustomFont(this);
    restoreWindowGeometry(this, Geometry::Takuitu);
    txtLastHantei->setText(kNotAnswered);

    TimeLimitCur = menuOptions().optItimon ? TimeLimitItimon : TimeLimitGosya;
    Timer1->stop();
    Timer1->setInterval(1000);
    ElapsedSec = 0;
    ProgressBar1->setValue(0);

    menuBinding()->setRecordset(rsTarget);
    if (!menuOptions().optGosya) {
        CurEdaNo = 1;
        IttouHyouji(CurEdaNo);
    } else {
        bindHeader();
        txtEdaNo->setText(QString());
        menuBinding()->bind(txtSyutudai, QStringLiteral("T_Syutudai"));
        txtLastHantei->setText(kNotAnswered);
    }
    ElapsedSec = 0;
    ProgressBar1->setValue(0);
    for (QLineEdit *box : {txtNendo, txtEdaNo, txtMondaiNo, txtKamoku})
        setBoxBackground(box, Qt::white);
}

void frmTakuitu::bindHeader()
{
    BindingSource *source = menuBinding();
    source->bind(txtKamoku, QStringLiteral("Kamoku_mei"));
    source->bind(txtNendo, QStringLiteral("Nendo_Nendo"));
    source->bind(txtMondaiNo, QStringLiteral("Mondai_No"));
    source->bind(txtKitakuText, QStringLiteral("Kitaku"));
}

void frmTakuitu::IttouHyouji(int i)
{
    bindHeader();
    txtEdaNo->setText(QString::number(i));
    menuBinding()->bind(txtSyutudai, QStringLiteral("T_Syutudai"));
    txtLastHantei->setText(kNotAnswered);
}

void frmTakuitu::Timer1_Timer() {}

void frmTakuitu::returnToMenu()
{
    questionwindow::returnToMenuOnce(m_returned);
}

void frmTakuitu::cmdMenu_Click()
{
    Timer1->stop();
    returnToMenu();
    // Inside the window's own unload this asks nothing more.
    Unload();
}

void frmTakuitu::Form_QueryUnload(int &cancel, int unloadMode)
{
    Q_UNUSED(cancel);
    Q_UNUSED(unloadMode);
    cmdMenu_Click();
}

void frmTakuitu::Form_Unload(int &cancel)
{
    Q_UNUSED(cancel);
    saveWindowGeometry(this, Geometry::Takuitu);
    Timer1->stop();
    returnToMenu();
}
