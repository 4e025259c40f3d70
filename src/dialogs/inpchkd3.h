#pragma once
// Document date of the total posted to the debtors' or creditors' control account.
#include "dialogs/inpchkbs.h"

class TInputcheckdatumboxForm3 : public TInputcheckdatumboxBasis
{
    Q_OBJECT
public:
    explicit TInputcheckdatumboxForm3(QWidget* parent = nullptr);
    ~TInputcheckdatumboxForm3() override;

    QLabel* CredDebLabel; // "debiteuren" or "crediteuren"
};

extern TInputcheckdatumboxForm3* InputcheckdatumboxForm3;
