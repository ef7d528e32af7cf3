#pragma once
// The print window: prints all card pages or a range of them, one card per
// sheet, in one print job per run on the system's default printer, with the
// progress and a cancel button. It holds the option menu the preview handed
// over (disabled) and enables it again whenever it closes, which also
// cancels a run in progress.
#include "platform/Forms.h"
#include <QPointer>
#include <functional>
#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPainter;
class QPrinter;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTextEdit;

// The range a run prints: all pages (1 to pageCount) or the typed boxes
// rounded half to even. ok is false for a range to be typed again.
struct PrintRange {
    int first = 0;
    int last = 0;
    bool ok = false;
};

class frmPrint : public Form {
    Q_OBJECT
public:
    frmPrint();

    void Form_Load() override;
    void Form_QueryUnload(int &cancel, int unloadMode) override;

    void cmdPrint_Click();
    void cmdCancel_Click();
    void cmdFontDef_Click();

    void setOptionMenu(QWidget *optionMenu) { m_optionMenu = optionMenu; }
    QWidget *optionMenu() const { return m_optionMenu; }

    // The printer a run prints on: the system's default printer unless a
    // factory is set (tests print into a PDF file). A factory returning
    // nullptr means there is no printer.
    using PrinterFactory = std::function<std::unique_ptr<QPrinter>()>;
    static void setPrinterFactory(PrinterFactory factory);
    // Runs after each printed page, once its progress is shown (tests).
    static void setPagePrintedHook(std::function<void(int page)> hook);

    QGroupBox *Frame1 = nullptr;
    QRadioButton *optALL = nullptr;
    QRadioButton *optShitei = nullptr;
    QLineEdit *Text5 = nullptr;
    QLabel *Label1 = nullptr;
    QLineEdit *Text6 = nullptr;
    QGroupBox *Frame2 = nullptr;
    QLineEdit *Text7 = nullptr;
    QPushButton *cmdFontDef = nullptr;
    QPushButton *cmdPrint = nullptr;
    QPushButton *cmdCancel = nullptr;
    QLineEdit *Text1 = nullptr;
    QLabel *Label2 = nullptr;
    QLineEdit *Text2 = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    QTextEdit *RichTextBox1 = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void updateRangeBoxes();
    std::unique_ptr<QPrinter> startJob(QPainter &painter);
    void printPages(const PrintRange &range, double points, QPrinter &printer, QPainter &painter);
    QPointer<QWidget> m_optionMenu;
    bool m_printing = false;
};

PrintRange printRange(bool all, int pageCount, const QString &firstBox, const QString &lastBox);

// The font size of the size box in points; 0 when it is not a usable size.
double printFontSize(const QString &box);

// Draws one card from the top of the printer's current sheet; a card longer
// than a sheet goes on over further sheets, so no text is lost.
void printCard(QPrinter &printer, QPainter &painter, const QString &text, double points);
