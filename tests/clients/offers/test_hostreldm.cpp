// THostrelDM: the calculated fields orders and offers share, their display, and the highest
// offer number.
#include "clients/offers/hostredm.h"
#include "fixture.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/table.h"

#include <memory>

using HostrelDMTest = HostrelTest;

// Tests the data module without a window: each test seeds rows, makes a THostrelDM on the order
// database and the company database, opens the tables it needs with Openen() and reads fields as
// text. That text covers both the calculation and the formatting. Order lines and offer lines go
// through the same list of expectations, so the two can't drift apart unnoticed. The last test
// covers the offer number query, including a failing one.
TEST_F(HostrelDMTest, LinesComputeAreaAndAmountAlikeForOrdersAndOffers)
{
    for (bool offerte : {false, true}) {
        SCOPED_TRACE(offerte ? "offerte" : "order");
        auto kop = offerte ? seed->hostrelOfferte(5, 1200) : seed->hostrelOrder(5, 1200);
        // The lines differ in how the price is worked out: per m2, a text line without a quantity,
        // a fixed RegelPrijs, per m1 with a discount, and per piece. Their order must match that
        // of the expected values below.
        kop.regel(10, 2, 50, {{"PrijsEenheid", "m2"}, {"Lengte", 120.5}, {"Breedte", 80}})
            .regel(0, 0, 0,
                   {{"IsTekst", "T"}, {"Tekst", "Levering in week 3"}, {"Aantal", QVariant()}})
            .regel(10, 3, 0,
                   {{"RegelPrijs", 250},
                    {"Lengte", 100},
                    {"Breedte", 100},
                    {"KortingsPercentage", 10}})
            .regel(10, 3, 10,
                   {{"PrijsEenheid", "m1"}, {"Lengte", 250.05}, {"KortingsPercentage", 10}})
            .regel(10, 2.5, 4, {{"PrijsEenheid", "Stuks"}, {"Lengte", 0}, {"Breedte", 80}});

        THostrelDM dm(&db(), Hoofddatamodule->RixBedrijfDatabase);
        rix::db::Table* regels = offerte ? dm.TableOffRgl : dm.TableFactRgl;
        dm.Openen({regels});
        struct Verwacht {
            QString bedrag, oppervlak, totaal, aantal;
        };
        const Verwacht verwacht[] = {
            {"97,00", "0,97", "1,94", "2"}, // 121 x 80: 96.8 up to 97 dm2
            {"", "", "", ""},
            {"250,00", "1", "3", "3"},
            {"67,50", "", "", "3"},
            {"10,00", "", "", "2,50"},
        };
        regels->First();
        for (const Verwacht& v : verwacht) {
            SCOPED_TRACE(regels->RecNo());
            ASSERT_FALSE(regels->Eof());
            EXPECT_EQ(regels->FieldByName("Bedrag")->DisplayText(), v.bedrag);
            EXPECT_EQ(regels->FieldByName("Oppervlak")->AsString(), v.oppervlak);
            EXPECT_EQ(regels->FieldByName("TotaalOpperVlak")->AsString(), v.totaal);
            EXPECT_EQ(regels->FieldByName("Aantal")->DisplayText(), v.aantal);
            regels->Next();
        }
        EXPECT_TRUE(regels->Eof());
        dm.Openen({regels}); // open already: nothing happens
        regels->First();
        // The field keeps the length as entered, although the area was worked out with 121.
        EXPECT_EQ(regels->FieldByName("Lengte")->DisplayText(), "120,5");
        EXPECT_EQ(regels->FieldByName("ValutaPrijs")->DisplayText(), "50,00");
    }
}

TEST_F(HostrelDMTest, HeadersShowPostcodeAndPlaceAndTheCompanysPlaceWithTheDate)
{
    seed->hostrelOrder(1, 1200,
                       {{"VerzendPostKode", "3511 AB"},
                        {"VerzendPlaats", "Utrecht"},
                        {"DebiteurPlaats", "Zeist"}});
    THostrelDM dm(&db(), Hoofddatamodule->RixBedrijfDatabase);
    dm.Openen({dm.TableFactHfd});
    EXPECT_EQ(dm.TableFactHfd->FieldByName("PcPlaatsAfl")->AsString(), "3511 AB  Utrecht");
    // Only a place was seeded for the debtor, so it must appear without the two spaces that
    // otherwise follow the postcode.
    EXPECT_EQ(dm.TableFactHfd->FieldByName("PcPlaatsDeb")->AsString(), "Zeist");
    EXPECT_EQ(dm.TableFactHfd->FieldByName("DatumPlaats")->AsString(), "Utrecht, 15  juni  2026");
}

TEST_F(HostrelDMTest, EveryDatasetOpensWithItsLinks)
{
    seed->debiteur(1200, "Jansen BV")
        .hostrelArtikel(10, "Plaat", 5)
        .hostrelOrder(1, 1200)
        .regel(10, 1, 5);
    THostrelDM dm(&db(), Hoofddatamodule->RixBedrijfDatabase);
    dm.Openen({dm.TableFactAanvArt, dm.TableDebprs, dm.TableAanvDebp, dm.TableDEBKRTAR,
               dm.TableDEBKRTAG, dm.TableAssld, dm.TableOffDebprs, dm.TableOffRgl, dm.TableAanvArt,
               dm.TableLstNum, dm.TableValuta, dm.TableLanden, dm.TableAanvBkn,
               dm.TableBedrijfsConstanten, dm.TableTempDDeb, dm.TableTempDGbr, dm.TableOSDEBAR,
               dm.TableOSDEBAG});
    EXPECT_EQ(dm.TableDebprs->FieldByName("Naam1")->AsString(), "Jansen BV");
    // TableFactArtikel isn't in the list given to Openen(), yet it must be open by now and stand
    // on the article of the order line.
    EXPECT_EQ(dm.TableFactArtikel->FieldByName("Omschrijving")->AsString(), "Plaat");
    EXPECT_EQ(dm.TableBedrijfsConstanten->FieldByName("Nummer")->AsInteger(), 1);
}

TEST_F(HostrelDMTest, HighestOfferNumberIsZeroWhenEmptyAndAFailureReachesTheCaller)
{
    THostrelDM dm(&db(), Hoofddatamodule->RixBedrijfDatabase);
    EXPECT_EQ(dm.HoogsteOfferteNummer(), 0);
    // The highest number is seeded in the middle, so neither the first nor the last row would give
    // the right answer.
    seed->hostrelOfferte(4, 1200).bedrijf().hostrelOfferte(17, 1200).bedrijf().hostrelOfferte(9,
                                                                                              1200);
    EXPECT_EQ(dm.HoogsteOfferteNummer(), 17);
    // The query must be closed after each call, whether it succeeds or, as below, throws.
    EXPECT_FALSE(dm.QueryHoogsteOfferteNummer->Active());

    // Without the table the call has to throw; returning 0 would look the same as having no offers
    // yet.
    db().Execute("DROP TABLE offhfdHo");
    EXPECT_THROW(dm.HoogsteOfferteNummer(), rix::db::DatabaseError);
    EXPECT_FALSE(dm.QueryHoogsteOfferteNummer->Active());
}
