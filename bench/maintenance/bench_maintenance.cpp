// The backup of a company of 1,000,000 gmmut rows against the bare steps it is made of (the
// engine's backup to a file, the zip in 64 KiB blocks, a file copy), and its restore against a
// bare extraction plus the integrity check. Each may take at most 1.3x its bare steps.
// The table update of that company's gmmut gaining a field against bare CREATE, INSERT ...
// SELECT, DROP, RENAME and CREATE INDEX in one transaction (at most 1.5x), and the consistency
// check over 100,000 open items and 300,000 history rows against its bare queries (at most 3x).
#include "data/bedrijfsmappen.h"
#include "data/tables.h"
#include "maintenance/backuparchief.h"
#include "maintenance/bupmaak_regels.h"
#include "maintenance/bupophaal_regels.h"
#include "maintenance/consist_regels.h"
#include "maintenance/updtab_regels.h"
#include "platform/db/backend.h"
#include "platform/db/database.h"
#include "platform/sys/clock.h"
#include "platform/sys/paths.h"
#include "platform/sys/settings.h"
#include "processing/processing.h"
#include "support/benchmodule.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>

using namespace rix::maintenance;

namespace
{

// Bound as the limit of the recursive insert in Env, which makes one gmmut row for each x from 1
// up to this number.
constexpr int Rijen = 1000000;

// Shared setting for the benchmarks here, built once by env(). The temporary directory is declared
// first, so it exists before the paths inside it are made and is destroyed after the other
// members.
struct Env {
    QTemporaryDir dir;
    // archief stays empty until BM_BackupBedrijf stores the path of its archive. BM_HerstelBedrijf
    // and BM_KaalUitpakkenEnControle read it, so the backup has to run before them. By default
    // benchmarks run in the order of registration, which gives that; keep the order when moving
    // them.
    QString station, archief;
    int seconde = 0;
    Env()
    {
        rix::data::registerTables();
        rix::processing::registerTables();
        // The settings file and the base path are redirected into the temporary directory before
        // anything is written to the settings or companyFolder is asked for a path.
        rix::sys::SettingsStore::setFile(dir.filePath(QStringLiteral("settings.ini")));
        rix::sys::Paths::setBaseOverride(dir.filePath(QStringLiteral("rix")));
        station = dir.filePath(QStringLiteral("stationB"));
        QDir().mkpath(station);
        // Couples drive letter B to the station folder. BM_BackupBedrijf passes u'B' as its
        // destination, so the entry must exist before the first backup.
        rix::sys::SettingsStore::instance().writeString(
            rix::sys::RixRegistryKey + QStringLiteral("\\Drives"), QStringLiteral("B"), station);
        const QString map = rix::sys::Paths::companyFolder(1);
        QDir().mkpath(map);
        rix::db::Database db(QStringLiteral("RIX"));
        db.SetPath(map);
        db.Open();
        db.CreateCompanyTables();
        // Each x becomes one entry: x = 12 gives account '4002', period 12 % 12 + 1 = 1 and
        // document number 12. The accounts run from 4000 to 4009 with 100,000 rows each, so '4001'
        // holds 100,000 x 100 = 10,000,000, the same size as the total left open by vulOpenPosten.
        db.Execute(QStringLiteral(
                       "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < "
                       "?) INSERT INTO gmmut (Rekeningnummer, Boekstukdatum, Boekstuknr, Volgnr, "
                       "Dagboekkode, Boekjaar, Periode, BedragNL, Omschrijving) SELECT '400' || "
                       "(x % 10), '2024-03-05', x, 0, 10, 2024, x % 12 + 1, 100, 'Mutatie ' || "
                       "x FROM c"),
                   {Rijen});
        db.Close();
    }
    // each restore keeps the replaced folder under its own second
    rix::sys::FixedClock klok()
    {
        // The counter goes up before use, so the first clock stands at 09:00:01 and the next at
        // 09:00:02.
        return rix::sys::FixedClock(QDateTime(QDate(2026, 6, 15), QTime(9, 0)).addSecs(++seconde));
    }
};

Env& env()
{
    // Built at the first call and kept until the program ends. The benchmarks call env() before
    // their loop, so inserting the million rows falls outside the measured time.
    static Env e;
    return e;
}

void BM_BackupBedrijf(benchmark::State& state)
{
    Env& e = env();
    for (auto _ : state) {
        const BackupResultaat r = maakBackup({BackupSoort::HuidigBedrijf, 1, QStringLiteral("Een"),
                                              u'B', QDateTime(QDate(2026, 6, 15), QTime(9, 0))});
        // Each round overwrites the path, so the restore benchmarks work from the archive of the
        // last round.
        e.archief = r.archief;
    }
}
BENCHMARK(BM_BackupBedrijf)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_KaleBackupStappen(benchmark::State& state)
{
    Env& e = env();
    const QString werk = e.dir.filePath(QStringLiteral("kaal"));
    QDir().mkpath(werk);
    for (auto _ : state) {
        // The copy, the zip and the second copy keep the same names in each round, so the disk use
        // does not grow with the number of iterations.
        const QString kopie = werk + QStringLiteral("/rix.sqlite");
        rix::data::copyDatabaseFile(
            rix::sys::Paths::companyFolder(1) + QStringLiteral("/rix.sqlite"), kopie);
        const QString zip = werk + QStringLiteral("/1.zip");
        schrijfZip(zip, {{QStringLiteral("rix.sqlite"), kopie}});
        // QFile::copy refuses to overwrite an existing file. Without this removal the copy would
        // be made in the first round only and later rounds would time too little work.
        QFile::remove(zip + QStringLiteral(".kopie"));
        QFile::copy(zip, zip + QStringLiteral(".kopie"));
    }
}
BENCHMARK(BM_KaleBackupStappen)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_HerstelBedrijf(benchmark::State& state)
{
    Env& e = env();
    for (auto _ : state) {
        // Clearing the folders kept by earlier restores and setting the clock are preparation, so
        // the timer stands still until ResumeTiming.
        state.PauseTiming();
        QDir(rix::sys::Paths::backupFolder() + QStringLiteral("/Herstel")).removeRecursively();
        // Held in a local variable so that the clock object lives until the end of the round, past
        // the call to herstelBedrijf.
        const auto vast = e.klok();
        state.ResumeTiming();
        herstelBedrijf(e.archief, 1, rix::sys::Paths::dataFolder());
    }
}
BENCHMARK(BM_HerstelBedrijf)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_KaalUitpakkenEnControle(benchmark::State& state)
{
    Env& e = env();
    const QString uit = e.dir.filePath(QStringLiteral("uit"));
    for (auto _ : state) {
        // Starts each round without the files of the previous one, so the extraction writes
        // everything anew.
        QDir(uit).removeRecursively();
        pakUit(e.archief, uit);
        {
            // The connection and the query live in their own block, because Qt wants no object to
            // use a connection any more when removeDatabase is called on it.
            QSqlDatabase c =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("kaal"));
            c.setDatabaseName(uit + QStringLiteral("/rix.sqlite"));
            c.open();
            QSqlQuery q(c);
            q.exec(QStringLiteral("PRAGMA integrity_check"));
            // A query stands before its first row after exec, so value(0) can be read only after
            // this step. The integrity check itself walks through the whole database file.
            q.next();
            benchmark::DoNotOptimize(q.value(0).toString());
        }
        QSqlDatabase::removeDatabase(QStringLiteral("kaal"));
    }
}
BENCHMARK(BM_KaalUitpakkenEnControle)->Unit(benchmark::kMillisecond)->Iterations(3);

