#pragma once
// Step 2 of sales and purchase entry: the invoices of the chosen batch, entered, changed and
// deleted one at a time. Every edit stays in the data module's cached components until
// "&Opslaan" stores lines and booking together. One form for both kinds; the twins only name
// themselves and their searches.
#include "data/gedeeldetabellen.h"
#include "data/invoerregels.h"
#include "dialogs/kopregelsinvoer.h"
#include "entry/faktuurlid.h"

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

class TInboekenFaktuur2Form : public TKopRegelsInvoerForm, public rix::data::FaktuurInvoerScherm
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

    // ---- state (the frame's mode)
    const bool& InvoegModus = invoeg_;
    const bool& WijzigModus = wijzig_;
    bool OpslaanBezig = false;
    bool StandaardRegelGemaakt = false;
    bool BtwRegelGemaakt = false;

    // ---- upper panel
    QLineEdit* DagboekkodeEdit;
    QLineEdit* BoekjaarEdit;
    QLineEdit* PeriodeEdit;
    QLineEdit* DagboekomschrijvingEdit;
    rix::ui::DBEdit* MutatienrDBEdit;
    QPushButton* NieuwBitBtn;
    QPushButton* WijzigenBitBtn;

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
    void OpslaanBitBtnClick() override;
    void AnnulerenBitBtnClick() override;
    void VerwijderenBitBtnClick() override;
    void AfsluitenBitBtnClick() override;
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
    void FormClose(rix::ui::CloseAction& action) override;

protected:
    void NieuwClick() override { NieuwBitBtnClick(); }
    void WijzigenClick() override { WijzigenBitBtnClick(); }
    void ZoekenClick() override { ZoekenBitBtnClick(); }
    // F4 / F5: the receipts, in every mode.
    bool eigenToets(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;
    // F2 searches, F5 the relation's name as the description.
    void bewerkToets(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;
    void naBladeren() override { Initbedrag(); }
    // The booking search of the kind: the chosen booking number, or 0.
    virtual int ZoekMutatie() = 0;

private:
    // The layout: journal period and number, buttons, the invoice's header and lines, totals
    // (also the Tab order).
    void bouwScherm();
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
    rix::data::SharedTables tabellen_;
    std::unique_ptr<rix::entry::BonnenKoppeling> bonnen_;
    void openBonnen();
    void sluitBonnen();
    rix::ui::DataSource* hoofdDS_;
    rix::ui::DataSource* regelsDS_;
};
