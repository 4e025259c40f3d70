/*
 * Sets up the search over verd by Omschrijving and passes the chosen Kode to LocateInModule for
 * VerdichtingTabel.
 */
#include "masterdata/zknverd.h"

#include "data/hoofddm.h"

TZoekenVerdichtingForm* ZoekenVerdichtingForm = nullptr;

TZoekenVerdichtingForm::TZoekenVerdichtingForm(QWidget* parent)
    : TZoekenOmschrijvingForm(rix::dialogs::CodeTabelZoeken(
                                  QStringLiteral("Verdichting zoeken"), QStringLiteral("verd"),
                                  QStringLiteral("Kode"), QStringLiteral("Omschrijving"),
                                  QStringLiteral("Er is geen Verdichting geslecteerd")),
                              parent)
{
}

bool TZoekenVerdichtingForm::Teruggeven(const QVariant& kode)
{
    // The lookup decides whether the choice was taken; Hoofddatamodule must exist before this
    // runs.
    return LocateInModule(Hoofddatamodule->VerdichtingTabel, QStringLiteral("Kode"), kode);
}
