// The client stock modules at scale, each against the bare SQL of the same rows. The counter
// "verhouding" is the ratio of the two in one run.
//   - the wholesaler's corrections booked one by one, each in its own transaction;
//   - the wholesaler's invoice run over 2,000 orders of 10 lines for 200 debtors, computed and
//     applied, against the same job in plain SQL that computes the amounts from the lines;
//     after each iteration the rows and sums of both must agree;
//   - the bulk-goods supplier's invoice run over 2,000 orders against a bare job that reads
//     what the invoices show and inserts the rows the run wrote, both ends checked row by row;
//     the save of a full order against bare inserts of the rows it writes.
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
#include "platform/db/statement.h"
#include "support/benchmodule.h"
#include "support/meting.h"

#include <QSet>
#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>

using namespace rix::db;

namespace
{

// Times the stock modules' bookings, invoice runs and order save against hand-written SQL over one
// database that the first benchmark to run builds. In a pass both sides do the same job: one
// Meting covers the module code, a second the plain statements, and zetVerhoudingen turns the pair
// into counters. Setup, resets and snapshots stay outside the timers. Both invoice runs put the
// tables back before either side starts and compare the end states afterwards, so their helpers
// must run in that order. The benchmarks share the rows of art and lay their own prices, debtors
// and orders on top.
constexpr int Artikelen = 100;
// Spread over 100 articles this gives 100 corrections per article, so long runs of balances build
// up rather than single bookings.
constexpr int Correcties = 10000;

// Held at namespace level and not inside database(), so that main can destroy it at a chosen
// moment instead of leaving it to the end of the process.
std::unique_ptr<BenchModule> module;

// Builds the database on the first call and hands out the same one afterwards. The reference stays
// valid until main resets the module, and whatever one benchmark leaves in the tables is there for
// the next.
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
    // One transaction for the 100 articles. These rows of art stay for the whole process: later
    // setups only update their group code, and reuse codes 1 to 100.
    Transaction t(*db);
    for (int i = 1; i <= Artikelen; ++i)
        db->Execute(QStringLiteral("INSERT INTO art (Kode, Omschrijving) VALUES (?, ?)"),
                    {i, QStringLiteral("Artikel %1").arg(i)});
    t.Commit();
    return *db;
}

// Brings both tables back to nothing before either side books. The bare side counts sequence
// numbers from 1 and balances from 0 in memory, which only fits the tables when they start empty.
void leeg(Database& d)
{
    Transaction t(d);
    d.Execute(QStringLiteral("DELETE FROM VoOrm"));
    d.Execute(QStringLiteral("DELETE FROM VoTot"));
    t.Commit();
}

void BM_Voorraadcorrecties(benchmark::State& state)
{
    auto& d = database();
    const QDate dag(2026, 6, 15);
    Meting echt, kaal;
    for (auto _ : state) {
        leeg(d);
        echt.begin();
        // Correction i goes to article 1 + i % 100 with quantity 1 + i % 7: i = 0 books 1 on
        // article 1, i = 107 books 3 on article 8. The bare loop below uses the same formulas and
        // must change along with these.
        for (int i = 0; i < Correcties; ++i)
            rix::clients::stock::VoorraadBoeking::Boek(d, 1 + i % Artikelen, dag, 1 + i % 7,
                                                       QStringLiteral("Inkoop"));
        echt.einde();

        // The same rows written knowing the numbers and balances beforehand.
        leeg(d);
        // One place more than there are articles, because the codes start at 1 and index the
        // vectors directly; place 0 stays unused. They are allocated before the timer starts.
        std::vector<int> volgNr(Artikelen + 1, 0), saldo(Artikelen + 1, 0);
        kaal.begin();
        for (int i = 0; i < Correcties; ++i) {
            const int kode = 1 + i % Artikelen;
            const int correctie = 1 + i % 7;
            // Raised before the insert, since the row stores the balance after its own correction.
            // Article 1 gets 1 at i = 0 and 3 at i = 100, so its second row holds balance 4.
            saldo[kode] += correctie;
            // A transaction per correction, not one around the loop: the commits are a large part
            // of the cost, and the module's side books one by one too.
            Transaction tr(d);
            d.Execute(QStringLiteral("INSERT INTO VoOrm (VokoDat, Kode, VolgNr, Correct, Aantal, "
                                     "CorrectOms) VALUES (?, ?, ?, ?, ?, 'Inkoop')"),
                      {dag, kode, ++volgNr[kode], correctie, saldo[kode]});
            // Only an article's first correction has no total row yet. That makes 100 inserts and
            // 9,900 updates over the whole loop.
            if (volgNr[kode] == 1)
                d.Execute(QStringLiteral("INSERT INTO VoTot (Kode, Aantal) VALUES (?, ?)"),
                          {kode, saldo[kode]});
            else
                d.Execute(QStringLiteral("UPDATE VoTot SET Aantal = ? WHERE Kode = ?"),
                          {saldo[kode], kode});
            tr.Commit();
        }
        kaal.einde();
    }
    zetVerhoudingen(state, echt, kaal);
}
BENCHMARK(BM_Voorraadcorrecties)->Unit(benchmark::kMillisecond)->Iterations(1);

// Ten lines an order makes 20,000 lines, and 2,000 orders over 200 debtors gives ten orders per
// debtor, which the numbering by debtor gathers on one invoice.
constexpr int Orders = 2000;
constexpr int Regels = 10;
constexpr int Debiteuren = 200;

