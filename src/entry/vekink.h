#pragma once
// The receipt dialog of the white receipts of a purchase line (variant "4").
#include "entry/vekbon.h"

class TVEKInkoopRixForm : public TVEKBonForm
{
    Q_OBJECT
public:
    TVEKInkoopRixForm(rix::entry::BonRegels& regels, rix::db::Table& lines, QWidget* parent);
};
