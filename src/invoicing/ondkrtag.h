#pragma once
// "Onderhouden prijsafspraken per klant/artikelgroep": the discount a debtor gets on every
// article of a group (debkrtag). Plain edits, filled from the current row and written back on
// saving; the checks are in ondkrtag_regels.
#include "invoicing/ondafspraak.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace rix::db
{
class Table;
}
namespace rix::ui
{
class DBNavigator;
class MaskEdit;
} // namespace rix::ui

class TOnderhoudKortingPerKlantPerArtikelgroepForm : public TOnderhoudAfspraakForm
{
    Q_OBJECT
public:
    explicit TOnderhoudKortingPerKlantPerArtikelgroepForm(QWidget* parent = nullptr);
    ~TOnderhoudKortingPerKlantPerArtikelgroepForm() override;

    // Components.
    QGroupBox* ArtikelgroepGroupBox;
    QLineEdit* ArtikelgroepKodeEdit;
    QToolButton* ArtikelgroepZoekenButton;
    QLabel* ArtikelgroepOmschrijvingLabel;
    QGroupBox* KortingGroupBox;
    QLineEdit* KortingEdit;

    // Handlers.
    void DebiteurNummerEditChange() override;
    void ArtikelgroepKodeEditChange();
    void KortingEditChange();
    void KortingEditExit();
    void DebiteurZoekenButtonClick() override;
    void ArtikelgroepZoekenButtonClick();
    // Shows the discount on which the table stands.
    void ToonRij();

    void SearchClick() override;
    void InsertClick() override;
    void ChangeClick() override;
    void SaveClick() override;
    void CancelClick() override;
    void DeleteClick() override;
    void RecordMoved() override { ToonRij(); }
    void ModeChanged() override;
    void FormClose(rix::ui::CloseAction& action) override;

private:
    void kodeZoeken() override { ArtikelgroepZoekenButtonClick(); }
    void leegScherm();
    void wijzigen();
    void nieuw(bool groepVast);
    bool vullen_ = false;
    bool debiteurZoeken_ = false; // group changes wait while the debtor search fills in
    bool groepBekend_ = false;
};

extern TOnderhoudKortingPerKlantPerArtikelgroepForm* OnderhoudKortingPerKlantPerArtikelgroepForm;
