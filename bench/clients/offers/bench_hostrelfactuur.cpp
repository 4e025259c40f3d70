// The made-to-measure invoice run beside the bare SQL of the same job, in one run. Ratio to
// meet: a definitive run of 2,000 orders of 10 lines, computed (no print) and applied, within
// 4x of one SELECT of the lines plus prepared writes of the same rows in one transaction.
#include "clients/offers/AfdFacHo_regels.h"
#include "clients/offers/hostredm_regels.h"
#include "clients/offers/hostreltotalen.h"
#include "clients/offers/offers.h"
#include "data/tables.h"
#include "masterdata/masterdata.h"
#include "platform/db/database.h"
#include "platform/db/directreader.h"
#include "platform/db/statement.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <map>

namespace
{

// Both constants reach the seeding SQL as bound values. The line count is their product, 20,000,
// and the numbering of the lines is derived from it, so changing either one keeps orders and lines
// matched.
constexpr int Orders = 2000;
constexpr int RegelsPerOrder = 10;

// One company database in a temporary directory, filled once and then shared by both benchmarks.
// The directory is declared before the database, so on destruction the database goes first and the
// directory is removed after it.
struct RunBedrijf {
    QTemporaryDir dir;
    rix::db::Database db;
    RunBedrijf()
    {
        rix::data::registerTables();
        rix::masterdata::registerTables();
        rix::clients::offers::registerTables();
        db.SetPath(dir.path());
        // The temporary directory starts out empty, so opening has to accept that there is no
        // database yet.
        db.SetMustExist(false);
        db.Open();
        db.CreateCompanyTables();
        rix::db::Transaction t(db);
        db.Execute("INSERT INTO artgpn (Kode, Omschrijving) VALUES ('PLAAT', 'Platen')");
        // Articles 1 to 50, all in one group. Every fifth has the low VAT code here, but the plain
        // SQL side charges VAT by the code on the order line.
        db.Execute("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 50) "
                   "INSERT INTO art (Kode, Omschrijving, ArtikelGroepKode, BTWKode) SELECT x, "
                   "'Artikel ' || x, 'PLAAT', CASE WHEN x % 5 = 0 THEN 'L' ELSE 'H' END FROM c");
        // Even articles sell on account 8000 and odd ones on 8010, so the sales of one order are
        // spread over two ledger accounts. The purchase price of 3.5 feeds the margin.
        db.Execute("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 50) "
                   "INSERT INTO AanvArt (Kode, OmzetRek, InkoopPrijs, BTWKode) SELECT x, "
                   "CASE WHEN x % 2 = 0 THEN '8000' ELSE '8010' END, 3.5, 'H' FROM c");
        // Every fourth debtor is not liable for VAT. Every seventh has its own contra account
        // 1310; the CASE has no ELSE, so the others get NULL and fall back on account 1300 when
        // invoiced.
        db.Execute("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 300) "
                   "INSERT INTO Debprs (DebiteurNummer, Naam1, \"BTW-plichtig\", Tegenrekening) "
                   "SELECT x, 'Debiteur ' || x, CASE WHEN x % 4 = 0 THEN 'N' ELSE 'J' END, "
                   "CASE WHEN x % 7 = 0 THEN '1310' END FROM c");
        // a third of the debtors pays by direct debit
        db.Execute("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 300) "
                   "INSERT INTO AanvDebp (DebiteurNummer, Incasso, RekeningNummerIncasso) SELECT "
                   "x, CASE WHEN x % 3 = 0 THEN 'J' ELSE 'N' END, 'NL' || x FROM c");
        // Orders go round the 300 debtors: order 1 belongs to debtor 2, order 299 to debtor 300
        // and order 300 to debtor 1. Each debtor so has six or seven orders, which makes the sales
        // statistics add up over several invoices.
        db.Execute("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < ?) "
                   "INSERT INTO fcthfdHo (Nummer, DebiteurNummer, DebiteurNaam, BTWHoog, BTWLaag, "
                   "KredietBeperking, Afleverdatum, Status) SELECT x, 1 + x % 300, "
                   "'Debiteur ' || x, 19, 6, 1, '2026-06-01', 2 FROM c",
                   {Orders});
        db.Execute("WITH RECURSIVE c(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM c WHERE x < ?) "
                   "INSERT INTO fctrglHo (Nummer, VolgNummer, ArtikelNummer, ArtikelOmschrijving, "
                   "Aantal, ValutaPrijs, BTWKode, Lengte, Breedte, PrijsEenheid) SELECT "
                   "1 + x / ?, 1 + x % ?, 1 + x % 50, 'Plaat', 1 + x % 4, 12.5, CASE WHEN x % 5 "
                   "= 0 THEN 'L' ELSE 'H' END, 120, 80, CASE x % 2 WHEN 0 THEN 'm2' ELSE 'Stuks' "
                   "END FROM c",
                   {Orders * RegelsPerOrder - 1, RegelsPerOrder, RegelsPerOrder});
        t.Commit();
    }
    // Back to before the run: orders at 2, no rows, the counter at 0.
    void terug()
    {
        // One transaction for the whole reset, so the orders, the emptied tables and the counter
        // go back together.
        rix::db::Transaction t(db);
        db.Execute("UPDATE fcthfdHo SET Status = 2, FactuurNummer = NULL, FactuurDatum = NULL");
        // A table name cannot be a bound parameter, so it is put into the text; the names come
        // from this fixed list.
        for (const char* tabel : {"DoorbDeb", "DoorbGbr", "OSDEBAR", "OSDEBAG"})
            db.Execute(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(tabel)));
        // Both sides must number from the same start, because the sum of the invoice numbers is
        // part of the outcome that is compared.
        db.Execute("UPDATE LstNum SET LaatsteFactNr = 0");
        t.Commit();
    }
};

