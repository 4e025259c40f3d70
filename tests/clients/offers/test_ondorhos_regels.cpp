// The made-to-measure order rules without a screen: the price of a line, the lines' own rules
// and the save as one unit of work, with failures that must write nothing and keep the edits.
#include "clients/offers/hostredm_regels.h"
#include "clients/offers/ondorhos_regels.h"
#include "fixture.h"
#include "platform/db/catalogue.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/statement.h"
#include "storing.h"

#include <gtest/gtest.h>

using namespace rix::clients::offers;
using rix::sys::Money;
using Toestand = HostrelOrderOpslag::Toestand;
using Uitslag = HostrelOrderOpslag::Uitslag;

// Checks the order rules from the single price up to the stored rows. The first test calls
// BepaalVerkoopPrijs on plain data, without a database. The fixture tests seed debtors, articles
// and a group discount, drive one HostrelOrderOpslag as an edit screen would, and then read the
// tables with SQL of their own, so that memory and storage are judged apart. The order of calls
// matters: Nieuw or Lees with BeginWijzigen opens an edit, the debtor comes before the articles,
// ArtikelVerlaten sets the price, RegelVerlaten the amount, and Opslaan or Annuleren ends the
// edit.
TEST(BepaalVerkoopPrijs, FirstSourceThatAppliesDecides)
{
    const QDate dag(2026, 6, 15);
    // The starting point has a price of 100 and a different discount for conditions 1, 2 and 3, so
    // the discount in a result shows which of them was used. Agreement, group discount and
    // promotion are left unset; a case switches on only what it needs.
    HostrelPrijsBronnen basis;
    basis.verkoopPrijs = Money::fromInt(100);
    basis.artikelKorting = QStringLiteral("J");
    basis.heeftKorting = QStringLiteral("J");
    basis.orderDatum = dag;
    basis.aflevercondities = 1;
    basis.korting1 = 5;
    basis.korting2 = 7;
    basis.korting3 = 9;
    // One case: zet changes a copy of the base sources, prijs and korting are the expected
    // outcome.
    struct Geval {
        const char* naam;
        std::function<void(HostrelPrijsBronnen&)> zet;
        double prijs, korting;
    };
    // An agreement carries either a price or a discount. With a price, 80 replaces 100 and the
    // condition discount of 5 is not taken off as well; without one, the article price of 100
    // stays and 12 % applies.
    const HostrelPrijsBronnen::Afspraak prijsAfspraak{Money::fromInt(80), 0};
    const HostrelPrijsBronnen::Afspraak kortingAfspraak{std::nullopt, 12};
    // The cases fix the order of precedence: a "J" missing at article or debtor ends the discount,
    // then agreement, group discount, promotion and finally delivery condition. Where two sources
    // are filled in, the expected values are those of the stronger one, such as 100 with 20 % for
    // group against promotion.
    const std::vector<Geval> gevallen = {
        {"condition 1", [](auto&) {}, 100, 5},
        {"condition 2", [](auto& b) { b.aflevercondities = 2; }, 100, 7},
        {"condition 9", [](auto& b) { b.aflevercondities = 9; }, 100, 9},
        {"condition 8 gives none", [](auto& b) { b.aflevercondities = 8; }, 100, 0},
        {"debtor without discount", [](auto& b) { b.heeftKorting = QStringLiteral("N"); }, 100, 0},
        {"article without discount, agreement ignored",
         [&](auto& b) {
             b.artikelKorting = QStringLiteral("N");
             b.afspraak = prijsAfspraak;
         },
         100, 0},
        {"agreed price", [&](auto& b) { b.afspraak = prijsAfspraak; }, 80, 0},
        {"agreed discount before group",
         [&](auto& b) {
             b.afspraak = kortingAfspraak;
             b.groepKorting = 20;
         },
         100, 12},
        {"group before promotion",
         [&](auto& b) {
             b.groepKorting = 20;
             // The promotion would apply by its dates and price, so only the group discount can
             // keep the 60 away.
             b.aktieTot = dag.addDays(1);
             b.aktiePrijs = Money::fromInt(60);
         },
         100, 20},
        {"running promotion",
         [&](auto& b) {
             // The first day counts: a promotion that starts on the order date gives 60, without
             // the condition discount of 5.
             b.aktieVan = dag;
             b.aktieTot = dag.addDays(1);
             b.aktiePrijs = Money::fromInt(60);
         },
         60, 0},
        {"promotion ends before its last day",
         [&](auto& b) {
             // The end date itself is outside the promotion, so with an order on that day the
             // price falls back to 100 less 5 %.
             b.aktieTot = dag;
             b.aktiePrijs = Money::fromInt(60);
         },
         100, 5},
        {"promotion not begun",
         [&](auto& b) {
             b.aktieVan = dag.addDays(1);
             b.aktieTot = dag.addDays(5);
             b.aktiePrijs = Money::fromInt(60);
         },
         100, 5},
        {"promotion without price", [&](auto& b) { b.aktieTot = dag.addDays(5); }, 100, 5},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        // Each case starts from a fresh copy; otherwise an agreement set in one case would still
        // decide the next.
        HostrelPrijsBronnen b = basis;
        g.zet(b);
        const VerkoopPrijs p = BepaalVerkoopPrijs(b);
        EXPECT_EQ(p.prijs, Money::fromDouble(g.prijs));
        EXPECT_DOUBLE_EQ(p.korting, g.korting);
    }
}

