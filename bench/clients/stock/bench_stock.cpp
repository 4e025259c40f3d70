// The client stock modules at scale, each against the bare SQL of the same rows. The counter
// "verhouding" is the ratio of the two in one run.
//   - the wholesaler's corrections booked one by one, each in its own transaction;
//   - the wholesaler's invoice run over 2,000 orders of 10 lines for 200 debtors, computed and
//     applied;
//   - the bulk-goods supplier's invoice run over 2,000 orders and the save of a full order
//     against bare inserts of the rows they write.
#include "clients/stock/AfdFacOm_regels.h"
#include "clients/stock/afdfaclu_regels.h"
#include "clients/stock/ondordlu_regels.h"
#include "clients/stock/ondvoko_regels.h"
#include "clients/stock/stock.h"
#include "data/tables.h"
#include "invoicing/invoicing.h"
#include "masterdata/masterdata.h"
#include "platform/db/catalogue.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "support/benchmodule.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <cmath>
#include <ctime>
#include <memory>

using namespace rix::db;

namespace
{

constexpr int Artikelen = 100;
constexpr int Correcties = 10000;

std::unique_ptr<BenchModule> module;

Database& database()
{
    if (module)
        return *module->dm->RixDatabase;
    module = std::make_unique<BenchModule>([] {
        rix::data::registerTables();
        rix::masterdata::registerTables();
        rix::invoicing::registerTables();
        rix::clients::stock::registerTables();
    });
    Database* db = module->dm->RixDatabase;
    Transaction t(*db);
    for (int i = 1; i <= Artikelen; ++i)
        db->Execute(QStringLiteral("INSERT INTO art (Kode, Omschrijving) VALUES (?, ?)"),
                    {i, QStringLiteral("Artikel %1").arg(i)});
    t.Commit();
    return *db;
}

void leeg(Database& d)
{
    Transaction t(d);
    d.Execute(QStringLiteral("DELETE FROM VoOrm"));
    d.Execute(QStringLiteral("DELETE FROM VoTot"));
    t.Commit();
}

double ms(const QElapsedTimer& t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

// This thread's processor time in ms: on a loaded machine the wall times of two runs say
// little, their processor times still compare.
double cpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

void BM_Voorraadcorrecties(benchmark::State& state)
{
    auto& d = database();
    const QDate dag(2026, 6, 15);
    double echt = 0, kaal = 0;
    for (auto _ : state) {
        leeg(d);
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < Correcties; ++i)
            rix::clients::stock::VoorraadBoeking::Boek(d, 1 + i % Artikelen, dag, 1 + i % 7,
                                                       QStringLiteral("Inkoop"));
        echt += ms(t);

        // The same rows written knowing the numbers and balances beforehand.
        leeg(d);
        std::vector<int> volgNr(Artikelen + 1, 0), saldo(Artikelen + 1, 0);
        t.restart();
        for (int i = 0; i < Correcties; ++i) {
            const int kode = 1 + i % Artikelen;
            const int correctie = 1 + i % 7;
            saldo[kode] += correctie;
            Transaction tr(d);
            d.Execute(QStringLiteral("INSERT INTO VoOrm (VokoDat, Kode, VolgNr, Correct, Aantal, "
                                     "CorrectOms) VALUES (?, ?, ?, ?, ?, 'Inkoop')"),
                      {dag, kode, ++volgNr[kode], correctie, saldo[kode]});
            if (volgNr[kode] == 1)
                d.Execute(QStringLiteral("INSERT INTO VoTot (Kode, Aantal) VALUES (?, ?)"),
                          {kode, saldo[kode]});
            else
                d.Execute(QStringLiteral("UPDATE VoTot SET Aantal = ? WHERE Kode = ?"),
                          {saldo[kode], kode});
            tr.Commit();
        }
        kaal += ms(t);
    }
    state.counters["echt_ms"] = echt / double(state.iterations());
    state.counters["kaal_ms"] = kaal / double(state.iterations());
    state.counters["verhouding"] = echt / kaal;
}
BENCHMARK(BM_Voorraadcorrecties)->Unit(benchmark::kMillisecond)->Iterations(1);

constexpr int Orders = 2000;
constexpr int Regels = 10;
constexpr int Debiteuren = 200;

// The orders at Status 3 and the tables the run writes emptied.
void zetOrdersKlaar(Database& d)
{
    Transaction t(d);
    for (const char* tabel : {"facthfd", "factrgl", "HFacthfd", "HFactrgl", "DoorbDeb", "DoorbGbr",
                              "OSDEBAR", "OSDEBAG", "AanvArt", "Debprs"})
        d.Execute(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(tabel)));
    d.Execute(QStringLiteral("UPDATE art SET ArtikelGroepKode = 'GRP'"));
    for (int i = 1; i <= Artikelen; ++i)
        d.Execute(QStringLiteral("INSERT INTO AanvArt (Kode, OmzetRek, InkoopPrijs, Aktief, "
                                 "BTWKode) VALUES (?, '8000', 1.5, 'J', 'H')"),
                  {i});
    for (int deb = 1; deb <= Debiteuren; ++deb)
        d.Execute(QStringLiteral("INSERT INTO Debprs (DebiteurNummer, Naam1) VALUES (?, ?)"),
                  {deb, QStringLiteral("Debiteur %1").arg(deb)});
    for (int o = 1; o <= Orders; ++o) {
        d.Execute(QStringLiteral("INSERT INTO facthfd (Nummer, DebiteurNummer, DebiteurNaam, "
                                 "Status, Aflevercondities, Afleverdatum, ValutaKoopKoers, "
                                 "ValutaPer, PakbonNummer) VALUES (?, ?, 'Klant', 3, 1, ?, 1, "
                                 "1, ?)"),
                  {o, 1 + o % Debiteuren, QDate(2026, 6, 1), o});
        for (int r = 1; r <= Regels; ++r)
            d.Execute(QStringLiteral("INSERT INTO factrgl (Nummer, VolgNummer, ArtikelNummer, "
                                     "ArtikelOmschrijving, ValutaPrijs, Aantal, BTWKode) VALUES "
                                     "(?, ?, ?, 'Artikel', 2.35, ?, 'H')"),
                      {o, r, 1 + (o + r) % Artikelen, r});
    }
    d.Execute(QStringLiteral("UPDATE LstNum SET LaatsteFactNr = 0"));
    t.Commit();
}