// The orders at Status 3 and the tables the run writes emptied.
void zetOrdersKlaar(Database& d)
{
    // Lays the full starting position in one transaction, source tables as well as result tables.
    // It has to run before each side, because a run empties the order tables into the history.
    Transaction t(d);
    // AanvArt and Debprs are emptied too, although the run only reads them: the bulk-goods
    // benchmarks fill the same two tables with other prices and debtors.
    for (const char* tabel : {"facthfd", "factrgl", "HFacthfd", "HFactrgl", "DoorbDeb", "DoorbGbr",
                              "OSDEBAR", "OSDEBAG", "AanvArt", "Debprs"})
        d.Execute(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(tabel)));
    // A single group for all articles, also replacing the groups the bulk-goods setup gives to the
    // first twenty. The statistics per group therefore come to one row per debtor, 200 in all.
    d.Execute(QStringLiteral("UPDATE art SET ArtikelGroepKode = 'GRP'"));
    for (int i = 1; i <= Artikelen; ++i)
        d.Execute(QStringLiteral("INSERT INTO AanvArt (Kode, OmzetRek, InkoopPrijs, Aktief, "
                                 "BTWKode) VALUES (?, '8000', 1.5, 'J', 'H')"),
                  {i});
    for (int deb = 1; deb <= Debiteuren; ++deb)
        d.Execute(QStringLiteral("INSERT INTO Debprs (DebiteurNummer, Naam1) VALUES (?, ?)"),
                  {deb, QStringLiteral("Debiteur %1").arg(deb)});
    // Order o belongs to debtor 1 + o % 200, so order 1 goes to debtor 2 and order 200 to debtor
    // 1. Delivery condition 1 keeps these orders out of the cash-sale case, so the 2 % restriction
    // applies to them.
    for (int o = 1; o <= Orders; ++o) {
        d.Execute(QStringLiteral("INSERT INTO facthfd (Nummer, DebiteurNummer, DebiteurNaam, "
                                 "Status, Aflevercondities, Afleverdatum, ValutaKoopKoers, "
                                 "ValutaPer, PakbonNummer) VALUES (?, ?, 'Klant', 3, 1, ?, 1, "
                                 "1, ?)"),
                  {o, 1 + o % Debiteuren, QDate(2026, 6, 1), o});
        // Quantity equals the line number, so an order's goods are 2.35 x (1 + ... + 10) = 129.25
        // and an invoice of ten orders comes to 1,292.50. Each line amount is a whole number of
        // cents, which the turnover posting of the bare job relies on.
        for (int r = 1; r <= Regels; ++r)
            d.Execute(QStringLiteral("INSERT INTO factrgl (Nummer, VolgNummer, ArtikelNummer, "
                                     "ArtikelOmschrijving, ValutaPrijs, Aantal, BTWKode) VALUES "
                                     "(?, ?, ?, 'Artikel', 2.35, ?, 'H')"),
                      {o, r, 1 + (o + r) % Artikelen, r});
    }
    // Both sides must number from the same start, or the sums over invoice numbers in uitkomst
    // would differ; the plan's own counter is set to 0 to match.
    d.Execute(QStringLiteral("UPDATE LstNum SET LaatsteFactNr = 0"));
    t.Commit();
}

// The tables the run writes, each with its rows and sums (amounts in whole cents, the
// statistics in ten-thousandths): the run's end state and the bare job's must agree, or the
// ratio compares two different jobs.
QStringList uitkomst(Database& d)
{
    // Rounds each row to a whole number before adding, so tiny floating-point differences and the
    // order of the rows cannot change the sum. COALESCE turns the NULL of an empty table into 0.
    // The field text may not hold a % marker, as the second arg call would fill it in.
    const auto som = [](const char* veld, int schaal) {
        return QStringLiteral("COALESCE(SUM(CAST(ROUND(%1 * %2) AS INTEGER)), 0)")
            .arg(QLatin1String(veld))
            .arg(schaal);
    };
    // Counts and plain sums would miss numbers that are exchanged between rows, hence the
    // products. Invoices 1 and 2 for debtors 1 and 2 give 1 x 1 + 2 x 2 = 5, and swapped they give
    // 1 x 2 + 2 x 1 = 4.
    const QStringList queries{
        QStringLiteral("SELECT COUNT(*) FROM facthfd"),
        QStringLiteral("SELECT COUNT(*) FROM factrgl"),
        QStringLiteral("SELECT COUNT(*), SUM(Status), SUM(FactuurNummer * Nummer) FROM HFacthfd"),
        QStringLiteral("SELECT COUNT(*), %1 FROM HFactrgl").arg(som("ValutaPrijs * Aantal", 100)),
        QStringLiteral("SELECT COUNT(*), %1, %2, %3, %4, SUM(Faktnr * Debnr) FROM DoorbDeb")
            .arg(som("BedrExclBtw", 100), som("BtwH", 100), som("BtwL", 100),
                 som("BedrInclBtw", 100)),
        QStringLiteral("SELECT COUNT(*), %1, %2, COUNT(DISTINCT Rekeningnummer) FROM DoorbGbr")
            .arg(som("CASE WHEN Type = 'D' THEN Bedrag ELSE 0 END", 100),
                 som("CASE WHEN Type = 'D' THEN 0 ELSE Bedrag END", 100)),
        QStringLiteral("SELECT COUNT(*), %1, %2, %3 FROM OSDEBAR")
            .arg(som("Bedrag", 10000), som("MargeBedrag", 10000), som("Aantal", 10000)),
        QStringLiteral("SELECT COUNT(*), %1, %2 FROM OSDEBAG")
            .arg(som("Bedrag", 10000), som("Aantal", 10000)),
        QStringLiteral("SELECT SUM(LaatsteFactNr) FROM LstNum")};
    QStringList uit;
    for (const QString& sql : queries) {
        Query q(&d, sql);
        q.Open();
        QStringList w;
        for (int i = 0; i < q.FieldCount(); ++i)
            w << q.FieldAt(i)->AsString();
        // One text per query, in the order of the list above; the benchmark compares the two lists
        // place by place and shows the places that differ.
        uit << w.join(u' ');
    }
    return uit;
}

