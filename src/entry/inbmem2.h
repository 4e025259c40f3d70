#pragma once
// "Inboeken memoriaal", step two: the bookings of one memorial journal period, one at a
// time with their line grid; new, change, delete, cancel and save. The record rules are
// the data module's; this screen registers itself so they reach its totals.
#include "data/invoerregels.h"
#include "entry/inbmem2_regels.h"
#include "platform/ui/form.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace rix::ui
{
class DataSource;
class DBGrid;
class DBNavigator;
} // namespace rix::ui

class TInboekenMemboek2Form : public rix::ui::Form, public rix::data::RegelInvoerScherm
{
    Q_OBJECT
public:
    explicit TInboekenMemboek2Form(QWidget* parent = nullptr);
    ~TInboekenMemboek2Form() override;

    // ---- RegelInvoerScherm
    bool InvoegModus() const override { return invoegModus_; }
    bool WijzigModus() const override { return wijzigModus_; }
    rix::data::RegelBedragen& Bedragen() override { return bedragen_; }
    void Initbedrag() override;
    void Berekentotaal() override;

    QLineEdit* DagboekKodeEdit;
    QLineEdit* DagboekOmschrijvingEdit;
    QLineEdit* BoekjaarEdit;
    QLineEdit* PeriodeEdit;
    QLineEdit* ZoekEdit;
    rix::ui::DBNavigator* DBNavigator1;
    QPushButton* NieuwBitBtn;
    QPushButton* WijzigenBitBtn;
    QPushButton* VerwijderenBitBtn;
    QPushButton* OpslaanBitBtn;
    QPushButton* AnnulerenBitBtn;
    QPushButton* AfsluitenBitBtn;
    QLineEdit* DebetAlignEdit;
    QLineEdit* CreditAlignEdit;
    QLineEdit* VerschilAlignEdit;
    QWidget* InformatiePanel;
    QLabel* RekeningInfoLabel;
    QLabel* RelatieInfoLabel;
    QLabel* ValutaInfoLabel;
    QLabel* BtwInfoLabel;
    QLabel* KostenplaatsInfoLabel;
    rix::ui::DBGrid* DrawDBGrid;
    QMenu* PopupMenuGrid;
    QAction* Nieuwegrootboekrekening1;
    QAction* Leegmaken1;
    rix::ui::DataSource* BoekingenDS;
    rix::ui::DataSource* RegelsDS;

    // The grid's state: the column left last (one for the whole program), a click running
    // the column check, an arrow pressed since the last check.
    static int VorigeKolom;
    bool KlikInGrid = false;
    bool RijGewisseld = false;

    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;
    bool FormCloseQuery() override;
    void FormClose(rix::ui::CloseAction& action) override;
    void NieuwBitBtnClick();
    void WijzigenBitBtnClick();
    void VerwijderenBitBtnClick();
    void OpslaanBitBtnClick();
    void AnnulerenBitBtnClick();
    void AfsluitenBitBtnClick();
    void ZoekEditChange();
    void ZoekEditExit();
    void DrawDBGridEnter();
    void DrawDBGridExit();
    void DrawDBGridColEnter();
    void DrawDBGridCellClick(int kolom);
    void DrawDBGridEditButtonClick();
    void DrawDBGridKeyDown(int& key, Qt::KeyboardModifiers shift);
    void DrawDBGridKeyPress(QChar& key);
    void PopupMenuGridPopup();
    void Nieuwegrootboekrekening1Click();
    void Leegmaken1Click();

private:
    bool invoerBezig() const { return invoegModus_ || wijzigModus_; }
    void zetModus(bool invoeg, bool wijzig);
    void toonInformatie();
    void toonVolgnr();
    void naarRegel(int regel, int kolom);
    void zoekFaktuur();
    // A lookup writes into the current line: in edit first (a first line appended).
    void regelInEdit();
    void zetBoekingnummer(int nummer);
    rix::db::Field* veld(const char* naam) const;

    rix::data::RegelBedragen bedragen_;
    rix::entry::MemKolomControle controle_;
    bool invoegModus_ = false;
    bool wijzigModus_ = false;
    bool volgnrBezig_ = false;
    bool afsluiten_ = false;
};

extern TInboekenMemboek2Form* InboekenMemboek2Form;
