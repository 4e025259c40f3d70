// A busy year: 1,000,000 ledger mutations on 400 accounts over 12 periods, 5,000 debtors with
// 100,000 open items and 200,000 history rows, and a sales period of 20,000 bookings of 3
// lines. Each job runs through the program's own classes beside the same job as plain SQL in
// the same run, and the run ends with a table of every ratio against its limit.
//
// The company is seeded once (one transaction, one INSERT ... SELECT per table) into
// jaar-<version> beside this program and reused by later runs; BENCH_JAAR_MAP names another
// folder. A second company of 100,000 mutations gives the trial balance's growth, which may
// be at most 1.2x its SQL's growth. The trial balance, the busy account's ledger cards, the
// ageing and the balance list are also measured cold, as a user meets them: each print, and
// each of its SQL, in a fresh process of this program (--koud=<job>) that opens the company and
// times that one job. Each bare side does the program's job in plain SQL (the same sums, joins
// and order), and each report's totals are checked against the rows. The cold trial balance is
// also set against ledger's balance of the same mutations, account by account (a judged ratio),
// and hledger's is printed when it is installed. The sales run is also timed over 200,000 bookings
// once, for the memory it holds (counter geheugen_mb).
#include "data/tables.h"
#include "dialogs/selectieframe_regels.h"
#include "entry/entry.h"
#include "followup/afdouddeb_regels.h"
#include "followup/afdsaldideb_regels.h"
#include "followup/followup.h"
#include "invoicing/invoicing.h"
#include "masterdata/masterdata.h"
#include "platform/db/database.h"
#include "processing/processing.h"
#include "processing/verwinkvrk_regels.h"
#include "reports/afdactpas_regels.h"
#include "reports/afdbtw_regels.h"
#include "reports/afdgbk_regels.h"
#include "reports/afdkolom_regels.h"
#include "reports/afdsaldi_regels.h"
#include "reports/reports.h"
#include "support/geheugen.h"
#include "support/kaalbalans.h"
#include "support/kaalsql.h"
#include "support/kaleouderdom.h"
#include "support/koud.h"
#include "support/meting.h"
#include "support/uitkomst.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTextStream>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <sys/resource.h>
#include <unistd.h>

using namespace rix::reports;
using namespace rix::dialogs;
using rix::db::CompareOp;

