/*
 * Keeps the chosen ledger key as text in a public member and accepts every key it receives.
 */
#include "dialogs/zkngbr2.h"

TZoekenGrootboekrekeningForm2* ZoekenGrootboekrekeningForm2 = nullptr;

TZoekenGrootboekrekeningForm2::TZoekenGrootboekrekeningForm2(QWidget* parent)
    : TZoekenGrootboekBasis(parent)
{
}

bool TZoekenGrootboekrekeningForm2::Teruggeven(const QVariant& kode)
{
    Rekeningnummer = kode.toString();
    return true;
}
