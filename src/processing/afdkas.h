#pragma once
// "Afdrukken kasboek": the proof print of cash journal periods.
#include "processing/afdafschr.h"

class TAfdrukkenKasBoekForm : public TAfdrukkenAfschriftForm
{
    Q_OBJECT
public:
    explicit TAfdrukkenKasBoekForm(QWidget* parent = nullptr);
};

extern TAfdrukkenKasBoekForm* AfdrukkenKasBoekForm;
