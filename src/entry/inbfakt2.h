#pragma once
// Step 2 of sales and purchase entry: the invoices of the chosen batch, entered, changed and
// deleted one at a time. Every edit stays in the data module's cached components until
// "&Opslaan" stores lines and booking together. One form for both kinds; the twins only name
// themselves and their searches.
#include "data/gedeeldetabellen.h"
#include "data/invoerregels.h"
#include "entry/faktuurlid.h"
#include "platform/ui/form.h"

#include <QHash>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;
class TInboekenFaktuur1Form;
namespace rix::entry
{
class BonnenKoppeling;
}
class TVEKBonForm;

namespace rix::db
{
class Table;
}
namespace rix::ui
{
class DataSource;
class DBEdit;
class DBGrid;
class DBNavigator;
class DatePicker;
class MaskEdit;
} // namespace rix::ui

class TInboekenFaktuur2Form : public rix::ui::Form, public rix::data::FaktuurInvoerScherm
{
    Q_OBJECT
public:
    TInboekenFaktuur2Form(const rix::entry::FaktuurLid& lid, TInboekenFaktuur1Form* selectie,
                          QWidget* parent);
    ~TInboekenFaktuur2Form() override;

    const rix::entry::FaktuurLid& Lid;

    // ---- what the data module's rules call
    rix::data::RegelBedragen& Bedragen() override { return bedragen_; }
    bool RegelsWissen() const override { return regelsWissen_; }
    void Initbedrag() override;
    void Berekentotaal() override;
    void VoorRegelVerwijderen(rix::db::DataSet& regels) override;
    void RegelHernummerd(rix::db::DataSet& regels, int oud, int nieuw) override;

    // ---- variant "4": the till's receipts linked to the lines; null without a store
    rix::entry::BonnenKoppeling* Bonnen() const { return bonnen_.get(); }
    TVEKBonForm* WitteBonnen = nullptr;
    TVEKBonForm* GroeneBonnen = nullptr; // purchase only
    // F4 / F5 in the grid: the dialog for the current line, then its cost centre.
    void ToonBonnen(TVEKBonForm* dialoog);

    // ---- state
    bool InvoegModus = false;
    bool WijzigModus = false;
    bool OpslaanBezig = false;
    bool StandaardRegelGemaakt = false;
    bool BtwRegelGemaakt = false;

    // ---- upper panel
    QLineEdit* DagboekkodeEdit;
    QLineEdit* BoekjaarEdit;
    QLineEdit* PeriodeEdit;
    QLineEdit* DagboekomschrijvingEdit;
    rix::ui::DBEdit* MutatienrDBEdit;
    rix::ui::DBNavigator* DBNavigator1;
    QPushButton* ZoekenBitBtn;
    QPushButton* NieuwBitBtn;
    QPushButton* WijzigenBitBtn;
    QPushButton* VerwijderenBitBtn;
    QPushButton* OpslaanBitBtn;
    QPushButton* AnnulerenBitBtn;
    QPushButton* AfsluitenBitBtn;

    // ---- data panel
    QWidget* DataPanel;
    QLabel* RelatieLabel;
    rix::ui::DBEdit* RelatienummerDBEdit; // DebiteurnummerDBEdit / CrediteurnummerDBEdit
    QLineEdit* RelatienaamDBEdit;         // DebiteurnaamDBEdit / CrediteurnaamDBEdit
    QToolButton* NieuweRelatieSpeedButton;
    rix::ui::DBEdit* FaktuurnummerDBEdit;
    rix::ui::MaskEdit* FaktuurdatummaskEdit;
    rix::ui::DatePicker* DateTimePicker1;
    rix::ui::DBEdit* OmschrijvingDBEdit;
    rix::ui::DBEdit* ValutaDBEdit;
    QLineEdit* ValutaomschrijvingEdit;
    QLabel* KoersLabel;
    rix::ui::DBEdit* KoersDBEdit;
    rix::ui::DBEdit* PerDBEdit;
    rix::ui::DBEdit* BedragDBEdit;
    rix::ui::DBEdit* BedragHFLDBEdit;
    QLabel* EuroLabel;
    QLabel* BtwKodeLabel;
    QLineEdit* BtwKodeEdit;
    QLabel* BTWBedragLabel;
    QLineEdit* BTWBedragEdit;
    QLabel* BTWOmsLabel;
    QLineEdit* BTWOmsEdit;
    rix::ui::DBEdit* BetconkodeDBEdit;
    rix::ui::DBGrid* DBGrid;
    QLineEdit* FaktuurbedragEdit;
    QLineEdit* TotaalregelsbedragEdit;
    QLineEdit* RestBedragEdit;

