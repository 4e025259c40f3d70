// The invoicing tables as a new company holds them: orders and their history, counters,
// articles and code tables, the rows an invoice run leaves behind, and the constants.
#include "data/tables.h"
#include "invoicing/invoicing.h"
#include "platform/db/catalogue.h"
#include "platform/db/errors.h"
#include "support/schemacheck.h"

#include <gtest/gtest.h>

using rix::db::Catalogue;
using rix::db::FieldType;

// Compares the tables of a newly made company with the catalogue, and the catalogue with the
// names, types and sizes that other code counts on. SetUp registers the definitions and then
// builds a scratch company from them, so every test starts with its own database. The later tests
// go on to behaviour: history tables that match their order tables, template rows that arrive
// together with a table, and keys that refuse a duplicate.
class FactureringTabellen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both registrations have to come before the company is made, because its tables are
        // created from what the catalogue holds at that moment.
        rix::data::registerTables();
        rix::invoicing::registerTables();
        company = std::make_unique<rix::test::ScratchCompany>();
    }
    std::unique_ptr<rix::test::ScratchCompany> company;
};

TEST_F(FactureringTabellen, ANewCompanyHoldsEveryTableAsDefined)
{
    // schemaVerschillen returns the differences as texts, so an empty list means that the table
    // agrees and a failure shows what is different.
    for (const char* tabel :
         {"DoorbDeb", "DoorbGbr", "OSDEBAR", "OSDEBAG", "zending",  "AanvBkn", "facthfd", "factrgl",
          "HFacthfd", "HFactrgl", "LstNum",  "AflCond", "FactText", "AanvArt", "ArtEan",  "AanvAgn",
          "Nzi",      "magz",     "rts",     "assld",   "verzadr",  "tekstrgl"})
        EXPECT_EQ(rix::test::schemaVerschillen(*company->db, tabel), QStringList()) << tabel;
}

