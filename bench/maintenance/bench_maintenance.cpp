// The backup of a company of 1,000,000 gmmut rows against the bare steps it is made of (the
// engine's backup to a file, the zip in 64 KiB blocks, a file copy), and its restore against a
// bare extraction plus the integrity check. Each may take at most 1.3x its bare steps.
#include "data/bedrijfsmappen.h"
#include "data/tables.h"
#include "maintenance/backuparchief.h"
#include "maintenance/bupmaak_regels.h"
#include "maintenance/bupophaal_regels.h"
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

using namespace rix::maintenance;

namespace
{

constexpr int Rijen = 1000000;

struct Env {
    QTemporaryDir dir;
    QString station, archief;
    int seconde = 0;
    Env()
    {
        rix::data::registerTables();
        rix::processing::registerTables();
        rix::sys::SettingsStore::setFile(dir.filePath(QStringLiteral("settings.ini")));
        rix::sys::Paths::setBaseOverride(dir.filePath(QStringLiteral("rix")));
        station = dir.filePath(QStringLiteral("stationB"));
        QDir().mkpath(station);
        rix::sys::SettingsStore::instance().writeString(
            rix::sys::RixRegistryKey + QStringLiteral("\\Drives"), QStringLiteral("B"), station);
        const QString map = rix::sys::Paths::companyFolder(1);
        QDir().mkpath(map);
        rix::db::Database db(QStringLiteral("RIX"));
        db.SetPath(map);
        db.Open();
        db.CreateCompanyTables();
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
        return rix::sys::FixedClock(QDateTime(QDate(2026, 6, 15), QTime(9, 0)).addSecs(++seconde));
    }
};

Env& env()
{
    static Env e;
    return e;
}

void BM_BackupBedrijf(benchmark::State& state)
{
    Env& e = env();
    for (auto _ : state) {
        const BackupResultaat r = maakBackup({BackupSoort::HuidigBedrijf, 1, QStringLiteral("Een"),
                                              u'B', QDateTime(QDate(2026, 6, 15), QTime(9, 0))});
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
        const QString kopie = werk + QStringLiteral("/rix.sqlite");
        rix::data::copyDatabaseFile(
            rix::sys::Paths::companyFolder(1) + QStringLiteral("/rix.sqlite"), kopie);
        const QString zip = werk + QStringLiteral("/1.zip");
        schrijfZip(zip, {{QStringLiteral("rix.sqlite"), kopie}});
        QFile::remove(zip + QStringLiteral(".kopie"));
        QFile::copy(zip, zip + QStringLiteral(".kopie"));
    }
}
BENCHMARK(BM_KaleBackupStappen)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_HerstelBedrijf(benchmark::State& state)
{
    Env& e = env();
    for (auto _ : state) {
        state.PauseTiming();
        QDir(rix::sys::Paths::backupFolder() + QStringLiteral("/Herstel")).removeRecursively();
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
        QDir(uit).removeRecursively();
        pakUit(e.archief, uit);
        {
            QSqlDatabase c =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("kaal"));
            c.setDatabaseName(uit + QStringLiteral("/rix.sqlite"));
            c.open();
            QSqlQuery q(c);
            q.exec(QStringLiteral("PRAGMA integrity_check"));
            q.next();
            benchmark::DoNotOptimize(q.value(0).toString());
        }
        QSqlDatabase::removeDatabase(QStringLiteral("kaal"));
    }
}
BENCHMARK(BM_KaalUitpakkenEnControle)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv);
}
