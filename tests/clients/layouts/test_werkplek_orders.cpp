// A client run on the client run frame (variant "7") on one workstation while another changes
// the same orders with "&Wijzigen": each order invoiced once, for what it holds, and every
// change reported saved is stored. On SQLite and on the run's server; the invoicing workstation
// is this program run again (RIX_KLANTORDER_KIND names the company's folder).
#include "clients/layouts/tarvklantrun.h"
#include "data/tables.h"
#include "fixture.h"
#include "invoicing/orderopslag.h"
#include "support/orderwedloop.h"
#include "support/werkplekkind.h"

#include <gtest/gtest.h>

using namespace rix::clients::layouts;
using rix::invoicing::OrderGeweigerd;
using rix::invoicing::OrderOpslag;
using rix::test::TweedeWerkplek;

namespace
{

const char* const Kind = "RIX_KLANTORDER_KIND";
constexpr double Prijs = 10.00;

KlantRunParameters definitief(qint64 order)
{
    KlantRunParameters p;
    p.modus = FactuurRunModus::Definitief;
    p.factuurDatum = QDate(2026, 6, 15);
    p.periode = 6;
    p.boekjaar = 2026;
    p.dagboek = 7;
    p.extra = rix::db::F("Nummer") == order;
    KlantBedrijf b;
    b.gbBtwHoog = QStringLiteral("1600");
    b.gbBtwLaag = QStringLiteral("1610");
    b.rekeningDebiteur = QStringLiteral("1300");
    b.rekeningKoersVerschil = QStringLiteral("8900");
    p.bedrijf = b;
    return tarvParameters(p);
}

// "&Wijzigen" of order k: one piece more, saved ready to invoice. False when refused as
// invoiced.
bool wijzig(OrderOpslag& o, qint64 k)
{
    o.Lees(k);
    try {
        o.BeginWijzigen();
        rix::test::even(3);
        o.ZetRegel(1, QStringLiteral("Aantal"),
                   o.Regels().value(1).value(QStringLiteral("Aantal")).toDouble() + 1);
        o.Opslaan(2, [](const OrderOpslag::Rij&) { return true; });
        return true;
    } catch (const OrderGeweigerd& e) {
        EXPECT_EQ(e.code(), OrderOpslag::WijzigenGeweigerd);
        o.Annuleren();
        return false;
    }
}

} // namespace

// ---- the invoicing workstation (skipped in a normal run)

class KlantOrderKind : public rix::test::WerkplekKind
{
protected:
    KlantOrderKind()
        : WerkplekKind(Kind, [] {
              rix::data::registerTables();
              rix::masterdata::registerTables();
              rix::invoicing::registerTables();
              rix::clients::layouts::registerTables();
          })
    {
    }
};

TEST_F(KlantOrderKind, FactureertElkeOrder)
{
    TweedeWerkplek::Resultaat(rix::test::factureerElkeOrder(
        TweedeWerkplek::Extra().toInt(),
        [this](qint64 k, QStringList& fouten) {
            return rix::test::metJa(fouten, [&] {
                TarvKlantRun run;
                return !KlantRun(db, definitief(k), run).isEmpty();
            });
        },
        &rix::invoicing::OrderGewijzigd::Tekst));
}

// ---- the workstation that changes the orders

class KlantOrderWerkplekken : public KlantFactuurTest
{
protected:
    void SetUp() override
    {
        if (TweedeWerkplek::Ik(Kind))
            GTEST_SKIP();
        KlantFactuurTest::SetUp();
        seed->debiteur(1200, QStringLiteral("Jansen"), {{"BTW-plichtig", "J"}})
            .artikel(10, QStringLiteral("Peren"), Prijs, {{"GBRKode", "8100"}});
        db().Execute(QStringLiteral("UPDATE LstNum SET LaatsteFactNr = 40"));
    }
};

TEST_F(KlantOrderWerkplekken, ChangesAndTheClientRunNeverCrossEachOther)
{
    const int n = rix::test::werkplekRondes(25);
    for (int k = 1; k <= n; ++k)
        seed->order(k, 1200, {{"Status", 2}, {"BTWHoog", 21.0}, {"DebiteurNaam", "Jansen"}})
            .regel(10, 1, Prijs, {{"BTWKode", "H"}});
    TweedeWerkplek ander(Kind, db().Path(), QStringLiteral("KlantOrderKind.FactureertElkeOrder"),
                         QString::number(n));
    OrderOpslag o(db());
    rix::db::Database vers;
    vers.SetPath(db().Path());
    vers.Open();
    const QMap<qint64, int> opgeslagen = rix::test::wijzigTotGefactureerd(
        n, [&o](qint64 k) { return wijzig(o, k); },
        [&vers](qint64 k) {
            return vers.SelectValue(QStringLiteral("SELECT Status FROM facthfd WHERE Nummer = ?"),
                                    {k})
                       .toInt() >= 3;
        });
    rix::test::geenAndereFouten(ander.uitkomst());

    int orders = 0;
    const QStringList fout = rix::test::controleerFacturen(
        vers, QStringLiteral("facthfd"), QStringLiteral("factrgl"), opgeslagen, Prijs, &orders);
    EXPECT_EQ(orders, n);
    EXPECT_TRUE(fout.isEmpty()) << fout.join(u'\n').toStdString();
    EXPECT_EQ(vers.SelectValue(QStringLiteral("SELECT COUNT(*) AS n FROM DoorbDeb")).toInt(), n);
    EXPECT_EQ(vers.SelectValue(QStringLiteral("SELECT LaatsteFactNr FROM LstNum")).toInt(), 40 + n);
}
