#include "dbfixture.h"

namespace rix::db::test
{

class QueryTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        addRelation(1, "Een", 10.0, "H");
        addRelation(2, "Twee", 20.5, "L");
        addRelation(3, "Drie", 30.0, "H");
        db->Execute("UPDATE Debprs SET Datum = ? WHERE Debiteurnummer = 2", {"2024-03-01"});
    }
};

TEST_F(QueryTest, NamedParametersAreBoundValues)
{
    Query q(db.get(), "SELECT Debiteurnummer, Naam, Saldo, Datum, \"BTW-kode\" FROM Debprs "
                      "WHERE \"BTW-kode\" = :Kode AND Saldo >= :Min ORDER BY Debiteurnummer");
    EXPECT_EQ(q.ParamNames(), (QStringList{"Kode", "Min"}));
    q.ParamByName("kode")->SetAsString("H");
    q.ParamByName("Min")->SetAsFloat(0);
    q.Open();
    EXPECT_EQ(q.RecordCount(), 2);
    EXPECT_EQ(q.FieldByName("Naam")->AsString(), "Een");
    EXPECT_EQ(q.FieldByName("Saldo")->DataType(), FieldType::Money);
    q.Close();
    q.ParamByName("Kode")->SetAsString("H' OR 'x'='x");
    q.Open();
    EXPECT_TRUE(q.IsEmpty());
    EXPECT_THROW(q.ParamByName("Onbekend"), DatabaseError);
}

TEST_F(QueryTest, ColumnsKeepTheirTypesAndAggregatesTheirAlias)
{
    Query q(db.get(), "SELECT d.Datum, d.Saldo, (SELECT SUM(Saldo) FROM Debprs) AS Totaal "
                      "FROM Debprs d WHERE d.Datum >= :Van");
    q.ParamByName("Van")->SetAsDate(QDate(2024, 1, 1));
    q.Open();
    EXPECT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName("Datum")->AsString(), "01-03-2024");
    EXPECT_EQ(q.FieldByName("Saldo")->AsCurrency(), rix::sys::Money::fromCents(2050));
    EXPECT_DOUBLE_EQ(q.FieldByName("Totaal")->AsFloat(), 60.5);
    EXPECT_THROW(q.Edit(), DatabaseError); // queries are read-only
}

TEST_F(QueryTest, FilterOnAQueryAndExecSql)
{
    Query q(db.get(), "SELECT Debiteurnummer, Naam FROM Debprs ORDER BY Naam");
    q.SetFilter(F("Naam").StartsWith("t", CaseInsensitive));
    q.SetFiltered(true);
    q.Open();
    EXPECT_EQ(q.RecordCount(), 1);

    Query del(db.get(), "DELETE FROM Debprs WHERE Debiteurnummer > :Nr");
    del.ParamByName("Nr")->SetAsInteger(1);
    EXPECT_EQ(del.ExecSQL(), 2);
    Query missing(db.get(), "SELECT * FROM Bestaatniet");
    EXPECT_THROW(missing.Open(), TableMissingError);
}

} // namespace rix::db::test
