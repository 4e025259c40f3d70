#include "dbfixture.h"

namespace rix::db::test
{

void registerTestTables()
{
    if (Catalogue::find("Hfd"))
        return;
    Catalogue::add(TableDef{
        "Debprs",
        {intField("Debiteurnummer", true), textField("Naam", 10), textField("BTW-kode", 2),
         moneyField("Saldo"), dateField("Datum"), logicalField("Betalen"),
         floatField("Bedrag betaling"), dateTimeField("Gewijzigd"), timeField("Tijd"),
         memoField("Memo"), smallIntField("Klasse")},
        {"Debiteurnummer"},
        {IndexDef{"NaamIndex", {"Naam"}, true}, IndexDef{"SaldoIndex", {"Saldo"}, false, true}}});
    Catalogue::add(TableDef{"Hfd",
                            {textField("Dagboekkode", 3, true), intField("Boekjaar", true),
                             intField("Periode", true), textField("Omschrijving", 20)},
                            {"Dagboekkode", "Boekjaar", "Periode"},
                            {}});
    Catalogue::add(TableDef{"Boek",
                            {textField("Dagboekkode", 3, true), intField("Boekjaar", true),
                             intField("Periode", true), intField("Mutatienr", true),
                             textField("Omschrijving", 20)},
                            {"Dagboekkode", "Boekjaar", "Periode", "Mutatienr"},
                            {}});
    Catalogue::add(TableDef{"Regel",
                            {textField("Dagboekkode", 3, true), intField("Boekjaar", true),
                             intField("Periode", true), intField("Mutatienr", true),
                             intField("Regelnr", true), moneyField("Bedrag")},
                            {"Dagboekkode", "Boekjaar", "Periode", "Mutatienr", "Regelnr"},
                            {}});
    Catalogue::add(
        TableDef{"LstNum", {intField("Id", true), intField("LaatsteFactNr")}, {"Id"}, {}});
    TableDef work{"Temptab", {textField("Kode", 10), moneyField("Bedrag")}, {}, {}};
    work.workTable = true;
    Catalogue::add(work);
}

void DbTest::SetUp()
{
    registerTestTables();
    db = std::make_unique<Database>("RIX");
    db->SetPath(folder.path());
    db->Open();
    db->CreateCompanyTables();
}

void DbTest::TearDown()
{
    db.reset();
}

void DbTest::addRelation(int nummer, const QString& naam, double saldo, const QString& btw)
{
    Table t(db.get(), "Debprs");
    t.Open();
    t.Append();
    t.FieldByName("Debiteurnummer")->SetAsInteger(nummer);
    t.FieldByName("Naam")->SetAsString(naam);
    t.FieldByName("Saldo")->SetAsFloat(saldo);
    t.FieldByName("BTW-kode")->SetAsString(btw);
    t.Post();
}

QStringList DbTest::column(Table& t, const QString& field)
{
    QStringList out;
    for (t.First(); !t.Eof(); t.Next())
        out << t.FieldByName(field)->AsString();
    return out;
}

} // namespace rix::db::test
