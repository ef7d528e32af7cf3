/*
 * Shows the mark history and memos of the current question of rsTarget, read-only, in one framed
 * slot per statement or written answer row, and lets the learner step through the set one row or
 * five rows at a time. The constructor lays out every control in twips. Form_Load hides unused
 * slots, points the menu's binding source at rsTarget, binds the header boxes and calls
 * data_refresh to fill the slots. After that the header boxes follow the current row through their
 * bindings, while the slots are filled again by data_refresh after each move that ends on a
 * record. Closing saves the geometry and brings the menu back.
 */
#include "drill/frmRireki.h"
#include "platform/DesignFonts.h"
#include "platform/TwipsWidgets.h"

#include "drill/RirekiText.h"
#include "series/Fields.h"
#include "main/CustomFont.h"
#include "main/Globals.h"
#include "platform/WindowPictures.h"
#include "main/MenuSeam.h"
#include "platform/BindingSource.h"
#include "platform/WindowGeometry.h"
#include "series/Hantei.h"

#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

using namespace tesserin;

namespace {

// Pictures of the four direction buttons, in cmdDirection index order: back five, previous, next,
// forward five.
const char *const kDirectionPictures[frmRireki::kDirections] = {"rireki_back5.png", "rireki_previous.png",
                                                                "rireki_next.png", "rireki_forward5.png"};
// Left edges in twips, 720 apart; with a width of 735 each button overlaps its right neighbour by
// 15 twips.
const double kDirectionLefts[frmRireki::kDirections] = {10560, 11280, 12000, 12720};

} // namespace

frmRireki::frmRireki() : Form(Kind::MdiChild)
{
    setObjectName(QStringLiteral("frmRireki"));
    setWindowTitle(QStringLiteral("履歴・メモ　一覧"));
    setFixedClientTwips(13680, 9720);
    setFont(designPointFont(9, false));

    txtNendo = twipsDisplayBox(this, QStringLiteral("txtNendo"), 120, 120, 1095, 375);
    txtKamoku = twipsDisplayBox(this, QStringLiteral("txtKamoku"), 1200, 120, 2295, 375);
    txtMondaiNo = twipsDisplayBox(this, QStringLiteral("txtMondaiNo"), 4440, 120, 855, 375);
    txtKitakuText = twipsDisplayBox(this, QStringLiteral("txtKitakuText"), 6360, 120, 975, 375);

    for (int i = 0; i < kDirections; ++i) {
        auto *button = new AnyShape(this);
        button->setObjectName(QStringLiteral("cmdDirection_%1").arg(i));
        button->setCaption(QString());
        button->setFont(designPointFont(9, false));
        button->setMaskColor(0xFFFFFF);
        button->setPicture(windowPicture(QString::fromLatin1(kDirectionPictures[i])));
        setTwips(button, kDirectionLefts[i], 0, 735, 615);
        cmdDirection[i] = button;
        // Each button passes its own index, which cmdDirection_Click reads against BackFive to
        // ForwardFive.
        connect(button, &AnyShape::Click, this, [this, i] { cmdDirection_Click(i); });
    }

    txtSyutudai = twipsTextBox(this, QStringLiteral("txtSyutudai"), 120, 720, 13455, 855);

    for (int s = 0; s < kSlots; ++s) {
        // A frame without caption: an etched edge around a white panel.
        auto *frame = new QFrame(this);
        frame->setObjectName(QStringLiteral("Frame1_%1").arg(s));
        frame->setFrameShape(QFrame::Box);
        frame->setFrameShadow(QFrame::Sunken);
        fillBackground(frame, Qt::white);
        // Frames start 1560 twips apart but are 1695 high, so each covers the top 135 twips of the
        // next: frame 0 spans 1560 to 3255, and frame 1 begins at 3120.
        setTwips(frame, 120, 1560 + 1560 * s, 13455, 1695);
        Frame1[s] = frame;

        txtEdaNo[s] = twipsDisplayBox(frame, QStringLiteral("txtEdaNo_%1").arg(s), 120, 240, 615, 615);
        txtEdaNo[s]->setFont(designPointFont(26.25, true));
        txtEdaNo[s]->setAlignment(Qt::AlignCenter);
        setBoxColours(txtEdaNo[s], Qt::white, QColor(0, 0, 255));
        // A fixed label, 1 to 5, set once here; data_refresh never changes it.
        txtEdaNo[s]->setText(QString::number(s + 1));

        txtKaisuu[s] = twipsDisplayBox(frame, QStringLiteral("txtKaisuu_%1").arg(s), 120, 960, 735, 255);

        txtKaitouChr[s] = twipsDisplayBox(frame, QStringLiteral("txtKaitouChr_%1").arg(s), 240, 1200, 375, 375);
        txtKaitouChr[s]->setFont(designPointFont(14.25, true));
        txtKaitouChr[s]->setAlignment(Qt::AlignCenter);
        setBoxColours(txtKaitouChr[s], Qt::white, QColor(255, 0, 0));

        txtMondai[s] = twipsTextBox(frame, QStringLiteral("txtMondai_%1").arg(s), 960, 240, 7335, 975);

        auto *history = new QPlainTextEdit(frame);
        history->setObjectName(QStringLiteral("txtHantei_%1").arg(s));
        history->setReadOnly(true);
        history->setFont(designPointFont(11.25, false));
        history->document()->setDocumentMargin(1);
        // The history line is one text row tall with no scroll bars, so a history longer than the
        // box is cut off rather than scrolled.
        history->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        history->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setBoxColours(history, QColor(255, 255, 192), QColor(0, 0, 255));
        setTwips(history, 960, 1320, 7335, 285);
        txtHantei[s] = history;

        txtMemo[s] = twipsTextBox(frame, QStringLiteral("txtMemo_%1").arg(s), 8400, 240, 4935, 1335);
    }
    // Each frame reaches a little into the top margin of the next one; the
    // upper frame lies on top, so its history line and memo show whole.
    for (int s = kSlots - 1; s >= 0; --s)
        Frame1[s]->raise();
}

