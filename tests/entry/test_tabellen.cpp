// The till-receipt link tables, as a new company holds them.
#include "data/tables.h"
#include "entry/entry.h"
#include "platform/db/errors.h"
#include "support/schemacheck.h"

#include <gtest/gtest.h>

TEST(InvoerTabellen, ReceiptLinksAreNumberedWithinTheirBookingLine)
{
    rix::data::registerTables();
    rix::entry::registerTables();
    rix::test::ScratchCompany company;
    for (const char* tabel : {"InvBnVrk", "InvBnInk", "InvBnGr"})
        EXPECT_EQ(rix::test::schemaVerschillen(*company.db, tabel), QStringList()) << tabel;

    const QString insert = QStringLiteral(
        "INSERT INTO InvBnGr (Dagboekkode, Boekjaar, Periode, Mutatienr, Mutatievolgnr, "
        "VolgnrBon, Bonnummer) VALUES (3, 2026, 1, 12, 1, ?, ?)");
    company.db->Execute(insert, {1, 500});
    company.db->Execute(insert, {2, 500}); // one receipt may be spread over two links
    EXPECT_THROW(company.db->Execute(insert, {2, 501}), rix::db::KeyViolationError);
}
