// The generic search over a large table: opening and narrowing must not read every row.
#include "dialogs/zknalg.h"
#include "platform/db/database.h"
#include "platform/db/query.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

using namespace rix::db;

namespace
{

constexpr int Rijen = 100000;
// The form receives this text as it stands, with the .db ending on the table name; the full read
// further on takes only the column list from it.
const QString Sql =
    QStringLiteral("Select Kode, Omschrijving, Nummer From Zknbench.db Order by Omschrijving");

// Made in main and gone before the application object.
std::unique_ptr<QTemporaryDir> dir;
// Declared after the folder and released before it, so the folder is still there when the database
// object goes.
std::unique_ptr<Database> db;

Database& database()
{
    // Only the first call builds and fills the table; later calls return the same database.
    if (!db) {
        dir = std::make_unique<QTemporaryDir>();
        Catalogue::add(
            TableDef{"Zknbench",
                     {textField("Kode", 8), textField("Omschrijving", 40), intField("Nummer")},
                     {"Kode"},
                     {}});
        db = std::make_unique<Database>(QStringLiteral("Rix"));
        db->SetPath(dir->path());
        db->Open();
        // Only a name is passed, so the definition has to be in the catalogue by now.
        db->CreateTable(QStringLiteral("Zknbench"));
        // Each word starts 12,500 descriptions. Row 1234 becomes K001234 with "Cabine 1234", since
        // 1234 % 8 = 2. Neighbouring rows differ in word, so the order by description is not the
        // order of insertion.
        static const char* const woorden[] = {"Abel",   "Bakker", "Cabine", "Dijk",
                                              "Eemnes", "Fries",  "Gouda",  "Haven"};
        // Without this transaction each of the 100,000 inserts would be committed separately.
        Transaction t(*db);
        for (int i = 0; i < Rijen; ++i)
            db->Execute(QStringLiteral("INSERT INTO Zknbench (Kode, Omschrijving, Nummer) "
                                       "VALUES (?, ?, ?)"),
                        {QStringLiteral("K%1").arg(i, 6, 10, QLatin1Char('0')),
                         QStringLiteral("%1 %2").arg(QLatin1String(woorden[i % 8])).arg(i), i});
        t.Commit();
    }
    return *db;
}

// The caller owns the form. When opening is measured, it is also destroyed inside the loop, so
// that counts as well.
std::unique_ptr<TFormZoekenAlg> openForm()
{
    auto form = std::make_unique<TFormZoekenAlg>();
    form->Openen(&database(), Sql, {}, "Omschrijving", QStringLiteral("Kode"), "", {80, 250, 60});
    return form;
}

// Opening: the query runs and the grid gets its first block of rows.
void BM_Openen(benchmark::State& state)
{
    int rows = 0;
    for (auto _ : state) {
        auto form = openForm();
        rows = form->DBGridZoekRijen->rowCount();
        benchmark::DoNotOptimize(rows);
    }
    // The number of rows in the grid after the last opening; set against the 100,000 in the table
    // it shows whether only a first block was loaded.
    state.counters["rijen_in_grid"] = rows;
}
BENCHMARK(BM_Openen)->Unit(benchmark::kMillisecond);

// Narrowing: each typed text re-runs the query with the filter and shows its first block.
void BM_Vernauwen(benchmark::State& state)
{
    auto form = openForm();
    const QStringList texts = {QStringLiteral("B"), QStringLiteral("BAKKER 1"), QString(),
                               QStringLiteral("GOUDA 99")};
    int i = 0;
    int rows = 0;
    for (auto _ : state) {
        // The texts are used in turn, the fifth iteration starting again with "B". No two
        // successive texts are equal, which matters because a line edit signals a change only when
        // its text differs.
        form->EditZoekVeld0->setText(texts[i++ % texts.size()]);
        rows = form->DBGridZoekRijen->rowCount();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rijen_in_grid"] = rows;
}
BENCHMARK(BM_Vernauwen)->Unit(benchmark::kMillisecond);

// For comparison: reading every row of the same query.
void BM_AlleRijenLezen(benchmark::State& state)
{
    for (auto _ : state) {
        // Everything before the first " From" is kept, so the columns are the same as the form's;
        // the table is then named without its ending.
        Query q(&database(), Sql.section(QStringLiteral(" From"), 0, 0) +
                                 QStringLiteral(" From Zknbench Order by Omschrijving"));
        q.Open();
        benchmark::DoNotOptimize(q.RecordCount());
    }
}
BENCHMARK(BM_AlleRijenLezen)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Set only when the caller chose no platform, so the benchmark can still be run on a real
    // screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Fills the table now, so that no benchmark has it in its time.
    database();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Both are globals and would otherwise last until after main, when the application object is
    // already gone. The database goes first, then its folder.
    db.reset();
    dir.reset();
    return 0;
}
