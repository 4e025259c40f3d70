/*
 * Sets up the debtor category list by giving the shared CategorieLijst its word and a function
 * that fetches the table on request.
 */
#include "masterdata/afddcat.h"

#include "data/hoofddm.h"

TAfdrukkenDebiteurCategorieForm* AfdrukkenDebiteurCategorieForm = nullptr;

TAfdrukkenDebiteurCategorieForm::TAfdrukkenDebiteurCategorieForm(QWidget* parent)
    : TAfdrukkenLijstForm(
          rix::dialogs::CategorieLijst(QStringLiteral("debiteur"),
                                       [] { return Hoofddatamodule->DebiteurCategorieTabel; }),
          parent)
{
}
