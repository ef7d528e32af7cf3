/*
 * Implements dragging a choice from the choice list, and the list window itself. choiceDragData
 * packs the choice text together with this process's ID under two private formats. isChoiceDrag
 * accepts only data whose owner matches this process, and hands back the text. A ChoiceBox with
 * auto-drag on turns a left press into a drag, using the installed runner if there is one and the
 * platform drag otherwise. frmList builds twenty number and choice rows. frmList_refresh fills
 * them from ChoiceList[1..20], attaches the pencil (read once) and turns on dragging.
 */
#include "drill/frmList.h"

#include "main/CustomFont.h"
#include "main/Globals.h"
#include "platform/DesignFonts.h"
#include "platform/Paths.h"
#include "platform/TwipsWidgets.h"
#include "platform/WindowGeometry.h"

#include <QCoreApplication>
#include <QDrag>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>

using namespace tesserin;

namespace {

const QString kChoiceFormat = QStringLiteral("application/x-tesserin-choice");
const QString kChoiceOwnerFormat = QStringLiteral("application/x-tesserin-choice-owner");

// The process ID as decimal digits, compared byte for byte in isChoiceDrag, so another instance's
// drags never match.
QByteArray thisProcess() { return QByteArray::number(QCoreApplication::applicationPid()); }

ChoiceBox::DragRunner &dragRunner()
{
    // A function-local static that stays empty until setDragRunner is called; while it is empty,
    // mousePressEvent uses the platform drag.
    static ChoiceBox::DragRunner runner;
    return runner;
}

void runPlatformDrag(ChoiceBox *source, QMimeData *data, const QPixmap &icon)
{
    // The drag is parented to the source box, and QDrag takes ownership of the mime data.
    auto *drag = new QDrag(source);
    drag->setMimeData(data);
    if (!icon.isNull()) {
        // The same picture is set for every action, so the pointer looks the same over targets and
        // non-targets.
        drag->setDragCursor(icon, Qt::CopyAction);
        drag->setDragCursor(icon, Qt::MoveAction);
        drag->setDragCursor(icon, Qt::IgnoreAction);
    }
    // This blocks until the drop or cancel; only copy is offered, so the choice box keeps its
    // text.
    drag->exec(Qt::CopyAction);
}

} // namespace

QMimeData *choiceDragData(const QString &choice)
{
    auto *data = new QMimeData;
    data->setData(kChoiceFormat, choice.toUtf8());
    data->setData(kChoiceOwnerFormat, thisProcess());
    return data;
}

bool isChoiceDrag(const QMimeData *data, QString *choice)
{
    // Data with no owner format yields an empty array, which never equals the process ID, so it is
    // refused.
    if (!data || !data->hasFormat(kChoiceFormat) || data->data(kChoiceOwnerFormat) != thisProcess())
        return false;
    // The choice pointer may be null when the caller only needs the yes or no answer.
    if (choice)
        *choice = QString::fromUtf8(data->data(kChoiceFormat));
    return true;
}

// ---------------------------------------------------------------------------
// The choice box
// ---------------------------------------------------------------------------

void ChoiceBox::setDragRunner(DragRunner runner) { dragRunner() = std::move(runner); }

void ChoiceBox::mousePressEvent(QMouseEvent *event)
{
    // With auto-drag off, or with any other button, the box behaves as a plain line edit.
    if (!m_autoDrag || event->button() != Qt::LeftButton) {
        QLineEdit::mousePressEvent(event);
        return;
    }
    // The base handler is not called, so no cursor is placed and no selection starts.
    event->accept();
    QMimeData *data = choiceDragData(text());
    if (dragRunner())
        dragRunner()(this, data, m_dragIcon);
    else
        runPlatformDrag(this, data, m_dragIcon);
}

// ---------------------------------------------------------------------------
// The window
// ---------------------------------------------------------------------------

frmList::frmList() : Form(Kind::MdiChild)
{
    setObjectName(QStringLiteral("frmList"));
    setWindowTitle(QStringLiteral("選択リスト"));
    setFixedClientTwips(7515, 5520);
    fillBackground(this, Qt::white);
    setFont(designPointFont(9, false));

    for (int i = 0; i < kRows; ++i) {
        auto *number = new QLineEdit(QStringLiteral("No"), this);
        number->setObjectName(QStringLiteral("txtNo_%1").arg(i));
        number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        setBoxColours(number, Qt::white, QColor(0, 0, 128));
        // The rows step 240 down from 120; the last row's top is 4680 and it ends at 4950, above
        // Label1 at 5160.
        setTwips(number, 120, 120 + 240 * i, 375, 270);
        txtNo[i] = number;

        auto *choice = new ChoiceBox(QStringLiteral("文字列"), this);
        choice->setObjectName(QStringLiteral("txtChr_%1").arg(i));
        setBoxColours(choice, Qt::white, QColor(64, 64, 64));
        setTwips(choice, 600, 120 + 240 * i, 6735, 270);
        txtChr[i] = choice;
    }
    Label1 = twipsLabel(this, QStringLiteral("Label1"), QStringLiteral("解答欄へﾄﾞﾗｯｸﾞ＆ﾄﾞﾛｯﾌﾟしてください"),
                        designPointFont(9, false), QColor(0, 64, 0), 4560, 5160, 2895, 255);
}

void frmList::Form_Load()
{
    ApplyCustomFont(this);
    restoreWindowGeometry(this, Geometry::List);
}

const QPixmap &frmList::pencil()
{
    if (!m_pencilRead) {
        // The flag is set before loading, so a missing file is not retried and the null pixmap is
        // returned each time.
        m_pencilRead = true;
        // The program folder's pack/, whatever the current directory is.
        const QString file = AppPath() + QStringLiteral("\\pack\\pencil.ico");
        if (fileExists(file))
            m_pencil.load(nativePath(file));
    }
    return m_pencil;
}

void frmList::frmList_refresh()
{
    for (int i = 0; i < kRows; ++i) {
        txtNo[i]->setText(QString::number(i + 1));
        // ChoiceList is read from index 1, so row i shows ChoiceList[i + 1].
        txtChr[i]->setText(ChoiceList[i + 1]);
        // Moving the cursor to position 0 shows the start of a choice longer than the box.
        txtChr[i]->setCursorPosition(0);
        txtChr[i]->setDragIcon(pencil());
        txtChr[i]->setAutoDrag(true);
        txtNo[i]->setReadOnly(true);
    }
}

void frmList::Form_QueryUnload(int &cancel, int unloadMode)
{
    Q_UNUSED(cancel);
    Q_UNUSED(unloadMode);
    // The geometry is saved on every close, and cancel is left as it was passed in.
    saveWindowGeometry(this, Geometry::List);
}
