// A bank period of 5,000 lines: 2,500 ledger lines on one account with one date and no invoice
// number (every mutation on one key) and 2,500 receipts that each settle an open item in full,
// processed end to end, against a bare INSERT ... SELECT of the same gmmut, DebHist and history
// rows in one transaction. The processing may take at most 10x.
#include "benchbedrijf.h"
#include "processing/verwalg_regels.h"

using namespace rix::processing;

namespace
{

constexpr int Afschriften = 50;
constexpr int RegelsPerAfschrift = 100; // even lines on the ledger, odd ones receipts

struct BankEnv : BenchBedrijf {
    BankEnv()
    {
        db.Execute("INSERT INTO dagbkn (Kode, Omschrijving, Afkorting, Dagboektype, GBRnummer) "
                   "VALUES (30, 'Bank', 'BNK', 'Bank', '1100')");
        for (const char* rek : {"1100", "1300", "8000"})
            db.Execute("INSERT INTO Grtbkrk (RekeningNummer, Omschrijving, VerdichtingsKode) "
                       "VALUES (?, 'Rekening', 4)",
                       {QString::fromLatin1(rek)});
    }

    void vulJournaal()
    {
        db.Execute("INSERT INTO bnkhfd (Dagboekkode, Boekjaar, Periode, Afgedrukt) VALUES (30, "
                   "2024, 3, 'J')");
        db.Execute("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < ?) "
                   "INSERT INTO bnkboek (Dagboekkode, Boekjaar, Periode, Afschriftnr, "
                   "Rekeningnummer, BeginSaldo, EindSaldo) SELECT 30, 2024, 3, x, '1100', 0, ? "
                   "FROM c",
                   {Afschriften, 100.0 * RegelsPerAfschrift});
        const QString lijnen =
            "WITH RECURSIVE c(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM c WHERE x < ?) ";
        db.Execute(lijnen +
                       "INSERT INTO bnkbkrg (Dagboekkode, Boekjaar, Periode, Afschriftnr, "
                       "Afschriftvolgnr, Datum, Rekeningnummer, Debnr, Faktnr, Ontvangst, "
                       "OntvangstV, Omschrijving) SELECT 30, 2024, 3, x / ? + 1, x % ? + 1, "
                       "'2024-03-15', CASE WHEN x % 2 = 0 THEN '8000' ELSE '1300' END, CASE WHEN "
                       "x % 2 = 1 THEN x % 500 + 1 END, CASE WHEN x % 2 = 1 THEN 200000 + x END, "
                       "100, 100, 'Ontvangst' FROM c",
                   {Afschriften * RegelsPerAfschrift - 1, RegelsPerAfschrift, RegelsPerAfschrift});
        db.Execute(lijnen + "INSERT INTO Debop (DmDebnr, DmFaktnr, DmFaktdat, DmBedr, DmValBedr) "
                            "SELECT x % 500 + 1, 200000 + x, '2024-02-01', 100, 100 FROM c "
                            "WHERE x % 2 = 1",
                   {Afschriften * RegelsPerAfschrift - 1});
    }

    void leeg()
    {
        for (const char* t : {"gmmut", "Debop", "DebHist", "HmHFbkmg", "HmRGbkmg", "bnkhfd",
                              "bnkboek", "bnkbkrg", "BowDeb"})
            db.Execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    }
};

BankEnv& bankEnv()
{
    static BankEnv e;
    return e;
}

void BM_VerwerkenBankboek(benchmark::State& state)
{
    for (auto _ : state) {
        BankEnv& e = opnieuw(state, bankEnv());
        AfschriftVerwerking v(e.db,
                              AfschriftVerwerking::algemeen(
                                  rix::data::algemeenTabelSet(rix::data::AlgemeenBoek::Bank, true)),
                              {"1300", "1600", "8950", "8900"});
        Vragen vragen{[](const Melding&) {},
                      [](const Journaalperiode&, const Datumvraag&) { return QDate(2024, 3, 31); },
                      [] { return QDateTime(QDate(2024, 4, 1), QTime(9, 0)); }};
        verwerkPeriode(e.db, v, {30, 2024, 3, "Bank"}, vragen);
    }
    state.counters["gmmut"] = bankEnv().db.SelectValue("SELECT COUNT(*) AS n FROM gmmut").toInt();
    state.counters["open"] = bankEnv().db.SelectValue("SELECT COUNT(*) AS n FROM Debop").toInt();
}
BENCHMARK(BM_VerwerkenBankboek)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BankInsertSelect(benchmark::State& state)
{
    for (auto _ : state) {
        BankEnv& e = opnieuw(state, bankEnv());
        rix::db::Transaction t(e.db);
        e.db.Execute("INSERT INTO gmmut (Rekeningnummer, Boekstukdatum, Boekstuknr, Volgnr, "
                     "Dagboekkode, Boekjaar, Periode, BedragNL, BedragV, Omschrijving, Aantal, "
                     "Boeksoort, Valutakoers, ValutaPer, Type) SELECT Rekeningnummer, Datum, "
                     "Faktnr, Afschriftnr * 1000 + Afschriftvolgnr, Dagboekkode, Boekjaar, "
                     "Periode, Ontvangst, OntvangstV, Omschrijving, 0, 'BNK', 1, 1, 'C' FROM "
                     "bnkbkrg WHERE Debnr IS NULL");
        e.db.Execute("INSERT INTO DebHist (HdDebnr, HdFaktnr, HdVolgNr, HdFaktdat, HdOmschr, "
                     "HdBedr, HdValBedr, HdValKoers, HdValPer) SELECT Debnr, Faktnr, 0, Datum, "
                     "Omschrijving, -Ontvangst, -OntvangstV, 1, 1 FROM bnkbkrg WHERE Debnr IS "
                     "NOT NULL");
        e.db.Execute("INSERT INTO HmRGbkmg (DatumVerwerking, TijdVerwerking, Type, "
                     "Afschriftvolgnr, Dagboekkode, Boekjaar, Periode, Afschriftnr, Datum, "
                     "RekeningNummer, Debnr, Faktnr, Ontvangst, OntvangstV, Omschrijving, Status) "
                     "SELECT '2024-04-01', '09:00:00', 'B', Afschriftvolgnr, Dagboekkode, "
                     "Boekjaar, Periode, Afschriftnr, Datum, Rekeningnummer, Debnr, Faktnr, "
                     "Ontvangst, OntvangstV, Omschrijving, 20 FROM bnkbkrg");
        e.db.Execute(
            "INSERT INTO HmHFbkmg (DatumVerwerking, TijdVerwerking, Type, Dagboekkode, "
            "Boekjaar, Periode, Afschriftnr, BeginSaldo, EindSaldo, Rekeningnummer, "
            "Status) SELECT '2024-04-01', '09:00:00', 'B', Dagboekkode, Boekjaar, "
            "Periode, Afschriftnr, BeginSaldo, EindSaldo, Rekeningnummer, 20 FROM bnkboek");
        t.Commit();
    }
}
BENCHMARK(BM_BankInsertSelect)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
