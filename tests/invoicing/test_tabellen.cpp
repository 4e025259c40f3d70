// The rows an invoice run leaves behind, and the invoicing constants, as a new company holds them.
#include "data/tables.h"
#include "invoicing/invoicing.h"
#include "platform/db/errors.h"
#include "support/schemacheck.h"

#include <gtest/gtest.h>

class FactureringTabellen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        rix::data::registerTables();
        rix::invoicing::registerTables();
        company = std::make_unique<rix::test::ScratchCompany>();
    }
    std::unique_ptr<rix::test::ScratchCompany> company;
};

TEST_F(FactureringTabellen, ANewCompanyHoldsEveryTableAsDefined)
{
    for (const char* tabel : {"DoorbDeb", "DoorbGbr", "OSDEBAR", "OSDEBAG", "zending", "AanvBkn"})
        EXPECT_EQ(rix::test::schemaVerschillen(*company->db, tabel), QStringList()) << tabel;
}

// Writers find or create a row on the whole key; the key must refuse a second one.
TEST_F(FactureringTabellen, FindOrCreateKeysAreUnique)
{
    for (const char* sql :
         {"INSERT INTO DoorbDeb (Faktnr, Debnr) VALUES (100, 7)",
          "INSERT INTO DoorbGbr (Rekeningnummer, Faktdatum, Periode, Boekjaar, Volgnr) "
          "VALUES ('8000', '2026-03-01', 3, 2026, 1)",
          "INSERT INTO zending (Jaartal, ZendingNr, InkoopVerkoop, Faktuurnr, DebnrCrednr) "
          "VALUES (2026, 121, 'V', 100, 7)",
          "INSERT INTO OSDEBAR (Debnr, ArtKode, BoekJaar, Periode) VALUES (7, 1, 2026, 3)"}) {
        company->db->Execute(QString::fromUtf8(sql));
        EXPECT_THROW(company->db->Execute(QString::fromUtf8(sql)), rix::db::KeyViolationError)
            << sql;
    }
}
