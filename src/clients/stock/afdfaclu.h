#pragma once
// "Afdrukken facturen" of the bulk-goods supplier (variant "6"): the client selection form
// running LurvaneFactuurRun. Copies and the invoice search read the Lurvane orders (fachfdLu):
// invoiced orders stay there.
#include "clients/layouts/layouts.h"

class TFormAfdrukkenFactuurLurvane : public TKlantSelectieForm
{
    Q_OBJECT
public:
    explicit TFormAfdrukkenFactuurLurvane(QWidget* parent = nullptr);

    void DebiteurZoekenSpeedButtonClick() override;

protected:
    QList<qint64> Run(const rix::clients::layouts::KlantRunParameters& p) override;
    bool kopieUitHistorie() const override { return false; }
};

extern TFormAfdrukkenFactuurLurvane* FormAfdrukkenFactuurLurvane;