namespace
{

// Shared ground for the order tests: a seeded database and a store built on it. Each test gets a
// new set, so order numbers start at 1 again.
class HostrelOrderRegels : public HostrelTest
{
protected:
    void SetUp() override
    {
        HostrelTest::SetUp();
        // The figures are chosen to be told apart: debtor 1200 has 4 % invoice discount and 10 %
        // on group PLAAT, debtor 1300 is not liable to VAT. Article 10 points to 90 as its deposit
        // article, 11 is inactive, and the three have VAT codes H, L and N.
        seed->debiteur(1200, QStringLiteral("Jansen BV"),
                       {{"Adres1", "Dorpsstraat 1"},
                        {"PostKode", "6711 AA"},
                        {"Woonplaats", "Ede"},
                        {"BTW-plichtig", "J"},
                        {"Kortingspercentage", 4}})
            .debiteur(1300, QStringLiteral("Buitenland NV"), {{"BTW-plichtig", "N"}})
            .artikelgroep(QStringLiteral("PLAAT"), QStringLiteral("Platen"))
            .hostrelArtikel(10, QStringLiteral("Glasplaat"), 50,
                            {{"BTWKode", "H"},
                             {"Korting", "J"},
                             {"ArtikelGroepKode", "PLAAT"},
                             {"ArtKodeEmballage", "90"}})
            .hostrelArtikel(11, QStringLiteral("Oud model"), 20,
                            {{"BTWKode", "L"}, {"Aktief", "N"}})
            .hostrelArtikel(90, QStringLiteral("Statiegeld bok"), 7.5,
                            {{"BTWKode", "N"}, {"IsEmballage", "J"}})
            .groepskorting(1200, QStringLiteral("PLAAT"), 10);
        // Without this "J" the price rule would give debtor 1200 no discount, as in the case
        // "debtor without discount".
        db().Execute(
            QStringLiteral("UPDATE AanvDebp SET HeeftKorting = 'J' WHERE DebiteurNummer = 1200"));
        opslag = std::make_unique<HostrelOrderOpslag>(db());
    }
    void TearDown() override
    {
        // The store was given db(), so it goes first, in the reverse order of SetUp.
        opslag.reset();
        HostrelTest::TearDown();
    }
    // A new order for debtor 1200 with an "m2" line of 2 plates 120 x 80 cm.
    void nieuweOrder()
    {
        // The debtor is set before the article because leaving the article field takes the
        // discount from the debtor. The quantity is also set before that moment, since an empty
        // one would become 1 there. The measures and price unit follow, and RegelVerlaten works
        // out the amount from all of them.
        opslag->Nieuw(21, 9);
        ASSERT_EQ(opslag->ZetDebiteur(1200), Uitslag::Goed);
        ASSERT_TRUE(opslag->ArtikelGetypt(1, QStringLiteral("10")));
        opslag->ZetRegel(1, QStringLiteral("Aantal"), 2.0);
        ASSERT_EQ(opslag->ArtikelVerlaten(1), Uitslag::Goed);
        opslag->ZetRegel(1, QStringLiteral("Lengte"), 120.0);
        opslag->ZetRegel(1, QStringLiteral("Breedte"), 80.0);
        opslag->ZetRegel(1, QStringLiteral("PrijsEenheid"), PrijsEenheidTekst(u'2'));
        opslag->RegelVerlaten(1);
    }
    // Reads through the database instead of the store, so a check on it sees what was written and
    // not what the store remembers.
    QVariant waarde(const QString& sql) { return db().SelectValue(sql); }
    std::unique_ptr<HostrelOrderOpslag> opslag;
};

} // namespace

