/*
 * Lays out the print window and prints card pages from Pages. cmdPrint_Click checks the range and
 * font size, opens one job through startJob, and printPages draws each card with printCard,
 * showing it, updating the progress, and yielding between pages. PrintCancel, set by cancel or by
 * a close during a run, stops the loop after the page in hand. Each close enables the option menu
 * again and saves the window's geometry.
 */
#include "optionpack/frmPrint.h"

#include "optionpack/CardLayout.h"
#include "optionpack/OpGlobals.h"
#include "optionpack/frmPrev.h"
#include "platform/DesignFonts.h"
#include "platform/MsgBox.h"
#include "platform/OptionGroups.h"
#include "platform/Runtime.h"
#include "platform/SettingKeys.h"
#include "platform/Text.h"
#include "platform/TwipsWidgets.h"
#include "platform/WindowGeometry.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

using namespace tesserinop;

namespace {

const QString kDefaultFontSize = QStringLiteral("11");
const QString kWarning = QStringLiteral("警告");

frmPrint::PrinterFactory &printerFactory()
{
    // Empty until setPrinterFactory is called; while empty, startJob uses the default printer.
    static frmPrint::PrinterFactory factory;
    return factory;
}

std::function<void(int)> &pagePrintedHook()
{
    static std::function<void(int)> hook;
    return hook;
}

std::unique_ptr<QPrinter> defaultPrinter()
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    // No default printer gives nullptr, which startJob reports as no printer found.
    if (info.isNull())
        return nullptr;
    return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
}

QLineEdit *box(QWidget *parent, const char *name, double l, double t, double w, double h)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setFont(designPointFont(9, false));
    // Right aligned, as these boxes hold page numbers and a font size.
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setTwips(e, l, t, w, h);
    return e;
}

QLabel *label(QWidget *parent, const QString &text, double l, double t, double w, double h)
{
    auto *lbl = new QLabel(text, parent);
    lbl->setFont(designPointFont(9, false));
    lbl->setAlignment(Qt::AlignCenter);
    setTwips(lbl, l, t, w, h);
    return lbl;
}

} // namespace

PrintRange printRange(bool all, int pageCount, const QString &firstBox, const QString &lastBox)
{
    PrintRange r;
    if (all) {
        // All pages runs from 1 to pageCount; with a count of 0 this gives 1 to 0, which fails the
        // ok check below.
        r.first = 1;
        r.last = pageCount;
    } else {
        // Typed numbers go to the nearest whole page, halves to the even one;
        // anything beyond the last possible page is cut there.
        r.first = int(qBound(qint64(-32768), roundHalfEven(Val(firstBox)), qint64(32767)));
        r.last = int(qBound(qint64(-32768), roundHalfEven(Val(lastBox)), qint64(32767)));
    }
    r.last = qMin(r.last, kPageMax);
    // A typed range of 3 to 2, or one starting at 0, is not ok and is to be typed again.
    r.ok = r.first >= 1 && r.last >= r.first;
    return r;
}

double printFontSize(const QString &text)
{
    double v = 0;
    // Text that does not parse, or a size outside 1 to 200 points, gives 0, which cmdPrint_Click
    // rejects.
    if (!parseNumber(text, &v) || !(v >= 1 && v <= 200))
        return 0;
    return v;
}

void printCard(QPrinter &printer, QPainter &painter, const QString &text, double points)
{
    QTextDocument doc;
    // Laying the document out against the printer makes its line breaks and page breaks follow the
    // printer's resolution.
    doc.documentLayout()->setPaintDevice(&printer);
    QFont font = designPointFont(points, false);
    font.setPointSizeF(points);
    doc.setDefaultFont(font);
    doc.setDocumentMargin(0);
    QString plain = text;
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    doc.setPlainText(plain);
    const QRectF sheet = printer.pageRect(QPrinter::DevicePixel);
    // With the page size set to one sheet, pageCount tells how many sheets the card needs; it is
    // at least 1, so an empty card still takes one sheet.
    doc.setPageSize(sheet.size());
    const int sheets = qMax(1, doc.pageCount());
    for (int s = 0; s < sheets; ++s) {
        if (s > 0)
            printer.newPage();
        painter.save();
        const double top = s * sheet.height();
        // Each sheet shifts the document up by the sheets already printed and draws only that
        // slice; for example, sheet 2 starts at one sheet height.
        painter.translate(0, -top);
        doc.drawContents(&painter, QRectF(0, top, sheet.width(), sheet.height()));
        painter.restore();
    }
}

