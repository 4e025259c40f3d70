#pragma once
// "Onderhoud grootboekrekeningen": the chart of accounts, and the insert action through
// which the entry windows create an account while a booking is being entered.
#include "dialogs/onderhoudstam.h"

class QComboBox;
class QLabel;
class QToolButton;
namespace rix::ui
{
class DBComboBox;
class DBLookupComboBox;
} // namespace rix::ui

// The account number of the last save attempted in the window, and whether the caller is to
// take it: set at the window's creation and on every "&Nieuw", cleared by every cancel.
extern QString NieuwRekeningnummer;
extern bool NieuwRekeningnummerGeldig;

class TOnderhoudGrootboekrekeningForm : public TOnderhoudStamForm
{
    Q_OBJECT
public:
    explicit TOnderhoudGrootboekrekeningForm(QWidget* parent = nullptr);

    rix::ui::DBEdit* ZoekKodeDBEdit;
    rix::ui::DBComboBox* BWVDBComboBox;
    rix::ui::DBComboBox* SubtotaalrekeningDBComboBox;
    rix::ui::DBComboBox* VerdichtenDBComboBox;
    rix::ui::DBComboBox* AantallenDBComboBox;
    rix::ui::DBComboBox* KostenplaatsrekeningDBComboBox;
    rix::ui::DBComboBox* KostendragerrekeningDBComboBox;
    rix::ui::DBLookupComboBox* VerdichtingskodeDBLookupComboBox;
    rix::ui::DBLookupComboBox* KostenplaatsDBLookupComboBox;
    rix::ui::DBLookupComboBox* KostendragerDBLookupComboBox;
    QLabel* VerdichtingOmschrijvingLabel;
    QLabel* KostenplaatsOmschrijvingLabel;
    QLabel* KostendragerOmschrijvingLabel;
    rix::ui::DBEdit* BTWkodeDBEdit;
    QToolButton* BTWkodeSpeedButton;
    QLabel* BTWOmschrijvingLabel;

    void InvoegenBitBtnClick() override;
    void OpslaanBitBtnClick() override;
    void AnnulerenBitBtnClick() override;
    void ZoekenBitBtnClick() override;
    void refreshlookupbox() override;
    void BTWkodeSpeedButtonClick();
    // J/N boxes: a change reduces the text and (after a change of any) the subtotal box
    // decides which boxes are enabled; leaving checks the value.
    void uppercasecombobox(QComboBox* box);
    bool CheckJANeecombobox(QComboBox* box);

protected:
    void ZoekenInVeld(QObject* sender) override;

private:
    QList<QComboBox*> janee_;
};

extern TOnderhoudGrootboekrekeningForm* OnderhoudGrootboekrekeningForm;
