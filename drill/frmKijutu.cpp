#include "drill/frmKijutu.h"

#include "drill/QuestionWindowParts.h"
#include "platform/DesignFonts.h"
#include "platform/TwipsWidgets.h"
#include "main/CustomFont.h"
#include "main/Globals.h"
#include "main/MenuSeam.h"
#include "platform/BindingSource.h"
#include "platform/SettingKeys.h"
#include "platform/WindowGeometry.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

using namespace questionwindow;

frmKijutu::frmKijutu() : Form(Kind::MdiChild)
{
    setWindowTitle(QStringLiteral("記述問題"));
    setFixedClientTwips(13575, 9810);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setFont(designPointFont(9, false));

    Frame3 = new QGroupBox(this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    setTwips(Frame3, 120, 600, 7095, 9015);
    txtNendo = twipsDisplayBox(Frame3, QStringLiteral("txtNendo"), 120, 240, 1095, 375);
    txtKamoku = twipsDisplayBox(Frame3, QStringLiteral("txtKamoku"), 1200, 240, 2295, 375);
    txtMondaiNo = twipsDisplayBox(Frame3, QStringLiteral("txtMondaiNo"), 4200, 240, 855, 375);
    txtKitakuText = twipsDisplayBox(Frame3, QStringLiteral("txtKitakuText"), 6240, 240, 735, 375);
    setBoxColours(txtKitakuText, QColor(0, 0, 192), Qt::white);
    txtKitakuText->setToolTip(QStringLiteral("選択問題の場合でも「記述」と表示されます。悪しからず。"));
    txtSyutudai = twipsTextBox(Frame3, QStringLiteral("txtSyutudai"), 120, 720, 6855, 1335);
    txtMondai = twipsTextBox(Frame3, QStringLiteral("txtMondai"), 120, 2160, 6855, 6735);

    cmdMenu = new QPushButton(QStringLiteral("メニュー"), this);
    cmdMenu->setObjectName(QStringLiteral("cmdMenu"));
    cmdMenu->setToolTip(QStringLiteral("メニューへ戻ります"));
    setTwips(cmdMenu, 1200, 10920, 1575, 615);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    setTwips(ProgressBar1, 3720, 11040, 6255, 255);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);

    connect(cmdMenu, &QPushButton::clicked, this, &frmKijutu::cmdMenu_Click);
    connect(Timer1, &QTimer::timeout, this, &frmKijutu::Timer1_Timer);
}

QList<QWidget *> frmKijutu::boundBoxes() const
{
    return {txtKamoku, txtNendo, txtMondaiNo, txtKitakuText, txtSyutudai, txtMondai};
}

void frmKijutu::Form_Load()
{
    m_returned = false;
    ApplyCustomFont(this);
    // The menu button lies below the visible area but stays in the tab order.
    cmdMenu->setFocusPolicy(Qt::StrongFocus);
    TimeLimitCur = TimeLimitKijutu;
    Timer1->stop();
    Timer1->setInterval(1000);
    ElapsedSec = 0;
    ProgressBar1->setValue(0);
    restoreWindowGeometry(this, Geometry::Kijutu);
    for (QLineEdit *box : {txtNendo, txtKamoku, txtMondaiNo})
        setBoxBackground(box, Qt::white);
    setBoxBackground(txtMondai, Qt::white);

    BindingSource *source = menuBinding();
    source->setRecordset(rsTarget);
    source->bind(txtKamoku, QStringLiteral("Kamoku_mei"));
    source->bind(txtNendo, QStringLiteral("Nendo_Nendo"));
    source->bind(txtMondaiNo, QStringLiteral("Mondai_No"));
    source->bind(txtKitakuText, QStringLiteral("Kitaku"));
    source->bind(txtSyutudai, QStringLiteral("K_Syutudai"));
    source->bind(txtMondai, QStringLiteral("K_Mondai"));
}

void frmKijutu::Timer1_Timer() {}

void frmKijutu::returnToMenu()
{
    questionwindow::returnToMenuOnce(m_returned);
}

void frmKijutu::cmdMenu_Click()
{
    Timer1->stop();
    returnToMenu();
    Unload();
}

void frmKijutu::Form_QueryUnload(int &cancel, int unloadMode)
{
    Q_UNUSED(cancel);
    Q_UNUSED(unloadMode);
    for (QWidget *box : boundBoxes())
        menuBinding()->unbind(box);
    saveWindowGeometry(this, Geometry::Kijutu);
    Timer1->stop();
    returnToMenu();
}