// The company's gmmut with one field more, or (every other run) without it again: each run
// rebuilds the table with all its rows.
rix::db::TableDef gmmutNaar(int keer)
{
    // A copy of the catalogue's definition, so adding the field below leaves the registered table
    // as it is.
    rix::db::TableDef def = *rix::db::Catalogue::find(QStringLiteral("gmmut"));
    // Even numbers give the table with Extra and odd ones without: run 0 adds the field, run 1
    // takes it away again.
    if (keer % 2 == 0)
        def.fields << rix::db::textField(QStringLiteral("Extra"), 10);
    return def;
}

void BM_UpdateGmmutVeldErbij(benchmark::State& state)
{
    env();
    rix::db::Database db(QStringLiteral("RIX"));
    db.SetPath(rix::sys::Paths::companyFolder(1));
    db.Open();
    // Counts the runs and so decides the next shape. It must start at 0, since the table begins
    // without Extra and run 0 has to be a real change.
    int keer = 0;
    for (auto _ : state) {
        UpdatePakket pakket;
        pakket.tabellen << gmmutNaar(keer++);
        const BedrijfsUitkomst uit = werkBedrijfBij(db, 1, pakket);
        // A failed update ends the benchmark with the messages of the update, instead of reporting
        // the time of a half-done run.
        if (uit.mislukt)
            state.SkipWithError(uit.regels.join(u'\n').toUtf8().constData());
    }
    // back to the catalogue's shape for what follows
    if (keer % 2 == 1) {
        // After an odd number of runs the last one had an even number and left Extra in place:
        // three runs are 0, 1 and 2, and keer is then 3. The argument 1 asks for the shape without
        // the field.
        UpdatePakket pakket;
        pakket.tabellen << gmmutNaar(1);
        werkBedrijfBij(db, 1, pakket);
    }
}
// Two iterations add the field once and remove it once, so both directions are in the mean and the
// table ends as it began.
BENCHMARK(BM_UpdateGmmutVeldErbij)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_KaleTabelOmbouw(benchmark::State& state)
{
    env();
    const rix::db::Backend& b = rix::db::Backend::sqlite();
    int keer = 0;
    {
        QSqlDatabase c =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("ombouw"));
        c.setDatabaseName(rix::sys::Paths::companyFolder(1) + QStringLiteral("/rix.sqlite"));
        c.open();
        for (auto _ : state) {
            // keer and keer + 1 differ in parity, so naar and van are always the two opposite
            // shapes. In run 0 van lacks Extra and naar has it.
            const rix::db::TableDef naar = gmmutNaar(keer);
            const rix::db::TableDef van = gmmutNaar(keer + 1);
            ++keer;
            QStringList kolommen;
            // Only fields present in both shapes are copied. Extra thus drops out of the list
            // either way: as a new column it has no source, as a removed one it has no target.
            for (const rix::db::FieldDef& f : van.fields)
                if (naar.field(f.name))
                    kolommen << b.quoteName(f.name);
            QSqlQuery q(c);
            // Takes the write lock at once and puts the whole rebuild in one transaction, so there
            // is a single commit at the end.
            q.exec(QStringLiteral("BEGIN IMMEDIATE"));
            for (const QString& sql : rix::db::Database::createTableSql(
                     naar, false, b, QStringLiteral("gmmut_kaal"), false))
                q.exec(sql);
            q.exec(QStringLiteral("INSERT INTO gmmut_kaal (%1) SELECT %1 FROM gmmut")
                       .arg(kolommen.join(QLatin1String(", "))));
            // The old table has to go before the rename, because the name gmmut must be free. Its
            // indexes disappear with it.
            q.exec(QStringLiteral("DROP TABLE gmmut"));
            q.exec(QStringLiteral("ALTER TABLE gmmut_kaal RENAME TO gmmut"));
            // Indexes come last: SQLite keeps index names unique within a database, so the old
            // ones must be gone first, and building them after the insert saves updating them per
            // row.
            for (const rix::db::IndexDef& ix : naar.indexes)
                q.exec(rix::db::Database::createIndexSql(naar, ix, false, b));
            q.exec(QStringLiteral("COMMIT"));
        }
        if (keer % 2 == 1) { // back to the catalogue's shape, untimed
            QSqlQuery q(c);
            q.exec(QStringLiteral("ALTER TABLE gmmut DROP COLUMN Extra"));
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("ombouw"));
}
BENCHMARK(BM_KaleTabelOmbouw)->Unit(benchmark::kMillisecond)->Iterations(2);