namespace
{

// Raised whenever the seed changes, so an older cached company is made anew.
constexpr int Versie = 3;
constexpr int Rekeningen = 400;
constexpr int Debiteuren = 5000;
constexpr int OpenPosten = 100000;
constexpr int HistorieRijen = 200000;
constexpr int Verkopen = 20000;
constexpr int RegelsPerVerkoop = 3;
constexpr int VerkoopDagboek = 60;
constexpr qint64 EersteVerkoopFaktuur = 5000000;
const QString DrukkeRekening = QStringLiteral("8000"); // one mutation in ten
const QDate Vandaag(2025, 12, 31);

void registreer()
{
    static bool gedaan = false;
    if (gedaan)
        return;
    gedaan = true;
    rix::data::registerTables();
    rix::entry::registerTables();
    rix::invoicing::registerTables();
    rix::processing::registerTables();
    rix::masterdata::registerTables();
    rix::followup::registerTables();
    rix::reports::registerTables();
}

QString cacheMap()
{
    const QString eigen = qEnvironmentVariable("BENCH_JAAR_MAP");
    return eigen.isEmpty() ? QDir(QCoreApplication::applicationDirPath())
                                 .filePath(QStringLiteral("jaar-%1").arg(Versie))
                           : eigen;
}

// The accounts, consolidation codes, VAT list and the ledger mutations of one company.
void zaaiGrootboek(rix::db::Database& db, int mutaties)
{
    // accounts 1000, 1020, ... ; 8000 is the busy one, 1300 the debtors' account
    db.Execute("WITH RECURSIVE c(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM c WHERE x < ?) "
               "INSERT INTO Grtbkrk (RekeningNummer, Omschrijving, Balanswinstverlies, "
               "VerdichtingsKode) SELECT CAST(1000 + x * 20 AS TEXT), 'Rekening ' || x, "
               "CASE WHEN x < 200 THEN 'Balans' ELSE 'Winst & Verlies' END, "
               "10000 + (x % 60) * 1000 FROM c",
               {Rekeningen - 1});
    db.Execute("WITH RECURSIVE c(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM c WHERE x < 59) "
               "INSERT INTO verd (Kode, Omschrijving) SELECT 10000 + x * 1000, "
               "'Verdichting ' || x FROM c");
    for (const char* rek : {"1500", "1520", "1540"})
        db.Execute("INSERT INTO BtwA (BtwRek) VALUES (?)", {QString::fromLatin1(rek)});
    // one mutation in ten on the busy account, the others spread over every account
    db.Execute("WITH RECURSIVE c(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM c WHERE x < ?) "
               "INSERT INTO gmmut (Rekeningnummer, Boekstukdatum, Boekstuknr, Volgnr, "
               "Dagboekkode, Boekjaar, Periode, BedragNL, Omschrijving, Aantal, BTWKode, "
               "VerdichtingsKode, Boeksoort, Type) SELECT CASE WHEN x % 10 = 0 THEN '8000' ELSE "
               "CAST(1000 + ((x * 7) % ?) * 20 AS TEXT) END, printf('2025-%02d-%02d', x % 12 + "
               "1, x % 28 + 1), x / 2, x % 2, 10 + (x % 4) * 10, 2025, x % 12 + 1, "
               "((x * 7919) % 1000000) / 100.0, 'Mutatie ' || x, x % 5, x % 3, "
               "10000 + (x % 60) * 1000, 'MEM', CASE WHEN x % 2 = 0 THEN 'D' ELSE 'C' END "
               "FROM c",
               {mutaties - 1, Rekeningen});
}

void zaaiDebiteuren(rix::db::Database& db)
{
    db.Execute("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < ?) "
               "INSERT INTO Debprs (DebiteurNummer, Naam1, Adres1, PostKode, Woonplaats, "
               "Vertegenwoordigerkode) SELECT x, 'Debiteur ' || x, 'Straat ' || x, '1234AB', "
               "'Plaats', x % 10 FROM c",
               {Debiteuren});
    db.Execute("WITH RECURSIVE c(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM c WHERE x < ?) "
               "INSERT INTO Debop (DmDebnr, DmFaktnr, DmFaktdat, DmOmschr, DmBedr, DmBetBedr, "
               "DmDatLBet, DmValBedr, DmValBetBedr) SELECT 1 + x % ?, 100000 + x, "
               "date('2025-12-31', '-' || (x % 200) || ' days'), 'Post ' || x, 100.10, "
               "CASE WHEN x % 4 = 0 THEN 40.05 ELSE 0 END, '2025-12-01', 0, 0 FROM c",
               {OpenPosten - 1, Debiteuren});
    // every open item with its invoice row and one payment row
    db.Execute("WITH RECURSIVE c(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM c WHERE x < ?) "
               "INSERT INTO DebHist (HdDebnr, HdFaktnr, HdVolgNr, HdFaktdat, HdOmschr, HdBedr, "
               "HdValBedr) SELECT 1 + (x / 2) % ?, 100000 + x / 2, x % 2, "
               "printf('2025-%02d-15', (x / 2) % 12 + 1), 'Historie ' || x, "
               "CASE WHEN x % 2 = 0 THEN 100.10 ELSE -40.05 END, 0 FROM c",
               {HistorieRijen - 1, Debiteuren});
    db.Execute("INSERT INTO dagbkn (Kode, Omschrijving, Afkorting, Dagboektype, GBRnummer) "
               "VALUES (?, 'Verkoop', 'VRK', 'Verkoop', '1300')",
               {VerkoopDagboek});
}

// Opens the company in map, seeding it first when it is not there (or not finished).
void openBedrijf(rix::db::Database& db, const QString& map, int mutaties, bool volledig)
{
    registreer();
    const QString klaar = QDir(map).filePath(QStringLiteral("klaar"));
    const bool bestaat = QFile::exists(klaar);
    if (!bestaat) {
        QDir(map).removeRecursively();
        QDir().mkpath(map);
    }
    db.SetPath(map);
    db.SetMustExist(false);
    db.Open();
    if (bestaat)
        return;
    std::fprintf(stderr, "bench_jaar: het bedrijf in %s wordt gevuld...\n", qPrintable(map));
    QElapsedTimer tijd;
    tijd.start();
    db.CreateCompanyTables();
    rix::db::Transaction t(db);
    zaaiGrootboek(db, mutaties);
    if (volledig)
        zaaiDebiteuren(db);
    t.Commit();
    QFile f(klaar);
    f.open(QIODevice::WriteOnly);
    std::fprintf(stderr, "bench_jaar: gevuld in %.1f s\n", double(tijd.elapsed()) / 1000.0);
}

struct Jaar {
    rix::db::Database db{QStringLiteral("RIX")};
    Jaar() { openBedrijf(db, QDir(cacheMap()).filePath(QStringLiteral("1")), 1000000, true); }
};

struct Klein {
    rix::db::Database db{QStringLiteral("RIXKLEIN")};
    Klein() { openBedrijf(db, QDir(cacheMap()).filePath(QStringLiteral("klein")), 100000, false); }
};

Jaar& jaar()
{
    static Jaar j;
    return j;
}

Klein& klein()
{
    static Klein k;
    return k;
}

BereikFilter heelJaar()
{
    BereikFilter f;
    f.voegToe("Boekjaar", CompareOp::Ge, VeldSoort::Geheel, "2025");
    f.voegToe("Boekjaar", CompareOp::Le, VeldSoort::Geheel, "2025");
    f.voegToe("Periode", CompareOp::Ge, VeldSoort::Geheel, "1");
    f.voegToe("Periode", CompareOp::Le, VeldSoort::Geheel, "12");
    return f;
}

const QString JaarWaar =
    QStringLiteral("g.Boekjaar >= ? AND g.Boekjaar <= ? AND g.Periode >= ? AND g.Periode <= ?");
const QString SaldiSql = kaleSaldiSql(JaarWaar);
const QVariantList JaarBinds{2025, 2025, 1, 12};

// ---------------------------------------------------------------- the ledger

// Two sums of amounts alike to the cent.
bool gelijk(rix::sys::Money a, double b)
{
    return (a - rix::sys::Money::fromDouble(b)).rounded(2) == rix::sys::Money();
}

// The debit and credit sums per account add up to those of the year's mutations.
bool saldiKloppen(rix::db::Database& db, const QList<SaldiRekening>& rekeningen)
{
    rix::sys::Money debet, credit;
    for (const SaldiRekening& r : rekeningen) {
        debet += r.debet;
        credit += r.credit;
    }
    const auto som = [&db](const char* kant) {
        return db
            .SelectValue(QStringLiteral("SELECT SUM(BedragNL) AS s FROM gmmut WHERE Boekjaar = "
                                        "2025 AND Periode >= 1 AND Periode <= 12 AND %1")
                             .arg(QLatin1String(kant)))
            .toDouble();
    };
    return gelijk(debet, som("Type = 'D'")) && gelijk(credit, som("Type <> 'D'"));
}

void saldibalans(benchmark::State& state, rix::db::Database& db)
{
    bool klopt = true;
    for (auto _ : state) {
        const auto rekeningen = SaldiPerRekening(db, heelJaar());
        benchmark::DoNotOptimize(
            SaldibalansRapport(rekeningen, {"Bedrijf 1 Jaar", "1-12", Vandaag}).pageCount());
        state.PauseTiming();
        klopt = klopt && saldiKloppen(db, rekeningen);
        state.ResumeTiming();
    }
    if (!klopt)
        state.SkipWithError("de saldi zijn niet die van de mutaties");
}

void BM_Saldibalans(benchmark::State& state)
{
    saldibalans(state, jaar().db);
}
void BM_SaldibalansSql(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(leesAlles(jaar().db, SaldiSql, JaarBinds));
}
void BM_Saldibalans100k(benchmark::State& state)
{
    saldibalans(state, klein().db);
}
void BM_Saldibalans100kSql(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(leesAlles(klein().db, SaldiSql, JaarBinds));
}

void BM_Kolommenbalans(benchmark::State& state)
{
    bool klopt = true;
    for (auto _ : state) {
        const auto rekeningen = SaldiPerRekening(jaar().db, heelJaar());
        benchmark::DoNotOptimize(
            KolommenbalansRapport(rekeningen, {"Bedrijf 1 Jaar", "1-12", Vandaag}).pageCount());
        state.PauseTiming();
        klopt = klopt && saldiKloppen(jaar().db, rekeningen);
        state.ResumeTiming();
    }
    if (!klopt)
        state.SkipWithError("de saldi zijn niet die van de mutaties");
}
void BM_KolommenbalansSql(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(leesAlles(jaar().db, SaldiSql, JaarBinds));
}

BereikFilter drukkeRekening()
{
    BereikFilter f = heelJaar();
    f.voegToe("Rekeningnummer", CompareOp::Ge, VeldSoort::Tekst, DrukkeRekening);
    f.voegToe("Rekeningnummer", CompareOp::Le, VeldSoort::Tekst, DrukkeRekening);
    return f;
}

rix::report::PageDocument grootboekkaarten(rix::db::Database& db)
{
    return GrootboekkaartenRapport(db, drukkeRekening(), {"Bedrijf 1 Jaar", "1-12", false});
}

const QString GrootboekkaartenSql = QStringLiteral(
    "SELECT * FROM gmmut WHERE Boekjaar >= ? AND Boekjaar <= ? AND Periode >= ? AND Periode <= "
    "? AND Rekeningnummer >= ? AND Rekeningnummer <= ? ORDER BY Rekeningnummer, Boekstukdatum, "
    "Boekstuknr, Volgnr");
const QVariantList GrootboekkaartenBinds = JaarBinds + QVariantList{DrukkeRekening, DrukkeRekening};

// The card's last page shows the debit and credit totals of the account's mutations.
bool kaartKlopt(rix::db::Database& db, const rix::report::PageDocument& doc)
{
    if (doc.isEmpty())
        return false;
    const rix::report::Page laatste = doc.pages.page(doc.pages.size() - 1);
    for (const char* kant : {"D", "C"}) {
        const auto totaal = laatste.byElement(kant[0] == 'D' ? "DebetTotaal" : "CreditTotaal");
        const double som =
            db.SelectValue("SELECT SUM(BedragNL) AS s FROM gmmut WHERE Boekjaar = 2025 AND "
                           "Rekeningnummer = ? AND Type = ?",
                           {DrukkeRekening, QString::fromLatin1(kant)})
                .toDouble();
        // a total of nothing is left blank
        const QString verwacht =
            som == 0 ? QString() : KaartBedrag(rix::sys::Money::fromDouble(som)).trimmed();
        if ((totaal.empty() ? QString() : totaal.front()->text.trimmed()) != verwacht)
            return false;
    }
    return true;
}

void BM_Grootboekkaarten(benchmark::State& state)
{
    int pages = 0;
    bool klopt = true;
    for (auto _ : state) {
        const auto doc = grootboekkaarten(jaar().db);
        pages = doc.pageCount();
        state.PauseTiming();
        klopt = klopt && kaartKlopt(jaar().db, doc);
        state.ResumeTiming();
    }
    state.counters["pages"] = pages;
    if (!klopt)
        state.SkipWithError("de totalen van de kaart zijn niet die van de mutaties");
}
void BM_GrootboekkaartenSql(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(leesAlles(jaar().db, GrootboekkaartenSql, GrootboekkaartenBinds));
}

void BM_Btwoverzicht(benchmark::State& state)
{
    BtwSelectie s;
    s.boekjaar = 2025;
    s.periode = 6;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            BtwOverzichtRapport(
                BtwOverzichtBerekenen(jaar().db, s),
                {"1 Bedrijf", "6", "2025", {}, {}, QDateTime(Vandaag, QTime(9, 0)), true})
                .pageCount());
}
void BM_BtwoverzichtSql(benchmark::State& state)
{
    const QString sql = QStringLiteral(
        "SELECT Rekeningnummer, SUM(CASE WHEN Type = 'D' THEN BedragNL ELSE -BedragNL END) AS "
        "Saldo FROM gmmut WHERE Rekeningnummer IN (SELECT BtwRek FROM BtwA) AND %1 GROUP BY "
        "Rekeningnummer");
    for (auto _ : state) {
        benchmark::DoNotOptimize(leesAlles(
            jaar().db, sql.arg(QLatin1String("Boekjaar = ? AND Periode = ?")), {2025, 6}));
        benchmark::DoNotOptimize(leesAlles(
            jaar().db, sql.arg(QLatin1String("Boekjaar <= ? AND Periode < ?")), {2025, 6}));
    }
}

