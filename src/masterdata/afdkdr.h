#pragma once
// "Afdrukken kostendragers": the list of KostendragerTabel within a range of Kode.
#include "dialogs/afdruklijst.h"

class TAfdrukkenKostendragerForm : public TAfdrukkenLijstForm
{
    Q_OBJECT
public:
    explicit TAfdrukkenKostendragerForm(QWidget* parent = nullptr);
};

extern TAfdrukkenKostendragerForm* AfdrukkenKostendragerForm;
