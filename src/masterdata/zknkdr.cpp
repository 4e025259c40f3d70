/*
 * Sets up the search over Kostdrgr by Omschrijving and passes the chosen Kode to LocateInModule
 * for KostendragerTabel.
 */
#include "masterdata/zknkdr.h"

#include "data/hoofddm.h"

TZoekenKostendragerForm* ZoekenKostendragerForm = nullptr;

TZoekenKostendragerForm::TZoekenKostendragerForm(QWidget* parent)
    : TZoekenOmschrijvingForm(rix::dialogs::CodeTabelZoeken(
                                  QStringLiteral("Kostendrager zoeken"), QStringLiteral("Kostdrgr"),
                                  QStringLiteral("Kode"), QStringLiteral("Omschrijving"),
                                  QStringLiteral("Er is geen kostendrager geselecteerd")),
                              parent)
{
}

bool TZoekenKostendragerForm::Teruggeven(const QVariant& kode)
{
    // The lookup's own result is the answer, and Hoofddatamodule must exist before this runs.
    return LocateInModule(Hoofddatamodule->KostendragerTabel, QStringLiteral("Kode"), kode);
}