// The tables the bare job writes, each with its row count: the run's end state and the bare
// job's must agree, or the ratio compares two different jobs.
const QStringList ormvaleTabellen{QStringLiteral("facthfd"),  QStringLiteral("factrgl"),
                                  QStringLiteral("HFacthfd"), QStringLiteral("HFactrgl"),
                                  QStringLiteral("DoorbDeb"), QStringLiteral("OSDEBAG"),
                                  QStringLiteral("OSDEBAR"),  QStringLiteral("DoorbGbr")};

QList<int> tellingen(Database& d)
{
    QList<int> n;
    for (const QString& tabel : ormvaleTabellen)
        n << d.SelectValue(QStringLiteral("SELECT COUNT(*) AS n FROM ") + tabel).toInt();
    return n;
}

// The fields of a stored table that its history table also has, for INSERT ... SELECT.
QString gedeeldeVelden(Database& d, const QString& van, const QString& naar)
{
    const TableDef bron = d.TableStructure(van);
    const TableDef doel = d.TableStructure(naar);
    QStringList velden;
    for (const FieldDef& f : bron.fields)
        if (doel.field(f.name))
            velden << Database::quoteName(f.name);
    return velden.join(QStringLiteral(", "));
}

// The bare rows and header updates before the move into the history: debtor, group and ledger
// rows, one statistics row per debtor and article the orders name (each debtor's ten orders
// name the same ten articles), the orders' number, date and Status 4. oudeStatistiek: the
// statistics rows as this job first wrote them (Debiteuren * Artikelen / 2), kept for the
// ratio without the history.
void kaleRijen(Database& d, bool oudeStatistiek)
{
    for (int deb = 1; deb <= Debiteuren; ++deb) {
        d.Execute(QStringLiteral("INSERT INTO DoorbDeb (Faktnr, Debnr, BedrInclBtw) "
                                 "VALUES (?, ?, 1)"),
                  {deb, deb});
        d.Execute(QStringLiteral("INSERT INTO OSDEBAG (Debnr, ArtGprKode, BoekJaar, "
                                 "Periode, Bedrag, Aantal) VALUES (?, 'GRP', 2026, 6, 1, "
                                 "1)"),
                  {deb});
    }
    const QString osdebar = QStringLiteral("INSERT INTO OSDEBAR (Debnr, ArtKode, BoekJaar, "
                                           "Periode, Bedrag, Aantal, MargeBedrag) VALUES (?, ?, "
                                           "2026, 6, 1, 1, 1)");
    if (oudeStatistiek) {
        for (int i = 0; i < Debiteuren * Artikelen / 2; ++i)
            d.Execute(osdebar, {1 + i % Debiteuren, 1 + i / Debiteuren});
    } else {
        // Debtor deb has the orders o = deb - 1 (mod Debiteuren), whose line r names article
        // 1 + (o + r) % Artikelen: the same ten for each of its orders.
        for (int deb = 1; deb <= Debiteuren; ++deb)
            for (int r = 1; r <= Regels; ++r)
                d.Execute(osdebar, {deb, 1 + (deb - 1 + r) % Artikelen});
    }
    for (const char* rek : {"8000", "1600", "1610", "83090", "1300"})
        d.Execute(QStringLiteral("INSERT INTO DoorbGbr (Rekeningnummer, Faktdatum, "
                                 "Periode, Boekjaar, Volgnr, Bedrag, Type) VALUES (?, ?, "
                                 "6, 2026, 1, 1, 'C')"),
                  {QString::fromLatin1(rek), QDate(2026, 6, 30)});
    for (int o = 1; o <= Orders; ++o)
        d.Execute(QStringLiteral("UPDATE facthfd SET FactuurNummer = ?, FactuurDatum = "
                                 "?, Status = 4 WHERE Nummer = ?"),
                  {1 + o % Debiteuren, QDate(2026, 6, 30), o});
}

