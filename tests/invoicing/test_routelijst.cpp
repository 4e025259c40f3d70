// The route list: every debtor of a route with its orders of the chosen delivery date.
#include "fixture.h"
#include "invoicing/afdroute_regels.h"

#include <gtest/gtest.h>

using RouteLijst = FactureringTest;

TEST_F(RouteLijst, EveryDebtorOfTheRouteInRouteOrderWithItsOrdersOfTheDate)
{
    seed->rij(QStringLiteral("rts"), {{"Kode", 1}, {"Omschrijving", "Noord"}})
        .rij(QStringLiteral("rts"), {{"Kode", 2}, {"Omschrijving", "Zuid"}})
        .debiteur(1200, QStringLiteral("Jansen"))
        .debiteur(1300, QStringLiteral("Pietersen"));
    db().Execute(QStringLiteral("UPDATE AanvDebp SET RouteKode = 1, VolgNummerInRoute = 2 "
                                "WHERE DebiteurNummer = 1200"));
    db().Execute(QStringLiteral("UPDATE AanvDebp SET RouteKode = 1, VolgNummerInRoute = 1 "
                                "WHERE DebiteurNummer = 1300"));
    seed->order(1, 1200, {{"Afleverdatum", vandaag}, {"VerzendAdres", "Dorpsstraat 1"}});
    seed->order(2, 1300, {{"Afleverdatum", vandaag}, {"VerzendAdres", "Kerkpad 2"}, {"Status", 3}});
    seed->order(3, 1300, {{"Afleverdatum", vandaag.addDays(1)}, {"VerzendAdres", "Kerkpad 2"}});

    auto doc = rix::invoicing::routeLijst(db(), vandaag);
    ASSERT_EQ(doc.pages.size(), 1u);
    EXPECT_EQ(teksten(doc, "Omschrijving"), (QStringList{"Noord", "Zuid"}));
    // route order: Pietersen (1) before Jansen (2); an invoiced order stays listed
    EXPECT_EQ(teksten(doc, "Nummer"), (QStringList{"2", "1"}));
    // without a date every order
    doc = rix::invoicing::routeLijst(db(), std::nullopt);
    EXPECT_EQ(teksten(doc, "Nummer"), (QStringList{"2", "3", "1"}));
}
