/*
 * Chooses the engine for a test run and gives each test a company database of its own. SetUp
 * selects the engine, fills the catalogue, opens a database in the fixture's scratch folder and
 * creates the tables there, in that order. The engine choice and the catalogue outlive a single
 * test, while the folder and the connection belong to one.
 */
#include "dbfixture.h"
#include "platform/db/backend.h"
#include <QFileInfo>

namespace rix::db::test
{

bool onTestServer()
{
    return qEnvironmentVariableIsSet("RIX_DB_SERVER");
}

bool useTestEngine()
{
    if (!onTestServer())
        return true;
    const QString socketFolder = qEnvironmentVariable("RIX_DB_SERVER");
    // PostgreSQL puts its port in the name of its socket file, so this name and s.port must change
    // together.
    if (!QFileInfo::exists(socketFolder + QStringLiteral("/.s.PGSQL.5432")))
        return false;
    ServerSettings s;
    s.host = socketFolder;
    s.port = 5432;
    s.prefix = QStringLiteral("rixtest");
    s.user = QStringLiteral("rix");
    Backend::useServer(s);
    return true;
}

void dropTestDatabase(const QString& folder)
{
    // Asks the backend rather than the environment: when no server was found, useServer was not
    // called and there is nothing to drop.
    if (Backend::onServer())
        dropServerDatabase(serverDatabaseName(folder));
}

void registerTestTables()
{
    // SetUp calls this for each test and the catalogue refuses a second definition of a name, so
    // one known table stands for the whole set.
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
        TableDef{"Tellers", {intField("Id", true), intField("LaatsteFactNr")}, {"Id"}, {}});
    Catalogue::add(TableDef{"Notitie", {textField("Tekst", 20), moneyField("Bedrag")}, {}, {}});
    TableDef work{"Temptab", {textField("Kode", 10), moneyField("Bedrag")}, {}, {}};
    work.workTable = true;
    Catalogue::add(work);
}

void DbTest::SetUp()
{
    // GTEST_SKIP returns from SetUp with db still null; TearDown runs all the same, and resetting
    // a null pointer does nothing.
    if (!useTestEngine())
        GTEST_SKIP() << "Geen PostgreSQL-server op "
                     << qPrintable(qEnvironmentVariable("RIX_DB_SERVER"))
                     << " (tests/platform/db/pgcluster.sh start maakt er een)";
    registerTestTables();
    db = std::make_unique<Database>("RIX");
    db->SetPath(folder.path());
    db->Open();
    db->CreateCompanyTables();
}

void DbTest::TearDown()
{
    // The connection closes first, because PostgreSQL normally refuses to drop a database that
    // still has sessions.
    db.reset();
    dropTestDatabase(folder.path());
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

// Moves the cursor through the dataset and leaves it at the end; rows follow the dataset's own
// order and range, cached edits included.
QStringList DbTest::column(Table& t, const QString& field)
{
    QStringList out;
    for (t.First(); !t.Eof(); t.Next())
        out << t.FieldByName(field)->AsString();
    return out;
}

} // namespace rix::db::test
