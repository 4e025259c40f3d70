// The wholesaler's stock ledger and collective invoice run at scale, each against the bare SQL
// of the same rows. The counter "verhouding" is the ratio of the two in one run.
//   - corrections booked one by one, each in its own transaction;
//   - the invoice run over 2,000 orders of 10 lines for 200 debtors, computed and applied.
#include "clients/stock/AfdFacOm_regels.h"
#include "clients/stock/ondvoko_regels.h"
#include "clients/stock/stock.h"
#include "data/tables.h"
#include "invoicing/invoicing.h"
#include "masterdata/masterdata.h"
#include "platform/db/database.h"
#include "support/benchmodule.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <memory>

using namespace rix::db;

namespace
{

constexpr int Artikelen = 100;
constexpr int Correcties = 10000;

std::unique_ptr<BenchModule> module;

Database& database()
{
    if (module)
        return *module->dm->RixDatabase;
    module = std::make_unique<BenchModule>([] {
        rix::data::registerTables();
        rix::masterdata::registerTables();
        rix::invoicing::registerTables();
        rix::clients::stock::registerTables();
    });
    Database* db = module->dm->RixDatabase;
    Transaction t(*db);
    for (int i = 1; i <= Artikelen; ++i)
        db->Execute(QStringLiteral("INSERT INTO art (Kode, Omschrijving) VALUES (?, ?)"),
                    {i, QStringLiteral("Artikel %1").arg(i)});
    t.Commit();
    return *db;
}

void leeg(Database& d)
{
    Transaction t(d);
    d.Execute(QStringLiteral("DELETE FROM VoOrm"));
    d.Execute(QStringLiteral("DELETE FROM VoTot"));
    t.Commit();
}

double ms(const QElapsedTimer& t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

void BM_Voorraadcorrecties(benchmark::State& state)
{
    auto& d = database();
    const QDate dag(2026, 6, 15);
    double echt = 0, kaal = 0;
    for (auto _ : state) {
        leeg(d);
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < Correcties; ++i)
            rix::clients::stock::VoorraadBoeking::Boek(d, 1 + i % Artikelen, dag, 1 + i % 7,
                                                       QStringLiteral("Inkoop"));
        echt += ms(t);

        // The same rows written knowing the numbers and balances beforehand.
        leeg(d);
        std::vector<int> volgNr(Artikelen + 1, 0), saldo(Artikelen + 1, 0);
        t.restart();
        for (int i = 0; i < Correcties; ++i) {
            const int kode = 1 + i % Artikelen;
            const int correctie = 1 + i % 7;
            saldo[kode] += correctie;
            Transaction tr(d);
            d.Execute(QStringLiteral("INSERT INTO VoOrm (VokoDat, Kode, VolgNr, Correct, Aantal, "
                                     "CorrectOms) VALUES (?, ?, ?, ?, ?, 'Inkoop')"),
                      {dag, kode, ++volgNr[kode], correctie, saldo[kode]});
            if (volgNr[kode] == 1)
                d.Execute(QStringLiteral("INSERT INTO VoTot (Kode, Aantal) VALUES (?, ?)"),
                          {kode, saldo[kode]});
            else
                d.Execute(QStringLiteral("UPDATE VoTot SET Aantal = ? WHERE Kode = ?"),
                          {saldo[kode], kode});
            tr.Commit();
        }
        kaal += ms(t);
    }
    state.counters["echt_ms"] = echt / double(state.iterations());
    state.counters["kaal_ms"] = kaal / double(state.iterations());
    state.counters["verhouding"] = echt / kaal;
}
BENCHMARK(BM_Voorraadcorrecties)->Unit(benchmark::kMillisecond)->Iterations(1);

constexpr int Orders = 2000;
constexpr int Regels = 10;
constexpr int Debiteuren = 200;

// The orders at Status 3 and the tables the run writes emptied.
void zetOrdersKlaar(Database& d)
{
    Transaction t(d);
    for (const char* tabel : {"facthfd", "factrgl", "HFacthfd", "HFactrgl", "DoorbDeb", "DoorbGbr",
                              "OSDEBAR", "OSDEBAG", "AanvArt", "Debprs"})
        d.Execute(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(tabel)));
    d.Execute(QStringLiteral("UPDATE art SET ArtikelGroepKode = 'GRP'"));
    for (int i = 1; i <= Artikelen; ++i)
        d.Execute(QStringLiteral("INSERT INTO AanvArt (Kode, OmzetRek, InkoopPrijs, Aktief, "
                                 "BTWKode) VALUES (?, '8000', 1.5, 'J', 'H')"),
                  {i});
    for (int deb = 1; deb <= Debiteuren; ++deb)
        d.Execute(QStringLiteral("INSERT INTO Debprs (DebiteurNummer, Naam1) VALUES (?, ?)"),
                  {deb, QStringLiteral("Debiteur %1").arg(deb)});
    for (int o = 1; o <= Orders; ++o) {
        d.Execute(QStringLiteral("INSERT INTO facthfd (Nummer, DebiteurNummer, DebiteurNaam, "
                                 "Status, Aflevercondities, Afleverdatum, ValutaKoopKoers, "
                                 "ValutaPer, PakbonNummer) VALUES (?, ?, 'Klant', 3, 1, ?, 1, "
                                 "1, ?)"),
                  {o, 1 + o % Debiteuren, QDate(2026, 6, 1), o});
        for (int r = 1; r <= Regels; ++r)
            d.Execute(QStringLiteral("INSERT INTO factrgl (Nummer, VolgNummer, ArtikelNummer, "
                                     "ArtikelOmschrijving, ValutaPrijs, Aantal, BTWKode) VALUES "
                                     "(?, ?, ?, 'Artikel', 2.35, ?, 'H')"),
                      {o, r, 1 + (o + r) % Artikelen, r});
    }
    d.Execute(QStringLiteral("UPDATE LstNum SET LaatsteFactNr = 0"));
    t.Commit();
}

