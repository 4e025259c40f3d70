#pragma once
// "Aanmaken betalingsopdrachten crediteuren": the selection that builds the payment proposal
// and opens its review.
#include "followup/selbetcred_regels.h"
#include "platform/ui/form.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace rix::ui
{
class DateEdit;
}

class TAanmBestCredForm : public rix::ui::Form
{
    Q_OBJECT
public:
    explicit TAanmBestCredForm(QWidget* parent = nullptr);

    rix::ui::DateEdit* PeildatumEdit;
    QLineEdit* DgbBankEdit;
    QLineEdit* DgbBankOmsEdit;
    QLineEdit* SoortEdit;
    QLineEdit* BankrekeningEdit;
    QToolButton* ZoekBankSpeedButton;
    QLineEdit* DgbInkoopEdit;
    QLineEdit* DgbInkoopOmsEdit;
    QToolButton* ZoekInkoopSpeedButton;
    QLineEdit* MaxBedragEdit;
    QCheckBox* AutomatischCheckBox;
    QCheckBox* VervaldatumNegerenCheckBox;
    rix::ui::DateEdit* VervaldatumVanafEdit;
    rix::ui::DateEdit* VervaldatumTmEdit;
    QRadioButton* AllesRadioButton;
    QRadioButton* SelektiefRadioButton;
    QLineEdit* VanCrediteurEdit;
    QLineEdit* TotCrediteurEdit;
    QToolButton* ZoekVanCredSpeedButton;
    QToolButton* ZoekTotCredSpeedButton;
    QPushButton* UitvoerenBitBtn;
    QPushButton* AfsluitenBitBtn;

    void DgbBankEditChange();
    void DgbInkoopEditChange();
    // Leaving a journal code that names no journal of its kind; false when refused.
    bool DagboekExit(QLineEdit* kode, QLineEdit* omschrijving);
    void ZoekDagboek(bool bank, bool alle = false);
    // Leaving a date field whose text is no date.
    void DatumExit(rix::ui::DateEdit* edit);
    void ZoekCrediteur(QLineEdit* edit);
    void VervaldatumNegerenCheckBoxClick();
    void SelektiefClick();
    void UitvoerenBitBtnClick();
    // The selection as the fields hold it.
    rix::followup::BetaalSelectie Selectie() const;
    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

extern TAanmBestCredForm* AanmBestCredForm;
