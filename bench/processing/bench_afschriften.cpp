// A bank period of 5,000 lines: 2,500 ledger lines on one account with one date and no invoice
// number (every mutation on one key) and 2,500 receipts that each settle an open item in full,
// processed end to end, against the same job as plain SQL in one transaction: the ledger
// lines into gmmut, the open items paid in full deleted (a part payment raised), the payments
// into the debtor history, the journal's account and the debtors' account each one collective
// row, both history tables, and the journal's lines, statements and period row deleted. After
// each iteration the counts and sums of those tables must be the ones the first iteration
// left. Each side times Passen passes. The same run over a period of 200,000 lines is timed
// once for the memory it holds (counter geheugen_mb: its peak over what was resident before
// it), at most 300 MB.
#include "benchbedrijf.h"
#include "processing/verwalg_regels.h"
#include "support/geheugen.h"

#include <malloc.h>

using namespace rix::processing;

namespace
{

constexpr int RegelsPerAfschrift = 100; // even lines on the ledger, odd ones receipts
constexpr int Passen = 12;              // timed passes of the 5,000 lines, each side

struct BankEnv : BenchBedrijf {
    const int Afschriften;
    explicit BankEnv(int afschriften = 50) : Afschriften(afschriften)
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

    QStringList uitkomst()
    {
        return tellingen(
            {QStringLiteral("SELECT COUNT(*), %1, %2, COUNT(DISTINCT Rekeningnummer), "
                            "SUM(COALESCE(VerdichtingsKode, -1)), COUNT(DISTINCT Boekstukdatum), "
                            "COUNT(DISTINCT Volgnr), COUNT(Boekstuknr), SUM(Boekstuknr) FROM gmmut")
                 .arg(centen("CASE WHEN Type = 'D' THEN BedragNL ELSE 0 END"),
                      centen("CASE WHEN Type = 'C' THEN BedragNL ELSE 0 END")),
             QStringLiteral("SELECT COUNT(*), %1, %2 FROM Debop")
                 .arg(centen("DmBedr"), centen("DmBetBedr")),
             QStringLiteral("SELECT COUNT(*), %1, %2, SUM(HdFaktnr) FROM DebHist")
                 .arg(centen("HdBedr"), centen("HdValBedr")),
             QStringLiteral("SELECT COUNT(*), %1 FROM HmRGbkmg").arg(centen("Ontvangst")),
             QStringLiteral("SELECT COUNT(*), %1 FROM HmHFbkmg").arg(centen("EindSaldo")),
             QStringLiteral("SELECT (SELECT COUNT(*) FROM bnkhfd) + (SELECT COUNT(*) FROM "
                            "bnkboek) + (SELECT COUNT(*) FROM bnkbkrg) AS n")});
    }
};

void kaalBank(BankEnv& e);

BankEnv& bankEnv()
{
    static BankEnv e;
    static const bool warm = (opwarmen(e, kaalBank), true);
    (void)warm;
    return e;
}

BankEnv& grootBankEnv()
{
    static BankEnv e(2000); // 200,000 lines
    return e;
}

// Processes the bank period of `e`, checked against the first iteration. With `geheugen` the
// counter geheugen_mb is the most resident memory a run added (its peak over what was resident
// before); that run starts with the freed memory handed back to the system, so it pays for
// faulting its pages in again, which the timed row (and its plain SQL) does not.
void verwerkenBankboek(benchmark::State& state, BankEnv& env, bool geheugenMeten)
{
    double piek = 0;
    for (auto _ : state) {
        BankEnv& e = opnieuw(state, env);
        state.PauseTiming();
        GeheugenPiek geheugen;
        if (geheugenMeten && !geheugen.begin()) {
            state.SkipWithError("de piek van het geheugen kan niet worden teruggezet");
            break;
        }
        state.ResumeTiming();
        AfschriftVerwerking v(e.db,
                              AfschriftVerwerking::algemeen(
                                  rix::data::algemeenTabelSet(rix::data::AlgemeenBoek::Bank, true)),
                              {"1300", "1600", "8950", "8900"});
        Vragen vragen{[](const Melding&) {},
                      [](const Journaalperiode&, const Datumvraag&) { return QDate(2024, 3, 31); },
                      [] { return QDateTime(QDate(2024, 4, 1), QTime(9, 0)); }};
        verwerkPeriode(e.db, v, {30, 2024, 3, "Bank"}, vragen);
        state.PauseTiming();
        if (geheugenMeten)
            piek = std::max(piek, geheugen.mb());
        state.ResumeTiming();
        if (!klopt(state, e))
            break;
    }
    if (geheugenMeten)
        state.counters["geheugen_mb"] = piek;
    state.counters["gmmut"] = env.db.SelectValue("SELECT COUNT(*) AS n FROM gmmut").toInt();
    state.counters["open"] = env.db.SelectValue("SELECT COUNT(*) AS n FROM Debop").toInt();
}

void BM_VerwerkenBankboek(benchmark::State& state)
{
    verwerkenBankboek(state, bankEnv(), false);
}
// A pass takes about 50 ms: both sides time Passen of them, so a busy moment of the machine
// weighs on one pass of many rather than on the ratio.
BENCHMARK(BM_VerwerkenBankboek)->Unit(benchmark::kMillisecond)->Iterations(Passen);

// The same run over a period forty times the size: its memory stays within 300 MB.
void BM_VerwerkenBankboek200k(benchmark::State& state)
{
    verwerkenBankboek(state, grootBankEnv(), true);
}
BENCHMARK(BM_VerwerkenBankboek200k)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(1);

// The job in plain SQL, in one transaction.
void kaalBank(BankEnv& e)
{
    rix::db::Transaction t(e.db);
    const QString periode =
        QStringLiteral(" l.Dagboekkode = 30 AND l.Boekjaar = 2024 AND l.Periode = 3");
    const QString gmmut = QStringLiteral(
        "INSERT INTO gmmut (Rekeningnummer, Boekstukdatum, Boekstuknr, Volgnr, Dagboekkode, "
        "Boekjaar, Periode, BedragNL, BedragV, Omschrijving, Aantal, VerdichtingsKode, "
        "Kostenplaats, Kostendrager, Boeksoort, Valutakoers, ValutaPer, Type) ");
    // the ledger lines: the receipt credit, else the expense debit, numbered in their key
    // from the first free number on, as the program numbers them; no invoice number is 0
    e.db.Execute(
        gmmut +
        "SELECT l.Rekeningnummer, l.Datum, COALESCE(l.Faktnr, 0), COALESCE((SELECT MAX(m.Volgnr) + "
        "1 FROM gmmut m WHERE m.Rekeningnummer = l.Rekeningnummer AND m.Boekstukdatum "
        "= l.Datum AND m.Boekstuknr = COALESCE(l.Faktnr, 0)), 0) + ROW_NUMBER() OVER (PARTITION "
        "BY l.Rekeningnummer, l.Datum, COALESCE(l.Faktnr, 0) ORDER BY l.Afschriftnr, "
        "l.Afschriftvolgnr) - 1, l.Dagboekkode, l.Boekjaar, l.Periode, CASE WHEN "
        "COALESCE(l.Ontvangst, 0) <> 0 THEN l.Ontvangst ELSE l.Uitgave END, CASE "
        "WHEN COALESCE(l.Ontvangst, 0) <> 0 THEN l.OntvangstV ELSE l.UitGaveV END, "
        "l.Omschrijving, NULL, g.VerdichtingsKode, NULL, g.Kostendrager, 'BNK', "
        "COALESCE(l.Koers, 1), COALESCE(l.Per, 1), CASE WHEN COALESCE(l.Ontvangst, "
        "0) <> 0 THEN 'C' ELSE 'D' END FROM bnkbkrg l LEFT JOIN Grtbkrk g ON "
        "g.RekeningNummer = l.Rekeningnummer WHERE l.Debnr IS NULL AND l.Crednr IS "
        "NULL AND" +
        periode);
    // the payments into the debtor history, then the items they pay
    e.db.Execute("INSERT INTO DebHist (HdDebnr, HdFaktnr, HdVolgNr, HdFaktdat, HdOmschr, "
                 "HdBedr, HdValKode, HdValBedr, HdValKoers, HdValPer) SELECT l.Debnr, "
                 "l.Faktnr, COALESCE((SELECT MAX(h.HdVolgNr) + 1 FROM DebHist h WHERE "
                 "h.HdDebnr = l.Debnr AND h.HdFaktnr = l.Faktnr), 0), l.Datum, "
                 "l.Omschrijving, -(COALESCE(l.Ontvangst, 0) - COALESCE(l.Uitgave, 0)), "
                 "o.DmValKode, -(COALESCE(l.OntvangstV, 0) - COALESCE(l.UitGaveV, 0)), "
                 "COALESCE(l.Koers, 1), COALESCE(l.Per, 1) FROM bnkbkrg l JOIN Debop o ON "
                 "o.DmDebnr = l.Debnr AND o.DmFaktnr = l.Faktnr WHERE" +
                 periode);
    // what the period pays on each item, once: the lines have no index by item, and a
    // subquery per item would read the whole period for every one of them
    e.db.Execute("CREATE TEMP TABLE betaald (Debnr INTEGER, Faktnr INTEGER, Bedrag NUMERIC, "
                 "PRIMARY KEY (Debnr, Faktnr))");
    e.db.Execute("INSERT INTO betaald (Debnr, Faktnr, Bedrag) SELECT l.Debnr, l.Faktnr, "
                 "SUM(COALESCE(l.OntvangstV, 0) - COALESCE(l.UitGaveV, 0)) FROM bnkbkrg l "
                 "WHERE l.Debnr IS NOT NULL AND l.Faktnr IS NOT NULL AND" +
                 periode + " GROUP BY l.Debnr, l.Faktnr");
    const QString betaald =
        QStringLiteral("(SELECT p.Bedrag FROM betaald p WHERE p.Debnr = Debop.DmDebnr AND "
                       "p.Faktnr = Debop.DmFaktnr)");
    e.db.Execute("UPDATE Debop SET DmBetBedr = COALESCE(DmBetBedr, 0) + " + betaald +
                 ", DmValBetBedr = COALESCE(DmValBetBedr, 0) + " + betaald +
                 ", DmDatLBet = '2024-03-15' WHERE " + betaald + " <> DmValBedr");
    e.db.Execute("DELETE FROM Debop WHERE " + betaald + " = DmValBedr");
    e.db.Execute("DROP TABLE betaald");
    // the journal's account and the debtors' account, each one row on the asked date
    e.db.Execute(gmmut + "SELECT j.GBRnummer, '2024-03-31', 0, COALESCE((SELECT MAX(m.Volgnr) + 1 "
                         "FROM gmmut m WHERE m.Rekeningnummer = j.GBRnummer AND "
                         "m.Boekstukdatum = '2024-03-31' AND m.Boekstuknr = 0), 0), 30, 2024, 3, "
                         "ABS(SUM(b.BeginSaldo "
                         "- b.EindSaldo)), NULL, NULL, 0, MAX(g.VerdichtingsKode), 0, 0, 'BNK', "
                         "NULL, NULL, CASE WHEN SUM(b.BeginSaldo - b.EindSaldo) >= 0 THEN 'C' ELSE "
                         "'D' END FROM bnkboek b JOIN dagbkn j ON j.Kode = b.Dagboekkode LEFT JOIN "
                         "Grtbkrk g ON g.RekeningNummer = j.GBRnummer WHERE b.Dagboekkode = 30 AND "
                         "b.Boekjaar = 2024 AND b.Periode = 3 GROUP BY j.GBRnummer HAVING "
                         "SUM(b.BeginSaldo - b.EindSaldo) <> 0");
    e.db.Execute(gmmut +
                 "SELECT '1300', '2024-03-31', 0, COALESCE((SELECT MAX(m.Volgnr) + 1 FROM gmmut m "
                 "WHERE m.Rekeningnummer = '1300' AND "
                 "m.Boekstukdatum = '2024-03-31' AND m.Boekstuknr = 0), 0), 30, 2024, 3, "
                 "SUM(COALESCE(l.Ontvangst, "
                 "0) - COALESCE(l.Uitgave, 0)), NULL, NULL, 0, MAX(g.VerdichtingsKode), 0, "
                 "0, 'BNK', NULL, NULL, 'C' FROM bnkbkrg l LEFT JOIN Grtbkrk g ON "
                 "g.RekeningNummer = '1300' WHERE l.Debnr IS NOT NULL AND" +
                 periode + " HAVING SUM(COALESCE(l.Ontvangst, 0)) <> 0");
    e.db.Execute("INSERT INTO HmRGbkmg (DatumVerwerking, TijdVerwerking, Type, "
                 "Afschriftvolgnr, Dagboekkode, Boekjaar, Periode, Afschriftnr, Datum, "
                 "RekeningNummer, Debnr, Crednr, Faktnr, Koers, BTWKode, BTWBedrag, "
                 "Kostenplaats, Kostendrager, Omschrijving, AfbKode, Status, "
                 "WelTegenrekening, DatumTemp, Per, KostenplaatsOms, Ontvangst, Uitgave, "
                 "OntvangstV, UitgaveV) SELECT '2024-04-01', '09:00:00', 'B', "
                 "Afschriftvolgnr, Dagboekkode, Boekjaar, Periode, Afschriftnr, Datum, "
                 "Rekeningnummer, Debnr, Crednr, Faktnr, Koers, BtwKode, BtwBedrag, "
                 "Kostenplaats, Kostendrager, Omschrijving, AfbKode, 20, WelTegenrekening, "
                 "DatumTemp, Per, KostenplaatsOms, Ontvangst, Uitgave, OntvangstV, UitGaveV "
                 "FROM bnkbkrg l WHERE" +
                 periode);
    e.db.Execute("INSERT INTO HmHFbkmg (DatumVerwerking, TijdVerwerking, Type, Dagboekkode, "
                 "Boekjaar, Periode, Afschriftnr, BeginSaldo, EindSaldo, Rekeningnummer, "
                 "Status) SELECT '2024-04-01', '09:00:00', 'B', Dagboekkode, Boekjaar, "
                 "Periode, Afschriftnr, BeginSaldo, EindSaldo, Rekeningnummer, 20 FROM bnkboek "
                 "WHERE Dagboekkode = 30 AND Boekjaar = 2024 AND Periode = 3");
    e.db.Execute("DELETE FROM BowDeb WHERE Dagboekkode = 30 AND Boekjaar = 2024 AND Periode "
                 "= 3 AND (DmDebnr, DmFaktnr, Afschriftvolgnr) IN (SELECT Debnr, Faktnr, "
                 "Afschriftvolgnr FROM bnkbkrg WHERE Dagboekkode = 30 AND Boekjaar = 2024 AND "
                 "Periode = 3 AND Debnr IS NOT NULL AND Faktnr IS NOT NULL)");
    for (const char* tabel : {"bnkbkrg", "bnkboek", "bnkhfd"})
        e.db.Execute(QStringLiteral("DELETE FROM %1 WHERE Dagboekkode = 30 AND Boekjaar = "
                                    "2024 AND Periode = 3")
                         .arg(QLatin1String(tabel)));
    t.Commit();
}

void BM_BankInsertSelect(benchmark::State& state)
{
    for (auto _ : state) {
        BankEnv& e = opnieuw(state, bankEnv());
        kaalBank(e);
        if (!klopt(state, e))
            break;
    }
}
BENCHMARK(BM_BankInsertSelect)->Unit(benchmark::kMillisecond)->Iterations(Passen);

} // namespace
