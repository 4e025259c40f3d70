#pragma once
// "Verwerken Memoriaal": memorial bookings into settled open items, history and ledger mutations.
#include "processing/verwalg.h"

class TVerwerkenMemBoekForm : public TVerwerkenAfschriftForm
{
    Q_OBJECT
public:
    explicit TVerwerkenMemBoekForm(QWidget* parent = nullptr);
};

extern TVerwerkenMemBoekForm* VerwerkenMemBoekForm;