// Readers and the moves to history name these fields; their sizes decide what a code can hold.
TEST_F(FactureringTabellen, FieldsKeysAndIndexesAreThoseTheReadersName)
{
    struct Veld {
        const char* tabel;
        const char* veld;
        FieldType type;
        int size;
    };
    // Only text fields have a size; for the other types, memo included, the catalogue gives 0. A
    // size given here is the longest value that fits, such as 13 characters for an EAN code.
    for (const Veld& v : {Veld{"facthfd", "ZoekKodeDebiteur", FieldType::Text, 6},
                          Veld{"facthfd", "ValutaOmschrijving", FieldType::Text, 45},
                          Veld{"facthfd", "KopTekst", FieldType::Memo, 0},
                          Veld{"facthfd", "NZILijst", FieldType::Memo, 0},
                          Veld{"facthfd", "KortingFactuur", FieldType::Float, 0},
                          Veld{"factrgl", "ValutaPrijs", FieldType::Money, 0},
                          Veld{"factrgl", "Aantal", FieldType::Float, 0},
                          Veld{"factrgl", "Tekst", FieldType::Text, 132},
                          Veld{"factrgl", "NZIKode", FieldType::Text, 15},
                          Veld{"factrgl", "ArtNrAlpha", FieldType::Text, 8},
                          Veld{"AanvArt", "VerkoopPrijs", FieldType::Money, 0},
                          Veld{"AanvArt", "AktiePrijs", FieldType::Money, 0},
                          Veld{"AanvArt", "SpaarPunten", FieldType::Float, 0},
                          Veld{"AanvArt", "NZIKode", FieldType::Text, 15},
                          Veld{"AanvArt", "AktieTot", FieldType::Date, 0},
                          Veld{"ArtEan", "EANProdKode", FieldType::Text, 13},
                          Veld{"AanvAgn", "NZIKode", FieldType::Text, 15},
                          Veld{"Nzi", "Kode", FieldType::Text, 15},
                          Veld{"rts", "Omschrijving", FieldType::Text, 40},
                          Veld{"tekstrgl", "Kode", FieldType::Text, 2},
                          Veld{"AflCond", "Omschrijving", FieldType::Text, 20},
                          Veld{"FactText", "Subtotaal", FieldType::Text, 30},
                          Veld{"AanvBkn", "BTWNummerEigen", FieldType::Text, 20}}) {
        const rix::db::FieldDef* f = Catalogue::find(v.tabel)->field(v.veld);
        // Stops before the pointer is used. The table lookup above has no such check, so a
        // misspelt table name in the list ends in a null pointer and not in a readable failure.
        ASSERT_NE(f, nullptr) << v.tabel << "." << v.veld;
        EXPECT_EQ(f->type, v.type) << v.tabel << "." << v.veld;
        EXPECT_EQ(f->size, v.size) << v.tabel << "." << v.veld;
    }
    // A new field changes these counts. One added to facthfd or factrgl has to be added to the
    // history table as well, at the same position.
    EXPECT_EQ(Catalogue::find("facthfd")->fields.size(), 37);
    EXPECT_EQ(Catalogue::find("factrgl")->fields.size(), 17);
    EXPECT_EQ(Catalogue::find("AanvArt")->fields.size(), 25);
    // The stored assortment keeps no description: it is looked up when shown.
    EXPECT_EQ(Catalogue::find("assld")->fields.size(), 3);

    struct Index {
        const char* tabel;
        const char* naam;
        QStringList velden;
    };
    // The order of the fields counts, since an index serves lookups on its leading fields:
    // AfleverDebIdx starts with the delivery date, DebiteurIndex with the debtor. DebiteurIndex
    // and FactuurIndex have the same fields, but both names must exist because indexes are looked
    // up by name.
    for (const Index& ix :
         {Index{"facthfd", "DebiteurIndex", {"DebiteurNummer", "Nummer"}},
          Index{"facthfd", "PakbonNummerIndex", {"PakbonNummer"}},
          Index{"facthfd", "FactuurIndex", {"DebiteurNummer", "Nummer"}},
          Index{"facthfd", "AfleverDebIdx", {"Afleverdatum", "DebiteurNummer", "Nummer"}},
          Index{"HFacthfd", "AfleverDebIdx", {"Afleverdatum", "DebiteurNummer", "Nummer"}},
          Index{"factrgl", "PakbonIndex", {"Nummer", "VolgNummer"}},
          Index{"HFactrgl", "PakbonIndex", {"Nummer", "VolgNummer"}},
          Index{"verzadr", "Debiteur", {"DebiteurNummer"}},
          Index{"tekstrgl", "TekstIdx", {"Tekstregel"}}}) {
        const rix::db::IndexDef* i = Catalogue::find(ix.tabel)->index(ix.naam);
        ASSERT_NE(i, nullptr) << ix.tabel << "." << ix.naam;
        EXPECT_EQ(i->fields, ix.velden) << ix.tabel << "." << ix.naam;
    }
}

// Moving an invoice copies every field by its name: the history pair must match field for field.
TEST_F(FactureringTabellen, OrderAndHistoryTablesShareEveryField)
{
    for (auto [huidig, historie] : {std::pair{"facthfd", "HFacthfd"}, {"factrgl", "HFactrgl"}}) {
        const rix::db::TableDef* a = Catalogue::find(huidig);
        const rix::db::TableDef* b = Catalogue::find(historie);
        // Guards the loop below, which uses one index for both lists.
        ASSERT_EQ(a->fields.size(), b->fields.size()) << historie;
        for (qsizetype i = 0; i < a->fields.size(); ++i) {
            // Compared position by position, so the same fields in another order fail too.
            EXPECT_EQ(a->fields[i].name, b->fields[i].name) << historie;
            EXPECT_EQ(a->fields[i].type, b->fields[i].type) << a->fields[i].name.toStdString();
            // A shorter text field in the history could not hold every value of the order.
            EXPECT_EQ(a->fields[i].size, b->fields[i].size) << a->fields[i].name.toStdString();
        }
        // With the same key, a number already in the history is refused when its order is moved
        // there.
        EXPECT_EQ(a->primaryKey, b->primaryKey) << historie;
        ASSERT_EQ(a->indexes.size(), b->indexes.size()) << historie;
        // Only the fields are compared here, not the names of the indexes.
        for (qsizetype i = 0; i < a->indexes.size(); ++i)
            EXPECT_EQ(a->indexes[i].fields, b->indexes[i].fields) << historie;
    }
}

