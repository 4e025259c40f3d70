#pragma once
// "Afdrukken crediteuren.": the creditor list of afddeb.h.
#include "masterdata/afddeb.h"

class TAfDrukkenCrediteurForm : public TAfdrukkenRelatieLijstForm
{
    Q_OBJECT
public:
    explicit TAfDrukkenCrediteurForm(QWidget* parent = nullptr);
};

extern TAfDrukkenCrediteurForm* AfDrukkenCrediteurForm;
