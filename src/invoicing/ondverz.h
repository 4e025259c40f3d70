/*
 * Declares the screen that edits the delivery addresses under a debtor chosen in the same window.
 * It plugs into MaintenanceForm by overriding the click handlers, ModeChanged, RecordMoved and
 * FormClose, while two handlers of its own serve the debtor search and the printed list. The
 * address table and its data source are made by the form itself; the debtors come from the shared
 * data module.
 */
#pragma once
// "Onderhoud verzendadressen": the numbered extra delivery addresses of each debtor (verzadr).
// The numbering and the list are in ondverz_regels.
#include "platform/ui/maintenance.h"

class QPushButton;
class QToolButton;

namespace rix::db
{
class Table;
}
namespace rix::ui
{
class DataSource;
class DBEdit;
class DBNavigator;
class DBText;
} // namespace rix::ui

class TOnderhoudVerzendAdressenForm : public rix::ui::MaintenanceForm
{
    Q_OBJECT
public:
    explicit TOnderhoudVerzendAdressenForm(QWidget* parent = nullptr);
    ~TOnderhoudVerzendAdressenForm() override;

    // Components.
    rix::ui::DBText* DebiteurNummerDBText;
    QToolButton* DebiteurZoekenButton;
    rix::ui::DBNavigator* DebiteurNavigator;
    rix::ui::DBText* DebiteurNaamDBText;
    QWidget* AdresPanel;
    rix::ui::DBEdit* VerzendAdresNummerDBEdit;
    rix::ui::DBEdit* NaamDBEdit;
    rix::ui::DBEdit* AdresDBEdit;
    rix::ui::DBEdit* PcDBEdit;
    rix::ui::DBEdit* PlaatsDBEdit;
    rix::ui::DBEdit* TelefoonDBEdit;
    rix::ui::DBEdit* FaxDBEdit;
    rix::ui::DBEdit* EMailDBEdit;
    rix::ui::DBEdit* KontaktpersoonDBEdit;
    rix::ui::DBNavigator* AdresNavigator;
    QPushButton* InvoegenBitBtn;
    QPushButton* WijzigenBitBtn;
    QPushButton* VerwijderenBitBtn;
    QPushButton* OpslaanBitBtn;
    QPushButton* AnnulerenBitBtn;
    QPushButton* AfsluitenBitBtn;
    QPushButton* AfdrukkenBitBtn;
    rix::db::Table* VerzendAdresTabel; // verzadr, following the debtor
    // Joins the address edits to VerzendAdresTabel; the debtor texts use the data source of the
    // data module instead.
    rix::ui::DataSource* VerzendAdresDS;

    // Handlers.
    void DebiteurZoekenButtonClick();
    void AfdrukkenBitBtnClick();

    void InsertClick() override;
    void ChangeClick() override;
    void SaveClick() override;
    void DeleteClick() override;
    void ModeChanged() override;
    // Another record can mean another answer to whether there is an address to change or delete.
    void RecordMoved() override { ModeChanged(); }
    void FormClose(rix::ui::CloseAction& action) override;

private:
    // True when the constructor found the shared debtor table closed and opened it; FormClose then
    // closes it again.
    bool debiteurGeopend_ = false;
};

extern TOnderhoudVerzendAdressenForm* OnderhoudVerzendAdressenForm;
