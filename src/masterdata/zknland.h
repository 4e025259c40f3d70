#pragma once
// "Landen zoeken": the search of Landen, narrowed on the description.
#include "dialogs/zoekomschr.h"

class TZoekenLandenForm : public TZoekenOmschrijvingForm
{
    Q_OBJECT
public:
    explicit TZoekenLandenForm(QWidget* parent = nullptr);

protected:
    bool Teruggeven(const QVariant& kode) override;
};

extern TZoekenLandenForm* ZoekenLandenForm;
