#pragma once
// Document date of the total of the processed invoices.
#include "dialogs/inpchkbs.h"

class TInputcheckdatumboxForm : public TInputcheckdatumboxBasis
{
    Q_OBJECT
public:
    explicit TInputcheckdatumboxForm(QWidget* parent = nullptr);
    ~TInputcheckdatumboxForm() override;
};

extern TInputcheckdatumboxForm* InputcheckdatumboxForm;
