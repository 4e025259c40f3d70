// A purchase period of 10,000 bookings of 5 lines (half the creditors with a counter account)
// processed end to end, against a bare INSERT ... SELECT of the same rows into gmmut, Credop,
// CredHist and both history tables in one transaction. The processing may take at most 8x.
#include "benchbedrijf.h"
#include "processing/verwinkvrk_regels.h"

#include <QApplication>

using namespace rix::processing;

namespace
{

constexpr int Boekingen = 10000;
constexpr int RegelsPerBoeking = 5;

struct Env : BenchBedrijf {
    Env()
    {
        db.Execute("INSERT INTO dagbkn (Kode, Omschrijving, Afkorting, Dagboektype, GBRnummer) "
                   "VALUES (10, 'Inkoop', 'INK', 'Inkoop', '1600')");
        for (const char* rek : {"1600", "1650", "4000", "4001", "4002", "4003", "4004"})
            db.Execute("INSERT INTO Grtbkrk (RekeningNummer, Omschrijving, VerdichtingsKode) "
                       "VALUES (?, 'Rekening', 4)",
                       {QString::fromLatin1(rek)});
        // creditors 1..1000, the even ones with a counter account of their own
        db.Execute("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < "
                   "1000) INSERT INTO Credprs (CrediteurNummer, Naam1, Tegenrekening) SELECT x, "
                   "'Crediteur ' || x, CASE WHEN x % 2 = 0 THEN '1650' END FROM c");
    }

    void vulJournaal()
    {
        db.Execute("INSERT INTO inkphfd (Dagboekkode, Boekjaar, Periode, Afgedrukt) VALUES (10, "
                   "2024, 3, 'J')");
        db.Execute("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < ?) "
                   "INSERT INTO inkpboek (Dagboekkode, Boekjaar, Periode, Mutatienr, "
                   "Crediteurnummer, Faktuurnummer, Faktuurdatum, Omschrijving, BedragNL) SELECT "
                   "10, 2024, 3, x, (x % 1000) + 1, 100000 + x, '2024-03-05', 'Inkoop ' || x, "
                   "? FROM c",
                   {Boekingen, 100.0 * RegelsPerBoeking});
        db.Execute("WITH RECURSIVE c(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM c WHERE x < ?) "
                   "INSERT INTO inkpbkrg (Dagboekkode, Boekjaar, Periode, Mutatienr, "
                   "Mutatievolgnr, RekeningNummer, Rekoms, Omschrijving, BedragNL, BTWKode) "
                   "SELECT 10, 2024, 3, x / ? + 1, x % ? + 1, '400' || (x % ?), 'Rekening', "
                   "'Regel', 100, 1 FROM c",
                   {Boekingen * RegelsPerBoeking - 1, RegelsPerBoeking, RegelsPerBoeking,
                    RegelsPerBoeking});
    }

    void leeg()
    {
        for (const char* t : {"gmmut", "Credop", "CredHist", "HmHfVkIk", "HmRgVkIk", "inkphfd",
                              "inkpboek", "inkpbkrg"})
            db.Execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    }
};

Env& env()
{
    static Env e;
    return e;
}

void BM_VerwerkenInkoopboek(benchmark::State& state)
{
    for (auto _ : state) {
        Env& e = opnieuw(state, env());
        InkoopVerkoopVerwerking v(e.db, InkoopVerkoopVerwerking::Inkoop, QString());
        Vragen vragen{[](const Melding&) {},
                      [](const Journaalperiode&, const Datumvraag&) { return QDate(2024, 3, 31); },
                      [] { return QDateTime(QDate(2024, 4, 1), QTime(9, 0)); }};
        verwerkPeriode(e.db, v, {10, 2024, 3, "Inkoop"}, vragen);
    }
    state.counters["gmmut"] = env().db.SelectValue("SELECT COUNT(*) AS n FROM gmmut").toInt();
}
BENCHMARK(BM_VerwerkenInkoopboek)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_InsertSelect(benchmark::State& state)
{
    for (auto _ : state) {
        Env& e = opnieuw(state, env());
        rix::db::Transaction t(e.db);
        e.db.Execute(
            "INSERT INTO gmmut (Rekeningnummer, Boekstukdatum, Boekstuknr, Volgnr, Dagboekkode, "
            "Boekjaar, Periode, BedragNL, Omschrijving, BTWKode, Boeksoort, Type) SELECT "
            "r.RekeningNummer, b.Faktuurdatum, b.Faktuurnummer, 0, r.Dagboekkode, r.Boekjaar, "
            "r.Periode, r.BedragNL, r.Omschrijving, r.BTWKode, 'INK', 'D' FROM inkpbkrg r JOIN "
            "inkpboek b ON b.Dagboekkode = r.Dagboekkode AND b.Boekjaar = r.Boekjaar AND "
            "b.Periode = r.Periode AND b.Mutatienr = r.Mutatienr");
        e.db.Execute("INSERT INTO gmmut (Rekeningnummer, Boekstukdatum, Boekstuknr, Volgnr, "
                     "Dagboekkode, Boekjaar, Periode, BedragNL, Omschrijving, Boeksoort, Type) "
                     "SELECT c.Tegenrekening, b.Faktuurdatum, b.Faktuurnummer, 0, b.Dagboekkode, "
                     "b.Boekjaar, b.Periode, b.BedragNL, b.Omschrijving, 'INK', 'C' FROM inkpboek "
                     "b JOIN Credprs c ON c.CrediteurNummer = b.Crediteurnummer WHERE "
                     "c.Tegenrekening IS NOT NULL");
        e.db.Execute("INSERT INTO Credop (CmCrednr, CmFaktnr, CmFaktdat, CmOmschr, CmBedr) "
                     "SELECT Crediteurnummer, Faktuurnummer, Faktuurdatum, Omschrijving, "
                     "BedragNL FROM inkpboek");
        e.db.Execute("INSERT INTO CredHist (HcCrednr, HcFaktnr, HcVolgNr, HcFaktdat, HcOmschr, "
                     "HcBedr) SELECT Crediteurnummer, Faktuurnummer, 0, Faktuurdatum, "
                     "Omschrijving, BedragNL FROM inkpboek");
        e.db.Execute("INSERT INTO HmHfVkIk (DatumVerwerking, TijdVerwerking, Boekjaar, Periode, "
                     "DagBoekkode, Crediteurnummer, Faktuurnummer, Faktuurdatum, Mutatienr, "
                     "Type, Omschrijving, BedragNL, Status) SELECT '2024-04-01', '09:00:00', "
                     "Boekjaar, Periode, Dagboekkode, Crediteurnummer, Faktuurnummer, "
                     "Faktuurdatum, Mutatienr, 'I', Omschrijving, BedragNL, 20 FROM inkpboek");
        e.db.Execute("INSERT INTO HmRgVkIk (DatumVerwerking, TijdVerwerking, Type, Dagboekkode, "
                     "Boekjaar, Periode, Mutatienr, Mutatievolgnr, RekeningNummer, Rekoms, "
                     "Omschrijving, BTWKode, BedragNL, Status) SELECT '2024-04-01', "
                     "'09:00:00', 'I', Dagboekkode, Boekjaar, Periode, Mutatienr, Mutatievolgnr, "
                     "RekeningNummer, Rekoms, Omschrijving, BTWKode, BedragNL, 20 FROM inkpbkrg");
        t.Commit();
    }
}
BENCHMARK(BM_InsertSelect)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
