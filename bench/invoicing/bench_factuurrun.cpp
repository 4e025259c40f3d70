// The standard invoice run, the posting of its rows into the books and turnover print 6 at
// scale, each against the same job in the plainest SQL in one run.
//   - the invoice run of 2,000 and of 20,000 orders of 10 lines (300 debtors): read, numbered,
//     computed, printed (to a sink that keeps nothing) and applied, against one SELECT of what
//     the invoices show and, in one transaction, the counter, a numbering UPDATE per order and
//     one INSERT ... SELECT ... GROUP BY per table of rows. The growth from 2,000 to 20,000
//     orders is set against the growth of that SQL;
//   - the same run of 2,000 orders as a user meets it: the first job of a fresh process of
//     this program (--koud=<job> <folder>), beside that SQL in a fresh process of its own;
//   - the most resident memory the run adds at 2,000 and 20,000 orders (counter geheugen_mb);
//   - the posting of 20,000 invoices and 20,000 ledger rows into open items, history and
//     ledger mutations, against INSERT ... SELECT of the same rows and the deletes;
//   - print 6 over 45,000 statistics rows against reading the same rows and sums.
// After each iteration the counts and sums of every table the two sides wrote are compared;
// a difference stops the benchmark with an error, which fails the bench table.
#include "data/tables.h"
#include "invoicing/afdfact_regels.h"
#include "invoicing/invoicing.h"
#include "invoicing/omzetstatistiek.h"
#include "masterdata/masterdata.h"
#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "platform/report/render.h"
#include "platform/sys/formats.h"
#include "platform/sys/paths.h"
#include "platform/ui/messages.h"
#include "processing/processing.h"
#include "processing/verwfakt_regels.h"
#include "support/benchmodule.h"
#include "support/geheugen.h"
#include "support/kaaldoorboeken.h"
#include "support/kalepaginas.h"
#include "support/koud.h"
#include "support/meting.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QHash>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

using namespace rix::db;

namespace
{

constexpr int Debiteuren = 300;
constexpr int Artikelen = 300;
constexpr int Regels = 10;
const QDate FactuurDatum(2026, 6, 30);

// "Wilt u doorboeken?" answered with Yes; any other message is a fault of the benchmark.
class JaResponder : public rix::ui::Responder
{
public:
    rix::ui::Button message(const rix::ui::MessageRecord& m) override
    {
        if (m.text != QLatin1String("Wilt u doorboeken?"))
            qFatal("onverwachte melding: %s", qPrintable(m.text));
        return rix::ui::Button::Yes;
    }
    int modal(QDialog*) override { return 0; }
    QString file(const rix::ui::FileRequest&) override { return {}; }
};

// Prints nothing; the pages are counted.
class Afdrukken : public rix::report::PrintSink
{
public:
    int paginas = 0;
    rix::report::PrintResult print(const rix::report::PageDocument& doc,
                                   const rix::report::PrintOptions&) override
    {
        paginas = doc.pageCount();
        return rix::report::PrintResult::Printed;
    }
};

// The installation in `map` (its settings under rix/, company 1 under 1/), with the tables of
// every subsystem registered; the company's tables are made when `maak`.
void open(Database& db, const QString& map, bool maak)
{
    rix::sys::Paths::setBaseOverride(QDir(map).filePath(QStringLiteral("rix")));
    rix::data::registerTables();
    rix::masterdata::registerTables();
    rix::invoicing::registerTables();
    rix::processing::registerTables();
    QDir().mkpath(QDir(map).filePath(QStringLiteral("1")));
    db.SetPath(QDir(map).filePath(QStringLiteral("1")));
    db.SetMustExist(!maak);
    db.Open();
    if (maak)
        db.CreateCompanyTables();
}

// A company of its own in a temporary installation, every catalogue table made.
struct Bedrijf {
    QTemporaryDir dir;
    Database db{QStringLiteral("RIX")};
    int orders = 0; // the orders written by vulOrders
    Bedrijf()
    {
        open(db, dir.path(), true);
        Transaction t(db);
        db.Execute("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < ?) "
                   "INSERT INTO art (Kode, Omschrijving, ArtikelGroepKode, GBRKode) SELECT x, "
                   "'Artikel ' || x, 'G' || (x % 12), CASE x % 3 WHEN 0 THEN '8000' WHEN 1 THEN "
                   "'8010' ELSE '8020' END FROM c",
                   {Artikelen});
        db.Execute("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < ?) "
                   "INSERT INTO AanvArt (Kode, InkoopPrijs, BTWKode, Aktief) SELECT x, 1.25, "
                   "'H', 'J' FROM c",
                   {Artikelen});
        db.Execute(QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c "
                                  "WHERE x < ?) INSERT INTO Debprs (DebiteurNummer, Naam1, "
                                  "Adres1, PostKode, Woonplaats, %1) SELECT x, 'Debiteur ' || "
                                  "x, 'Straat ' || x, '1234AB', 'Plaats', 'J' FROM c")
                       .arg(Database::quoteName(QStringLiteral("BTW-plichtig"))),
                   {Debiteuren});
        t.Commit();
    }

