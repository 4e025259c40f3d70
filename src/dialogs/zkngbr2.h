#pragma once
// "Rekeningnummer zoeken" for every ledger-account field: returns the chosen number.
#include "dialogs/zoekgrootboek.h"

class TZoekenGrootboekrekeningForm2 : public TZoekenGrootboekBasis
{
    Q_OBJECT
public:
    explicit TZoekenGrootboekrekeningForm2(QWidget* parent = nullptr);
    QString Rekeningnummer;

protected:
    bool Teruggeven(const QVariant& kode) override;
};

extern TZoekenGrootboekrekeningForm2* ZoekenGrootboekrekeningForm2;
