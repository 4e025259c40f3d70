#include "dbfixture.h"
#include "platform/db/backend.h"
#include "platform/db/statement.h"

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

// A sum of amounts comes back to the cent wherever the caller reads it as money: a
// SelectMoney, a statement's money column and a query column typed as money. The server
// keeps every amount; an SQLite REAL 15 significant digits, so the largest sums are the
// server's.
TEST_F(QueryTest, SumsOfAmountsReadExactly)
{
    using rix::sys::Money;
    struct Case {
        const char* naam;
        const char* een;
        const char* twee;
        const char* som;
        bool serverOnly;
    } cases[] = {
        {"Groot", "450000000000000.18", "450000000000000.19", "900000000000000.37", true},
        {"Negatief", "-450000000000000.01", "-460000000000000.02", "-910000000000000.03", true},
        {"Klein", "1234567890.13", "0.01", "1234567890.14", false},
        {"Centen", "0.1", "0.2", "0.3", false},
    };
    db->Execute("DELETE FROM Debprs");
    int nummer = 0;
    for (const Case& c : cases)
        for (const char* bedrag : {c.een, c.twee})
            db->Execute("INSERT INTO Debprs (Debiteurnummer, Naam, Saldo) VALUES (?, ?, ?)",
                        {++nummer, c.naam,
                         QVariant::fromValue(*moneyFromPlain(QString::fromLatin1(bedrag)))});
    const QString perNaam = "SELECT SUM(Saldo) AS Som FROM Debprs WHERE Naam = ?";
    Statement st(*db, "SELECT Naam, SUM(Saldo) AS Som FROM Debprs GROUP BY Naam");
    st.exec();
    QHash<QString, Money> sommen;
    while (st.next())
        sommen.insert(st.value(0).toString(), st.money(1));
    Query q(db.get(), "SELECT Naam, SUM(Saldo) AS Som FROM Debprs GROUP BY Naam ORDER BY Naam");
    q.SetFieldType("Som", FieldType::Money);
    q.Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.naam);
        if (c.serverOnly && !onTestServer())
            continue;
        const Money som = *moneyFromPlain(QString::fromLatin1(c.som));
        EXPECT_EQ(db->SelectMoney(perNaam, {c.naam}), som);
        EXPECT_EQ(sommen.value(c.naam), som);
        ASSERT_TRUE(q.Locate("Naam", c.naam));
        EXPECT_EQ(q.FieldByName("Som")->AsCurrency(), som);
    }
    // no row, or a sum over none: nothing
    EXPECT_EQ(db->SelectMoney("SELECT Saldo FROM Debprs WHERE Naam = ?", {"Geen"}), std::nullopt);
    EXPECT_EQ(db->SelectMoney(perNaam, {"Geen"}), std::nullopt);
    EXPECT_THROW(db->SelectMoney("SELECT Naam FROM Debprs WHERE Naam = ?", {"Klein"}),
                 ConversionError);
}

// A statement prepared once runs many times with bound values; what it reads is in the
// layer's stored forms on either engine, and its errors are the typed ones.
TEST_F(QueryTest, StatementRunsManyTimesWithStoredForms)
{
    db->Execute("UPDATE Debprs SET Betalen = 1, Tijd = ? WHERE Debiteurnummer = 2", {"09:30:00"});
    Statement lees(*db, "SELECT Naam, Datum, Betalen, Tijd, Saldo FROM Debprs WHERE "
                        "Debiteurnummer = ?");
    struct Case {
        int nummer;
        const char* naam;
        QVariant datum, betalen;
        double saldo;
    } cases[] = {
        {2, "Twee", "2024-03-01", 1, 20.5},
        {1, "Een", QVariant(), QVariant(), 10.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nummer);
        ASSERT_TRUE(lees.exec({c.nummer}).next());
        EXPECT_EQ(lees.columnCount(), 5);
        EXPECT_EQ(lees.value(0).toString(), c.naam);
        EXPECT_EQ(lees.value(1).isNull(), c.datum.isNull());
        EXPECT_EQ(lees.value(1).toString(), c.datum.toString());
        EXPECT_EQ(lees.value(2).toInt(), c.betalen.toInt());
        EXPECT_DOUBLE_EQ(lees.value(4).toDouble(), c.saldo);
        EXPECT_FALSE(lees.next());
    }
    ASSERT_TRUE(lees.exec({2}).next());
    EXPECT_EQ(lees.value(3).toString(), "09:30:00");

    Statement schrijf(*db, "INSERT INTO Debprs (Debiteurnummer, Naam, Saldo) VALUES (?, ?, ?)",
                      "Debprs");
    schrijf.exec({4, "Vier", QVariant::fromValue(rix::sys::Money::fromCents(1999))});
    EXPECT_EQ(schrijf.numRowsAffected(), 1);
    EXPECT_EQ(db->SelectMoney("SELECT Saldo FROM Debprs WHERE Debiteurnummer = 4"),
              rix::sys::Money::fromCents(1999));
    EXPECT_THROW(schrijf.exec({4, "Dubbel", 0}), KeyViolationError);
    EXPECT_THROW(Statement(*db, "SELECT * FROM Bestaatniet"), TableMissingError);
}