RunBedrijf& bedrijf()
{
    // Built on the first call and kept until the program ends. Both benchmarks call this ahead of
    // their loop, so the seeding is not in the measured time.
    static RunBedrijf b;
    return b;
}

// What a run left behind, to check that both sides did one job: rows and sums of every table
// written.
QString uitkomst(rix::db::Database& db)
{
    // The values are joined in a fixed order of queries and columns, so two outcomes can be
    // compared as one text. With D counted as plus and the rest as minus, the third sum over
    // DoorbGbr shows whether the postings balance.
    QStringList l;
    for (const char* sql :
         {"SELECT COUNT(*), SUM(FactuurNummer) FROM fcthfdHo WHERE Status = 3",
          "SELECT LaatsteFactNr, 0 FROM LstNum",
          "SELECT COUNT(*), SUM(BedrInclBtw), SUM(BtwH), SUM(BtwL), SUM(BedrVreemdeVal), "
          "COUNT(BankInk), SUM(LENGTH(Naam) + LENGTH(TegenRekening) + LENGTH(Omschrijving)) FROM "
          "DoorbDeb",
          "SELECT COUNT(*), SUM(Bedrag), SUM(CASE Type WHEN 'D' THEN Bedrag ELSE -Bedrag END), "
          "SUM(BedragV) FROM DoorbGbr",
          "SELECT COUNT(*), SUM(Bedrag), SUM(MargeBedrag), SUM(Aantal) FROM OSDEBAR",
          "SELECT COUNT(*), SUM(Bedrag), SUM(Aantal) FROM OSDEBAG"}) {
        rix::db::Statement q(db, QString::fromLatin1(sql));
        for (q.exec(); q.next();)
            for (int i = 0; i < q.columnCount(); ++i)
                l << q.value(i).toString();
    }
    return l.join(u' ');
}

// The outcome of the first benchmark, kept for the second to compare with. It stays empty when the
// first did not run, for instance because of a filter, and the comparison is then left out.
QString& runUitkomst()
{
    static QString u;
    return u;
}

