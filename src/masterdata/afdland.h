#pragma once
// "Afdrukken landen": the list of LandenTabel within a range of Kode.
#include "dialogs/afdruklijst.h"

class TAfdrukkenLandenForm : public TAfdrukkenLijstForm
{
    Q_OBJECT
public:
    explicit TAfdrukkenLandenForm(QWidget* parent = nullptr);
};

extern TAfdrukkenLandenForm* AfdrukkenLandenForm;
