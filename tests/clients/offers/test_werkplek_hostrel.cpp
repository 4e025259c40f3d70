// The made-to-measure invoice run on one workstation while another changes the same orders with
// "&Wijzigen" (a change puts an order back to Status 1; the invoicing workstation prints its slip
// again, Status 2, before each run): each order invoiced once, for what it holds, and every
// change reported saved is stored. On SQLite and on the run's server; the invoicing workstation
// is this program run again (RIX_HOSTRELORDER_KIND names the company's folder).
#include "clients/offers/AfdFacHo_regels.h"
#include "clients/offers/ondorhos_regels.h"
#include "data/tables.h"
#include "fixture.h"
#include "platform/db/database.h"
#include "support/orderwedloop.h"
#include "support/werkplekkind.h"

#include <gtest/gtest.h>

using namespace rix::clients::offers;
using rix::test::TweedeWerkplek;

namespace
{

const char* const Kind = "RIX_HOSTRELORDER_KIND";
constexpr double Prijs = 50.00;

HostrelFactuurParameters definitief(qint64 order)
{
    HostrelFactuurParameters p;
    p.modus = rix::invoicing::FactuurRunModus::Definitief;
    p.factuurDatum = QDate(2026, 6, 20);
    p.periode = 6;
    p.boekjaar = 2026;
    p.dagboek = 10;
    p.orderNummer = QString::number(order);
    HostrelBedrijf b;
    b.gbBtwHoog = QStringLiteral("1600");
    b.gbBtwLaag = QStringLiteral("1610");
    b.rekeningDebiteur = QStringLiteral("1300");
    b.rekeningBetKort = QStringLiteral("8400");
    p.bedrijf = b;
    return p;
}

// "&Wijzigen" of order k: one piece more, saved (Status 1). False when refused as invoiced.
bool wijzig(HostrelOrderOpslag& o, qint64 k)
{
    o.Lees(k);
    try {
        o.BeginWijzigen();
        rix::test::even(3);
        o.ZetRegel(1, QStringLiteral("Aantal"),
                   o.Regels().value(1).value(QStringLiteral("Aantal")).toDouble() + 1);
        o.RegelVerlaten(1);
        o.Opslaan(19, 6);
        return true;
    } catch (const HostrelOrderGeweigerd& e) {
        EXPECT_EQ(e.code(), HostrelOrderOpslag::AlGefactureerd(k));
        o.Annuleren();
        return false;
    }
}

} // namespace

// ---- the invoicing workstation (skipped in a normal run)

class HostrelOrderKind : public rix::test::WerkplekKind
{
protected:
    HostrelOrderKind()
        : WerkplekKind(Kind, [] {
              rix::data::registerTables();
              rix::masterdata::registerTables();
              rix::invoicing::registerTables();
              rix::clients::offers::registerTables();
          })
    {
    }
};

TEST_F(HostrelOrderKind, FactureertElkeOrder)
{
    TweedeWerkplek::Resultaat(rix::test::factureerElkeOrder(
        TweedeWerkplek::Extra().toInt(),
        [this](qint64 k, QStringList& fouten) {
            // the slip printed again
            db.Execute(QStringLiteral("UPDATE fcthfdHo SET Status = 2 WHERE Nummer = ? AND "
                                      "COALESCE(Status, 0) < 2"),
                       {k});
            return rix::test::metJa(
                fouten, [&] { return !HostrelFactuurRun(db, definitief(k)).isEmpty(); });
        },
        &rix::invoicing::OrderGewijzigd::Tekst));
}

// ---- the workstation that changes the orders

class HostrelWerkplekken : public HostrelTest
{
protected:
    void SetUp() override
    {
        if (TweedeWerkplek::Ik(Kind))
            GTEST_SKIP();
        HostrelTest::SetUp();
        seed->debiteur(1200, QStringLiteral("Jansen BV"), {{"BTW-plichtig", "J"}})
            .hostrelArtikel(
                10, QStringLiteral("Plaat"), Prijs,
                {{"ArtikelGroepKode", "PLAAT"}, {"OmzetRek", "8000"}, {"BTWKode", "H"}});
        db().Execute(QStringLiteral("UPDATE LstNum SET LaatsteFactNr = 200"));
    }
};

TEST_F(HostrelWerkplekken, ChangesAndTheInvoiceRunNeverCrossEachOther)
{
    const int n = rix::test::werkplekRondes(25);
    for (int k = 1; k <= n; ++k)
        seed->hostrelOrder(k, 1200,
                           {{"Status", 2},
                            {"Afleverdatum", QDate(2026, 6, 10)},
                            {"DebiteurNaam", "Jansen BV"},
                            {"BTWHoog", 19.0},
                            {"BTWLaag", 6.0},
                            {"KredietBeperking", 0.0}})
            .regel(10, 1, Prijs,
                   {{"PrijsEenheid", "Stuks"},
                    {"BTWKode", "H"},
                    {"ArtikelOmschrijving", "Plaat"},
                    {"RegelPrijs", Prijs}});
    TweedeWerkplek ander(Kind, db().Path(), QStringLiteral("HostrelOrderKind.FactureertElkeOrder"),
                         QString::number(n));
    HostrelOrderOpslag o(db());
    rix::db::Database vers;
    vers.SetPath(db().Path());
    vers.Open();
    const QMap<qint64, int> opgeslagen = rix::test::wijzigTotGefactureerd(
        n, [&o](qint64 k) { return wijzig(o, k); },
        [&vers](qint64 k) {
            return !vers.SelectValue(QStringLiteral("SELECT FactuurNummer FROM fcthfdHo WHERE "
                                                    "Nummer = ?"),
                                     {k})
                        .isNull();
        });
    rix::test::geenAndereFouten(ander.uitkomst());

    int orders = 0;
    const QStringList fout = rix::test::controleerFacturen(
        vers, QStringLiteral("fcthfdHo"), QStringLiteral("fctrglHo"), opgeslagen, Prijs, &orders);
    EXPECT_EQ(orders, n);
    EXPECT_TRUE(fout.isEmpty()) << fout.join(u'\n').toStdString();
    EXPECT_EQ(vers.SelectValue(QStringLiteral("SELECT COUNT(*) AS n FROM DoorbDeb")).toInt(), n);
    EXPECT_EQ(vers.SelectValue(QStringLiteral("SELECT LaatsteFactNr FROM LstNum")).toInt(),
              200 + n);
}
