#pragma once
// "Afdrukken facturen" of Nobrand (variant "3"): the shared client selection form running the
// Nobrand run; the invoice number and the number of copies take digits only, and the history
// move shows "Update historie".
#include "clients/layouts/klantselectieform.h"

class TFormAfdrukkenFactuurNobrand : public TKlantSelectieForm
{
    Q_OBJECT
public:
    explicit TFormAfdrukkenFactuurNobrand(QWidget* parent = nullptr);

    // The kept number: the counter as read before a run, the last number after a confirmed one.
    qint64 LaatsteFactuurNummer = 0;

protected:
    QList<qint64> Run(const rix::clients::layouts::KlantRunParameters& p) override;
};

extern TFormAfdrukkenFactuurNobrand* FormAfdrukkenFactuurNobrand;
