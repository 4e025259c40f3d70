#pragma once
// "Afdrukken grootboekrekening": the list of GrootboekrekeningTabel within a range of
// RekeningNummer.
#include "dialogs/afdruklijst.h"

class TAfdrukkenGrootBoekRekeningForm : public TAfdrukkenLijstForm
{
    Q_OBJECT
public:
    explicit TAfdrukkenGrootBoekRekeningForm(QWidget* parent = nullptr);
    QRadioButton* VerkortRadioButton;
    QRadioButton* UitgebreidRadioButton;

protected:
    bool VoorAfdrukken() override;
};

extern TAfdrukkenGrootBoekRekeningForm* AfdrukkenGrootBoekRekeningForm;
