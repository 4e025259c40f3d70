/*
 * Opens the tables of the hours screens and fills the five looked-up columns of an hours row.
 * LookupsLaden reads hour types, employees and orders into three hashes; urenBerekenen, the
 * calculation hook of TableUren, takes its values from them and fetches an order it misses. The
 * hashes have to be filled before TableUren opens. A posted or deleted employee or hour type loads
 * them anew and refreshes the hours.
 */
#include "clients/offers/urendm.h"

#include "data/hoofddm.h"
#include "platform/db/catalogue.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/statement.h"
#include "platform/db/table.h"
#include "platform/ui/datasource.h"

TUrenDataModule* UrenDataModule = nullptr;

using namespace rix::db;

// Takes the database from Hoofddatamodule, which therefore has to exist; the second constructor
// works on a database handed in.
TUrenDataModule::TUrenDataModule(QObject* parent) : QObject(parent)
{
    maak(Hoofddatamodule->RixDatabase);
}

TUrenDataModule::TUrenDataModule(Database* db, QObject* parent) : QObject(parent)
{
    maak(db);
}

TUrenDataModule::~TUrenDataModule()
{
    // The tables are children of the module and are deleted after its hashes; closing them here
    // ends their use while the hashes the callbacks read still exist.
    for (Table* t : {TableUren, TableWerknemers, TableUursoort, TableOrders})
        t->Close();
}

void TUrenDataModule::maak(Database* db)
{
    TableWerknemers = new Table(db, QStringLiteral("wrknemer"), this);
    TableWerknemers->SetName(QStringLiteral("TableWerknemers"));
    DSWerknemers = new rix::ui::DataSource(TableWerknemers, this);
    TableUursoort = new Table(db, QStringLiteral("uursoort"), this);
    TableUursoort->SetName(QStringLiteral("TableUursoort"));
    DSUursoort = new rix::ui::DataSource(TableUursoort, this);
    TableOrders = new Table(db, QStringLiteral("fcthfdHo"), this);
    TableOrders->SetName(QStringLiteral("TableOrders"));

    TableUren = new Table(db, QStringLiteral("urenadm"), this);
    TableUren->SetName(QStringLiteral("TableUren"));
    // The looked-up columns come from tables read once into memory: a look-up per row through
    // the datasets would scan them for every row shown.
    TableUren->AddCalculatedField(textField(QStringLiteral("Uuromschrijving"), 40));
    TableUren->AddCalculatedField(floatField(QStringLiteral("UurTarief")))->DisplayFormat =
        QStringLiteral("#######0.00");
    TableUren->AddCalculatedField(textField(QStringLiteral("ManNaam"), 40));
    TableUren->AddCalculatedField(textField(QStringLiteral("OrderOmschrijving"), 40))
        ->DisplayLabel = QStringLiteral("Order Omschrijving");
    TableUren->AddCalculatedField(textField(QStringLiteral("OrderBestemdVoor"), 80))->DisplayLabel =
        QStringLiteral("Bestemd Voor");
    TableUren->OnCalcFields = [this](DataSet& d) { urenBerekenen(d); };
    TableUren->AfterOpen = [](DataSet& d) {
        d.FieldByName(QStringLiteral("Uren"))->DisplayFormat = QStringLiteral("#####0.00");
    };
    // TableOrders has no such hook: a new order is picked up by urenBerekenen, a changed one waits
    // for the next LookupsLaden.
    for (Table* t : {TableWerknemers, TableUursoort}) {
        t->AfterPost = [this](DataSet&) { LookupsLaden(); };
        t->AfterDelete = [this](DataSet&) { LookupsLaden(); };
    }
    DSUren = new rix::ui::DataSource(TableUren, this);

    for (Table* t : {TableWerknemers, TableUursoort, TableOrders})
        t->Open();
    // TableUren is still closed here, so LookupsLaden skips its refresh, and the rows calculated
    // after opening find the hashes filled.
    LookupsLaden();
    TableUren->Open();
}

void TUrenDataModule::LookupsLaden()
{
    Database& db = *TableUren->GetDatabase();
    soorten_.clear();
    namen_.clear();
    orders_.clear();
    Statement soorten(db, QStringLiteral("SELECT Kode, Omschrijving, Tarief FROM uursoort"),
                      QStringLiteral("uursoort"));
    // The rate stays a QVariant, so a null Tarief is passed on as null and not turned into 0.
    for (soorten.exec(); soorten.next();)
        soorten_.insert(soorten.value(0).toInt(), {soorten.value(1).toString(), soorten.value(2)});
    Statement namen(db, QStringLiteral("SELECT Kode, Naam FROM wrknemer"),
                    QStringLiteral("wrknemer"));
    for (namen.exec(); namen.next();)
        namen_.insert(namen.value(0).toInt(), namen.value(1).toString());
    Statement orders(db, QStringLiteral("SELECT Nummer, DebiteurNaam, BestemdVoor FROM fcthfdHo"),
                     QStringLiteral("fcthfdHo"));
    for (orders.exec(); orders.next();)
        orders_.insert(orders.value(0).toInt(),
                       {orders.value(1).toString(), orders.value(2).toString()});
    if (TableUren->Active())
        TableUren->Refresh();
}

void TUrenDataModule::urenBerekenen(DataSet& uren)
{
    // Calculated fields are reached by position: with the 6 columns of urenadm and 5 calculated
    // ones, eerste is 11 - 5 = 6 and OrderBestemdVoor sits at 10. Adding or reordering a
    // calculated field in maak shifts these offsets.
    const auto veld = [&uren](int i) { return uren.FieldAt(i); };
    // the calculated fields follow the data fields in the order they were added
    const int eerste = uren.FieldCount() - 5;
    const QVariant soort = uren.FieldByName(QStringLiteral("UrenSoort"))->Value();
    // A null or unknown code leaves its columns unset; the other look-ups still run.
    if (!soort.isNull())
        if (const auto it = soorten_.constFind(soort.toInt()); it != soorten_.cend()) {
            veld(eerste)->SetAsString(it->omschrijving);
            veld(eerste + 1)->SetValue(it->tarief);
        }
    const QVariant man = uren.FieldByName(QStringLiteral("Mannummer"))->Value();
    if (!man.isNull())
        if (const auto it = namen_.constFind(man.toInt()); it != namen_.cend())
            veld(eerste + 2)->SetAsString(*it);
    const QVariant order = uren.FieldByName(QStringLiteral("Nummer"))->Value();
    if (order.isNull())
        return;
    auto it = orders_.constFind(order.toInt());
    if (it == orders_.cend()) {
        // an order entered since the module read them
        Statement lees(*uren.GetDatabase(),
                       QStringLiteral("SELECT DebiteurNaam, BestemdVoor FROM fcthfdHo WHERE "
                                      "Nummer = ?"),
                       QStringLiteral("fcthfdHo"));
        lees.exec({order.toInt()});
        // An order that does not exist leaves both columns unset and is not remembered, so the
        // next calculation asks the database again.
        if (!lees.next())
            return;
        // insert returns the new entry, so the lines below serve both a found and a fetched order,
        // and the next row of this order needs no query.
        it = orders_.insert(order.toInt(), {lees.value(0).toString(), lees.value(1).toString()});
    }
    veld(eerste + 3)->SetAsString(it->debiteurNaam);
    veld(eerste + 4)->SetAsString(it->bestemdVoor);
}