// 5,000 debtors with 100,000 open items, each with three history rows that add up to it.
void vulOpenPosten()
{
    // Two benchmarks call this function. The flag keeps the second call from inserting the same
    // items again.
    static bool gevuld = false;
    if (gevuld)
        return;
    gevuld = true;
    rix::db::Database db(QStringLiteral("RIX"));
    db.SetPath(rix::sys::Paths::companyFolder(1));
    db.Open();
    // Debtor numbers run from 0 to 4999 with 20 items each. Every item is 121.5 with 21.5 paid,
    // which leaves 100 open.
    db.Execute(QStringLiteral(
        "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 100000) "
        "INSERT INTO Debop (DmDebnr, DmFaktnr, DmFaktdat, DmBedr, DmBetBedr) SELECT x % 5000, "
        "x, '2024-03-05', 121.5, 21.5 FROM c"));
    // Round 1 writes the invoice of 121.5, round 2 a payment of -20 and round 3 one of -1.5.
    // Together they make 100, equal to 121.5 - 21.5 in Debop. volgnr is bound twice, once as the
    // sequence number and once to choose the amount.
    for (int volgnr = 1; volgnr <= 3; ++volgnr)
        db.Execute(QStringLiteral(
                       "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < "
                       "100000) INSERT INTO DebHist (HdDebnr, HdFaktnr, HdVolgNr, HdFaktdat, "
                       "HdBedr) SELECT x % 5000, x, ?, '2024-03-05', CASE ? WHEN 1 THEN 121.5 "
                       "WHEN 2 THEN -20 ELSE -1.5 END FROM c"),
                   {volgnr, volgnr});
    db.Close();
}

