#pragma once
// "Afdrukken Giroboek": the proof print of giro journal periods.
#include "processing/afdafschr.h"

class TAfdrukkenGiroBoekForm : public TAfdrukkenAfschriftForm
{
    Q_OBJECT
public:
    explicit TAfdrukkenGiroBoekForm(QWidget* parent = nullptr);
};

extern TAfdrukkenGiroBoekForm* AfdrukkenGiroBoekForm;
