#pragma once
// "Afdrukken kostenplaatsen": the list of KostenplaatsTabel within a range of Kode.
#include "dialogs/afdruklijst.h"

class TAfdrukkenKostenplaatsenForm : public TAfdrukkenLijstForm
{
    Q_OBJECT
public:
    explicit TAfdrukkenKostenplaatsenForm(QWidget* parent = nullptr);
};

extern TAfdrukkenKostenplaatsenForm* AfdrukkenKostenplaatsenForm;
