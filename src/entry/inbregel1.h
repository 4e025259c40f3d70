#pragma once
// Step one of memorial and statement entry: the journal, book year and period. The journal
// controls show the journal list's current row; a typed (memorial) or chosen code only moves
// the list to that journal, so the journals themselves are never edited here. "&Boeken" makes sure
// the period's batch row exists and opens the entry form; the form closes when that has closed.
#include "data/gedeeldetabellen.h"
#include "data/invoerregels.h"
#include "platform/ui/form.h"

#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace rix::db
{
class Table;
}
namespace rix::ui
{
class DataSource;
}

namespace rix::entry
{

// What sets the memorial selection and the statement selection apart.
struct RegelKeuzeOpzet {
    rix::data::InvoerLid lid;
    QString caption;
    QString dagboekType;
    const char* lijstNaam;        // the drop-down's component name
    const char* omschrijvingNaam; // the description edit's component name
    const char* dagboekTitel;     // the caption in front of the journal row
    bool lijstKnop = false;       // the drop-down is a list button beside the code
    bool kodeAlleenLezen = false; // the code only shows the list's journal, never typed
    bool koersVerschil = false;   // "&Boeken" also checks the exchange-difference account
    bool jaarAlsTekst = false;    // "&Boeken" warns of another year before checking it
    bool bowIndexen = false;      // payments in transit on their invoice indexes
    int hoogstePeriode = 0;       // "&Boeken" refuses a later period (0: no bound)
    // Runs before anything is opened; false leaves the form without tables.
    std::function<bool()> voorbereiden;
};

} // namespace rix::entry

class TInboekenRegel1Form : public rix::ui::Form
{
    Q_OBJECT
public:
    TInboekenRegel1Form(const rix::entry::RegelKeuzeOpzet& opzet, QWidget* parent);
    ~TInboekenRegel1Form() override;

    // Read by the entry form and the rules.
    int GekozenDagboekkode = 0;
    QString GekozenDagboekOmschrijving;
    int GekozenBoekjaar = 0;
    QString GekozenPeriode;

    // Shows the current journal's code; where it may be typed into, a code moves the list.
    QLineEdit* DagboekkodeDBEdit;
    QLineEdit* BoekjaarEdit;
    QLineEdit* PeriodeEdit;
    QPushButton* BoekenBitBtn;
    QPushButton* AnnulerenBitBtn;
    // The journals of this kind, behind the code, the description and the drop-down.
    rix::db::Table* DagboekTabel;
    rix::ui::DataSource* DagboekDS;

    // False when nothing could be opened.
    bool Geopend() const { return geopend_; }

    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;
    void FormClose(rix::ui::CloseAction& action) override;
    void BoekenBitBtnClick();
    void AnnulerenBitBtnClick();

protected:
    // Makes the entry form and shows it modally.
    virtual void ToonInvoer() = 0;

    QComboBox* lijst_;
    QLineEdit* omschrijving_;

private:
    void zoekKode();
    void kiesDagboek(int rij);
    void toonDagboek(bool gevonden);
    void werkGekozenBij();
    rix::data::InvoerLid lid_;
    bool koersVerschil_;
    bool jaarAlsTekst_;
    int hoogstePeriode_;
    rix::data::SharedTables tabellen_;
    bool geopend_ = false;
    bool toonBezig_ = false;
};