void BM_Consistentiecontrole(benchmark::State& state)
{
    env();
    vulOpenPosten();
    rix::db::Database db(QStringLiteral("RIX"));
    db.SetPath(rix::sys::Paths::companyFolder(1));
    db.Open();
    for (auto _ : state) {
        const ConsistUitkomst u =
            controleer(db, QStringLiteral("4001"), ConsistKant::debiteuren(), false);
        // A check that reports differences is shown as an error, not as a timing.
        if (!u.allesOk())
            state.SkipWithError("verschillen gevonden");
    }
}
BENCHMARK(BM_Consistentiecontrole)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_KaleConsistentieQueries(benchmark::State& state)
{
    env();
    vulOpenPosten();
    {
        // The connection name is also used by BM_KaalUitpakkenEnControle, which removes it after
        // each round, so it is free here.
        QSqlDatabase c =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("kaal"));
        c.setDatabaseName(rix::sys::Paths::companyFolder(1) + QStringLiteral("/rix.sqlite"));
        c.open();
        for (auto _ : state) {
            double som = 0;
            // In turn: items without any history, the open balance per debtor, the history total
            // per debtor and the ledger balance of account 4001. The first returns no rows on this
            // data, but still has to look up every item.
            for (const char* sql :
                 {"SELECT o.DmDebnr, o.DmFaktnr, o.DmBedr - COALESCE(o.DmBetBedr, 0) FROM Debop o "
                  "WHERE NOT EXISTS (SELECT 1 FROM DebHist h WHERE h.HdDebnr = o.DmDebnr AND "
                  "h.HdFaktnr = o.DmFaktnr)",
                  "SELECT DmDebnr, SUM(DmBedr) - SUM(COALESCE(DmBetBedr, 0)) FROM Debop GROUP BY "
                  "DmDebnr",
                  "SELECT HdDebnr, SUM(HdBedr) FROM DebHist GROUP BY HdDebnr ORDER BY HdDebnr",
                  "SELECT SUM(CASE WHEN Type = 'D' THEN BedragNL ELSE -BedragNL END) FROM gmmut "
                  "WHERE Rekeningnummer = '4001'"}) {
                QSqlQuery q(c);
                q.setForwardOnly(true);
                q.exec(QString::fromLatin1(sql));
                // Each query has its amount in the last column, at index 2, 1, 1 and 0 in turn.
                // Adding it up makes sure that every row is really fetched.
                while (q.next())
                    som += q.value(q.record().count() - 1).toDouble();
            }
            benchmark::DoNotOptimize(som);
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("kaal"));
}
BENCHMARK(BM_KaleConsistentieQueries)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv);
}
