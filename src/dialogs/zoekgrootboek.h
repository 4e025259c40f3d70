#pragma once
// Searches of kind B, the ledger accounts: the radio group "Zoeken op" chooses which of the
// three edits is enabled and the order of the list.
#include "dialogs/zoekstam.h"
#include "dialogs/zoekstam_regels.h"

class QGroupBox;
class QRadioButton;

class TZoekenGrootboekBasis : public TZoekenStamForm
{
    Q_OBJECT
public:
    explicit TZoekenGrootboekBasis(QWidget* parent);

    QGroupBox* ZoekenOpRadioGroup; // "Zoeken op"
    QRadioButton* ZoekkodeRadioButton;
    QRadioButton* OmschrijvingRadioButton;
    QRadioButton* NummerRadioButton;
    QLineEdit* ZoekKodeEdit;
    QLineEdit* OmschrijvingEdit;
    QLineEdit* NummerEdit;

    rix::dialogs::GrootboekZoekenOp ZoekenOp() const;
    void SetZoekenOp(rix::dialogs::GrootboekZoekenOp op);
    // Choosing, entering or leaving the radio group and showing the dialog.
    void RadioGroupClick();
    void PasFilterToe() override;
    void FormShow() override;

private:
    QLineEdit* edit(rix::dialogs::GrootboekZoekenOp op) const;
    bool kiezen_ = false;
};
