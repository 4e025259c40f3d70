/*
 * Opens the delivery terms table, couples it to a data source for the form, and proposes highest
 * Code + 1 in each new record. Both constructors go through maak, which attaches the handler
 * before it opens the table.
 */
#include "clients/offers/levvwdm.h"

#include "data/hoofddm.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/datasource.h"

TLeveringVWDM* LeveringVWDM = nullptr;

using namespace rix::db;

TLeveringVWDM::TLeveringVWDM(QObject* parent) : QObject(parent)
{
    maak(Hoofddatamodule->RixDatabase);
}

TLeveringVWDM::TLeveringVWDM(Database* db, QObject* parent) : QObject(parent)
{
    maak(db);
}

TLeveringVWDM::~TLeveringVWDM()
{
    TableLeveringsvoorwaarden->Close();
}

void TLeveringVWDM::maak(Database* db)
{
    TableLeveringsvoorwaarden = new Table(db, QStringLiteral("levervwd"), this);
    TableLeveringsvoorwaarden->SetName(QStringLiteral("TableLeveringsvoorwaarden"));
    DSLeveringsvoorwaarden = new rix::ui::DataSource(TableLeveringsvoorwaarden, this);
    TableLeveringsvoorwaarden->OnNewRecord = [this](DataSet& d) {
        if (!openen_)
            d.FieldByName(QStringLiteral("Code"))->SetAsInteger(HoogsteCode() + 1);
    };
    // The flag keeps the handler from querying and filling in a code while Open runs.
    openen_ = true;
    TableLeveringsvoorwaarden->Open();
    openen_ = false;
}

int TLeveringVWDM::HoogsteCode()
{
    try {
        return TableLeveringsvoorwaarden->GetDatabase()
            ->SelectValue(QStringLiteral("SELECT max(Code) AS MaxCode FROM levervwd"))
            .toInt();
    } catch (const DatabaseError&) {
        // A failed read counts as no terms: 0 here, so the proposal becomes 1, as for an empty
        // table.
        return 0;
    }
}