    // n orders at Status 2, each of ten lines (every fifth at the low VAT rate), and nothing
    // the run writes.
    void vulOrders(int n)
    {
        Transaction t(db);
        for (const char* tabel :
             {"factrgl", "facthfd", "DoorbDeb", "DoorbGbr", "OSDEBAR", "OSDEBAG", "zending"})
            db.Execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabel)));
        db.Execute("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < ?) "
                   "INSERT INTO facthfd (Nummer, DebiteurNummer, DebiteurNaam, DebiteurAdres, "
                   "DebiteurPostKode, DebiteurPlaats, Status, Afleverdatum, TaalKode, BTWHoog, "
                   "BTWLaag, ValutaAfkorting) SELECT x, 1 + x % ?, 'Debiteur ' || (1 + x % ?), "
                   "'Straat 1', '1234AB', 'Plaats', 2, '2026-06-15', 'Ned', 21, 9, 'EUR' FROM c",
                   {n, Debiteuren, Debiteuren});
        db.Execute("WITH RECURSIVE c(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM c WHERE x < ?) "
                   "INSERT INTO factrgl (Nummer, VolgNummer, ArtikelNummer, ArtikelOmschrijving, "
                   "ValutaPrijs, Aantal, BTWKode) SELECT 1 + x / ?, 1 + x % ?, 1 + (x * 7) % ?, "
                   "'Artikel', 2.35 + (x % 7) * 0.5, 1 + x % 4, CASE WHEN x % 5 = 0 THEN 'L' "
                   "ELSE 'H' END FROM c",
                   {n * Regels - 1, Regels, Regels, Artikelen});
        db.Execute("UPDATE LstNum SET LaatsteFactNr = 1000");
        t.Commit();
        orders = n;
    }

    // Per table the run writes: its rows, and its amounts in whole cents.
    QStringList uitkomst()
    {
        const auto rij = [this](const char* tabel, const char* sommen) {
            QStringList w{QString::fromLatin1(tabel)};
            Statement q(db, QStringLiteral("SELECT COUNT(*), %1 FROM %2")
                                .arg(QLatin1String(sommen), QLatin1String(tabel)));
            q.exec();
            if (q.next())
                for (int i = 0; i < q.columnCount(); ++i)
                    w << q.value(i).toString();
            return w.join(u' ');
        };
        const auto cent = [](const char* veld) {
            return QStringLiteral("COALESCE(SUM(CAST(ROUND(%1 * 100) AS INTEGER)), 0)")
                .arg(QLatin1String(veld));
        };
        const QString deb = cent("BedrExclBtw") + u',' + cent("BtwL") + u',' + cent("BtwH") + u',' +
                            cent("BedrInclBtw") + u',' + cent("BedrVreemdeVal") +
                            QStringLiteral(", SUM(Faktnr * Debnr)");
        const QString gbr = cent("CASE WHEN Type = 'D' THEN Bedrag ELSE 0 END") + u',' +
                            cent("CASE WHEN Type = 'D' THEN 0 ELSE Bedrag END") + u',' +
                            cent("BedragV") + QStringLiteral(", COUNT(DISTINCT Rekeningnummer)");
        const QString art = cent("Bedrag") + u',' + cent("MargeBedrag") + u',' + cent("Aantal");
        const QString grp = cent("Bedrag") + u',' + cent("Aantal");
        return {rij("DoorbDeb", qPrintable(deb)),
                rij("DoorbGbr", qPrintable(gbr)),
                rij("OSDEBAR", qPrintable(art)),
                rij("OSDEBAG", qPrintable(grp)),
                rij("facthfd", "SUM(Status), SUM(FactuurNummer * Nummer)"),
                rij("LstNum", "SUM(LaatsteFactNr)")};
    }
};

