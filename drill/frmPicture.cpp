#include "drill/frmPicture.h"

#include "main/CustomFont.h"
#include "platform/DesignFonts.h"
#include "platform/Paths.h"
#include "platform/TwipsWidgets.h"
#include "platform/WindowGeometry.h"

#include <QImageReader>
#include <QPalette>
#include <QPixmap>

namespace {

// The figure number names a file inside pack and nothing else: a typed
// separator could otherwise reach any picture on the disk.
bool isFigureName(const QString &number)
{
    return !number.contains(QLatin1Char('/')) && !number.contains(QLatin1Char('\\')) && !number.contains(QChar(0));
}

} // namespace

frmPicture::frmPicture() : Form(Kind::MdiChild)
{
    setObjectName(QStringLiteral("frmPicture"));
    setWindowTitle(QStringLiteral("図表"));
    setFont(designPointFont(9, false));
    fillBackground(this, Qt::white);

    txtInput = new QLineEdit(this);
    txtInput->setObjectName(QStringLiteral("txtInput"));
    setTwips(txtInput, 120, 240, 3015, 375);

    cmdGo = new QPushButton(QStringLiteral("表示"), this);
    cmdGo->setObjectName(QStringLiteral("cmdGo"));
    cmdGo->setDefault(true);
    setTwips(cmdGo, 3480, 240, 975, 375);
    connect(cmdGo, &QPushButton::clicked, this, &frmPicture::cmdGo_Click);
    // A child window has no dialog to route Enter to its default button.
    connect(txtInput, &QLineEdit::returnPressed, cmdGo, &QPushButton::click);

    Label1 = twipsLabel(this, QStringLiteral("Label1"), QStringLiteral("指示された図表番号を入力してください。"),
                        designPointFont(9, false), 120, 720, 3060, 180);
    Label1->setWordWrap(false);

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::Box);
    Frame1->setFrameShadow(QFrame::Sunken);
    fillBackground(Frame1, Qt::white);
    setTwips(Frame1, 120, 960, 6140, 4340);

    Image1 = new QLabel(Frame1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setScaledContents(true);
    setTwips(Image1, 120, 120, 6140, 4340);
}

void frmPicture::Form_Load()
{
    ApplyCustomFont(this);
    restoreWindowGeometry(this, Geometry::Picture);
    Form_Resize();
    txtInput->clear();
}

void frmPicture::Form_Resize()
{
    const int W = Width();
    const int H = Height();
    QRect frame = twipsRect(Frame1);
    // A dimension that fails its test keeps its size.
    if (W - 360 > 100)
        frame.setWidth(W - 360);
    if (H - 2160 > 100)
        frame.setHeight(H - 2160);
    setTwips(Frame1, frame.x(), frame.y(), frame.width(), frame.height());
    // The picture reaches past the frame's inner edges, where the frame cuts it off.
    const QRect image = twipsRect(Image1);
    setTwips(Image1, image.x(), image.y(), frame.width(), frame.height());
}

void frmPicture::Form_QueryUnload(int &cancel, int unloadMode)
{
    Q_UNUSED(cancel);
    Q_UNUSED(unloadMode);
    saveWindowGeometry(this, Geometry::Picture);
}

void frmPicture::cmdGo_Click()
{
    const QString number = txtInput->text();
    if (isFigureName(number)) {
        const QString file = nativePath(AppPath() + QStringLiteral("\\pack\\") + number + QStringLiteral(".bmp"));
        QImageReader reader(file);
        const QImage picture = reader.read();
        if (!picture.isNull())
            Image1->setPixmap(QPixmap::fromImage(picture));
    }
    txtInput->clear();
}
