#pragma once
// "Afdrukken facturen" of Wexholt (variant "8"): the shared client selection form running the
// Wexholt run; "Orders t/m" on the invoice date, copies and the search on facthfd.
#include "clients/layouts/klantselectieform.h"

class TFormAfdrukkenFactuurWexholt : public TKlantSelectieForm
{
    Q_OBJECT
public:
    explicit TFormAfdrukkenFactuurWexholt(QWidget* parent = nullptr);

protected:
    QList<qint64> Run(const rix::clients::layouts::KlantRunParameters& p) override;
    bool kopieUitHistorie() const override { return false; }
};

extern TFormAfdrukkenFactuurWexholt* FormAfdrukkenFactuurWexholt;