Bedrijf& bedrijf()
{
    static Bedrijf b;
    return b;
}

rix::invoicing::FactuurRunParameters parameters()
{
    rix::invoicing::FactuurRunParameters p;
    p.modus = rix::invoicing::FactuurRunModus::Definitief;
    p.factuurDatum = FactuurDatum;
    p.periode = 6;
    p.boekjaar = 2026;
    p.dagboek = 7;
    p.variantKode = QStringLiteral("1");
    rix::invoicing::FactuurBedrijf b;
    b.woonplaats = QStringLiteral("Utrecht");
    b.rekeningDebiteur = QStringLiteral("1300");
    b.rekeningKoersVerschil = QStringLiteral("8900");
    b.gbBtwHoog = QStringLiteral("1600");
    b.gbBtwLaag = QStringLiteral("1610");
    p.bedrijf = b;
    return p;
}

// The amount of a line to the cent, as the invoice computes it.
const QString RegelBedrag = QStringLiteral(
    "ROUND(r.ValutaPrijs * r.Aantal * (1 - COALESCE(r.KortingsPercentage, 0) / 100), 2)");

// The VAT of one class on an invoice's summed base, to the cent with halves away from zero,
// in whole numbers: cents x rate in hundredths of a percent.
QString btw(const QString& klasse, const QString& tarief)
{
    return QStringLiteral("((CAST(ROUND(SUM(CASE WHEN r.BTWKode = '%1' THEN %2 ELSE 0 END) * 100) "
                          "AS INTEGER) * CAST(ROUND(MAX(h.%3) * 100) AS INTEGER) + 5000) / 10000) "
                          "/ 100.0")
        .arg(klasse, RegelBedrag, tarief);
}

