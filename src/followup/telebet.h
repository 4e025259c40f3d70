#pragma once
// "Openstaande post betalen": one row of the payment proposal, whether and how much to pay
// and to which account.
#include "platform/ui/form.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace rix::db
{
class DataSet;
}
namespace rix::ui
{
class DateEdit;
}

class TTeleBetalenForm : public rix::ui::Form
{
    Q_OBJECT
public:
    // rij: the proposal, on the row to pay.
    explicit TTeleBetalenForm(rix::db::DataSet* rij, QWidget* parent = nullptr);

    QComboBox* AfboekkodeComboBox;
    QLabel* KortingLabel;
    QRadioButton* BetalenRadioButton;
    QRadioButton* NietBetalenRadioButton;
    QCheckBox* VerzamelenCheckBox;
    QRadioButton* GiroRadioButton;
    QRadioButton* BankRadioButton;
    QRadioButton* BuitenlandseBankRadioButton;
    QLabel* RekeningLabel;
    QLabel* BanknaamLabel;
    QLabel* LandBankLabel;
    QLabel* OorspronkelijkLabel;
    QLabel* OpenstaandLabel;
    QLabel* ValutaLabel;
    QLineEdit* TeBetalenEdit;
    QLineEdit* BetalingsreferentieEdit;
    rix::ui::DateEdit* VerwerkingsdatumEdit;
    QPushButton* ExtraBitBtn;
    QPushButton* OpslaanBitBtn;
    QPushButton* AnnulerenBitBtn;

    void OpslaanBitBtnClick();
    void AnnulerenBitBtnClick();
    void ExtraBitBtnClick();
    void toonRekening();

private:
    rix::db::DataSet* rij_;
    QString extra1_, extra2_;
};
