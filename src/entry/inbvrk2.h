/*
 * Supplies the sales side's constructor arguments and its booking search; the rest comes from
 * TInboekenFaktuur2Form.
 */
#pragma once
// The sales invoice entry form.
#include "entry/inbfakt2.h"

class TInboekenVerkoopboek2Form : public TInboekenFaktuur2Form
{
    Q_OBJECT
public:
    explicit TInboekenVerkoopboek2Form(QWidget* parent = nullptr);

protected:
    int ZoekMutatie() override;
};

extern TInboekenVerkoopboek2Form* InboekenVerkoopboek2Form;
