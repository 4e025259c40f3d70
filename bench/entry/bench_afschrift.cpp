// Statement entry against plain QtSql doing the same work in the same run. Ratios to meet:
// filling the write-off table for a debtor with 2,000 open items while BowDeb holds 100,000
// rows within 2x of one INSERT ... SELECT with the pending sums joined from a grouped query
// (the same rows: the program's are compared with it);
// the opening balance over 200,000 of 1,000,000 ledger mutations within 2x of a raw sum of
// debit less credit over that account; "&Opslaan" of a 1,000-line statement within 2x of the
// same keyed look-ups and inserts in one transaction; "&Verwijderen" of it within 2x of the
// deletes in one transaction and reading the statement the form then shows (its lines whole,
// their totals).
#include "data/algemeentabelset.h"
#include "data/globals.h"
#include "data/hoofddm.h"
#include "data/tables.h"
#include "entry/afbmfakt_regels.h"
#include "entry/bench_boeking.h"
#include "entry/entry.h"
#include "entry/inbalg2.h"
#include "entry/inbalg2_regels.h"
#include "entry/inbmem1_regels.h"
#include "platform/db/database.h"
#include "platform/db/table.h"
#include "platform/ui/messages.h"
#include "processing/processing.h"
#include "support/benchmodule.h"

