#pragma once
// "Afdrukken memoriaal": the proof print of memorial journal periods.
#include "processing/afdafschr.h"

class TAfdrukkenMemBoekForm : public TAfdrukkenAfschriftForm
{
    Q_OBJECT
public:
    explicit TAfdrukkenMemBoekForm(QWidget* parent = nullptr);
};

extern TAfdrukkenMemBoekForm* AfdrukkenMemBoekForm;
