#pragma once
// "Waarde overzicht voorraad.": the selection of the stock value report.
#include "dialogs/selectieframe.h"

class TAfdrukkenWaardeOverzichtForm : public TAfdrukSelectieForm
{
    Q_OBJECT
public:
    explicit TAfdrukkenWaardeOverzichtForm(QWidget* parent = nullptr);

    QLineEdit* VanEdit;
    QLineEdit* TotEdit;

    void AfdrukBitBtnClick() override;
};

extern TAfdrukkenWaardeOverzichtForm* AfdrukkenWaardeOverzichtForm;