void BM_OrmvaleFactuurRun(benchmark::State& state)
{
    using namespace rix::clients::layouts;
    auto& d = database();
    KlantBedrijf bedrijf;
    bedrijf.btwHoog = 21;
    bedrijf.btwLaag = 9;
    bedrijf.gbBtwHoog = QStringLiteral("1600");
    bedrijf.gbBtwLaag = QStringLiteral("1610");
    bedrijf.rekeningDebiteur = QStringLiteral("1300");
    const QString kopVelden =
        gedeeldeVelden(d, QStringLiteral("facthfd"), QStringLiteral("HFacthfd"));
    const QString regelVelden =
        gedeeldeVelden(d, QStringLiteral("factrgl"), QStringLiteral("HFactrgl"));
    double echt = 0, kaal = 0, oud = 0, echtCpu = 0, kaalCpu = 0, oudCpu = 0;
    double leesCpu = 0, berekenCpu = 0, toepasCpu = 0; // the run's three steps
    for (auto _ : state) {
        zetOrdersKlaar(d);
        QElapsedTimer t;
        t.start();
        double cpu = cpuMs();
        KlantPlan plan;
        plan.p.modus = FactuurRunModus::Definitief;
        plan.p.factuurDatum = QDate(2026, 6, 30);
        plan.p.periode = 6;
        plan.p.boekjaar = 2026;
        plan.p.dagboek = 7;
        plan.bedrijf = bedrijf;
        leesKlantPlanOrders(d, plan, F("Status") == 3);
        plan.teller = 0;
        const double gelezen = cpuMs();
        rix::clients::stock::OrmvaleKlantRun run;
        run.bereken(plan);
        const double berekend = cpuMs();
        pasKlantPlanToe(d, plan, run);
        echt += ms(t);
        echtCpu += cpuMs() - cpu;
        leesCpu += gelezen - cpu;
        berekenCpu += berekend - gelezen;
        toepasCpu += cpuMs() - berekend;
        const QList<int> naRun = tellingen(d);

        // The same rows, header updates and move into the history, written knowing them
        // beforehand, in one transaction.
        zetOrdersKlaar(d);
        t.restart();
        cpu = cpuMs();
        {
            Transaction tr(d);
            kaleRijen(d, false);
            const QVariantList orders{1, Orders};
            d.Execute(QStringLiteral("INSERT INTO HFacthfd (%1) SELECT %1 FROM facthfd WHERE "
                                     "Nummer BETWEEN ? AND ?")
                          .arg(kopVelden),
                      orders);
            d.Execute(QStringLiteral("INSERT INTO HFactrgl (%1) SELECT %1 FROM factrgl WHERE "
                                     "Nummer BETWEEN ? AND ?")
                          .arg(regelVelden),
                      orders);
            d.Execute(QStringLiteral("DELETE FROM factrgl WHERE Nummer BETWEEN ? AND ?"), orders);
            d.Execute(QStringLiteral("DELETE FROM facthfd WHERE Nummer BETWEEN ? AND ?"), orders);
            d.Execute(QStringLiteral("UPDATE LstNum SET LaatsteFactNr = ?"), {Debiteuren});
            tr.Commit();
        }
        kaal += ms(t);
        kaalCpu += cpuMs() - cpu;
        const QList<int> naKaal = tellingen(d);
        if (naRun != naKaal) {
            QStringList verschil;
            for (qsizetype i = 0; i < ormvaleTabellen.size(); ++i)
                if (naRun[i] != naKaal[i])
                    verschil << QStringLiteral("%1 %2/%3")
                                    .arg(ormvaleTabellen[i])
                                    .arg(naRun[i])
                                    .arg(naKaal[i]);
            const std::string melding =
                ("rijen run/kaal verschillen: " + verschil.join(u',')).toStdString();
            state.SkipWithError(melding.c_str());
            break;
        }

        // The bare job as it was first measured: no history move, the statistics rows above.
        zetOrdersKlaar(d);
        t.restart();
        cpu = cpuMs();
        {
            Transaction tr(d);
            kaleRijen(d, true);
            tr.Commit();
        }
        oud += ms(t);
        oudCpu += cpuMs() - cpu;
    }
    state.counters["echt_ms"] = echt / double(state.iterations());
    state.counters["kaal_ms"] = kaal / double(state.iterations());
    state.counters["verhouding"] = echt / kaal;
    state.counters["echt_cpu_ms"] = echtCpu / double(state.iterations());
    state.counters["kaal_cpu_ms"] = kaalCpu / double(state.iterations());
    state.counters["verhouding_cpu"] = echtCpu / kaalCpu;
    state.counters["kaal_zonder_historie_ms"] = oud / double(state.iterations());
    state.counters["verhouding_zonder_historie"] = echt / oud;
    state.counters["verhouding_cpu_zonder_historie"] = echtCpu / oudCpu;
    state.counters["lees_cpu_ms"] = leesCpu / double(state.iterations());
    state.counters["bereken_cpu_ms"] = berekenCpu / double(state.iterations());
    state.counters["toepas_cpu_ms"] = toepasCpu / double(state.iterations());
}
BENCHMARK(BM_OrmvaleFactuurRun)->Unit(benchmark::kMillisecond)->Iterations(1);