BereikFilter balansSelectie()
{
    BereikFilter f;
    f.voegToe("Boekstukdatum", CompareOp::Ge, VeldSoort::Datum, "01-01-2025");
    f.voegToe("Boekstukdatum", CompareOp::Le, VeldSoort::Datum, "31-12-2025");
    f.voegToe("Boekjaar", CompareOp::Ge, VeldSoort::Geheel, "2025");
    f.voegToe("Boekjaar", CompareOp::Le, VeldSoort::Geheel, "2025");
    f.voegToe("Periode", CompareOp::Ge, VeldSoort::Geheel, "0");
    f.voegToe("Periode", CompareOp::Le, VeldSoort::Geheel, "9999");
    return f;
}

void BM_Balans(benchmark::State& state)
{
    for (auto _ : state) {
        const auto uit =
            VerdichtingTotalen(jaar().db, balansSelectie(), Jaaroverzicht::AktivaPassiva);
        benchmark::DoNotOptimize(JaaroverzichtRapport(uit.totalen, VerdichtingNamen(jaar().db),
                                                      Jaaroverzicht::AktivaPassiva,
                                                      "Bedrijf 1 Jaar", Vandaag)
                                     .pageCount());
    }
}
void BM_BalansSql(benchmark::State& state)
{
    const QString sql = kaleBalansSql(QStringLiteral(
        "g.Boekstukdatum >= ? AND g.Boekstukdatum <= ? AND g.Boekjaar >= ? AND g.Boekjaar <= ? "
        "AND g.Periode >= ? AND g.Periode <= ?"));
    for (auto _ : state)
        benchmark::DoNotOptimize(
            leesAlles(jaar().db, sql, {"2025-01-01", "2025-12-31", 2025, 2025, 0, 9999}));
}

// ---------------------------------------------------------------- debtors

// The program's queries as plain SQL: the open items summed per debtor first and joined to
// the debtors (with their country); the ageing's in support/kaalsql.h.
const QString SaldilijstSql = QStringLiteral(
    "SELECT p.DebiteurNummer, p.Naam1, p.Adres1, p.PostKode, p.Woonplaats, l.Omschrijving, "
    "o.Bedr, o.BetBedr FROM Debprs p JOIN (SELECT DmDebnr, SUM(DmBedr) AS Bedr, SUM(DmBetBedr) "
    "AS BetBedr FROM Debop GROUP BY DmDebnr) o ON o.DmDebnr = p.DebiteurNummer LEFT JOIN Landen "
    "l ON l.Kode = p.LandKodeA ORDER BY p.DebiteurNummer");

// The open amount of every debtor's items, as the query gives it.
double openBedrag(rix::db::Database& db)
{
    return db.SelectValue("SELECT SUM(DmBedr) - SUM(DmBetBedr) AS s FROM Debop").toDouble();
}

void BM_Saldilijst(benchmark::State& state)
{
    bool klopt = true;
    for (auto _ : state) {
        const auto relaties = rix::followup::SaldiLijst(jaar().db, {});
        benchmark::DoNotOptimize(rix::followup::SaldiLijstRapport(
                                     relaties, false, QStringLiteral("Bedrijf  1  Jaar"), Vandaag)
                                     .pageCount());
        state.PauseTiming();
        rix::sys::Money totaal;
        for (const auto& r : relaties)
            totaal += r.totaal;
        klopt = klopt && gelijk(totaal, openBedrag(jaar().db));
        state.ResumeTiming();
    }
    if (!klopt)
        state.SkipWithError("de saldi zijn niet die van de posten");
}
void BM_SaldilijstSql(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(leesAlles(jaar().db, SaldilijstSql));
}

rix::report::PageDocument kaleOuderdom(rix::db::Database& db)
{
    return kaal::KaleOuderdom(QStringLiteral("Bedrijf  1  Jaar"), Vandaag).maak(db);
}

void BM_Ouderdom(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(rix::followup::OuderdomsRapport(
                                     jaar().db, {}, QStringLiteral("Bedrijf  1  Jaar"), Vandaag)
                                     .pageCount());
    // the rows the report lays out hold the open amount of the items
    rix::sys::Money totaal;
    for (const auto& r : rix::followup::OuderdomsRijen(jaar().db, {}, Vandaag))
        totaal += r.bedrag;
    if (!gelijk(totaal, openBedrag(jaar().db)))
        state.SkipWithError("de regels zijn niet die van de posten");
    // the plain side's pages hold as many texts
    const auto doc =
        rix::followup::OuderdomsRapport(jaar().db, {}, QStringLiteral("Bedrijf  1  Jaar"), Vandaag);
    const auto kaal = kaleOuderdom(jaar().db);
    if (doc.pageCount() != kaal.pageCount() || kaal::tekstenIn(doc) != kaal::tekstenIn(kaal))
        state.SkipWithError("de kale afdruk is niet die van het programma");
}
// The whole job in plain code: the items in plain SQL, bucketed, summed and laid out on as
// many pages with as many texts.
void BM_OuderdomSql(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(kaleOuderdom(jaar().db).pageCount());
}

// ---------------------------------------------------------------- processing

