/*
 * Ties the shared invoice selection form to the purchase member and opens the purchase entry form
 * modally.
 */
#include "entry/inbink1.h"

#include "entry/inbink2.h"

using namespace rix::entry;

TInboekenInkoopboek1Form* InboekenInkoopboek1Form = nullptr;

TInboekenInkoopboek1Form::TInboekenInkoopboek1Form(QWidget* parent)
    : TInboekenFaktuur1Form(InkoopLid(), parent)
{
}

void TInboekenInkoopboek1Form::ToonInvoer()
{
    rix::ui::createForm(InboekenInkoopboek2Form, this)->exec();
}
