#pragma once
// "Hoofdverdichting zoeken": the search of Hfdverd, narrowed on the description.
#include "dialogs/zoekomschr.h"

class TZoekenHoofdverdichtingForm : public TZoekenOmschrijvingForm
{
    Q_OBJECT
public:
    explicit TZoekenHoofdverdichtingForm(QWidget* parent = nullptr);

protected:
    bool Teruggeven(const QVariant& kode) override;
};

extern TZoekenHoofdverdichtingForm* ZoekenHoofdverdichtingForm;
