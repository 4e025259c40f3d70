/*
 * Ties the shared booking search to sales entry by passing it VerkoopLid.
 */
#include "entry/zkninbvrk.h"

using namespace rix::entry;

TZoekeninboekenverkoopform* Zoekeninboekenverkoopform = nullptr;

TZoekeninboekenverkoopform::TZoekeninboekenverkoopform(QWidget* parent)
    : TZoekeninboekenFaktuurForm(VerkoopLid(), parent)
{
}
