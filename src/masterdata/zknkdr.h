#pragma once
// "Kostendrager zoeken": the search of Kostdrgr, narrowed on the description.
#include "dialogs/zoekomschr.h"

class TZoekenKostendragerForm : public TZoekenOmschrijvingForm
{
    Q_OBJECT
public:
    explicit TZoekenKostendragerForm(QWidget* parent = nullptr);

protected:
    bool Teruggeven(const QVariant& kode) override;
};

extern TZoekenKostendragerForm* ZoekenKostendragerForm;