// ---- the bulk-goods supplier (variant "6"): the invoice run and the order save

constexpr int LurOrders = 2000;
constexpr int LurRegels = 20;
constexpr int LurArtikelen = 20;
constexpr int LurDebiteuren = 50;

// The articles and debtors of the run, laid anew: the wholesaler's benchmark lays its own.
void lurvaneStamgegevens(Database& d)
{
    Transaction t(d);
    for (const char* tabel : {"AanvArt", "LurArt", "Debprs", "AanvDebp"})
        d.Execute(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(tabel)));
    for (int i = 1; i <= LurArtikelen; ++i) {
        d.Execute(QStringLiteral("INSERT INTO AanvArt (Kode, Aktief, VerkoopPrijs, BTWKode, "
                                 "OmzetRek, InkoopPrijs) VALUES (?, 'J', ?, 'H', ?, ?)"),
                  {i, 10.0 + i, i % 2 ? QStringLiteral("8000") : QStringLiteral("8010"), 4.0});
        d.Execute(QStringLiteral("UPDATE art SET ArtikelGroepKode = ? WHERE Kode = ?"),
                  {QStringLiteral("GRP%1").arg(i % 4), i});
        d.Execute(QStringLiteral("INSERT INTO LurArt (Kode, Eenheid, OmrekenFactor) VALUES (?, ?, "
                                 "1.5)"),
                  {i, i % 3 ? QStringLiteral("ton") : QStringLiteral("stuks")});
    }
    for (int i = 1; i <= LurDebiteuren; ++i) {
        d.Execute(QStringLiteral("INSERT INTO Debprs (DebiteurNummer, Naam1) VALUES (?, ?)"),
                  {1000 + i, QStringLiteral("Debiteur %1").arg(i)});
        d.Execute(QStringLiteral("INSERT INTO AanvDebp (DebiteurNummer, Aktief) VALUES (?, 'J')"),
                  {1000 + i});
    }
    if (d.SelectValue(QStringLiteral("SELECT COUNT(*) AS n FROM LstNum")).toInt() == 0)
        d.Execute(QStringLiteral("INSERT INTO LstNum (LaatsteFactNr) VALUES (0)"));
    // orders typed in the save benchmark number after the run's
    d.Execute(QStringLiteral("UPDATE LstNum SET LaatsteOrdNr = 100000"));
    t.Commit();
}

