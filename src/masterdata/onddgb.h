/*
 * Declares a maintenance window for journals on top of TOnderhoudStamForm. It overrides the
 * insert, save, search and lookup-refresh steps of that base and adds its own input controls. The
 * buttons and labels beside the two ledger-account edits stand next to the value they belong to.
 * The control pointers have no initialisers here, so they may be used only after they have been
 * assigned.
 */
#pragma once
// "Onderhoud dagboeken": journals with their type, accounts, telebanking data and counters.
#include "dialogs/onderhoudstam.h"

class QCheckBox;
class QLabel;
class QToolButton;
namespace rix::ui
{
class DBComboBox;
}

class TOnderhoudDagboekenForm : public TOnderhoudStamForm
{
    Q_OBJECT
public:
    explicit TOnderhoudDagboekenForm(QWidget* parent = nullptr);

    rix::ui::DBEdit* AfkortingDBEdit;
    rix::ui::DBComboBox* TypeDBComboBox;
    rix::ui::DBEdit* GBRDBEdit;
    QToolButton* GBRSpeedButton;
    QLabel* GBROmschrijvingLabel;
    rix::ui::DBEdit* GbrVooronderwegDBEdit;
    QToolButton* GbrVooronderwegSpeedButton;
    QLabel* GbrVooronderwegOmschrijvingLabel;
    rix::ui::DBEdit* LaatsteFaktuurnummerDBEdit;
    rix::ui::DBEdit* LaatstevolgnrDBEdit;
    QCheckBox* AutoFaknrCheckBox;
    QCheckBox* AutoVolgnrCheckBox;
    rix::ui::DBComboBox* sOORTDBComboBox;
    rix::ui::DBEdit* TelRekDBEdit;

    void InvoegenBitBtnClick() override;
    void OpslaanBitBtnClick() override;
    void ZoekenBitBtnClick() override;
    void refreshlookupbox() override;

protected:
    void ZoekenInVeld(QObject* sender) override;
};

extern TOnderhoudDagboekenForm* OnderhoudDagboekenForm;
