#include "clients/offers/urendm.h"

#include "data/hoofddm.h"
#include "platform/db/catalogue.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/datasource.h"

TUrenDataModule* UrenDataModule = nullptr;

using namespace rix::db;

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
    TableUren->AddLookupField(textField(QStringLiteral("Uuromschrijving"), 40),
                              QStringLiteral("UrenSoort"), TableUursoort, QStringLiteral("Kode"),
                              QStringLiteral("Omschrijving"));
    TableUren
        ->AddLookupField(floatField(QStringLiteral("UurTarief")), QStringLiteral("UrenSoort"),
                         TableUursoort, QStringLiteral("Kode"), QStringLiteral("Tarief"))
        ->DisplayFormat = QStringLiteral("#######0.00");
    TableUren->AddLookupField(textField(QStringLiteral("ManNaam"), 40), QStringLiteral("Mannummer"),
                              TableWerknemers, QStringLiteral("Kode"), QStringLiteral("Naam"));
    TableUren
        ->AddLookupField(textField(QStringLiteral("OrderOmschrijving"), 40),
                         QStringLiteral("Nummer"), TableOrders, QStringLiteral("Nummer"),
                         QStringLiteral("DebiteurNaam"))
        ->DisplayLabel = QStringLiteral("Order Omschrijving");
    TableUren
        ->AddLookupField(textField(QStringLiteral("OrderBestemdVoor"), 80),
                         QStringLiteral("Nummer"), TableOrders, QStringLiteral("Nummer"),
                         QStringLiteral("BestemdVoor"))
        ->DisplayLabel = QStringLiteral("Bestemd Voor");
    TableUren->AfterOpen = [](DataSet& d) {
        d.FieldByName(QStringLiteral("Uren"))->DisplayFormat = QStringLiteral("#####0.00");
    };
    DSUren = new rix::ui::DataSource(TableUren, this);

    for (Table* t : {TableWerknemers, TableUursoort, TableOrders, TableUren})
        t->Open();
}
