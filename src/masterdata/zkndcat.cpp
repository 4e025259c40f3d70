/*
 * Sets up the debtor category search; the chosen code is looked up in the shared module's table
 * rather than stored here.
 */
#include "masterdata/zkndcat.h"

#include "data/hoofddm.h"

TZoekenDebiteurcategorieForm* ZoekenDebiteurcategorieForm = nullptr;

TZoekenDebiteurcategorieForm::TZoekenDebiteurcategorieForm(QWidget* parent)
    : TZoekenOmschrijvingForm(
          rix::dialogs::CodeTabelZoeken(QStringLiteral("Debiteur categorie zoeken"),
                                        QStringLiteral("DebCg"), QStringLiteral("Kode"),
                                        QStringLiteral("Omschrijving"),
                                        QStringLiteral("Er is geen Debiteurcategorie geslecteerd")),
          parent)
{
}

// The answer is that of LocateInModule, so this window adds no check of its own.
bool TZoekenDebiteurcategorieForm::Teruggeven(const QVariant& kode)
{
    return LocateInModule(Hoofddatamodule->DebiteurCategorieTabel, QStringLiteral("Kode"), kode);
}
