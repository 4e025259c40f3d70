#pragma once
// Inboeken inkoopboek: journal, year and period of purchase entry.
#include "entry/inbfakt1.h"

class TInboekenInkoopboek1Form : public TInboekenFaktuur1Form
{
    Q_OBJECT
public:
    explicit TInboekenInkoopboek1Form(QWidget* parent = nullptr);

protected:
    void ToonInvoer() override;
};

extern TInboekenInkoopboek1Form* InboekenInkoopboek1Form;