TEST_F(HostrelOrderRegels, ANewOrderIsSavedWithItsLinesRenumberedAndStatus1)
{
    // The arguments are the high and the low VAT rate. The number is taken from the counter in
    // LstNum straight away, before anything of the order is saved.
    const qint64 nummer = opslag->Nieuw(21, 9);
    EXPECT_EQ(nummer, 1);
    EXPECT_EQ(waarde("SELECT LaatsteOrdNr FROM LstNum").toInt(), 1); // committed at once
    // A reference to the live header: the checks after ZetDebiteur read the name, town and
    // discount which that call filled in.
    const auto& kop = opslag->Kop();
    EXPECT_EQ(kop.value("OrderDatum").toDate(), vandaag);
    EXPECT_EQ(kop.value("Afleverdatum").toDate(), vandaag);
    EXPECT_EQ(kop.value("Aflevercondities").toInt(), 1);
    EXPECT_DOUBLE_EQ(kop.value("KredietBeperking").toDouble(), 1.0);
    EXPECT_EQ(opslag->Totalen().tekst(), QStringLiteral("0,00"));

    ASSERT_EQ(opslag->ZetDebiteur(1200), Uitslag::Goed);
    EXPECT_EQ(kop.value("VerzendNaam").toString(), QStringLiteral("Jansen BV"));
    EXPECT_EQ(kop.value("VerzendPlaats").toString(), QStringLiteral("Ede"));
    EXPECT_DOUBLE_EQ(kop.value("KortingFactuur").toDouble(), 4);

    // line 1: the group discount of the price rule, then the invoice discount replaces it
    ASSERT_TRUE(opslag->ArtikelGetypt(1, QStringLiteral("10")));
    EXPECT_EQ(opslag->Regels()[1].value("ArtikelOmschrijving").toString(),
              QStringLiteral("Glasplaat"));
    // Leaving the article field fills in quantity, price and discount: 50 less 4 % gives 48. The
    // 10 % of the group does not remain and is not added to the 4 %.
    EXPECT_EQ(opslag->ArtikelVerlaten(1), Uitslag::Goed);
    EXPECT_DOUBLE_EQ(opslag->Regels()[1].value("Aantal").toDouble(), 1); // empty: 1
    EXPECT_DOUBLE_EQ(opslag->Regels()[1].value("ValutaPrijs").toDouble(), 50);
    EXPECT_DOUBLE_EQ(opslag->Regels()[1].value("KortingsPercentage").toDouble(), 4);
    EXPECT_DOUBLE_EQ(opslag->Regels()[1].value("RegelPrijs").toDouble(), 48);
    // line 2: the deposit article with the quantity of the line above
    EXPECT_TRUE(opslag->VulEmballage(2));
    EXPECT_EQ(opslag->Regels()[2].value("ArtikelNummer").toInt(), 90);
    EXPECT_DOUBLE_EQ(opslag->Regels()[2].value("Aantal").toDouble(), 1);
    EXPECT_EQ(opslag->Regels()[2].value("IsEmballage").toString(), QStringLiteral("J"));
    // line 3 a text line, line 4 left empty, line 5 a line without quantity
    ASSERT_TRUE(opslag->MaakTekstRegel(3, u't'));
    opslag->ZetRegel(3, QStringLiteral("Tekst"), QStringLiteral("Gehard glas"));
    EXPECT_EQ(opslag->Regels()[3].value("ArtikelNummer").toInt(), 90); // of the line above
    opslag->RegelBetreden(4, false);
    // An article number alone is not enough either; without a quantity the line adds nothing to
    // the totals and is not stored.
    opslag->ZetRegel(5, QStringLiteral("ArtikelNummer"), 10);
    // The lines add up to 48,00 + 7,50 = 55,50. The credit restriction of 1 % is 0,555, rounded to
    // 0,56. The deposit has code N and bears no VAT, so 21 % of 48,00 + 0,56 gives 10,20, and
    // together that is 66,26.
    EXPECT_EQ(opslag->Totalen().tekst(), QStringLiteral("55,50 (KB= 0,56; BTW= 10,20) => 66,26"));

    EXPECT_EQ(opslag->Opslaan(21, 9), 1);
    EXPECT_EQ(opslag->toestand(), Toestand::Bladeren);
    EXPECT_EQ(waarde("SELECT Status FROM fcthfdHo WHERE Nummer = 1").toInt(), 1);
    // Of the five lines touched, the article, the deposit and the text line remain; 4 and 5 are
    // dropped.
    EXPECT_EQ(waarde("SELECT COUNT(*) AS n FROM fctrglHo WHERE Nummer = 1").toInt(), 3);
    EXPECT_EQ(waarde("SELECT Tekst FROM fctrglHo WHERE VolgNummer = 3").toString(),
              QStringLiteral("Gehard glas"));
    EXPECT_EQ(waarde("SELECT ArtikelNummer FROM fctrglHo WHERE VolgNummer = 2").toInt(), 90);
    EXPECT_EQ(waarde("SELECT MAX(VolgNummer) AS n FROM fctrglHo").toInt(), 3);
    EXPECT_EQ(HostrelOrderOpslag::StatusTekst(opslag->Kop().value("Status")),
              QStringLiteral("Ingevoerd"));
}

