#pragma once
// "Inboeken bankboek", "Inboeken kasboek", "Inboeken giroboek", step one: binds the data
// module's statement components to the table set the menu chose, lets the user pick the
// journal, book year and period, makes sure the period row exists and opens the statement
// form; closes when the statement form has closed.
#include "entry/inbregel1.h"

class TInboekenAlgemeen1Form : public TInboekenRegel1Form
{
    Q_OBJECT
public:
    explicit TInboekenAlgemeen1Form(QWidget* parent = nullptr);

    QComboBox* DagboekkodeDBLookupComboBox;
    QLineEdit* DagboekomschrijvingDBEdit;

    void FormClose(rix::ui::CloseAction& action) override;

protected:
    void ToonInvoer() override;
};

extern TInboekenAlgemeen1Form* InboekenAlgemeen1Form;
