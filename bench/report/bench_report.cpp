// A 10,000-row list grouped on two levels (about 250 pages): generation into a page
// document, and writing that document as PDF. Ledger cards of 3,000 pages: what a page costs
// in time and in memory while the whole document is held for preview and print.
#include "platform/report/render.h"
#include "platform/report/report.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>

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

// Ledger-card rows made as they are read, as a database cursor delivers them: the rows
// themselves take no memory, so the peak is the page document's.
class LedgerRows : public DataSource
{
public:
    explicit LedgerRows(int count) : count_(count) {}
    void first() override { pos_ = 0; }
    void next() override { ++pos_; }
    bool eof() const override { return pos_ >= count_; }
    QVariant value(const QString& field) const override { return at(pos_, field); }
    QVariant peekValue(const QString& field) const override { return at(pos_ + 1, field); }
    bool hasNext() const override { return pos_ + 1 < count_; }
    int recordCount() const override { return count_; }

    static constexpr int PerAccount = 290; // six pages a card

private:
    QVariant at(int i, const QString& field) const
    {
        if (i < 0 || i >= count_)
            return {};
        const int account = 1000 + i / PerAccount;
        if (field == u"Rekening")
            return account;
        if (field == u"Naam")
            return QStringLiteral("Rekening %1").arg(account);
        if (field == u"Datum")
            return QDate(2004, 1, 1).addDays(i % 365);
        if (field == u"Dagboek")
            return QStringLiteral("%1").arg(10 + i % 7);
        if (field == u"Boekstuk")
            return 20040000 + i;
        if (field == u"Omschrijving")
            return QStringLiteral("Factuur %1 debiteur %2").arg(i + 1).arg(i % 613);
        if (field == u"Debet")
            return i % 3 == 0 ? 0.0 : 0.01 * (i * 7919 % 250000);
        if (field == u"Credit")
            return i % 3 == 0 ? 0.01 * (i * 104729 % 180000) : 0.0;
        return {};
    }
    int count_;
    int pos_ = 0;
};

PageDocument generateLedgerCards(DataSource& rows)
{
    Report r("Grootboekkaarten");
    r.data = &rows;
    r.font.pointSize = 8;
    auto& ph = r.addPageHeader("Kop", 16);
    ph.addLabel("Titel", 0, 0, "Grootboekkaarten").setBold().setFontSize(12);
    ph.addLabel("Bedrijf", 0, 6, "Proefbedrijf Kestrova B.V.");
    ph.addSystemData("Blad", 160, 0, SystemData::GroupPageNumber, "Blad ");
    ph.addSystemData("Pagina", 160, 5, SystemData::PageNumber, "Pagina ");
    auto& kolommen = ph.addChild("Kolommen", 6);
    for (const auto& [name, left] : {std::pair{"Datum", 0},
                                     {"Dagboek", 18},
                                     {"Boekstuk", 30},
                                     {"Omschrijving", 50},
                                     {"Debet", 118},
                                     {"Credit", 140},
                                     {"Saldo", 165}})
        kolommen.addLabel(QStringLiteral("Kop%1").arg(name), left, 0, name).setBold();
    kolommen.addLine("KopLijn", 0, 5, 190);
    auto& rek = r.addGroupHeader("Rekening", 6, "Rekening");
    rek.forceNewPage = true;
    rek.addField("Rekening", 0, 0, 20, "Rekening").setBold();
    rek.addField("Naam", 22, 0, 80, "Naam").setBold();
    double saldo = 0;
    rek.beforePrint = [&saldo](Band&, bool&) { saldo = 0; };
    auto& d = r.addDetail("Regel", 4.5);
    d.addField("Datum", 0, 0, 17, "Datum");
    d.addField("Dagboek", 18, 0, 10, "Dagboek");
    d.addField("Boekstuk", 30, 0, 18, "Boekstuk");
    d.addField("Omschrijving", 50, 0, 66, "Omschrijving");
    auto bedrag = [](Element&, QString& t) {
        if (t == u"0,00")
            t.clear();
    };
    d.addField("Debet", 118, 0, 20, "Debet", "#,##0.00")
        .setAlignment(Qt::AlignRight)
        .onPrintDo(bedrag);
    d.addField("Credit", 140, 0, 20, "Credit", "#,##0.00")
        .setAlignment(Qt::AlignRight)
        .onPrintDo(bedrag);
    d.addText("Saldo", 165, 0, 25, [&] {
         saldo += r.value("Debet").toDouble() - r.value("Credit").toDouble();
         return formatValue(saldo, "#,##0.00");
     }).setAlignment(Qt::AlignRight);
    auto& voet = r.addGroupFooter(rek, "RekeningVoet", 8);
    voet.addLine("TotaalLijn", 118, 0, 72);
    voet.addLabel("Totaal", 50, 1, "Totaal rekening");
    auto& sd = voet.addSum("TotaalDebet", 118, 1, 20, "Debet", "#,##0.00");
    sd.setAlignment(Qt::AlignRight).resetAfterPrint = true;
    auto& sc = voet.addSum("TotaalCredit", 140, 1, 20, "Credit", "#,##0.00");
    sc.setAlignment(Qt::AlignRight).resetAfterPrint = true;
    auto& pf = r.addPageFooter("Voet", 6);
    pf.addLabel("Transporteren", 50, 0, "Transporteren");
    auto& td = pf.addSum("TransportDebet", 118, 0, 20, "Debet", "#,##0.00");
    td.setAlignment(Qt::AlignRight).resetGroup = &rek;
    auto& tc = pf.addSum("TransportCredit", 140, 0, 20, "Credit", "#,##0.00");
    tc.setAlignment(Qt::AlignRight).resetGroup = &rek;
    pf.beforePrint = [&r](Band& b, bool&) {
        b.element("Transporteren")->visible = r.groupContinues();
    };
    return r.generate();
}

// A size of /proc/self/status ("VmHWM", "VmRSS") in MB; 0 where there is none.
double statusMb(const char* key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith(QByteArray(key) + ':'))
                return line.mid(qsizetype(qstrlen(key)) + 1)
                           .trimmed()
                           .split(' ')
                           .value(0)
                           .toDouble() /
                       1024.0;
    return 0;
}

// The process's peak resident size in MB since the last reset, else since it started.
double peakMb()
{
    if (const double hwm = statusMb("VmHWM"); hwm > 0)
        return hwm;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// Starts the peak over from the current resident size, where the kernel allows it.
void resetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

void BM_Grootboekkaarten3000(benchmark::State& state)
{
    LedgerRows rows(LedgerRows::PerAccount * 500);
    int pages = 0;
    double peak = 0, start = 0;
    for (auto _ : state) {
        // What earlier runs freed goes back first, so each run counts from what it starts with.
        malloc_trim(0);
        resetPeak();
        start = statusMb("VmRSS");
        PageDocument doc = generateLedgerCards(rows);
        pages = doc.pageCount();
        peak = peakMb();
        benchmark::DoNotOptimize(doc);
    }
    state.counters["pages"] = pages;
    state.counters["geheugen_mb"] = peak;
    state.counters["kb_per_pagina"] = pages > 0 ? (peak - start) * 1024.0 / pages : 0;
}
BENCHMARK(BM_Grootboekkaarten3000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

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
