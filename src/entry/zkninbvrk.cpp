#include "entry/zkninbvrk.h"

TZoekeninboekenverkoopform* Zoekeninboekenverkoopform = nullptr;

TZoekeninboekenverkoopform::TZoekeninboekenverkoopform(QWidget* parent)
    : TZoekeninboekenFaktuurForm(VerkoopLid(), parent)
{
}
