/*
 * Sets up the creditor category list by giving the shared CategorieLijst its word and a function
 * that fetches the table on request.
 */
#include "masterdata/afdccat.h"

#include "data/hoofddm.h"

TAfdrukkenCrediteurCategorieForm* AfdrukkenCrediteurCategorieForm = nullptr;

TAfdrukkenCrediteurCategorieForm::TAfdrukkenCrediteurCategorieForm(QWidget* parent)
    : TAfdrukkenLijstForm(
          rix::dialogs::CategorieLijst(QStringLiteral("crediteur"),
                                       [] { return Hoofddatamodule->CrediteurCategorieTabel; }),
          parent)
{
}