// The sales period to process, written before each run and taken out after it, so the cached
// company stays as it was seeded.
void leegVerkoop(rix::db::Database& db)
{
    db.Execute("DELETE FROM gmmut WHERE Dagboekkode = ?", {VerkoopDagboek});
    db.Execute("DELETE FROM Debop WHERE DmFaktnr >= ?", {EersteVerkoopFaktuur});
    db.Execute("DELETE FROM DebHist WHERE HdFaktnr >= ?", {EersteVerkoopFaktuur});
    for (const char* t : {"HmHfVkIk", "HmRgVkIk", "vrkphfd", "vrkpboek", "vrkpbkrg"})
        db.Execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
}

void vulVerkoop(rix::db::Database& db, int verkopen = Verkopen)
{
    rix::db::Transaction t(db);
    leegVerkoop(db);
    db.Execute("INSERT INTO vrkphfd (Dagboekkode, Boekjaar, Periode, Afgedrukt) VALUES (?, 2025, "
               "12, 'J')",
               {VerkoopDagboek});
    db.Execute(
        "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < ?) "
        "INSERT INTO vrkpboek (Dagboekkode, Boekjaar, Periode, Mutatienr, Debiteurnummer, "
        "Faktuurnummer, Faktuurdatum, Omschrijving, BedragNL) SELECT ?, 2025, 12, x, "
        "x % ? + 1, ? + x, printf('2025-12-%02d', x % 28 + 1), 'Verkoop ' || x, ? FROM c",
        {verkopen, VerkoopDagboek, Debiteuren, EersteVerkoopFaktuur, 100.0 * RegelsPerVerkoop});
    db.Execute("WITH RECURSIVE c(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM c WHERE x < ?) "
               "INSERT INTO vrkpbkrg (Dagboekkode, Boekjaar, Periode, Mutatienr, Mutatievolgnr, "
               "RekeningNummer, Rekoms, Omschrijving, BedragNL, BTWKode) SELECT ?, 2025, 12, "
               "x / ? + 1, x % ? + 1, CAST(8000 + (x % ?) * 20 AS TEXT), 'Rekening', 'Regel', "
               "100, 1 FROM c",
               {verkopen * RegelsPerVerkoop - 1, VerkoopDagboek, RegelsPerVerkoop, RegelsPerVerkoop,
                RegelsPerVerkoop});
    t.Commit();
}

// Processes a sales period of `verkopen` bookings. With `geheugenMeten` the counter geheugen_mb
// is the most resident memory the run added (its peak over what was resident before it); that
// run starts with the freed memory handed back to the system, so it pays for faulting its
// pages in again, which the timed row (and its plain SQL) does not.
QString verkoopUitkomst(rix::db::Database& db);
// What the timed program run of 20,000 bookings left; its plain SQL must leave the same.
std::optional<QString> verkoopNaProgramma;

void verwerkenVerkoop(benchmark::State& state, int verkopen, bool geheugenMeten)
{
    using namespace rix::processing;
    rix::db::Database& db = jaar().db;
    GeheugenPiek geheugen;
    double piek = 0;
    for (auto _ : state) {
        state.PauseTiming();
        vulVerkoop(db, verkopen);
        if (geheugenMeten && !geheugen.begin()) {
            state.SkipWithError("de piek van het geheugen kan niet worden teruggezet");
            break;
        }
        state.ResumeTiming();
        InkoopVerkoopVerwerking v(db, InkoopVerkoopVerwerking::Verkoop, QString());
        Vragen vragen{[](const Melding&) {},
                      [](const Journaalperiode&, const Datumvraag&) { return Vandaag; },
                      [] { return QDateTime(Vandaag, QTime(9, 0)); }};
        verwerkPeriode(db, v, {VerkoopDagboek, 2025, 12, "Verkoop"}, vragen);
        state.PauseTiming();
        if (geheugenMeten)
            piek = std::max(piek, geheugen.mb());
        state.ResumeTiming();
    }
    if (geheugenMeten)
        state.counters["geheugen_mb"] = piek;
    state.counters["gmmut"] =
        db.SelectValue("SELECT COUNT(*) AS n FROM gmmut WHERE Dagboekkode = ?", {VerkoopDagboek})
            .toInt();
    // every booking posted and moved: one open item each, nothing left in the journal
    const int posten = db.SelectValue("SELECT COUNT(*) AS n FROM Debop WHERE DmFaktnr >= ?",
                                      {EersteVerkoopFaktuur})
                           .toInt();
    const int over = db.SelectValue("SELECT COUNT(*) AS n FROM vrkpboek").toInt();
    if (verkopen == Verkopen && state.iterations() > 0)
        verkoopNaProgramma = verkoopUitkomst(db);
    leegVerkoop(db);
    if (posten != verkopen || over != 0)
        state.SkipWithError("niet elke boeking is verwerkt");
}

void BM_VerwerkenVerkoop(benchmark::State& state)
{
    verwerkenVerkoop(state, Verkopen, false);
}

// The same run over a period ten times the size: its memory stays that of a block of bookings.
void BM_VerwerkenVerkoop200k(benchmark::State& state)
{
    verwerkenVerkoop(state, 10 * Verkopen, true);
}

