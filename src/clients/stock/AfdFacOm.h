#pragma once
// "Afdrukken facturen" of the wholesaler (variant "9"): the client selection form running
// OrmvaleFactuurRun; copies and the invoice search read the history.
#include "clients/layouts/layouts.h"

class TFormAfdrukkenFactuurOrmvale : public TKlantSelectieForm
{
    Q_OBJECT
public:
    explicit TFormAfdrukkenFactuurOrmvale(QWidget* parent = nullptr);

protected:
    QList<qint64> Run(const rix::clients::layouts::KlantRunParameters& p) override;
};

extern TFormAfdrukkenFactuurOrmvale* FormAfdrukkenFactuurOrmvale;
