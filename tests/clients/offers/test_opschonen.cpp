// The invoice history cleaning under variant "5" takes the made-to-measure orders: invoiced ones
// dated before the day go with their lines, the others stay.
#include "fixture.h"
#include "invoicing/ondopsch_regels.h"
#include "platform/db/database.h"

using HostrelOpschonen = HostrelTest;

TEST_F(HostrelOpschonen, InvoicedOrdersBeforeTheDayGoWithTheirLines)
{
    seed->hostrelOrder(1, 1200, {{"Status", 3}, {"FactuurDatum", QDate(2025, 12, 31)}})
        .regel(10, 1, 5)
        .regel(10, 2, 5)
        .bedrijf()
        .hostrelOrder(2, 1200, {{"Status", 3}, {"FactuurDatum", QDate(2026, 1, 1)}})
        .regel(10, 1, 5)
        .bedrijf()
        .hostrelOrder(3, 1200, {{"Status", 2}})
        .regel(10, 1, 5);
    const auto t = rix::invoicing::opschoonTabellen(5);
    EXPECT_EQ(t.kop, "fcthfdHo");
    EXPECT_EQ(rix::invoicing::OpschonenAantal(db(), t, QDate(2026, 1, 1)), 1);
    EXPECT_EQ(rix::invoicing::Opschonen(db(), t, QDate(2026, 1, 1)), 1);
    EXPECT_EQ(seed->aantal("fcthfdHo"), 2);
    EXPECT_EQ(seed->aantal("fctrglHo"), 2);
    EXPECT_EQ(db().SelectValue("SELECT COUNT(*) AS n FROM fctrglHo WHERE Nummer = 1").toInt(), 0);
}
