/*
 * Sets up the creditor category search; the choice is not kept in the window but located in the
 * shared module's table.
 */
#include "masterdata/zknccat.h"

#include "data/hoofddm.h"

TZoekenCrediteurCategorieForm* ZoekenCrediteurCategorieForm = nullptr;

TZoekenCrediteurCategorieForm::TZoekenCrediteurCategorieForm(QWidget* parent)
    : TZoekenOmschrijvingForm(rix::dialogs::CodeTabelZoeken(
                                  QStringLiteral("Crediteur categorie zoeken"),
                                  QStringLiteral("CredCg"), QStringLiteral("Kode"),
                                  QStringLiteral("Omschrijving"),
                                  QStringLiteral("Er is geen Crediteurcategorie geslecteerd")),
                              parent)
{
}

// Passes on the outcome of LocateInModule, so a choice counts only as far as that call succeeds.
bool TZoekenCrediteurCategorieForm::Teruggeven(const QVariant& kode)
{
    return LocateInModule(Hoofddatamodule->CrediteurCategorieTabel, QStringLiteral("Kode"), kode);
}
