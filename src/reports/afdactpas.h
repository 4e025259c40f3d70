#pragma once
// "Aktiva/Passiva overzicht": the selection of the balance sheet; the profit and loss
// statement takes the same selection.
#include "dialogs/selectieframe.h"
#include "reports/afdactpas_regels.h"

class QLineEdit;
class QProgressBar;

class TOverzichtAktivaPassivaForm : public TAfdrukSelectieForm
{
    Q_OBJECT
public:
    explicit TOverzichtAktivaPassivaForm(QWidget* parent = nullptr);

    QLineEdit* JaarEdit;
    QLineEdit* EditTotJaar;
    QLineEdit* PeriodeEdit;
    QLineEdit* TotPeriodeEdit;
    rix::ui::DateEdit* VanafDatumEdit;
    rix::ui::DateEdit* TotenmetDatum;
    // "Kode aktiva/passiva netto resultaat :": shown and edited, not read by the run.
    QLineEdit* DebetKleinerCreditEdit;
    QLineEdit* CreditKleinerDebetEdit;
    QProgressBar* ProgressBar1;

    void FormCreate();
    void AfdrukBitBtnClick() override;

protected:
    TOverzichtAktivaPassivaForm(QWidget* parent, rix::reports::Jaaroverzicht soort);

private:
    rix::reports::Jaaroverzicht soort_;
};

extern TOverzichtAktivaPassivaForm* OverzichtAktivaPassivaForm;