    // ---- popup menu of the grid and the relation number
    QMenu* PopupMenu1;
    QAction* Nieuwegrootboekrekening1;
    QAction* N1;
    QAction* NieuweRelatie1; // "Nieuwe debiteur" / "Nieuwe crediteur"
    QAction* N2;
    QAction* Verwijderen1;
    // Prepares the items for the control the menu opens on.
    void PopupMenu1Popup(QWidget* op);
    // "Verwijderen": clears the selected cell or the relation number.
    void Nieuwegrootboekrekening1Click();
    void NieuweRelatie1Click(); // also the speed button beside the relation number
    void Verwijderen1Click();

    // ---- handlers
    void NieuwBitBtnClick();
    void WijzigenBitBtnClick();
    void ZoekenBitBtnClick();
    void OpslaanBitBtnClick();
    void AnnulerenBitBtnClick();
    void VerwijderenBitBtnClick();
    void AfsluitenBitBtnClick();
    void MutatienrDBEditExit();
    void FaktuurnummerDBEditExit();
    void FaktuurdatummaskEditExit();
    void BtwKodeEditEnter();
    void BtwKodeEditChange();
    void BtwKodeEditExit();
    void BTWBedragEditExit();
    void DBGridEnter();
    void DBGridColEnter();
    void DBGridEditButtonClick();
    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;
    bool FormCloseQuery() override;
    void FormClose(rix::ui::CloseAction& action) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The booking search of the kind: the chosen booking number, or 0.
    virtual int ZoekMutatie() = 0;

private:
    void zetModus(bool bewerken);
    // "&Wijzigen": the booking's record lock and its stored state; false when the booking
    // is gone (the user was told, the screen shows what is stored).
    bool neemBoeking();
    void toonBtw(bool zichtbaar);
    void toonValuta(bool zichtbaar);
    void hoofdGewijzigd(rix::db::Field* veld);
    void relatieGewijzigd();
    // The line's account and its description, the line put in edit first.
    void zetRekening(const QString& rek);
    void valutaGewijzigd();
    void zetFakt(const QString& tekst);
    void focusNaar(QWidget* w);
    void bijVerlaten(QWidget* w, std::function<void()> f);
    void bijBinnenkomen(QWidget* w, std::function<void()> f);
    bool bewerken() const { return InvoegModus || WijzigModus; }
    rix::data::Zijde zijde() const
    {
        return Lid.verkoop ? rix::data::Zijde::Debiteur : rix::data::Zijde::Crediteur;
    }
    rix::db::Table& hoofd() const;
    rix::db::Table& regels() const;

    TInboekenFaktuur1Form* selectie_;
    rix::data::RegelBedragen bedragen_;
    bool regelsWissen_ = false;
    bool sluiten_ = false;
    int vorigeKolom_ = 0;
    QWidget* popupOp_ = nullptr;
    bool gridEditor_ = false; // the grid lost the focus to its cell editor
    rix::data::SharedTables tabellen_;
    std::unique_ptr<rix::entry::BonnenKoppeling> bonnen_;
    void openBonnen();
    void sluitBonnen();
    rix::ui::DataSource* hoofdDS_;
    rix::ui::DataSource* regelsDS_;
    QHash<QObject*, std::function<void()>> verlaten_;
    QHash<QObject*, std::function<void()>> binnenkomen_;
};
