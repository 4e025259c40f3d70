#pragma once
// "Rekeningnummer zoeken" of the ledger-account window: positions GrootboekrekeningTabel.
#include "dialogs/zoekgrootboek.h"

class TZoekenGrootboekrekeningForm : public TZoekenGrootboekBasis
{
    Q_OBJECT
public:
    explicit TZoekenGrootboekrekeningForm(QWidget* parent = nullptr);

protected:
    bool Teruggeven(const QVariant& kode) override;
};

extern TZoekenGrootboekrekeningForm* ZoekenGrootboekrekeningForm;
