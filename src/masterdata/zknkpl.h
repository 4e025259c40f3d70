#pragma once
// "Kostenplaats zoeken": the search of Kostplts, narrowed on the description.
#include "dialogs/zoekomschr.h"

class TZoekenKostenplaatsenForm : public TZoekenOmschrijvingForm
{
    Q_OBJECT
public:
    explicit TZoekenKostenplaatsenForm(QWidget* parent = nullptr);

protected:
    bool Teruggeven(const QVariant& kode) override;
};

extern TZoekenKostenplaatsenForm* ZoekenKostenplaatsenForm;