void frmPrint::setPrinterFactory(PrinterFactory factory) { printerFactory() = std::move(factory); }
void frmPrint::setPagePrintedHook(std::function<void(int)> hook) { pagePrintedHook() = std::move(hook); }

frmPrint::frmPrint()
{
    setWindowTitle(QStringLiteral("印刷設定"));
    setFixedClientTwips(6840, 6600);

    Frame1 = new QGroupBox(QStringLiteral("印刷範囲指定"), this);
    Frame1->setToolTip(QStringLiteral("印刷の範囲を指定します"));
    Frame1->setFont(designPointFont(9, false));
    setTwips(Frame1, 120, 60, 3480, 1500);
    optALL = new QRadioButton(QStringLiteral("全ページ印刷"), Frame1);
    optALL->setObjectName(QStringLiteral("optALL"));
    setTwips(optALL, 120, 300, 2400, 300);
    optShitei = new QRadioButton(QStringLiteral("指定ページ印刷"), Frame1);
    optShitei->setObjectName(QStringLiteral("optShitei"));
    setTwips(optShitei, 120, 660, 2400, 300);
    // Joins the two range options into one group.
    optionGroup(this, {optALL, optShitei});
    Text5 = box(Frame1, "Text5", 360, 1020, 1080, 330);
    Label1 = label(Frame1, QStringLiteral("～"), 1440, 1020, 480, 330);
    Text6 = box(Frame1, "Text6", 1920, 1020, 1080, 330);

    Frame2 = new QGroupBox(QStringLiteral("フォントサイズ"), this);
    Frame2->setToolTip(QStringLiteral("印刷のフォントサイズを指定します"));
    Frame2->setFont(designPointFont(9, false));
    setTwips(Frame2, 3720, 60, 3000, 1500);
    Text7 = box(Frame2, "Text7", 240, 360, 1080, 330);
    cmdFontDef = captionButton(Frame2, "cmdFontDef", QStringLiteral("初期値に戻す"),
                               QStringLiteral("フォントサイズを初期値に戻します"), 240, 900, 2520, 405);

    cmdPrint = captionButton(this, "cmdPrint", QStringLiteral("印刷開始"),
                             QStringLiteral("用紙などの設定はコントロールパネルのプリンタの設定をご利用ください"), 120,
                             1680, 3240, 450);
    cmdCancel = captionButton(this, "cmdCancel", QStringLiteral("キャンセル"), QStringLiteral("キャンセル"), 3480, 1680,
                              3240, 450);
    Text1 = box(this, "Text1", 120, 2280, 1080, 330);
    Text1->setReadOnly(true);
    Label2 = label(this, QStringLiteral("／"), 1200, 2280, 360, 330);
    Text2 = box(this, "Text2", 1560, 2280, 1080, 330);
    Text2->setReadOnly(true);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    setTwips(ProgressBar1, 2760, 2280, 3960, 330);
    RichTextBox1 = twipsTextBox(this, QStringLiteral("RichTextBox1"), 120, 2760, 6600, 3720);
    RichTextBox1->setToolTip(QStringLiteral("印刷中のページが表示されます"));
    RichTextBox1->setFont(designPointFont(11, false));

    connect(optALL, &QRadioButton::toggled, this, &frmPrint::updateRangeBoxes);
    connect(cmdFontDef, &QPushButton::clicked, this, &frmPrint::cmdFontDef_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmPrint::cmdPrint_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmPrint::cmdCancel_Click);
    // Text5, Text6 and Text7 select all their text on focus through eventFilter.
    for (QLineEdit *e : {Text5, Text6, Text7})
        e->installEventFilter(this);
}

void frmPrint::Form_Load()
{
    restoreWindowGeometry(this, Geometry::Print);
    Text7->setText(kDefaultFontSize);
    optALL->setChecked(true);
    Text5->setText(QStringLiteral("1"));
    // The range boxes start as the whole laid-out range, 1 to the page count.
    Text6->setText(QString::number(cards::pageCount()));
    // Syncs the range boxes' enabled state with the option just set, since setting the option may
    // not emit toggled.
    updateRangeBoxes();
}

void frmPrint::updateRangeBoxes()
{
    const bool range = !optALL->isChecked();
    Text5->setEnabled(range);
    Text6->setEnabled(range);
}

void frmPrint::cmdFontDef_Click() { Text7->setText(kDefaultFontSize); }

