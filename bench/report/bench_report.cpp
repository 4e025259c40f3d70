// A 10,000-row list grouped on two levels (about 250 pages): generation into a page
// document, and writing that document as PDF. The program's ledger cards of about 3,000 pages
// over the rows of a company: the peak memory from the database to the PDF.
#include "data/tables.h"
#include "dialogs/selectieframe_regels.h"
#include "platform/db/database.h"
#include "platform/report/render.h"
#include "platform/report/report.h"
#include "processing/processing.h"
#include "reports/afdgbk_regels.h"
#include "reports/reports.h"
#include "support/geheugen.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

using namespace rix::report;

namespace
{

// The rows are built on the first call and then shared by every later one. Report keeps only the
// address of this source, so it has to outlive each report, which the static does.
MemoryDataSource& rows()
{
    static MemoryDataSource data = [] {
        MemoryDataSource d({"Rekening", "Dagboek", "Datum", "Omschrijving", "Bedrag"});
        // The rows come out already in group order: 20 accounts of 500 rows, each holding five
        // journals of 100 rows. Row i = 1234 gets account 1002, journal D2, 19 May 2004 (139 days
        // on) and 0.37 * 257 - 50 = 45.09. The grouping below relies on this order.
        for (int i = 0; i < 10000; ++i)
            d.append({1000 + i / 500, QStringLiteral("D%1").arg(i / 100 % 5),
                      QDate(2004, 1, 1).addDays(i % 365),
                      QStringLiteral("Mutatie nummer %1").arg(i + 1), 0.37 * (i % 977) - 50});
        return d;
    }();
    return data;
}

// Builds the whole report definition anew on each call, so a measured run covers the definition as
// well as the layout. Only the finished document leaves the function; the report and its bands end
// here.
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
            // The callback gets the text after formatting, so zero is recognised by its decimal
            // comma. No row here reaches it (0.37 * 135 - 50 = -0.05 is the nearest), but the test
            // still runs for each printed amount.
            if (t == "0,00")
                t.clear();
        });
    auto& fd = r.addGroupFooter(dgb, "DagboekVoet", 6);
    auto& sd = fd.addSum("DagboekTotaal", 120, 0, 30, "Bedrag", "#,##0.00");
    sd.setAlignment(Qt::AlignRight);
    // The journal total starts again from zero once it is printed; without this the second
    // journal's footer would also hold the first one's amounts.
    sd.resetAfterPrint = true;
    auto& fr = r.addGroupFooter(rek, "RekeningVoet", 6);
    auto& sr = fr.addSum("RekeningTotaal", 120, 0, 30, "Bedrag", "#,##0.00");
    sr.setAlignment(Qt::AlignRight);
    sr.resetAfterPrint = true;
    auto& pf = r.addPageFooter("Voet", 8);
    auto& lopend = pf.addSum("Lopend", 120, 0, 30, "Bedrag", "#,##0.00");
    // Unlike the two group totals this sum is reset by the account group and not by printing, so
    // on an account's second page it goes on from the first page's amount.
    lopend.resetGroup = &rek;
    pf.addLabel("Transporteren", 0, 0, "Transporteren");
    // Decided for each page footer at the moment it prints: the label shows only when the account
    // runs on to the next page. The lambda holds r and pf by reference, so generate() must run
    // while both still exist, as it does below.
    pf.beforePrint = [&r, &pf](Band&, bool&) {
        pf.element("Transporteren")->visible = r.groupContinues();
    };
    return r.generate();
}

