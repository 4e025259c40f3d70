// Data layer against raw QtSql on the same rows in the same run. Ratios to meet:
// inserts through a Table at least half the raw rate; a range or filter of 1,000 rows on a
// 1,000,000-row table within 3x of the raw SELECT; FindKey a keyed look-up; a scan of 100k
// rows within 3x of the raw query; a write beside an open table reads none of its rows.
// With RIX_DB_SERVER (the folder of a PostgreSQL server's Unix socket, as in the test run)
// the same runs go against the server; RIX_DB_SERVER_PORT and RIX_DB_SERVER_USER when not
// 5432 and the login name. Counters: the layer's IncrementCounter against a raw
// UPDATE ... RETURNING loop, with a second process raising the same counter meanwhile.
// Each raw run does the work its dataset is asked to do: the same rows in the same order, every
// column read into the type a program holds it in, inserts in one transaction alike.
// A failed connection or statement ends the run with the engine's message.
#include "platform/db/backend.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/sys/money.h"
#include <QCoreApplication>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <random>

using namespace rix::db;
using rix::sys::Money;

namespace
{

constexpr int InsertRows = 100000;
constexpr int BigRows = 1000000;

void useServerOfEnvironment()
{
    if (!qEnvironmentVariableIsSet("RIX_DB_SERVER"))
        return;
    ServerSettings s;
    s.host = qEnvironmentVariable("RIX_DB_SERVER");
    s.port = qEnvironmentVariableIntValue("RIX_DB_SERVER_PORT");
    s.port = s.port > 0 ? s.port : 5432;
    s.user = qEnvironmentVariable("RIX_DB_SERVER_USER");
    s.prefix = QStringLiteral("rixbench");
    Backend::useServer(s);
}

struct Env {
    QTemporaryDir dir;
    Database db;
    Env()
    {
        useServerOfEnvironment();
        Catalogue::add(TableDef{"Mut",
                                {intField("Nr", true), intField("Rekening"),
                                 textField("Omschr", 30), moneyField("Bedrag"), dateField("Datum")},
                                {"Nr"},
                                {IndexDef{"RekIndex", {"Rekening"}, false, false}}});
        Catalogue::add(TableDef{"Ins",
                                {intField("Nr", true), intField("Rekening"),
                                 textField("Omschr", 30), moneyField("Bedrag"), dateField("Datum")},
                                {"Nr"},
                                {}});
        Catalogue::add(TableDef{"Teller", {intField("Id", true), intField("Laatste")}, {"Id"}, {}});
        db.SetPath(dir.path());
        db.Open();
        db.CreateCompanyTables();
        // the big table: 1,000 accounts of 1,000 rows each
        db.Execute("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < ?) "
                   "INSERT INTO Mut (Nr, Rekening, Omschr, Bedrag, Datum) "
                   "SELECT x, (CAST(x AS BIGINT) * 7919) % 1000, 'Mutatie ' || x, x / 100.0, "
                   "'2024-01-15' FROM c",
                   {BigRows});
        db.Execute("INSERT INTO Teller (Id, Laatste) VALUES (1, 0)");
    }
    ~Env()
    {
        db.Close();
        if (Backend::onServer())
            dropServerDatabase(serverDatabaseName(dir.path()));
    }
};

QString rowId()
{
    return Database::rowIdColumn();
}

Env& env()
{
    static Env e;
    return e;
}

void emptyIns()
{
    env().db.Execute("DELETE FROM Ins");
}

// A raw statement that fails ends the run with the engine's message.
void check(const QSqlQuery& q, bool ok)
{
    if (!ok)
        throw DatabaseError(q.lastError().text());
}

// A raw query over the engine's connection, as a program reads rows it only walks through.
QSqlQuery rawQuery(const QString& sql)
{
    QSqlQuery q(env().db.connection());
    q.setForwardOnly(true);
    if (Backend::onServer())
        q.setNumericalPrecisionPolicy(QSql::HighPrecision); // the numeric's exact text
    check(q, q.prepare(sql));
    return q;
}

// An amount in the form the engine's driver takes: the exact text on the server, a double
// in SQLite's REAL column.
QVariant moneyBind(Money m)
{
    return Backend::onServer() ? QVariant(moneyToPlain(m)) : QVariant(m.toDouble());
}

// A row of Ins or Mut as a program holds it: every column in its own type, the amount exact
// and the date as the driver gives it (ISO text from SQLite, a QDate from the server).
struct RawRow {
    qint64 rowId = 0;
    int nr = 0;
    int rekening = 0;
    QString omschr;
    Money bedrag;
    QVariant datum;
};

const char* const RawColumns = ", Nr, Rekening, Omschr, Bedrag, Datum";

RawRow readRawRow(const QSqlQuery& q)
{
    RawRow r;
    r.rowId = q.value(0).toLongLong();
    r.nr = q.value(1).toInt();
    r.rekening = q.value(2).toInt();
    r.omschr = q.value(3).toString();
    const QVariant bedrag = q.value(4);
    r.bedrag = Backend::onServer() ? moneyFromPlain(bedrag.toString()).value_or(Money())
                                   : Money::fromDouble(bedrag.toDouble());
    r.datum = q.value(5);
    return r;
}

void BM_InsertRaw(benchmark::State& state)
{
    const QVariant bedrag = moneyBind(Money::fromCents(1250));
    for (auto _ : state) {
        state.PauseTiming();
        emptyIns();
        state.ResumeTiming();
        env().db.StartTransaction();
        QSqlQuery q = rawQuery(
            "INSERT INTO Ins (Nr, Rekening, Omschr, Bedrag, Datum) VALUES (?, ?, ?, ?, ?)");
        for (int i = 1; i <= InsertRows; ++i) {
            q.bindValue(0, i);
            q.bindValue(1, i % 1000);
            q.bindValue(2, QStringLiteral("Regel"));
            q.bindValue(3, bedrag);
            q.bindValue(4, QStringLiteral("2024-01-15"));
            check(q, q.exec());
        }
        env().db.Commit();
    }
    state.SetItemsProcessed(state.iterations() * InsertRows);
}

void BM_InsertTable(benchmark::State& state)
{
    const QDate date(2024, 1, 15);
    for (auto _ : state) {
        state.PauseTiming();
        emptyIns();
        Table t(&env().db, "Ins");
        t.Open();
        Field* nr = t.FieldByName("Nr");
        Field* rek = t.FieldByName("Rekening");
        Field* oms = t.FieldByName("Omschr");
        Field* bedrag = t.FieldByName("Bedrag");
        Field* datum = t.FieldByName("Datum");
        state.ResumeTiming();
        env().db.StartTransaction();
        for (int i = 1; i <= InsertRows; ++i) {
            t.Append();
            nr->SetAsInteger(i);
            rek->SetAsInteger(i % 1000);
            oms->SetAsString(QStringLiteral("Regel"));
            bedrag->SetAsFloat(12.5);
            datum->SetAsDate(date);
            t.Post();
        }
        env().db.Commit();
    }
    state.SetItemsProcessed(state.iterations() * InsertRows);
}

void fillIns()
{
    emptyIns();
    env().db.StartTransaction();
    QSqlQuery q(env().db.connection());
    q.prepare("INSERT INTO Ins (Nr, Rekening, Omschr, Bedrag, Datum) VALUES (?, ?, ?, ?, ?)");
    for (int i = 1; i <= InsertRows; ++i) {
        q.bindValue(0, i);
        q.bindValue(1, i % 1000);
        q.bindValue(2, QStringLiteral("Regel %1").arg(i));
        q.bindValue(3, 12.5);
        q.bindValue(4, QStringLiteral("2024-01-15"));
        q.exec();
    }
    env().db.Commit();
}

void BM_ScanRaw(benchmark::State& state)
{
    fillIns();
    for (auto _ : state) {
        QSqlQuery q = rawQuery("SELECT " + rowId() + RawColumns + " FROM Ins ORDER BY Nr");
        check(q, q.exec());
        double sum = 0;
        while (q.next())
            sum += readRawRow(q).bedrag.toDouble();
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * InsertRows);
}

void BM_ScanTable(benchmark::State& state)
{
    fillIns();
    for (auto _ : state) {
        Table t(&env().db, "Ins");
        t.Open();
        Field* bedrag = t.FieldByName("Bedrag");
        double sum = 0;
        for (t.First(); !t.Eof(); t.Next())
            sum += bedrag->AsFloat();
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * InsertRows);
}

// Also the baseline of BM_FilterTable: the filter selects the same rows in the same order.
void BM_RangeRaw(benchmark::State& state)
{
    for (auto _ : state) {
        QSqlQuery q = rawQuery("SELECT " + rowId() + RawColumns +
                               " FROM Mut WHERE Rekening = ? ORDER BY Rekening, " + rowId());
        q.bindValue(0, 417);
        check(q, q.exec());
        int n = 0;
        while (q.next())
            n += readRawRow(q).nr > 0;
        if (n != 1000)
            state.SkipWithError("range size");
    }
}

void BM_RangeTable(benchmark::State& state)
{
    for (auto _ : state) {
        Table t(&env().db, "Mut");
        t.SetIndexName("RekIndex");
        t.SetRange({417}, {417});
        t.Open();
        int n = 0;
        for (t.First(); !t.Eof(); t.Next())
            n += t.FieldByName("Nr")->AsInteger() > 0;
        if (n != 1000)
            state.SkipWithError("range size");
    }
}

void BM_FilterTable(benchmark::State& state)
{
    for (auto _ : state) {
        Table t(&env().db, "Mut");
        t.SetIndexName("RekIndex");
        t.SetFilter(F("Rekening") == 417);
        t.SetFiltered(true);
        t.Open();
        int n = 0;
        for (t.First(); !t.Eof(); t.Next())
            n += t.FieldByName("Nr")->AsInteger() > 0;
        if (n != 1000)
            state.SkipWithError("filter size");
    }
}

void BM_FindKeyRaw(benchmark::State& state)
{
    std::mt19937 rnd(7);
    QSqlQuery q = rawQuery("SELECT " + rowId() + RawColumns + " FROM Mut WHERE Nr = ?");
    for (auto _ : state) {
        const int key = int(rnd() % BigRows) + 1;
        q.bindValue(0, key);
        check(q, q.exec());
        if (!q.next() || readRawRow(q).nr != key)
            state.SkipWithError("not found");
    }
}

void BM_FindKeyTable(benchmark::State& state)
{
    std::mt19937 rnd(7);
    Table t(&env().db, "Mut");
    t.Open();
    for (auto _ : state) {
        const int key = int(rnd() % BigRows) + 1;
        if (!t.FindKey({key}) || t.FieldByName("Nr")->AsInteger() != key)
            state.SkipWithError("not found");
    }
}

// One Edit+Post while the 1,000,000-row table is open elsewhere: the open table must not
// read its rows for the write (it reads on from its last key later).
void BM_WriteBesideOpenTable(benchmark::State& state)
{
    fillIns();
    Table reader(&env().db, "Mut");
    reader.Open();
    Table writer(&env().db, "Ins");
    writer.Open();
    const int before = reader.RowsRead();
    double amount = 0;
    for (auto _ : state) {
        writer.Edit();
        writer.FieldByName("Bedrag")->SetAsFloat(amount += 1);
        writer.Post();
    }
    const int otherRowsRead = reader.RowsRead() - before;
    state.counters["other_rows_read"] = otherRowsRead;
    if (otherRowsRead != 0)
        state.SkipWithError("a write read another dataset's rows");
    reader.Next(); // and it reads on where it stopped
    if (reader.FieldByName("Nr")->AsInteger() != 2)
        state.SkipWithError("reader lost its place");
}

// A second workstation raising the same counter while the benchmark runs: this program run
// again with RIX_BENCH_COUNTER_DB naming the database folder.
struct OtherWorkstation {
    QProcess p;
    OtherWorkstation()
    {
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert("RIX_BENCH_COUNTER_DB", env().dir.path());
        p.setProcessEnvironment(e);
        p.start(QCoreApplication::applicationFilePath(), {});
        p.waitForReadyRead(30000); // it says when it starts raising
    }
    ~OtherWorkstation()
    {
        p.kill();
        p.waitForFinished();
    }
};

int raiseCounterForEver(const QString& folder)
{
    Catalogue::add(TableDef{"Teller", {intField("Id", true), intField("Laatste")}, {"Id"}, {}});
    Database db;
    db.SetPath(folder);
    db.Open();
    fputs("raising\n", stdout);
    fflush(stdout);
    for (;;)
        db.IncrementCounter("Teller", "Laatste", F("Id") == 1);
}

void BM_CounterRaw(benchmark::State& state)
{
    Database& db = env().db;
    OtherWorkstation other;
    QSqlQuery q =
        rawQuery("UPDATE Teller SET Laatste = Laatste + ? WHERE Id = ? RETURNING Laatste");
    for (auto _ : state) {
        db.StartTransaction();
        q.bindValue(0, 1);
        q.bindValue(1, 1);
        check(q, q.exec());
        if (!q.next())
            state.SkipWithError("raw counter");
        q.finish();
        db.Commit();
    }
}

void BM_CounterLayer(benchmark::State& state)
{
    Database& db = env().db;
    OtherWorkstation other;
    for (auto _ : state)
        benchmark::DoNotOptimize(db.IncrementCounter("Teller", "Laatste", F("Id") == 1));
}

// A benchmark whose statement fails is skipped with the engine's message; the others run on.
template <void (*Body)(benchmark::State&)> void guarded(benchmark::State& state)
{
    try {
        Body(state);
    } catch (const DatabaseError& e) {
        state.SkipWithError(e.message().replace(u'\r', u'\n').toUtf8().constData());
    }
}

} // namespace

