#pragma once
// The machine every maintenance window of the code tables shares: a browse state in which a
// record is found through the search edit, a new and a change state in which it is edited,
// with fixed buttons, keys and messages. A member configures it (key, search edit, search
// dialog) and adds its own fields to the data panel; it overrides the steps it does otherwise.
#include "platform/ui/maintenance.h"

#include <QList>
#include <functional>

class QLabel;
class QLineEdit;
class QToolButton;
class QPushButton;
class QBoxLayout;
class QGridLayout;

namespace rix::db
{
class Table;
class DataSet;
} // namespace rix::db
namespace rix::ui
{
class DataSource;
class DBEdit;
class DBNavigator;
} // namespace rix::ui

namespace rix::dialogs
{

struct OnderhoudInstelling {
    QString Caption;
    std::function<rix::db::Table*()> Tabel; // the data module's table
    QString EigenTabel; // or a table of the company database the window opens for itself
    QString Sleutel;    // key field
    QString SleutelLabel = QStringLiteral("Kode");
    QString SleutelEditNaam = QStringLiteral("KodeDBEdit"); // the hidden key edit
    int ZoekMaxLengte = 0;                                  // 0: no limit
    bool Hoofdletters = true;
    bool AlleenCijfers = false;             // digits, "." and backspace
    bool Toevoegen = false;                 // "&Nieuw" appends
    bool Sluitknop = false;                 // the window has a close box
    bool OmgekeerdePijlen = false;          // Up moves to the next record, Down to the previous
    bool HoofdlettergevoeligZoeken = false; // the search edit locates case-sensitively
    int HelpContext = 0;
    QString OmschrijvingVeld = QStringLiteral("Omschrijving"); // named by the delete question
    // A code table with a description: the first field is "Omschrijving" (OmschrijvingDBEdit)
    // on OmschrijvingVeld, at most OmschrijvingLengte characters (0: no limit of its own).
    bool MetOmschrijving = false;
    int OmschrijvingLengte = 0;
};

// A code table with a description: key "Kode" (at most kodeLengte characters in the search
// edit, 0: no limit) and "Omschrijving" of at most omschrijvingLengte (0: no limit of its own).
// The window adds its table and what it does otherwise.
OnderhoudInstelling CodeTabel(const QString& caption, int kodeLengte, int omschrijvingLengte = 0);

// The column of a maintenance window's buttons, in Tab order, with the navigator under them;
// the members carry the components' names.
struct OnderhoudKnoppen {
    QPushButton* ZoekenBitBtn = nullptr;
    QPushButton* InvoegenBitBtn = nullptr;
    QPushButton* WijzigenBitbtn = nullptr;
    QPushButton* VerwijderenBitBtn = nullptr;
    QPushButton* OpslaanBitBtn = nullptr;
    QPushButton* AnnulerenBitBtn = nullptr;
    QPushButton* AfsluitenBitBtn = nullptr;
    rix::ui::DBNavigator* DBNavigator1 = nullptr;

    // Adds the column to kolom: "Zoeken" captioned zoekTekst; with hints "&Opslaan" and
    // "&Annuleren" carry "Opslaan" and "Annuleren".
    void MaakKnoppen(QWidget* venster, QBoxLayout* kolom, const QString& zoekTekst, bool hints);
    // The pattern's controls: these, the search edit and the data panel.
    rix::ui::MaintenanceControls Bediening(QWidget* zoekEdit, QWidget* gegevens) const;
};

} // namespace rix::dialogs

class TOnderhoudStamForm : public rix::ui::MaintenanceForm, public rix::dialogs::OnderhoudKnoppen
{
    Q_OBJECT
public:
    TOnderhoudStamForm(rix::dialogs::OnderhoudInstelling instelling, QWidget* parent);
    ~TOnderhoudStamForm() override;