// The sales run in plain SQL, the program's job in one transaction: the invoice numbers
// checked (none open already, none twice), the journal's account and abbreviation read, per
// line a ledger mutation with its account's codes and the booking's currency (a rate or unit
// of 0 read as 1), a debtor's own counter account debited where it has one, the others
// collected on the journal's account, open items and debtor history, every number the first
// free of its key, the bookings and lines copied to the history, deleted with their period,
// and the journal's counter kept up.
void kaalVerkoop(rix::db::Database& db)
{
    rix::db::Transaction t(db);
    const QVariantList periode{VerkoopDagboek, 2025, 12};
    const QString inPeriode = QStringLiteral(" Dagboekkode = ? AND Boekjaar = ? AND Periode = ?");
    if (db.SelectValue("SELECT COUNT(*) AS n FROM Debop WHERE DmFaktnr IN (SELECT Faktuurnummer "
                       "FROM vrkpboek WHERE" +
                           inPeriode + ")",
                       periode)
                .toInt() != 0 ||
        db.SelectValue("SELECT COUNT(*) AS n FROM (SELECT Faktuurnummer FROM vrkpboek WHERE" +
                           inPeriode + " GROUP BY Faktuurnummer HAVING COUNT(*) > 1) d",
                       periode)
                .toInt() != 0)
        throw std::runtime_error("factuurnummer dubbel");
    // the booking with its debtor's counter account, its rate and unit as posted
    const QString boeking = QStringLiteral(
        "(SELECT b.*, NULLIF(TRIM(COALESCE(p.Tegenrekening, '')), '') AS Tegen, CASE WHEN "
        "COALESCE(b.Valutakoers, 0) = 0 THEN 1 ELSE b.Valutakoers END AS Koers, CASE WHEN "
        "COALESCE(b.ValutaPer, 0) = 0 THEN 1 ELSE b.ValutaPer END AS Per FROM vrkpboek b LEFT "
        "JOIN Debprs p ON p.DebiteurNummer = b.Debiteurnummer WHERE b.Dagboekkode = ? AND "
        "b.Boekjaar = ? AND b.Periode = ?)");
    const QString volgnr = QStringLiteral(
        "COALESCE((SELECT MAX(m.Volgnr) + 1 FROM gmmut m WHERE m.Rekeningnummer = %1 AND "
        "m.Boekstukdatum = b.Faktuurdatum AND m.Boekstuknr = COALESCE(b.Faktuurnummer, 0)), 0) + "
        "ROW_NUMBER() OVER (PARTITION BY %1, b.Faktuurdatum, COALESCE(b.Faktuurnummer, 0) "
        "ORDER BY %2) - 1");
    const QString kolommen = QStringLiteral(
        "INSERT INTO gmmut (Rekeningnummer, Boekstukdatum, Boekstuknr, Volgnr, Dagboekkode, "
        "Boekjaar, Periode, BedragNL, BedragV, Omschrijving, Aantal, BTWKode, VerdichtingsKode, "
        "Kostenplaats, Kostendrager, Boeksoort, Valutakode, Valutakoers, ValutaPer, Type) ");
    // the lines, credited
    db.Execute(kolommen +
                   QStringLiteral(
                       "SELECT r.RekeningNummer, b.Faktuurdatum, COALESCE(b.Faktuurnummer, 0), "
                       "%1, r.Dagboekkode, r.Boekjaar, r.Periode, r.BedragNL, r.BedragV, "
                       "r.Omschrijving, r.Aantal, r.BTWKode, CASE WHEN a.RekeningNummer IS NULL "
                       "THEN 0 ELSE a.VerdichtingsKode END, CASE WHEN a.RekeningNummer IS NULL "
                       "THEN 0 ELSE a.Kostenplaats END, CASE WHEN a.RekeningNummer IS NULL THEN 0 "
                       "ELSE a.Kostendrager END, d.Afkorting, "
                       "b.ValutaKode, b.Koers, b.Per, 'C' FROM vrkpbkrg r JOIN %2 b ON "
                       "b.Mutatienr = r.Mutatienr JOIN dagbkn d ON d.Kode = b.Dagboekkode LEFT "
                       "JOIN Grtbkrk a ON a.RekeningNummer = r.RekeningNummer WHERE "
                       "r.Dagboekkode = ? AND r.Boekjaar = ? AND r.Periode = ?")
                       .arg(volgnr.arg(QStringLiteral("r.RekeningNummer"),
                                       QStringLiteral("b.Mutatienr, r.Mutatievolgnr")),
                            boeking),
               periode + periode);
    // a debtor's own counter account, debited per booking
    db.Execute(
        kolommen +
            QStringLiteral(
                "SELECT b.Tegen, b.Faktuurdatum, COALESCE(b.Faktuurnummer, 0), %1, "
                "b.Dagboekkode, b.Boekjaar, b.Periode, b.BedragNL, b.BedragV, "
                "b.Omschrijving, NULL, NULL, a.VerdichtingsKode, a.Kostenplaats, "
                "a.Kostendrager, d.Afkorting, b.ValutaKode, b.Koers, b.Per, 'D' FROM %2 b "
                "JOIN dagbkn d ON d.Kode = b.Dagboekkode LEFT JOIN Grtbkrk a ON "
                "a.RekeningNummer = b.Tegen WHERE b.Tegen IS NOT NULL")
                .arg(volgnr.arg(QStringLiteral("b.Tegen"), QStringLiteral("b.Mutatienr")), boeking),
        periode);
    // the others collected on the journal's account on the date asked, with the currency of
    // the last booking when they share one
    db.Execute(
        kolommen +
            QStringLiteral(
                "SELECT d.GBRnummer, ?, 0, COALESCE((SELECT MAX(m.Volgnr) + 1 FROM gmmut m WHERE "
                "m.Rekeningnummer = d.GBRnummer AND m.Boekstukdatum = ? AND m.Boekstuknr = 0), "
                "0), ?, ?, ?, s.NL, CASE WHEN s.Kodes = 1 THEN s.V END, NULL, 0, NULL, "
                "a.VerdichtingsKode, a.Kostenplaats, a.Kostendrager, d.Afkorting, CASE WHEN "
                "s.Kodes = 1 THEN l.ValutaKode END, CASE WHEN s.Kodes = 1 THEN l.Koers END, CASE "
                "WHEN s.Kodes = 1 THEN l.Per END, 'D' FROM (SELECT SUM(BedragNL) AS NL, "
                "SUM(BedragV) AS V, COUNT(DISTINCT COALESCE(ValutaKode, 0)) AS Kodes, "
                "MAX(Mutatienr) AS Laatste FROM %1 b WHERE b.Tegen IS NULL) s JOIN %1 l ON "
                "l.Mutatienr = s.Laatste JOIN dagbkn d ON d.Kode = ? LEFT JOIN Grtbkrk a ON "
                "a.RekeningNummer = d.GBRnummer WHERE s.NL <> 0")
                .arg(boeking),
        QVariantList{Vandaag.toString(Qt::ISODate), Vandaag.toString(Qt::ISODate)} + periode +
            periode + periode + QVariantList{VerkoopDagboek});
    db.Execute("INSERT INTO Debop (DmDebnr, DmFaktnr, DmFaktdat, DmOmschr, DmBedr, DmValKode, "
               "DmValBedr, DmValKoers, DmValPer) SELECT Debiteurnummer, Faktuurnummer, "
               "Faktuurdatum, Omschrijving, BedragNL, ValutaKode, BedragV, Koers, Per FROM " +
                   boeking + " b",
               periode);
    db.Execute("INSERT INTO DebHist (HdDebnr, HdFaktnr, HdVolgNr, HdFaktdat, HdOmschr, HdBedr, "
               "HdValKode, HdValBedr, HdValKoers, HdValPer) SELECT b.Debiteurnummer, "
               "COALESCE(b.Faktuurnummer, 0), COALESCE((SELECT MAX(h.HdVolgNr) + 1 FROM DebHist "
               "h WHERE h.HdDebnr = b.Debiteurnummer AND h.HdFaktnr = COALESCE(b.Faktuurnummer, "
               "0)), 0) + ROW_NUMBER() OVER (PARTITION BY b.Debiteurnummer, "
               "COALESCE(b.Faktuurnummer, 0) ORDER BY b.Mutatienr) - 1, b.Faktuurdatum, "
               "b.Omschrijving, b.BedragNL, b.ValutaKode, b.BedragV, b.Koers, b.Per FROM " +
                   boeking + " b",
               periode);
    const QVariantList verwerking{Vandaag.toString(Qt::ISODate), QStringLiteral("09:00:00")};
    db.Execute("INSERT INTO HmHfVkIk (DatumVerwerking, TijdVerwerking, Boekjaar, Periode, "
               "DagBoekkode, Debiteurnummer, Faktuurnummer, Faktuurdatum, BedragV, Mutatienr, "
               "Type, Omschrijving, BedragNL, ValutaKode, BetConKode, Valutakoers, ValutaPer, "
               "Status) SELECT ?, ?, Boekjaar, Periode, Dagboekkode, Debiteurnummer, "
               "Faktuurnummer, Faktuurdatum, BedragV, Mutatienr, 'V', Omschrijving, BedragNL, "
               "ValutaKode, BetConKode, Valutakoers, ValutaPer, 20 FROM vrkpboek WHERE" +
                   inPeriode + " ORDER BY Mutatienr",
               verwerking + periode);
    db.Execute("INSERT INTO HmRgVkIk (DatumVerwerking, TijdVerwerking, Type, Dagboekkode, "
               "Boekjaar, Periode, Mutatienr, Mutatievolgnr, RekeningNummer, Rekoms, "
               "Omschrijving, BTWKode, BTWBedrag, BedragNL, BedragV, Aantal, Status, "
               "KostenPlaats, KostenPlaatsOms) SELECT ?, ?, 'V', Dagboekkode, Boekjaar, Periode, "
               "Mutatienr, Mutatievolgnr, RekeningNummer, Rekoms, Omschrijving, BTWKode, "
               "BTWBedrag, BedragNL, BedragV, Aantal, 20, KostenPlaats, KostenPlaatsOms FROM "
               "vrkpbkrg WHERE" +
                   inPeriode + " ORDER BY Mutatienr, Mutatievolgnr",
               verwerking + periode);
    const QVariant hoogste =
        db.SelectValue("SELECT MAX(Mutatienr) AS n FROM vrkpboek WHERE" + inPeriode, periode);
    db.Execute("DELETE FROM vrkpbkrg WHERE" + inPeriode, periode);
    db.Execute("DELETE FROM vrkpboek WHERE" + inPeriode, periode);
    db.Execute("UPDATE dagbkn SET Laatstevolgnr = ? WHERE Kode = ? AND Autovolgnr <> 0 AND "
               "COALESCE(Laatstevolgnr, 0) < ?",
               {hoogste, VerkoopDagboek, hoogste});
    db.Execute("DELETE FROM vrkphfd WHERE" + inPeriode, periode);
    t.Commit();
}