TEST_F(HostrelOrderRegels, SaveTakesTheRatesAndCreditRestrictionAsTheHeaderSays)
{
    struct Geval {
        const char* naam;
        bool verlegd;
        QVariant kb;
        double hoog, laag, kbOpgeslagen;
    };
    // The rates passed to Opslaan replace the 19 in the header, unless the order is
    // reverse-charged, when both become 0. The restriction is taken from the header as it stands.
    for (const Geval& g : {Geval{"company rates", false, 1.0, 21, 9, 1},
                           Geval{"reverse-charged", true, 2.0, 0, 0, 2},
                           Geval{"empty credit restriction", false, QVariant(), 21, 9, 0}}) {
        SCOPED_TRACE(g.naam);
        // A new order each round, possible because a successful save ends the edit. The number
        // differs per round, hence the WHERE on the number that Opslaan returned.
        nieuweOrder();
        // the rates of the company now, not those of the day the order was begun
        opslag->ZetKop(QStringLiteral("BTWHoog"), 19.0);
        opslag->ZetKop(QStringLiteral("BTWVerlegd"), g.verlegd);
        // Nieuw has put 1 here, so the empty value has to displace that default to come back as 0.
        opslag->ZetKop(QStringLiteral("KredietBeperking"), g.kb);
        const qint64 n = opslag->Opslaan(21, 9);
        const QString w = QStringLiteral(" FROM fcthfdHo WHERE Nummer = %1").arg(n);
        EXPECT_DOUBLE_EQ(waarde("SELECT BTWHoog" + w).toDouble(), g.hoog);
        EXPECT_DOUBLE_EQ(waarde("SELECT BTWLaag" + w).toDouble(), g.laag);
        EXPECT_DOUBLE_EQ(waarde("SELECT KredietBeperking" + w).toDouble(), g.kbOpgeslagen);
    }
}

TEST_F(HostrelOrderRegels, LineAmountsByPriceUnitAndTypedAmount)
{
    nieuweOrder();
    // 2 plates of 0,96 m2 at 50 less 4 %
    EXPECT_NEAR(opslag->Regels()[1].value("RegelPrijs").toDouble(), 92.16, 1e-9);
    // a line without unit price keeps the typed amount
    ASSERT_TRUE(opslag->ArtikelGetypt(2, QStringLiteral("10")));
    // Has to come before the price is cleared, because this call is what fills it in from the
    // article.
    opslag->ArtikelVerlaten(2);
    // With no unit price there is nothing to calculate from, so RegelVerlaten leaves the typed 250
    // alone.
    opslag->ZetRegel(2, QStringLiteral("ValutaPrijs"), QVariant());
    opslag->ZetRegel(2, QStringLiteral("RegelPrijs"), 250.0);
    opslag->RegelVerlaten(2);
    EXPECT_DOUBLE_EQ(opslag->Regels()[2].value("RegelPrijs").toDouble(), 250);
    // an unknown and an inactive article
    EXPECT_FALSE(opslag->ArtikelGetypt(3, QStringLiteral("77")));
    // The two calls answer different questions: ArtikelGetypt tells whether the number exists,
    // ArtikelVerlaten whether it may be used. Article 11 therefore passes the first and is stopped
    // by the second, before a price is filled in.
    EXPECT_EQ(opslag->ArtikelVerlaten(3), Uitslag::Onbekend);
    EXPECT_TRUE(opslag->ArtikelGetypt(4, QStringLiteral("11")));
    EXPECT_EQ(opslag->ArtikelVerlaten(4), Uitslag::NietAktief);
    EXPECT_FALSE(opslag->Regels()[4].contains("ValutaPrijs"));
    // a debtor not liable to VAT pays none
    ASSERT_EQ(opslag->ZetDebiteur(1300), Uitslag::Goed);
    EXPECT_EQ(opslag->Totalen().btw(), Money());
}

