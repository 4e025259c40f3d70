// The made-to-measure module's reads beside the bare SQL of the same job, in one run. Ratios to
// meet: the hours of one employee over a period from 200,000 rows, with the looked-up hour type,
// rate, employee and order, within 3x of a SELECT with the same condition, order and three
// joins; THostrelDM's line dataset with its calculated fields over 50,000 lines within 3x of the
// same SELECT read into plain values with BerekenRegelBedrag per row; saving an order of 254
// lines through HostrelOrderOpslag (lock, read, write, status) within 3x of one transaction of
// prepared statements that check the debtor, article and status and write the same header and
// rows; both leave the same order.
#include "clients/offers/hostredm.h"
#include "clients/offers/hostredm_regels.h"
#include "clients/offers/offers.h"
#include "clients/offers/ondorhos_regels.h"
#include "clients/offers/ovruren_regels.h"
#include "clients/offers/urendm.h"
#include "platform/db/field.h"
#include "platform/db/statement.h"
#include "platform/db/table.h"
#include "support/benchmodule.h"
#include "support/meting.h"

#include <cmath>
#include <optional>

namespace
{

constexpr int Uren = 200000;
constexpr int Werknemers = 50;
constexpr int Regels = 50000;
const QDate Van(2026, 4, 1), Tot(2026, 6, 30);
constexpr int Werknemer = 7;
constexpr int OrderRegels = 254;
constexpr int Order254 = 95000;

BenchModule& module()
{
    static BenchModule m([] { rix::clients::offers::registerTables(); });
    static bool gevuld = false;
    if (!gevuld) {
        gevuld = true;
        rix::db::Database& db = *m.dm->RixDatabase;
        rix::db::Transaction t(db);
        db.Execute("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < ?) "
                   "INSERT INTO wrknemer (Kode, Naam) SELECT x, 'Werknemer ' || x FROM c",
                   {Werknemers});
        db.Execute("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 20) "
                   "INSERT INTO uursoort (Kode, Omschrijving, Tarief) SELECT x, 'Soort ' || x, "
                   "30 + x FROM c");
        db.Execute("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 2000) "
                   "INSERT INTO fcthfdHo (Nummer, DebiteurNummer, DebiteurNaam, BestemdVoor, "
                   "Status) SELECT x, x % 300, 'Debiteur ' || x, 'Project ' || x, 1 FROM c");
        db.Execute("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < ?) "
                   "INSERT INTO urenadm (Nummer, UrenSoort, Mannummer, Datum, Uren) SELECT "
                   "1 + x % 2000, 1 + x % 20, 1 + x % ?, date('2026-01-01', '+' || (x % 365) || "
                   "' days'), 1 + x % 8 FROM c",
                   {Uren, Werknemers});
        // the debtor and article the orders name: a save holds them
        db.Execute("INSERT INTO Debprs (DebiteurNummer, Naam1) VALUES (1, 'Debiteur 1')");
        db.Execute("INSERT INTO art (Kode, Omschrijving) VALUES (10, 'Glasplaat')");
        db.Execute("INSERT INTO fcthfdHo (Nummer, DebiteurNummer, Status) VALUES (90000, 1, 1)");
        db.Execute("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < ?) "
                   "INSERT INTO fctrglHo (Nummer, VolgNummer, ArtikelNummer, Aantal, ValutaPrijs, "
                   "KortingsPercentage, IsTekst, Lengte, Breedte, Dikte, PrijsEenheid, RegelPrijs) "
                   "SELECT 90000, x, 10, 1 + x % 5, CASE WHEN x % 10 = 0 THEN 0 ELSE 12.5 END, "
                   "x % 3, CASE WHEN x % 25 = 0 THEN 'T' END, 50 + x % 200 + 0.05, 30 + x % 90, "
                   "2, CASE x % 4 WHEN 0 THEN 'm1' WHEN 1 THEN 'm2' WHEN 2 THEN 'm3' ELSE 'Stuks' "
                   "END, 99 FROM c",
                   {Regels});
        db.Execute("INSERT INTO fcthfdHo (Nummer, DebiteurNummer, Status, BTWHoog, BTWLaag, "
                   "KredietBeperking) VALUES (?, 1, 1, 21, 9, 1)",
                   {Order254});
        db.Execute("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < ?) "
                   "INSERT INTO fctrglHo (Nummer, VolgNummer, ArtikelNummer, ArtikelOmschrijving, "
                   "Aantal, ValutaPrijs, BTWKode, Lengte, Breedte, PrijsEenheid, RegelPrijs) "
                   "SELECT ?, x, 10, 'Glasplaat ' || x, 1 + x % 5, 12.5, 'H', 120, 80, 'm2', "
                   "12 * (1 + x % 5) FROM c",
                   {OrderRegels, Order254});
        t.Commit();
    }
    return m;
}

void BM_UrenPerWerknemer(benchmark::State& state)
{
    module();
    TUrenDataModule dm(module().dm->RixDatabase);
    rix::db::Table* uren = dm.TableUren;
    int rijen = 0;
    double som = 0;
    for (auto _ : state) {
        uren->Close();
        uren->SetIndexName(QStringLiteral("ManNummerAs"));
        uren->SetFilter(
            rix::clients::offers::UrenFilter(rix::clients::offers::UrenSoortOverzicht::VrijInvullen,
                                             {{}, {}, Van, Tot},
                                             [](const QString&) { return std::optional<int>(); }) &&
            rix::clients::offers::WerknemerFilter(Werknemer));
        uren->SetFiltered(true);
        uren->Open();
        rijen = 0;
        for (uren->First(); !uren->Eof(); uren->Next()) {
            ++rijen;
            som += uren->FieldByName(QStringLiteral("Uren"))->AsFloat() *
                   uren->FieldByName(QStringLiteral("UurTarief"))->AsFloat();
            benchmark::DoNotOptimize(
                uren->FieldByName(QStringLiteral("Uuromschrijving"))->AsString());
            benchmark::DoNotOptimize(uren->FieldByName(QStringLiteral("ManNaam"))->AsString());
            benchmark::DoNotOptimize(
                uren->FieldByName(QStringLiteral("OrderOmschrijving"))->AsString());
            benchmark::DoNotOptimize(
                uren->FieldByName(QStringLiteral("OrderBestemdVoor"))->AsString());
        }
    }
    state.counters["rijen"] = rijen;
    benchmark::DoNotOptimize(som);
}
BENCHMARK(BM_UrenPerWerknemer)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_UrenPerWerknemerSql(benchmark::State& state)
{
    rix::db::Database& db = *module().dm->RixDatabase;
    rix::db::Statement lees(
        db,
        QStringLiteral("SELECT u.Regel, u.Nummer, u.UrenSoort, u.Mannummer, u.Datum, u.Uren, "
                       "s.Omschrijving, s.Tarief, w.Naam, o.DebiteurNaam, o.BestemdVoor FROM "
                       "urenadm u LEFT JOIN uursoort s ON s.Kode = u.UrenSoort LEFT JOIN wrknemer "
                       "w ON w.Kode = u.Mannummer LEFT JOIN fcthfdHo o ON o.Nummer = u.Nummer "
                       "WHERE u.Mannummer = ? AND u.Datum >= ? AND u.Datum <= ? ORDER BY "
                       "u.Mannummer, u.Regel"),
        QStringLiteral("urenadm"));
    int rijen = 0;
    double som = 0;
    for (auto _ : state) {
        rijen = 0;
        for (lees.exec({Werknemer, Van, Tot}); lees.next();) {
            ++rijen;
            som += lees.value(5).toDouble() * lees.value(7).toDouble();
            for (int i : {6, 8, 9, 10})
                benchmark::DoNotOptimize(lees.value(i).toString());
        }
    }
    state.counters["rijen"] = rijen;
    benchmark::DoNotOptimize(som);
}
BENCHMARK(BM_UrenPerWerknemerSql)->Unit(benchmark::kMillisecond)->Iterations(5);

// what the dataset's lines add up to, for the bare side to match
std::optional<double> hostrelRegelsSom;

void BM_HostrelRegels(benchmark::State& state)
{
    module();
    THostrelDM dm(module().dm->RixDatabase, module().dm->RixBedrijfDatabase);
    int rijen = 0;
    double som = 0;
    for (auto _ : state) {
        dm.TableFactRgl->Close();
        dm.TableFactHfd->Close();
        dm.Openen({dm.TableFactRgl});
        dm.TableFactHfd->Locate(QStringLiteral("Nummer"), 90000);
        rijen = 0;
        som = 0;
        for (dm.TableFactRgl->First(); !dm.TableFactRgl->Eof(); dm.TableFactRgl->Next()) {
            ++rijen;
            som += dm.TableFactRgl->FieldByName(QStringLiteral("Bedrag"))->AsFloat() +
                   dm.TableFactRgl->FieldByName(QStringLiteral("TotaalOpperVlak"))->AsFloat();
        }
    }
    state.counters["rijen"] = rijen;
    state.counters["som"] = som;
    hostrelRegelsSom = som;
}
BENCHMARK(BM_HostrelRegels)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_HostrelRegelsSql(benchmark::State& state)
{
    rix::db::Database& db = *module().dm->RixDatabase;
    rix::db::Statement lees(db,
                            QStringLiteral("SELECT * FROM fctrglHo WHERE Nummer = ? ORDER BY "
                                           "Nummer, VolgNummer"),
                            QStringLiteral("fctrglHo"));
    int rijen = 0;
    double som = 0;
    for (auto _ : state) {
        rijen = 0;
        som = 0;
        for (lees.exec({90000}); lees.next();) {
            ++rijen;
            // every column into a plain value, as a dataset row holds them
            QVariant waarden[21];
            for (int i = 0; i < 21; ++i)
                waarden[i] = lees.value(i);
            if (!waarden[7].toString().trimmed().isEmpty())
                continue;
            const double l = waarden[16].toDouble(), b = waarden[17].toDouble();
            const double prijs = waarden[4].toDouble();
            const double opp = l != 0 && b != 0 ? rix::clients::offers::BerekenOppervlak(l, b) : 0;
            som += opp * waarden[5].toDouble();
            som += prijs == 0 ? waarden[20].toDouble()
                              : rix::clients::offers::BerekenRegelBedrag(
                                    waarden[19].toString(), l, b, waarden[18].toDouble(),
                                    waarden[5].toDouble(), prijs, waarden[6].toDouble());
        }
    }
    state.counters["rijen"] = rijen;
    state.counters["som"] = som;
    if (hostrelRegelsSom && std::abs(*hostrelRegelsSom - som) > 0.005)
        state.SkipWithError("de som van de regels verschilt van die van de dataset");
}
BENCHMARK(BM_HostrelRegelsSql)->Unit(benchmark::kMillisecond)->Iterations(5);

// The order as stored, header and lines: the save and the bare job must leave the same.
QList<QVariantList> orderStand(rix::db::Database& db)
{
    QList<QVariantList> uit;
    for (const char* sql : {"SELECT * FROM fcthfdHo WHERE Nummer = ?",
                            "SELECT * FROM fctrglHo WHERE Nummer = ? ORDER BY VolgNummer"}) {
        rix::db::Statement lees(db, QString::fromLatin1(sql));
        for (lees.exec({Order254}); lees.next();) {
            QVariantList rij;
            for (int i = 0; i < lees.columnCount(); ++i)
                rij << lees.value(i);
            uit << rij;
        }
    }
    return uit;
}

// The same job plainly: the header's and lines' values as stored, the debtor and article held,
// the status checked, the header updated and the lines written again, in one transaction.
class KaleOrderOpslag
{
public:
    explicit KaleOrderOpslag(rix::db::Database& db)
        : db_(db),
          kop_(db,
               QStringLiteral("UPDATE fcthfdHo SET BTWHoog = ?, BTWLaag = ?, KredietBeperking = ?, "
                              "Status = 1 WHERE Nummer = ?"),
               QStringLiteral("fcthfdHo")),
          weg_(db, QStringLiteral("DELETE FROM fctrglHo WHERE Nummer = ?"),
               QStringLiteral("fctrglHo")),
          // the program holds the debtor and the article the order names
          debiteur_(db, QStringLiteral("SELECT 1 AS n FROM Debprs WHERE DebiteurNummer = ?"),
                    QStringLiteral("Debprs")),
          artikel_(db, QStringLiteral("SELECT 1 AS n FROM art WHERE Kode = ?"),
                   QStringLiteral("art")),
          // and refuses an order invoiced since it was read
          status_(db,
                  QStringLiteral("SELECT COALESCE(Status, 0) AS s FROM fcthfdHo WHERE Nummer = ?"),
                  QStringLiteral("fcthfdHo")),
          schrijf_(db,
                   QStringLiteral("INSERT INTO fctrglHo (Nummer, VolgNummer, ArtikelNummer, "
                                  "ArtikelOmschrijving, Aantal, ValutaPrijs, BTWKode, Lengte, "
                                  "Breedte, PrijsEenheid, RegelPrijs) VALUES (?, ?, ?, ?, ?, ?, ?, "
                                  "?, ?, ?, ?)"),
                   QStringLiteral("fctrglHo"))
    {
    }
    // the rows as the order holds them, read once
    void leesRegels()
    {
        rix::db::Statement lees(db_,
                                QStringLiteral("SELECT Nummer, VolgNummer, ArtikelNummer, "
                                               "ArtikelOmschrijving, Aantal, ValutaPrijs, BTWKode, "
                                               "Lengte, Breedte, PrijsEenheid, RegelPrijs FROM "
                                               "fctrglHo WHERE Nummer = ? ORDER BY VolgNummer"),
                                QStringLiteral("fctrglHo"));
        for (lees.exec({Order254}); lees.next();) {
            QVariantList r;
            for (int i = 0; i < 11; ++i)
                r << lees.value(i);
            rijen_.push_back(r);
        }
    }
    bool heeftRegels() const { return !rijen_.empty(); }
    // empty, or what stopped it
    const char* opslaan()
    {
        rix::db::Transaction t(db_);
        if (!debiteur_.exec({1}).next() || !artikel_.exec({10}).next())
            return "de debiteur of het artikel ontbreekt";
        if (!status_.exec({Order254}).next() || status_.value(0).toInt() >= 3)
            return "de order is weg of gefactureerd";
        status_.finish();
        kop_.exec({21, 9, 1, Order254});
        weg_.exec({Order254});
        for (const QVariantList& r : rijen_)
            schrijf_.exec(r);
        t.Commit();
        return nullptr;
    }

private:
    rix::db::Database& db_;
    rix::db::Statement kop_, weg_, debiteur_, artikel_, status_, schrijf_;
    std::vector<QVariantList> rijen_;
};

// A change of a stored order of 254 lines saved, against the same job plainly: each round
// both sides, each on an empty log, so a change in the machine's load falls on both.
void BM_HostrelOrderOpslaan(benchmark::State& state)
{
    rix::db::Database& db = *module().dm->RixDatabase;
    rix::clients::offers::HostrelOrderOpslag opslag(db);
    KaleOrderOpslag kaal(db);
    Meting echt, kaalTijd;
    int regels = 0;
    QList<QVariantList> naOpslaan, naKaal;
    for (auto _ : state) {
        // the save alone: the order read and locked for a change beforehand
        opslag.Lees(Order254);
        opslag.BeginWijzigen();
        regels = int(opslag.Regels().size());
        legeLog(db);
        echt.begin();
        opslag.Opslaan(21, 9);
        echt.einde();
        naOpslaan = orderStand(db);
        if (!kaal.heeftRegels())
            kaal.leesRegels();

        legeLog(db);
        kaalTijd.begin();
        const char* fout = kaal.opslaan();
        kaalTijd.einde();
        if (fout) {
            state.SkipWithError(fout);
            return;
        }
        naKaal = orderStand(db);
    }
    if (naKaal != naOpslaan)
        state.SkipWithError("de kale job laat een andere order na dan de opslag");
    state.counters["regels"] = regels;
    zetVerhoudingen(state, echt, kaalTijd);
}
BENCHMARK(BM_HostrelOrderOpslaan)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv);
}
