/*
 * Sends the Rekeningnummer chosen in the TZoekenGrootboekBasis search to LocateInModule for
 * GrootboekrekeningTabel, whose result tells whether the choice was taken.
 */
#include "masterdata/zkngbr.h"

#include "data/hoofddm.h"

TZoekenGrootboekrekeningForm* ZoekenGrootboekrekeningForm = nullptr;

TZoekenGrootboekrekeningForm::TZoekenGrootboekrekeningForm(QWidget* parent)
    : TZoekenGrootboekBasis(parent)
{
}

bool TZoekenGrootboekrekeningForm::Teruggeven(const QVariant& kode)
{
    return LocateInModule(Hoofddatamodule->GrootboekrekeningTabel, QStringLiteral("Rekeningnummer"),
                          kode);
}
