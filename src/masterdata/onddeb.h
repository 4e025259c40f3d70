#pragma once
// "Onderhoud debiteuren" and, through the same window with creditor settings, "Onderhoud
// crediteuren" (ondcred.h): browse, new and change of one relation on the data module's
// table, the pages of its data, the field rules and the save of onddeb_regels.
#include "dialogs/veldlijst.h"
#include "masterdata/onddeb_regels.h"
#include "platform/ui/maintenance.h"

#include <QHash>
#include <QSet>
#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace rix::db
{
class Table;
}
namespace rix::ui
{
class DBEdit;
class DBComboBox;
class DBNavigator;
class DatePicker;
class DataSource;
} // namespace rix::ui

// Program-wide results of the insert action, read by sales and purchase entry.
extern QString NieuwDebiteurnummer;
extern bool NieuwDebiteurnummerGeldig;

class TOnderhoudRelatieForm : public rix::ui::MaintenanceForm
{
    Q_OBJECT
public:
    TOnderhoudRelatieForm(rix::masterdata::Relatiesoort soort, QWidget* parent);
    ~TOnderhoudRelatieForm() override;

    void ZoekenBitBtnClick();
    void InvoegenBitBtnClick();
    void WijzigenBitBtnClick();
    void OpslaanBitBtnClick();
    void AnnulerenBitBtnClick();
    void VerwijderenBitBtnClick();

    // The edit of a field of the relation (or of AanvDebp), by field name.
    rix::ui::DBEdit* Veld(const QString& veld) const;
    // The description shown beside a code field.
    QLabel* Omschrijving(const QString& veld) const;
    rix::masterdata::Pagina HuidigePagina() const;

    QWidget* SearchPanel;
    QLineEdit* ZoekEdit;
    QWidget* GegevensPanel;
    QTabWidget* GegevensPageControl;
    QLabel* NummerLabel;
    QLabel* NaamLabel;
    QPushButton* ZoekenBitBtn;
    QPushButton* InvoegenBitBtn;
    QPushButton* WijzigenBitBtn;
    QPushButton* OpslaanBitBtn;
    QPushButton* VerwijderenBitBtn;
    QPushButton* AnnulerenBitBtn;
    QPushButton* AfsluitenBitBtn;
    rix::ui::DBNavigator* DebiteurenDBNavigator;
    rix::ui::DBComboBox* BetaalwijzeComboBox;
    rix::ui::DBComboBox* FactuurverzamelenComboBox = nullptr;
    QGroupBox* GroothandelGroupBox = nullptr;
    QLabel* SoortFactuurLabel = nullptr;
    rix::db::Table* AanvDebpTabel = nullptr;
    rix::ui::DatePicker* DatumLHDatePicker = nullptr;

    // MaintenanceForm steps.
    void SearchClick() override { ZoekenBitBtnClick(); }
    void InsertClick() override { InvoegenBitBtnClick(); }
    void ChangeClick() override { WijzigenBitBtnClick(); }
    void SaveClick() override { OpslaanBitBtnClick(); }
    void CancelClick() override { AnnulerenBitBtnClick(); }
    void DeleteClick() override { VerwijderenBitBtnClick(); }
    void RecordMoved() override { VerversOmschrijvingen(); }
    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;
    void FormClose(rix::ui::CloseAction& action) override;
    void FormShow() override;

    void VerversOmschrijvingen();
    // The search of a field ("&Zoeken" beside it, F2 or a double click in an account).
    void ZoekInVeld(const QString& veld);
    void FormKeyPress(QObject* sender, QChar& key) override;
    void ZoekEditChange(const QString& tekst);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The relation search; the chosen number, or nothing.
    virtual std::optional<int> ZoekRelatie() = 0;
    QString& NieuwNummer();
    bool& NieuwNummerGeldig();

private:
    void bouw();
    void nieuw(const QString& getyptNummer);
    void naarBrowse();
    void toonPagina(rix::masterdata::Pagina pagina);
    void focusEersteVeld();
    void toonWeigering(const rix::masterdata::Weigering& w);
    void veldVerlaten(QWidget* veld);
    void groepBinnen();
    void incassoBijgewerkt();
    void stapEigenCursor(int richting);
    bool bezigMetAanv() const;
    bool isRekeningVeld(QObject* o) const;

    const rix::masterdata::RelatieKenmerken& k_;
    rix::db::Table* relaties_;
    rix::ui::DataSource* relatiesDS_;
    bool relatiesZelfGeopend_ = false;
    rix::ui::DataSource* aanvDS_ = nullptr;
    std::unique_ptr<rix::db::Table> eigenCursor_; // Up and Down in the relation-number field
    rix::dialogs::VeldLijst velden_;
};

class TOnderhoudDebiteurenForm : public TOnderhoudRelatieForm
{
    Q_OBJECT
public:
    explicit TOnderhoudDebiteurenForm(QWidget* parent = nullptr);

protected:
    std::optional<int> ZoekRelatie() override;
};

extern TOnderhoudDebiteurenForm* OnderhoudDebiteurenForm;
