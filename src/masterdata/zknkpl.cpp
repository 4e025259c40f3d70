/*
 * Sets up the search over Kostplts by Omschrijving and passes the chosen Kode to LocateInModule
 * for KostenplaatsTabel.
 */
#include "masterdata/zknkpl.h"

#include "data/hoofddm.h"

TZoekenKostenplaatsenForm* ZoekenKostenplaatsenForm = nullptr;

TZoekenKostenplaatsenForm::TZoekenKostenplaatsenForm(QWidget* parent)
    : TZoekenOmschrijvingForm(rix::dialogs::CodeTabelZoeken(
                                  QStringLiteral("Kostenplaats zoeken"), QStringLiteral("Kostplts"),
                                  QStringLiteral("Kode"), QStringLiteral("Omschrijving"),
                                  QStringLiteral("Er is geen kostenplaats geselecteerd")),
                              parent)
{
}

bool TZoekenKostenplaatsenForm::Teruggeven(const QVariant& kode)
{
    // What LocateInModule returns is passed on unchanged; Hoofddatamodule must exist by then.
    return LocateInModule(Hoofddatamodule->KostenplaatsTabel, QStringLiteral("Kode"), kode);
}
