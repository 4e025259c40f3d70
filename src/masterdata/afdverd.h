#pragma once
// "Afdrukken verdichtingen": the list of VerdichtingTabel within a range of Kode.
#include "dialogs/afdruklijst.h"

class TAfdrukkenverdichtingenForm : public TAfdrukkenLijstForm
{
    Q_OBJECT
public:
    explicit TAfdrukkenverdichtingenForm(QWidget* parent = nullptr);
};

extern TAfdrukkenverdichtingenForm* AfdrukkenverdichtingenForm;
