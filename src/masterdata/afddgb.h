#pragma once
// "Afdrukken dagboek(en)": the list of Dagboekentabel within a range of Kode.
#include "dialogs/afdruklijst.h"

class TAfDrukkenDagBoekForm : public TAfdrukkenLijstForm
{
    Q_OBJECT
public:
    explicit TAfDrukkenDagBoekForm(QWidget* parent = nullptr);
};

extern TAfDrukkenDagBoekForm* AfDrukkenDagBoekForm;
