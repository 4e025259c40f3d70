#pragma once
// "Afdrukken Hoofdverdichtingen": the list of HoofdverdichtingTabel within a range of Hfdvdkode.
#include "dialogs/afdruklijst.h"

class TAfdrukkenHoofdverdichtingenForm : public TAfdrukkenLijstForm
{
    Q_OBJECT
public:
    explicit TAfdrukkenHoofdverdichtingenForm(QWidget* parent = nullptr);
};

extern TAfdrukkenHoofdverdichtingenForm* AfdrukkenHoofdverdichtingenForm;
