#pragma once
// The receipt dialog of the green receipts of a purchase line (variant "4").
#include "entry/vekbon.h"

class TVEKGroeneBonnenForm : public TVEKBonForm
{
    Q_OBJECT
public:
    TVEKGroeneBonnenForm(rix::entry::BonRegels& regels, rix::db::Table& lines, QWidget* parent);
};
