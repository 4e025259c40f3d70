#pragma once
// "Mutatie zoeken": the bookings of the batch being entered, narrowed on the relation's search
// key; returns the chosen booking number.
#include "dialogs/zoekstam.h"
#include "entry/faktuurlid.h"

namespace rix::db
{
class Query;
}

class TZoekeninboekenFaktuurForm : public TZoekenStamForm
{
    Q_OBJECT
public:
    TZoekeninboekenFaktuurForm(const rix::entry::FaktuurLid& lid, QWidget* parent);

    int Mutatienummer = 0;

    rix::db::Query* ZoekmutatieQuery;
    QLineEdit* OmschrijvingEdit;

    void PasFilterToe() override;
    void FormShow() override;

protected:
    bool Teruggeven(const QVariant& kode) override;
};

// Shows the booking search of a kind in its program-wide variable: the chosen number, or 0.
template <class Z> int ZoekMutatieMet(Z*& variabele, QWidget* parent)
{
    Z* zoek = rix::ui::createForm(variabele, parent);
    zoek->exec();
    return zoek->Geselecteerd ? zoek->Mutatienummer : 0;
}