// Measures the invoice run itself in two steps: the plan is computed from the database, then
// applied to it. Each iteration starts from a reset company, since a finished run leaves no order
// ready to be invoiced.
void BM_HostrelFactuurRun(benchmark::State& state)
{
    RunBedrijf& b = bedrijf();
    rix::clients::offers::HostrelFactuurParameters p;
    // The plain SQL side repeats these choices as literals: date, period, year, journal 10 and the
    // four accounts below. A change here has to be made there too, or the outcomes differ.
    p.modus = rix::invoicing::FactuurRunModus::Definitief;
    p.factuurDatum = QDate(2026, 6, 20);
    p.periode = 6;
    p.boekjaar = 2026;
    p.dagboek = 10;
    rix::clients::offers::HostrelBedrijf constanten;
    constanten.gbBtwHoog = QStringLiteral("1600");
    constanten.gbBtwLaag = QStringLiteral("1610");
    constanten.rekeningDebiteur = QStringLiteral("1300");
    constanten.rekeningBetKort = QStringLiteral("8400");
    p.bedrijf = constanten;
    qsizetype facturen = 0;
    for (auto _ : state) {
        // The reset writes to every order and empties four tables, so it is kept out of the
        // measured time.
        state.PauseTiming();
        b.terug();
        state.ResumeTiming();
        QElapsedTimer tijd;
        tijd.start();
        const rix::clients::offers::HostrelPlan plan =
            rix::clients::offers::HostrelFactuurPlan(b.db, p);
        // restart() returns the elapsed milliseconds and starts again from zero, so the second
        // counter covers the applying alone. Both counters are overwritten in each iteration and
        // show the last one.
        state.counters["plan_ms"] = double(tijd.restart());
        rix::clients::offers::pasHostrelPlanToe(b.db, plan);
        state.counters["toepassen_ms"] = double(tijd.elapsed());
        facturen = plan.facturen.size();
    }
    // Read after the last iteration and before anything resets the company, so it describes one
    // complete run.
    runUitkomst() = uitkomst(b.db);
    state.counters["facturen"] = double(facturen);
}
// The number of iterations is fixed at three, the same as for the plain SQL, so both sides do
// equally many resets and runs.
BENCHMARK(BM_HostrelFactuurRun)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same job in plain SQL: in one transaction the orders held and read whole (kept to be
// compared), with their debtors' direct-debit data and their articles; the invoices computed;
// then in one transaction the counter moved on if no other run moved it, the orders held and
// read again and compared, numbered if still ready, and the debtor rows, postings and sales
// statistics written.
void BM_HostrelFactuurRunSql(benchmark::State& state)
{
    using rix::sys::Money;
    RunBedrijf& b = bedrijf();
    int regels = 0;
    const QString datum = QStringLiteral("2026-06-20");
    const int periode = 6, jaar = 2026;
    // The orders held and kept whole as read, headers and lines, in tables of the connection.
    auto houdEnBewaar = [&] {
        // Setting Status to itself changes no value, but it makes the transaction a writer. SQLite
        // allows one writer at a time, so no other connection can change the orders between this
        // line and the end of the transaction.
        b.db.Execute("UPDATE fcthfdHo SET Status = Status WHERE Status = 2");
        // Temporary tables belong to the connection and survive a commit, which lets the later
        // transaction compare with them. For the same reason the copies of an earlier iteration
        // must be dropped before new ones are made.
        b.db.Execute("DROP TABLE IF EXISTS temp.gelezenKop");
        b.db.Execute("DROP TABLE IF EXISTS temp.gelezenRgl");
        b.db.Execute("CREATE TEMP TABLE gelezenKop AS SELECT * FROM fcthfdHo WHERE Status = 2");
        b.db.Execute("CREATE TEMP TABLE gelezenRgl AS SELECT l.* FROM fctrglHo l JOIN "
                     "gelezenKop h ON h.Nummer = l.Nummer");
    };
    // Held again and compared, every column: rows changed, gone or come since the read.
    auto gewijzigd = [&] {
        // The orders are picked by the kept numbers and not by Status = 2, so an order whose
        // status has changed since the read is still held and compared.
        b.db.Execute("UPDATE fcthfdHo SET Status = Status WHERE Nummer IN (SELECT Nummer FROM "
                     "gelezenKop)");
        const QString nu = QStringLiteral("SELECT * FROM %1 WHERE Nummer IN (SELECT Nummer FROM "
                                          "gelezenKop)");
        QStringList tellingen;
        for (const auto& [tabel, gelezen] :
             {std::pair{"fcthfdHo", "gelezenKop"}, std::pair{"fctrglHo", "gelezenRgl"}}) {
            const QString opgeslagen = nu.arg(QLatin1String(tabel));
            const QString bewaard = QStringLiteral("SELECT * FROM %1").arg(QLatin1String(gelezen));
            // EXCEPT is taken both ways. The first count finds rows that are new or changed, the
            // second rows that are gone or changed, so one altered line counts in both. EXCEPT
            // treats two NULLs as equal, so empty columns raise no difference.
            tellingen
                << QStringLiteral("(SELECT COUNT(*) FROM (%1 EXCEPT %2))").arg(opgeslagen, bewaard)
                << QStringLiteral("(SELECT COUNT(*) FROM (%1 EXCEPT %2))").arg(bewaard, opgeslagen);
        }
        // The four counts are added in one query; only a sum of zero means that headers and lines
        // are both as they were read.
        return b.db.SelectValue(QStringLiteral("SELECT %1 AS n").arg(tellingen.join(u'+')))
                   .toLongLong() != 0;
    };
    {
        // the compare sees a line changed since the read (taken back again)
        b.terug();
        rix::db::Transaction t(b.db);
        houdEnBewaar();
        const bool zelfde = !gewijzigd();
        b.db.Execute("UPDATE fctrglHo SET Aantal = Aantal + 1 WHERE Nummer = 7 AND VolgNummer = 3");
        // Both answers are needed: no difference before the update and a difference after it. An
        // error set here, before the loop has started, keeps the loop from running.
        if (!zelfde || !gewijzigd())
            state.SkipWithError("vergelijking");
    }
    for (auto _ : state) {
        state.PauseTiming();
        b.terug();
        state.ResumeTiming();
        struct Order {
            qint64 nummer;
            int debnr;
            QString naam, bestemd;
            double hoog, laag, kb;
        };
        // One order line with its amount already calculated, so price, measures and discount need
        // not be kept.
        struct Lijn {
            qint64 nummer;
            qint64 artikel;
            double aantal;
            Money bedrag;
            QString btw;
        };
        std::vector<Order> orders;
        std::vector<Lijn> lijst;
        struct Deb {
            bool plichtig;
            QString tegen, incasso;
            bool bijIncasso;
        };
        std::map<int, Deb> debs;
        struct Art {
            QString groep, omzet;
            Money inkoop;
        };
        std::map<qint64, Art> arts;
        // The counter as read together with the orders. The numbering starts from it, and the
        // writing transaction uses it to see whether another run has numbered in the meantime.
        qint64 teller = 0;
        {
            rix::db::Transaction t(b.db);
            houdEnBewaar();
            // Sorted by order number, as the lines below are. The calculation walks both lists
            // side by side and relies on that shared order.
            rix::db::Statement q(
                b.db,
                QStringLiteral("SELECT h.Nummer, h.DebiteurNummer, h.DebiteurNaam, h.BestemdVoor, "
                               "h.BTWHoog, h.BTWLaag, h.KredietBeperking FROM fcthfdHo h WHERE "
                               "h.Status = 2 ORDER BY h.Nummer"));
            for (q.exec(); q.next();)
                orders.push_back({q.value(0).toLongLong(), q.value(1).toInt(),
                                  q.value(2).toString(), q.value(3).toString(),
                                  q.value(4).toDouble(), q.value(5).toDouble(),
                                  q.value(6).toDouble()});
            rix::db::Statement l(
                b.db, QStringLiteral("SELECT l.Nummer, l.ArtikelNummer, l.Aantal, l.ValutaPrijs, "
                                     "l.BTWKode, l.Lengte, l.Breedte, l.Dikte, l.PrijsEenheid, "
                                     "l.KortingsPercentage FROM fctrglHo l JOIN fcthfdHo h ON "
                                     "h.Nummer = l.Nummer WHERE h.Status = 2 ORDER BY l.Nummer, "
                                     "l.VolgNummer"));
            for (l.exec(); l.next();) {
                const double aantal = l.value(2).toDouble();
                // The arguments are not in the order of the columns: unit, length, width,
                // thickness, quantity, price and then discount.
                const double bedrag = rix::clients::offers::BerekenRegelBedrag(
                    l.value(8).toString().trimmed(), l.value(5).toDouble(), l.value(6).toDouble(),
                    l.value(7).toDouble(), aantal, l.value(3).toDouble(), l.value(9).toDouble());
                lijst.push_back({l.value(0).toLongLong(), l.value(1).toLongLong(), aantal,
                                 rix::clients::offers::HostrelTotalen::regelBedrag(bedrag),
                                 l.value(4).toString()});
            }
            // The LEFT JOIN keeps debtors that have no direct-debit row. Their Incasso is NULL,
            // reads as an empty text and so counts as no direct debit.
            rix::db::Statement d(
                b.db, QStringLiteral("SELECT d.DebiteurNummer, d.\"BTW-plichtig\", "
                                     "d.Tegenrekening, a.Incasso, a.RekeningNummerIncasso FROM "
                                     "Debprs d LEFT JOIN AanvDebp a ON a.DebiteurNummer = "
                                     "d.DebiteurNummer"));
            // Columns 4 and 3 are swapped on purpose of the struct, which has the account before
            // the flag. Codes are trimmed and put in capitals first, so ' j' counts as 'J'.
            for (d.exec(); d.next();)
                debs[d.value(0).toInt()] = {
                    d.value(1).toString().trimmed().toUpper() == QLatin1String("J"),
                    d.value(2).toString().trimmed(), d.value(4).toString().trimmed(),
                    d.value(3).toString().trimmed().toUpper() == QLatin1String("J")};
            rix::db::Statement a(
                b.db, QStringLiteral("SELECT art.Kode, art.ArtikelGroepKode, v.OmzetRek, "
                                     "v.InkoopPrijs FROM art LEFT JOIN AanvArt v ON "
                                     "v.Kode = art.Kode"));
            for (a.exec(); a.next();)
                arts[a.value(0).toLongLong()] = {a.value(1).toString().trimmed(),
                                                 a.value(2).toString().trimmed(),
                                                 Money::fromDouble(a.value(3).toDouble())};
            teller =
                b.db.SelectValue(QStringLiteral("SELECT LaatsteFactNr FROM LstNum")).toLongLong();
            // The hold on the orders ends here and the invoices are computed outside any
            // transaction. That is why the writing transaction has to compare again.
            t.Commit();
        }
        regels = int(lijst.size());
        // the invoices: debtor rows, postings by account and side, sales by article and group
        struct DebRij {
            qint64 faktnr;
            // Points into the list of orders, which no longer changes once it has been read. The
            // debtor pointer stays valid too, since adding to a std::map does not move its
            // existing entries.
            const Order* o;
            Money excl, btwH, btwL, incl, teBetalen;
            QString tegen;
            const Deb* deb;
        };
        std::vector<DebRij> debRijen;
        // The key is account and side, so debit and credit on one account would stay apart.
        // Amounts of all orders are added up here, and each account is written once instead of
        // once per line.
        std::map<std::pair<QString, QString>, Money> gbr;
        // By debtor and article: the sales amount, then the quantity and the margin.
        std::map<std::pair<int, qint64>, std::pair<Money, std::pair<double, Money>>> osdebar;
        std::map<std::pair<int, QString>, std::pair<Money, double>> osdebag;
        // The position in the lines runs on across the orders and is not reset. Each order takes
        // lines while the number matches; an order without lines takes none and leaves the
        // position for the next.
        size_t li = 0;
        qint64 faktnr = teller;
        for (const Order& o : orders) {
            const Deb& deb = debs[o.debnr];
            rix::clients::offers::HostrelTarieven tar{o.hoog, o.laag, o.kb, deb.plichtig};
            rix::clients::offers::HostrelTotalen tot(tar);
            Money omzet;
            QString laatste;
            for (; li < lijst.size() && lijst[li].nummer == o.nummer; ++li) {
                const Lijn& r = lijst[li];
                const Art& art = arts[r.artikel];
                tot.voegToe(r.bedrag, r.btw);
                gbr[{art.omzet, QStringLiteral("C")}] += r.bedrag;
                omzet += r.bedrag;
                // Ends up as the account of the last line, which takes the rounding difference of
                // the order.
                laatste = art.omzet;
                auto& g = osdebag[{o.debnr, art.groep}];
                g.first += r.bedrag;
                g.second += r.aantal;
                auto& s = osdebar[{o.debnr, r.artikel}];
                s.first += r.bedrag;
                // The quantity per article is rounded to a whole number for each line, while the
                // quantity per group above is added unrounded.
                s.second.first += std::round(r.aantal);
                // Margin is the amount less purchase price times quantity: for two pieces at 3.5,
                // 7 is taken off the line amount.
                s.second.second += r.bedrag - art.inkoop * r.aantal;
            }
            // Raised before use, so a counter at 0 gives invoice 1 first, and afterwards faktnr is
            // the last number given out.
            DebRij d{++faktnr, &o, {}, {}, {}, {}, {}, {}, &deb};
            d.excl = (tot.totaal() + tot.kredietBeperking()).rounded(2);
            d.btwH = tot.btwHoog().rounded(2);
            d.btwL = tot.btwLaag().rounded(2);
            // Added from the parts that are already rounded, so the stored row adds up to the
            // cent.
            d.incl = d.excl + d.btwH + d.btwL;
            d.teBetalen = tot.teBetalen();
            d.tegen = deb.tegen.isEmpty() ? QStringLiteral("1300") : deb.tegen;
            // What rounding leaves between the invoice and its sales postings. With 10.11
            // excluding VAT, a credit charge of 0.10 and line sales of 10.00, the rest is 0.01.
            // Posting it makes the credits equal the debit on the debtor account.
            const Money rest = d.excl - tot.kredietBeperking().rounded(2) - omzet;
            if (!laatste.isEmpty() && !rest.isZero())
                gbr[{laatste, QStringLiteral("C")}] += rest;
            gbr[{QStringLiteral("1600"), QStringLiteral("C")}] += d.btwH;
            gbr[{QStringLiteral("1610"), QStringLiteral("C")}] += d.btwL;
            if (o.kb != 0)
                gbr[{QStringLiteral("8400"), QStringLiteral("C")}] +=
                    tot.kredietBeperking().rounded(2);
            gbr[{d.tegen, QStringLiteral("D")}] += d.incl;
            debRijen.push_back(d);
        }
        {
            rix::db::Transaction t(b.db);
            // The WHERE on the old value makes this a check and a write in one: if another run has
            // moved the counter, no row matches and the count is not 1. Without invoices the
            // counter is left alone.
            if (faktnr != teller &&
                b.db.Execute(QStringLiteral("UPDATE LstNum SET LaatsteFactNr = ? WHERE "
                                            "LaatsteFactNr = ?"),
                             {faktnr, teller}) != 1)
                state.SkipWithError("teller");
            if (gewijzigd())
                state.SkipWithError("orders gewijzigd");
            // Prepared once and executed for each order. Status = 2 in the WHERE means an order
            // that is no longer ready is not numbered, which shows as zero rows affected.
            rix::db::Statement nummer(
                b.db,
                QStringLiteral("UPDATE fcthfdHo SET FactuurNummer = ?, "
                               "FactuurDatum = ?, Status = 3 WHERE Nummer = ? "
                               "AND Status = 2"),
                QStringLiteral("fcthfdHo"));
            rix::db::Statement deb(
                b.db,
                QStringLiteral("INSERT INTO DoorbDeb (Faktnr, Debnr, FaktDatum, Periode, Jaar, "
                               "Naam, BedrExclBtw, BtwL, BtwH, BedrInclBtw, BedrVreemdeVal, "
                               "ValutaKode, Koers, KoersPer, TegenRekening, KodeInk, BankInk, "
                               "Omschrijving) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, ?, "
                               "?, ?, ?)"),
                QStringLiteral("DoorbDeb"));
            for (const DebRij& d : debRijen) {
                if (nummer.exec({d.faktnr, datum, d.o->nummer}).numRowsAffected() != 1)
                    state.SkipWithError("order");
                // Low VAT comes before high VAT in this column list. Without direct debit KodeInk
                // and BankInk are bound as NULL, not as empty text, and the outcome counts the
                // filled BankInk values.
                deb.exec({d.faktnr, d.o->debnr, datum, periode, jaar, d.o->naam, d.excl.toDouble(),
                          d.btwL.toDouble(), d.btwH.toDouble(), d.incl.toDouble(),
                          d.teBetalen.toDouble(), d.tegen,
                          d.deb->bijIncasso ? QVariant(QStringLiteral("J")) : QVariant(),
                          d.deb->bijIncasso ? QVariant(d.deb->incasso) : QVariant(),
                          d.o->bestemd.isEmpty() ? QStringLiteral("Fakturering") : d.o->bestemd});
            }
            // If the account already has a row for this date, period and year, the amounts are
            // added to it instead of a second row being made.
            rix::db::Statement g(
                b.db,
                QStringLiteral("INSERT INTO DoorbGbr (Rekeningnummer, Faktdatum, Periode, "
                               "Boekjaar, Volgnr, Omschrijving, Dagboekkode, DagboekSoort, Bedrag, "
                               "Valutakode, Valutakoers, ValutaPer, BedragV, Type) VALUES (?, ?, "
                               "?, ?, 1, 'Fakturering', 10, 'Fak', ?, 0, 0, 0, ?, ?) ON CONFLICT "
                               "(Rekeningnummer, Faktdatum, Periode, Boekjaar, Volgnr) DO UPDATE "
                               "SET Bedrag = Bedrag + excluded.Bedrag, BedragV = BedragV + "
                               "excluded.BedragV"),
                QStringLiteral("DoorbGbr"));
            // Accounts that end at zero are not posted, except 8400: it is in the map only if some
            // order had a credit charge percentage, and is then written even at zero.
            for (const auto& [k, bedrag] : gbr)
                if (!bedrag.isZero() || k.first == QLatin1String("8400"))
                    g.exec({k.first, datum, periode, jaar, bedrag.toDouble(), bedrag.toDouble(),
                            k.second});
            rix::db::Statement ar(
                b.db,
                QStringLiteral("INSERT INTO OSDEBAR (Debnr, ArtKode, BoekJaar, Periode, Bedrag, "
                               "Aantal, MargeBedrag) VALUES (?, ?, ?, ?, ?, ?, ?) ON CONFLICT "
                               "(Debnr, ArtKode, BoekJaar, Periode) DO UPDATE SET Bedrag = Bedrag "
                               "+ excluded.Bedrag, Aantal = Aantal + excluded.Aantal, MargeBedrag "
                               "= MargeBedrag + excluded.MargeBedrag"),
                QStringLiteral("OSDEBAR"));
            for (const auto& [k, v] : osdebar)
                ar.exec({k.first, k.second, jaar, periode, v.first.toDouble(), v.second.first,
                         v.second.second.toDouble()});
            // The same adding for the group totals, so a later run in the same period would raise
            // the existing figures and not replace them.
            rix::db::Statement ag(
                b.db,
                QStringLiteral("INSERT INTO OSDEBAG (Debnr, ArtGprKode, BoekJaar, Periode, Bedrag, "
                               "Aantal) VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT (Debnr, ArtGprKode, "
                               "BoekJaar, Periode) DO UPDATE SET Bedrag = Bedrag + "
                               "excluded.Bedrag, Aantal = Aantal + excluded.Aantal"),
                QStringLiteral("OSDEBAG"));
            for (const auto& [k, v] : osdebag)
                ag.exec({k.first, k.second, jaar, periode, v.first.toDouble(), v.second});
            // Counter, orders, debtor rows, postings and statistics become visible together.
            t.Commit();
        }
    }
    // both sides wrote the same rows and sums
    if (const QString u = uitkomst(b.db); !runUitkomst().isEmpty() && u != runUitkomst()) {
        std::fprintf(stderr, "run: %s\nsql: %s\n", qPrintable(runUitkomst()), qPrintable(u));
        state.SkipWithError("niet hetzelfde werk als de run");
    }
    state.counters["regels"] = regels;
}
// Registered after the run, so that in the default order the outcome to compare with is already
// there.
BENCHMARK(BM_HostrelFactuurRunSql)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
