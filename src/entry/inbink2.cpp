/*
 * Sets up the shared invoice entry form for purchase; the cast gives null when the parent is
 * another kind of form.
 */
#include "entry/inbink2.h"

#include "entry/inbfakt1.h"
#include "entry/zkninbink.h"

using namespace rix::entry;

TInboekenInkoopboek2Form* InboekenInkoopboek2Form = nullptr;

TInboekenInkoopboek2Form::TInboekenInkoopboek2Form(QWidget* parent)
    : TInboekenFaktuur2Form(InkoopLid(), dynamic_cast<TInboekenFaktuur1Form*>(parent), parent)
{
}

int TInboekenInkoopboek2Form::ZoekMutatie()
{
    return ZoekMutatieMet(Zoekeninboekeninkoopform, this);
}
