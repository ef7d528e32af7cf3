#pragma once
// The print window over pages set up in code, printing into a PDF file in a
// temporary folder instead of the system's printer.
#include "optionpack/CardLayout.h"
#include "optionpack/OpGlobals.h"
#include "optionpack/frmPrint.h"
#include "platform/Forms.h"

#include <QPrinter>
#include <QProgressBar>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace printfixture {

class PrintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        pdf = dir.filePath(QStringLiteral("cards.pdf"));
        frmPrint::setPrinterFactory([this]() -> std::unique_ptr<QPrinter> {
            ++printersMade;
            if (noPrinter)
                return nullptr;
            auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pdf);
            return printer;
        });
        frmPrint::setPagePrintedHook([this](int page) {
            printed.push_back(page);
            progress.push_back(Forms::loaded<frmPrint>() ? Forms::loaded<frmPrint>()->ProgressBar1->value() : -1);
            if (onPage)
                onPage(page);
        });
    }
    void TearDown() override
    {
        frmPrint::setPrinterFactory(nullptr);
        frmPrint::setPagePrintedHook(nullptr);
        Forms::clear();
        tesserinop::resetOpGlobals();
    }

    // count pages "カード n" and the print window, with the menu disabled as
    // the preview hands it over.
    frmPrint &open(int count)
    {
        for (int n = 1; n <= count; ++n)
            tesserinop::Pages[n] = QStringLiteral("民法\r\n平成20年度　第%1問\r\n\r\nカード%1\r\n").arg(n);
        cards::setPageCount(count);
        menu.show();
        menu.setEnabled(false);
        frmPrint &f = Forms::get<frmPrint>();
        f.setOptionMenu(&menu);
        f.Show();
        return f;
    }

    // pdfinfo's page count of the output, -1 when there is no readable file.
    int pdfPages() const
    {
        QProcess p;
        p.start(QStringLiteral("pdfinfo"), {pdf});
        if (!p.waitForFinished(20000) || p.exitCode() != 0)
            return -1;
        for (const QString &line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n')))
            if (line.startsWith(QStringLiteral("Pages:")))
                return line.mid(6).trimmed().toInt();
        return -1;
    }

    QString pdfText() const
    {
        QProcess p;
        p.start(QStringLiteral("pdftotext"),
                {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
        p.waitForFinished(20000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    QTemporaryDir dir;
    QString pdf;
    QWidget menu;
    bool noPrinter = false;
    int printersMade = 0;
    std::vector<int> printed;
    std::vector<int> progress;
    std::function<void(int)> onPage;
};

} // namespace printfixture
