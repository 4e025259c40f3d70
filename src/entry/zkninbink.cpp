#include "entry/zkninbink.h"

TZoekeninboekeninkoopform* Zoekeninboekeninkoopform = nullptr;

TZoekeninboekeninkoopform::TZoekeninboekeninkoopform(QWidget* parent)
    : TZoekeninboekenFaktuurForm(InkoopLid(), parent)
{
}
