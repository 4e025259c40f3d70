#pragma once
// "Aanmaken omzetbestand Frendel": the lines with an EAN product code of a delivery period,
// printed and, on request, written to the Frendel turnover file.
#include "dialogs/selectieframe.h"

class QLineEdit;
class QProgressBar;
class QToolButton;

class TAanmakenOmzetFrendelForm : public TAfdrukSelectieForm
{
    Q_OBJECT
public:
    explicit TAanmakenOmzetFrendelForm(QWidget* parent = nullptr);

    QLineEdit* GrossierIDEdit;
    QLineEdit* VanafDatumEdit;
    QToolButton* VanafDatumBitBtn;
    QLineEdit* TotEnMetDatumEdit;
    QToolButton* TotEnMetDatumBitBtn;
    QLineEdit* BestandEdit;
    QProgressBar* ProgressBar;

    void FormCreate();
    void AfdrukBitBtnClick() override;

private:
    QToolButton* kalender(QLineEdit* veld, const char* naam);
};

extern TAanmakenOmzetFrendelForm* AanmakenOmzetFrendelForm;