// The fields of a stored table that its history table also has, for INSERT ... SELECT.
QString gedeeldeVelden(Database& d, const QString& van, const QString& naar)
{
    const TableDef bron = d.TableStructure(van);
    const TableDef doel = d.TableStructure(naar);
    // The names follow the source table's order. The caller puts the same text in the INSERT and
    // in the SELECT, so columns pair by name even where the two tables order them differently.
    // Quoting is needed because the names go into the SQL as text.
    QStringList velden;
    for (const FieldDef& f : bron.fields)
        if (doel.field(f.name))
            velden << Database::quoteName(f.name);
    return velden.join(QStringLiteral(", "));
}

// A line's amount in ten-thousandths, exactly: price x quantity x (1 - discount / 100),
// halves away from zero, in whole numbers.
const QString RegelTienduizendsten = QStringLiteral(
    "((CAST(ROUND(r.ValutaPrijs * 10000) AS INTEGER) * CAST(ROUND(r.Aantal * 10000) AS INTEGER) "
    "* (1000000 - CAST(ROUND(COALESCE(r.KortingsPercentage, 0) * 10000) AS INTEGER)) + "
    "5000000000) / 10000000000)");

// The wholesaler's run as plain SQL: what the invoices show read in one SELECT; then in one
// transaction the orders numbered per debtor in FactuurIndex order, each invoice's goods, 2 %
// restriction and VAT computed from its lines in a work table, the debtor, ledger and
// statistics rows from it and from the lines, the orders at Status 4 moved into the history,
// and the counter.
void kaleOrmvaleRun(Database& d, const QString& kopVelden, const QString& regelVelden)
{
    {
        // This read stands for what a run must fetch before it can print, and comes before the
        // transaction. The LEFT JOINs keep a line whose article or debtor has no master record.
        Query lees(&d, QStringLiteral("SELECT h.Nummer, h.DebiteurNummer, h.DebiteurNaam, "
                                      "h.DebiteurAdres, h.DebiteurPostKode, h.DebiteurPlaats, "
                                      "h.Aflevercondities, r.VolgNummer, r.ArtikelNummer, "
                                      "r.ArtikelOmschrijving, r.Aantal, r.ValutaPrijs, "
                                      "r.KortingsPercentage, r.BTWKode, v.OmzetRek, "
                                      "a.ArtikelGroepKode, v.InkoopPrijs, p.Naam1 FROM facthfd h "
                                      "JOIN factrgl r ON r.Nummer = h.Nummer LEFT JOIN art a ON "
                                      "a.Kode = r.ArtikelNummer LEFT JOIN AanvArt v ON v.Kode = "
                                      "r.ArtikelNummer LEFT JOIN Debprs p ON p.DebiteurNummer = "
                                      "h.DebiteurNummer WHERE h.Status = 3 ORDER BY "
                                      "h.DebiteurNummer, h.Nummer, r.VolgNummer"));
        lees.Open();
        // Fetching each value and handing it to DoNotOptimize makes the read count in full;
        // otherwise unused columns could cost less than they do in a real run.
        for (lees.First(); !lees.Eof(); lees.Next())
            for (int i = 0; i < lees.FieldCount(); ++i)
                benchmark::DoNotOptimize(lees.FieldAt(i)->Value());
    }
    Transaction tr(d);
    // Read inside the transaction that raises it at the end, so the numbers handed out and the new
    // counter belong together.
    const QVariant teller = d.SelectValue(QStringLiteral("SELECT LaatsteFactNr FROM LstNum"));
    const QVariant datum = QDate(2026, 6, 30);
    // DENSE_RANK gives orders of one debtor the same rank and leaves no gaps between debtors. With
    // the counter at 0, debtor 1 gets invoice 1 for its ten orders and debtor 200 gets invoice
    // 200.
    d.Execute(QStringLiteral("UPDATE facthfd SET FactuurNummer = n.Nr, FactuurDatum = ? FROM "
                             "(SELECT Nummer, ? + DENSE_RANK() OVER (ORDER BY DebiteurNummer) AS "
                             "Nr FROM facthfd WHERE Status = 3) n WHERE facthfd.Nummer = "
                             "n.Nummer"),
              {datum, teller});
    // Shared by the statements below, which filter out text lines this way. Some of them cut it at
    // the first " WHERE" to slip in extra joins, so that word with its leading space has to stay
    // where it is.
    const QString regels = QStringLiteral(" FROM facthfd h JOIN factrgl r ON r.Nummer = h.Nummer "
                                          "WHERE h.Status = 3 AND TRIM(COALESCE(r.IsTekst, '')) "
                                          "= ''");
    // per invoice in cents: goods, the restriction (none for a cash sale), VAT per rate
    d.Execute(QStringLiteral("DROP TABLE IF EXISTS kaal_facturen"));
    // Amounts arrive in ten-thousandths; adding half the divisor before a whole-number division
    // rounds to cents. Worked for one invoice: the lines sum to 12,925,000, so G is 129,250; KB is
    // (25,850,000 + 5,000) / 10,000 = 2,585; BH is (2,714,250 + 50) / 100 = 27,143; BL is 0.
    // Totaal is then 158,978, or 1,589.78.
    d.Execute(QStringLiteral("CREATE TEMP TABLE kaal_facturen AS SELECT Faktnr, Debnr, Naam, "
                             "Plaats, G, KB, BH, BL, G + KB + BH + BL AS Totaal FROM (SELECT "
                             "h.FactuurNummer AS Faktnr, h.DebiteurNummer AS Debnr, "
                             "MIN(h.DebiteurNaam) AS Naam, MIN(h.DebiteurPlaats) AS Plaats, "
                             "(SUM(%1) + 50) / 100 AS G, CASE WHEN MIN(h.Aflevercondities) = 3 "
                             "THEN 0 ELSE (SUM(%1) * 2 + 5000) / 10000 END AS KB, (SUM(CASE WHEN "
                             "r.BTWKode = 'H' THEN %1 ELSE 0 END) * 21 / 100 + 50) / 100 AS BH, "
                             "(SUM(CASE WHEN r.BTWKode = 'L' THEN %1 ELSE 0 END) * 9 / 100 + 50) "
                             "/ 100 AS BL")
                  .arg(RegelTienduizendsten) +
              regels + QStringLiteral(" GROUP BY h.FactuurNummer, h.DebiteurNummer) f"));
    // Dividing by 100.0 and not by 100 matters: the work table holds whole numbers, and a
    // whole-number division would drop the cents. The period and year written here have to equal
    // those set in the benchmark's plan.
    d.Execute(QStringLiteral("INSERT INTO DoorbDeb (Faktnr, Debnr, FaktDatum, Periode, Jaar, "
                             "Naam, Woonplaats, BedrExclBtw, BtwH, BtwL, BedrInclBtw, "
                             "BedrVreemdeVal, ValutaKode, Koers, KoersPer) SELECT Faktnr, Debnr, "
                             "?, 6, 2026, Naam, Plaats, (G + KB) / 100.0, BH / 100.0, BL / 100.0, "
                             "Totaal / 100.0, Totaal / 100.0, 0, 1, 1 FROM kaal_facturen"),
              {datum});
    // Common head of the ledger inserts; the SELECT that follows must deliver its values in this
    // column order. The postings balance: over 200 invoices the debit is 317,956.00, against
    // credits of 258,500.00 turnover, 54,286.00 and 0 VAT, and 5,170.00 restriction.
    const QString gbr = QStringLiteral(
        "INSERT INTO DoorbGbr (Rekeningnummer, Faktdatum, Periode, Boekjaar, Volgnr, Type, "
        "Bedrag, BedragV, Dagboekkode, DagboekSoort, Omschrijving, Valutakode, Valutakoers, "
        "ValutaPer) ");
    // turnover per line in cents on its article's account (the lines here leave no rest)
    d.Execute(gbr +
                  QStringLiteral("SELECT v.OmzetRek, ?, 6, 2026, 1, 'C', SUM((%1 + 50) / 100) / "
                                 "100.0, SUM((%1 + 50) / 100) / 100.0, 7, 'Fak', 'Fakturering', "
                                 "0, 1, 1")
                      .arg(RegelTienduizendsten) +
                  regels.left(regels.indexOf(QStringLiteral(" WHERE"))) +
                  QStringLiteral(" JOIN AanvArt v ON v.Kode = r.ArtikelNummer") +
                  regels.mid(regels.indexOf(QStringLiteral(" WHERE"))) +
                  QStringLiteral(" GROUP BY v.OmzetRek"),
              {datum});
    // Describes one ledger row made from a column total of the work table: the account, the column
    // to add up and the debit or credit side.
    struct Som {
        const char* rekening;
        const char* veld;
        const char* type;
    };
    // The column name is filled in as text because a placeholder can only stand for a value;
    // account, date and side are bound. An account whose total is 0, such as 1610 here, still gets
    // its row.
    for (const Som& som : {Som{"1600", "BH", "C"},
                           {"1610", "BL", "C"},
                           {"83090", "KB", "C"},
                           {"1300", "Totaal", "D"}})
        d.Execute(gbr + QStringLiteral("SELECT ?, ?, 6, 2026, 1, ?, SUM(%1) / 100.0, SUM(%1) / "
                                       "100.0, 7, 'Fak', 'Fakturering', 0, 1, 1 FROM "
                                       "kaal_facturen")
                            .arg(QLatin1String(som.veld)),
                  {QLatin1String(som.rekening), datum, QLatin1String(som.type)});
    // statistics at four decimals per debtor and article (the margin takes the purchase price
    // per unit sold) and per group
    const QString artikelRegels =
        regels.left(regels.indexOf(QStringLiteral(" WHERE"))) +
        QStringLiteral(" JOIN art a ON a.Kode = r.ArtikelNummer LEFT JOIN AanvArt v ON v.Kode = "
                       "r.ArtikelNummer") +
        regels.mid(regels.indexOf(QStringLiteral(" WHERE")));
    // A debtor's ten orders lie 200 apart and so carry the same ten articles, which folds 20,000
    // lines into 2,000 rows. Margin is the amount less purchase price times quantity: 2 pieces
    // give 4.70 - 1.50 x 2 = 1.70. A missing purchase price counts as 0.
    d.Execute(QStringLiteral("INSERT INTO OSDEBAR (Debnr, ArtKode, BoekJaar, Periode, Bedrag, "
                             "Aantal, MargeBedrag) SELECT h.DebiteurNummer, r.ArtikelNummer, "
                             "2026, 6, SUM(%1) / 10000.0, SUM(r.Aantal), SUM(%1) / 10000.0 - "
                             "SUM(COALESCE(v.InkoopPrijs, 0) * r.Aantal)")
                  .arg(RegelTienduizendsten) +
              artikelRegels + QStringLiteral(" GROUP BY h.DebiteurNummer, r.ArtikelNummer"));
    d.Execute(QStringLiteral("INSERT INTO OSDEBAG (Debnr, ArtGprKode, BoekJaar, Periode, Bedrag, "
                             "Aantal) SELECT h.DebiteurNummer, a.ArtikelGroepKode, 2026, 6, "
                             "SUM(%1) / 10000.0, SUM(r.Aantal)")
                  .arg(RegelTienduizendsten) +
              artikelRegels + QStringLiteral(" GROUP BY h.DebiteurNummer, a.ArtikelGroepKode"));
    // Must come before the work table is dropped, since the number of invoices is counted from it:
    // 0 + 200 = 200 here.
    d.Execute(QStringLiteral("UPDATE LstNum SET LaatsteFactNr = LaatsteFactNr + (SELECT "
                             "COUNT(*) FROM kaal_facturen)"));
    d.Execute(QStringLiteral("DROP TABLE kaal_facturen"));
    // the invoiced orders into the history
    d.Execute(QStringLiteral("UPDATE facthfd SET Status = 4 WHERE Status = 3"));
    // Copied after the change to Status 4, so the history holds the new status together with the
    // invoice number and date set earlier.
    d.Execute(QStringLiteral("INSERT INTO HFacthfd (%1) SELECT %1 FROM facthfd WHERE Status = 4")
                  .arg(kopVelden));
    d.Execute(QStringLiteral("INSERT INTO HFactrgl (%1) SELECT %1 FROM factrgl WHERE Nummer IN "
                             "(SELECT Nummer FROM facthfd WHERE Status = 4)")
                  .arg(regelVelden));
    // Lines go before headers: this statement finds them through the headers at Status 4, and once
    // those are deleted it would match nothing.
    d.Execute(QStringLiteral("DELETE FROM factrgl WHERE Nummer IN (SELECT Nummer FROM facthfd "
                             "WHERE Status = 4)"));
    d.Execute(QStringLiteral("DELETE FROM facthfd WHERE Status = 4"));
    tr.Commit();
}