// 2,000 saved orders of 20 lines, as the order save leaves them.
void lurvaneOrders(Database& d)
{
    static bool klaar = false;
    if (klaar)
        return;
    klaar = true;
    Transaction t(d);
    for (int n = 1; n <= LurOrders; ++n) {
        double goederen = 0;
        for (int r = 1; r <= LurRegels; ++r) {
            const int art = 1 + (n + r) % LurArtikelen;
            const double bedrag = 2 * (10.0 + art);
            goederen += bedrag;
            d.Execute(QStringLiteral("INSERT INTO facrglLu (Nummer, VolgNummer, Bondatum, Bonnr, "
                                     "ArtikelNummer, ArtikelOmschrijving, Aantal, Eenheid, "
                                     "ValutaPrijs, Totaalbedragregel, BTWKode) VALUES (?, ?, ?, "
                                     "?, ?, 'Zand', 2, ?, ?, ?, 'H')"),
                      {n, r, QDate(2026, 6, 1), n * 100 + r, art,
                       r % 2 ? QStringLiteral("m3") : QStringLiteral("ton"), 10.0 + art, bedrag});
        }
        const double btw = std::round(goederen * 19) / 100;
        d.Execute(QStringLiteral("INSERT INTO fachfdLu (Nummer, DebiteurNummer, DebiteurNaam, "
                                 "FactuurDatum, Status, BTWHoog, GoederenBTWhoog, BedragBtwHoog, "
                                 "DebetBedrag, CreditBedrag) VALUES (?, ?, 'Klant', ?, 2, 19, ?, "
                                 "?, ?, 0)"),
                  {n, 1001 + n % LurDebiteuren, QDate(2026, 6, 1), goederen, btw, goederen + btw});
    }
    t.Commit();
}

const QStringList lurvanePosten{QStringLiteral("DoorbDeb"), QStringLiteral("DoorbGbr"),
                                QStringLiteral("OSDEBAG"), QStringLiteral("OSDEBAR")};

void lurvaneTerug(Database& d)
{
    Transaction t(d);
    for (const QString& tabel : lurvanePosten)
        d.Execute(QStringLiteral("DELETE FROM ") + tabel);
    d.Execute(QStringLiteral("UPDATE fachfdLu SET Status = 2, FactuurNummer = NULL, FactuurDatum "
                             "= ?"),
              {QDate(2026, 6, 1)});
    d.Execute(QStringLiteral("UPDATE LstNum SET LaatsteFactNr = 0"));
    t.Commit();
}

struct Rijen {
    QString tabel;
    QStringList velden;
    QList<QVariantList> waarden;
};

Rijen leesRijen(Database& d, const QString& tabel)
{
    Rijen r{tabel, {}, {}};
    Query q(&d, QStringLiteral("SELECT * FROM ") + tabel);
    q.Open();
    for (int i = 0; i < q.FieldCount(); ++i)
        r.velden << q.FieldAt(i)->FieldName();
    for (q.First(); !q.Eof(); q.Next()) {
        QVariantList w;
        for (int i = 0; i < q.FieldCount(); ++i)
            w << q.FieldAt(i)->Value();
        r.waarden << w;
    }
    q.Close();
    return r;
}

