// The bulk-goods supplier's invoice run on one workstation while another changes the same
// orders with "&Wijzigen": each order invoiced once, for what it holds, and every change
// reported saved is stored. On SQLite and on the run's server; the invoicing workstation is this
// program run again (RIX_LURVANE_KIND names the company's folder).
#include "clients/stock/afdfaclu_regels.h"
#include "clients/stock/ondordlu_regels.h"
#include "data/tables.h"
#include "lurvanefixture.h"
#include "platform/db/database.h"
#include "support/orderwedloop.h"
#include "support/werkplekkind.h"

#include <gtest/gtest.h>

using rix::clients::stock::LurvaneFactuurRun;
using rix::clients::stock::LurvaneOrderGeweigerd;
using rix::clients::stock::LurvaneOrderOpslag;
using rix::db::F;
using rix::test::TweedeWerkplek;

namespace
{

// The parent passes this name to TweedeWerkplek to start the second process, and that process
// recognises itself by it, so both fixtures must use the same constant.
const char* const Kind = "RIX_LURVANE_KIND";
// The price of one unit, with the VAT seeded to match: 19% of 12.50 is 2.375, stored as 2.38,
// which makes the first debit amount 14.88.
constexpr double Prijs = 12.50;

// Settings for a definitive run that invoices a single order. The ledger accounts and period are
// fixed; only the order number differs between calls.
rix::invoicing::FactuurRunParameters definitief(qint64 order)
{
    rix::invoicing::FactuurRunParameters p;
    p.modus = rix::invoicing::FactuurRunModus::Definitief;
    p.factuurDatum = QDate(2026, 6, 20);
    p.periode = 6;
    p.boekjaar = 2026;
    p.dagboek = 10;
    // Without this filter one run could take in the other seeded orders as well, and the result
    // for order k would say nothing about k alone.
    p.extra = F("Nummer") == order;
    rix::invoicing::FactuurBedrijf b;
    b.rekeningDebiteur = QStringLiteral("1300");
    b.gbBtwHoog = QStringLiteral("1600");
    b.gbBtwLaag = QStringLiteral("1610");
    p.bedrijf = b;
    return p;
}

// "&Wijzigen" of order k: one more on its line, saved. False when refused as invoiced.
bool wijzig(LurvaneOrderOpslag& o, qint64 k)
{
    // The order is read afresh on each attempt, because the other workstation may have invoiced it
    // since the last one.
    o.Lees(k);
    try {
        o.BeginWijzigen();
        rix::test::even(3);
        // The new quantity builds on what the line holds after BeginWijzigen: the seeded 1 becomes
        // 2 on the first saved change and 3 on the second.
        o.ZetRegel(1, QStringLiteral("Aantal"),
                   o.Regels().value(1).value(QStringLiteral("Aantal")).toDouble() + 1);
        o.Opslaan();
        return true;
    } catch (const LurvaneOrderGeweigerd& e) {
        // Being invoiced already is the one refusal expected here. A refusal for another reason
        // fails the test, though the loop still gets false; other exceptions are not caught.
        EXPECT_EQ(e.code(), LurvaneOrderOpslag::AlGefactureerd(k));
        // The same object o serves the next order too, so the change that was begun is ended here.
        o.Annuleren();
        return false;
    }
}

} // namespace

// ---- the invoicing workstation (skipped in a normal run)

class LurvaneKind : public rix::test::WerkplekKind
{
protected:
    LurvaneKind()
        : WerkplekKind(Kind, [] {
              rix::data::registerTables();
              rix::masterdata::registerTables();
              rix::invoicing::registerTables();
              rix::clients::stock::registerTables();
          })
    {
    }
};