// Runs the wholesaler's invoicing in three steps, read, compute and apply, then lays the same
// orders again for the SQL job and compares the outcomes. Processor time is also kept per step.
void BM_OrmvaleFactuurRun(benchmark::State& state)
{
    using namespace rix::clients::layouts;
    auto& d = database();
    // Rates and accounts must match the constants written into kaleOrmvaleRun: 21 and 9 per cent,
    // accounts 1600, 1610 and 1300. A change on one side only makes the comparison fail.
    KlantBedrijf bedrijf;
    bedrijf.tariefHoog = 21;
    bedrijf.tariefLaag = 9;
    bedrijf.gbBtwHoog = QStringLiteral("1600");
    bedrijf.gbBtwLaag = QStringLiteral("1610");
    bedrijf.rekeningDebiteur = QStringLiteral("1300");
    // Looked up once before the loop, so that reading the table structures does not count towards
    // the bare side's time.
    const QString kopVelden =
        gedeeldeVelden(d, QStringLiteral("facthfd"), QStringLiteral("HFacthfd"));
    const QString regelVelden =
        gedeeldeVelden(d, QStringLiteral("factrgl"), QStringLiteral("HFactrgl"));
    Meting echt, kaal;
    double leesCpu = 0, berekenCpu = 0, toepasCpu = 0; // the run's three steps
    for (auto _ : state) {
        zetOrdersKlaar(d);
        echt.begin();
        const double begin = threadCpuMs();
        KlantPlan plan;
        plan.p.modus = FactuurRunModus::Definitief;
        plan.p.factuurDatum = QDate(2026, 6, 30);
        plan.p.periode = 6;
        plan.p.boekjaar = 2026;
        plan.p.dagboek = 7;
        plan.bedrijf = bedrijf;
        // Picks the orders at Status 3, the same ones the bare job selects.
        leesKlantPlanOrders(d, plan, F("Status") == 3);
        plan.teller = 0;
        const double gelezen = threadCpuMs();
        rix::clients::stock::OrmvaleKlantRun run;
        // Works from the plan alone and gets no database, so its share of the processor time holds
        // the calculation; the writing follows in pasKlantPlanToe.
        run.bereken(plan);
        const double berekend = threadCpuMs();
        pasKlantPlanToe(d, plan, run);
        toepasCpu += threadCpuMs() - berekend;
        echt.einde();
        leesCpu += gelezen - begin;
        berekenCpu += berekend - gelezen;
        // Taken once the clock has stopped and before the tables are laid anew, as the reset wipes
        // what the run wrote.
        const QStringList naRun = uitkomst(d);

        zetOrdersKlaar(d);
        kaal.begin();
        kaleOrmvaleRun(d, kopVelden, regelVelden);
        kaal.einde();
        const QStringList naKaal = uitkomst(d);
        if (naRun != naKaal) {
            QStringList verschil;
            // value(i) gives an empty text when the second list is shorter, where indexing would
            // go out of bounds.
            for (qsizetype i = 0; i < naRun.size(); ++i)
                if (naRun[i] != naKaal.value(i))
                    verschil << QStringLiteral("run [%1] kaal [%2]").arg(naRun[i], naKaal.value(i));
            state.SkipWithError(
                qPrintable(QStringLiteral("rijen verschillen: ") + verschil.join(u';')));
            break;
        }
    }
    zetVerhoudingen(state, echt, kaal);
    // The sums run over all iterations, so dividing gives milliseconds per run.
    state.counters["lees_cpu_ms"] = leesCpu / double(state.iterations());
    state.counters["bereken_cpu_ms"] = berekenCpu / double(state.iterations());
    state.counters["toepas_cpu_ms"] = toepasCpu / double(state.iterations());
}
BENCHMARK(BM_OrmvaleFactuurRun)->Unit(benchmark::kMillisecond)->Iterations(1);