// The run's job in plain SQL: what the invoices show read in one SELECT, then the counter, the
// orders numbered in that order and every row of the books and the statistics as
// INSERT ... SELECT ... GROUP BY, in one transaction.
void kaleFactuurRun(Database& db)
{
    Statement lees(
        db, QStringLiteral("SELECT h.Nummer, h.DebiteurNummer, h.DebiteurNaam, "
                           "h.DebiteurAdres, h.DebiteurPostKode, h.DebiteurPlaats, "
                           "h.TaalKode, h.BTWHoog, h.BTWLaag, d.Tegenrekening, r.VolgNummer, "
                           "r.Aantal, r.ArtikelOmschrijving, r.ValutaPrijs, "
                           "r.KortingsPercentage, r.BTWKode, a.GBRKode, a.ArtikelGroepKode, "
                           "v.InkoopPrijs FROM facthfd h JOIN factrgl r ON r.Nummer = "
                           "h.Nummer LEFT JOIN Debprs d ON d.DebiteurNummer = "
                           "h.DebiteurNummer LEFT JOIN art a ON a.Kode = r.ArtikelNummer "
                           "LEFT JOIN AanvArt v ON v.Kode = r.ArtikelNummer WHERE "
                           "h.Status = 2 ORDER BY h.DebiteurNummer, h.Nummer, "
                           "r.VolgNummer"));
    QList<int> orders;
    for (lees.exec(); lees.next();) {
        for (int i = 0; i < lees.columnCount(); ++i)
            benchmark::DoNotOptimize(lees.value(i));
        const int nummer = lees.value(0).toInt();
        if (orders.isEmpty() || orders.last() != nummer)
            orders << nummer;
    }
    lees.finish();

    Transaction t(db);
    const qint64 teller = db.SelectValue("SELECT LaatsteFactNr FROM LstNum").toLongLong();
    if (db.Execute("UPDATE LstNum SET LaatsteFactNr = ? WHERE LaatsteFactNr = ?",
                   {teller + orders.size(), teller}) != 1)
        throw std::runtime_error("teller verschoven");
    Statement nummer(db, QStringLiteral("UPDATE facthfd SET FactuurNummer = ?, Status = 3 WHERE "
                                        "Nummer = ? AND Status = 2"));
    qint64 faktnr = teller;
    for (int order : orders)
        nummer.exec({++faktnr, order});
    const QVariantList boeking{FactuurDatum, 6, 2026};
    const QString regels = QStringLiteral(" FROM facthfd h JOIN factrgl r ON r.Nummer = h.Nummer "
                                          "JOIN art a ON a.Kode = r.ArtikelNummer LEFT JOIN "
                                          "AanvArt v ON v.Kode = r.ArtikelNummer WHERE h.Status = "
                                          "3 AND h.FactuurNummer > ?");
    // per invoice: the amount, VAT per class on its summed base, the total
    db.Execute(
        QStringLiteral("INSERT INTO DoorbDeb (Faktnr, Debnr, FaktDatum, Periode, Jaar, "
                       "Naam, Adres, Postkode, Woonplaats, BedrExclBtw, BtwL, BtwH, "
                       "BedrInclBtw, BedrVreemdeVal, ValutaKode, Koers, KoersPer, "
                       "TegenRekening) SELECT Faktnr, Debnr, ?, ?, ?, Naam, Adres, Postkode, "
                       "Woonplaats, Excl, BtwL, BtwH, Excl + BtwL + BtwH, Excl + BtwL + "
                       "BtwH, 0, 0, 0, COALESCE(Tegen, '1300') FROM (SELECT h.FactuurNummer "
                       "AS Faktnr, h.DebiteurNummer AS Debnr, h.DebiteurNaam AS Naam, "
                       "h.DebiteurAdres AS Adres, h.DebiteurPostKode AS Postkode, "
                       "h.DebiteurPlaats AS Woonplaats, MAX(d.Tegenrekening) AS Tegen, "
                       "SUM(%1) AS Excl, %2 AS BtwL, %3 AS BtwH "
                       "FROM facthfd h JOIN factrgl r ON r.Nummer = h.Nummer LEFT JOIN "
                       "Debprs d ON d.DebiteurNummer = h.DebiteurNummer WHERE h.Status = 3 "
                       "AND h.FactuurNummer > ? GROUP BY h.Nummer, h.FactuurNummer, "
                       "h.DebiteurNummer, h.DebiteurNaam, h.DebiteurAdres, "
                       "h.DebiteurPostKode, h.DebiteurPlaats) f")
            .arg(RegelBedrag, btw(QStringLiteral("L"), QStringLiteral("BTWLaag")),
                 btw(QStringLiteral("H"), QStringLiteral("BTWHoog"))),
        boeking + QVariantList{teller});
    // the ledger: turnover per account, both VAT classes and the debtors' account
    const QString gbr = QStringLiteral(
        "INSERT INTO DoorbGbr (Rekeningnummer, Faktdatum, Periode, Boekjaar, Volgnr, Type, "
        "Bedrag, BedragV, Dagboekkode, DagboekSoort, Omschrijving, Valutakode, Valutakoers, "
        "ValutaPer) ");
    db.Execute(gbr +
                   QStringLiteral("SELECT a.GBRKode, ?, ?, ?, 1, 'C', SUM(%1), SUM(%1), 7, "
                                  "'Fak', 'Fakturering', 0, 0, 0")
                       .arg(RegelBedrag) +
                   regels + QStringLiteral(" GROUP BY a.GBRKode"),
               boeking + QVariantList{teller});
    struct Som {
        const char* rekening;
        const char* veld;
        const char* type;
    };
    for (const Som& som :
         {Som{"1600", "BtwH", "C"}, {"1610", "BtwL", "C"}, {"1300", "BedrInclBtw", "D"}})
        db.Execute(gbr + QStringLiteral("SELECT ?, ?, ?, ?, 1, ?, s, s, 7, 'Fak', 'Fakturering', "
                                        "0, 0, 0 FROM (SELECT SUM(%1) AS s FROM DoorbDeb WHERE "
                                        "Faktnr > ?) t WHERE s <> 0")
                             .arg(QLatin1String(som.veld)),
                   QVariantList{QLatin1String(som.rekening)} + boeking +
                       QVariantList{QLatin1String(som.type), teller});
    // the statistics per debtor and article (the margin takes the purchase price of every
    // piece sold, as the run does) and per article group
    db.Execute(QStringLiteral("INSERT INTO OSDEBAR (Debnr, ArtKode, BoekJaar, Periode, Bedrag, "
                              "MargeBedrag, Aantal) SELECT h.DebiteurNummer, r.ArtikelNummer, ?, "
                              "?, SUM(%1), SUM(%1 - COALESCE(v.InkoopPrijs, 0) * r.Aantal), "
                              "SUM(r.Aantal)")
                       .arg(RegelBedrag) +
                   regels + QStringLiteral(" GROUP BY h.DebiteurNummer, r.ArtikelNummer"),
               {2026, 6, teller});
    db.Execute(QStringLiteral("INSERT INTO OSDEBAG (Debnr, ArtGprKode, BoekJaar, Periode, "
                              "Bedrag, Aantal) SELECT h.DebiteurNummer, a.ArtikelGroepKode, ?, ?, "
                              "SUM(%1), SUM(r.Aantal)")
                       .arg(RegelBedrag) +
                   regels + QStringLiteral(" GROUP BY h.DebiteurNummer, a.ArtikelGroepKode"),
               {2026, 6, teller});
    t.Commit();
}

