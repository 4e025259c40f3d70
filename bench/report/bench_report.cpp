// A 10,000-row list grouped on two levels (about 250 pages): generation into a page
// document, and writing that document as PDF.
#include "platform/report/render.h"
#include "platform/report/report.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace rix::report;

namespace
{

MemoryDataSource& rows()
{
    static MemoryDataSource data = [] {
        MemoryDataSource d({"Rekening", "Dagboek", "Datum", "Omschrijving", "Bedrag"});
        for (int i = 0; i < 10000; ++i)
            d.append({1000 + i / 500, QStringLiteral("D%1").arg(i / 100 % 5),
                      QDate(2004, 1, 1).addDays(i % 365),
                      QStringLiteral("Mutatie nummer %1").arg(i + 1), 0.37 * (i % 977) - 50});
        return d;
    }();
    return data;
}

PageDocument generateList()
{
    Report r("Mutaties");
    r.data = &rows();
    auto& ph = r.addPageHeader("Kop", 18);
    ph.addLabel("Titel", 0, 0, "Overzicht mutaties").setBold();
    ph.addSystemData("Blad", 150, 0, SystemData::GroupPageNumber, "Blad ");
    ph.addSystemData("Pagina", 150, 5, SystemData::PageNumber, "Pagina ");
    ph.addSystemData("Van", 172, 5, SystemData::PageCount, "van ");
    auto& rek = r.addGroupHeader("Rekening", 7, "Rekening");
    rek.forceNewPage = true;
    rek.addField("Rekening", 0, 0, 30, "Rekening").setBold();
    auto& dgb = r.addGroupHeader("Dagboek", 6, "Dagboek");
    dgb.addField("Dagboek", 5, 0, 20, "Dagboek");
    auto& d = r.addDetail("Regel", 6);
    d.addField("Datum", 5, 0, 22, "Datum");
    d.addField("Omschrijving", 30, 0, 80, "Omschrijving");
    d.addField("Bedrag", 120, 0, 30, "Bedrag", "#,##0.00")
        .setAlignment(Qt::AlignRight)
        .onPrintDo([](Element&, QString& t) {
            if (t == "0,00")
                t.clear();
        });
    auto& fd = r.addGroupFooter(dgb, "DagboekVoet", 6);
    auto& sd = fd.addSum("DagboekTotaal", 120, 0, 30, "Bedrag", "#,##0.00");
    sd.setAlignment(Qt::AlignRight);
    sd.resetAfterPrint = true;
    auto& fr = r.addGroupFooter(rek, "RekeningVoet", 6);
    auto& sr = fr.addSum("RekeningTotaal", 120, 0, 30, "Bedrag", "#,##0.00");
    sr.setAlignment(Qt::AlignRight);
    sr.resetAfterPrint = true;
    auto& pf = r.addPageFooter("Voet", 8);
    auto& lopend = pf.addSum("Lopend", 120, 0, 30, "Bedrag", "#,##0.00");
    lopend.resetGroup = &rek;
    pf.addLabel("Transporteren", 0, 0, "Transporteren");
    pf.beforePrint = [&r, &pf](Band&, bool&) {
        pf.element("Transporteren")->visible = r.groupContinues();
    };
    return r.generate();
}

void BM_GenerateGroupedList(benchmark::State& state)
{
    int pages = 0;
    for (auto _ : state) {
        PageDocument doc = generateList();
        pages = doc.pageCount();
        benchmark::DoNotOptimize(doc);
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_GenerateGroupedList)->Unit(benchmark::kMillisecond);

void BM_WritePdf(benchmark::State& state)
{
    const PageDocument doc = generateList();
    QTemporaryDir dir;
    for (auto _ : state)
        writePdf(doc, dir.filePath("lijst.pdf"));
    state.counters["pages"] = doc.pageCount();
}
BENCHMARK(BM_WritePdf)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
