#pragma once
// "Verwerken inkoopboek": purchase journal periods into open items, history and ledger mutations.
#include "processing/verwbasis.h"

class TVerwerkenInkoopForm : public TVerwerkenBasisForm
{
    Q_OBJECT
public:
    explicit TVerwerkenInkoopForm(QWidget* parent = nullptr);

protected:
    std::unique_ptr<rix::processing::PeriodeVerwerking>
    maakVerwerking(rix::db::Database& db) override;
};

extern TVerwerkenInkoopForm* VerwerkenInkoopForm;