#include <QApplication>
#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace
{

using bench_boeking::bereid;
using bench_boeking::JaResponder;
using bench_boeking::voer;

constexpr int Regels = 1000;
constexpr int Posten = 2000;

void sql(rix::db::Database& db, const char* tekst, const QVariantList& w = {})
{
    db.Execute(QString::fromLatin1(tekst), w);
}

struct Omgeving : BenchModule {
    JaResponder ja;
    Omgeving()
        : BenchModule([] {
              rix::data::registerTables();
              rix::entry::registerTables();
              rix::processing::registerTables();
          })
    {
        rix::ui::setResponder(&ja);
        BedrijfsNummer = 1;
        rix::db::Database& db = *dm->RixDatabase;
        sql(db, "INSERT INTO dagbkn (Kode, Omschrijving, Dagboektype, GBRnummer) VALUES (20, "
                "'Bank', 'Bank', '1100')");
        sql(db, "INSERT INTO Grtbkrk (RekeningNummer, Omschrijving) VALUES ('4000', 'Kosten')");
        sql(db, "INSERT INTO Grtbkrk (RekeningNummer, Omschrijving) VALUES ('1300', 'Deb')");
        sql(db, "INSERT INTO Debprs (DebiteurNummer, Naam1) VALUES (1200, 'Jansen')");
        // debtor 1200: 2,000 open items of 10,00; 100,000 rows in transit, 2,000 of them on
        // its invoices (2,50 each), the rest on other debtors
        sql(db,
            "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < ?) "
            "INSERT INTO Debop (DmDebnr, DmFaktnr, DmFaktdat, DmOmschr, DmBedr, DmBetBedr, "
            "DmValBedr, DmValBetBedr) SELECT 1200, x, '2026-01-01', 'Factuur ' || x, 10, 0, 10, "
            "0 FROM c",
            {Posten});
        sql(db,
            "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 100000) "
            "INSERT INTO BowDeb (Dagboekkode, Boekjaar, Periode, Afschriftnr, Afschriftvolgnr, "
            "DmDebnr, DmFaktnr, DmBedr, DmValBedr) SELECT 20, 2025, 1 + x % 12, x, 1, "
            "CASE WHEN x <= ? THEN 1200 ELSE 3000 + x % 997 END, x, 2.5, 2.5 FROM c",
            {Posten});
        // 1,000,000 ledger mutations, 200,000 on the bank account
        sql(db, "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < "
                "1000000) INSERT INTO gmmut (Dagboekkode, Boekjaar, Periode, Boekstuknr, Volgnr, "
                "Rekeningnummer, Type, BedragNL) SELECT 20, 2025, 1 + x % 12, x, 0, CASE WHEN x "
                "% 5 = 0 THEN '1100' ELSE '4000' END, CASE WHEN x % 2 = 0 THEN 'D' ELSE 'C' END, "
                "x % 100 FROM c");
        rix::data::kiesAlgemeenTabelSet(rix::data::AlgemeenBoek::Bank, false);
        dm->InbAlgemeenperdagboektabel->SetTableName(AlgemeenHoofdPerDagboekTabel);
        dm->InboekenAlgemeenhoofdtabel->SetTableName(AlgemeenHoofdTabel);
        dm->InboekenAlgemeenRegeltabel->SetTableName(AlgemeenRegelTabel);
        for (rix::db::Table* t :
             {dm->InbAlgemeenperdagboektabel, dm->InboekenAlgemeenhoofdtabel,
              dm->InboekenAlgemeenRegeltabel, dm->BowCredTable, dm->BowDebTable})
            t->Open();
        rix::entry::ZorgVoorBatch(*dm->InbAlgemeenperdagboektabel, 20, 2026, 3);
        form = new TInboekenAlgemeen2Form();
    }
    TInboekenAlgemeen2Form* form;
    int volgnr = 1000;
};

Omgeving& omgeving()
{
    try {
        static Omgeving o;
        return o;
    } catch (const std::exception& e) {
        qFatal("%s", e.what());
    }
}

// ---------------------------------------------------------------- the write-off table

// The fill in one statement, as the program fills it: a foreign item in its own currency at
// its rate (the currency's, else its own, 0 as 1), texts cut to their columns.
void vulKaal(rix::db::Database& db)
{
    db.StartTransaction();
    sql(db, "DELETE FROM TmpAfbOp");
    sql(db,
        "INSERT INTO TmpAfbOp (Selecteren, Nummer, Naam, Faktnr, Faktdat, Omschr, Faktbedrag, "
        "Betaald, Openstaand, Betaling, Valutakode, Valuta_afkorting, Valutakoers, ValutaPer) "
        "SELECT 0, o.DmDebnr, substr(r.Naam1, 1, 40), o.DmFaktnr, o.DmFaktdat, "
        "substr(o.DmOmschr, 1, 30), o.f, o.b + COALESCE(b.s, 0), o.f - o.b - COALESCE(b.s, 0), "
        "0, COALESCE(o.DmValKode, 0), CASE WHEN v.Kode IS NULL THEN 'EURO' ELSE "
        "substr(v.Afkorting, 1, 10) END, CASE WHEN o.DmValKode IS NULL THEN 1 WHEN v.Kode IS "
        "NOT NULL THEN v.VerkoopKoers WHEN o.DmValKoers = 0 THEN 1 ELSE o.DmValKoers END, CASE "
        "WHEN o.DmValKode IS NULL THEN 1 WHEN v.Kode IS NOT NULL THEN v.Per WHEN o.DmValPer = 0 "
        "THEN 1 ELSE o.DmValPer END FROM (SELECT *, CASE WHEN COALESCE(DmValKode, 0) <> 0 THEN "
        "DmValBedr ELSE DmBedr END AS f, CASE WHEN COALESCE(DmValKode, 0) <> 0 THEN "
        "DmValBetBedr ELSE DmBetBedr END AS b FROM Debop WHERE DmDebnr = ?) o LEFT JOIN Debprs r "
        "ON r.DebiteurNummer = o.DmDebnr LEFT JOIN valuta v ON v.Kode = o.DmValKode LEFT JOIN "
        "(SELECT DmFaktnr, SUM(DmValBedr) AS s FROM BowDeb WHERE DmDebnr = ? GROUP BY DmFaktnr) "
        "b ON b.DmFaktnr = o.DmFaktnr WHERE o.f - o.b - COALESCE(b.s, 0) <> 0",
        {1200, 1200});
    db.Commit();
}

// TmpAfbOp as text, row by row, amounts to four places.
QStringList afbInhoud(rix::db::Database& db)
{
    QSqlQuery q = bereid(
        db, "SELECT Selecteren, Nummer, Naam, Faktnr, Faktdat, Omschr, printf('%.4f', "
            "Faktbedrag), printf('%.4f', Betaald), printf('%.4f', Openstaand), printf('%.4f', "
            "Betaling), Valutakode, Valuta_afkorting, Valutakoers, ValutaPer FROM TmpAfbOp ORDER "
            "BY Nummer, Faktnr");
    q.exec();
    QStringList uit;
    while (q.next()) {
        QStringList rij;
        for (int i = 0; i < 14; ++i)
            rij << q.value(i).toString();
        uit << rij.join(u'|');
    }
    return uit;
}

void BM_VullenKaal(benchmark::State& state)
{
    rix::db::Database& db = *omgeving().dm->RixDatabase;
    rix::entry::SchrijfAfbRijen(db, {}); // the work table exists
    for (auto _ : state)
        vulKaal(db);
}

void BM_Vullen(benchmark::State& state)
{
    Omgeving& o = omgeving();
    for (auto _ : state) {
        const QStringList fouten = rix::entry::VulTmpAfbOp(*o.dm, rix::data::Zijde::Debiteur, 1200);
        if (!fouten.isEmpty())
            state.SkipWithError("rows refused");
    }
    // the same rows as the plain fill's
    rix::db::Database& db = *o.dm->RixDatabase;
    const QStringList programma = afbInhoud(db);
    vulKaal(db);
    if (programma.size() != Posten || programma != afbInhoud(db))
        state.SkipWithError("not the plain fill's rows");
}

// ---------------------------------------------------------------- opening balance

void BM_BeginSaldoKaal(benchmark::State& state)
{
    rix::db::Database& db = *omgeving().dm->RixDatabase;
    for (auto _ : state) {
        // debit less credit, as the proposal sums them
        QSqlQuery q = bereid(db, "SELECT SUM(CASE WHEN Type IN ('D', 'd') THEN BedragNL ELSE "
                                 "-BedragNL END) FROM gmmut WHERE Rekeningnummer = ?");
        voer(q, {QStringLiteral("1100")});
        q.next();
        benchmark::DoNotOptimize(q.value(0).toDouble());
    }
}

void BM_BeginSaldo(benchmark::State& state)
{
    rix::db::Database& db = *omgeving().dm->RixDatabase;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            rix::entry::BeginSaldoVoorstel(db, AlgemeenHoofdTabel, {20, 2026, 3, 1}));
}

