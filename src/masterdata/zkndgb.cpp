/*
 * Sets up the search over dagbkn by Omschrijving and passes the chosen Kode to LocateInModule for
 * Hoofddatamodule's Dagboekentabel.
 */
#include "masterdata/zkndgb.h"

#include "data/hoofddm.h"

TZoekenDagboekenForm* ZoekenDagboekenForm = nullptr;

TZoekenDagboekenForm::TZoekenDagboekenForm(QWidget* parent)
    : TZoekenOmschrijvingForm(
          rix::dialogs::CodeTabelZoeken(QStringLiteral("Dagboek zoeken"), QStringLiteral("dagbkn"),
                                        QStringLiteral("Kode"), QStringLiteral("Omschrijving"),
                                        QStringLiteral("Er is geen dagboek geselecteerd")),
          parent)
{
}

bool TZoekenDagboekenForm::Teruggeven(const QVariant& kode)
{
    // Hoofddatamodule is dereferenced here, so it must exist before a choice is returned.
    return LocateInModule(Hoofddatamodule->Dagboekentabel, QStringLiteral("Kode"), kode);
}
