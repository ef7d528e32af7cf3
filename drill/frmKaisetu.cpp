/*
 * Builds the explanation window and fills it with one explanation at a time. Kaisetu picks the T
 * or K explanation field for the slot from the menu options and passes its text through
 * KihonTextView. KihonTextView takes the display text from kihonTextView, stores the references in
 * RefText and sets the enabled state of the textbook area and the jump buttons. A jump button
 * hands its reference to openTextbookAt, and unloading the window saves its geometry and removes
 * the deciphered textbook through closeTextbook.
 */
#include "drill/frmKaisetu.h"

#include "drill/TextbookJump.h"
#include "drill/logic/KihonText.h"
#include "main/CustomFont.h"
#include "main/Globals.h"
#include "main/MenuSeam.h"
#include "platform/DesignFonts.h"
#include "platform/MsgBox.h"
#include "platform/TwipsWidgets.h"
#include "platform/WindowGeometry.h"
#include "series/Fields.h"

#include <QStringList>

using namespace tesserin;

namespace {

const QColor kBackground(224, 224, 224);

const QString kJumpToolTip = QStringLiteral("※番号の詳細な説明を基本テキストの該当箇所にジャンプして読みます。");

// What the help button says about the textbook jump, line by line.
const char *const kHelpLines[] = {
    "正常な動作にはPDFファイルの関連づけがAcrobatReader8に設定されている必要があります。",
    "自動で検索が出来ない場合は、左のボタンからAcrobatReader8をインストールするか、",
    "クリップボードに記憶されている文字を手動で貼り付けて検索をしてください。",
    "また、お使いのパソコンによってはAcrobatの起動や検索に時間がかかる場合がありますので、",
    "ボタンを押した後、しばらくお待ちいただきますようお願いいたします。",
    "＃　この機能はGrandelバージョンだけの機能です。",
    "＃　Grandelハージョン以外ではテキストはありませんのでご注意ください。",
};

QPushButton *makeButton(QWidget *parent, const QString &name, const QString &caption, double l, double t, double w,
                        double h)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    setTwips(button, l, t, w, h);
    return button;
}

} // namespace

frmKaisetu::frmKaisetu() : Form(Kind::MdiChild)
{
    setObjectName(QStringLiteral("frmKaisetu"));
    setWindowTitle(QStringLiteral("解説"));
    setFont(designPointFont(9, false));
    fillBackground(this, kBackground);
    setClientTwips(11745, 4140);

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    fillBackground(Frame1, kBackground);
    setTwips(Frame1, 120, 120, 11775, 1935);
    txtKaisetu = twipsTextBox(Frame1, QStringLiteral("txtKaisetu"), 0, 0, 11775, 1935);

    Frame2 = twipsGroupBox(this, QStringLiteral("Frame2"), QStringLiteral("基本テキストを読む"), 240, 2640, 7095, 855);
    fillBackground(Frame2, Qt::white);
    // Buttons sit 720 twips apart from 120, so ※5 starts at 3000 and ends at 3615, left of
    // cmdAcrobat at 3840.
    for (int k = 0; k < kJumpButtons; ++k) {
        cmdJumpText[k] = makeButton(Frame2, QStringLiteral("cmdJumpText_%1").arg(k), QStringLiteral("※%1").arg(k + 1),
                                    120 + 720 * k, 360, 615, 375);
        // k is captured by value, so each button reports its own index.
        connect(cmdJumpText[k], &QPushButton::clicked, this, [this, k] { cmdJumpText_Click(k); });
    }
    cmdAcrobat = makeButton(Frame2, QStringLiteral("cmdAcrobat"), QStringLiteral("AcrobatReaderをインストールする"),
                            3840, 360, 3015, 375);
    cmdAcrobat->setToolTip(QStringLiteral("基本テキストを読むにはAcrobatReaderのインストールが必要です。"
                                          "上手く表示されない場合は、このボタンを押してインストールをしてください。"));
    connect(cmdAcrobat, &QPushButton::clicked, this, &frmKaisetu::cmdAcrobat_Click);
    Frame2->setVisible(false);

    cmdHelp = makeButton(this, QStringLiteral("cmdHelp"), QStringLiteral("ヘルプ"), 7560, 3000, 855, 375);
    cmdHelp->setToolTip(QStringLiteral("うまく検索できない場合はこのボタンを押してください。"));
    connect(cmdHelp, &QPushButton::clicked, this, &frmKaisetu::cmdHelp_Click);
    cmdHelp->setVisible(false);
}

