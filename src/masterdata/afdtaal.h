#pragma once
// "Afdrukken talen": the list of TalenTabel within a range of Kode.
#include "dialogs/afdruklijst.h"

class TAfdrukkenTalenForm : public TAfdrukkenLijstForm
{
    Q_OBJECT
public:
    explicit TAfdrukkenTalenForm(QWidget* parent = nullptr);
};

extern TAfdrukkenTalenForm* AfdrukkenTalenForm;