// The counters, the delivery conditions that have an effect and the Dutch captions are there
// from the start, in a new company and in an older one that lacked the tables.
TEST_F(FactureringTabellen, TemplateRowsComeWithTheTable)
{
    // Run three times on the same database; wanneer tells in a failure which of the three moments
    // went wrong.
    auto controleer = [](rix::db::Database& db, const char* wanneer) {
        EXPECT_EQ(db.SelectValue("SELECT COUNT(*) AS n FROM LstNum").toInt(), 1) << wanneer;
        // Both counters start at 0, so their sum is 0 too.
        EXPECT_EQ(db.SelectValue("SELECT LaatsteFactNr + LaatsteOrdNr AS n FROM LstNum").toInt(), 0)
            << wanneer;
        EXPECT_EQ(db.SelectValue("SELECT COUNT(*) AS n FROM AflCond").toInt(), 4) << wanneer;
        // Read together with the count above: four rows in all and four with these numbers, so no
        // other condition is present.
        EXPECT_EQ(db.SelectValue("SELECT COUNT(*) AS n FROM AflCond WHERE Nummer IN (1, 2, 8, 9)")
                      .toInt(),
                  4)
            << wanneer;
        EXPECT_EQ(
            db.SelectValue("SELECT COUNT(*) AS n FROM AflCond WHERE Omschrijving IS NULL").toInt(),
            0)
            << wanneer;
        EXPECT_EQ(db.SelectValue("SELECT Totaal FROM FactText WHERE Taal = 'Ned'").toString(),
                  QStringLiteral("Totaal"))
            << wanneer;
    };
    controleer(*company->db, "nieuw");

    // Dropping the tables imitates an older company that never had them.
    for (const char* tabel : {"LstNum", "AflCond", "FactText"})
        company->db->DropTable(tabel);
    // Creating a missing table must also fill it, otherwise the counters and captions would be
    // absent after an upgrade.
    company->db->CreateMissingTables();
    controleer(*company->db, "ouder bedrijf");
    // A table that is already there gets no second set.
    company->db->CreateMissingTables();
    // A second set would show at once as two rows in LstNum and eight in AflCond.
    controleer(*company->db, "nogmaals");
}

// Writers find or create a row on the whole key; the key must refuse a second one.
TEST_F(FactureringTabellen, FindOrCreateKeysAreUnique)
{
    // Each statement fills the key fields and leaves the rest empty, so nothing but the key can
    // make the repeat fail.
    for (const char* sql :
         {"INSERT INTO DoorbDeb (Faktnr, Debnr) VALUES (100, 7)",
          "INSERT INTO DoorbGbr (Rekeningnummer, Faktdatum, Periode, Boekjaar, Volgnr) "
          "VALUES ('8000', '2026-03-01', 3, 2026, 1)",
          "INSERT INTO zending (Jaartal, ZendingNr, InkoopVerkoop, Faktuurnr, DebnrCrednr) "
          "VALUES (2026, 121, 'V', 100, 7)",
          "INSERT INTO OSDEBAR (Debnr, ArtKode, BoekJaar, Periode) VALUES (7, 1, 2026, 3)",
          "INSERT INTO factrgl (Nummer, VolgNummer) VALUES (5, 1)",
          "INSERT INTO HFacthfd (Nummer) VALUES (5)", "INSERT INTO AanvArt (Kode) VALUES (10)",
          "INSERT INTO Nzi (Kode) VALUES ('A')"}) {
        // The first insert must succeed; an exception here means that the row itself is not
        // accepted, which is a different failure from a missing key.
        company->db->Execute(QString::fromUtf8(sql));
        // The exact exception type matters: another database error would not prove that the key is
        // what refused the row.
        EXPECT_THROW(company->db->Execute(QString::fromUtf8(sql)), rix::db::KeyViolationError)
            << sql;
    }
}
