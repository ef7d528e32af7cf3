// Card layout, statute look-ups and printing at the sizes the option pack
// must handle: 10,000 cards, 10,000 searches, a 100-card print run
// (--questions=N: N cards and N searches).
#include "bench/BenchOptions.h"
#include "optionpack/CardLayout.h"
#include "optionpack/OpGlobals.h"
#include "optionpack/Statutes.h"
#include "optionpack/frmPrint.h"

#include <QApplication>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace tesserinop;

namespace {

const QString kPassword = QStringLiteral("bench");

// Four heading columns, then statement, answer and explanation for each of statements 1 to 5, in
// that order: 19 columns (T1_Mondai, T1_Kaitou, T1_Kaisetu, T2_Mondai, …).
QStringList cardFields()
{
    QStringList f{QStringLiteral("Kamoku_mei"), QStringLiteral("Nendo_Nendo"), QStringLiteral("Mondai_No"),
                  QStringLiteral("T_Syutudai")};
    for (int n = 1; n <= 5; ++n)
        for (const char *pattern : {"T%1_Mondai", "T%1_Kaitou", "T%1_Kaisetu"})
            f.append(QString::fromLatin1(pattern).arg(n));
    return f;
}

// Five-statement questions with realistic text lengths, one per card.
RecordsetPtr largeCardSet(const QTemporaryDir &dir)
{
    auto db = Connection::create(dir.filePath(QStringLiteral("cards.db")), kPassword);
    const QStringList fields = cardFields();
    db->exec(QStringLiteral("CREATE TABLE cards (") + fields.join(QStringLiteral(", ")) + QStringLiteral(")"));
    QStringList marks;
    for (int i = 0; i < fields.size(); ++i)
        marks.append(QStringLiteral("?"));
    // One placeholder per column, so the 19 values bound for each row line up with cardFields'
    // order.
    const QString insert = QStringLiteral("INSERT INTO cards VALUES (%1)").arg(marks.join(QStringLiteral(", ")));
    const QString statement =
        QStringLiteral("代理人が本人のためにすることを示さないでした意思表示は、自己のためにしたものとみなす。");
    // Every insert runs inside this one transaction, committed once after the loop.
    Connection::Transaction t(*db);
    for (int q = 1; q <= benchQuestionCount(); ++q) {
        // q % 1000 makes the question numbers repeat every thousand rows, 0 to 999.
        QVariantList v{QStringLiteral("民法"), QStringLiteral("平成20年度"), q % 1000,
                       QStringLiteral("次の記述のうち、正しいものはどれか。")};
        for (int n = 1; n <= 5; ++n)
            v << statement << (n == q % 5 + 1 ? -1 : 0) << QStringLiteral("解説。") + statement;
        db->execBound(insert, v);
    }
    t.commit();
    return Recordset::open(db, QStringLiteral("SELECT * FROM cards"));
}

void BM_LayOut10000Cards(benchmark::State &state)
{
    QTemporaryDir dir;
    RecordsetPtr set = largeCardSet(dir);
    for (auto _ : state) {
        // The laid-out pages go into Pages, the global that BM_Print100CardsToPdf later prints
        // from.
        const cards::LayoutResult r = cards::layoutCards(*set, cards::CardOptions{true, true, true, 5}, Pages);
        benchmark::DoNotOptimize(r.pagesBuilt);
    }
    // The item count is one card per row per iteration.
    state.SetItemsProcessed(state.iterations() * set->RecordCount());
}
BENCHMARK(BM_LayOut10000Cards)->Unit(benchmark::kMillisecond);

// A statute of 2,000 articles with branches; open it, then one search per
// question.
void BM_StatuteSearch10000(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("法.dat"));
    {
        auto db = Connection::create(file, kPassword);
        db->exec(QStringLiteral("CREATE TABLE main (x INTEGER, y INTEGER, honbun TEXT)"));
        db->exec(QStringLiteral("CREATE INDEX main_x_y ON main (x, y)"));
        Connection::Transaction t(*db);
        // Article x gets branches 0 to x % 3. With 666, 667 and 667 articles for remainders 0, 1
        // and 2, the table holds 666 + 1,334 + 2,001 = 4,001 rows.
        for (int x = 1; x <= 2000; ++x)
            for (int y = 0; y <= (x % 3); ++y)
                db->execBound(QStringLiteral("INSERT INTO main VALUES (?, ?, ?)"),
                              {x, y, QStringLiteral("第%1条の%2　本文。").arg(x).arg(y)});
        t.commit();
    }
    // Each timed iteration opens the file, reads every row and builds the index before searching,
    // so those costs are part of the result.
    for (auto _ : state) {
        auto cn = Connection::open(file, kPassword);
        RecordsetPtr rs = Recordset::open(cn, QStringLiteral("SELECT * FROM main"));
        const statutes::ArticleIndex index(*rs);
        int found = 0;
        for (int i = 0; i < benchQuestionCount(); ++i)
            found += index.find(statutes::boxNumber(QString::number(i % 2100)), i % 3).has_value() ? 1 : 0;
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_StatuteSearch10000)->Unit(benchmark::kMillisecond);

void BM_Print100CardsToPdf(benchmark::State &state)
{
    QTemporaryDir dir;
    // One folder receives the PDF, the other holds the card database.
    QTemporaryDir data;
    RecordsetPtr set = largeCardSet(data);
    // The layout runs once, outside the timed loop, so only printing is measured.
    cards::layoutCards(*set, cards::CardOptions{true, true, true, 5}, Pages);
    for (auto _ : state) {
        // A new printer each iteration writes over the same PDF file.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("cards.pdf")));
        QPainter painter(&printer);
        for (int i = 1; i <= 100; ++i) {
            // A new page is started before every card except the first.
            if (i > 1)
                printer.newPage();
            printCard(printer, painter, Pages[i], 11);
        }
        painter.end();
    }
}
BENCHMARK(BM_Print100CardsToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    if (!readBenchArguments(argc, argv))
        return 1;
    // The platform must be set before QApplication is constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
