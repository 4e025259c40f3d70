#pragma once
// "Mailing voor Crediteuren": the mailing window on the creditors (see afdetdeb.h).
#include "masterdata/afdetdeb.h"

class TAfdrukkenEtiketCredForm : public TAfdrukkenEtiketForm
{
    Q_OBJECT
public:
    explicit TAfdrukkenEtiketCredForm(QWidget* parent = nullptr);
};

extern TAfdrukkenEtiketCredForm* AfdrukkenEtiketCredForm;