// ---------------------------------------------------------------------------
// Loading, sizing, closing
// ---------------------------------------------------------------------------

void frmKaisetu::Form_Load()
{
    ApplyCustomFont(this);
    restoreWindowGeometry(this, Geometry::Kaisetu);
    // After the geometry is restored, the text box is sized to the frame it sits in.
    const QRect frame = twipsRect(Frame1);
    setTwips(txtKaisetu, 0, 0, frame.width(), frame.height());
    for (QPushButton *button : cmdJumpText)
        button->setToolTip(kJumpToolTip);
}

void frmKaisetu::Form_Resize()
{
    const int W = Width();
    const int H = Height();
    QRect frame = twipsRect(Frame1);
    // The frame takes the width less 360 twips, but only while that leaves more than 100 twips. A
    // width of 11745 gives 11385; a width of 400 leaves the frame as it was.
    if (W - 360 > 100)
        frame.setWidth(W - 360);
    // The height test leaves 100 twips more than the height it gives, so the
    // height is held at 0 rather than going below it.
    if (H - 600 > 100)
        frame.setHeight(qMax(0, H - 720));
    setTwips(Frame1, frame.x(), frame.y(), frame.width(), frame.height());
    const QRect box = twipsRect(txtKaisetu);
    // The text box keeps its position and takes the frame's new size.
    setTwips(txtKaisetu, box.x(), box.y(), frame.width(), frame.height());
}

void frmKaisetu::Form_QueryUnload(int &cancel, int unloadMode)
{
    Q_UNUSED(cancel);
    Q_UNUSED(unloadMode);
    // Minimized, the stored geometry stays; the deciphered textbook goes anyway.
    saveWindowGeometry(this, Geometry::Kaisetu);
    // cancel is never set, so the unload always goes on, and the textbook is removed on every
    // close.
    closeTextbook();
}

// ---------------------------------------------------------------------------
// The explanation
// ---------------------------------------------------------------------------

void frmKaisetu::Kaisetu(int i)
{
    // Cleared first, so the box stays empty when there is no current row or the field cannot be
    // read.
    txtKaisetu->clear();
    // The slot is 0-based and the field number 1-based: i = 2 with the written form chosen gives
    // the K field numbered 3, and otherwise the T field numbered 3.
    const QString field = numberedField(menuOptions().optKijutu ? QStringLiteral("K") : QStringLiteral("T"), i + 1,
                                        QStringLiteral("_Kaisetu"));
    if (!rsTarget || !rsTarget->hasCurrent())
        return;
    try {
        txtKaisetu->setPlainText(KihonTextView(rsTarget->text(field)));
        // The boxes bound to the current row read it again.
        rsTarget->Move(0);
    } catch (const DbError &) {
        // A slot the edition's rows do not have: the box stays empty.
    }
}

QString frmKaisetu::KihonTextView(const QString &S)
{
    // All references are cleared first, so those of the previous explanation cannot linger.
    for (QString &ref : RefText)
        ref.clear();
    const KihonText shown = kihonTextView(S);
    const bool any = !shown.references.isEmpty();
    Frame2->setEnabled(any);
    cmdAcrobat->setEnabled(any);
    // Ten references are kept; notes past the tenth still count on in the text.
    for (int n = 1; n < kRefTexts && n <= shown.references.size(); ++n)
        RefText[n] = shown.references.at(n - 1);
    for (int k = 0; k < kJumpButtons; ++k)
        cmdJumpText[k]->setEnabled(!RefText[k + 1].isEmpty());
    return shown.text;
}

// ---------------------------------------------------------------------------
// The textbook area
// ---------------------------------------------------------------------------

void frmKaisetu::cmdJumpText_Click(int Index)
{
    if (Index < 0 || Index >= kJumpButtons)
        return;
    // Button index 0 carries the reference numbered 1, hence the offset.
    openTextbookAt(RefText[Index + 1]);
}

void frmKaisetu::cmdAcrobat_Click()
{
    // The textbook opens in the program's own PDF window, so there is no
    // outside reader to install.
}

void frmKaisetu::cmdHelp_Click()
{
    QStringList lines;
    for (const char *line : kHelpLines)
        lines << QString::fromUtf8(line);
    // The lines are joined with CR LF into one message.
    MsgBox(lines.join(QStringLiteral("\r\n")), vbOKOnly, QStringLiteral("ヘルプ"));
}
