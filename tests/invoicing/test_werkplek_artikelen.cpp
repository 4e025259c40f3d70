// An article or debtor deleted on one workstation is never named by an order another saves:
// the save holds what it names and refuses one that is gone, the delete holds, looks for use
// and deletes in one transaction. On SQLite and on the run's server; the other workstation is
// this program run again (RIX_ARTIKELEN_KIND names the company's folder).
#include "data/tables.h"
#include "fixture.h"
#include "invoicing/artikelopslag.h"
#include "invoicing/orderopslag.h"
#include "masterdata/onddeb_regels.h"
#include "platform/db/database.h"
#include "platform/db/table.h"
#include "support/tweedewerkplek.h"
#include "support/werkplekkind.h"

#include <gtest/gtest.h>

using namespace rix::invoicing;
using rix::test::TweedeWerkplek;

namespace
{

const char* const Kind = "RIX_ARTIKELEN_KIND";
constexpr int Debiteur = 1200;
constexpr int EersteArtikel = 101;

QString verwijderdTekst(const char* soort, int kode)
{
    return QStringLiteral("%1 %2 bestaat niet meer: een ander werkstation heeft hem "
                          "verwijderd.\rEr is niets opgeslagen.")
        .arg(QLatin1String(soort))
        .arg(kode);
}

// A new order of `debnr` with one line of `artikel`, saved ready to be invoiced. Empty when it
// was stored, the refusal's text otherwise (the order then cancelled).
QString bewaarOrder(OrderOpslag& o, int debnr, int artikel)
{
    o.Nieuw(21, 9);
    o.ZetKop(QStringLiteral("DebiteurNummer"), debnr);
    o.ZetRegel(1, QStringLiteral("ArtikelNummer"), artikel);
    o.ZetRegel(1, QStringLiteral("Aantal"), 1.0);
    o.ZetRegel(1, QStringLiteral("ValutaPrijs"), 2.5);
    o.ZetRegel(1, QStringLiteral("BTWKode"), QStringLiteral("H"));
    try {
        o.Opslaan(2, [](const OrderOpslag::Rij&) { return true; });
        return {};
    } catch (const OrderGeweigerd& e) {
        o.Annuleren();
        return e.code();
    }
}

// The article window's delete: true when the article went, false when an order names it.
bool verwijderArtikel(rix::db::Database& db, int kode)
{
    try {
        ArtikelOpslag(db).Verwijder(kode);
        return true;
    } catch (const ArtikelInGebruik& e) {
        EXPECT_EQ(e.code(), QStringLiteral("Kode %1 is nog in gebruik en kan niet worden "
                                           "verwijderd.")
                                .arg(kode));
        return false;
    }
}

void registreer()
{
    rix::data::registerTables();
    rix::masterdata::registerTables();
    rix::invoicing::registerTables();
}

class ArtikelWerkplekken : public FactureringTest
{
protected:
    void SetUp() override
    {
        if (TweedeWerkplek::Ik(Kind))
            GTEST_SKIP();
        FactureringTest::SetUp();
        seed->debiteur(Debiteur, QStringLiteral("Jansen"), {{"BTW-plichtig", "J"}});
    }

    qint64 tel(const QString& sql) { return db().SelectValue(sql).toLongLong(); }
};

} // namespace

// ---- the other workstation (skipped in a normal run)

class WerkplekArtikelenKind : public rix::test::WerkplekKind
{
protected:
    WerkplekArtikelenKind() : WerkplekKind(Kind, &registreer) {}
};

// Saves an order for each article from EersteArtikel on, in order: "stored refused other".
TEST_F(WerkplekArtikelenKind, BewaartElkArtikel)
{
    OrderOpslag o(db);
    int opgeslagen = 0, geweigerd = 0, andereTekst = 0;
    for (int i = 0; i < TweedeWerkplek::Extra().toInt(); ++i) {
        const QString tekst = bewaarOrder(o, Debiteur, EersteArtikel + i);
        if (tekst.isEmpty())
            ++opgeslagen;
        else if (tekst == verwijderdTekst("Artikel", EersteArtikel + i))
            ++geweigerd;
        else
            ++andereTekst;
    }
    TweedeWerkplek::Resultaat(
        QStringLiteral("%1 %2 %3").arg(opgeslagen).arg(geweigerd).arg(andereTekst));
}

// ---- this workstation