// ---- the bulk-goods supplier (variant "6"): the invoice run and the order save

constexpr int LurOrders = 2000;
// Twenty lines over twenty articles means an order holds each article exactly once, so each order
// has the same goods total. With 50 debtors there are 40 orders per debtor.
constexpr int LurRegels = 20;
constexpr int LurArtikelen = 20;
constexpr int LurDebiteuren = 50;

// The articles and debtors of the run, laid anew: the wholesaler's benchmark lays its own.
void lurvaneStamgegevens(Database& d)
{
    // Runs at the start of both bulk-goods benchmarks. It updates art rather than inserting there,
    // since database() already holds codes 1 to 20.
    Transaction t(d);
    for (const char* tabel : {"AanvArt", "LurArt", "Debprs", "AanvDebp"})
        d.Execute(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(tabel)));
    // The remainders spread the articles on purpose-made classes: odd codes post to 8000 and even
    // ones to 8010, i % 4 gives four groups of five, and each third article is sold in pieces.
    // Article 6, for example, has account 8010, group GRP2 and unit stuks.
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
    // The counters are changed with UPDATE from here on, which would touch nothing in an empty
    // table, so there has to be a row.
    if (d.SelectValue(QStringLiteral("SELECT COUNT(*) AS n FROM LstNum")).toInt() == 0)
        d.Execute(QStringLiteral("INSERT INTO LstNum (LaatsteFactNr) VALUES (0)"));
    // orders typed in the save benchmark number after the run's (and on past a repetition's)
    d.Execute(QStringLiteral(
        "UPDATE LstNum SET LaatsteOrdNr = 100000 WHERE COALESCE(LaatsteOrdNr, 0) < 100000"));
    t.Commit();
}

