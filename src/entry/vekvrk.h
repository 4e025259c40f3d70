#pragma once
// The receipt dialog of the white receipts of a sales line (variant "4").
#include "entry/vekbon.h"

class TVEKVerkoopRixForm : public TVEKBonForm
{
    Q_OBJECT
public:
    TVEKVerkoopRixForm(rix::entry::BonRegels& regels, rix::db::Table& lines, QWidget* parent);
};
