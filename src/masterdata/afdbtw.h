#pragma once
// "Afdrukken Btw-codes": the list of BTWtabel within a range of Kode.
#include "dialogs/afdruklijst.h"

class TAfDrukkenBTWCodes : public TAfdrukkenLijstForm
{
    Q_OBJECT
public:
    explicit TAfDrukkenBTWCodes(QWidget* parent = nullptr);
};

extern TAfDrukkenBTWCodes* AfDrukkenBTWCodes;
