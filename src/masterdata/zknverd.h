#pragma once
// "Verdichting zoeken": the search of verd, narrowed on the description.
#include "dialogs/zoekomschr.h"

class TZoekenVerdichtingForm : public TZoekenOmschrijvingForm
{
    Q_OBJECT
public:
    explicit TZoekenVerdichtingForm(QWidget* parent = nullptr);

protected:
    bool Teruggeven(const QVariant& kode) override;
};

extern TZoekenVerdichtingForm* ZoekenVerdichtingForm;
