#pragma once
// "Afdrukken valuta": the list of ValutaTabel within a range of Kode.
#include "dialogs/afdruklijst.h"

class TAfdrukkenValutaForm : public TAfdrukkenLijstForm
{
    Q_OBJECT
public:
    explicit TAfdrukkenValutaForm(QWidget* parent = nullptr);
};

extern TAfdrukkenValutaForm* AfdrukkenValutaForm;
