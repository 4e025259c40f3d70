#pragma once
// "Afdrukken routelijst": the route list of one delivery date, or of every order when the date
// is emptied.
#include "dialogs/selectieframe.h"

class TFormAfdrukkenRoutelijst : public TAfdrukSelectieForm
{
    Q_OBJECT
public:
    explicit TFormAfdrukkenRoutelijst(QWidget* parent = nullptr);

    rix::ui::DateEdit* DatumEdit;

    void AfdrukBitBtnClick() override;
};

extern TFormAfdrukkenRoutelijst* FormAfdrukkenRoutelijst;
