/*
 * Builds the card preview window and drives it. previewCards opens the shared preview, disables
 * the option menu, lays the cards out into Pages while yielding to the event loop, and then shows
 * page 1. The buttons and the page box move the shown page C, and showPage clamps it and displays
 * it. Closing the preview enables the option menu again; the print button instead hands the menu
 * to the print window and unloads the preview, so the menu stays disabled.
 */
#include "optionpack/frmPrev.h"

#include "optionpack/CardLayout.h"
#include "optionpack/OpGlobals.h"
#include "optionpack/frmPrint.h"
#include "platform/DesignFonts.h"
#include "platform/MsgBox.h"
#include "platform/Runtime.h"
#include "platform/SettingKeys.h"
#include "platform/Text.h"
#include "platform/TwipsWidgets.h"
#include "platform/WindowGeometry.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

using namespace tesserinop;

int pageFromBox(const QString &text)
{
    const double v = Val(text);
    // Empty, non-numeric, zero, negative and too-large entries all fall back to page 1; for
    // example "0" and "12000" both give 1, while "7" gives 7.
    if (!(v > 0 && v < 10000))
        return 1;
    // Halves go to the even page, so "2.5" gives 2 and "3.5" gives 4.
    return int(roundHalfEven(v));
}

QPushButton *captionButton(QWidget *parent, const char *name, const QString &caption, const QString &tip, double l,
                           double t, double w, double h)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setToolTip(tip);
    b->setFont(designPointFont(9, false));
    setTwips(b, l, t, w, h);
    return b;
}

void enableOptionMenu(QWidget *optionMenu)
{
    // A null menu, or one already destroyed by the time its QPointer is read, is simply skipped.
    if (!optionMenu)
        return;
    optionMenu->setEnabled(true);
    optionMenu->activateWindow();
    optionMenu->setFocus();
}

frmPrev::frmPrev()
{
    setWindowTitle(QStringLiteral("プレビュー"));
    setFixedClientTwips(9600, 8280);
    cmdFirst = captionButton(this, "cmdFirst", QStringLiteral("|<"), QStringLiteral("最初のページに飛びます"), 120, 120,
                             600, 375);
    cmdBack =
        captionButton(this, "cmdBack", QStringLiteral("<"), QStringLiteral("1ページ戻ります"), 720, 120, 600, 375);
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setToolTip(QStringLiteral("ページ数"));
    Text1->setAlignment(Qt::AlignCenter);
    Text1->setFont(designPointFont(9, false));
    setTwips(Text1, 1380, 120, 1000, 375);
    cmdFwd = captionButton(this, "cmdFwd", QStringLiteral(">"), QStringLiteral("1ページ進みます"), 2440, 120, 600, 375);
    cmdLast = captionButton(this, "cmdLast", QStringLiteral(">|"), QStringLiteral("最終ページに飛びます"), 3040, 120,
                            600, 375);
    cmdPrint =
        captionButton(this, "cmdPrint", QStringLiteral("印刷"), QStringLiteral("印刷します"), 6960, 120, 1200, 375);
    cmdEnd = captionButton(this, "cmdEnd", QStringLiteral("閉じる"), QStringLiteral("閉じます"), 8280, 120, 1200, 375);
    RichTextBox1 = twipsTextBox(this, QStringLiteral("RichTextBox1"), 120, 600, 9360, 7560);
    RichTextBox1->setToolTip(QStringLiteral("プレビュー画面です"));
    RichTextBox1->setFont(designPointFont(11, false));

    connect(cmdFirst, &QPushButton::clicked, this, &frmPrev::cmdFirst_Click);
    connect(cmdBack, &QPushButton::clicked, this, &frmPrev::cmdBack_Click);
    connect(cmdFwd, &QPushButton::clicked, this, &frmPrev::cmdFwd_Click);
    connect(cmdLast, &QPushButton::clicked, this, &frmPrev::cmdLast_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmPrev::cmdPrint_Click);
    connect(cmdEnd, &QPushButton::clicked, this, &frmPrev::cmdEnd_Click);
    Text1->installEventFilter(this);
}

