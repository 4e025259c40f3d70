// Invoicing at scale: moving invoices into the history, the bounded price list by brand, the
// assortment clean-up, the agreement search and the packing-slip run, each against the bare SQL
// that does the same work. The counter "verhouding" is the ratio of the two in one run,
// "verhouding_cpu" the same in processor time, which the bench table judges.
#include "data/tables.h"
#include "invoicing/afdprl_regels.h"
#include "invoicing/factuurhistorie.h"
#include "invoicing/invoicing.h"
#include "invoicing/ondassld_regels.h"
#include "invoicing/pakbonrun.h"
#include "invoicing/zknkrt.h"
#include "masterdata/masterdata.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/report/render.h"
#include "support/benchmodule.h"
#include "support/meting.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <ctime>
#include <memory>
#include <vector>

using namespace rix::db;

namespace
{

// BM_HistorieVerplaatsen repeats this number as the literal 5000 in its bare SQL. Raised here
// alone, the bare side would leave the orders above 5000 behind and the comparison there would
// fail.
constexpr int Orders = 5000;
constexpr int Regels = 10;
constexpr int Artikelen = 50000;

// The searches read the data module's company, so every benchmark works in it.
std::unique_ptr<BenchModule> module;

// The first call makes and seeds the company; later calls return the same one, with whatever
// earlier benchmarks left in it. Each benchmark therefore fills its own tables before it measures.
// The reference is good until main's clean-up resets module.
Database& database()
{
    if (module)
        return *module->dm->RixDatabase;
    module = std::make_unique<BenchModule>([] {
        rix::data::registerTables();
        rix::masterdata::registerTables(); // the slips read the debtors' invoicing data
        rix::invoicing::registerTables();
    });
    Database* db = module->dm->RixDatabase;
    // Brands in mixed case and one empty, dealt out by i % 8, so each falls to 6,250 of the 50,000
    // articles; article 9 gets "bravo". They give the brand bounds of BM_PrijslijstPerMerk
    // something to select from.
    static const char* const merken[] = {"Apollo", "bravo", "Condor", "Delta",
                                         "echo",   "Fiat",  "",       "Zulu"};
    // One transaction around the 100,000 inserts; outside it each statement would be a commit of
    // its own and the seeding would take far longer.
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

// Clears only the history. The order tables must already be empty, which holds because both moves
// in BM_HistorieVerplaatsen take all orders out and BM_PakbonRun empties the tables when it is
// done. Orders left behind would be counted in the end state.
void vulOrders(Database& d)
{
    Transaction t(d);
    d.Execute(QStringLiteral("DELETE FROM HFactrgl"));
    d.Execute(QStringLiteral("DELETE FROM HFacthfd"));
    for (int n = 1; n <= Orders; ++n) {
        // Invoice numbers run from 2026001 to 2031000, one per order, so their sum in
        // historieStand changes when an order is lost or copied twice. The debtor number is n %
        // 300, so 0 occurs as well.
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
    // Taken from nanoseconds, because elapsed() gives whole milliseconds and would round a short
    // bare statement down to nothing.
    return double(t.nsecsElapsed()) / 1e6;
}

// This thread's CPU time in ms: on a loaded machine it shows the work itself, where the wall
// time also holds the waits for a core.
double cpuMs()
{
    // Only the difference between two readings on the same thread means anything; work handed to
    // another thread is not counted. A reading of 2 s and 500,000,000 ns gives 2500 ms.
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Where the orders are after a move: per table its rows and the sums of their numbers.
QVariantList historieStand(Database& d)
{
    // Sixteen values, four per table in a fixed order, kept as text so that both sides compare
    // alike. After a complete move the facthfd part is "0" and three empty texts, since SUM over
    // no rows is NULL, and the HFacthfd part starts with 5000 and 12502500.
    QVariantList uit;
    QSqlQuery q(d.connection());
    for (const char* sql :
         {"SELECT COUNT(*), SUM(Nummer), SUM(FactuurNummer), SUM(DebiteurNummer) FROM facthfd",
          "SELECT COUNT(*), SUM(Nummer), SUM(FactuurNummer), SUM(DebiteurNummer) FROM HFacthfd",
          "SELECT COUNT(*), SUM(Nummer * 100 + VolgNummer), SUM(ArtikelNummer), SUM(Aantal) FROM "
          "factrgl",
          "SELECT COUNT(*), SUM(Nummer * 100 + VolgNummer), SUM(ArtikelNummer), SUM(Aantal) FROM "
          "HFactrgl"}) {
        q.exec(QString::fromLatin1(sql));
        // An aggregate without GROUP BY gives one row even for an empty table, so a missing row
        // means that the query failed; the list is then four values shorter.
        if (q.next())
            for (int i = 0; i < 4; ++i)
                uit << q.value(i).toString();
    }
    return uit;
}

// Each round fills the orders twice and moves them once per side, with only the moves between
// begin and einde. The time the benchmark library itself reports includes the fills, so the
// counters are what compares the two sides.
void BM_HistorieVerplaatsen(benchmark::State& state)
{
    auto& d = database();
    QList<int> nummers;
    // The same numbers 1 to Orders that vulOrders gives out.
    for (int n = 1; n <= Orders; ++n)
        nummers << n;
    Meting echt, kaal;
    QVariantList stand, standKaal;
    for (auto _ : state) {
        vulOrders(d);
        echt.begin();
        {
            // Verplaats runs in a transaction opened here, and the commit falls inside the
            // measured time, as it does on the bare side; otherwise one side would escape the cost
            // of writing its changes out.
            Transaction tr(d);
            rix::invoicing::FactuurHistorie::Verplaats(d, nummers);
            tr.Commit();
        }
        echt.einde();
        stand = historieStand(d);

        vulOrders(d);
        kaal.begin();
        {
            Transaction tr(d);
            QSqlQuery q(d.connection());
            // SELECT * copies by position, so each history table must have the columns of its
            // source in the same order. The copies come before the deletes, which would leave
            // nothing to copy. The results of exec are not looked at here; a failed statement
            // shows up as a different end state.
            q.exec(
                QStringLiteral("INSERT INTO HFacthfd SELECT * FROM facthfd WHERE Nummer <= 5000"));
            q.exec(
                QStringLiteral("INSERT INTO HFactrgl SELECT * FROM factrgl WHERE Nummer <= 5000"));
            q.exec(QStringLiteral("DELETE FROM factrgl WHERE Nummer <= 5000"));
            q.exec(QStringLiteral("DELETE FROM facthfd WHERE Nummer <= 5000"));
            tr.Commit();
        }
        kaal.einde();
        standKaal = historieStand(d);
    }
    // Both states are overwritten in each round, so this compares those of the last one.
    if (stand != standKaal)
        state.SkipWithError("de historie verschilt van die van de kale SQL");
    // Above 1 the program is slower than the bare SQL: 300 ms against 200 ms gives 1.5.
    state.counters["verhouding"] = echt.wand / kaal.wand;
    state.counters["verhouding_cpu"] = echt.cpu / kaal.cpu;
}
BENCHMARK(BM_HistorieVerplaatsen)->Unit(benchmark::kMillisecond)->Iterations(3);

// Both sides run the same statement from prijslijstSql with the same values, so the ratio shows
// what Query adds with its named parameters and fields over a plain QSqlQuery.
void BM_PrijslijstPerMerk(benchmark::State& state)
{
    auto& d = database();
    rix::invoicing::PrijslijstSelectie s;
    s.merkVan = QStringLiteral("B");
    s.merkTot = QStringLiteral("ZZZZZZZZZZZZZZ");
    QVariantList binds;
    const QString sql = rix::invoicing::prijslijstSql(s, binds);
    Meting echt, kaal;
    int rijen = 0, rijenKaal = 0;
    for (auto _ : state) {
        echt.begin();
        Query q(&d, sql);
        // The placeholders are named after their place in binds: p0 takes binds[0], p1 takes
        // binds[1].
        for (qsizetype i = 0; i < binds.size(); ++i)
            q.ParamByName(QStringLiteral("p%1").arg(i))->SetValue(binds[i]);
        q.Open();
        rijen = 0;
        // Looks the field up by name on each row, as program code does. The seeded codes start at
        // 1, so the comparison adds 1 per row and rijen becomes the number of rows.
        for (q.First(); !q.Eof(); q.Next())
            rijen += q.FieldByName(QStringLiteral("Kode"))->AsInteger() > 0;
        q.Close();
        echt.einde();

        kaal.begin();
        QSqlQuery kale(d.connection());
        // Lets Qt drop rows already passed instead of keeping them for scrolling back, which keeps
        // this side as cheap as it can be.
        kale.setForwardOnly(true);
        QString positioneel = sql;
        // From the highest number down, because replacing ":p1" first would turn ":p10" into "?0".
        // The values are then bound in the order of binds, which is right only while each
        // placeholder occurs once in the text and in rising order.
        for (qsizetype i = binds.size() - 1; i >= 0; --i)
            positioneel.replace(QStringLiteral(":p%1").arg(i), QStringLiteral("?"));
        kale.prepare(positioneel);
        for (const QVariant& b : binds)
            kale.addBindValue(b);
        kale.exec();
        int n = 0;
        // Reads its column by position where the other side asks for Kode by name, so a change to
        // the select list of prijslijstSql can make the two counts differ.
        while (kale.next())
            n += kale.value(3).toInt() > 0;
        rijenKaal = n;
        kaal.einde();
    }
    if (rijen != rijenKaal)
        state.SkipWithError("niet dezelfde artikelen in de prijslijst");
    state.counters["rijen"] = rijen;
    state.counters["verhouding"] = echt.wand / kaal.wand;
    state.counters["verhouding_cpu"] = echt.cpu / kaal.cpu;
}
BENCHMARK(BM_PrijslijstPerMerk)->Unit(benchmark::kMillisecond)->Iterations(3);

// Keep this even: the check after the loop expects exactly half the rows to stay. With 9 rows the
// five odd articles would stay, while 9 / 2 is 4.
constexpr int AssortimentRijen = 10000;

// One debtor's assortment: the even articles last sold before the clean-up date, the odd ones
// after it, so that half the rows go.
void vulAssortiment(Database& d)
{
    Transaction t(d);
    d.Execute(QStringLiteral("DELETE FROM assld"));
    QSqlQuery q(d.connection());
    q.prepare(QStringLiteral("INSERT INTO assld (DebiteurNummer, ArtikelKode, LaatsteVerkoopDatum) "
                             "VALUES (?, ?, ?)"));
    for (int i = 1; i <= AssortimentRijen; ++i) {
        q.addBindValue(1);
        q.addBindValue(i);
        // Odd articles get the December date and stay; even ones get the January date and go.
        // Neither lies on the clean-up date of 30 June, so the outcome does not hang on whether
        // that day itself is included.
        q.addBindValue(i % 2 ? QDate(2026, 12, 1) : QDate(2026, 1, 5));
        q.exec();
    }
    t.Commit();
    // Done after each fill and before a clock starts, so both sides begin from the same state.
    legeLog(d);
}

int assortimentRijen(Database& d)
{
    QSqlQuery q(d.connection());
    q.exec(QStringLiteral("SELECT COUNT(*) FROM assld"));
    // A failed count gives -1, which can never equal the expected half, so it is reported even
    // when both sides fail alike.
    return q.next() ? q.value(0).toInt() : -1;
}

// "&Opschonen" and "&Opslaan" of the assortment form: the rule class's clean-up on the form's
// cached table, then its unit of work.
void BM_AssortimentOpschonen(benchmark::State& state)
{
    auto& d = database();
    const QDate tm(2026, 6, 30);
    double echt = 0, kaal = 0, opschonen = 0, echtCpu = 0, kaalCpu = 0;
    int over = 0, overKaal = 0;
    // Shared by the untimed first round and the measured ones, so both run the same statement.
    // Debtor 1 is the only one vulAssortiment fills.
    const auto kaalOpschonen = [&] {
        Transaction tr(d);
        QSqlQuery q(d.connection());
        q.prepare(QStringLiteral(
            "DELETE FROM assld WHERE DebiteurNummer = ? AND LaatsteVerkoopDatum <= ?"));
        q.addBindValue(1);
        q.addBindValue(tm);
        q.exec();
        tr.Commit();
    };
    // Each side once first, untimed: the first round in the process pays for growing the heap
    // and for the allocator sorting the many blocks the setup freed, which the bare side, that
    // allocates next to nothing, never meets.
    {
        vulAssortiment(d);
        rix::db::Table assld(&d, QStringLiteral("assld"));
        assld.SetIndexFieldNames(QStringLiteral("DebiteurNummer;ArtikelKode"));
        assld.SetCachedUpdates(true);
        assld.Open();
        rix::invoicing::AssortimentOpschonen::Opschonen(assld, 1, tm);
        assld.ApplyUpdates();
        assld.Close();
        vulAssortiment(d);
        kaalOpschonen();
    }
    for (auto _ : state) {
        vulAssortiment(d);
        rix::db::Table assld(&d, QStringLiteral("assld"));
        assld.SetIndexFieldNames(QStringLiteral("DebiteurNummer;ArtikelKode"));
        assld.SetCachedUpdates(true);
        // Opened before the clock starts: the measured time holds the clean-up and the writing of
        // its changes, not the loading of the table.
        assld.Open();
        QElapsedTimer t;
        t.start();
        double cpu = cpuMs();
        rix::invoicing::AssortimentOpschonen::Opschonen(assld, 1, tm);
        // The clock runs on after this reading, so opschonen is a part of echt and not an addition
        // to it: a clean-up of 30 ms and 20 ms of ApplyUpdates give 30 and 50.
        opschonen += ms(t);
        assld.ApplyUpdates();
        echt += ms(t);
        echtCpu += cpuMs() - cpu;
        assld.Close();
        over = assortimentRijen(d);

        vulAssortiment(d);
        t.restart();
        cpu = cpuMs();
        kaalOpschonen();
        kaal += ms(t);
        kaalCpu += cpuMs() - cpu;
        overKaal = assortimentRijen(d);
    }
    // both sides took the same rows out
    if (over != overKaal || over != AssortimentRijen / 2)
        state.SkipWithError("niet dezelfde rijen verwijderd");
    state.counters["over"] = over;
    state.counters["over_kaal"] = overKaal;
    // The _ms counters are means per round; the ratios divide the totals, where the number of
    // rounds cancels out.
    state.counters["opschonen_ms"] = opschonen / double(state.iterations());
    state.counters["echt_ms"] = echt / double(state.iterations());
    state.counters["kaal_ms"] = kaal / double(state.iterations());
    state.counters["verhouding"] = echt / kaal;
    state.counters["echt_cpu_ms"] = echtCpu / double(state.iterations());
    state.counters["kaal_cpu_ms"] = kaalCpu / double(state.iterations());
    state.counters["verhouding_cpu"] = echtCpu / kaalCpu;
}
BENCHMARK(BM_AssortimentOpschonen)->Unit(benchmark::kMillisecond)->Iterations(10);

constexpr int Debiteuren = 5000;
constexpr int AfsprakenPerDebiteur = 10;

// 5,000 debtors, each with ten price agreements.
void vulAfspraken(Database& d)
{
    // Filled once per process. The search only reads these rows, and a second fill would insert
    // the same debtor numbers again.
    static bool gevuld = false;
    if (gevuld)
        return;
    gevuld = true;
    // Dealt out by n % 8, so 625 debtors have a Zoekveld1 starting with BAKKER; debtor 9 gets
    // "BAKKER9". With ten agreements each, the prefix "BAK" should find 6,250 rows.
    static const char* const woorden[] = {"ABEL",   "BAKKER", "CABINE", "DIJK",
                                          "EEMNES", "FRIES",  "GOUDA",  "HAVEN"};
    Transaction t(d);
    QSqlQuery deb(d.connection());
    deb.prepare(QStringLiteral("INSERT INTO Debprs (DebiteurNummer, Naam1, Woonplaats, Zoekveld1, "
                               "Zoekveld2) VALUES (?, ?, ?, ?, ?)"));
    QSqlQuery afs(d.connection());
    afs.prepare(QStringLiteral(
        "INSERT INTO debkrtar (DebiteurNummer, ArtikelKode, Prijs) VALUES (?, ?, ?)"));
    for (int n = 1; n <= Debiteuren; ++n) {
        deb.addBindValue(n);
        deb.addBindValue(QStringLiteral("Klant %1").arg(n));
        deb.addBindValue(QStringLiteral("Plaats %1").arg(n % 97));
        deb.addBindValue(QStringLiteral("%1%2").arg(QLatin1String(woorden[n % 8])).arg(n));
        deb.addBindValue(QStringLiteral("Z%1").arg(n % 13));
        deb.exec();
        for (int a = 1; a <= AfsprakenPerDebiteur; ++a) {
            afs.addBindValue(n);
            // Steps of 131 give a debtor ten different articles, within the seeded codes 1 to
            // 50,000: debtor 1 starts at 139, then 270. As descriptions are unique too, the sort
            // of BM_AfsprakenZoeken has no ties and its order can be compared row by row.
            afs.addBindValue((n * 7 + a * 131) % Artikelen + 1);
            afs.addBindValue(1.25 * a);
            afs.exec();
        }
    }
    t.Commit();
}

// The agreement search narrowed by a typed Zoekveld1 prefix, every matching row read, against
// the bare join with the same bound prefix.
void BM_AfsprakenZoeken(benchmark::State& state)
{
    auto& d = database();
    vulAfspraken(d);
    const QString prefix = QStringLiteral("BAK");
    const QString kaleSql = QStringLiteral(
        "SELECT debkrtar.DebiteurNummer, Debprs.Naam1, Debprs.Woonplaats, Debprs.Zoekveld1, "
        "Debprs.Zoekveld2, debkrtar.ArtikelKode, art.Omschrijving FROM art, debkrtar, Debprs "
        "WHERE art.Kode = debkrtar.ArtikelKode AND debkrtar.DebiteurNummer = "
        "Debprs.DebiteurNummer AND UPPER(Debprs.Zoekveld1) LIKE ? ORDER BY Debprs.Zoekveld1, "
        "Debprs.Zoekveld2, Debprs.Naam1, Debprs.Woonplaats, art.Omschrijving");
    double echt = 0, kaal = 0, echtCpu = 0, kaalCpu = 0;
    int rijen = 0, rijenKaal = 0;
    std::vector<int> volgorde, volgordeKaal;
    for (auto _ : state) {
        // A new form per round, so no earlier search text or result carries over. It is opened
        // before the clock starts, which keeps the first, unnarrowed list out of the measurement.
        TZoekenKortingPerKlantPerArtikelForm form;
        form.ZoekData->Open();
        QElapsedTimer t;
        t.start();
        double cpu = cpuMs();
        // Inside the clock, because setting the text is what narrows the list. QLineEdit::setText
        // emits textChanged but not textEdited.
        form.Zoekveld1Edit->setText(prefix);
        // the narrowed list as the grid shows it first, then every row read as a loop over a
        // data set reads it, without the grid following each step
        form.ZoekData->DisableControls();
        rijen = 0;
        volgorde.clear();
        for (form.ZoekData->First(); !form.ZoekData->Eof(); form.ZoekData->Next()) {
            ++rijen;
            volgorde.push_back(
                form.ZoekData->FieldByName(QStringLiteral("ArtikelKode"))->AsInteger());
        }
        form.ZoekData->EnableControls();
        echt += ms(t);
        echtCpu += cpuMs() - cpu;

        t.restart();
        cpu = cpuMs();
        QSqlQuery q(d.connection());
        q.setForwardOnly(true);
        q.prepare(kaleSql);
        // The wildcard goes into the bound value, not into the SQL. The comparison is with
        // UPPER(Zoekveld1), so the prefix has to be in capitals.
        q.addBindValue(prefix + QLatin1Char('%'));
        q.exec();
        rijenKaal = 0;
        volgordeKaal.clear();
        while (q.next()) {
            rijenKaal += q.value(0).toInt() > 0;
            volgordeKaal.push_back(q.value(5).toInt());
        }
        kaal += ms(t);
        kaalCpu += cpuMs() - cpu;
    }
    // both sides gave the same agreements in the same order
    if (rijen != rijenKaal || volgorde != volgordeKaal)
        state.SkipWithError("niet dezelfde afspraken gevonden");
    state.counters["rijen"] = rijen;
    state.counters["rijen_kaal"] = rijenKaal;
    state.counters["echt_ms"] = echt / double(state.iterations());
    state.counters["kaal_ms"] = kaal / double(state.iterations());
    state.counters["verhouding"] = echt / kaal;
    state.counters["verhouding_cpu"] = echtCpu / kaalCpu;
}
BENCHMARK(BM_AfsprakenZoeken)->Unit(benchmark::kMillisecond)->Iterations(3);

constexpr int Pakbonnen = 2000;
const QDate PakbonDatum(2026, 12, 15);

// Orders of one delivery date waiting for their slip, and an empty assortment.
void vulPakbonOrders(Database& d)
{
    // Empties the order tables itself, unlike vulOrders, because marking leaves the orders where
    // they are.
    Transaction t(d);
    d.Execute(QStringLiteral("DELETE FROM factrgl"));
    d.Execute(QStringLiteral("DELETE FROM facthfd"));
    d.Execute(QStringLiteral("DELETE FROM assld"));
    QSqlQuery h(d.connection());
    h.prepare(QStringLiteral("INSERT INTO facthfd (Nummer, DebiteurNummer, DebiteurNaam, Status, "
                             "Afleverdatum, Aflevercondities) VALUES (?, ?, 'Klant', 1, ?, 1)"));
    QSqlQuery r(d.connection());
    r.prepare(QStringLiteral("INSERT INTO factrgl (Nummer, VolgNummer, ArtikelNummer, "
                             "ArtikelOmschrijving, ValutaPrijs, Aantal) VALUES (?, ?, ?, "
                             "'Regel', 2.5, 3)"));
    for (int n = 1; n <= Pakbonnen; ++n) {
        h.addBindValue(n);
        // Debtors 1 to 400, so each has five orders.
        h.addBindValue(n % 400 + 1);
        h.addBindValue(PakbonDatum);
        h.exec();
        for (int v = 1; v <= Regels; ++v) {
            r.addBindValue(n);
            r.addBindValue(v);
            // Orders of one debtor lie 400 apart, which shifts the articles by 100 modulo 300, so
            // the fourth and fifth order repeat the articles of the first and second. The 20,000
            // lines thus give 12,000 different pairs of debtor and article, and the upsert meets
            // existing rows too.
            r.addBindValue((n * 7 + v) % 300 + 1);
            r.exec();
        }
    }
    t.Commit();
}

// What the marking leaves: the headers' slip numbers and states, the assortment's pairs and
// dates.
QVariantList pakbonEindstand(Database& d)
{
    QVariantList uit;
    QSqlQuery q(d.connection());
    // Multiplying by the order number ties each state to its order, so two orders with swapped
    // states change the sum. With all 2,000 at Status 2 it is 4,002,000.
    q.exec(QStringLiteral("SELECT COUNT(*), SUM(PakbonNummer), SUM(Nummer * Status) FROM facthfd"));
    if (q.next())
        uit << q.value(0) << q.value(1) << q.value(2);
    // Packs a pair into one number, debtor 7 with article 12 as 700012, which stays unambiguous
    // while article codes are below 100,000. An equal lowest and highest date means that all rows
    // with a date carry the same one.
    q.exec(QStringLiteral("SELECT COUNT(*), SUM(DebiteurNummer * 100000 + ArtikelKode), "
                          "MIN(LaatsteVerkoopDatum), MAX(LaatsteVerkoopDatum) FROM assld"));
    if (q.next())
        uit << q.value(0) << q.value(1) << q.value(2) << q.value(3);
    return uit;
}

// Keeps nothing; notes when the slips went out, which is where the marking starts.
class Vangnet : public rix::report::PrintSink
{
public:
    // Must be started just before the run, as print reads it. If print is called more than once,
    // the last call sets the moment from which marking is counted.
    QElapsedTimer klok;
    // Not the same kind of value: afgedrukt is the time since klok started, afgedruktCpu a bare
    // reading of the thread's processor clock. BM_PakbonRun therefore subtracts the first from the
    // run's total and the second from a new reading.
    double afgedrukt = 0, afgedruktCpu = 0;
    rix::report::PrintResult print(const rix::report::PageDocument& doc,
                                   const rix::report::PrintOptions&) override
    {
        benchmark::DoNotOptimize(doc.pages.size());
        afgedrukt = ms(klok);
        afgedruktCpu = cpuMs();
        return rix::report::PrintResult::Printed;
    }
};

// The slips of one date printed on paper: the marking step (slip numbers, Status 2 and the
// assortment's dates, after the print went out) against a bare UPDATE of those headers and
// one upsert per line in one transaction; "heel" is the whole run against the same.
void BM_PakbonRun(benchmark::State& state)
{
    auto& d = database();
    Vangnet vangnet;
    // The sink lives on this function's stack, so the previous one has to be put back before the
    // function returns.
    rix::report::PrintSink* vorige = rix::report::setPrintSink(&vangnet);
    rix::invoicing::PakbonRunParameters p;
    p.datum = PakbonDatum;
    p.naarScherm = false;
    double markeren = 0, heel = 0, kaal = 0, markerenCpu = 0, kaalCpu = 0;
    int gemarkeerd = 0, assortiment = 0, assortimentKaal = 0;
    QVariantList eindstand, eindstandKaal;
    for (auto _ : state) {
        vulPakbonOrders(d);
        vangnet.klok.start();
        const rix::invoicing::PakbonRunUitslag uit = rix::invoicing::PakbonRun(d, p);
        const double totaal = ms(vangnet.klok);
        markerenCpu += cpuMs() - vangnet.afgedruktCpu;
        heel += totaal;
        // A run of 900 ms whose slips went out at 700 ms counts as 200 ms of marking.
        markeren += totaal - vangnet.afgedrukt;
        gemarkeerd = uit.gemarkeerd;
        assortiment = assortimentRijen(d);
        eindstand = pakbonEindstand(d);

        vulPakbonOrders(d);
        // The lines as the run has them in hand when it marks.
        QList<QVariantList> regels;
        {
            // Read outside the clock, and before the UPDATE, which moves the orders from Status 1
            // to 2 and would leave this query with nothing.
            QSqlQuery q(d.connection());
            q.prepare(QStringLiteral("SELECT h.DebiteurNummer, r.ArtikelNummer FROM facthfd h "
                                     "JOIN factrgl r ON r.Nummer = h.Nummer WHERE h.Status = 1 "
                                     "AND h.Afleverdatum = ? ORDER BY h.DebiteurNummer, h.Nummer, "
                                     "r.VolgNummer"));
            q.addBindValue(PakbonDatum);
            q.exec();
            while (q.next())
                regels << QVariantList{q.value(0), q.value(1)};
        }
        QElapsedTimer t;
        t.start();
        const double cpu = cpuMs();
        {
            Transaction tr(d);
            QSqlQuery zet(d.connection());
            zet.prepare(QStringLiteral("UPDATE facthfd SET PakbonNummer = Nummer, Status = 2 "
                                       "WHERE Status = 1 AND Afleverdatum = ?"));
            zet.addBindValue(PakbonDatum);
            zet.exec();
            QSqlQuery upsert(d.connection());
            // ON CONFLICT needs a unique key on exactly these two columns. A pair that occurs
            // again only gets its date set anew; excluded is the row that was offered for
            // insertion.
            upsert.prepare(QStringLiteral(
                "INSERT INTO assld (DebiteurNummer, ArtikelKode, LaatsteVerkoopDatum) VALUES (?, "
                "?, ?) ON CONFLICT (DebiteurNummer, ArtikelKode) DO UPDATE SET "
                "LaatsteVerkoopDatum = excluded.LaatsteVerkoopDatum"));
            for (const QVariantList& r : regels) {
                upsert.addBindValue(r[0]);
                upsert.addBindValue(r[1]);
                upsert.addBindValue(PakbonDatum);
                upsert.exec();
            }
            tr.Commit();
        }
        kaal += ms(t);
        kaalCpu += cpuMs() - cpu;
        assortimentKaal = assortimentRijen(d);
        eindstandKaal = pakbonEindstand(d);
    }
    rix::report::setPrintSink(vorige);
    // The number of assortment rows is part of both end states, so the separate counts serve only
    // as counters.
    if (gemarkeerd != Pakbonnen || eindstand != eindstandKaal)
        state.SkipWithError("pakbonrun en kale SQL laten niet dezelfde stand achter");
    {
        // Leaves the order tables empty, on which vulOrders relies when BM_HistorieVerplaatsen
        // runs later in this process.
        Transaction t(d);
        d.Execute(QStringLiteral("DELETE FROM factrgl"));
        d.Execute(QStringLiteral("DELETE FROM facthfd"));
        d.Execute(QStringLiteral("DELETE FROM assld"));
        t.Commit();
    }
    state.counters["gemarkeerd"] = gemarkeerd;
    state.counters["assortiment"] = assortiment;
    state.counters["assortiment_kaal"] = assortimentKaal;
    state.counters["heel_ms"] = heel / double(state.iterations());
    state.counters["markeren_ms"] = markeren / double(state.iterations());
    state.counters["kaal_ms"] = kaal / double(state.iterations());
    // The whole run, printing included, against the bare marking alone, so it is expected to lie
    // above "verhouding".
    state.counters["heel"] = heel / kaal;
    state.counters["verhouding"] = markeren / kaal;
    state.counters["verhouding_cpu"] = markerenCpu / kaalCpu;
}
BENCHMARK(BM_PakbonRun)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    // Has to be set before a QApplication exists, since Qt picks its platform plugin then. A
    // platform chosen in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The clean-up is handed over to be run from within main; left alone, module would be
    // destroyed only with the other static objects, after main has returned. References from
    // database() are dead once it has run.
    return runBenchmarks<QApplication>(argc, argv, [] {
        rix::data::freeHoofddatamodule();
        module.reset();
    });
}
