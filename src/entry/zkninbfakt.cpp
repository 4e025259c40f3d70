/*
 * Runs the booking search shared by sales and purchase entry, with FaktuurLid supplying the
 * tables, columns and titles that differ. The settings built by instelling go to the base form,
 * including a factory that creates the query for the current batch. Typed text narrows the list
 * through PasFilterToe, and Teruggeven keeps the chosen number for the caller.
 */
#include "entry/zkninbfakt.h"

#include "data/hoofddm.h"
#include "entry/zkninbfakt_regels.h"
#include "platform/db/query.h"
#include "platform/db/table.h"

#include <QLineEdit>

using namespace rix::entry;

namespace
{

rix::dialogs::ZoekStamInstelling instelling(const FaktuurLid& lid)
{
    rix::dialogs::ZoekStamInstelling z;
    z.Caption = QStringLiteral("Mutatie zoeken");
    z.Kolommen = {{QStringLiteral("Mutatienr"), QStringLiteral("Mutnr."), 50},
                  {QLatin1String(lid.relatieVeld), lid.nummerTitel, 60},
                  {QStringLiteral("Naam1"), QStringLiteral("Naam"), 200},
                  {QStringLiteral("Zoekveld1"), QStringLiteral("Zoekveld"), 60},
                  {QStringLiteral("Omschrijving"), QStringLiteral("Omschrijving"), 160},
                  {QStringLiteral("Faktuurnummer"), QStringLiteral("Fakt.nr"), 70},
                  {QStringLiteral("BedragNL"), QStringLiteral("Bedrag"), 80}};
    z.Melding = QStringLiteral("Er is geen mutatienummer geselecteerd");
    z.OpenZonderKeuze = true;
    // The batch being entered, as it stands when the search opens.
    QVariantList batchVelden;
    // The batch keys are copied here and captured by the factory, so a later move in the batch
    // table does not change the search. Without an open batch row all three become 0.
    rix::db::Table& batch = lid.Batch(*Hoofddatamodule);
    for (const char* p : {"Dagboekkode", "Boekjaar", "Periode"})
        batchVelden << (batch.Active() && !batch.IsEmpty()
                            ? batch.FieldByName(QLatin1String(p))->Value()
                            : QVariant(0));
    z.Data = [sql = MutatieZoekSql(lid), batchVelden](QObject* eigenaar) {
        auto* q = new rix::db::Query(Hoofddatamodule->RixDatabase, sql, eigenaar);
        // Values are paired with parameters by position, so this list of names must keep the order
        // of the one above.
        int i = 0;
        for (const char* p : {"Dagboekkode", "Boekjaar", "Periode"})
            q->ParamByName(QLatin1String(p))->SetValue(batchVelden.at(i++));
        return q;
    };
    return z;
}

} // namespace

TZoekeninboekenFaktuurForm::TZoekeninboekenFaktuurForm(const FaktuurLid& lid, QWidget* parent)
    : TZoekenStamForm(instelling(lid), parent)
{
    // The cast relies on the factory in instelling creating a rix::db::Query.
    ZoekmutatieQuery = static_cast<rix::db::Query*>(ZoekData);
    OmschrijvingEdit =
        ZoekEditToevoegen(QStringLiteral("OmschrijvingEdit"), QStringLiteral("Zoekveld"), 6);

    // wide enough for all seven columns, as the receipt dialog is
    int breedte = 80; // row indicator, frame and margins
    // With the configured widths taken unchanged this gives 680 + 80 = 760.
    for (int i = 0; i < DBGrid1->model()->columnCount(); ++i)
        breedte += DBGrid1->columnWidth(i);
    resize(breedte, 360);
}

void TZoekeninboekenFaktuurForm::FormShow()
{
    // Bookings may have been added since the query was opened, so an open one is read again before
    // the base form shows it.
    if (ZoekmutatieQuery->Active())
        ZoekmutatieQuery->Refresh();
    TZoekenStamForm::FormShow();
}

void TZoekeninboekenFaktuurForm::PasFilterToe()
{
    // the typed text only reaches the query as a bound value of the predicate
    ZetFilter(MutatieZoekFilter(OmschrijvingEdit->text()));
}

bool TZoekeninboekenFaktuurForm::Teruggeven(const QVariant& kode)
{
    // A value that is no number becomes 0, which ZoekMutatieMet also returns for no choice.
    Mutatienummer = kode.toInt();
    return true;
}
