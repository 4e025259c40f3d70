/*
 * Sets up the search over Landen by Omschrijving and passes the chosen Kode to LocateInModule for
 * LandenTabel.
 */
#include "masterdata/zknland.h"

#include "data/hoofddm.h"

TZoekenLandenForm* ZoekenLandenForm = nullptr;

TZoekenLandenForm::TZoekenLandenForm(QWidget* parent)
    : TZoekenOmschrijvingForm(
          rix::dialogs::CodeTabelZoeken(QStringLiteral("Landen zoeken"), QStringLiteral("Landen"),
                                        QStringLiteral("Kode"), QStringLiteral("Omschrijving"),
                                        QStringLiteral("Er is geen Landen geslecteerd")),
          parent)
{
}

bool TZoekenLandenForm::Teruggeven(const QVariant& kode)
{
    // Needs a live Hoofddatamodule; the lookup's result is passed on.
    return LocateInModule(Hoofddatamodule->LandenTabel, QStringLiteral("Kode"), kode);
}