void verkoop(rix::db::Database& db)
{
    using namespace rix::processing;
    InkoopVerkoopVerwerking v(db, InkoopVerkoopVerwerking::Verkoop, QString());
    Vragen vragen{[](const Melding&) {},
                  [](const Journaalperiode&, const Datumvraag&) { return Vandaag; },
                  [] { return QDateTime(Vandaag, QTime(9, 0)); }};
    verwerkPeriode(db, v, {VerkoopDagboek, 2025, 12, "Verkoop"}, vragen);
}

// What a sales run leaves: its ledger mutations (numbers, codes, currency), open items,
// histories and the journal.
QString verkoopUitkomst(rix::db::Database& db)
{
    return eindstand(
        db,
        {{"SELECT COUNT(*) AS n, SUM(CAST(ROUND(BedragNL * 100) AS INTEGER)) AS s, SUM(CASE WHEN "
          "Type = 'D' THEN 1 ELSE 0 END) AS d, SUM(Volgnr) AS v, COUNT(DISTINCT Rekeningnummer || "
          "'/' || Boekstukdatum || '/' || Boekstuknr || '/' || Volgnr) AS k, "
          "SUM(COALESCE(VerdichtingsKode, -1) + COALESCE(Kostenplaats, -1) + "
          "COALESCE(Kostendrager, -1)) AS c, COUNT(DISTINCT Boeksoort) AS b, "
          "SUM(CAST(ROUND(COALESCE(Valutakoers, -1) * 100 + COALESCE(ValutaPer, -1)) AS INTEGER)) "
          "AS r, SUM(COALESCE(Aantal, -1) + COALESCE(BTWKode, -1)) AS a, COUNT(DISTINCT "
          "Omschrijving) AS o FROM gmmut WHERE Dagboekkode = ?",
          {VerkoopDagboek}},
         {"SELECT COUNT(*) AS n, SUM(CAST(ROUND(DmBedr * 100) AS INTEGER)) AS s, "
          "SUM(CAST(ROUND(COALESCE(DmValKoers, -1) * 100 + COALESCE(DmValPer, -1)) AS INTEGER)) AS "
          "r FROM Debop WHERE DmFaktnr >= ?",
          {EersteVerkoopFaktuur}},
         {"SELECT COUNT(*) AS n, SUM(CAST(ROUND(HdBedr * 100) AS INTEGER)) AS s, SUM(HdVolgNr) AS "
          "v FROM DebHist WHERE HdFaktnr >= ?",
          {EersteVerkoopFaktuur}},
         {"SELECT COUNT(*) AS n, SUM(CAST(ROUND(BedragNL * 100) AS INTEGER)) AS s FROM HmHfVkIk "
          "WHERE Dagboekkode = ?",
          {VerkoopDagboek}},
         {"SELECT COUNT(*) AS n, SUM(CAST(ROUND(BedragNL * 100) AS INTEGER)) AS s FROM HmRgVkIk "
          "WHERE Dagboekkode = ?",
          {VerkoopDagboek}},
         {"SELECT COUNT(*) AS n FROM vrkpboek WHERE Dagboekkode = ?", {VerkoopDagboek}},
         {"SELECT COUNT(*) AS n FROM vrkphfd WHERE Dagboekkode = ?", {VerkoopDagboek}}});
}

void BM_VerwerkenVerkoopSql(benchmark::State& state)
{
    rix::db::Database& db = jaar().db;
    for (auto _ : state) {
        state.PauseTiming();
        vulVerkoop(db);
        state.ResumeTiming();
        kaalVerkoop(db);
    }
    // the same end state as the program's run, or the ratio compares two different jobs
    const QString naKaal = verkoopUitkomst(db);
    leegVerkoop(db);
    if (verkoopNaProgramma && *verkoopNaProgramma != naKaal)
        state.SkipWithError(qPrintable(QStringLiteral("rijen verschillen: run [%1] kaal [%2]")
                                           .arg(*verkoopNaProgramma, naKaal)));
}

// ---------------------------------------------------------------- cold, one process per print

struct KoudeTaak {
    const char* naam;
    std::function<void(rix::db::Database&)> doe;
};

const KoudeTaak KoudeTaken[] = {
    {"saldibalans",
     [](rix::db::Database& db) {
         benchmark::DoNotOptimize(SaldibalansRapport(SaldiPerRekening(db, heelJaar()),
                                                     {"Bedrijf 1 Jaar", "1-12", Vandaag})
                                      .pageCount());
     }},
    {"saldibalans-sql",
     [](rix::db::Database& db) { benchmark::DoNotOptimize(leesAlles(db, SaldiSql, JaarBinds)); }},
    {"grootboekkaarten",
     [](rix::db::Database& db) { benchmark::DoNotOptimize(grootboekkaarten(db).pageCount()); }},
    {"grootboekkaarten-sql",
     [](rix::db::Database& db) {
         benchmark::DoNotOptimize(leesAlles(db, GrootboekkaartenSql, GrootboekkaartenBinds));
     }},
    {"ouderdom",
     [](rix::db::Database& db) {
         benchmark::DoNotOptimize(
             rix::followup::OuderdomsRapport(db, {}, QStringLiteral("Bedrijf  1  Jaar"), Vandaag)
                 .pageCount());
     }},
    {"ouderdom-sql",
     [](rix::db::Database& db) { benchmark::DoNotOptimize(kaleOuderdom(db).pageCount()); }},
    {"saldilijst",
     [](rix::db::Database& db) {
         benchmark::DoNotOptimize(
             rix::followup::SaldiLijstRapport(rix::followup::SaldiLijst(db, {}), false,
                                              QStringLiteral("Bedrijf  1  Jaar"), Vandaag)
                 .pageCount());
     }},
    {"saldilijst-sql",
     [](rix::db::Database& db) { benchmark::DoNotOptimize(leesAlles(db, SaldilijstSql)); }},
    {"verkoop", verkoop},
    {"verkoop-sql", kaalVerkoop},
};

// In the fresh process: opens the company and times the one job.
int koudeTaak(const QByteArray& naam)
{
    for (const KoudeTaak& t : KoudeTaken)
        if (naam == t.naam)
            return schrijfKoudeMeting([&] { t.doe(jaar().db); });
    std::fprintf(stderr, "bench_jaar: onbekende taak %s\n", naam.constData());
    return 2;
}