// 2,000 saved orders of 20 lines, as the order save leaves them.
void lurvaneOrders(Database& d)
{
    // The orders are laid once per process, because the benchmark function can be called again and
    // a second insert would repeat the same order numbers. lurvaneTerug resets them between
    // passes.
    static bool klaar = false;
    if (klaar)
        return;
    klaar = true;
    Transaction t(d);
    for (int n = 1; n <= LurOrders; ++n) {
        double goederen = 0;
        for (int r = 1; r <= LurRegels; ++r) {
            const int art = 1 + (n + r) % LurArtikelen;
            // Two units at the article's price of 10 + art. Over articles 1 to 20 this adds up to
            // 2 x (200 + 210) = 820 for an order.
            const double bedrag = 2 * (10.0 + art);
            goederen += bedrag;
            d.Execute(QStringLiteral("INSERT INTO facrglLu (Nummer, VolgNummer, Bondatum, Bonnr, "
                                     "ArtikelNummer, ArtikelOmschrijving, Aantal, Eenheid, "
                                     "ValutaPrijs, Totaalbedragregel, BTWKode) VALUES (?, ?, ?, "
                                     "?, ?, 'Zand', 2, ?, ?, ?, 'H')"),
                      {n, r, QDate(2026, 6, 1), n * 100 + r, art,
                       r % 2 ? QStringLiteral("m3") : QStringLiteral("ton"), 10.0 + art, bedrag});
        }
        // Multiplying by the percentage gives cents, which are rounded and then divided back: 820
        // x 19 = 15,580 becomes 155.80, and the debit amount 975.80.
        const double btw = std::round(goederen * 19) / 100;
        d.Execute(QStringLiteral("INSERT INTO fachfdLu (Nummer, DebiteurNummer, DebiteurNaam, "
                                 "FactuurDatum, Status, BTWHoog, GoederenBTWhoog, BedragBtwHoog, "
                                 "DebetBedrag, CreditBedrag) VALUES (?, ?, 'Klant', ?, 2, 19, ?, "
                                 "?, ?, 0)"),
                  {n, 1001 + n % LurDebiteuren, QDate(2026, 6, 1), goederen, btw, goederen + btw});
    }
    t.Commit();
}

