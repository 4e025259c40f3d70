// Receipt linking of purchase entry (variant "4") against the plain data layer on the same
// rows in the same run. Ratios to meet: validating and filling a link against 100,000
// receipts while 200 links are cached within 3x of a bare prepared SELECT on WiBon by
// Bonnummer plus the CTGR look-up; saving a booking with 300 white and 200 green links within
// 2x of raw QtSql inserting the same link rows in one company transaction and updating the
// same receipts by key in one vek.sqlite transaction.
#include "data/boekingopslag.h"
#include "data/globals.h"
#include "data/hoofddm.h"
#include "data/tables.h"
#include "entry/entry.h"
#include "entry/faktuurlid.h"
#include "entry/vekbon_regels.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "support/benchmodule.h"

#include <QCoreApplication>
#include <QDir>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace rix::entry;

namespace
{

// Applies to white and green receipts alike, numbered 1 to 100,000 in each table.
constexpr int Bonnen = 100000;
// Links take receipt numbers from 1 upwards, so neither this count nor Groen may exceed Bonnen.
constexpr int Wit = 300;
constexpr int Groen = 200;

// Holds two databases: the company's, reached through dm, and vek.sqlite with the receipts.
// Members are destroyed in reverse order, so the temporary directory is removed only after
// koppeling and vek are gone.
struct Omgeving {
    QTemporaryDir dir;
    THoofddatamodule* dm;
    rix::db::Database vek;
    std::unique_ptr<BonnenKoppeling> koppeling;
    Omgeving()
    {
        rix::data::registerTables();
        rix::entry::registerTables();
        // Set before the data module and the link object are made, so both are created under this
        // variant.
        VariantKode = QStringLiteral("4");
        dm = rix::data::createHoofddatamodule();
        // This one directory goes both into the register row as VEKDirectory and into vek.SetPath,
        // so the program and the fixture work on the same receipts.
        const QString map = dir.filePath(QStringLiteral("vek"));
        QDir().mkpath(map);
        QDir().mkpath(dir.filePath(QStringLiteral("register")));
        dm->RixBedrijfDatabase->SetPath(dir.filePath(QStringLiteral("register")));
        dm->RixBedrijfDatabase->SetMustExist(false); // a scratch register, made here
        dm->RixBedrijfDatabase->Open();
        dm->RixBedrijfDatabase->CreateTable(QStringLiteral("bdrksn"));
        dm->RixBedrijfDatabase->Execute(
            QStringLiteral("INSERT INTO bdrksn (Nummer, Naam, VEKDirectory) VALUES (1, 'B', ?)"),
            {map});
        BedrijfsNummer = 1;
        QDir().mkpath(dir.filePath(QStringLiteral("1")));
        dm->RixDatabase->SetPath(dir.filePath(QStringLiteral("1")));
        dm->RixDatabase->SetMustExist(false);
        dm->RixDatabase->Open();
        dm->RixDatabase->CreateCompanyTables();
        rix::db::Database& db = *dm->RixDatabase;
        db.Execute(QStringLiteral("INSERT INTO dagbkn (Kode, Omschrijving, Dagboektype) VALUES "
                                  "(20, 'Inkopen', 'inkoop')"));
        db.Execute(QStringLiteral(
            "INSERT INTO Grtbkrk (RekeningNummer, Omschrijving) VALUES ('8000', 'Omzet')"));
        db.Execute(
            QStringLiteral("INSERT INTO Credprs (CrediteurNummer, Naam1) VALUES (1200, 'J')"));
        db.Execute(QStringLiteral(
            "INSERT INTO inkphfd (Dagboekkode, Boekjaar, Periode) VALUES (20, 2024, 3)"));

        vek.SetPath(map);
        vek.SetFileName(QStringLiteral("vek.sqlite"));
        vek.Open();
        for (const char* t : {"WiBon", "GrBon", "CTGR"})
            vek.CreateTable(QLatin1String(t));
        // Codes 1 to 10, exactly the range that 1 + x % 10 produces for the receipts below:
        // receipt 9 gets category 10 and receipt 10 gets category 1. The category look-up
        // therefore finds a row for every white receipt.
        vek.Execute(QStringLiteral(
            "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 10) "
            "INSERT INTO CTGR (Kode, omschrijving) SELECT x, 'Categorie ' || x FROM c"));
        vek.Execute(QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c "
                                   "WHERE x < ?) INSERT INTO WiBon (Bonnummer, CreNr, CreRekNr, "
                                   "CreCatKod, CreBedNL, CreValBed) SELECT x, 1200, '8000', "
                                   "1 + x % 10, 12.10, 12.10 FROM c"),
                    {Bonnen});
        vek.Execute(QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c "
                                   "WHERE x < ?) INSERT INTO GrBon (Bonnummer, CreNr, RekeningNr, "
                                   "BedragNl, ValutaBedrag) SELECT x, 1200, '8000', 12.10, 12.10 "
                                   "FROM c"),
                    {Bonnen});
        // Opened once the day-book, account, creditor and period rows are in place.
        dm->Inbinkperdagboektabel->Open();
        dm->Inboekeninkoophoofdtabel->Open();
        dm->InboekeninkoopRegeltabel->Open();
        koppeling = std::make_unique<BonnenKoppeling>(*dm, InkoopLid(), [] { return QString(); });
    }
};

