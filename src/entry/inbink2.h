/*
 * Declares the purchase variant of the shared invoice form, which overrides only the booking
 * search.
 */
#pragma once
// The purchase invoice entry form.
#include "entry/inbfakt2.h"

class TInboekenInkoopboek2Form : public TInboekenFaktuur2Form
{
    Q_OBJECT
public:
    explicit TInboekenInkoopboek2Form(QWidget* parent = nullptr);

protected:
    int ZoekMutatie() override;
};

extern TInboekenInkoopboek2Form* InboekenInkoopboek2Form;
