// A table brought to a new definition (the table update) and SQLite files read directly.
#include "dbfixture.h"
#include "platform/db/backend.h"
#include "platform/db/sqlitefile.h"

namespace rix::db::test
{

namespace
{

// Rebuilds a small table to new definitions and checks what is stored afterwards, then writes and
// reads an SQLite file through SqliteFile alone. artikelen() gives the definition the fixture
// creates; most rebuild cases alter a copy of it, pass that to RebuildTable and read rows back as
// text with rij(). Rebuilds that must fail run inside a transaction, and their checks come after
// the rollback. The SqliteFile case uses no fixture database, just a file in a temporary folder.
TableDef artikelen()
{
    return TableDef{"Artikel",
                    {textField("Kode", 10, true), textField("Omschrijving", 40),
                     floatField("Aantal"), moneyField("Prijs"), textField("Maat", 10)},
                    {"Kode"},
                    {IndexDef{"OmsIndex", {"Omschrijving"}, true}}};
}

} // namespace

// The two rows are chosen for conversions: Maat holds "12" in A1 but "L" in B2, so turning it into
// an integer fails on B2 alone, and "Schroef verzinkt" is long enough to be cut.
class RebuildTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A skip in the base SetUp only returns from that function, so without this check the
        // inserts would still run for a skipped test.
        if (IsSkipped())
            return;
        db->CreateTable(artikelen());
        db->Execute("INSERT INTO Artikel (Kode, Omschrijving, Aantal, Prijs, Maat) VALUES "
                    "('A1', 'Schroef verzinkt', 12, 0.15, '12'), "
                    "('B2', 'Moer', 3, 1234.56, 'L')");
    }
    // A missing row gives the single entry "<geen>" and a null gives "<leeg>", so a comparison
    // tells a lost row, a null and an empty text apart.
    QStringList rij(const QString& kode, const QStringList& velden)
    {
        Query t(db.get(), "SELECT * FROM Artikel WHERE Kode = :Kode");
        t.ParamByName("Kode")->SetAsString(kode);
        t.Open();
        if (t.Eof())
            return {"<geen>"};
        QStringList out;
        for (const QString& v : velden)
            out << (t.FieldByName(v)->IsNull() ? QStringLiteral("<leeg>")
                                               : t.FieldByName(v)->AsString());
        return out;
    }
};

TEST_F(RebuildTest, ANewFieldKeepsEveryRowAndTheIndexesTheirNames)
{
    TableDef nieuw = artikelen();
    // Put in the middle on purpose: Aantal, Prijs and Maat each move up one place, so a copy by
    // position would show up in the row compared below.
    nieuw.fields.insert(2, dateField("Datum"));
    nieuw.indexes << IndexDef{"PrijsIndex", {"Prijs"}, false, true};
    // The second round starts from a table that already has the six fields and both indexes.
    for (int keer = 0; keer < 2; ++keer) { // again: the work names are free once more
        db->RebuildTable(nieuw);
        const TableDef gelezen = db->TableStructure("Artikel");
        ASSERT_EQ(gelezen.fields.size(), 6);
        EXPECT_EQ(gelezen.fields[2].type, FieldType::Date);
        ASSERT_EQ(gelezen.indexes.size(), 2);
        EXPECT_TRUE(gelezen.index("OmsIndex") && gelezen.index("OmsIndex")->caseInsensitive);
        EXPECT_TRUE(gelezen.index("PrijsIndex") && gelezen.index("PrijsIndex")->descending);
        EXPECT_EQ(rij("B2", {"Omschrijving", "Aantal", "Prijs", "Datum"}),
                  (QStringList{"Moer", "3", "1234,56", "<leeg>"}));
    }
    // the key still refuses a second row and a new row still goes in
    EXPECT_THROW(db->Execute("INSERT INTO Artikel (Kode) VALUES ('A1')"), KeyViolationError);
    db->Execute("INSERT INTO Artikel (Kode) VALUES ('C3')");
    EXPECT_FALSE(db->TableExists("Artikel_rixwerk"));
}

TEST_F(RebuildTest, ValuesMoveByNameAndConvertOnlyWhereTheyFit)
{
    // case of the names ignored, text cut to the new size, a whole amount into an integer
    TableDef nieuw{"Artikel",
                   {textField("KODE", 10, true), textField("omschrijving", 6), intField("Aantal"),
                    moneyField("Prijs")},
                   {"KODE"},
                   {}};
    // Omschrijving shrinks from 40 to 6, so "Schroef verzinkt" becomes "Schroe"; Maat and OmsIndex
    // are left out of the definition, and dropping Maat with its values raises no error.
    db->RebuildTable(nieuw);
    EXPECT_EQ(rij("A1", {"omschrijving", "Aantal", "Prijs"}),
              (QStringList{"Schroe", "12", "0,15"}));
    EXPECT_EQ(db->TableStructure("Artikel").fields.size(), 4);
}