// A loop over a statement's rows that runs other statements on the same database per row (a
// look-up, an update, a dataset, a transaction) gets every row, and the current row keeps its
// values; each update is committed at once, not held until the loop ends. On the server the
// driver used to drop the rows still to come as soon as the first update ran.
TEST_F(QueryTest, ALoopOverRowsMayRunOtherStatementsPerRow)
{
    db->Execute("DELETE FROM Boek");
    {
        Transaction t(*db);
        for (int i = 1; i <= 150; ++i)
            db->Execute("INSERT INTO Boek (Dagboekkode, Boekjaar, Periode, Mutatienr, "
                        "Omschrijving) VALUES ('M', 2024, 1, ?, 'open')",
                        {i});
        t.Commit();
    }
    Database other;
    other.SetPath(folder.path());
    other.Open();

    Statement loop(*db, "SELECT Mutatienr, Omschrijving FROM Boek ORDER BY Mutatienr", "Boek");
    Statement lookUp(*db, "SELECT Naam FROM Debprs WHERE Debiteurnummer = ?", "Debprs");
    int seen = 0, inOrder = 0;
    QString seenByOther;
    for (loop.exec(); loop.next();) {
        const int n = loop.value(0).toInt();
        inOrder += n == seen + 1;
        ++seen;
        ASSERT_TRUE(lookUp.exec({1 + n % 3}).next());
        db->Execute("UPDATE Boek SET Omschrijving = ? WHERE Mutatienr = ?",
                    {QStringLiteral("%1 %2").arg(lookUp.value(0).toString()).arg(n), n});
        if (n % 50 == 0) {
            Table t(db.get(), "Debprs");
            t.Open();
            Transaction tr(*db);
            db->Execute("UPDATE Debprs SET Klasse = ? WHERE Debiteurnummer = 1", {n});
            tr.Commit();
        }
        EXPECT_EQ(loop.value(0).toInt(), n); // the row stays current
        EXPECT_EQ(loop.value(1).toString(), "open");
        if (n == 1)
            seenByOther =
                other.SelectValue("SELECT Omschrijving FROM Boek WHERE Mutatienr = 1").toString();
    }
    EXPECT_EQ(seen, 150);
    EXPECT_EQ(inOrder, 150);
    EXPECT_EQ(seenByOther, "Twee 1");
    EXPECT_EQ(db->SelectValue("SELECT COUNT(*) AS n FROM Boek WHERE Omschrijving = 'open'").toInt(),
              0);
    EXPECT_EQ(db->SelectValue("SELECT Omschrijving FROM Boek WHERE Mutatienr = 150").toString(),
              "Een 150");

    // a statement run again starts over; one left before its first row gives every row
    int again = 0;
    for (loop.exec(); loop.next();)
        again += loop.value(0).toInt() <= 150;
    EXPECT_EQ(again, 150);
    loop.exec();
    db->Execute("UPDATE Boek SET Omschrijving = 'x' WHERE Mutatienr = 1");
    int fromStart = 0;
    while (loop.next())
        ++fromStart;
    EXPECT_EQ(fromStart, 150);
}

} // namespace rix::db::test