// The order counts: lurvaneEinde puts these tables first in its result, and the benchmark takes
// that many entries from the front as the rows to insert.
const QStringList lurvanePosten{QStringLiteral("DoorbDeb"), QStringLiteral("DoorbGbr"),
                                QStringLiteral("OSDEBAG"), QStringLiteral("OSDEBAR")};

// Undoes an invoice run without laying the orders again: postings removed, headers back to Status
// 2 with their first date and no invoice number, and the counter at 0 so that both sides hand out
// the same numbers.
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

// Contents of a table or query kept in memory. The values of a row stand in the order of velden,
// which stays empty where no insert is built from it.
struct Rijen {
    QString tabel;
    QStringList velden;
    QList<QVariantList> waarden;
};

// The text is pasted behind FROM, so a caller may add a WHERE clause. In that case tabel holds the
// clause as well and cannot serve as the table name of an INSERT. Rows keep the order in which the
// query returns them.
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

// The end state both jobs must leave: every row of the tables the run writes, and the
// orders' numbers, dates and status.
QList<Rijen> lurvaneEinde(Database& d)
{
    QList<Rijen> uit;
    for (const QString& tabel : lurvanePosten)
        uit << leesRijen(d, tabel);
    Rijen orders{QStringLiteral("fachfdLu"), {}, {}};
    // Sorted by order number because the comparison goes by position, and only the columns that
    // invoicing changes are read.
    Query q(&d, QStringLiteral("SELECT Nummer, FactuurNummer, FactuurDatum, Status FROM "
                               "fachfdLu ORDER BY Nummer"));
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
        orders.waarden << QVariantList{q.FieldAt(0)->Value(), q.FieldAt(1)->Value(),
                                       q.FieldAt(2)->Value(), q.FieldAt(3)->Value()};
    q.Close();
    uit << orders;
    const Rijen teller{QStringLiteral("LstNum"),
                       {},
                       {{d.SelectValue(QStringLiteral("SELECT LaatsteFactNr FROM LstNum"))}}};
    uit << teller;
    return uit;
}

// Lets two QList<Rijen> be compared as a whole. Column names count too, and the rows must agree in
// number, order and value.
bool operator==(const Rijen& a, const Rijen& b)
{
    return a.tabel == b.tabel && a.velden == b.velden && a.waarden == b.waarden;
}