void BM_OrmvaleFactuurRun(benchmark::State& state)
{
    using namespace rix::clients::layouts;
    auto& d = database();
    KlantBedrijf bedrijf;
    bedrijf.btwHoog = 21;
    bedrijf.btwLaag = 9;
    bedrijf.gbBtwHoog = QStringLiteral("1600");
    bedrijf.gbBtwLaag = QStringLiteral("1610");
    bedrijf.rekeningDebiteur = QStringLiteral("1300");
    double echt = 0, kaal = 0;
    for (auto _ : state) {
        zetOrdersKlaar(d);
        QElapsedTimer t;
        t.start();
        KlantPlan plan;
        plan.p.modus = FactuurRunModus::Definitief;
        plan.p.factuurDatum = QDate(2026, 6, 30);
        plan.p.periode = 6;
        plan.p.boekjaar = 2026;
        plan.p.dagboek = 7;
        plan.bedrijf = bedrijf;
        plan.orders = leesKlantOrders(d, F("Status") == 3);
        plan.teller = 0;
        rix::clients::stock::OrmvaleKlantRun run;
        run.bereken(plan);
        pasKlantPlanToe(d, plan, run);
        echt += ms(t);

        // The same rows and header updates, written knowing them beforehand.
        zetOrdersKlaar(d);
        t.restart();
        {
            Transaction tr(d);
            for (int deb = 1; deb <= Debiteuren; ++deb) {
                d.Execute(QStringLiteral("INSERT INTO DoorbDeb (Faktnr, Debnr, BedrInclBtw) "
                                         "VALUES (?, ?, 1)"),
                          {deb, deb});
                d.Execute(QStringLiteral("INSERT INTO OSDEBAG (Debnr, ArtGprKode, BoekJaar, "
                                         "Periode, Bedrag, Aantal) VALUES (?, 'GRP', 2026, 6, 1, "
                                         "1)"),
                          {deb});
            }
            for (int i = 0; i < Debiteuren * Artikelen / 2; ++i)
                d.Execute(QStringLiteral("INSERT INTO OSDEBAR (Debnr, ArtKode, BoekJaar, Periode, "
                                         "Bedrag, Aantal, MargeBedrag) VALUES (?, ?, 2026, 6, 1, "
                                         "1, 1)"),
                          {1 + i % Debiteuren, 1 + i / Debiteuren});
            for (const char* rek : {"8000", "1600", "1610", "83090", "1300"})
                d.Execute(QStringLiteral("INSERT INTO DoorbGbr (Rekeningnummer, Faktdatum, "
                                         "Periode, Boekjaar, Volgnr, Bedrag, Type) VALUES (?, ?, "
                                         "6, 2026, 1, 1, 'C')"),
                          {QString::fromLatin1(rek), QDate(2026, 6, 30)});
            for (int o = 1; o <= Orders; ++o)
                d.Execute(QStringLiteral("UPDATE facthfd SET FactuurNummer = ?, FactuurDatum = "
                                         "?, Status = 4 WHERE Nummer = ?"),
                          {1 + o % Debiteuren, QDate(2026, 6, 30), o});
            tr.Commit();
        }
        kaal += ms(t);
    }
    state.counters["echt_ms"] = echt / double(state.iterations());
    state.counters["kaal_ms"] = kaal / double(state.iterations());
    state.counters["verhouding"] = echt / kaal;
}
BENCHMARK(BM_OrmvaleFactuurRun)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv, [] {
        rix::data::freeHoofddatamodule();
        module.reset();
    });
}
