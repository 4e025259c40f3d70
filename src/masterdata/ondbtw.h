/*
 * Declares the VAT-code window as a specialisation of the general maintenance form: it adds its
 * own widgets and overrides saving, searching and the refresh of account descriptions.
 */
#pragma once
// "Onderhoud BTW-codes": the VAT codes with their rate, kind and one of two accounts.
#include "dialogs/onderhoudstam.h"

class QLabel;
class QToolButton;
namespace rix::ui
{
class DBComboBox;
}

class TOnderhoudBtwCodeForm : public TOnderhoudStamForm
{
    Q_OBJECT
public:
    explicit TOnderhoudBtwCodeForm(QWidget* parent = nullptr);

    rix::ui::DBEdit* PercentageDBEdit;
    rix::ui::DBComboBox* SoortDBComboBox;
    rix::ui::DBEdit* RekverkoopDBEdit;
    // Set by RekeningVeld in the constructor, together with the label below; the Rekinkoop pair
    // follows the same pattern.
    QToolButton* RekverkoopSpeedButton;
    QLabel* RekverkoopOmschrijvingLabel;
    rix::ui::DBEdit* RekinkoopDBEdit;
    QToolButton* RekinkoopSpeedButton;
    QLabel* RekinkoopOmschrijvingLabel;

    void OpslaanBitBtnClick() override;
    void ZoekenBitBtnClick() override;
    void refreshlookupbox() override;

protected:
    void ZoekenInVeld(QObject* sender) override;
};

extern TOnderhoudBtwCodeForm* OnderhoudBtwCodeForm;
