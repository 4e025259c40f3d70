#include "dbfixture.h"

namespace rix::db::test
{

class ChangeSetTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        addRelation(1, "Een", 10.0);
        addRelation(2, "Twee", 20.0);
        addRelation(3, "Drie", 30.0);
    }
    int count(const QString& table)
    {
        return db->SelectValue(QStringLiteral("SELECT COUNT(*) AS n FROM %1").arg(table)).toInt();
    }
    QString stored(int nummer)
    {
        return db->SelectValue("SELECT Naam FROM Debprs WHERE Debiteurnummer = ?", {nummer})
            .toString();
    }
    // A booking header, a line and a relation change, each in its own cached table.
    void fillThree(Table& boek, Table& regel, Table& deb, int relatie)
    {
        for (Table* t : {&boek, &regel, &deb}) {
            t->SetCachedUpdates(true);
            t->Open();
        }
        boek.Append();
        for (auto [f, v] : {std::pair{"Dagboekkode", QVariant("VK")},
                            {"Boekjaar", 2024},
                            {"Periode", 1},
                            {"Mutatienr", 1}})
            boek.FieldByName(f)->SetValue(v);
        boek.Post();
        regel.Append();
        for (auto [f, v] : {std::pair{"Dagboekkode", QVariant("VK")},
                            {"Boekjaar", 2024},
                            {"Periode", 1},
                            {"Mutatienr", 1},
                            {"Regelnr", 1}})
            regel.FieldByName(f)->SetValue(v);
        regel.Post();
        deb.Append();
        deb.FieldByName("Debiteurnummer")->SetAsInteger(relatie);
        deb.Post();
    }
};

TEST_F(ChangeSetTest, EditsStayInMemoryAndTheDatasetSeesThem)
{
    Table t(db.get(), "Debprs");
    t.SetCachedUpdates(true);
    t.Open();
    t.FindKey({2});
    t.Edit();
    t.FieldByName("Naam")->SetAsString("Twee!");
    t.Post();
    t.FindKey({3});
    t.Delete();
    t.Append();
    t.FieldByName("Debiteurnummer")->SetAsInteger(0);
    t.FieldByName("Naam")->SetAsString("Nul");
    t.Post();
    EXPECT_TRUE(t.UpdatesPending());
    EXPECT_EQ(t.GetUpdateStatus(), UpdateStatus::Inserted);

    EXPECT_EQ(stored(2), "Twee");
    EXPECT_EQ(count("Debprs"), 3);
    EXPECT_EQ(column(t, "Naam"), (QStringList{"Nul", "Een", "Twee!"}));
    EXPECT_EQ(t.Lookup("Debiteurnummer", 0, "Naam").toString(), "Nul");
    EXPECT_TRUE(t.Lookup("Debiteurnummer", 3, "Naam").isNull());
    t.SetRange({1}, {2});
    EXPECT_EQ(column(t, "Naam"), (QStringList{"Een", "Twee!"}));
    t.CancelRange();

    t.ApplyUpdates();
    EXPECT_FALSE(t.UpdatesPending());
    EXPECT_EQ(stored(2), "Twee!");
    EXPECT_EQ(stored(0), "Nul");
    EXPECT_EQ(count("Debprs"), 3);
    // applied rows can be edited again
    t.FindKey({0});
    t.Edit();
    t.FieldByName("Naam")->SetAsString("Nul!");
    t.Post();
    t.ApplyUpdates();
    EXPECT_EQ(stored(0), "Nul!");
}

TEST_F(ChangeSetTest, CancelUpdatesDropsThem)
{
    Table t(db.get(), "Debprs");
    t.SetCachedUpdates(true);
    t.Open();
    t.Edit();
    t.FieldByName("Naam")->SetAsString("Weg");
    t.Post();
    t.Append();
    t.FieldByName("Debiteurnummer")->SetAsInteger(9);
    t.Post();
    t.CancelUpdates();
    EXPECT_FALSE(t.UpdatesPending());
    EXPECT_EQ(column(t, "Naam"), (QStringList{"Een", "Twee", "Drie"}));
    EXPECT_EQ(count("Debprs"), 3);
}

TEST_F(ChangeSetTest, UnitOfWorkAppliesAllThree)
{
    Table boek(db.get(), "Boek"), regel(db.get(), "Regel"), deb(db.get(), "Debprs");
    fillThree(boek, regel, deb, 4);
    UnitOfWork(*db).Add(boek).Add(regel).Add(deb).Apply();
    EXPECT_EQ(count("Boek"), 1);
    EXPECT_EQ(count("Regel"), 1);
    EXPECT_EQ(count("Debprs"), 4);
    for (Table* t : {&boek, &regel, &deb})
        EXPECT_FALSE(t->UpdatesPending());
}

TEST_F(ChangeSetTest, FailureInTheThirdTableLeavesAllThreeUnchanged)
{
    Table boek(db.get(), "Boek"), regel(db.get(), "Regel"), deb(db.get(), "Debprs");
    fillThree(boek, regel, deb, 2); // relation 2 exists: the third table fails on its key
    EXPECT_THROW(UnitOfWork(*db).Add(boek).Add(regel).Add(deb).Apply(), KeyViolationError);
    EXPECT_FALSE(db->InTransaction());
    EXPECT_EQ(count("Boek"), 0);
    EXPECT_EQ(count("Regel"), 0);
    EXPECT_EQ(count("Debprs"), 3);
    // the change sets are kept, so the user can mend and save again
    for (Table* t : {&boek, &regel, &deb})
        EXPECT_TRUE(t->UpdatesPending());
    deb.Edit();
    deb.FieldByName("Debiteurnummer")->SetAsInteger(5);
    deb.Post();
    UnitOfWork(*db).Add(boek).Add(regel).Add(deb).Apply();
    EXPECT_EQ(count("Boek"), 1);
    EXPECT_EQ(count("Regel"), 1);
    EXPECT_EQ(count("Debprs"), 4);
}

TEST_F(ChangeSetTest, ApplyInsideTheCallersTransaction)
{
    Table t(db.get(), "Debprs");
    t.SetCachedUpdates(true);
    t.Open();
    t.Append();
    t.FieldByName("Debiteurnummer")->SetAsInteger(8);
    t.Post();
    db->StartTransaction();
    t.ApplyUpdates();
    db->Rollback();
    EXPECT_EQ(count("Debprs"), 3);
    EXPECT_TRUE(t.UpdatesPending()); // a rolled-back apply keeps the change set
    db->StartTransaction();
    t.ApplyUpdates();
    db->Commit();
    EXPECT_EQ(count("Debprs"), 4);
    EXPECT_FALSE(t.UpdatesPending());
}

TEST_F(ChangeSetTest, TransactionsNestAsSavepoints)
{
    {
        Transaction outer(*db);
        db->Execute("UPDATE Debprs SET Naam = ? WHERE Debiteurnummer = ?", {"Buiten", 1});
        {
            Transaction inner(*db);
            db->Execute("UPDATE Debprs SET Naam = ? WHERE Debiteurnummer = ?", {"Binnen", 2});
        } // not committed: only the inner part goes
        outer.Commit();
    }
    EXPECT_EQ(stored(1), "Buiten");
    EXPECT_EQ(stored(2), "Twee");
}

} // namespace rix::db::test
