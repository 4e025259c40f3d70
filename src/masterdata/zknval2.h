#pragma once
// "Valuta zoeken": the search of valuta, narrowed on the description.
#include "dialogs/zoekomschr.h"

class TZoekenValutaForm2 : public TZoekenOmschrijvingForm
{
    Q_OBJECT
public:
    explicit TZoekenValutaForm2(QWidget* parent = nullptr);
    int Valutakode = 0;

protected:
    bool Teruggeven(const QVariant& kode) override;
};

extern TZoekenValutaForm2* ZoekenValutaForm2;