void BM_LurvaneFactuurRun(benchmark::State& state)
{
    auto& d = database();
    // Laid on each call, since the wholesaler's benchmark may have emptied and refilled the same
    // master tables in the meantime.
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
    b.gbBtwHoog = QStringLiteral("1600");
    b.gbBtwLaag = QStringLiteral("1610");
    p.bedrijf = b;
    Meting echt, kaal;
    for (auto _ : state) {
        lurvaneTerug(d);
        echt.begin();
        // The plan is worked out first and then applied; it is kept afterwards because the bare
        // side takes its order and invoice numbers from it.
        const auto plan = rix::clients::stock::LurvaneFactuurPlan(d, p);
        rix::clients::stock::pasLurvanePlanToe(d, plan);
        echt.einde();
        // One invoice per order is expected here, unlike the wholesaler's one per debtor. The bare
        // side also counts on it when it sets the counter to the number of orders.
        if (plan.facturen.size() != LurOrders)
            state.SkipWithError("niet elke order gefactureerd");

        // The same rows and header updates, known beforehand, in one transaction, after what
        // the invoices show is read in one SELECT: the run cannot print or post without it.
        const QList<Rijen> naRun = lurvaneEinde(d);
        // Only the four posting tables are inserted again. The last two entries, order headers and
        // counter, are changed with UPDATE below.
        QList<Rijen> rijen = naRun.mid(0, lurvanePosten.size());
        QList<std::pair<qint64, qint64>> nummers;
        for (const auto& f : plan.facturen)
            nummers << std::pair{f.kop.value(QStringLiteral("Nummer")).toLongLong(),
                                 f.factuurNummer};
        // The rows to write are in memory by now, so the tables can be cleared without losing
        // them.
        lurvaneTerug(d);
        kaal.begin();
        {
            Statement lees(
                d,
                QStringLiteral("SELECT h.Nummer, h.FactuurNummer, h.FactuurDatum, "
                               "h.DebiteurNummer, h.DebiteurNaam, h.DebiteurAdres, "
                               "h.DebiteurPostKode, h.DebiteurPlaats, h.DebiteurLandOmsch, "
                               "h.BTWHoog, h.GoederenBTWhoog, h.GoederenBtwLaag, h.GoederenBtwNul, "
                               "h.BedragBtwHoog, h.BedragBtwLaag, h.DebetBedrag, h.CreditBedrag, "
                               "r.Bondatum, r.Bonnr, r.ArtikelNummer, r.ArtikelOmschrijving, "
                               "r.Aantal, r.Eenheid, r.ValutaPrijs, r.Totaalbedragregel, "
                               "r.IsTekst, r.Tekst FROM fachfdLu h JOIN facrglLu r ON r.Nummer = "
                               "h.Nummer WHERE h.Status = 2 ORDER BY h.DebiteurNummer, h.Nummer, "
                               "r.VolgNummer"));
            for (lees.exec(); lees.next();)
                for (int i = 0; i < lees.columnCount(); ++i)
                    benchmark::DoNotOptimize(lees.value(i));
            lees.finish();
        }
        // Opened after the block above has ended, so the reading statement is finished and gone
        // before the writing starts.
        Transaction tr(d);
        // The SQL text is built once per table with a placeholder for each column: three columns
        // give VALUES (?,?,?). The values then follow in the order of velden.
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
        // Numbering began at 0 and each order took one number, so the last number equals the
        // number of orders.
        d.Execute(QStringLiteral("UPDATE LstNum SET LaatsteFactNr = ?"), {LurOrders});
        tr.Commit();
        kaal.einde();
        // Checked outside the timers. A difference ends the loop, as the ratio would then compare
        // unequal work.
        if (lurvaneEinde(d) != naRun) {
            state.SkipWithError("de kale job laat andere rijen na dan de run");
            break;
        }
    }
    zetVerhoudingen(state, echt, kaal);
}
// several passes, the same on both sides: one pass scatters on a busy machine
BENCHMARK(BM_LurvaneFactuurRun)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_LurvaneOrderOpslaan(benchmark::State& state)
{
    using rix::clients::stock::LurvaneOrderOpslag;
    auto& d = database();
    lurvaneStamgegevens(d);
    Meting echt, kaal;
    // numbers of the bare side's orders, on past a repetition's (the orders stay)
    static qint64 kaalNummer = 900000;
    // Each pass types a new order untimed, times its save, reads back what was stored and then
    // times plain inserts of those same rows under another number.
    for (auto _ : state) {
        // a full order typed: 254 lines
        LurvaneOrderOpslag opslag(d, 19, 9);
        // The calls follow the entry of an order: start it, set the debtor, then for each line
        // select it, give the article, fill the fields and leave the line. Saving comes last.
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
        legeLog(d);
        echt.begin();
        // The returned number is the key by which the stored header and lines are read back for
        // the bare side.
        const qint64 nummer = opslag.Opslaan();
        echt.einde();

        // The same header and lines in a bare unit of work, with what the save reads: each
        // article's VAT class once, and the debtor and the articles held while it writes.
        const Rijen kop = leesRijen(d, QStringLiteral("fachfdLu WHERE Nummer = %1").arg(nummer));
        const Rijen regels = leesRijen(d, QStringLiteral("facrglLu WHERE Nummer = %1").arg(nummer));
        // The saved order stays in the tables under its own number, so the copy needs a fresh one
        // in each pass.
        ++kaalNummer;
        legeLog(d);
        kaal.begin();
        // Opened before the lookups, so they fall inside the same unit of work as the inserts.
        Transaction tr(d);
        {
            const int art = int(regels.velden.indexOf(QStringLiteral("ArtikelNummer")));
            // A set, because 254 lines share 20 articles: 20 lookups are enough instead of one for
            // each line.
            QSet<qint64> artikelen;
            for (const QVariantList& w : regels.waarden)
                artikelen.insert(w[art].toLongLong());
            // Both statements are prepared once and run again with another code for each article.
            Statement btw(d, QStringLiteral("SELECT BTWKode FROM AanvArt WHERE Kode = ?"));
            Statement houdArtikel(d, QStringLiteral("SELECT 1 AS n FROM art WHERE Kode = ?"));
            for (qint64 a : artikelen) {
                btw.exec({a});
                btw.next();
                benchmark::DoNotOptimize(btw.value(0));
            }
            Statement houdDebiteur(
                d, QStringLiteral("SELECT 1 AS n FROM Debprs WHERE DebiteurNummer = ?"));
            bool aanwezig = houdDebiteur.exec({1001}).next();
            for (qint64 a : artikelen)
                aanwezig = aanwezig && houdArtikel.exec({a}).next();
            // Nothing has been written at this point; the break leaves the pass, and with it the
            // transaction, without a commit.
            if (!aanwezig) {
                state.SkipWithError("de debiteur of een artikel ontbreekt");
                break;
            }
        }
        // Header first, then the lines, both through the same code. The table name is chosen by
        // pointer because the name kept in Rijen has its WHERE clause attached.
        for (const Rijen* r : {&kop, &regels}) {
            const QString tabel =
                r == &kop ? QStringLiteral("fachfdLu") : QStringLiteral("facrglLu");
            const QString sql =
                QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                    .arg(tabel, r->velden.join(u','),
                         QStringList(r->velden.size(), QStringLiteral("?")).join(u','));
            const int nr = int(r->velden.indexOf(QStringLiteral("Nummer")));
            // Taken by value on purpose: the order number is replaced in the copy, and the rows
            // that were read stay as they are.
            for (QVariantList w : r->waarden) {
                w[nr] = kaalNummer;
                d.Execute(sql, w);
            }
        }
        tr.Commit();
        kaal.einde();
    }
    zetVerhoudingen(state, echt, kaal);
}
BENCHMARK(BM_LurvaneOrderOpslaan)->Unit(benchmark::kMillisecond)->Iterations(25);

} // namespace

int main(int argc, char** argv)
{
    // The cleanup is passed along for runBenchmarks to call. It frees the main data module first
    // and then the BenchModule behind database(), after which no reference to that database may be
    // used.
    return runBenchmarks(argc, argv, [] {
        rix::data::freeHoofddatamodule();
        module.reset();
    });
}
