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
    // openZonderKeuze: nothing chosen leaves the search open after the message.
    explicit TZoekenGrootboekBasis(QWidget* parent, bool openZonderKeuze = false);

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

protected:
    // The accounts the search offers at all (every account unless narrowed).
    virtual rix::db::Filter Beperking() const { return {}; }

private:
    QLineEdit* edit(rix::dialogs::GrootboekZoekenOp op) const;
    bool kiezen_ = false;
};