void frmPrev::previewCards(QWidget *optionMenu, const cards::CardOptions &options,
                           const std::function<RecordsetPtr()> &pointAndFilter)
{
    frmPrev &preview = Forms::get<frmPrev>();
    preview.RichTextBox1->setPlainText(QStringLiteral("しばらくお待ちください・・・。"));
    preview.setOptionMenu(optionMenu);
    preview.Show();
    if (optionMenu)
        optionMenu->setEnabled(false);
    // The count is reset before the layout so that a run ending early, or a missing set, leaves no
    // count from an earlier run.
    cards::setPageCount(0);

    cards::LayoutResult result;
    try {
        RecordsetPtr set = pointAndFilter ? pointAndFilter() : RecordsetPtr();
        if (set) {
            // The preview may be closed while the layout yields; look it up anew.
            QElapsedTimer slice;
            slice.start();
            result = cards::layoutCards(*set, options, Pages, [&slice, &result](int j) {
                // pagesBuilt is recorded here as well as returned, because an exception from
                // layoutCards never assigns result; the catch still needs the count reached.
                result.pagesBuilt = j;
                if (frmPrev *p = Forms::loaded<frmPrev>())
                    p->Text1->setText(QString::number(j));
                // The event loop runs at most about every 50 ms, so the window repaints and stays
                // responsive without slowing the layout on every page.
                if (slice.elapsed() >= 50) {
                    DoEvents();
                    slice.restart();
                }
            });
        }
    } catch (const DbError &e) {
        // A damaged set ends the layout; the pages built so far stay usable.
        cards::setPageCount(result.pagesBuilt);
        MsgBox(e.message(), vbOKOnly + vbExclamation);
    }
    cards::setPageCount(result.pagesBuilt);
    if (result.stoppedAtLimit)
        MsgBox(cards::limitMessage(), vbOKOnly + vbInformation);
    // The preview may have been closed during the layout, so it is looked up again rather than
    // through preview.
    if (frmPrev *p = Forms::loaded<frmPrev>()) {
        p->C = 1;
        p->showPage(1);
    }
}

void frmPrev::Form_Load()
{
    C = 1;
    restoreWindowGeometry(this, Geometry::Prev);
}

void frmPrev::showPage(int n)
{
    // Pages is indexed directly, so the page is clamped first; C itself may go past kPageMax
    // (cmdFwd allows up to 9999), but only the clamped page is shown.
    const int page = qBound(0, n, kPageMax);
    Text1->setText(QString::number(page));
    QString text = Pages[page];
    // Card text uses CR LF line ends; they become single line feeds so each break shows once.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    RichTextBox1->setPlainText(text);
}

void frmPrev::cmdFirst_Click()
{
    C = 1;
    showPage(C);
}

void frmPrev::cmdBack_Click()
{
    if (C > 1)
        --C;
    showPage(C);
}

void frmPrev::cmdFwd_Click()
{
    if (C < 9999)
        ++C;
    showPage(C);
}

void frmPrev::cmdLast_Click()
{
    // The last page is the laid-out count, capped at the highest page Pages can hold.
    C = qMin(cards::pageCount(), kPageMax);
    showPage(C);
}

void frmPrev::cmdPrint_Click()
{
    // The menu is held locally because the preview is unloaded before the menu is disabled again.
    QPointer<QWidget> menu = m_optionMenu;
    frmPrint &print = Forms::get<frmPrint>();
    print.setOptionMenu(menu);
    print.Show();
    // Unloading runs Form_QueryUnload, which enables the menu; the next step disables it again,
    // leaving it disabled while the print window has it.
    Unload();
    if (menu)
        menu->setEnabled(false);
    print.SetFocus();
}

void frmPrev::cmdEnd_Click() { Unload(); }

void frmPrev::Form_QueryUnload(int &cancel, int unloadMode)
{
    Q_UNUSED(cancel);
    Q_UNUSED(unloadMode);
    // Never cancels the close: every close enables the held option menu and saves the window's
    // geometry.
    enableOptionMenu(m_optionMenu);
    saveWindowGeometry(this, Geometry::Prev);
}

bool frmPrev::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Text1) {
        if (event->type() == QEvent::FocusIn) {
            // The select-all is deferred to the event loop so it runs after the focus change has
            // been handled.
            QTimer::singleShot(0, Text1, [box = Text1] { box->selectAll(); });
        } else if (event->type() == QEvent::KeyPress) {
            // The page is taken from the box as it stood before this key.
            C = pageFromBox(Text1->text());
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // Enter shows the page and is consumed; other keys go on to the box, and C changes
                // without the page being shown.
                showPage(C);
                return true;
            }
        }
    }
    return Form::eventFilter(watched, event);
}