BENCHMARK(guarded<BM_CounterRaw>)
    ->Name("BM_CounterRaw")
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(2.0);
BENCHMARK(guarded<BM_CounterLayer>)
    ->Name("BM_CounterLayer")
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(2.0);
BENCHMARK(guarded<BM_WriteBesideOpenTable>)
    ->Name("BM_WriteBesideOpenTable")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(guarded<BM_InsertRaw>)
    ->Name("BM_InsertRaw")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(guarded<BM_InsertTable>)
    ->Name("BM_InsertTable")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(guarded<BM_ScanRaw>)->Name("BM_ScanRaw")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(guarded<BM_ScanTable>)
    ->Name("BM_ScanTable")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(guarded<BM_RangeRaw>)->Name("BM_RangeRaw")->Unit(benchmark::kMicrosecond);
BENCHMARK(guarded<BM_RangeTable>)->Name("BM_RangeTable")->Unit(benchmark::kMicrosecond);
BENCHMARK(guarded<BM_FilterTable>)->Name("BM_FilterTable")->Unit(benchmark::kMicrosecond);
BENCHMARK(guarded<BM_FindKeyRaw>)->Name("BM_FindKeyRaw")->Unit(benchmark::kMicrosecond);
BENCHMARK(guarded<BM_FindKeyTable>)->Name("BM_FindKeyTable")->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    try {
        if (qEnvironmentVariableIsSet("RIX_BENCH_COUNTER_DB")) {
            useServerOfEnvironment();
            return raiseCounterForEver(qEnvironmentVariable("RIX_BENCH_COUNTER_DB"));
        }
        benchmark::Initialize(&argc, argv);
        if (benchmark::ReportUnrecognizedArguments(argc, argv))
            return 1;
        env(); // the tables, before any timing: a server that refuses says so here
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    } catch (const DatabaseError& e) {
        fprintf(stderr, "bench_db: %s\n", qPrintable(e.message().replace(u'\r', u'\n')));
        return 1;
    }
    return 0;
}