// The printer of a run, its painter begun on it; nullptr (after a message)
// when there is no printer or it refuses the job.
std::unique_ptr<QPrinter> frmPrint::startJob(QPainter &painter)
{
    std::unique_ptr<QPrinter> printer = printerFactory() ? printerFactory()() : defaultPrinter();
    if (!printer || !printer->isValid()) {
        MsgBox(QStringLiteral("プリンタが見つかりません。プリンタの設定をご確認ください。"), vbOKOnly, kWarning);
        return nullptr;
    }
    // A single copy is printed per run.
    printer->setCopyCount(1);
    // The painter is begun on the printer here; the caller must end it once the pages are drawn.
    if (!painter.begin(printer.get())) {
        MsgBox(QStringLiteral("印刷を開始できませんでした。プリンタの設定をご確認ください。"), vbOKOnly, kWarning);
        return nullptr;
    }
    return printer;
}

void frmPrint::cmdPrint_Click()
{
    // Cleared at each run, since cancel leaves it set even when no run was in progress.
    PrintCancel = 0;
    const PrintRange range = printRange(optALL->isChecked(), cards::pageCount(), Text5->text(), Text6->text());
    if (!range.ok) {
        MsgBox(QStringLiteral("ページ指定をやり直してください。"), vbOKOnly, kWarning);
        return;
    }
    const double points = printFontSize(Text7->text());
    if (points <= 0) {
        MsgBox(QStringLiteral("フォントサイズを指定し直してください。"), vbOKOnly, kWarning);
        return;
    }
    QPainter painter;
    std::unique_ptr<QPrinter> printer = startJob(painter);
    if (!printer)
        return;
    // Closing or cancelling the window while the run yields unloads it; the
    // run then ends after the page in hand.
    QPointer<frmPrint> self(this);
    printPages(range, points, *printer, painter);
    // Ending the painter finishes the job; failing to end it, or a printer left in an error state,
    // is reported once after the run.
    const bool ended = painter.end();
    if (!ended || printer->printerState() == QPrinter::Error)
        MsgBox(QStringLiteral("印刷に失敗しました。プリンタの設定をご確認ください。"), vbOKOnly, kWarning);
    // self is null when the window was destroyed during the run, and a window already unloaded is
    // not unloaded again.
    if (self && isLoadedForm())
        Unload();
}

void frmPrint::printPages(const PrintRange &range, double points, QPrinter &printer, QPainter &painter)
{
    QPointer<frmPrint> self(this);
    RichTextBox1->setFont(designPointFont(points, false));
    // While this is set, closing the window sets PrintCancel, so the loop stops after the current
    // page.
    m_printing = true;
    for (int i = range.first; i <= range.last && PrintCancel == 0; ++i) {
        QString shown = Pages[i];
        RichTextBox1->setPlainText(shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        // The first card starts on the job's first sheet; each later card starts on a fresh sheet.
        if (i > range.first)
            printer.newPage();
        printCard(printer, painter, Pages[i], points);
        // Lets cancel and close clicks reach the window between pages.
        DoEvents();
        if (!self)
            return;
        if (PrintCancel != 0)
            break;
        Text1->setText(QString::number(i));
        Text2->setText(QString::number(range.last));
        // The progress is measured against the last page, not the count printed; for example, with
        // a range of 1 to 8, page 2 shows 25.
        ProgressBar1->setValue(int(roundHalfEven(double(i) / range.last * 100)));
        if (pagePrintedHook())
            pagePrintedHook()(i);
    }
    m_printing = false;
}

void frmPrint::cmdCancel_Click()
{
    // Unloading first runs Form_QueryUnload, which stops a run in progress and enables the menu;
    // the flag is then set in either case.
    Unload();
    PrintCancel = 1;
}

void frmPrint::Form_QueryUnload(int &cancel, int unloadMode)
{
    Q_UNUSED(cancel);
    Q_UNUSED(unloadMode);
    // A window closed in the middle of a run stops the run.
    if (m_printing)
        PrintCancel = 1;
    // Never cancels the close.
    enableOptionMenu(m_optionMenu);
    saveWindowGeometry(this, Geometry::Print);
}

bool frmPrint::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        // Every watched line edit selects its text, deferred so it runs after the focus change.
        if (auto *e = qobject_cast<QLineEdit *>(watched))
            QTimer::singleShot(0, e, [e] { e->selectAll(); });
    }
    return Form::eventFilter(watched, event);
}
