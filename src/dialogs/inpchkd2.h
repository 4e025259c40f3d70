#pragma once
// Document date of the difference between a statement's opening and closing balance.
#include "dialogs/inpchkbs.h"

class TInputcheckdatumboxForm2 : public TInputcheckdatumboxBasis
{
    Q_OBJECT
public:
    explicit TInputcheckdatumboxForm2(QWidget* parent = nullptr);
    ~TInputcheckdatumboxForm2() override;

    QLabel* VolgnrLabel;
};

extern TInputcheckdatumboxForm2* InputcheckdatumboxForm2;