void BM_GenerateGroupedList(benchmark::State& state)
{
    int pages = 0;
    for (auto _ : state) {
        // The document is made and destroyed inside the loop, so freeing its pages is part of the
        // measured time.
        PageDocument doc = generateList();
        pages = doc.pageCount();
        benchmark::DoNotOptimize(doc);
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_GenerateGroupedList)->Unit(benchmark::kMillisecond);

void BM_WritePdf(benchmark::State& state)
{
    // Generated once before the loop, so that only the writing is timed. Each iteration writes to
    // the same file name.
    const PageDocument doc = generateList();
    QTemporaryDir dir;
    for (auto _ : state)
        writePdf(doc, dir.filePath("lijst.pdf"));
    state.counters["pages"] = doc.pageCount();
}
BENCHMARK(BM_WritePdf)->Unit(benchmark::kMillisecond);

// The process's peak resident size in MB since the last reset, else since it started.
double peakMb()
{
    // Both sources count in kB, hence the division by 1024: 512,000 kB gives 500 MB. The second
    // source is used when the first gives nothing above zero.
    if (const long hwm = statusKb("VmHWM"); hwm > 0)
        return double(hwm) / 1024.0;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// A company whose ledger cards take about 3,000 pages: 60 accounts of 2,700 mutations each.
constexpr int KaartRekeningen = 60;
// Together 60 * 2,700 = 162,000 mutations. The insert below spreads them by x % KaartRekeningen,
// so each account gets exactly this number.
constexpr int KaartMutaties = 2700;

// The folder is declared before the database: members are destroyed in reverse order, so the
// database object is gone before its folder is removed.
struct Kaartbedrijf {
    QTemporaryDir dir;
    rix::db::Database db{QStringLiteral("RIXKAARTEN")};
    Kaartbedrijf()
    {
        rix::data::registerTables();
        rix::processing::registerTables();
        rix::reports::registerTables();
        db.SetPath(dir.path());
        db.SetMustExist(false);
        db.Open();
        db.CreateCompanyTables();
        rix::db::Transaction t(db);
        // The counter runs from 0 up to and including the bound, so 59 gives 60 accounts: 1000,
        // 1020, up to 2180. All numbers have four digits, so they sort the same as text and as
        // numbers, which the MAX in the check further on needs.
        db.Execute("WITH RECURSIVE c(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM c WHERE x < ?) "
                   "INSERT INTO Grtbkrk (RekeningNummer, Omschrijving, Balanswinstverlies) "
                   "SELECT CAST(1000 + x * 20 AS TEXT), 'Rekening ' || x, 'Balans' FROM c",
                   {KaartRekeningen - 1});
        // The first parameter is the last x, the second the number of accounts. Row x = 100 goes
        // to account 1800, dated 2025-05-17 in period 5, for 7919.00 debit. Days stop at 28, so
        // every month has them. Because 60 is a multiple of 3 and of 12, an account has one type
        // and one period throughout: 2180, the last, has only debits in period 12.
        db.Execute("WITH RECURSIVE c(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM c WHERE x < ?) "
                   "INSERT INTO gmmut (Rekeningnummer, Boekstukdatum, Boekstuknr, Volgnr, "
                   "Dagboekkode, Boekjaar, Periode, BedragNL, Omschrijving, Aantal, BTWKode, "
                   "Boeksoort, Type) SELECT CAST(1000 + (x % ?) * 20 AS TEXT), "
                   "printf('2025-%02d-%02d', x % 12 + 1, x % 28 + 1), x / 2, x % 2, "
                   "10 + (x % 4) * 10, 2025, x % 12 + 1, ((x * 7919) % 1000000) / 100.0, "
                   "'Factuur ' || x || ' debiteur ' || (x % 613), x % 5, x % 3, 'MEM', "
                   "CASE WHEN x % 3 = 0 THEN 'C' ELSE 'D' END FROM c",
                   {KaartRekeningen * KaartMutaties - 1, KaartRekeningen});
        t.Commit();
    }
};

// Filled at the first call, so a run that filters this benchmark out does not pay for it, and the
// repetitions share one company.
Kaartbedrijf& kaartbedrijf()
{
    static Kaartbedrijf k;
    return k;
}

// The program's ledger cards of every account, from the database rows to the PDF: the peak
// resident memory of the process (counter geheugen_mb) while the page document is laid out
// and written.
void BM_Grootboekkaarten3000(benchmark::State& state)
{
    using namespace rix::dialogs;
    // Fetched before the loop, which keeps the filling of the company out of the measured time.
    rix::db::Database& db = kaartbedrijf().db;
    // Each pair of Ge and Le makes a closed range. Together they admit every inserted mutation,
    // which is why the checking query at the end needs no condition on year or period.
    BereikFilter f;
    f.voegToe("Boekjaar", rix::db::CompareOp::Ge, VeldSoort::Geheel, "2025");
    f.voegToe("Boekjaar", rix::db::CompareOp::Le, VeldSoort::Geheel, "2025");
    f.voegToe("Periode", rix::db::CompareOp::Ge, VeldSoort::Geheel, "1");
    f.voegToe("Periode", rix::db::CompareOp::Le, VeldSoort::Geheel, "12");
    QTemporaryDir uit;
    const QString pdf = uit.filePath(QStringLiteral("kaarten.pdf"));
    int pages = 0;
    double peak = 0, start = 0;
    QString laatsteTotaal;
    for (auto _ : state) {
        // What earlier runs freed goes back first, so each run counts from what it starts with.
        malloc_trim(0);
        // The peak is reset after the trim and before the starting size is read, so that what an
        // earlier run reached cannot count as the peak of this one.
        piekTerug();
        start = double(statusKb("VmRSS")) / 1024.0;
        {
            // The inner block ends the document's life before the next iteration trims the memory.
            const PageDocument doc = rix::reports::GrootboekkaartenRapport(
                db, f, {QStringLiteral("Bedrijf 1 Jaar"), QStringLiteral("1-12"), false});
            pages = doc.pageCount();
            if (!writePdf(doc, pdf)) {
                state.SkipWithError("de PDF is niet geschreven");
                return;
            }
            const Page laatste = doc.pages.page(doc.pages.size() - 1);
            // The debit total is taken from the last page, where the last card ends. If the
            // element is not there the text stays empty, and the comparison after the loop reports
            // it.
            const auto totaal = laatste.byElement("DebetTotaal");
            laatsteTotaal = totaal.empty() ? QString() : totaal.front()->text;
        }
        // Reading after the document is gone loses nothing: the peak is a high-water mark and does
        // not fall when memory is freed.
        peak = std::max(peak, peakMb());
    }
    // the same job as the query would do it: the last card's debit total
    const double som = db.SelectValue("SELECT SUM(BedragNL) AS s FROM gmmut WHERE Type = 'D' AND "
                                      "Rekeningnummer = (SELECT MAX(Rekeningnummer) FROM gmmut)")
                           .toDouble();
    // The sum goes through the card's own amount formatting, so the two can be compared as text;
    // trimming both sides leaves out any padding.
    const QString verwacht = rix::reports::KaartBedrag(rix::sys::Money::fromDouble(som)).trimmed();
    if (laatsteTotaal.trimmed() != verwacht) {
        // Static, so the text behind the pointer given to SkipWithError still exists after this
        // function returns.
        static std::string fout;
        fout =
            QStringLiteral("het totaal van de laatste kaart (%1) is niet dat van de mutaties (%2)")
                .arg(laatsteTotaal.trimmed(), verwacht)
                .toStdString();
        state.SkipWithError(fout.c_str());
        return;
    }
    state.counters["pages"] = pages;
    state.counters["geheugen_mb"] = peak;
    // The growth over the starting size, spread over the pages: from 200 MB to 500 MB over 3,000
    // pages is 102.4 kB a page.
    state.counters["kb_per_pagina"] = pages > 0 ? (peak - start) * 1024.0 / pages : 0;
}
// With one iteration, peak and start belong to the same run; the three repetitions each call the
// function again and give their own figures.
BENCHMARK(BM_Grootboekkaarten3000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

} // namespace

int main(int argc, char** argv)
{
    // Must come before the application object, which chooses its platform plugin when it is
    // constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
