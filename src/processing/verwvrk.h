#pragma once
// "Verwerken verkoopboek": sales journal periods into open items, history and ledger mutations.
#include "processing/verwbasis.h"

class TVerwerkenVerkoopboekForm : public TVerwerkenBasisForm
{
    Q_OBJECT
public:
    explicit TVerwerkenVerkoopboekForm(QWidget* parent = nullptr);

protected:
    std::unique_ptr<rix::processing::PeriodeVerwerking>
    maakVerwerking(rix::db::Database& db) override;
};

extern TVerwerkenVerkoopboekForm* VerwerkenVerkoopboekForm;
