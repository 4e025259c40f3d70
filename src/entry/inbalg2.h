#pragma once
// "Inboeken bankboek" (kasboek, giroboek), step two: the statements of one journal period,
// one at a time, with their opening and closing balance and their line grid; new, change,
// delete, cancel and save, and F4 to pay several invoices of one relation at once. The
// record rules are the data module's; this screen registers itself so they reach its totals.
#include "data/invoerregels.h"
#include "entry/regelkolom.h"
#include "platform/ui/form.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QWidget;

namespace rix::db
{
class Field;
class Table;
} // namespace rix::db

namespace rix::ui
{
class DataSource;
class DBGrid;
class DBNavigator;
} // namespace rix::ui

class TInboekenAlgemeen2Form : public rix::ui::Form, public rix::data::RegelInvoerScherm
{
    Q_OBJECT
public:
    explicit TInboekenAlgemeen2Form(QWidget* parent = nullptr);
    ~TInboekenAlgemeen2Form() override;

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
    QLineEdit* ReknrEdit;
    QLineEdit* RekOmschrijvingEdit;
    QLineEdit* BeginsaldoDBEdit;
    QLineEdit* EindsaldoDBEdit;
    QLineEdit* ZoekEdit; // "Volgnr"
    rix::ui::DBNavigator* DBNavigator1;
    QPushButton* InvoegenBitBtn;
    QPushButton* WijzigenBitbtn;
    QPushButton* VerwijderenBitBtn;
    QPushButton* OpslaanBitBtn;
    QPushButton* AnnulerenBitBtn;
    QPushButton* AfsluitenBitBtn;
    QLineEdit* OntvangstAlignEdit;
    QLineEdit* UitgaveAlignEdit;
    QLineEdit* VerschilAlignEdit;
    QLabel* EindsaldoLabel; // the closing balance that follows from the lines
    QLabel* RekeningInfoLabel;
    QWidget* DebiteurPanel;
    QLabel* DebiteurInfoLabel;
    QWidget* CrediteurPanel;
    QLabel* CrediteurInfoLabel;
    QLabel* ValutaInfoLabel;
    QLabel* KostenplaatsInfoLabel;
    QLabel* BtwInfoLabel;
    rix::ui::DBGrid* DrawDBGrid;
    QMenu* PopupMenuGrid;
    QAction* Nieuwegrootboekrekening1;
    QAction* Leegmaken1;
    rix::ui::DataSource* AfschriftenDS;
    rix::ui::DataSource* RegelsDS;

    // The grid's state: the column left last, a click running the column check, an arrow
    // pressed since the last check.
    int VorigeKolom = 0;
    bool KlikInGrid = false;
    bool RijGewisseld = false;

    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;
    bool FormCloseQuery() override;
    void FormClose(rix::ui::CloseAction& action) override;
    void InvoegenBitBtnClick();
    void WijzigenBitbtnClick();
    void VerwijderenBitBtnClick();
    void OpslaanBitBtnClick();
    void AnnulerenBitBtnClick();
    void AfsluitenBitBtnClick();
    void GridAAn();
    void GridUit();
    void ClearAlignEdits();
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
    // F4 in the invoice column: the write-off form, its chosen invoices into lines.
    void VerwerkAfboekenMeerdereFakturen();

private:
    bool invoerBezig() const { return invoegModus_ || wijzigModus_; }
    void zetModus(bool invoeg, bool wijzig);
    void toonInformatie();
    void toonVolgnr();
    void toonSaldi();
    void naarRegel(int regel, int kolom);
    void zoekFaktuur();
    void regelInEdit();
    void zetAfschriftnummer(int nummer);
    void schrijfSaldo(QLineEdit* edit, const char* veld);
    rix::db::Field* veld(const char* naam) const;

    rix::data::RegelBedragen bedragen_;
    rix::entry::RegelKolomControle controle_;
    bool invoegModus_ = false;
    bool wijzigModus_ = false;
    bool volgnrBezig_ = false;
    bool saldoBezig_ = false;
    bool afsluiten_ = false;
};

extern TInboekenAlgemeen2Form* InboekenAlgemeen2Form;
