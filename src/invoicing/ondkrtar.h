#pragma once
// "Onderhouden Kortingen per klant/artikel": the price or discount a debtor has agreed on for
// one article (debkrtar). Plain edits, filled from the current agreement and written back on
// saving; the rules are in ondkrtar_regels.
#include "invoicing/ondafspraak.h"

#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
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

class TOnderhoudKortingPerKlantPerArtikelForm : public TOnderhoudAfspraakForm
{
    Q_OBJECT
public:
    explicit TOnderhoudKortingPerKlantPerArtikelForm(QWidget* parent = nullptr);
    ~TOnderhoudKortingPerKlantPerArtikelForm() override;

    // Components.
    QGroupBox* ArtikelGroupBox;
    QLineEdit* ArtikelKodeEdit;
    QToolButton* ArtikelZoekenButton;
    QLabel* ArtikelOmschrijvingLabel;
    QGroupBox* PrijsafspraakGroupBox;
    QRadioButton* PrijsRadioButton;
    QRadioButton* KortingRadioButton;
    QLineEdit* PrijsEdit;
    QLineEdit* KortingEdit;
    QLabel* StandaardPrijsLabel;
    QLabel* NieuwePrijsLabel;
    QLabel* VerschilLabel;
    QPushButton* AfdrukkenBitBtn;

    // Handlers.
    void DebiteurNummerEditChange() override;
    void DebiteurNummerEditExit();
    void ArtikelKodeEditChange();
    void ArtikelKodeEditExit();
    void PrijsEditChange();
    void PrijsEditExit();
    void KortingEditChange();
    void OptieClick();
    void DebiteurZoekenButtonClick() override;
    void ArtikelZoekenButtonClick();
    void AfdrukkenBitBtnClick();
    // Shows the agreement on which the table stands.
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
    void kodeZoeken() override { ArtikelZoekenButtonClick(); }
    void leegScherm();
    void toonPaneel();
    void zetOptie(bool prijs);
    void focusOpWaarde();
    void nieuw(bool debiteurVast, bool artikelVast);
    bool vullen_ = false;
    bool vastgezet_ = false;          // debtor and article locked in a new entry
    std::optional<double> standaard_; // the article's standard price; none: no article
};

extern TOnderhoudKortingPerKlantPerArtikelForm* OnderhoudKortingPerKlantPerArtikelForm;