// ---------------------------------------------------------------- save and delete

// A new statement of 500 invoice lines of debtor 1200 and 500 ledger lines, through the rules.
void voerIn()
{
    Omgeving& o = omgeving();
    o.form->InvoegenBitBtnClick();
    rix::db::Table& r = *o.dm->InboekenAlgemeenRegeltabel;
    r.DisableControls();
    for (int i = 1; i <= Regels; ++i) {
        r.Append();
        if (i % 2) {
            r.FieldByName(QStringLiteral("Debnr"))->SetAsInteger(1200);
            r.FieldByName(QStringLiteral("Faktnr"))->SetAsInteger((i + 1) / 2);
            r.FieldByName(QStringLiteral("OntvangstV"))->SetAsFloat(1);
        } else {
            r.FieldByName(QStringLiteral("Rekeningnummer"))->SetAsString(QStringLiteral("4000"));
            r.FieldByName(QStringLiteral("UitGaveV"))->SetAsFloat(1);
        }
        r.Post();
    }
    r.EnableControls();
    rix::db::Table& h = *o.dm->InboekenAlgemeenhoofdtabel;
    h.Edit();
    h.FieldByName(QStringLiteral("EindSaldo"))
        ->SetAsFloat(h.FieldByName(QStringLiteral("BeginSaldo"))->AsFloat());
    h.Post();
}

void BM_OpslaanKaal(benchmark::State& state)
{
    bench_boeking::opslaanKaal(state, omgeving(), {20, "bnkbkrg", "bnkboek", Regels},
                               {"OntvangstV, UitGaveV, Ontvangst, Uitgave", true, 1});
}

void BM_Opslaan(benchmark::State& state)
{
    bench_boeking::opslaan(state, omgeving(), voerIn);
}

void BM_VerwijderenKaal(benchmark::State& state)
{
    bench_boeking::verwijderenKaal(
        state, omgeving(), voerIn, *omgeving().dm->InboekenAlgemeenhoofdtabel,
        {20, "bnkbkrg", "bnkboek", Regels}, "OntvangstV, UitGaveV, Ontvangst, Uitgave");
}

void BM_Verwijderen(benchmark::State& state)
{
    bench_boeking::verwijderen(state, omgeving(), voerIn,
                               *omgeving().dm->InboekenAlgemeenhoofdtabel);
}

} // namespace

BENCHMARK(BM_VullenKaal)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Vullen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BeginSaldoKaal)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BeginSaldo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpslaanKaal)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Opslaan)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_VerwijderenKaal)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Verwijderen)->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return runBenchmarks<QApplication>(argc, argv, [] {
        delete omgeving().form;
        rix::data::freeHoofddatamodule();
    });
}
