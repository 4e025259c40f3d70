/*
 * Binds the shared invoice entry form to the sales side; a parent that is no TInboekenFaktuur1Form
 * reaches the base as null.
 */
#include "entry/inbvrk2.h"

#include "entry/inbfakt1.h"
#include "entry/zkninbvrk.h"

using namespace rix::entry;

TInboekenVerkoopboek2Form* InboekenVerkoopboek2Form = nullptr;

TInboekenVerkoopboek2Form::TInboekenVerkoopboek2Form(QWidget* parent)
    : TInboekenFaktuur2Form(VerkoopLid(), dynamic_cast<TInboekenFaktuur1Form*>(parent), parent)
{
}

int TInboekenVerkoopboek2Form::ZoekMutatie()
{
    return ZoekMutatieMet(Zoekeninboekenverkoopform, this);
}