struct RunMeting {
    Meting echt, kaal;
    int paginas = 0;
    QString verschil; // empty: both sides left the same rows
};

RunMeting meetFactuurRun(int orders)
{
    Bedrijf& b = bedrijf();
    RunMeting m;
    Afdrukken afdrukken;
    JaResponder ja;
    rix::report::PrintSink* vorigeSink = rix::report::setPrintSink(&afdrukken);
    rix::ui::Responder* vorige = rix::ui::setResponder(&ja);
    const rix::invoicing::FactuurRunParameters p = parameters();

    b.vulOrders(orders);
    m.echt.begin();
    const QList<qint64> nummers = rix::invoicing::FactuurRun(b.db, p);
    m.echt.einde();
    m.paginas = afdrukken.paginas;
    const QStringList naRun = b.uitkomst();

    b.vulOrders(orders);
    m.kaal.begin();
    kaleFactuurRun(b.db);
    m.kaal.einde();
    const QStringList naKaal = b.uitkomst();

    rix::ui::setResponder(vorige);
    rix::report::setPrintSink(vorigeSink);
    if (nummers.size() != orders)
        m.verschil =
            QStringLiteral("%1 van %2 orders gefactureerd").arg(nummers.size()).arg(orders);
    for (qsizetype i = 0; i < naRun.size() && m.verschil.isEmpty(); ++i)
        if (naRun[i] != naKaal[i])
            m.verschil = QStringLiteral("run [%1] kaal [%2]").arg(naRun[i], naKaal[i]);
    return m;
}

// The ratio at 2,000 orders, for the growth; measured by the 2,000 benchmark of this run, or
// by the 20,000 one when it runs alone.
std::optional<RunMeting> kleineRun;

void factuurRun(benchmark::State& state, int orders)
{
    Meting echt, kaal;
    int paginas = 0;
    for (auto _ : state) {
        const RunMeting m = meetFactuurRun(orders);
        if (!m.verschil.isEmpty()) {
            state.SkipWithError(qPrintable(QStringLiteral("rijen verschillen: ") + m.verschil));
            return;
        }
        echt.wand += m.echt.wand;
        echt.cpu += m.echt.cpu;
        kaal.wand += m.kaal.wand;
        kaal.cpu += m.kaal.cpu;
        paginas = m.paginas;
    }
    state.counters["paginas"] = paginas;
    zetVerhoudingen(state, echt, kaal);
    if (orders == 2000) {
        RunMeting k;
        k.echt = echt;
        k.kaal = kaal;
        kleineRun = k;
    } else {
        if (!kleineRun)
            kleineRun = meetFactuurRun(2000);
        // how much faster the run grows than its SQL: 1 is linear like the SQL
        state.counters["groei_cpu"] =
            (echt.cpu / kleineRun->echt.cpu) / (kaal.cpu / kleineRun->kaal.cpu);
    }
}

