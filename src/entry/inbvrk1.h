#pragma once
// Inboeken verkoopboek: journal, year and period of sales entry.
#include "entry/inbfakt1.h"

class TInboekenVerkoopboek1Form : public TInboekenFaktuur1Form
{
    Q_OBJECT
public:
    explicit TInboekenVerkoopboek1Form(QWidget* parent = nullptr);

protected:
    void ToonInvoer() override;
};

extern TInboekenVerkoopboek1Form* InboekenVerkoopboek1Form;
