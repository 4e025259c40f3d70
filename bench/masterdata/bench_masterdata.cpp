// The delete check of a ledger account over a company with 1,000,000 ledger mutations and
// 100,000 entered lines, against the bare query it makes per listed (table, field).
#include "data/tables.h"
#include "data/verwijdercontrole.h"
#include "platform/db/database.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

using namespace rix::db;

namespace
{

// Globals are destroyed in reverse order, so db goes before the directory that holds its file.
// main resets them in that same order.
std::unique_ptr<QTemporaryDir> dir;
std::unique_ptr<Database> db;

Database& database()
{
    if (db)
        return *db;
    rix::data::registerTables();
    dir = std::make_unique<QTemporaryDir>();
    db = std::make_unique<Database>(QStringLiteral("Rix"));
    db->SetPath(dir->path());
    db->Open();
    db->CreateMissingTables();
    // The insert below needs gmmut, so it is made with just the columns used here when
    // CreateMissingTables has not supplied it.
    if (!db->TableExists(QStringLiteral("gmmut")))
        db->Execute(QStringLiteral("CREATE TABLE gmmut (Rekeningnummer TEXT, Boekstuknr INTEGER, "
                                   "Volgnr INTEGER, BedragNL REAL)"));
    // One transaction around all inserts; otherwise each of the 1,100,000 would be committed on
    // its own.
    Transaction t(*db);
    // Accounts run from 1000 to 1499 with 2,000 rows each, so the account searched for, 9999,
    // never occurs.
    for (int i = 0; i < 1000000; ++i)
        db->Execute(
            QStringLiteral("INSERT INTO gmmut (Rekeningnummer, Boekstuknr, Volgnr, BedragNL) "
                           "VALUES (?, ?, 0, 1.0)"),
            {QString::number(1000 + i % 500), i});
    const char* regels[] = {"vrkpbkrg", "inkpbkrg", "Memrg", "bnkbkrg"};
    // The remainder of i by 4 picks the table and with it the names of the number columns. 0 and 1
    // are the invoice tables with Mutatienr, 2 and 3 use Afschriftnr: i = 7 goes to bnkbkrg with
    // account 1007. Each table gets 25,000 lines.
    for (int i = 0; i < 100000; ++i) {
        const QString tabel = QString::fromLatin1(regels[i % 4]);
        const bool factuur = i % 4 < 2;
        db->Execute(
            QStringLiteral("INSERT INTO %1 (Dagboekkode, Boekjaar, Periode, %2, %3, "
                           "Rekeningnummer) VALUES (1, 2026, 1, ?, 1, ?)")
                .arg(tabel, factuur ? QStringLiteral("Mutatienr") : QStringLiteral("Afschriftnr"),
                     factuur ? QStringLiteral("Mutatievolgnr") : QStringLiteral("Afschriftvolgnr")),
            {i, QString::number(1000 + i % 500)});
    }
    t.Commit();
    return *db;
}

// An account nothing names: every listed pair is searched to its end.
const QString Vrij = QStringLiteral("9999");

void BM_VerwijderControle(benchmark::State& state)
{
    Database& d = database();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            rix::data::VerwijderControle::InGebruik(d, QStringLiteral("Grtbkrk"), Vrij));
}
BENCHMARK(BM_VerwijderControle)->Unit(benchmark::kMillisecond);

void BM_KaleQueries(benchmark::State& state)
{
    Database& d = database();
    // The statements are made before the loop, so only running them is timed. Listed tables that
    // do not exist are left out, since a query on them would fail.
    QStringList sql;
    for (const rix::data::Verwijzing& v :
         rix::data::VerwijderControle::Verwijzingen(QStringLiteral("Grtbkrk")))
        if (d.TableExists(v.Tabel))
            sql << QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? LIMIT 1")
                       .arg(Database::sqlTableName(v.Tabel), v.Veld);
    for (auto _ : state)
        for (const QString& s : sql)
            benchmark::DoNotOptimize(d.SelectValue(s, {Vrij}));
}
BENCHMARK(BM_KaleQueries)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The database is closed before its directory is deleted, and both go while the QApplication
    // still exists.
    db.reset();
    dir.reset();
    return 0;
}
