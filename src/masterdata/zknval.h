#pragma once
// "Valuta zoeken": the search of valuta, narrowed on the description.
#include "dialogs/zoekomschr.h"

class TZoekenValutaForm : public TZoekenOmschrijvingForm
{
    Q_OBJECT
public:
    explicit TZoekenValutaForm(QWidget* parent = nullptr);

protected:
    bool Teruggeven(const QVariant& kode) override;
};

extern TZoekenValutaForm* ZoekenValutaForm;
