/*
 * Binds the shared invoice selection form to the sales side through VerkoopLid() and runs the
 * sales entry form modally.
 */
#include "entry/inbvrk1.h"

#include "entry/inbvrk2.h"

using namespace rix::entry;

TInboekenVerkoopboek1Form* InboekenVerkoopboek1Form = nullptr;

TInboekenVerkoopboek1Form::TInboekenVerkoopboek1Form(QWidget* parent)
    : TInboekenFaktuur1Form(VerkoopLid(), parent)
{
}

void TInboekenVerkoopboek1Form::ToonInvoer()
{
    rix::ui::createForm(InboekenVerkoopboek2Form, this)->exec();
}
