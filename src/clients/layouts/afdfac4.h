#pragma once
// "Afdrukken facturen" of Calvora (variant "2" with the Calvora switch on): the shared client
// selection form running CollectieveRun with the Calvora layout.
#include "clients/layouts/klantselectieform.h"

class TFormAfdrukkenFactuurCalvora : public TKlantSelectieForm
{
    Q_OBJECT
public:
    explicit TFormAfdrukkenFactuurCalvora(QWidget* parent = nullptr);

    // The kept number: the counter as read before a run, the last number after a confirmed one.
    qint64 LaatsteFactuurNummer = 0;

protected:
    QList<qint64> Run(const rix::clients::layouts::KlantRunParameters& p) override;
};

extern TFormAfdrukkenFactuurCalvora* FormAfdrukkenFactuurCalvora;