// ---------------------------------------------------------------------------
// Loading and leaving
// ---------------------------------------------------------------------------

void frmRireki::Form_Load()
{
    ApplyCustomFont(this);
    restoreWindowGeometry(this, Geometry::Rireki);

    // The frames of statements the edition does not have.
    const int count = int(ChoiceCount);
    // Works down from the last slot to ChoiceCount: with ChoiceCount 3, slots 4 and 3 (0-based)
    // are hidden and disabled; with 0 or less every slot goes; with 5 or more none does.
    for (int i = kSlots - 1; i >= count && i >= 0; --i) {
        Frame1[i]->setVisible(false);
        Frame1[i]->setEnabled(false);
    }

    BindingSource *source = menuBinding();
    // The recordset is set before any bind, so every bound box reads rsTarget's current row.
    source->setRecordset(rsTarget);
    // Without a current row nothing is bound and data_refresh is skipped, so the boxes keep
    // whatever they showed before.
    if (!rsTarget || !rsTarget->hasCurrent())
        return;

    // The question text comes from the multiple-choice field or from the written field, according
    // to the menu's option.
    source->bind(txtSyutudai, multipleChoiceForm() ? QStringLiteral("T_Syutudai") : QStringLiteral("K_Mondai"));
    source->bind(txtKamoku, QStringLiteral("Kamoku_mei"));
    source->bind(txtNendo, QStringLiteral("Nendo_Nendo"));
    source->bind(txtMondaiNo, QStringLiteral("Mondai_No"));
    source->bind(txtKitakuText, QStringLiteral("Kitaku"));
    data_refresh();
}

