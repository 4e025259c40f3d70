#pragma once
// "Onderhoud zendingen": the shipment rows of a year and a range of shipment numbers, corrected
// or deleted (an emptied shipment number deletes its row on saving).
#include "platform/ui/form.h"

class QLineEdit;
class QPushButton;
namespace rix::ui
{
class DataSource;
class DBGrid;
} // namespace rix::ui
namespace rix::invoicing
{
class ZendingOnderhoud;
}

class TOndZenForm : public rix::ui::Form
{
    Q_OBJECT
public:
    explicit TOndZenForm(QWidget* parent = nullptr);
    ~TOndZenForm() override;

    QLineEdit* JaarEdit;          // "Jaar", the current year
    QLineEdit* VanafEdit;         // "Zending vanaf", "011"
    QLineEdit* TotEdit;           // "t/m", "523"
    QPushButton* FilterBitBtn;    // "&Filter"
    QPushButton* WijzigenBitBtn;  // "&Wijzigen"
    QPushButton* OpslaanBitBtn;   // "&Opslaan"
    QPushButton* AnnulerenBitBtn; // "&Annuleren"
    QPushButton* AfsluitenBitBtn; // "&Afsluiten"
    rix::ui::DBGrid* ZendingGrid; // the rows shown, editable while changing
    rix::invoicing::ZendingOnderhoud* Onderhoud;

    void FilterBitBtnClick();
    void WijzigenBitBtnClick();
    void OpslaanBitBtnClick();
    void AnnulerenBitBtnClick();

private:
    void ToonStaat();
    rix::ui::DataSource* bron_;
};

extern TOndZenForm* OndZenForm;
