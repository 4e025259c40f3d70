// The master-data tables this folder defines, as a new company holds them.
#include "data/tables.h"
#include "masterdata/masterdata.h"
#include "platform/db/backend.h"
#include "support/schemacheck.h"

#include <gtest/gtest.h>

TEST(StamgegevensTabellen, ANewCompanyHoldsEveryTableAsDefined)
{
    rix::data::registerTables();
    rix::masterdata::registerTables();
    rix::test::ScratchCompany company;
    for (const char* tabel : {"Vertegnw", "AanvDebp"})
        EXPECT_EQ(rix::test::schemaVerschillen(*company.db, tabel), QStringList()) << tabel;
    // The route list reads the debtors of one route in their order within it: SQLite's own
    // proof that the index serves that order (the server's index is in the schema above).
    if (rix::db::Backend::onServer())
        return;
    company.db->Execute(
        QStringLiteral("INSERT INTO AanvDebp (DebiteurNummer, RouteKode, "
                       "VolgNummerInRoute) VALUES (1, 3, 2), (2, 3, 1), (3, 1, 9)"));
    EXPECT_EQ(company.db->SelectValue(
                  QStringLiteral("SELECT group_concat(DebiteurNummer) FROM (SELECT DebiteurNummer "
                                 "FROM AanvDebp INDEXED BY AanvDebp_RouteIndex WHERE RouteKode = 3 "
                                 "ORDER BY RouteKode, VolgNummerInRoute)")),
              QStringLiteral("2,1"));
}