Omgeving& omgeving()
{
    static Omgeving o;
    return o;
}

// Setting the number validates it and fills the link from the receipt; Post then adds the link to
// the cached ones.
void koppel(rix::db::Table& links, int bon)
{
    links.Append();
    links.FieldByName(QStringLiteral("Bonnummer"))->SetAsInteger(bon);
    links.Post();
}

// A new booking of one line with white links 1..wit and green links 1..groen, cached.
void boeking(int wit, int groen)
{
    Omgeving& o = omgeving();
    THoofddatamodule* dm = o.dm;
    // Edits still cached from the previous round are dropped before the stored rows are deleted,
    // so nothing of the old booking mixes with the new one.
    dm->Opslag().Annuleren(rix::data::InvoerLid::Inkoop);
    o.koppeling->Annuleren();
    for (const char* t : {"InvBnInk", "InvBnGr", "inkpbkrg", "inkpboek"})
        dm->RixDatabase->Execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    // Takes the marks of an earlier save off the receipts, so each round starts with unmarked
    // ones. This touches all 100,000 rows of both tables, so callers keep it out of the measured
    // time.
    o.vek.Execute(
        QStringLiteral("UPDATE WiBon SET CreValBedW = NULL, CreBedNLW = NULL, CreBoekStuk = NULL"));
    o.vek.Execute(QStringLiteral("UPDATE GrBon SET ValutaBedragWerkelijk = NULL, BedragNlWerkelijk "
                                 "= NULL, BoekStuk = NULL"));
    // The rows were deleted by direct SQL, so the table has to read again before a booking is
    // appended.
    dm->Inboekeninkoophoofdtabel->Refresh();
    auto& h = *dm->Inboekeninkoophoofdtabel;
    // The header is left unposted, while the line and the links below are posted one by one.
    h.Append();
    h.FieldByName(QStringLiteral("Crediteurnummer"))->SetAsInteger(1200);
    h.FieldByName(QStringLiteral("Faktuurnummer"))->SetAsInteger(7);
    h.FieldByName(QStringLiteral("BedragV"))->SetAsFloat(100);
    auto& r = *dm->InboekeninkoopRegeltabel;
    r.Append();
    r.FieldByName(QStringLiteral("RekeningNummer"))->SetAsString(QStringLiteral("8000"));
    r.FieldByName(QStringLiteral("BedragV"))->SetAsFloat(100);
    r.Post();
    // White and green numbers refer to separate tables, so receipt 1 can be linked once in each.
    // With counts of 0 the booking has its one line and no links.
    for (int i = 1; i <= wit; ++i)
        koppel(*o.koppeling->Wit, i);
    for (int i = 1; i <= groen; ++i)
        koppel(*o.koppeling->Groen, i);
}

// ---- validating and filling a link

void BM_BonZoekenKaal(benchmark::State& state)
{
    Omgeving& o = omgeving();
    // Both statements are prepared once, so the loop measures binding, running and reading only.
    QSqlQuery bon(o.vek.connection());
    bon.prepare(QStringLiteral("SELECT * FROM WiBon WHERE Bonnummer = ?"));
    QSqlQuery cat(o.vek.connection());
    cat.prepare(QStringLiteral("SELECT omschrijving FROM CTGR WHERE Kode = ?"));
    int n = 1000;
    for (auto _ : state) {
        // Starts at 1001, runs up to 100,000 and then returns to 1000. BM_BonKoppelen uses the
        // same cycle, so both sides read the same receipts in the same order.
        n = n >= Bonnen ? 1000 : n + 1;
        bon.bindValue(0, n);
        bon.exec();
        bon.next();
        cat.bindValue(0, bon.value(QStringLiteral("CreCatKod")));
        cat.exec();
        cat.next();
        benchmark::DoNotOptimize(cat.value(0));
        // Ends the read but keeps the statement prepared for the next round.
        bon.finish();
        cat.finish();
    }
}

void BM_BonKoppelen(benchmark::State& state)
{
    Omgeving& o = omgeving();
    // Only cached, not saved: these 200 links are the ones each new number is validated beside.
    boeking(200, 0);
    rix::db::Table& links = *o.koppeling->Wit;
    // A single link stays in edit for the whole loop and is never posted, so the cache remains at
    // 200 links however many rounds run.
    links.Append();
    rix::db::Field& nummer = *links.FieldByName(QStringLiteral("Bonnummer"));
    int n = 1000;
    for (auto _ : state) {
        // The cycle stays clear of receipts 1 to 200, which are already linked, and each round
        // sets a number different from the last.
        n = n >= Bonnen ? 1000 : n + 1;
        nummer.SetAsInteger(n); // validation and fill
    }
    // Drops the unfinished link, so it does not linger in the shared fixture.
    links.Cancel();
}

