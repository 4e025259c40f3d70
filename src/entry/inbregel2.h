#pragma once
// Step two of memorial and statement entry: the bookings of one journal period, one at a
// time with their line grid; new, change, delete, cancel and save. The record rules are the
// data module's; the form registers itself so they reach its totals. The two entry forms
// name what differs in a RegelInvoerOpzet and add their own controls.
#include "data/invoerregels.h"
#include "dialogs/kopregelsinvoer.h"
#include "entry/regelkolom.h"
#include "entry/regelscan.h"
#include "platform/ui/dbgrid.h"

#include <QPointer>

class QAction;
class QFormLayout;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class TInboekenRegel1Form;

namespace rix::db
{
class Database;
class Field;
class Table;
} // namespace rix::db

namespace rix::data
{
class BoekingVerouderd;
}

namespace rix::ui
{
class DataSource;
class DBNavigator;
} // namespace rix::ui

namespace rix::entry
{

struct RegelInvoerOpzet {
    rix::entry::KolomOpzet kolomOpzet;
    QString caption;
    QList<rix::ui::Column> kolommen;
    QList<int> kommaKolommen;              // a "." typed there becomes ","
    const char* nieuwNaam;                 // the "&Nieuw" button's component name
    const char* wijzigNaam;                // the "&Wijzigen" button's component name
    const char* totaalNaam[2];             // the first two totals' component names
    const char* totaalTitel[2];            // and their captions
    rix::data::Zijde totaalZijde[2];       // the side each of them sums; the difference is 1 - 2
    bool kostenplaatsZoekenMetF2 = false;  // F2 also searches in the cost-centre column
    bool gridBeginKolomDatum = false;      // entering the grid puts the cursor on the date
    bool zoekenMetCelTekst = false;        // code searches start from the cell's text
    bool controleNaZoeken = false;         // every search runs the column check afterwards
    bool btwSoortVoorOmschrijving = false; // the VAT information: code, kind, description
    bool volgnrLeegGewoon = false;         // leaving an empty new number: a plain message
    QList<rix::entry::RegelControle> (*scans)(rix::db::Database&);
    rix::entry::FaktuurPass (*pass)(rix::data::Zijde);
};

} // namespace rix::entry

class TInboekenRegel2Form : public TKopRegelsInvoerForm, public rix::data::RegelInvoerScherm
{
    Q_OBJECT
public:
    // keuze: the selection form the period was chosen in (may be none); vorigeKolom: where
    // the column left last is kept (the form's own when none).
    TInboekenRegel2Form(const rix::entry::RegelInvoerOpzet& opzet, TInboekenRegel1Form* keuze,
                        int* vorigeKolom, QWidget* parent);
    ~TInboekenRegel2Form() override;

    // ---- RegelInvoerScherm
    bool InvoegModus() const override { return invoegModus(); }
    bool WijzigModus() const override { return wijzigModus(); }
    rix::data::RegelBedragen& Bedragen() override { return bedragen_; }
    void Initbedrag() override;
    void Berekentotaal() override;

    QLineEdit* DagboekKodeEdit;
    QLineEdit* DagboekOmschrijvingEdit;
    QLineEdit* BoekjaarEdit;
    QLineEdit* PeriodeEdit;
    QLineEdit* ZoekEdit; // "Volgnr"
    QLineEdit* VerschilAlignEdit;
    QWidget* InformatiePanel;
    QLabel* RekeningInfoLabel;
    QLabel* ValutaInfoLabel;
    QLabel* BtwInfoLabel;
    QLabel* KostenplaatsInfoLabel;
    rix::ui::DBGrid* DrawDBGrid;
    QMenu* PopupMenuGrid;
    QAction* Nieuwegrootboekrekening1;
    QAction* Leegmaken1;
    rix::ui::DataSource* RegelsDS;

    // The grid's state: a click running the column check, an arrow pressed since the last
    // check.
    bool KlikInGrid = false;
    bool RijGewisseld = false;

    bool FormCloseQuery() override;
    void FormClose(rix::ui::CloseAction& action) override;
    void VerwijderenBitBtnClick() override;
    void OpslaanBitBtnClick() override;
    void AnnulerenBitBtnClick() override;
    void AfsluitenBitBtnClick() override;
    void GridAAn();
    void GridUit();
    virtual void ClearAlignEdits();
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

    // A grid column of the entry forms (zoekKnop: with its search button).
    static rix::ui::Column gridKolom(const char* veld, const char* titel, int breedte,
                                     bool zoekKnop = false);

protected:
    // The rest of creating the form; the entry forms call it once their controls exist.
    void FormCreate();
    void NieuwClick() override;
    void WijzigenClick() override;
    // F2 in the grid's search columns; Up/Down browse from the number only.
    void bewerkToets(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;
    bool bladerenVanuit(QObject* sender) const override { return sender == ZoekEdit; }
    bool eventFilter(QObject* watched, QEvent* event) override;

    // ---- what the two kinds do their own way
    // Appends the new booking (the rules number it) and posts it.
    virtual void nieuweBoeking();
    // The first check of "&Opslaan" (the pending line already posted); false stops the save.
    virtual bool eersteControle() = 0;
    virtual rix::entry::Sprong navigeer(int kolom, int vorigeKolom) = 0;
    virtual rix::entry::CelKleur celKleur(int kolom, const rix::ui::GridRow& rij) = 0;
    // Fills the relation information of the current line.
    virtual void toonRelatie(const QVariant& debnr, const QVariant& crednr) = 0;
    bool invoerBezig() const { return bewerken(); }
    rix::db::Table& hoofd() const;
    rix::db::Table& regels() const;
    rix::db::Field* veld(const char* naam) const;
    // A write into the current line: in edit first (a first line appended).
    void regelInEdit();
    rix::sys::Money verschil() const;
    // The information panel's text: a field of the code table's row with this code; empty
    // without code.
    static QString opzoeken(const char* tabel, const char* veld, const QVariant& sleutel);
    static QLineEdit* alleenLezen(QWidget* ouder, const char* naam, bool rechts = false);
    static QLabel* infoLabel(QWidget* ouder, const char* naam);

    rix::ui::DataSource* hoofdDS_;
    QLineEdit* totaal_[2];
    QGridLayout* kop_;
    QHBoxLayout* relatieRij_;
    QFormLayout* totalen_;
    const rix::entry::RegelInvoerOpzet opzet_;
    QPointer<TInboekenRegel1Form> keuze_;

private:
    // The layout: header, grid, information and totals, buttons (also the Tab order).
    void bouwScherm();
    void zetInvoerModus(bool invoeg, bool wijzig);
    // Another workstation changed or processed the booking: say so, show what is stored.
    void verouderd(const rix::data::BoekingVerouderd& e);
    void toonInformatie();
    void toonVolgnr();
    void naarRegel(int regel, int kolom);
    void zoekFaktuur();
    void zetVolgnr(int nummer);
    void registreer(rix::data::RegelInvoerScherm* scherm);

    rix::data::RegelBedragen bedragen_;
    rix::entry::RegelKolomControle controle_;
    int eigenVorigeKolom_ = 0;
    int* vorigeKolom_;
    bool volgnrBezig_ = false;
    bool afsluiten_ = false;
};
