#pragma once
// "Afdrukken bankboek": the proof print of bank journal periods.
#include "processing/afdafschr.h"

class TAfdrukkenBankBoekForm : public TAfdrukkenAfschriftForm
{
    Q_OBJECT
public:
    explicit TAfdrukkenBankBoekForm(QWidget* parent = nullptr);
};

extern TAfdrukkenBankBoekForm* AfdrukkenBankBoekForm;
