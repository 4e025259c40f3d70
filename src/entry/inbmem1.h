#pragma once
// "Inboeken memoriaal", step one: the memorial journal, book year and period; opens the
// entry form on that journal period's batch and closes when the entry form has closed.
#include "entry/inbregel1.h"

class TInboekenMemboek1Form : public TInboekenRegel1Form
{
    Q_OBJECT
public:
    explicit TInboekenMemboek1Form(QWidget* parent = nullptr);

    QLineEdit* DagboekOmschrijvingDBEdit;
    QComboBox* DagboekDBLookupComboBox;

protected:
    void ToonInvoer() override;
};

extern TInboekenMemboek1Form* InboekenMemboek1Form;
