/*
 * Sets up the search over valuta by Omschrijving and passes the chosen Kode to LocateInModule for
 * ValutaTabel.
 */
#include "masterdata/zknval.h"

#include "data/hoofddm.h"

TZoekenValutaForm* ZoekenValutaForm = nullptr;

TZoekenValutaForm::TZoekenValutaForm(QWidget* parent)
    : TZoekenOmschrijvingForm(
          rix::dialogs::CodeTabelZoeken(QStringLiteral("Valuta zoeken"), QStringLiteral("valuta"),
                                        QStringLiteral("Kode"), QStringLiteral("Omschrijving"),
                                        QStringLiteral("Er is geen Valuta geslecteerd")),
          parent)
{
}

bool TZoekenValutaForm::Teruggeven(const QVariant& kode)
{
    // Needs a live Hoofddatamodule; the lookup's result is passed on.
    return LocateInModule(Hoofddatamodule->ValutaTabel, QStringLiteral("Kode"), kode);
}
