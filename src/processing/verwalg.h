#pragma once
// "Verwerken bankboek", "Verwerken kasboek", "Verwerken giroboek": the statements of the journal
// table set the menu chose into settled open items, history and ledger mutations. The memorial
// form shares this frame (TVerwerkenAfschriftForm).
#include "processing/verwalg_regels.h"
#include "processing/verwbasis.h"

// The statement and memorial processing forms: the company's accounts are checked before a run.
class TVerwerkenAfschriftForm : public TVerwerkenBasisForm
{
    Q_OBJECT
protected:
    TVerwerkenAfschriftForm(const QString& caption, int helpContext,
                            rix::processing::AfschriftVerwerking::Instelling instelling,
                            QWidget* parent);
    bool magVerwerken() override;
    std::unique_ptr<rix::processing::PeriodeVerwerking>
    maakVerwerking(rix::db::Database& db) override;

private:
    rix::processing::AfschriftVerwerking::Instelling instelling_;
    rix::processing::Bedrijfsrekeningen rekeningen_;
};

class TVerwerkenAlgemeenForm : public TVerwerkenAfschriftForm
{
    Q_OBJECT
public:
    // On the table set of the program-wide Algemeen... names (rix::data::kiesAlgemeenTabelSet).
    explicit TVerwerkenAlgemeenForm(QWidget* parent = nullptr);
    // 115 bank, 118 cash, 116 giro, 145 otherwise.
    static int helpContext(const QString& dagboekType);
};

extern TVerwerkenAlgemeenForm* VerwerkenAlgemeenForm;
