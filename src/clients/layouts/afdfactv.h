#pragma once
// "Afdrukken facturen" of variant "7": the shared client selection form running the variant-7
// run. No buttons in the title bar, the period always the current month, "Orders t/m" hidden
// (the run invoices every order with Status 2). Under another variant code the button makes the
// copy checks and nothing else.
#include "clients/layouts/klantselectieform.h"

class TFormAfdrukkenFactuurTarv : public TKlantSelectieForm
{
    Q_OBJECT
public:
    explicit TFormAfdrukkenFactuurTarv(QWidget* parent = nullptr);

    // The kept number: the counter as read before a run, the last number after a confirmed one.
    qint64 LaatsteFactuurNummer = 0;

protected:
    QList<qint64> Run(const rix::clients::layouts::KlantRunParameters& p) override;
    bool kopieUitHistorie() const override { return false; }
};

extern TFormAfdrukkenFactuurTarv* FormAfdrukkenFactuurTarv;