    // Components.
    QWidget* Searchpanel;
    QLabel* ZoekLabel;
    QLineEdit* ZoekEdit;
    rix::ui::DBEdit* SleutelDBEdit;                // hidden, bound to the key
    rix::ui::DBEdit* OmschrijvingDBEdit = nullptr; // with MetOmschrijving
    QWidget* GegevensPanel;
    QGridLayout* GegevensLayout;
    rix::db::Table* Tabel;
    rix::ui::DataSource* TabelDS;

    bool NieuwModus = false;
    bool WijzigModus = false;

    // Handlers.
    virtual void FormCreate();
    virtual void ZoekEditChange();
    virtual void ZoekEditExit();
    virtual void SleutelDBEditChange();
    virtual void InvoegenBitBtnClick();
    virtual void WijzigenBitbtnClick();
    virtual void OpslaanBitBtnClick();
    virtual void AnnulerenBitBtnClick();
    virtual void VerwijderenBitBtnClick();
    virtual void ZoekenBitBtnClick() {}
    // The description boxes of the lookups.
    virtual void refreshlookupbox() {}
    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;
    void FormClose(rix::ui::CloseAction& action) override;

    // The steps of the maintenance pattern run the handlers above.
    void SearchClick() override { ZoekenBitBtnClick(); }
    void InsertClick() override { InvoegenBitBtnClick(); }
    void ChangeClick() override { WijzigenBitbtnClick(); }
    void SaveClick() override { OpslaanBitBtnClick(); }
    void CancelClick() override { AnnulerenBitBtnClick(); }
    void DeleteClick() override { VerwijderenBitBtnClick(); }
    void RecordMoved() override { refreshlookupbox(); }
    void ModeChanged() override;

protected:
    // Adds a labelled control to the data panel; the first one gets the focus on a change.
    template <class W> W* Veld(const QString& label, W* widget)
    {
        voegVeldToe(label, widget);
        return widget;
    }
    // A data-aware edit bound to a field of the table.
    rix::ui::DBEdit* VeldEdit(const QString& naam, const QString& label, const QString& veld);
    // A ledger-account field: the edit, a search button beside it and the read-only account
    // description; the button (and F2 through ZoekenInVeld) opens the account search.
    rix::ui::DBEdit* RekeningVeld(const QString& naam, const QString& label, const QString& veld,
                                  QToolButton*& knop, QLabel*& omschrijving);
    // The account search for an account edit: the chosen number goes into its field.
    void RekeningZoeken(rix::ui::DBEdit* edit);
    static QString RekeningOmschrijving(const QString& nummer);
    // Opens a table for this window; closed again on closing when the window opened it.
    void OpenVoorVenster(rix::db::DataSet* tabel);
    // Locates the key typed in the search edit; letters' case ignored unless told.
    bool ZoekSleutel(const QString& tekst, bool hoofdlettergevoelig = false);
    // The states.
    void NaarBladeren();
    void NaarBewerken(bool nieuw);
    // F2 in new or change mode, with the focused control: the pickers of accounts and codes.
    virtual void ZoekenInVeld(QObject* sender) { Q_UNUSED(sender); }
    // "Zoeken" with a search that positions the table (return kind L).
    template <class Z> void ZoekMet(Z*& variabele)
    {
        rix::ui::createForm(variabele, this)->exec();
        SleutelDBEditChange();
        refreshlookupbox();
    }
    // The post failed: the key violation text or the error's own message, state kept.
    virtual void OpslaanMislukt(const std::exception& fout);
    // Stores the record being edited; the default posts the table. Throws on a failure. A member
    // that writes more than the record overrides it to make the save one unit of work.
    virtual void Bewaren();
    // The record may be deleted (the delete check).
    virtual bool MagVerwijderen();
    // Deletes the current record; the default deletes it from the table.
    virtual void Verwijderen();
    // The question "&Verwijderen" asks.
    virtual QString VerwijderVraag();
    QWidget* EersteVeld = nullptr;
    const rix::dialogs::OnderhoudInstelling& Instelling() const { return instelling_; }

private:
    void voegVeldToe(const QString& label, QWidget* widget);
    rix::dialogs::OnderhoudInstelling instelling_;
    QList<rix::db::DataSet*> geopend_;
    bool spiegelen_ = false;
};