TEST_F(HostrelOrderRegels, TextLinesByLetterAndPlace)
{
    nieuweOrder();
    EXPECT_FALSE(opslag->MaakTekstRegel(1, u'T')); // never on line 1
    EXPECT_FALSE(opslag->MaakTekstRegel(2, u'X'));
    // A small letter is accepted and kept as a capital. A "P" line gets article number 0, where a
    // "T" line takes over the number of the line above.
    ASSERT_TRUE(opslag->MaakTekstRegel(2, u'p'));
    EXPECT_EQ(opslag->Regels()[2].value("IsTekst").toString(), QStringLiteral("P"));
    EXPECT_EQ(opslag->Regels()[2].value("ArtikelNummer").toInt(), 0);
    // "T" is refused below a line whose article number is 0; "L" is not
    EXPECT_FALSE(opslag->MaakTekstRegel(3, u'T'));
    EXPECT_TRUE(opslag->MaakTekstRegel(3, u'L'));
    // Takes the text mark off again, so the row can be used for an article in the steps below.
    opslag->MaakArtikelRegel(3);
    EXPECT_FALSE(opslag->IsTekstRegel(3));
    // entering a row whose line has no article drops that line first
    opslag->ZetRegel(3, QStringLiteral("Kenmerk"), QStringLiteral("A1"));
    opslag->ArtikelGetypt(3, QString());
    // Filled after the article number was emptied, so that there is a loose field for
    // RegelBetreden to drop.
    opslag->ZetRegel(3, QStringLiteral("Kenmerk"), QStringLiteral("A1"));
    opslag->RegelBetreden(3, false);
    EXPECT_EQ(opslag->Regels()[3].size(), 2); // Nummer and VolgNummer only
}

TEST_F(HostrelOrderRegels, AFailedSaveWritesNothingAndKeepsTheEdit)
{
    nieuweOrder();
    // Article and quantity are both given, because a line lacking either would be left out at the
    // save and the failure below would not be reached.
    opslag->ZetRegel(2, QStringLiteral("ArtikelNummer"), 10);
    opslag->ZetRegel(2, QStringLiteral("Aantal"), 3.0);
    {
        // the second line cannot be written: header and first line go too
        Storing storing(db(), QStringLiteral("fctrglHo"), QStringLiteral("NEW.VolgNummer = 2"));
        EXPECT_THROW(opslag->Opslaan(21, 9), rix::db::DatabaseError);
    }
    EXPECT_EQ(seed->aantal(QStringLiteral("fcthfdHo")), 0);
    EXPECT_EQ(seed->aantal(QStringLiteral("fctrglHo")), 0);
    // After the failure the store is still in the new order with both lines, so the user can save
    // again without typing anything anew.
    EXPECT_EQ(opslag->toestand(), Toestand::Nieuw);
    EXPECT_EQ(opslag->Regels().size(), 2);
    // a second try goes through
    EXPECT_EQ(opslag->Opslaan(21, 9), 1);
    EXPECT_EQ(seed->aantal(QStringLiteral("fctrglHo")), 2);
}