// The print and its SQL, each in its own fresh process; the counters are their ratio.
void koud(benchmark::State& state, const char* afdruk, const char* sql)
{
    jaar(); // seeded before a child opens it
    koudePaar(state, afdruk, sql);
}

void BM_SaldibalansKoud(benchmark::State& state)
{
    koud(state, "saldibalans", "saldibalans-sql");
}
void BM_GrootboekkaartenKoud(benchmark::State& state)
{
    koud(state, "grootboekkaarten", "grootboekkaarten-sql");
}
void BM_OuderdomKoud(benchmark::State& state)
{
    koud(state, "ouderdom", "ouderdom-sql");
}
void BM_SaldilijstKoud(benchmark::State& state)
{
    koud(state, "saldilijst", "saldilijst-sql");
}

// The sales run of 20,000 bookings and its SQL, each the first job of a fresh process, on the
// same period written before each; their end states must match.
void BM_VerwerkenVerkoopKoud(benchmark::State& state)
{
    rix::db::Database& db = jaar().db;
    koudePaar(state, "verkoop", "verkoop-sql",
              {[&] { vulVerkoop(db); }, [&] { return verkoopUitkomst(db); }, {}});
    leegVerkoop(db);
}

#define JAAR_BENCH(f) BENCHMARK(f)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)
JAAR_BENCH(BM_Saldibalans);
JAAR_BENCH(BM_SaldibalansSql);
JAAR_BENCH(BM_SaldibalansKoud);
JAAR_BENCH(BM_Saldibalans100k);
JAAR_BENCH(BM_Saldibalans100kSql);
JAAR_BENCH(BM_Kolommenbalans);
JAAR_BENCH(BM_KolommenbalansSql);
JAAR_BENCH(BM_Grootboekkaarten);
JAAR_BENCH(BM_GrootboekkaartenSql);
JAAR_BENCH(BM_Btwoverzicht);
JAAR_BENCH(BM_BtwoverzichtSql);
JAAR_BENCH(BM_Balans);
JAAR_BENCH(BM_BalansSql);
JAAR_BENCH(BM_Saldilijst);
JAAR_BENCH(BM_SaldilijstSql);
JAAR_BENCH(BM_Ouderdom);
JAAR_BENCH(BM_OuderdomSql);
JAAR_BENCH(BM_SaldilijstKoud);
JAAR_BENCH(BM_OuderdomKoud);
JAAR_BENCH(BM_GrootboekkaartenKoud);
JAAR_BENCH(BM_VerwerkenVerkoopKoud);
JAAR_BENCH(BM_VerwerkenVerkoop);
JAAR_BENCH(BM_VerwerkenVerkoopSql);
BENCHMARK(BM_VerwerkenVerkoop200k)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(1);

// ---------------------------------------------------------------- the table of ratios

// Keeps the median wall and CPU time of every benchmark as the console shows it.
class Mediaan : public benchmark::ConsoleReporter
{
public:
    // colours only on a terminal, as the library's own console does
    Mediaan() : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular) {}
    struct Tijd {
        double wand = 0, cpu = 0; // ms
        std::map<std::string, double> tellers;
    };
    std::map<std::string, Tijd> tijden;
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median") {
                Tijd& t = tijden[r.run_name.function_name];
                t = {r.GetAdjustedRealTime(), r.GetAdjustedCPUTime(), {}};
                for (const auto& [naam, teller] : r.counters)
                    t.tellers[naam] = teller.value;
            }
        ConsoleReporter::ReportRuns(runs);
    }
};

struct Verhouding {
    const char* naam;
    const char* programma;
    const char* sql;
    double grens;
};

const Verhouding Verhoudingen[] = {
    {"Proefbalans, 1.000.000 mutaties", "BM_Saldibalans", "BM_SaldibalansSql", 1.5},
    {"Kolommenbalans", "BM_Kolommenbalans", "BM_KolommenbalansSql", 2},
    {"Grootboekkaarten, drukke rekening", "BM_Grootboekkaarten", "BM_GrootboekkaartenSql", 2},
    {"Btw-overzicht", "BM_Btwoverzicht", "BM_BtwoverzichtSql", 2},
    {"Balans", "BM_Balans", "BM_BalansSql", 2},
    {"Saldilijst debiteuren", "BM_Saldilijst", "BM_SaldilijstSql", 2},
    {"Ouderdomsanalyse, 100.000 posten", "BM_Ouderdom", "BM_OuderdomSql", 2},
    {"Verwerken verkoopboek, 20.000 boekingen", "BM_VerwerkenVerkoop", "BM_VerwerkenVerkoopSql", 2},
};

// Ratios the benchmark measures itself (in fresh processes), as its counter verhouding_cpu.
const Verhouding KoudeVerhoudingen[] = {
    {"Proefbalans, koud", "BM_SaldibalansKoud", nullptr, 2},
    {"Proefbalans koud tegen ledger", "BM_SaldibalansTegenLedger", nullptr, 0.05},
    {"Grootboekkaarten drukke rekening, koud", "BM_GrootboekkaartenKoud", nullptr, 2},
    {"Saldilijst debiteuren, koud", "BM_SaldilijstKoud", nullptr, 2},
    {"Ouderdomsanalyse, koud", "BM_OuderdomKoud", nullptr, 2},
    {"Verwerken verkoopboek, koud", "BM_VerwerkenVerkoopKoud", nullptr, 2},
};