void BM_FactuurRun2000(benchmark::State& state)
{
    factuurRun(state, 2000);
}
BENCHMARK(BM_FactuurRun2000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FactuurRun20000(benchmark::State& state)
{
    factuurRun(state, 20000);
}
BENCHMARK(BM_FactuurRun20000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The run with its print sink and "&Ja"; the numbers it applied.
QList<qint64> programmaRun(Database& db)
{
    Afdrukken afdrukken;
    JaResponder ja;
    rix::report::PrintSink* vorigeSink = rix::report::setPrintSink(&afdrukken);
    rix::ui::Responder* vorige = rix::ui::setResponder(&ja);
    const QList<qint64> nummers = rix::invoicing::FactuurRun(db, parameters());
    rix::ui::setResponder(vorige);
    rix::report::setPrintSink(vorigeSink);
    return nummers;
}

constexpr int KoudOrders = 2000;

// In the fresh process: opens the installation the parent seeded and times the one job.
int koudeTaak(const QByteArray& taak, const QString& map)
{
    Database db{QStringLiteral("RIX")};
    open(db, map, false);
    if (taak == "factuurrun")
        return schrijfKoudeMeting([&] {
            if (programmaRun(db).size() != KoudOrders)
                std::fprintf(stderr, "bench_factuurrun: niet elke order gefactureerd\n");
        });
    if (taak == "factuurrun-sql")
        return schrijfKoudeMeting([&] { kaleFactuurRun(db); });
    std::fprintf(stderr, "bench_factuurrun: onbekende taak %s\n", taak.constData());
    return 2;
}

// The run of 2,000 orders and its SQL, each the first job of a fresh process; the end states
// must match.
void BM_FactuurRunKoud(benchmark::State& state)
{
    Bedrijf& b = bedrijf();
    koudePaar(state, "factuurrun", "factuurrun-sql",
              {[&] {
                   b.vulOrders(KoudOrders);
                   b.db.Close();
               },
               [&] {
                   b.db.Open();
                   return b.uitkomst().join(QStringLiteral("; "));
               },
               {b.dir.path()}});
}
BENCHMARK(BM_FactuurRunKoud)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

// The most resident memory the run of n orders adds (its peak over what was resident before
// it), its end state against the plain SQL's.
template <int Orders> void BM_FactuurRunGeheugen(benchmark::State& state)
{
    Bedrijf& b = bedrijf();
    double piek = 0;
    for (auto _ : state) {
        state.PauseTiming();
        b.vulOrders(Orders);
        GeheugenPiek geheugen;
        if (!geheugen.begin()) {
            state.SkipWithError("de piek van het geheugen kan niet worden teruggezet");
            break;
        }
        state.ResumeTiming();
        const qsizetype gefactureerd = programmaRun(b.db).size();
        state.PauseTiming();
        piek = std::max(piek, geheugen.mb());
        const QStringList naRun = b.uitkomst();
        b.vulOrders(Orders);
        kaleFactuurRun(b.db);
        const QStringList naKaal = b.uitkomst();
        state.ResumeTiming();
        if (gefactureerd != Orders || naRun != naKaal) {
            state.SkipWithError(qPrintable(
                QStringLiteral("rijen verschillen: run [%1] kaal [%2]")
                    .arg(naRun.join(QStringLiteral("; ")), naKaal.join(QStringLiteral("; ")))));
            return;
        }
    }
    state.counters["geheugen_mb"] = piek;
}
BENCHMARK_TEMPLATE(BM_FactuurRunGeheugen, 2000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_TEMPLATE(BM_FactuurRunGeheugen, 20000)->Unit(benchmark::kMillisecond)->Iterations(1);

// ---- the posting into the books

constexpr int Fakturen = 20000;

void BM_Doorboeken(benchmark::State& state)
{
    Database& db = bedrijf().db;
    Meting echt, kaal;
    // once untimed: the first posting into the company grows its write-ahead log, which
    // whichever side ran first would pay for
    vulDoorboek(db, Fakturen, Debiteuren);
    kaalDoorboeken(db);
    for (auto _ : state) {
        vulDoorboek(db, Fakturen, Debiteuren);
        echt.begin();
        const rix::processing::Doorboekbestanden rijen = rix::processing::leesDoorboekbestanden(db);
        rix::processing::doorboeken(db, rijen);
        echt.einde();
        const QString naRun = doorboekUitkomst(db);

        vulDoorboek(db, Fakturen, Debiteuren);
        kaal.begin();
        kaalDoorboeken(db);
        kaal.einde();
        const QString naKaal = doorboekUitkomst(db);
        if (naRun != naKaal) {
            state.SkipWithError(qPrintable(
                QStringLiteral("rijen verschillen: run [%1] kaal [%2]").arg(naRun, naKaal)));
            return;
        }
    }
    const double n = double(state.iterations());
    state.counters["echt_ms"] = echt.wand / n;
    state.counters["kaal_ms"] = kaal.wand / n;
    state.counters["verhouding"] = echt.wand / kaal.wand;
    state.counters["verhouding_cpu"] = echt.cpu / kaal.cpu;
}
// six passes, the same on both sides: a busy machine scatters fewer passes too widely
BENCHMARK(BM_Doorboeken)->Unit(benchmark::kMillisecond)->Iterations(6);

// ---- turnover print 6

constexpr int OmzetArtikelen = Artikelen;
constexpr int OmzetDebiteuren = 150;

void vulStatistiek(Database& db)
{
    static bool gevuld = false;
    if (gevuld)
        return;
    gevuld = true;
    Transaction t(db);
    db.Execute("DELETE FROM OSDEBAR");
    db.Execute(
        "WITH RECURSIVE c(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM c WHERE x < ?) "
        "INSERT INTO OSDEBAR (Debnr, ArtKode, BoekJaar, Periode, Bedrag, Aantal, "
        "MargeBedrag) SELECT 1 + x % ?, 1 + (x / ?) % ?, 2026, 1 + x % 12, 12.34 + x % 17, "
        "1 + x % 5, 3.21 FROM c",
        {OmzetArtikelen * OmzetDebiteuren - 1, OmzetDebiteuren, OmzetDebiteuren, OmzetArtikelen});
    t.Commit();
}

void BM_OmzetPrint6(benchmark::State& state)
{
    Database& db = bedrijf().db;
    vulStatistiek(db);
    int paginas = 0;
    for (auto _ : state)
        paginas =
            rix::invoicing::omzetStatistiekOverzicht(db, QStringLiteral("Bedrijf 1")).pageCount();
    state.counters["paginas"] = paginas;
}
BENCHMARK(BM_OmzetPrint6)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

// Print 6's whole job in plain code: the sums per article and the rows read in plain SQL, the
// rows laid out under their article's sums on plain pages in the print's bands and heights.
rix::report::PageDocument kaalPrint6(Database& db)
{
    QHash<qint64, std::pair<double, double>> sommen;
    Statement s(db, QStringLiteral("SELECT ArtKode, SUM(Bedrag) AS Bedrag, SUM(Aantal) AS Aantal "
                                   "FROM OSDEBAR GROUP BY ArtKode ORDER BY ArtKode"));
    for (s.exec(); s.next();)
        sommen.insert(s.value(0).toLongLong(), {s.value(1).toDouble(), s.value(2).toDouble()});
    const auto bedrag = [](double d) {
        return rix::sys::formatMoney(QStringLiteral("0.00"), rix::sys::Money::fromDouble(d));
    };
    kaal::KalePaginas p(
        [moment = rix::sys::dateTimeToStr(QDateTime::currentDateTime())](kaal::KalePaginas& p,
                                                                         int pagina) {
            p.tekst(0, 0, QStringLiteral("Bedrijf 1"));
            p.tekst(70, 0, QStringLiteral("Omzet statistiek"));
            p.tekst(150, 0, moment);
            p.tekst(0, 11, QStringLiteral("Artikelnr."));
            p.tekst(20, 11, QStringLiteral("Omschrijving"));
            p.tekst(14, 16, QStringLiteral("Debnr."));
            p.tekst(30, 16, QStringLiteral("Naam"));
            p.tekst(80, 16, QStringLiteral("Adres"));
            p.tekst(125, 16, QStringLiteral("Woonplaats"));
            p.rechts(130, 25, 11, QStringLiteral("Bedrag"));
            p.rechts(160, 25, 11, QStringLiteral("Aantal"));
            p.lijn(0, 21, 190);
            if (pagina > 1)
                return 22.0;
            rix::report::Font titel;
            titel.pointSize = 12;
            titel.bold = true;
            p.tekst(0, 22, QStringLiteral("Omzet statistieken per artikel"),
                    p.stijl(titel, Qt::AlignLeft));
            return 30.0;
        },
        8);
    Statement q(db, QStringLiteral("SELECT o.ArtKode, o.Bedrag, o.Aantal, a.KodeAlpha, "
                                   "a.Omschrijving, o.Debnr, d.Naam1, d.Adres1, d.Woonplaats FROM "
                                   "OSDEBAR o LEFT JOIN art a ON a.Kode = o.ArtKode LEFT JOIN "
                                   "Debprs d ON d.DebiteurNummer = o.Debnr ORDER BY o.ArtKode, "
                                   "o.Debnr, o.BoekJaar, o.Periode"));
    p.begin();
    double totaal = 0;
    std::optional<qint64> artikel;
    for (q.exec(); q.next();) {
        const qint64 a = q.value(0).toLongLong();
        benchmark::DoNotOptimize(q.value(1));
        benchmark::DoNotOptimize(q.value(2));
        const QString kodeAlpha = q.value(3).toString(), oms = q.value(4).toString();
        if (a != artikel) {
            artikel = a;
            const auto som = sommen.value(a);
            totaal += som.first;
            p.ruimte(6);
            p.tekst(0, 1, kodeAlpha);
            p.tekst(20, 1, oms);
            p.rechts(130, 25, 1, bedrag(som.first));
            p.rechts(160, 25, 1, bedrag(som.second));
            p.sluit(6);
        }
        p.ruimte(4.5);
        p.tekst(14, 0, q.value(5).toString());
        p.tekst(30, 0, q.value(6).toString());
        p.tekst(80, 0, q.value(7).toString());
        p.tekst(125, 0, q.value(8).toString());
        p.sluit(4.5);
    }
    p.ruimte(8);
    p.tekst(20, 2, QStringLiteral("Totaalbedrag "));
    p.rechts(130, 25, 2, bedrag(totaal));
    p.sluit(8);
    return p.klaar();
}

void BM_OmzetPrint6Sql(benchmark::State& state)
{
    Database& db = bedrijf().db;
    vulStatistiek(db);
    for (auto _ : state)
        benchmark::DoNotOptimize(kaalPrint6(db).pageCount());
    // the same pages with as many texts as the program's
    const auto doc = rix::invoicing::omzetStatistiekOverzicht(db, QStringLiteral("Bedrijf 1"));
    const auto kaal = kaalPrint6(db);
    if (doc.pageCount() != kaal.pageCount() || kaal::tekstenIn(doc) != kaal::tekstenIn(kaal))
        state.SkipWithError("de kale afdruk is niet die van het programma");
}
BENCHMARK(BM_OmzetPrint6Sql)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 3 && QByteArray(argv[1]).startsWith("--koud=")) {
        QApplication app(argc, argv);
        return koudeTaak(QByteArray(argv[1]).mid(int(std::strlen("--koud="))),
                         QString::fromLocal8Bit(argv[2]));
    }
    return runBenchmarks<QApplication>(argc, argv);
}
