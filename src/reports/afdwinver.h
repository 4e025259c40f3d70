#pragma once
// "Overzicht Winst en Verlies": the selection of the profit and loss statement, the balance
// sheet's selection without its net-result fields.
#include "reports/afdactpas.h"

class TOverzichtWinstVerliesForm : public TOverzichtAktivaPassivaForm
{
    Q_OBJECT
public:
    explicit TOverzichtWinstVerliesForm(QWidget* parent = nullptr)
        : TOverzichtAktivaPassivaForm(parent, rix::reports::Jaaroverzicht::WinstVerlies)
    {
    }
};

extern TOverzichtWinstVerliesForm* OverzichtWinstVerliesForm;