void frmRireki::Form_QueryUnload(int &cancel, int unloadMode)
{
    Q_UNUSED(cancel);
    Q_UNUSED(unloadMode);
    // Left and top are kept unless the window is minimized. A position the
    // settings file does not take is no reason for a message on closing: the
    // store keeps it and writes it again as the program ends.
    (void)saveWindowGeometry(this, Geometry::Rireki);
    // Runs on every close, because cancel is never set here.
    reloadAndShowMenu();
}

// ---------------------------------------------------------------------------
// Showing a question
// ---------------------------------------------------------------------------

bool frmRireki::multipleChoiceForm() const
{
    const MenuOptions menu = menuOptions();
    // Either multiple-choice option of the menu selects the multiple-choice fields; when neither
    // is set, the written form is assumed.
    return menu.optGosya || menu.optItimon;
}

void frmRireki::data_refresh()
{
    const bool multipleChoice = multipleChoiceForm();
    if (!rsTarget || !rsTarget->hasCurrent())
        return;
    BindingSource *source = menuBinding();
    // Only slots that both exist and were left visible are filled: ChoiceCount 7 fills all five,
    // and 0 fills none.
    const int count = qMin(int(ChoiceCount), int(kSlots));
    for (int n = 1; n <= count; ++n) {
        const int s = n - 1;
        // In the multiple-choice form each slot reads its own numbered history field. In the
        // written form every slot reads the one K_Hantei field, so all rows show the same history
        // and count.
        const QString history = hantei::historyText(
            rsTarget->value(multipleChoice ? numberedField(QStringLiteral("T"), n, QStringLiteral("_Hantei"))
                                           : QStringLiteral("K_Hantei")));
        txtHantei[s]->setPlainText(historyLine(history));
        txtKaisuu[s]->setText(historyCountText(history));
        if (multipleChoice) {
            source->bind(txtMondai[s], numberedField(QStringLiteral("T"), n, QStringLiteral("_Mondai")));
            source->bind(txtMemo[s], numberedField(QStringLiteral("T"), n, QStringLiteral("_Memo")));
            txtKaitouChr[s]->setText(
                answerMark(rsTarget->value(numberedField(QStringLiteral("T"), n, QStringLiteral("_Kaitou")))));
        } else {
            // The model answer is set as text, so no binding may overwrite it.
            source->unbind(txtMondai[s]);
            txtMondai[s]->setPlainText(
                modelAnswerText(rsTarget->text(numberedField(QStringLiteral("K"), n, QStringLiteral("_Kaitou")))));
            source->bind(txtMemo[s], numberedField(QStringLiteral("K"), n, QStringLiteral("_Memo")));
            txtKaitouChr[s]->clear();
        }
    }
}

// ---------------------------------------------------------------------------
// Moves
// ---------------------------------------------------------------------------

void frmRireki::setDirectionsVisible(bool visible)
{
    for (AnyShape *button : cmdDirection)
        button->setVisible(visible);
}

void frmRireki::cmdDirection_Click(int Index)
{
    // The buttons are hidden while the cursor moves and the slots refill, then shown again, even
    // when rsTarget is null.
    setDirectionsVisible(false);
    if (rsTarget) {
        // Each step checks BOF or EOF first, so a walk stops at the edge. Five steps back from the
        // second row reach the first row, a third step lands on BOF, and the remaining steps do
        // nothing.
        auto back = [] {
            if (!rsTarget->isBOF())
                rsTarget->MovePrevious();
        };
        auto forward = [] {
            if (!rsTarget->isEOF())
                rsTarget->MoveNext();
        };
        switch (Index) {
        case BackFive:
            for (int i = 0; i < 5; ++i)
                back();
            break;
        case Previous:
            back();
            break;
        case Next:
            forward();
            break;
        case ForwardFive:
            for (int i = 0; i < 5; ++i)
                forward();
            break;
        default:
            break;
        }
        // On BOF or EOF there is no current row, so the refresh is skipped and the slots keep the
        // last question's memos and marks.
        if (rsTarget->hasCurrent())
            data_refresh();
    }
    setDirectionsVisible(true);
}
