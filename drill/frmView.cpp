#include "drill/frmView.h"

#include "controls/ColorUtil.h"
#include "main/CustomFont.h"
#include "main/Globals.h"
#include "platform/DesignFonts.h"
#include "platform/TwipsWidgets.h"
#include "platform/WindowGeometry.h"

#include <QKeyEvent>
#include <QPalette>

using namespace tesserin;

frmView::frmView() : Form(Kind::TopLevel)
{
    setObjectName(QStringLiteral("frmView"));
    setWindowTitle(QStringLiteral("ViewWindow"));
    // A fixed dialog frame: no minimize or maximize button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(designPointFont(9, false));
    setFixedClientTwips(11835, 7515);
    fillBackground(this, toQColor(systemColorValue(SysCaptionText), palette()));

    Text = twipsTextBox(this, QStringLiteral("Text"), 120, 120, 11655, 7215);
    Text->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Text->setPlainText(QStringLiteral("Text1"));
    Text->installEventFilter(this);
}

void frmView::showText(const QString &text, QWidget *owner)
{
    frmView &view = form<frmView>();
    view.Text->setPlainText(text);
    view.showModal(owner);
}

void frmView::Form_Load()
{
    ApplyCustomFont(this);
    applyFontSize();
    restoreWindowGeometry(this, Geometry::View);
}

void frmView::Form_QueryUnload(int &cancel, int unloadMode)
{
    Q_UNUSED(cancel);
    Q_UNUSED(unloadMode);
    // Minimized, the stored position stays.
    saveWindowGeometry(this, Geometry::View);
}

void frmView::Text_KeyPress(int KeyAscii)
{
    if (KeyAscii == '+' && ViewFontSize < kMaxFontSize)
        ++ViewFontSize;
    else if (KeyAscii == '-' && ViewFontSize > kMinFontSize)
        --ViewFontSize;
    applyFontSize();
}

void frmView::applyFontSize()
{
    QFont f = Text->font();
    f.setPointSize(qBound(kMinFontSize, ViewFontSize, kMaxFontSize));
    Text->setFont(f);
    Text->viewport()->update();
}

bool frmView::eventFilter(QObject *watched, QEvent *event)
{
    // Only keys that type a character reach Text_KeyPress, as they would as
    // key-press events of a text box; the box goes on to handle the key
    // (it is read-only, so nothing changes the text).
    if (watched == Text && event->type() == QEvent::KeyPress) {
        const QString typed = static_cast<QKeyEvent *>(event)->text();
        if (typed.size() == 1)
            Text_KeyPress(typed.at(0).unicode());
    }
    return Form::eventFilter(watched, event);
}
