/*
 * Checks how table definitions in the catalogue and tables in a real database keep in step:
 * matching names, reading a structure back, creating, dropping and emptying tables, and opening a
 * company or a table that is missing. The catalogue is shared by the whole process, so a test that
 * registers a table of its own removes it at the end. Tables dropped from the database need no
 * such care, as the next test starts in a new folder.
 */
#include "dbfixture.h"
#include "platform/db/backend.h"

namespace rix::db::test
{

using CatalogueTest = DbTest;

TEST_F(CatalogueTest, NamesMatchWithoutCaseOrExtension)
{
    // The last spelling combines lower case, an extension and outer blanks, and must still lead to
    // Debprs.
    for (const char* name : {"Debprs", "debprs", "DEBPRS.DB", "Debprs.db", " debprs.Db "}) {
        SCOPED_TRACE(name);
        const TableDef* def = Catalogue::find(name);
        ASSERT_NE(def, nullptr);
        EXPECT_EQ(def->name, "Debprs");
        EXPECT_TRUE(db->TableExists(name));
    }
    EXPECT_EQ(Catalogue::find("Debprs2"), nullptr);
    EXPECT_FALSE(db->TableExists("Debprs2"));
}

TEST_F(CatalogueTest, StructureReadsBackAsDefined)
{
    const TableDef* def = Catalogue::find("debprs.db");
    const TableDef back = db->TableStructure("DEBPRS");
    ASSERT_EQ(back.fields.size(), def->fields.size());
    for (int i = 0; i < def->fields.size(); ++i) {
        SCOPED_TRACE(def->fields[i].name.toStdString());
        EXPECT_EQ(back.fields[i].name, def->fields[i].name);
        EXPECT_EQ(back.fields[i].type, def->fields[i].type);
        EXPECT_EQ(back.fields[i].required, def->fields[i].required);
        if (def->fields[i].type == FieldType::Text) {
            EXPECT_EQ(back.fields[i].size, def->fields[i].size);
        }
    }
    EXPECT_EQ(back.primaryKey, def->primaryKey);
    // Debprs defines two indexes, so an index the engine keeps for the primary key must not be
    // listed as a third.
    ASSERT_EQ(back.indexes.size(), 2);
    const IndexDef* naam = back.index("naamindex");
    ASSERT_NE(naam, nullptr);
    EXPECT_EQ(naam->fields, QStringList{"Naam"});
    EXPECT_TRUE(naam->caseInsensitive);
    EXPECT_FALSE(naam->descending);
    EXPECT_TRUE(back.index("SaldoIndex")->descending);
}

TEST_F(CatalogueTest, AutoIncrementKeyReadsBackAndNumbers)
{
    TableDef def{"Teller", {autoIncField("Nr"), textField("Tekst", 5)}, {"Nr"}, {}};
    // CreateTable works from the definition it is given, so the table reads back before the
    // catalogue knows its name.
    db->CreateTable(def);
    EXPECT_EQ(db->TableStructure("teller").fields[0].type, FieldType::AutoInc);
    Catalogue::add(def);
    Table t(db.get(), "Teller.DB");
    t.Open();
    for (const char* s : {"a", "b"}) {
        t.Append();
        t.FieldByName("Tekst")->SetAsString(s);
        t.Post();
    }
    // Nr was not set for either row: the engine numbers them 1 and 2, and after Post the cursor's
    // row already holds the new number.
    EXPECT_EQ(t.FieldByName("Nr")->AsInteger(), 2);
    // Left registered, the name would make Catalogue::add throw if this test ran again in the same
    // process.
    Catalogue::remove("Teller");
}

TEST_F(CatalogueTest, CreateMissingDropAndEmpty)
{
    db->DropTable("Regel.db");
    EXPECT_FALSE(db->TableExists("Regel"));
    EXPECT_THROW(db->DropTable("Regel"), TableMissingError);
    // The result names just the tables that had to be made, so a second call returns an empty
    // list.
    EXPECT_EQ(db->CreateMissingTables(), QStringList{"Regel"});
    EXPECT_TRUE(db->TableExists("regel"));
    EXPECT_TRUE(db->CreateMissingTables().isEmpty());

    addRelation(1, "A");
    addRelation(2, "B");
    db->EmptyTable("Debprs.DB");
    EXPECT_EQ(db->SelectValue("SELECT COUNT(*) AS n FROM Debprs").toInt(), 0);
    EXPECT_TRUE(db->TableExists("Debprs"));

    // work tables are not part of a company
    EXPECT_FALSE(db->TableExists("Temptab"));
}

// A workstation opening the company while another writes its tables: the tables and indexes
// are all there, so the opening waits for nobody (the server locks a table for CREATE INDEX
// even when the index exists, and the opening's transaction held those locks against the
// writer's).
TEST_F(CatalogueTest, CreatingWhatIsMissingWaitsForNoWriterWhenNothingIsMissing)
{
    if (!Backend::onServer())
        GTEST_SKIP() << "SQLite's writers take turns for the whole database";
    Database other("ANDER");
    other.SetPath(folder.path());
    other.Open();
    // Stays open to the end of the test and is not committed; it is destroyed before the
    // connection it uses, which was declared earlier.
    Transaction schrijft(other);
    // Changes no value, yet PostgreSQL locks the rows and the table for it until the transaction
    // ends.
    other.Execute("UPDATE Debprs SET Naam = Naam");
    // Both connections run in this one thread, so a wait for the writer would not end by itself;
    // the timeout turns it into an error after two seconds.
    db->Execute("SET lock_timeout = '2s'");
    EXPECT_TRUE(db->CreateMissingTables().isEmpty());
    db->Execute("SET lock_timeout = 0");
}

TEST_F(CatalogueTest, OpeningAMissingTableIsTyped)
{
    db->DropTable("Hfd");
    Table t(db.get(), "Hfd.DB");
    try {
        t.Open();
        FAIL() << "opened a missing table";
    } catch (const TableMissingError& e) {
        EXPECT_TRUE(e.message().startsWith("Table does not exist."));
        // The error carries the plain table name, although the table was opened as Hfd.DB.
        EXPECT_EQ(e.table(), "Hfd");
    }
    Table unknown(db.get(), "NietBestaand.db");
    EXPECT_THROW(unknown.Open(), TableMissingError);
}

TEST_F(CatalogueTest, RepointingClosesDatasetsAndOpensTheOtherFolder)
{
    addRelation(7, "Zeven");
    Table t(db.get(), "Debprs");
    t.Open();
    rix::test::TempFolder other;
    // A new path closes the datasets as well as the database, so both are opened again below, and
    // the new folder has no tables until they are created.
    db->SetPath(other.path());
    EXPECT_FALSE(t.Active());
    db->Open();
    db->CreateCompanyTables();
    t.Open();
    EXPECT_EQ(t.RecordCount(), 0);
    db->SetPath(folder.path());
    db->Open();
    t.Open();
    EXPECT_EQ(t.FieldByName("Naam")->AsString(), "Zeven");
}

TEST_F(CatalogueTest, MissingFolderCannotBeOpened)
{
    Database other;
    other.SetPath(folder.file("bestaat-niet"));
    EXPECT_THROW(other.Open(), DatabaseError);
}

TEST(CatalogueRegistration, ASecondDefinitionOfANameIsRefused)
{
    Catalogue::add(TableDef{"Dubbel", {intField("Kode")}, {"Kode"}, {}});
    // This spelling comes down to the same name as Dubbel, and the refusal must leave the first
    // definition in place, with Kode still an integer.
    EXPECT_THROW(Catalogue::add(TableDef{"dubbel.DB", {textField("Kode", 3)}, {"Kode"}, {}}),
                 std::logic_error);
    EXPECT_EQ(Catalogue::find("Dubbel")->fields.first().type, FieldType::Integer);
    Catalogue::remove("Dubbel");
}

} // namespace rix::db::test