TEST_F(RebuildTest, AValueThatDoesNotConvertChangesNothing)
{
    struct Geval {
        const char* naam;
        FieldDef veld; // replaces Maat or Aantal
        const char* vervangt;
        bool conversie; // ConversionError, else RequiredFieldError
    };
    // Written before any transaction starts, so each rollback below keeps it and every round
    // expects "2,5".
    db->Execute("UPDATE Artikel SET Aantal = 2.5 WHERE Kode = 'B2'");
    const std::vector<Geval> gevallen = {
        {"tekst naar getal", intField("Maat"), "Maat", true},           // "L"
        {"tekst naar datum", dateField("Maat"), "Maat", true},          // "12"
        {"half getal naar geheel", intField("Aantal"), "Aantal", true}, // 2.5
        {"verplicht maar leeg", textField("Kleur", 5, true), "", false},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        TableDef nieuw = artikelen();
        // An empty name adds the field instead of replacing one. Kleur is required and has no old
        // column to take values from, so the existing rows cannot fill it.
        if (QString(g.vervangt).isEmpty())
            nieuw.fields << g.veld;
        else
            nieuw.fields[nieuw.fieldIndex(g.vervangt)] = g.veld;
        // The caller owns the transaction: the checks below show that a failed rebuild is undone
        // by the rollback, not that RebuildTable restores the table by itself.
        db->StartTransaction();
        if (g.conversie)
            EXPECT_THROW(db->RebuildTable(nieuw), ConversionError);
        else
            EXPECT_THROW(db->RebuildTable(nieuw), RequiredFieldError);
        db->Rollback();
        EXPECT_EQ(db->TableStructure("Artikel").fields.size(), 5);
        EXPECT_EQ(rij("B2", {"Maat", "Aantal"}), (QStringList{"L", "2,5"}));
        EXPECT_FALSE(db->TableExists("Artikel_rixwerk"));
    }
    // a definition without any of the table's fields would lose every row
    db->StartTransaction();
    EXPECT_THROW(db->RebuildTable(TableDef{"Artikel", {intField("Ander")}, {}, {}}),
                 ConversionError);
    db->Rollback();
    EXPECT_EQ(rij("B2", {"Maat"}), QStringList{"L"});
    // text that converts does move: "12" into a number, "L" into a wider text
    db->Execute("UPDATE Artikel SET Maat = '7' WHERE Kode = 'B2'");
    // With "12" and "7" both texts are whole numbers, so the change to an integer that failed on
    // "L" now goes through.
    TableDef nieuw = artikelen();
    nieuw.fields[nieuw.fieldIndex("Maat")] = intField("Maat");
    db->RebuildTable(nieuw);
    EXPECT_EQ(rij("A1", {"Maat"}), QStringList{"12"});
    EXPECT_EQ(rij("B2", {"Maat"}), QStringList{"7"});
}

TEST(SqliteFileTest, WritesAndReadsBackStructureAndRowsOnEitherEngine)
{
    rix::test::TempFolder map;
    const QString pad = map.file("pakket.sqlite");
    TableDef def = artikelen();
    def.indexes << IndexDef{"AantalIndex", {"Aantal", "Kode"}, false, true, true};
    {
        // The block destroys the writing object before the file is opened again, so the checks
        // below read what reached the file.
        SqliteFile f(pad, true);
        // Z9 is written before A1, yet the read below expects A1 first: the rows come back in key
        // order here, not in the order written.
        f.WriteTable(def, {{{"Kode", "Z9"},
                            {"Prijs", QVariant::fromValue(rix::sys::Money::fromCents(1999))}},
                           {{"Kode", "A1"}, {"Omschrijving", "Eerste"}}});
        f.WriteTable(TableDef{"bedrag", {intField("Nr")}, {}, {}}, {});
    }
    SqliteFile f(pad);
    EXPECT_EQ(f.TableNames(), (QStringList{"Artikel", "bedrag"}));
    // Asked for in capitals, the table is found and reports its name as it was written.
    const TableDef gelezen = f.TableStructure("ARTIKEL");
    EXPECT_EQ(gelezen.name, "Artikel");
    EXPECT_EQ(gelezen.primaryKey, QStringList{"Kode"});
    ASSERT_EQ(gelezen.fields.size(), def.fields.size());
    for (int i = 0; i < def.fields.size(); ++i) {
        EXPECT_EQ(gelezen.fields[i].name, def.fields[i].name);
        EXPECT_EQ(gelezen.fields[i].type, def.fields[i].type);
        EXPECT_EQ(gelezen.fields[i].size, def.fields[i].size);
        EXPECT_EQ(gelezen.fields[i].required, def.fields[i].required);
    }
    ASSERT_EQ(gelezen.indexes.size(), 2);
    const IndexDef* aantal = gelezen.index("AantalIndex");
    ASSERT_TRUE(aantal);
    EXPECT_EQ(aantal->fields, (QStringList{"Aantal", "Kode"}));
    EXPECT_TRUE(aantal->descending && aantal->unique && !aantal->caseInsensitive);
    const QList<QVariantMap> rijen = f.Rows("Artikel");
    ASSERT_EQ(rijen.size(), 2);
    EXPECT_EQ(rijen[0]["Omschrijving"].toString(), "Eerste");
    EXPECT_EQ(rijen[1]["Prijs"].value<rix::sys::Money>(), rix::sys::Money::fromCents(1999));
    EXPECT_THROW(f.TableStructure("Onbekend"), TableMissingError);
    EXPECT_THROW(SqliteFile(map.file("weg.sqlite")), DatabaseFileError);
    // SQLite can open a file without reading it, so the constructor has to look at the content to
    // refuse these bytes at once.
    map.write("kapot.sqlite", QByteArray(4096, 'x'));
    EXPECT_THROW(SqliteFile(map.file("kapot.sqlite")), DatabaseFileError);
}

} // namespace rix::db::test
