// The books seeded straight into a company, as the processing and report tests set them up.
#include "data/tables.h"
#include "platform/db/errors.h"
#include "processing/processing.h"
#include "support/bedrijf.h"
#include "support/schemacheck.h"

#include <gtest/gtest.h>

// Seeds a small set of books through chained Bedrijf calls and reads them back with SQL, so that
// the sums and counts show in which columns the values landed. Both registrations run before the
// company is made. The last insert depends on the first one: it repeats the account, date,
// document and Volgnr, and the key must refuse it.
TEST(VerwerktSeeden, MutationsAndHistoryReadBackPerInvoice)
{
    rix::data::registerTables();
    rix::processing::registerTables();
    rix::test::ScratchCompany company;
    rix::test::Bedrijf b(*company.db);
    const QDate maart(2026, 3, 2);
    // The credits of 100 and 21 together meet the debit of 121. This first row and the refused one
    // at the end name no Volgnr, so both get the same value and collide.
    b.mutatie(QStringLiteral("8000"), maart, 2026001, {10, 2026, 3}, QStringLiteral("C"), 100.00)
        .mutatie(QStringLiteral("1600"), maart, 2026001, {10, 2026, 3}, QStringLiteral("C"), 21.00,
                 {{"Volgnr", 1}, {"BTWKode", 2}})
        .mutatie(QStringLiteral("1300"), maart, 2026001, {10, 2026, 3}, QStringLiteral("D"), 121.00,
                 {{"Volgnr", 2}})
        .debiteurHistorie(45, 2026001, 1, maart, 121.00)
        .debiteurHistorie(45, 2026001, 2, maart.addDays(14), -121.00)
        .crediteurHistorie(300, 77, 1, maart, 80.00)
        .rij(QStringLiteral("HmHfVkIk"), {{"Type", "V"}, {"DagBoekkode", 10}, {"Mutatienr", 1}});

    rix::db::Database& db = *company.db;
    EXPECT_DOUBLE_EQ(db.SelectValue(QStringLiteral("SELECT SUM(CASE WHEN Type = 'D' THEN BedragNL "
                                                   "ELSE -BedragNL END) FROM gmmut"))
                         .toDouble(),
                     0.0)
        << "the booking balances";
    EXPECT_EQ(db.SelectValue(QStringLiteral("SELECT COUNT(*) FROM gmmut WHERE Dagboekkode = 10 "
                                            "AND Boekjaar = 2026 AND Periode = 3"))
                  .toInt(),
              3);
    // The second history row is booked negative, so 121 - 121 leaves nothing outstanding.
    EXPECT_DOUBLE_EQ(
        db.SelectValue(QStringLiteral("SELECT SUM(HdBedr) FROM DebHist WHERE HdDebnr = 45"))
            .toDouble(),
        0.0)
        << "invoice and payment cancel out";
    EXPECT_EQ(b.aantal(QStringLiteral("CredHist")), 1);
    EXPECT_EQ(b.aantal(QStringLiteral("HmHfVkIk")), 1);
    // The key of the mutations holds: the same Volgnr twice is refused.
    EXPECT_THROW(
        b.mutatie(QStringLiteral("8000"), maart, 2026001, {10, 2026, 3}, QStringLiteral("C"), 1.00),
        rix::db::KeyViolationError);
}
