#pragma once
// "Afdrukken debiteur categorieën": the list of DebiteurCategorieTabel within a range of Kode.
#include "dialogs/afdruklijst.h"

class TAfdrukkenDebiteurCategorieForm : public TAfdrukkenLijstForm
{
    Q_OBJECT
public:
    explicit TAfdrukkenDebiteurCategorieForm(QWidget* parent = nullptr);
};

extern TAfdrukkenDebiteurCategorieForm* AfdrukkenDebiteurCategorieForm;