// An article or debtor deleted while an order naming it is entered: the save is refused in
// Dutch and writes nothing; a stored order keeps its article and debtor from being deleted.
TEST_F(ArtikelWerkplekken, EenVerwijderdArtikelOfDebiteurKomtNietInEenOrder)
{
    seed->artikel(10, QStringLiteral("Appels"), 2.5).artikel(11, QStringLiteral("Peren"), 2.5);
    seed->debiteur(1300, QStringLiteral("Weg BV"));
    OrderOpslag o(db());

    EXPECT_TRUE(verwijderArtikel(db(), 11));
    EXPECT_EQ(bewaarOrder(o, Debiteur, 11).toStdString(),
              verwijderdTekst("Artikel", 11).toStdString());
    rix::db::Table relaties(&db(), QStringLiteral("Debprs"));
    relaties.Open();
    ASSERT_TRUE(relaties.Locate(QStringLiteral("DebiteurNummer"), 1300));
    EXPECT_FALSE(rix::masterdata::verwijderRelatie(rix::masterdata::RelatieKenmerken::debiteur(),
                                                   relaties, true));
    EXPECT_EQ(bewaarOrder(o, 1300, 10).toStdString(),
              verwijderdTekst("Debiteur", 1300).toStdString());
    EXPECT_EQ(tel(QStringLiteral("SELECT COUNT(*) AS n FROM facthfd")), 0);
    EXPECT_EQ(tel(QStringLiteral("SELECT COUNT(*) AS n FROM factrgl")), 0);

    // stored: the order's article and debtor stay
    EXPECT_EQ(bewaarOrder(o, Debiteur, 10), QString());
    EXPECT_FALSE(verwijderArtikel(db(), 10));
    EXPECT_EQ(tel(QStringLiteral("SELECT COUNT(*) AS n FROM art WHERE Kode = 10")), 1);
    EXPECT_EQ(tel(QStringLiteral("SELECT COUNT(*) AS n FROM AanvArt WHERE Kode = 10")), 1);
    relaties.Refresh();
    ASSERT_TRUE(relaties.Locate(QStringLiteral("DebiteurNummer"), Debiteur));
    const auto weigering = rix::masterdata::verwijderRelatie(
        rix::masterdata::RelatieKenmerken::debiteur(), relaties, true);
    ASSERT_TRUE(weigering);
    EXPECT_EQ(weigering->tekst, rix::masterdata::inGebruikTekst(Debiteur));
    EXPECT_EQ(tel(QStringLiteral("SELECT COUNT(*) AS n FROM Debprs WHERE DebiteurNummer = %1")
                      .arg(Debiteur)),
              1);
    EXPECT_EQ(tel(QStringLiteral("SELECT COUNT(*) AS n FROM factrgl")), 1);
}

// One workstation deletes articles while the other saves an order for each: every article is either
// deleted (its order refused in Dutch) or in use (its order stored), never both, and no order line
// names an article that is gone.
TEST_F(ArtikelWerkplekken, TweeWerkplekkenBewarenNooitEenVerwijderdArtikel)
{
    const int aantal = rix::test::werkplekRondes(40);
    for (int i = 0; i < aantal; ++i)
        seed->artikel(EersteArtikel + i, QStringLiteral("Artikel %1").arg(i), 2.5);
    TweedeWerkplek ander(Kind, db().Path(),
                         QStringLiteral("WerkplekArtikelenKind.BewaartElkArtikel"),
                         QString::number(aantal));
    rix::db::Database vers;
    vers.SetPath(db().Path());
    vers.Open();
    auto waarde = [&vers](const char* sql) {
        return vers.SelectValue(QString::fromLatin1(sql)).toLongLong();
    };
    // the deletes start once the other workstation stored its first order, so the two meet
    ASSERT_TRUE(rix::test::wachtTot([&] { return waarde("SELECT COUNT(*) AS n FROM facthfd") > 0; },
                                    "the other workstation to store its first order"));
    // from the last article back, the other from the first on: they cross on the way
    int verwijderd = 0, inGebruik = 0;
    for (int i = aantal - 1; i >= 0; --i) {
        if (verwijderArtikel(db(), EersteArtikel + i))
            ++verwijderd;
        else
            ++inGebruik;
        rix::test::even(3);
    }
    const QStringList uit = ander.uitkomst().split(u' ');
    ASSERT_EQ(uit.size(), 3) << uit.join(u' ').toStdString();
    const int opgeslagen = uit[0].toInt(), geweigerd = uit[1].toInt();
    EXPECT_EQ(opgeslagen + geweigerd, aantal);
    EXPECT_EQ(uit[2].toInt(), 0) << "geweigerd met een andere tekst";
    EXPECT_EQ(verwijderd + inGebruik, aantal);
    EXPECT_EQ(geweigerd, verwijderd);
    EXPECT_EQ(opgeslagen, inGebruik);

    EXPECT_EQ(waarde("SELECT COUNT(*) AS n FROM facthfd"), opgeslagen);
    EXPECT_EQ(waarde("SELECT COUNT(*) AS n FROM factrgl"), opgeslagen);
    EXPECT_EQ(waarde("SELECT COUNT(*) AS n FROM factrgl WHERE ArtikelNummer NOT IN "
                     "(SELECT Kode FROM art)"),
              0)
        << "orderregels met een verwijderd artikel";
    EXPECT_EQ(waarde("SELECT COUNT(*) AS n FROM art"), inGebruik);
}
