// The made-to-measure invoice run beside the bare SQL of the same job, in one run. Ratio to
// meet: a definitive run of 2,000 orders of 10 lines, computed (no print) and applied, within
// 4x of one SELECT of the lines plus prepared writes of the same rows in one transaction.
#include "clients/offers/AfdFacHo_regels.h"
#include "clients/offers/offers.h"
#include "data/tables.h"
#include "masterdata/masterdata.h"
#include "platform/db/database.h"
#include "platform/db/statement.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace
{

constexpr int Orders = 2000;
constexpr int RegelsPerOrder = 10;

struct RunBedrijf {
    QTemporaryDir dir;
    rix::db::Database db;
    RunBedrijf()
    {
        rix::data::registerTables();
        rix::masterdata::registerTables();
        rix::clients::offers::registerTables();
        db.SetPath(dir.path());
        db.SetMustExist(false);
        db.Open();
        db.CreateCompanyTables();
        rix::db::Transaction t(db);
        db.Execute("INSERT INTO artgpn (Kode, Omschrijving) VALUES ('PLAAT', 'Platen')");
        db.Execute("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 50) "
                   "INSERT INTO art (Kode, Omschrijving, ArtikelGroepKode, BTWKode) SELECT x, "
                   "'Artikel ' || x, 'PLAAT', CASE WHEN x % 5 = 0 THEN 'L' ELSE 'H' END FROM c");
        db.Execute("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 50) "
                   "INSERT INTO AanvArt (Kode, OmzetRek, InkoopPrijs, BTWKode) SELECT x, "
                   "CASE WHEN x % 2 = 0 THEN '8000' ELSE '8010' END, 3.5, 'H' FROM c");
        db.Execute("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 300) "
                   "INSERT INTO Debprs (DebiteurNummer, Naam1) SELECT x, 'Debiteur ' || x FROM c");
        db.Execute("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < ?) "
                   "INSERT INTO fcthfdHo (Nummer, DebiteurNummer, DebiteurNaam, BTWHoog, BTWLaag, "
                   "KredietBeperking, Afleverdatum, Status) SELECT x, 1 + x % 300, "
                   "'Debiteur ' || x, 19, 6, 1, '2026-06-01', 2 FROM c",
                   {Orders});
        db.Execute("WITH RECURSIVE c(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM c WHERE x < ?) "
                   "INSERT INTO fctrglHo (Nummer, VolgNummer, ArtikelNummer, ArtikelOmschrijving, "
                   "Aantal, ValutaPrijs, BTWKode, Lengte, Breedte, PrijsEenheid) SELECT "
                   "1 + x / ?, 1 + x % ?, 1 + x % 50, 'Plaat', 1 + x % 4, 12.5, CASE WHEN x % 5 "
                   "= 0 THEN 'L' ELSE 'H' END, 120, 80, CASE x % 2 WHEN 0 THEN 'm2' ELSE 'Stuks' "
                   "END FROM c",
                   {Orders * RegelsPerOrder - 1, RegelsPerOrder, RegelsPerOrder});
        t.Commit();
    }
    // Back to before the run: orders at 2, no rows, the counter at 0.
    void terug()
    {
        rix::db::Transaction t(db);
        db.Execute("UPDATE fcthfdHo SET Status = 2, FactuurNummer = NULL, FactuurDatum = NULL");
        for (const char* tabel : {"DoorbDeb", "DoorbGbr", "OSDEBAR", "OSDEBAG"})
            db.Execute(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(tabel)));
        db.Execute("UPDATE LstNum SET LaatsteFactNr = 0");
        t.Commit();
    }
};

RunBedrijf& bedrijf()
{
    static RunBedrijf b;
    return b;
}

void BM_HostrelFactuurRun(benchmark::State& state)
{
    RunBedrijf& b = bedrijf();
    rix::clients::offers::HostrelFactuurParameters p;
    p.modus = rix::invoicing::FactuurRunModus::Definitief;
    p.factuurDatum = QDate(2026, 6, 20);
    p.periode = 6;
    p.boekjaar = 2026;
    p.dagboek = 10;
    rix::clients::offers::HostrelBedrijf constanten;
    constanten.gbBtwHoog = QStringLiteral("1600");
    constanten.gbBtwLaag = QStringLiteral("1610");
    constanten.rekeningDebiteur = QStringLiteral("1300");
    constanten.rekeningBetKort = QStringLiteral("8400");
    p.bedrijf = constanten;
    qsizetype facturen = 0;
    for (auto _ : state) {
        state.PauseTiming();
        b.terug();
        state.ResumeTiming();
        const rix::clients::offers::HostrelPlan plan =
            rix::clients::offers::HostrelFactuurPlan(b.db, p);
        rix::clients::offers::pasHostrelPlanToe(b.db, plan);
        facturen = plan.facturen.size();
    }
    state.counters["facturen"] = double(facturen);
}
BENCHMARK(BM_HostrelFactuurRun)->Unit(benchmark::kMillisecond)->Iterations(3);

// One SELECT of the lines, then in one transaction the orders numbered and one debtor row per
// order with prepared statements.
void BM_HostrelFactuurRunSql(benchmark::State& state)
{
    RunBedrijf& b = bedrijf();
    int regels = 0;
    for (auto _ : state) {
        state.PauseTiming();
        b.terug();
        state.ResumeTiming();
        rix::db::Statement lees(
            b.db,
            QStringLiteral("SELECT l.Nummer, l.VolgNummer, l.ArtikelNummer, l.Aantal, "
                           "l.ValutaPrijs, l.BTWKode, l.Lengte, l.Breedte, l.PrijsEenheid, "
                           "h.DebiteurNummer FROM fctrglHo l JOIN fcthfdHo h ON h.Nummer = "
                           "l.Nummer WHERE h.Status = 2 ORDER BY l.Nummer, l.VolgNummer"),
            QStringLiteral("fctrglHo"));
        std::vector<std::pair<int, int>> orders;
        double som = 0;
        regels = 0;
        for (lees.exec(); lees.next();) {
            ++regels;
            som += lees.value(3).toDouble() * lees.value(4).toDouble();
            if (orders.empty() || orders.back().first != lees.value(0).toInt())
                orders.emplace_back(lees.value(0).toInt(), lees.value(9).toInt());
        }
        benchmark::DoNotOptimize(som);
        rix::db::Transaction t(b.db);
        rix::db::Statement nummer(b.db,
                                  QStringLiteral("UPDATE fcthfdHo SET FactuurNummer = ?, "
                                                 "FactuurDatum = ?, Status = 3 WHERE Nummer = ? "
                                                 "AND Status = 2"),
                                  QStringLiteral("fcthfdHo"));
        rix::db::Statement deb(b.db,
                               QStringLiteral("INSERT INTO DoorbDeb (Faktnr, Debnr, FaktDatum, "
                                              "Periode, Jaar, BedrExclBtw, BedrInclBtw) VALUES "
                                              "(?, ?, ?, ?, ?, ?, ?)"),
                               QStringLiteral("DoorbDeb"));
        int faktnr = 0;
        for (const auto& [order, debnr] : orders) {
            ++faktnr;
            nummer.exec({faktnr, QStringLiteral("2026-06-20"), order});
            deb.exec({faktnr, debnr, QStringLiteral("2026-06-20"), 6, 2026, 100.0, 119.0});
        }
        t.Commit();
    }
    state.counters["regels"] = regels;
}
BENCHMARK(BM_HostrelFactuurRunSql)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