// Runs only in the second process. Extra() holds the number of orders as text, and the outcome
// goes back through Resultaat for the parent to read from uitkomst().
TEST_F(LurvaneKind, FactureertElkeOrder)
{
    TweedeWerkplek::Resultaat(rix::test::factureerElkeOrder(
        TweedeWerkplek::Extra().toInt(),
        [this](qint64 k, QStringList& fouten) {
            // An empty result from the run counts as "not invoiced"; only a run that returned
            // something makes this true.
            return rix::test::metJa(
                fouten, [&] { return !LurvaneFactuurRun(db, definitief(k)).isEmpty(); });
        },
        &rix::invoicing::OrderGewijzigd::Tekst));
}

// ---- the workstation that changes the orders

class LurvaneWerkplekken : public LurvaneTest
{
protected:
    void SetUp() override
    {
        // The second process must not seed: it works in the company the parent has already filled,
        // so it skips before LurvaneTest::SetUp.
        if (TweedeWerkplek::Ik(Kind))
            GTEST_SKIP();
        LurvaneTest::SetUp();
        seed->debiteur(1200, QStringLiteral("Jansen BV"))
            .artikel(10, QStringLiteral("Zand"), Prijs, {{"OmzetRek", "8000"}, {"BTWKode", "H"}})
            .rij(QStringLiteral("LurArt"), {{"Kode", 10}, {"Eenheid", "m3"}});
        // A known start for the invoice counter, so that its final value shows how many numbers
        // were handed out.
        db().Execute(QStringLiteral("UPDATE LstNum SET LaatsteFactNr = 700"));
    }
};

TEST_F(LurvaneWerkplekken, ChangesAndTheInvoiceRunNeverCrossEachOther)
{
    const int n = rix::test::werkplekRondes(25);
    for (int k = 1; k <= n; ++k)
        seed->lurvaneOrder(k, 1200,
                           {{"Status", 2},
                            {"FactuurDatum", QDate(2026, 6, 1)},
                            {"DebiteurNaam", "Jansen BV"},
                            {"BTWHoog", 19.0},
                            {"GoederenBTWhoog", Prijs},
                            {"BedragBtwHoog", 2.38},
                            {"DebetBedrag", Prijs + 2.38}})
            .regel(10, 1, Prijs,
                   {{"Eenheid", "m3"}, {"Totaalbedragregel", Prijs}, {"BTWKode", "H"}});
    // Started only after all the orders are seeded, since it works through orders up to n from the
    // same database.
    TweedeWerkplek ander(Kind, db().Path(), QStringLiteral("LurvaneKind.FactureertElkeOrder"),
                         QString::number(n));
    LurvaneOrderOpslag o(db(), 19, 6);
    // A connection of its own, so the checks read what is stored and not what o still holds in
    // memory.
    rix::db::Database vers;
    vers.SetPath(db().Path());
    vers.Open();
    // An order is finished once its FactuurNummer is no longer null. The changes saved until then
    // are what the invoices are compared with below.
    const QMap<qint64, int> opgeslagen = rix::test::wijzigTotGefactureerd(
        n, [&o](qint64 k) { return wijzig(o, k); },
        [&vers](qint64 k) {
            return !vers.SelectValue(QStringLiteral("SELECT FactuurNummer FROM fachfdLu WHERE "
                                                    "Nummer = ?"),
                                     {k})
                        .isNull();
        });
    rix::test::geenAndereFouten(ander.uitkomst());

    int orders = 0;
    const QStringList fout = rix::test::controleerFacturen(
        vers, QStringLiteral("fachfdLu"), QStringLiteral("facrglLu"), opgeslagen, Prijs, &orders);
    EXPECT_EQ(orders, n);
    EXPECT_TRUE(fout.isEmpty()) << fout.join(u'\n').toStdString();
    // One row per order: an order invoiced twice would give more than n, a missed one fewer.
    EXPECT_EQ(vers.SelectValue(QStringLiteral("SELECT COUNT(*) AS n FROM DoorbDeb")).toInt(), n);
    // No number is skipped or used twice: with 25 orders the counter ends at 725.
    EXPECT_EQ(vers.SelectValue(QStringLiteral("SELECT LaatsteFactNr FROM LstNum")).toInt(),
              700 + n);
}
