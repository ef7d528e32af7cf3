#include "drill/frmMemo.h"

#include "controls/SCommandButton.h"
#include "drill/logic/MemoText.h"
#include "main/CustomFont.h"
#include "main/Globals.h"
#include "main/MenuSeam.h"
#include "platform/BindingSource.h"
#include "platform/DesignFonts.h"
#include "platform/MsgBox.h"
#include "platform/TwipsWidgets.h"
#include "platform/WindowGeometry.h"
#include "series/Hantei.h"

using namespace tesserin;

namespace {

const QColor kYellow(255, 255, 192);
const QString kWriteFailed = QStringLiteral("メモを記録できませんでした。");
const QString kFailureCaption = QStringLiteral("警告");

QLineEdit *makeBox(QWidget *parent, const QString &name, double l, double t, double w, double h)
{
    QLineEdit *box = twipsDisplayBox(parent, name, l, t, w, h, Qt::AlignLeft | Qt::AlignVCenter);
    box->setTextMargins(0, 0, 0, 0);
    setBoxBackground(box, kYellow);
    return box;
}

// The memo as 記録する writes it: an emptied box writes the cleared-memo
// value, so the old memo does not come back.
QString memoToWrite(const QString &boxText) { return boxText.isEmpty() ? hantei::kClearedMemo : boxText; }

} // namespace

frmMemo::frmMemo() : Form(Kind::MdiChild)
{
    setObjectName(QStringLiteral("frmMemo"));
    setWindowTitle(QStringLiteral("メモ"));
    setFont(designPointFont(9, false));
    fillBackground(this, kYellow);

    cmdHide = twipsCommandButton(this, QStringLiteral("cmdHide"), QStringLiteral("記録する"), 120, 240, 975, 375);
    cmdHide->setFont(designPointFont(9, false));
    connect(cmdHide, &SCommandButton::Click, this, &frmMemo::cmdHide_Click);

    Frame2 = twipsGroupBox(this, QStringLiteral("Frame2"), QStringLiteral("出題回数"), 1560, 120, 1335, 615);
    fillBackground(Frame2, kYellow);
    txtKaisuu = makeBox(Frame2, QStringLiteral("txtKaisuu"), 120, 240, 1095, 270);

    Frame3 = twipsGroupBox(this, QStringLiteral("Frame3"), QStringLiteral("最近３回の成績"), 3000, 120, 3135, 615);
    fillBackground(Frame3, kYellow);
    const double lefts[kMarks] = {120, 1200, 2280};
    for (int k = 0; k < kMarks; ++k) {
        txtSeiseki1[k] = makeBox(Frame3, QStringLiteral("txtSeiseki1_%1").arg(k), lefts[k], 240, 735, 270);
        txtSeiseki1[k]->setFont(designPointFont(12, false));
    }
    setBoxColours(txtSeiseki1[0], kYellow, QColor(0, 0, 255));
    for (int k = 0; k < 2; ++k) {
        Label1[k] = twipsLabel(Frame3, QStringLiteral("Label1_%1").arg(k), QStringLiteral("←"),
                               designPointFont(9, false), 960 + 1080 * k, 240, 180, 180);
        Label1[k]->setWordWrap(false);
    }

    txtMemo = new QPlainTextEdit(this);
    txtMemo->setObjectName(QStringLiteral("txtMemo"));
    txtMemo->setFont(designPointFont(9.75, false));
    txtMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the next control; a memo never takes a tab character.
    txtMemo->setTabChangesFocus(true);
    setBoxBackground(txtMemo, kYellow);
    setTwips(txtMemo, 120, 1200, 6000, 4000);
}

// ---------------------------------------------------------------------------
// Loading, sizing, closing
// ---------------------------------------------------------------------------

void frmMemo::Form_Load()
{
    ApplyCustomFont(this);
    restoreWindowGeometry(this, Geometry::Memo);
    const QRect box = twipsRect(txtMemo);
    setTwips(txtMemo, 120, 1200, box.width(), box.height());
    Form_Resize();
}

void frmMemo::Form_Resize()
{
    const int W = Width();
    const int H = Height();
    QRect box = twipsRect(txtMemo);
    // A dimension that fails its test keeps its size; the height test leaves
    // 140 twips less than it takes away, so the height is held at 0.
    if (W - 360 > 100)
        box.setWidth(W - 380);
    if (H - 1680 > 100)
        box.setHeight(qMax(0, H - 1820));
    setTwips(txtMemo, box.x(), box.y(), box.width(), box.height());
}

void frmMemo::Form_QueryUnload(int &cancel, int unloadMode)
{
    Q_UNUSED(cancel);
    Q_UNUSED(unloadMode);
    // Minimized, the stored geometry stays. Closing never writes the memo.
    saveWindowGeometry(this, Geometry::Memo);
    Hide();
}

// ---------------------------------------------------------------------------
// The memo of a slot
// ---------------------------------------------------------------------------

void frmMemo::Memo(int i)
{
    txtMemo->clear();
    BindingSource *source = menuBinding();
    source->bind(txtMemo, memoField(menuOptions().optKijutu, i));
    MemoSlot = i;
    // Every box bound to the current row reads it again, the memo box with it.
    if (rsTarget && rsTarget->hasCurrent())
        rsTarget->Move(0);
    source->refresh();
    Memo_Change();
}

void frmMemo::Memo_Change()
{
    QString history;
    if (rsTarget && rsTarget->hasCurrent()) {
        try {
            history = hantei::historyText(rsTarget->value(memoHistoryField(menuOptions().optKijutu, MemoSlot)));
        } catch (const DbError &) {
            // A slot the rows do not have shows as never rated.
        }
    }
    txtKaisuu->setText(memoCountText(history));
    const std::array<QString, kMarks> marks = memoLastMarks(history);
    for (int k = 0; k < kMarks; ++k)
        txtSeiseki1[k]->setText(marks[size_t(k)]);
}

void frmMemo::cmdHide_Click()
{
    const QString field = memoField(menuOptions().optKijutu, MemoSlot);
    try {
        if (!rsTarget)
            throw DbError(QStringLiteral("カレント レコードがありません"));
        rsTarget->Update(field, memoToWrite(txtMemo->toPlainText()));
    } catch (const DbError &e) {
        // Nothing was written: the window stays with the learner's text.
        MsgBox(kWriteFailed + QStringLiteral("\r\n") + e.message(), vbOKOnly | vbExclamation, kFailureCaption);
        return;
    }
    Unload();
}