TEST_F(HostrelOrderRegels, ChangeDeleteAndCancelOfStoredOrders)
{
    // Order 5 has status 2 and may still be changed; order 6 has status 3 and may not.
    seed->hostrelOrder(5, 1200, {{"Status", 2}, {"PakbonNummer", 7}})
        .regel(10, 1, 50, {{"BTWKode", "H"}, {"RegelPrijs", 50}})
        .regel(10, 2, 50, {{"BTWKode", "H"}, {"RegelPrijs", 100}});
    seed->hostrelOrder(6, 1200, {{"Status", 3}});
    ASSERT_TRUE(opslag->Lees(5));
    opslag->BeginWijzigen();
    opslag->ZetRegel(2, QStringLiteral("Aantal"), QVariant()); // dropped at save
    EXPECT_EQ(opslag->Opslaan(21, 9), 5);
    // Saving a change puts the order back from status 2 to 1.
    EXPECT_EQ(waarde("SELECT Status FROM fcthfdHo WHERE Nummer = 5").toInt(), 1);
    EXPECT_EQ(waarde("SELECT COUNT(*) AS n FROM fctrglHo WHERE Nummer = 5").toInt(), 1);

    // an invoiced order is not changed, a deleted one is reported
    ASSERT_TRUE(opslag->Lees(6));
    EXPECT_THROW(opslag->BeginWijzigen(), HostrelOrderGeweigerd);
    ASSERT_TRUE(opslag->Lees(5));
    opslag->BeginWijzigen();
    // Changes the status behind the store's back, after BeginWijzigen has already approved the
    // order. Opslaan must look at the stored status again, or it would overwrite an order invoiced
    // in the meantime.
    db().Execute(QStringLiteral("UPDATE fcthfdHo SET Status = 3 WHERE Nummer = 5"));
    EXPECT_THROW(opslag->Opslaan(21, 9), HostrelOrderGeweigerd);
    // The refusal leaves the edit open, so it has to be ended with Annuleren before the next order
    // is begun.
    EXPECT_EQ(opslag->toestand(), Toestand::Wijzigen);
    opslag->Annuleren();
    db().Execute(QStringLiteral("UPDATE fcthfdHo SET Status = 1 WHERE Nummer = 5"));

    // a cancelled new order keeps its number used
    opslag->Nieuw(21, 9);
    opslag->Annuleren();
    // The first Nieuw drew 1 and this one draws 2, although orders 5 and 6 are stored: numbers
    // come from the counter, not from the highest order present, and a cancelled one is not handed
    // out again.
    EXPECT_EQ(opslag->Nieuw(21, 9), 2);
    opslag->Annuleren();

    // delete: lines and header together; a failure keeps both
    ASSERT_TRUE(opslag->Lees(5));
    {
        // Here the header's DELETE fails. The one line left since the save above must survive too,
        // which shows that both deletions stand or fall together.
        Storing storing(db(), QStringLiteral("fcthfdHo"), QStringLiteral("OLD.Nummer = 5"),
                        QStringLiteral("DELETE"));
        EXPECT_THROW(opslag->Verwijderen(), rix::db::DatabaseError);
    }
    EXPECT_EQ(waarde("SELECT COUNT(*) AS n FROM fctrglHo WHERE Nummer = 5").toInt(), 1);
    // No new Lees is needed: after the failed attempt order 5 is still the current one.
    opslag->Verwijderen();
    EXPECT_EQ(waarde("SELECT COUNT(*) AS n FROM fcthfdHo WHERE Nummer = 5").toInt(), 0);
    EXPECT_EQ(waarde("SELECT COUNT(*) AS n FROM fctrglHo WHERE Nummer = 5").toInt(), 0);
}