// The processor time of the children this process waited for, in ms.
double kinderenCpuMs()
{
    rusage r{};
    getrusage(RUSAGE_CHILDREN, &r);
    return double(r.ru_utime.tv_sec + r.ru_stime.tv_sec) * 1e3 +
           double(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e3;
}

// One balance by an outside program over the journal: its wall and processor time in ms and
// its output; nullopt when the program is not installed or fails.
struct BuitenRun {
    Meting tijd;
    QByteArray uitvoer;
};
std::optional<BuitenRun> buitenRun(const QString& programma, const QString& journaal)
{
    const QString pad = QStandardPaths::findExecutable(programma);
    if (pad.isEmpty() || journaal.isEmpty())
        return std::nullopt;
    QProcess p;
    QElapsedTimer t;
    const double cpu0 = kinderenCpuMs();
    t.start();
    p.start(pad, {QStringLiteral("-f"), journaal, QStringLiteral("balance")});
    if (!p.waitForFinished(600000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return std::nullopt;
    BuitenRun r;
    r.tijd.wand = double(t.nsecsElapsed()) / 1e6;
    r.tijd.cpu = kinderenCpuMs() - cpu0;
    r.uitvoer = p.readAllStandardOutput();
    return r;
}

// The 1,000,000 mutations as a journal for ledger and hledger: each against one balancing
// account, so every transaction balances.
QString schrijfJournaal(rix::db::Database& db)
{
    const QString pad = QDir(cacheMap()).filePath(QStringLiteral("jaar.journal"));
    if (QFile::exists(pad))
        return pad;
    QFile f(pad + QStringLiteral(".part"));
    if (!f.open(QIODevice::WriteOnly))
        return {};
    QTextStream uit(&f);
    QSqlQuery q(db.connection());
    q.setForwardOnly(true);
    q.exec(QStringLiteral("SELECT Boekstukdatum, Rekeningnummer, Type, printf('%.2f', BedragNL) "
                          "FROM gmmut"));
    while (q.next()) {
        const bool debet = q.value(2).toString() == QLatin1String("D");
        const QString bedrag = q.value(3).toString();
        uit << q.value(0).toString() << " m\n    r" << q.value(1).toString() << "  "
            << (debet ? "" : "-") << bedrag << "\n    tegen\n";
    }
    uit.flush();
    f.close();
    QFile::rename(pad + QStringLiteral(".part"), pad);
    return pad;
}

// ledger's balance per account of the journal (the accounts "r<number>"), in ledger's
// own text; an account whose balance is nil is not listed.
std::map<QString, double> ledgerSaldi(const QByteArray& uitvoer)
{
    std::map<QString, double> saldi;
    for (const QByteArray& regel : uitvoer.split('\n')) {
        const QList<QByteArray> delen = regel.simplified().split(' ');
        if (delen.size() == 2 && delen[1].startsWith('r'))
            saldi[QString::fromLatin1(delen[1].mid(1))] =
                QByteArray(delen[0]).replace(',', "").toDouble();
    }
    return saldi;
}

// The program's balance of every account equals ledger's to the cent.
bool saldiAlsLedger(const QList<SaldiRekening>& rekeningen, const QByteArray& uitvoer)
{
    const std::map<QString, double> ledger = ledgerSaldi(uitvoer);
    std::size_t nietNul = 0;
    for (const SaldiRekening& r : rekeningen) {
        const rix::sys::Money saldo = (r.debet - r.credit).rounded(2);
        if (saldo == rix::sys::Money())
            continue;
        ++nietNul;
        const auto it = ledger.find(r.rekening);
        if (it == ledger.end() || !gelijk(saldo, it->second))
            return false;
    }
    return nietNul == ledger.size() && nietNul > 0;
}

// The trial balance as a user meets it (the first print of a fresh process, the company's
// opening included) against ledger's balance of the same mutations (its whole process): the
// counter verhouding_cpu is the program's processor time over ledger's. Each account's
// balance must be ledger's.
void BM_SaldibalansTegenLedger(benchmark::State& state)
{
    rix::db::Database& db = jaar().db;
    const QString journaal = schrijfJournaal(db);
    if (QStandardPaths::findExecutable(QStringLiteral("ledger")).isEmpty()) {
        state.SkipWithError("ledger is niet geinstalleerd");
        return;
    }
    const auto rekeningen = SaldiPerRekening(db, heelJaar());
    Meting echt, ledger;
    for (auto _ : state) {
        const auto p = koudProces("saldibalans");
        const auto l = buitenRun(QStringLiteral("ledger"), journaal);
        if (!p || !l) {
            state.SkipWithError("de proefbalans of ledger faalde");
            return;
        }
        if (!saldiAlsLedger(rekeningen, l->uitvoer)) {
            state.SkipWithError("de saldi zijn niet die van ledger");
            return;
        }
        echt.cpu += p->cpu;
        echt.wand += p->wand;
        ledger.cpu += l->tijd.cpu;
        ledger.wand += l->tijd.wand;
    }
    const double n = double(state.iterations());
    state.counters["echt_cpu_ms"] = echt.cpu / n;
    state.counters["ledger_cpu_ms"] = ledger.cpu / n;
    state.counters["verhouding"] = echt.wand / ledger.wand;
    state.counters["verhouding_cpu"] = echt.cpu / ledger.cpu;
}
JAAR_BENCH(BM_SaldibalansTegenLedger);

void toonVerhoudingen(const Mediaan& m)
{
    const auto tijd = [&m](const char* naam) -> std::optional<Mediaan::Tijd> {
        const auto it = m.tijden.find(naam);
        if (it == m.tijden.end() || it->second.wand <= 0 || it->second.cpu <= 0)
            return std::nullopt;
        return it->second;
    };
    std::printf("\n%-42s %10s %10s %8s  %s\n", "Verhouding programma/SQL (mediaan van 3)", "wand",
                "cpu", "grens", "");
    bool allesBinnen = true;
    for (const Verhouding& v : Verhoudingen) {
        const auto p = tijd(v.programma);
        const auto s = tijd(v.sql);
        if (!p || !s)
            continue;
        const double wand = p->wand / s->wand;
        const double cpu = p->cpu / s->cpu;
        const bool binnen = cpu <= v.grens;
        allesBinnen = allesBinnen && binnen;
        std::printf("%-42s %9.2fx %9.2fx %7.1fx  %s\n", v.naam, wand, cpu, v.grens,
                    binnen ? "binnen" : "TE TRAAG");
    }
    for (const Verhouding& v : KoudeVerhoudingen) {
        const auto it = m.tijden.find(v.programma);
        if (it == m.tijden.end())
            continue;
        const auto wand = it->second.tellers.find("verhouding");
        const auto cpu = it->second.tellers.find("verhouding_cpu");
        if (wand == it->second.tellers.end() || cpu == it->second.tellers.end())
            continue;
        const bool binnen = cpu->second <= v.grens;
        allesBinnen = allesBinnen && binnen;
        std::printf("%-42s %9.2fx %9.2fx %7.2fx  %s\n", v.naam, wand->second, cpu->second, v.grens,
                    binnen ? "binnen" : "TE TRAAG");
    }
    const auto g = tijd("BM_Saldibalans");
    const auto k = tijd("BM_Saldibalans100k");
    const auto gs = tijd("BM_SaldibalansSql");
    const auto ks = tijd("BM_Saldibalans100kSql");
    if (g && k && gs && ks) {
        const double groei = g->cpu / k->cpu;
        const double sqlGroei = gs->cpu / ks->cpu;
        const bool binnen = groei <= 1.2 * sqlGroei;
        allesBinnen = allesBinnen && binnen;
        std::printf("%-42s %9.2fx %9.2fx %7.1fx  %s (SQL %.1fx)\n", "Groei proefbalans 100k -> 1M",
                    g->wand / k->wand, groei, 1.2 * sqlGroei, binnen ? "binnen" : "TE TRAAG",
                    sqlGroei);
    }
    if (g) {
        const bool buiten = !QStandardPaths::findExecutable(QStringLiteral("hledger")).isEmpty();
        const QString journaal = buiten ? schrijfJournaal(jaar().db) : QString();
        for (const char* programma : {"hledger"}) {
            // one run: hledger holds the whole journal in several GB for minutes
            const auto t = buitenRun(QLatin1String(programma), journaal);
            if (t)
                std::printf("%-42s %9.2fx %9.2fx %7.2fx\n",
                            qPrintable(QStringLiteral("Proefbalans tegen %1").arg(programma)),
                            g->wand / t->tijd.wand, g->cpu / t->tijd.cpu, 0.05);
            else
                std::printf(QStandardPaths::findExecutable(QLatin1String(programma)).isEmpty()
                                ? "%-42s overgeslagen (niet geinstalleerd)\n"
                                : "%-42s overgeslagen (mislukt)\n",
                            qPrintable(QStringLiteral("Proefbalans tegen %1").arg(programma)));
        }
    }
    std::printf("%s\n", allesBinnen ? "Alle verhoudingen binnen hun grens."
                                    : "Niet alle verhoudingen binnen hun grens.");
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc == 2 && QByteArray(argv[1]).startsWith("--koud="))
        return koudeTaak(QByteArray(argv[1]).mid(int(std::strlen("--koud="))));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    Mediaan reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    toonVerhoudingen(reporter);
    benchmark::Shutdown();
    return 0;
}
