#pragma once
// "Overzicht Winst en Verlies": the selection of the profit and loss statement, the balance
// sheet's selection without its net-result fields.
#include "reports/afdactpas.h"

namespace rix::reports
{

class TOverzichtWinstVerliesForm : public TOverzichtAktivaPassivaForm
{
    Q_OBJECT
public:
    explicit TOverzichtWinstVerliesForm(QWidget* parent = nullptr)
        : TOverzichtAktivaPassivaForm(parent, Jaaroverzicht::WinstVerlies)
    {
    }
};

} // namespace rix::reports

extern rix::reports::TOverzichtWinstVerliesForm* OverzichtWinstVerliesForm;