// Each line is stored with its own fields, whatever fields the other lines fill: a column that
// only one line has is empty on the others, a name the table does not have is left out, a text
// keeps its accents; the order shown after the save is the order as stored, also after a
// change of the stored order.
TEST_F(HostrelOrderRegels, EachLineIsStoredWithItsOwnFields)
{
    nieuweOrder(); // line 1 with measures and price unit
    ASSERT_TRUE(opslag->ArtikelGetypt(2, QStringLiteral("10")));
    opslag->ZetRegel(2, QStringLiteral("Aantal"), 3);
    opslag->ZetRegel(2, QStringLiteral("Kenmerk"), QStringLiteral("Zoë €"));
    opslag->ZetRegel(2, QStringLiteral("GeenKolom"), QStringLiteral("weg"));
    ASSERT_TRUE(opslag->MaakTekstRegel(3, u'p'));
    opslag->ZetRegel(3, QStringLiteral("Tekst"), QStringLiteral("Geleverd in één keer"));
    const qint64 nummer = opslag->Kop().value("Nummer").toLongLong();

    // Compares every stored row with the same line in the store, column by column, and checks the
    // number of rows. It reads all columns that the catalogue knows, so a value that slipped into
    // the wrong column shows up as well.
    const auto vergelijk = [&](int regels) {
        const rix::db::TableDef* def = rix::db::Catalogue::find(QStringLiteral("fctrglHo"));
        ASSERT_NE(def, nullptr);
        QStringList kolommen;
        // The select list follows the order of def->fields, so value(i) below belongs to
        // fields.at(i).
        for (const rix::db::FieldDef& veld : def->fields)
            kolommen << rix::db::Database::quoteName(veld.name);
        rix::db::Statement lees(db(), QStringLiteral("SELECT %1 FROM fctrglHo WHERE Nummer = ? "
                                                     "ORDER BY VolgNummer")
                                          .arg(kolommen.join(u',')));
        int n = 0;
        for (lees.exec({nummer}); lees.next(); ++n) {
            // Counts on VolgNummer being the second field in the catalogue; if the field order
            // changes there, this index must follow.
            const int volgnr = lees.value(1).toInt();
            ASSERT_TRUE(opslag->HeeftRegel(volgnr));
            const auto& regel = opslag->Regels()[volgnr];
            EXPECT_FALSE(regel.contains(QStringLiteral("GeenKolom")));
            for (int i = 0; i < def->fields.size(); ++i) {
                const QString& kolom = def->fields.at(i).name;
                const QVariant opgeslagen = lees.value(i);
                // A field the line does not have must be NULL in the table, not a value carried
                // over from another line.
                if (!regel.contains(kolom)) {
                    EXPECT_TRUE(opgeslagen.isNull()) << volgnr << " " << kolom.toStdString();
                    continue;
                }
                // Compared as text because the types may differ between memory and table: 3 and
                // 3.0 both read "3", and an empty value matches NULL.
                EXPECT_EQ(opgeslagen.toString(), regel.value(kolom).toString())
                    << volgnr << " " << kolom.toStdString();
            }
        }
        EXPECT_EQ(n, regels);
    };
    ASSERT_EQ(opslag->Opslaan(21, 9), nummer);
    vergelijk(3);
    EXPECT_EQ(waarde("SELECT Kenmerk FROM fctrglHo WHERE VolgNummer = 2").toString(),
              QStringLiteral("Zoë €"));
    EXPECT_TRUE(waarde("SELECT Lengte FROM fctrglHo WHERE VolgNummer = 2").isNull());
    EXPECT_TRUE(waarde("SELECT Kenmerk FROM fctrglHo WHERE VolgNummer = 1").isNull());

    // changed: line 1 without its measures, line 3 gone
    opslag->BeginWijzigen();
    // Emptied fields must reach the table as NULL; the old 120 and 80 may not stay behind in the
    // row.
    opslag->ZetRegel(1, QStringLiteral("Lengte"), QVariant());
    opslag->ZetRegel(1, QStringLiteral("Breedte"), QVariant());
    opslag->ZetRegel(3, QStringLiteral("IsTekst"), QVariant());
    ASSERT_EQ(opslag->Opslaan(21, 9), nummer);
    vergelijk(2);
    EXPECT_TRUE(waarde("SELECT Lengte FROM fctrglHo WHERE VolgNummer = 1").isNull());

    // orders of many lines, each line its own text: the lines go many to a statement and the
    // rest in smaller ones, every line once and in its own row
    for (const int regels : {17, 31, HostrelOrderOpslag::MaxRegels}) {
        opslag->BeginWijzigen();
        for (int r = 3; r <= regels; ++r) {
            ASSERT_TRUE(opslag->ArtikelGetypt(r, QStringLiteral("10")));
            opslag->ZetRegel(r, QStringLiteral("Aantal"), r);
            opslag->ZetRegel(r, QStringLiteral("Kenmerk"), QString::number(r));
        }
        ASSERT_EQ(opslag->Opslaan(21, 9), nummer);
        vergelijk(regels);
        EXPECT_EQ(waarde(QStringLiteral("SELECT COUNT(DISTINCT Kenmerk) AS n FROM fctrglHo "
                                        "WHERE Nummer = %1")
                             .arg(nummer))
                      .toInt(),
                  regels - 1);
    }
}
