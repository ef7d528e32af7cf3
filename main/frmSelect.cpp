#include "main/frmSelect.h"
#include "platform/DesignFonts.h"

#include "series/Edition.h"
#include "main/Globals.h"
#include "main/PictureButton.h"
#include "platform/WindowPictures.h"
#include "platform/MsgBox.h"
#include "platform/Paths.h"
#include "platform/Runtime.h"
#include "platform/AppTitle.h"
#include "platform/SettingKeys.h"
#include "platform/Settings.h"
#include "platform/WindowGeometry.h"

#include <QLabel>
#include <QPainter>

using namespace tesserin;

namespace {

// The order in which the edition folders are looked for.
constexpr int kCheckOrder[] = {2, 1, 0, 5, 4, 3};

QString noEditionMessage()
{
    const char *const lines[] = {
        "最新版の問題集を利用するには最初に必ずインターネットから",
        "問題をダウンロードする必要があります。",
        "インターネットに接続をしていないパソコンから利用したい場合は、",
        "CD-ROMドライブのdatフォルダーにあるinstall_files.shを",
        "ダブルクリックして問題データを別途インストールしてください。",
        "この作業を行うことでリリース時のバージョンの問題とプログラムが利用できます。",
        "最新版の問題・プログラムを利用するにはインターネットからの",
        "ダウンロードが必要です。",
    };
    QString text;
    for (const char *line : lines)
        text += QString::fromUtf8(line) + QStringLiteral("\r\n");
    return text;
}

} // namespace

frmSelect::frmSelect() : Form(Kind::TopLevel)
{
    // A fixed window with a small title bar and only a close box.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The series title, whatever edition follows.
    setWindowTitle(seriesTitle());
    setFixedClientTwips(9585, 7185);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(224, 224, 224));
    setPalette(pal);
    m_background = windowPicture(QStringLiteral("select_back.png"));

    for (int i = 0; i < 6; ++i) {
        auto *button = new PictureButton(this);
        button->setObjectName(QStringLiteral("cmdButton_%1").arg(i));
        button->setPicture(windowPicture(QStringLiteral("select_edition%1.png").arg(i)));
        const double left = i < 3 ? 840 : 4920;
        const double top = 2040 + 1080 * (i % 3);
        setTwips(button, left, top, 3855, 735);
        cmdButton[i] = button;
        connect(button, &PictureButton::clicked, this, [this, i] { cmdButton_Click(i); });
    }
    // Tab runs down the left column, then down the right one.
    for (int i = 0; i + 1 < 6; ++i)
        setTabOrder(cmdButton[i], cmdButton[i + 1]);

    Label1 = new QLabel(
        QStringLiteral("新規に問題集を購入された方もバージョンアップされた方も問題を最新版にするには必ず"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(designPixelFont(12));
    setTwips(Label1, 840, 5640, 6705, 180);
    Label2 = new QLabel(QStringLiteral("インターネットから問題をダウンロードする必要があります。"
                                       "詳しくはマニュアルかホームページをご覧ください。"),
                        this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setFont(designPixelFont(12));
    setTwips(Label2, 840, 5880, 8265, 180);
    for (QLabel *label : {Label1, Label2}) {
        // Laid out for the designed font's widths; a font that runs wider
        // still shows the whole sentence rather than cutting it off.
        label->resize(qMax(label->width(), label->sizeHint().width()), label->height());
    }
}

void frmSelect::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(224, 224, 224));
    if (!m_background.isNull())
        p.drawPixmap(0, 0, m_background);
}

void frmSelect::Form_Load()
{
    restoreWindowGeometry(this, Geometry::TopMenu);

    bool anyEdition = false;
    for (int index : kCheckOrder) {
        const EditionEntry *edition = editionForButton(index);
        const bool present = edition && dirExists(editionDataPath(AppPath(), *edition));
        cmdButton[index]->setVisible(present);
        anyEdition = anyEdition || present;
    }
    if (!anyEdition) {
        MsgBox(noEditionMessage(), vbCancelTryAgainContinue, QStringLiteral("ご案内"));
        EndProgram();
    }
}

void frmSelect::cmdButton_Click(int Index)
{
    const EditionEntry *edition = editionForButton(Index);
    if (edition && edition->onSale) {
        DataPath = editionDataPath(AppPath(), *edition);
        // The option pack finds the edition by this value; it must not be
        // lost without a word.
        if (!writeSetting(Key::NowRunning, edition->runningTitle()))
            reportSettingsNotSaved();
        EditionCode = edition->editionCode();
    } else {
        MsgBox(QStringLiteral("大変申し訳ありません。この問題集は現在発売されておりません。"), vbOKOnly);
    }
    Unload();
}

void frmSelect::Form_QueryUnload(int &cancel, int unloadMode)
{
    Q_UNUSED(cancel);
    Q_UNUSED(unloadMode);
    // A position the settings file does not take is no reason for a message
    // on the way out: the store keeps it and writes it again as the program
    // ends.
    (void)saveWindowGeometry(this, Geometry::TopMenu);
    if (DataPath.isEmpty())
        EndProgram();
}
