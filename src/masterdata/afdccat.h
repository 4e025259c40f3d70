#pragma once
// "Afdrukken crediteur categorieën": the list of CrediteurCategorieTabel within a range of Kode.
#include "dialogs/afdruklijst.h"

class TAfdrukkenCrediteurCategorieForm : public TAfdrukkenLijstForm
{
    Q_OBJECT
public:
    explicit TAfdrukkenCrediteurCategorieForm(QWidget* parent = nullptr);
};

extern TAfdrukkenCrediteurCategorieForm* AfdrukkenCrediteurCategorieForm;