// ---- saving 300 white and 200 green links

void BM_OpslaanKaal(benchmark::State& state)
{
    Omgeving& o = omgeving();
    rix::db::Database& db = *o.dm->RixDatabase;
    for (auto _ : state) {
        state.PauseTiming();
        // Called for its clean-up of rows and marks. The booking it leaves in the cache is
        // discarded on the next line, because this side inserts its rows directly.
        boeking(0, 0);
        o.dm->Opslag().Annuleren(rix::data::InvoerLid::Inkoop);
        db.Execute(QStringLiteral("DELETE FROM InvBnInk"));
        db.Execute(QStringLiteral("DELETE FROM InvBnGr"));
        state.ResumeTiming();
        // One transaction for all 500 inserts; without it SQLite would commit each insert
        // separately and the comparison would measure those commits.
        db.StartTransaction();
        QSqlQuery wit(db.connection());
        // Only the sequence number and the receipt number vary, both equal to i; the other values
        // are literals in the statement.
        wit.prepare(QStringLiteral(
            "INSERT INTO InvBnInk (Dagboekkode, Boekjaar, Periode, Mutatienr, Mutatievolgnr, "
            "VolgnrBon, Bonnummer, CredCatKod, CredBedNLW, CredBedNL, CredBoekstuk, CredCatOms, "
            "CredValBed, CredValBedW, ProjectNr, CredNr, CredRekNr) VALUES "
            "(20, 2024, 3, 1, 1, ?, ?, 1, 100, 12.1, 7, 'Categorie', 12.1, 100, NULL, 1200, "
            "'8000')"));
        for (int i = 1; i <= Wit; ++i) {
            wit.bindValue(0, i);
            wit.bindValue(1, i);
            wit.exec();
        }
        QSqlQuery groen(db.connection());
        groen.prepare(QStringLiteral(
            "INSERT INTO InvBnGr (Dagboekkode, Boekjaar, Periode, Mutatienr, Mutatievolgnr, "
            "VolgnrBon, Bonnummer, BedragNLWerkelijk, BedragNl, Boekstuk, ValutaBedrag, "
            "ValutaBedragWerkelijk, CreNr, ProjectNr, RekeningNr) VALUES "
            "(20, 2024, 3, 1, 1, ?, ?, 100, 12.1, 7, 12.1, 100, 1200, NULL, '8000')"));
        for (int i = 1; i <= Groen; ++i) {
            groen.bindValue(0, i);
            groen.bindValue(1, i);
            groen.exec();
        }
        db.Commit();
        // The receipts live in a database file of their own, so their marks need a second
        // transaction, begun after the links are committed.
        o.vek.StartTransaction();
        QSqlQuery wb(o.vek.connection());
        wb.prepare(QStringLiteral("UPDATE WiBon SET CreValBedW = ?, CreBedNLW = ?, CreBoekStuk = ? "
                                  "WHERE Bonnummer = ?"));
        for (int i = 1; i <= Wit; ++i) {
            // exec() resets the bind position, so each round fills the four placeholders anew in
            // their order in the statement: two amounts, the booking number and last the receipt
            // number as key.
            wb.addBindValue(100.0);
            wb.addBindValue(100.0);
            wb.addBindValue(7);
            wb.addBindValue(i);
            wb.exec();
        }
        QSqlQuery gb(o.vek.connection());
        gb.prepare(QStringLiteral("UPDATE GrBon SET ValutaBedragWerkelijk = ?, BedragNlWerkelijk "
                                  "= ?, BoekStuk = ? WHERE Bonnummer = ?"));
        for (int i = 1; i <= Groen; ++i) {
            gb.addBindValue(100.0);
            gb.addBindValue(100.0);
            gb.addBindValue(7);
            gb.addBindValue(i);
            gb.exec();
        }
        o.vek.Commit();
    }
}

void BM_Opslaan(benchmark::State& state)
{
    Omgeving& o = omgeving();
    for (auto _ : state) {
        state.PauseTiming();
        // Entering the booking and its 500 links is preparation; only the save below is timed.
        boeking(Wit, Groen);
        state.ResumeTiming();
        o.dm->Opslag().Opslaan(rix::data::InvoerLid::Inkoop);
        // A message here means the receipts were not marked. The benchmark then reports an error
        // instead of a time for a save that did only part of the work.
        if (!o.koppeling->Melding().isEmpty())
            state.SkipWithError("marks not written");
    }
}

} // namespace

BENCHMARK(BM_BonZoekenKaal)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BonKoppelen)->Unit(benchmark::kMicrosecond);
// Paused time does not count towards the library's minimum run time, so a free choice could repeat
// the costly reset of 200,000 receipts very often; 20 rounds bound it.
BENCHMARK(BM_OpslaanKaal)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_Opslaan)->Unit(benchmark::kMillisecond)->Iterations(20);

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv, [] {
        // The link object was built on the data module, so it is released first; left to the
        // static fixture, it would be destroyed after main, when the module is already gone.
        omgeving().koppeling.reset();
        rix::data::freeHoofddatamodule();
    });
}
