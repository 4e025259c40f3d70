#pragma once
// "Onderhoud assortiment per debiteur": the articles each debtor buys with their last sale
// date (assld), kept as pending changes until "&Opslaan"; the clean-up of articles not sold
// since a date. The rules are in ondassld_regels.
#include "platform/ui/form.h"

class QLabel;
class QPushButton;
class QToolButton;

namespace rix::db
{
class Table;
}
namespace rix::ui
{
class DataSource;
class DatePicker;
class DBGrid;
class DBNavigator;
class DBText;
} // namespace rix::ui

class TOnderhoudAssortimentPerDebiteurForm : public rix::ui::Form
{
    Q_OBJECT
public:
    explicit TOnderhoudAssortimentPerDebiteurForm(QWidget* parent = nullptr);
    ~TOnderhoudAssortimentPerDebiteurForm() override;

    // Components.
    rix::ui::DBText* DebiteurNummerDBText;
    QToolButton* DebiteurZoekenButton;
    rix::ui::DBNavigator* DebiteurNavigator;
    rix::ui::DBText* NaamDBText;
    rix::ui::DBText* AdresDBText;
    rix::ui::DBText* PostKodeDBText;
    rix::ui::DBText* WoonplaatsDBText;
    rix::ui::DBText* TelefoonDBText;
    rix::ui::DBGrid* DBGrid1;
    rix::ui::DatePicker* TmDatumPicker;
    QPushButton* OpschonenBitBtn;
    QPushButton* OpslaanBitBtn;
    QPushButton* AnnulerenBitBtn;
    QPushButton* AfsluitenBitBtn;
    QPushButton* AfdrukkenBitBtn;
    rix::db::Table* AssortimentTabel; // assld, following the debtor, with cached updates
    rix::ui::DataSource* AssortimentDS;

    // Handlers.
    void DebiteurZoekenButtonClick();
    void OpschonenBitBtnClick();
    void OpslaanBitBtnClick();
    void AnnulerenBitBtnClick();
    void AfsluitenBitBtnClick();
    void AfdrukkenBitBtnClick();
    // "&Opslaan"/"&Annuleren" while changes are pending, "&Afsluiten" otherwise.
    void ZetKnoppen();

    void FormClose(rix::ui::CloseAction& action) override;

private:
    bool debiteurGeopend_ = false;
    bool artikelGeopend_ = false;
};

extern TOnderhoudAssortimentPerDebiteurForm* OnderhoudAssortimentPerDebiteurForm;
