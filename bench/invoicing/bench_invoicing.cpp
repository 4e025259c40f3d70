// Invoicing at scale: moving invoices into the history and the bounded price list by brand,
// each against the bare SQL that does the same work. The counter "verhouding" is the ratio of
// the two in one run.
#include "data/tables.h"
#include "invoicing/afdprl_regels.h"
#include "invoicing/factuurhistorie.h"
#include "invoicing/invoicing.h"
#include "platform/db/database.h"
#include "platform/db/query.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

using namespace rix::db;

namespace
{

constexpr int Orders = 5000;
constexpr int Regels = 10;
constexpr int Artikelen = 50000;

std::unique_ptr<QTemporaryDir> dir;
std::unique_ptr<Database> db;

Database& database()
{
    if (db)
        return *db;
    dir = std::make_unique<QTemporaryDir>();
    rix::data::registerTables();
    rix::invoicing::registerTables();
    db = std::make_unique<Database>(QStringLiteral("Rix"));
    db->SetPath(dir->path());
    db->Open();
    db->CreateCompanyTables();
    static const char* const merken[] = {"Apollo", "bravo", "Condor", "Delta",
                                         "echo",   "Fiat",  "",       "Zulu"};
    Transaction t(*db);
    for (int i = 1; i <= Artikelen; ++i) {
        db->Execute(QStringLiteral("INSERT INTO art (Kode, Omschrijving, ArtikelGroepKode) VALUES "
                                   "(?, ?, ?)"),
                    {i, QStringLiteral("Artikel %1").arg(i), QStringLiteral("G%1").arg(i % 40)});
        db->Execute(QStringLiteral("INSERT INTO AanvArt (Kode, Fabrikant, VerkoopPrijs, BTWKode, "
                                   "Aktief) VALUES (?, ?, ?, 'H', 'J')"),
                    {i, QString::fromLatin1(merken[i % 8]), 1.0 + i % 100});
    }
    t.Commit();
    return *db;
}

void vulOrders(Database& d)
{
    Transaction t(d);
    d.Execute(QStringLiteral("DELETE FROM HFactrgl"));
    d.Execute(QStringLiteral("DELETE FROM HFacthfd"));
    for (int n = 1; n <= Orders; ++n) {
        d.Execute(QStringLiteral("INSERT INTO facthfd (Nummer, DebiteurNummer, DebiteurNaam, "
                                 "Status, FactuurNummer) VALUES (?, ?, 'Klant', 3, ?)"),
                  {n, n % 300, 2026000 + n});
        for (int r = 1; r <= Regels; ++r)
            d.Execute(QStringLiteral("INSERT INTO factrgl (Nummer, VolgNummer, ArtikelNummer, "
                                     "ArtikelOmschrijving, ValutaPrijs, Aantal) VALUES (?, ?, ?, "
                                     "'Regel', 2.5, 3)"),
                      {n, r, r});
    }
    t.Commit();
}

double ms(const QElapsedTimer& t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

void BM_HistorieVerplaatsen(benchmark::State& state)
{
    auto& d = database();
    QList<int> nummers;
    for (int n = 1; n <= Orders; ++n)
        nummers << n;
    double echt = 0, kaal = 0;
    for (auto _ : state) {
        vulOrders(d);
        QElapsedTimer t;
        t.start();
        {
            Transaction tr(d);
            rix::invoicing::FactuurHistorie::Verplaats(d, nummers);
            tr.Commit();
        }
        echt += ms(t);

        vulOrders(d);
        t.restart();
        {
            Transaction tr(d);
            QSqlQuery q(d.connection());
            q.exec(
                QStringLiteral("INSERT INTO HFacthfd SELECT * FROM facthfd WHERE Nummer <= 5000"));
            q.exec(
                QStringLiteral("INSERT INTO HFactrgl SELECT * FROM factrgl WHERE Nummer <= 5000"));
            q.exec(QStringLiteral("DELETE FROM factrgl WHERE Nummer <= 5000"));
            q.exec(QStringLiteral("DELETE FROM facthfd WHERE Nummer <= 5000"));
            tr.Commit();
        }
        kaal += ms(t);
    }
    state.counters["verhouding"] = echt / kaal;
}
BENCHMARK(BM_HistorieVerplaatsen)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PrijslijstPerMerk(benchmark::State& state)
{
    auto& d = database();
    rix::invoicing::PrijslijstSelectie s;
    s.merkVan = QStringLiteral("B");
    s.merkTot = QStringLiteral("ZZZZZZZZZZZZZZ");
    QVariantList binds;
    const QString sql = rix::invoicing::prijslijstSql(s, binds);
    double echt = 0, kaal = 0;
    int rijen = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        Query q(&d, sql);
        for (qsizetype i = 0; i < binds.size(); ++i)
            q.ParamByName(QStringLiteral("p%1").arg(i))->SetValue(binds[i]);
        q.Open();
        rijen = 0;
        for (q.First(); !q.Eof(); q.Next())
            rijen += q.FieldByName(QStringLiteral("Kode"))->AsInteger() > 0;
        q.Close();
        echt += ms(t);

        t.restart();
        QSqlQuery kale(d.connection());
        kale.setForwardOnly(true);
        QString positioneel = sql;
        for (qsizetype i = binds.size() - 1; i >= 0; --i)
            positioneel.replace(QStringLiteral(":p%1").arg(i), QStringLiteral("?"));
        kale.prepare(positioneel);
        for (const QVariant& b : binds)
            kale.addBindValue(b);
        kale.exec();
        int n = 0;
        while (kale.next())
            n += kale.value(3).toInt() > 0;
        benchmark::DoNotOptimize(n);
        kaal += ms(t);
    }
    state.counters["rijen"] = rijen;
    state.counters["verhouding"] = echt / kaal;
}
BENCHMARK(BM_PrijslijstPerMerk)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    db.reset();
    dir.reset();
    return 0;
}
