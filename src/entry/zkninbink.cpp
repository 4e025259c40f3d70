/*
 * Ties the shared booking search to purchase entry by passing it InkoopLid.
 */
#include "entry/zkninbink.h"

using namespace rix::entry;

TZoekeninboekeninkoopform* Zoekeninboekeninkoopform = nullptr;

TZoekeninboekeninkoopform::TZoekeninboekeninkoopform(QWidget* parent)
    : TZoekeninboekenFaktuurForm(InkoopLid(), parent)
{
}
