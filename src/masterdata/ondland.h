/*
 * Declares the country window: a currency lookup with its description label and two bound code
 * edits, added to the common maintenance form.
 */
#pragma once
// "Onderhoud landen": countries with their currency and ISO and VAT letters.
#include "dialogs/onderhoudstam.h"

class QLabel;
namespace rix::ui
{
class DBLookupComboBox;
}

class TOnderhoudLandenForm : public TOnderhoudStamForm
{
    Q_OBJECT
public:
    explicit TOnderhoudLandenForm(QWidget* parent = nullptr);
    rix::ui::DBLookupComboBox* ValutaDBLookupComboBox;
    QLabel* ValutaOmschrijvingLabel;
    rix::ui::DBEdit* ISOLandKodeDBEdit;
    rix::ui::DBEdit* BTWKodeDBEdit;
    void ZoekenBitBtnClick() override;
    // Fills ValutaOmschrijvingLabel from the currency code in the current record.
    void refreshlookupbox() override;
};

extern TOnderhoudLandenForm* OnderhoudLandenForm;
