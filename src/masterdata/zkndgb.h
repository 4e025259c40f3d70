#pragma once
// "Dagboek zoeken": the search of dagbkn, narrowed on the description.
#include "dialogs/zoekomschr.h"

class TZoekenDagboekenForm : public TZoekenOmschrijvingForm
{
    Q_OBJECT
public:
    explicit TZoekenDagboekenForm(QWidget* parent = nullptr);

protected:
    bool Teruggeven(const QVariant& kode) override;
};

extern TZoekenDagboekenForm* ZoekenDagboekenForm;
