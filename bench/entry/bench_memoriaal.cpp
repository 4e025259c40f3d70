// Memorial entry against plain QtSql doing the same work in the same run. Ratios to meet:
// "&Opslaan" (checks, invoice passes, save, Initbedrag) of a 1,000-line booking with 500
// invoice lines within 2x of the same keyed look-ups and inserts in one transaction;
// "&Verwijderen" of it within 2x of per-row deletes in one transaction and reading the
// booking the form then shows (its lines whole, their totals); the two-page
// open-invoice search over 50,000 open items, opened and narrowed by a description, within
// 3x of the query with that WHERE and the two open amounts the list shows.
#include "data/globals.h"
#include "data/hoofddm.h"
#include "data/tables.h"
#include "entry/bench_boeking.h"
#include "entry/entry.h"
#include "entry/inbmem1_regels.h"
#include "entry/inbmem2.h"
#include "entry/zknfakt.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/ui/messages.h"
#include "support/benchmodule.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace
{

using bench_boeking::bereid;
using bench_boeking::JaResponder;
using bench_boeking::voer;

// Odd line numbers become invoice lines and even ones ledger lines, so 1,000 lines need invoices 1
// to 500. Raising this also needs more items for debtor 1200 in the fixture.
constexpr int Regels = 1000;
constexpr int OpenPosten = 50000;

// One fixture serves every benchmark below. The day-book code 30, year 2026 and period 3 occur
// both in the inserted rows and in the ZorgVoorBatch call, and have to stay equal.
struct Omgeving : BenchModule {
    JaResponder ja;
    Omgeving()
        : BenchModule([] {
              rix::data::registerTables();
              rix::entry::registerTables();
          })
    {
        rix::ui::setResponder(&ja);
        dm->RixBedrijfDatabase->Execute(
            QStringLiteral("INSERT INTO bdrksn (Nummer, Naam, RekeningDebiteur, "
                           "RekeningCrediteur, VEKDirectory) VALUES (1, 'Bench', '1300', "
                           "'1600', ?)"),
            {dir.path()});
        // Selects the register row inserted just above, whose Nummer is 1; the two numbers change
        // together.
        BedrijfsNummer = 1;
        rix::db::Database& db = *dm->RixDatabase;
        for (const char* sql :
             {"INSERT INTO dagbkn (Kode, Omschrijving, Dagboektype) VALUES (30, 'Memoriaal', "
              "'Memoriaal')",
              "INSERT INTO Grtbkrk (RekeningNummer, Omschrijving) VALUES ('4000', 'Kosten')",
              "INSERT INTO Grtbkrk (RekeningNummer, Omschrijving) VALUES ('1300', 'Deb')",
              "INSERT INTO Debprs (DebiteurNummer, Naam1) VALUES (1200, 'Jansen')"})
            db.Execute(QString::fromLatin1(sql));
        // 50,000 open items over 500 debtors; debtor 1200 has invoices 1..500 of 10,00
        db.Execute(QStringLiteral(
            "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 500) "
            "INSERT INTO Debprs (DebiteurNummer, Naam1) SELECT 2000 + x, 'Relatie ' || x FROM c"));
        // Item x gets invoice number x. For x = 3 that is debtor 1200 with "Abonnement 3"; for x =
        // 1001 it is debtor 2001 with "Onderhoud 1001", since 1001 % 3 = 2. Each has 10 booked and
        // nothing paid, so 10 is open.
        db.Execute(
            QStringLiteral(
                "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < ?) "
                "INSERT INTO Debop (DmDebnr, DmFaktnr, DmOmschr, DmBedr, DmBetBedr, DmValBedr, "
                "DmValBetBedr) SELECT CASE WHEN x <= 500 THEN 1200 ELSE 2000 + x % 500 END, x, "
                "CASE x % 3 WHEN 0 THEN 'Abonnement ' || x WHEN 1 THEN 'Levering ' || x ELSE "
                "'Onderhoud ' || x END, 10, 0, 10, 0 FROM c"),
            {OpenPosten});
        db.Execute(QStringLiteral(
            "INSERT INTO Memhfd (Dagboekkode, Boekjaar, Periode) VALUES (30, 2026, 3)"));
        // Opened after the inserts above, so the Memhfd row is already there, and before the batch
        // call, which works on the first of these tables.
        for (rix::db::Table* t : {dm->InbMemperdagboektabel, dm->InboekenMemhoofdtabel,
                                  dm->InboekenMemRegeltabel, dm->BowCredTable, dm->BowDebTable})
            t->Open();
        rix::entry::ZorgVoorBatch(*dm->InbMemperdagboektabel, 30, 2026, 3);
        form = new TInboekenMemboek2Form();
    }
    // Owned through a raw pointer: main deletes it in the clean-up, before the data module is
    // freed.
    TInboekenMemboek2Form* form;
    int volgnr = 1000;
};

// Built on the first call, which must come after the QApplication exists because the fixture
// creates a form. A failing constructor ends the program with its message, so nothing is measured
// on a half-filled database.
Omgeving& omgeving()
{
    try {
        static Omgeving o;
        return o;
    } catch (const std::exception& e) {
        qFatal("%s", e.what());
    }
}

// A new booking of 500 invoice lines of debtor 1200 and 500 ledger lines, entered through
// the rules.
void voerIn()
{
    Omgeving& o = omgeving();
    // Starts the new booking first; the lines appended below belong to it.
    o.form->NieuwBitBtnClick();
    rix::db::Table& r = *o.dm->InboekenMemRegeltabel;
    // Keeps attached controls from following each of the 1,000 lines; the EnableControls after the
    // loop must stay paired with it.
    r.DisableControls();
    for (int i = 1; i <= Regels; ++i) {
        r.Append();
        if (i % 2) {
            r.FieldByName(QStringLiteral("Debnr"))->SetAsInteger(1200);
            r.FieldByName(QStringLiteral("Faktnr"))->SetAsInteger((i + 1) / 2);
            r.FieldByName(QStringLiteral("CreditV"))->SetAsFloat(10);
        } else {
            r.FieldByName(QStringLiteral("Rekeningnummer"))->SetAsString(QStringLiteral("4000"));
            r.FieldByName(QStringLiteral("DebetV"))->SetAsFloat(10);
        }
        r.Post();
    }
    r.EnableControls();
}

void BM_OpslaanKaal(benchmark::State& state)
{
    bench_boeking::opslaanKaal(state, omgeving(), {30, "Memrg", "Memboek", Regels},
                               {"DebetV, CreditV, Debet, Credit", false, 10});
}

void BM_Opslaan(benchmark::State& state)
{
    // voerIn is passed uncalled, so the shared helper decides when a booking is entered.
    bench_boeking::opslaan(state, omgeving(), voerIn);
}

void BM_VerwijderenKaal(benchmark::State& state)
{
    // Both omgeving() calls give the same object, so the header table belongs to the fixture
    // passed beside it.
    bench_boeking::verwijderenKaal(state, omgeving(), voerIn, *omgeving().dm->InboekenMemhoofdtabel,
                                   {30, "Memrg", "Memboek", Regels},
                                   "DebetV, CreditV, Debet, Credit");
}

void BM_Verwijderen(benchmark::State& state)
{
    bench_boeking::verwijderen(state, omgeving(), voerIn, *omgeving().dm->InboekenMemhoofdtabel);
}

void BM_ZoekenKaal(benchmark::State& state)
{
    rix::db::Database& db = *omgeving().dm->RixDatabase;
    for (auto _ : state) {
        QSqlQuery q(db.connection());
        q.setForwardOnly(true);
        q.prepare(QStringLiteral(
            "SELECT O.DmDebnr, R.Naam1, O.DmFaktnr, O.DmFaktdat, O.DmOmschr, O.DmBedr, "
            "O.DmBetBedr, O.DmValKode, O.DmValKoers, O.DmValBedr, O.DmValBetBedr, "
            "O.DmBedr - O.DmBetBedr, O.DmValBedr - O.DmValBetBedr FROM Debop O, Debprs R WHERE "
            "R.DebiteurNummer = O.DmDebnr AND LOWER(O.DmOmschr) LIKE ? ORDER BY O.DmFaktnr, "
            "O.DmDebnr"));
        // Has to be lower case, because it is compared with LOWER(DmOmschr). It matches "Onderhoud
        // 11" and "Onderhoud 1001" but not "Onderhoud 2", which leaves far more than 256 matches.
        q.addBindValue(QStringLiteral("onderhoud 1%"));
        q.exec();
        int n = 0;
        // The count is tested before next(), so no 257th row is fetched. Both search benchmarks
        // must stop at the same number to stay comparable.
        while (n < 256 && q.next())
            ++n;
        benchmark::DoNotOptimize(n);
    }
}

void BM_Zoeken(benchmark::State& state)
{
    // The search form takes no arguments, so the fixture has to exist before it is made, also when
    // a filter runs this benchmark alone. Called here, its construction stays out of the timing.
    omgeving();
    for (auto _ : state) {
        // Creating and deleting the form is part of the measured time. No event loop runs in
        // between, so the narrowing must take effect in setText or in the reads that follow.
        auto* zoek = new TZoekenFaktuurForm();
        zoek->Paginas[0].omschrijving->setText(QStringLiteral("ONDERHOUD 1"));
        rix::db::Query& q = *zoek->ZoekFakDebopQuery;
        int n = 0;
        for (q.First(); n < 256 && !q.Eof(); q.Next())
            ++n;
        benchmark::DoNotOptimize(n);
        delete zoek;
    }
}

} // namespace

// Fixed counts keep the run short, as every save or delete uses up a booking of 1,000 lines; the
// searches change nothing and leave the count to the library.
BENCHMARK(BM_OpslaanKaal)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Opslaan)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_VerwijderenKaal)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Verwijderen)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ZoekenKaal)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Zoeken)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Must precede the creation of the QApplication, which reads it. A platform set by the caller
    // is kept; otherwise no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return runBenchmarks<QApplication>(argc, argv, [] {
        // The form goes before the data module whose tables it works on.
        delete omgeving().form;
        rix::data::freeHoofddatamodule();
    });
}
