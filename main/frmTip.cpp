#include "main/frmTip.h"

#include "main/CustomFont.h"
#include "platform/DesignFonts.h"
#include "platform/DialogKeys.h"
#include "platform/WindowPictures.h"
#include "platform/MsgBox.h"
#include "platform/Paths.h"
#include "platform/SettingKeys.h"
#include "platform/Settings.h"
#include "platform/Text.h"

#include <QCheckBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>

namespace {

const QString kTipFileName = QStringLiteral("TIP.TXT");

} // namespace

QStringList tipLines(const QString &text)
{
    if (text.isEmpty())
        return QStringList();
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = text.split(lineBreak);
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString missingTipFileText()
{
    return QStringLiteral("ﾌｧｲﾙ ") + kTipFileName + QStringLiteral(" が見つかりませんでした。 ") +
           QStringLiteral("\r\n\r\n") +
           QStringLiteral("「メモ帳」を使用して、1 行に 1 つのﾜﾝﾎﾟｲﾝﾄという形式でﾃｷｽﾄ ﾌｧｲﾙを作成し、") + kTipFileName +
           QStringLiteral(" という名前で保存してください。 ") +
           QStringLiteral("その後、そのﾌｧｲﾙをｱﾌﾟﾘｹｰｼｮﾝと同じﾌｫﾙﾀﾞに保存してください。");
}

frmTip::frmTip() : Form(Kind::MdiChild)
{
    setObjectName(QStringLiteral("frmTip"));
    setWindowTitle(QStringLiteral("ﾜﾝﾎﾟｲﾝﾄ"));
    setFixedClientTwips(6960, 3600);

    Picture1 = new QFrame(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setFrameShape(QFrame::Panel);
    Picture1->setFrameShadow(QFrame::Sunken);
    Picture1->setAutoFillBackground(true);
    QPalette white = Picture1->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    Picture1->setPalette(white);
    setTwips(Picture1, 120, 120, 5220, 2970);

    picIcon = new QLabel(Picture1);
    picIcon->setObjectName(QStringLiteral("picIcon"));
    picIcon->setPixmap(windowPicture(QStringLiteral("tip_bulb.png")));
    setTwips(picIcon, 150, 150, 540, 540);

    Label1 = new QLabel(QStringLiteral("はじめまして！！"), Picture1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(designPixelFont(16, true));
    setTwips(Label1, 840, 210, 4200, 420);

    lblTipText = new QLabel(Picture1);
    lblTipText->setObjectName(QStringLiteral("lblTipText"));
    lblTipText->setTextFormat(Qt::PlainText);
    lblTipText->setWordWrap(true);
    lblTipText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblTipText->setFont(designPixelFont(12));
    lblTipText->setAutoFillBackground(true);
    lblTipText->setPalette(white);
    setTwips(lblTipText, 840, 780, 4200, 2070);

    chkLoadTipsAtStartup = new QCheckBox(QStringLiteral("起動時にﾜﾝﾎﾟｲﾝﾄを表示する(&S)"), this);
    chkLoadTipsAtStartup->setObjectName(QStringLiteral("chkLoadTipsAtStartup"));
    chkLoadTipsAtStartup->setFont(designPixelFont(12));
    setTwips(chkLoadTipsAtStartup, 120, 3180, 4500, 330);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setFont(designPixelFont(12));
    cmdOK->setDefault(true);
    setTwips(cmdOK, 5490, 120, 1350, 405);

    cmdNextTip = new QPushButton(QStringLiteral("次を表示(&N)"), this);
    cmdNextTip->setObjectName(QStringLiteral("cmdNextTip"));
    cmdNextTip->setFont(designPixelFont(12));
    setTwips(cmdNextTip, 5490, 630, 1350, 405);

    // toggled: the box raises its click both when the learner clicks it and
    // when the load handler ticks it.
    connect(chkLoadTipsAtStartup, &QCheckBox::toggled, this, [this] { chkLoadTipsAtStartup_Click(); });
    connect(cmdNextTip, &QPushButton::clicked, this, [this] { cmdNextTip_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
}

void frmTip::Form_Load()
{
    ApplyCustomFont(this);
    if (readSettingNumber(Key::ShowTipsAtStartup) == 0) {
        Unload();
        return;
    }
    chkLoadTipsAtStartup->setChecked(true);
    // At the top left of the main window's area: on a first run the area is
    // small, and a window placed anywhere else hides its close box and check
    // box beyond the visible part.
    moveTwipsGeometry(0, 0);
    // Every random user of the program seeds its own generator from the
    // clock, so there is nothing to seed here: the first tip is tip 1.
    if (!LoadTips(AppPath() + QStringLiteral("\\pack\\") + kTipFileName))
        lblTipText->setText(missingTipFileText());
    cmdOK->setFocus();
}

bool frmTip::LoadTips(const QString &sFile)
{
    if (sFile.isEmpty() || !fileExists(sFile))
        return false;
    QString text;
    if (!readTextFile(nativePath(sFile), &text))
        return false;
    Tips += tipLines(text);
    DoNextTip();
    return true;
}

void frmTip::DoNextTip()
{
    CurrentTip = CurrentTip + 1;
    if (CurrentTip > Tips.size())
        CurrentTip = 1;
    DisplayCurrentTip();
}

void frmTip::DisplayCurrentTip()
{
    if (!Tips.isEmpty())
        lblTipText->setText(Tips.at(CurrentTip - 1));
}

void frmTip::chkLoadTipsAtStartup_Click()
{
    const QString value = chkLoadTipsAtStartup->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    if (!writeSetting(Key::ShowTipsAtStartup, value))
        reportSettingsNotSaved();
}

void frmTip::cmdNextTip_Click() { DoNextTip(); }

void frmTip::cmdOK_Click() { Unload(); }

void frmTip::setVisible(bool visible)
{
    // A window that unloaded itself in its load handler (tips switched off)
    // is not shown again by whoever asked for it.
    if (visible && !isLoadedForm())
        return;
    Form::setVisible(visible);
}

void frmTip::keyPressEvent(QKeyEvent *event)
{
    // cmdOK is both the default and the cancel button.
    if (!handleDialogKeys(this, event, cmdOK, cmdOK))
        Form::keyPressEvent(event);
}
