// Relations seeded with the rows of their own the invoicing reads.
#include "data/tables.h"
#include "masterdata/masterdata.h"
#include "support/bedrijf.h"
#include "support/schemacheck.h"

#include <gtest/gtest.h>

// Seeds a scratch company with one representative and two debtors through the chained builder,
// then queries the database for what that left behind.
TEST(StamgegevensSeeden, ADebtorComesWithItsInvoicingRowAndRepresentative)
{
    rix::data::registerTables();
    rix::masterdata::registerTables();
    rix::test::ScratchCompany company;
    rix::test::Bedrijf b(*company.db);
    b.vertegenwoordiger(3, QStringLiteral("De Vries"))
        .debiteur(45, QStringLiteral("Jansen BV"), {{"Vertegenwoordigerkode", 3}})
        .debiteur(46, QStringLiteral("Pietersen"));

    // No call above names AanvDebp: each debtor must bring its own row, so two debtors give two
    // rows.
    EXPECT_EQ(b.aantal(QStringLiteral("AanvDebp")), 2);
    // Both joins are inner joins, so a missing AanvDebp row or an unresolved code 3 would give no
    // name.
    EXPECT_EQ(company.db
                  ->SelectValue(QStringLiteral(
                      "SELECT v.Naam FROM Debprs d JOIN Vertegnw v ON v.Kode = "
                      "d.Vertegenwoordigerkode JOIN AanvDebp a ON a.DebiteurNummer = "
                      "d.DebiteurNummer WHERE d.DebiteurNummer = 45"))
                  .toString(),
              QStringLiteral("De Vries"));
}