void BM_LurvaneFactuurRun(benchmark::State& state)
{
    auto& d = database();
    lurvaneStamgegevens(d);
    lurvaneOrders(d);
    rix::invoicing::FactuurRunParameters p;
    p.modus = rix::invoicing::FactuurRunModus::Definitief;
    p.factuurDatum = QDate(2026, 6, 20);
    p.periode = 6;
    p.boekjaar = 2026;
    p.dagboek = 10;
    rix::invoicing::FactuurBedrijf b;
    b.rekeningDebiteur = QStringLiteral("1300");
    b.btwHoog = QStringLiteral("1600");
    b.btwLaag = QStringLiteral("1610");
    p.bedrijf = b;
    double echt = 0, kaal = 0, echtCpu = 0, kaalCpu = 0;
    for (auto _ : state) {
        lurvaneTerug(d);
        QElapsedTimer t;
        t.start();
        double cpu = cpuMs();
        const auto plan = rix::clients::stock::LurvaneFactuurPlan(d, p);
        rix::clients::stock::pasLurvanePlanToe(d, plan);
        echt += ms(t);
        echtCpu += cpuMs() - cpu;
        if (plan.facturen.size() != LurOrders)
            state.SkipWithError("niet elke order gefactureerd");

        // The same rows and header updates, known beforehand, in one transaction.
        QList<Rijen> rijen;
        for (const QString& tabel : lurvanePosten)
            rijen << leesRijen(d, tabel);
        QList<std::pair<qint64, qint64>> nummers;
        for (const auto& f : plan.facturen)
            nummers << std::pair{f.kop.value(QStringLiteral("Nummer")).toLongLong(),
                                 f.factuurNummer};
        lurvaneTerug(d);
        t.restart();
        cpu = cpuMs();
        Transaction tr(d);
        for (const Rijen& r : rijen) {
            const QString sql =
                QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                    .arg(r.tabel, r.velden.join(u','),
                         QStringList(r.velden.size(), QStringLiteral("?")).join(u','));
            for (const QVariantList& w : r.waarden)
                d.Execute(sql, w);
        }
        for (const auto& [order, factuur] : nummers)
            d.Execute(QStringLiteral("UPDATE fachfdLu SET FactuurNummer = ?, Status = 3, "
                                     "FactuurDatum = ? WHERE Nummer = ?"),
                      {factuur, p.factuurDatum, order});
        d.Execute(QStringLiteral("UPDATE LstNum SET LaatsteFactNr = ?"), {LurOrders});
        tr.Commit();
        kaal += ms(t);
        kaalCpu += cpuMs() - cpu;
    }
    state.counters["echt_ms"] = echt / double(state.iterations());
    state.counters["kaal_ms"] = kaal / double(state.iterations());
    state.counters["verhouding"] = echt / kaal;
    state.counters["echt_cpu_ms"] = echtCpu / double(state.iterations());
    state.counters["kaal_cpu_ms"] = kaalCpu / double(state.iterations());
}
BENCHMARK(BM_LurvaneFactuurRun)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_LurvaneOrderOpslaan(benchmark::State& state)
{
    using rix::clients::stock::LurvaneOrderOpslag;
    auto& d = database();
    lurvaneStamgegevens(d);
    double echt = 0, kaal = 0, echtCpu = 0, kaalCpu = 0;
    qint64 kaalNummer = 900000;
    for (auto _ : state) {
        // a full order typed: 254 lines
        LurvaneOrderOpslag opslag(d, 19, 9);
        opslag.Nieuw();
        opslag.ZetDebiteur(1001);
        for (int r = 1; r <= LurvaneOrderOpslag::MaxRegels; ++r) {
            opslag.Regel(r);
            opslag.ArtikelGetypt(r, QString::number(1 + r % LurArtikelen));
            opslag.ZetRegel(r, QStringLiteral("Aantal"), 2.0 + r % 5);
            opslag.ZetRegel(r, QStringLiteral("Bondatum"), QDate(2026, 6, 1));
            opslag.ZetRegel(r, QStringLiteral("Bonnr"), r);
            opslag.RegelVerlaten(r);
        }
        QElapsedTimer t;
        t.start();
        double cpu = cpuMs();
        const qint64 nummer = opslag.Opslaan();
        echt += ms(t);
        echtCpu += cpuMs() - cpu;

        // The same header and lines in a bare unit of work.
        const Rijen kop = leesRijen(d, QStringLiteral("fachfdLu WHERE Nummer = %1").arg(nummer));
        const Rijen regels = leesRijen(d, QStringLiteral("facrglLu WHERE Nummer = %1").arg(nummer));
        ++kaalNummer;
        t.restart();
        cpu = cpuMs();
        Transaction tr(d);
        for (const Rijen* r : {&kop, &regels}) {
            const QString tabel =
                r == &kop ? QStringLiteral("fachfdLu") : QStringLiteral("facrglLu");
            const QString sql =
                QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                    .arg(tabel, r->velden.join(u','),
                         QStringList(r->velden.size(), QStringLiteral("?")).join(u','));
            const int nr = int(r->velden.indexOf(QStringLiteral("Nummer")));
            for (QVariantList w : r->waarden) {
                w[nr] = kaalNummer;
                d.Execute(sql, w);
            }
        }
        tr.Commit();
        kaal += ms(t);
        kaalCpu += cpuMs() - cpu;
    }
    state.counters["echt_ms"] = echt / double(state.iterations());
    state.counters["kaal_ms"] = kaal / double(state.iterations());
    state.counters["verhouding"] = echt / kaal;
    state.counters["echt_cpu_ms"] = echtCpu / double(state.iterations());
    state.counters["kaal_cpu_ms"] = kaalCpu / double(state.iterations());
}
BENCHMARK(BM_LurvaneOrderOpslaan)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv, [] {
        rix::data::freeHoofddatamodule();
        module.reset();
    });
}
