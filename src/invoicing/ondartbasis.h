#pragma once
// The frame of the article windows ("Onderhoud Artikelen" of invoicing and of the client
// modules): the code with its search, the data panel of labelled fields and choices, the column
// of buttons with the navigator, and the steps that show, store and delete an article's rows. A
// window lists its fields, names its own row and checks, and keeps only what it does otherwise.
#include "dialogs/onderhoudstam.h"
#include "dialogs/zknalg_regels.h"
#include "platform/ui/maintenance.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <optional>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class QWidget;

namespace rix::db
{
class Database;
class Table;
} // namespace rix::db
namespace rix::ui
{
class DBNavigator;
}

namespace rix::invoicing
{

// An article's rows as its window shows them: art, AanvArt and the window's own row (ArtEan,
// HosArt, OrmArt).
struct ArtikelVensterRijen {
    QVariantMap art;
    QVariantMap aanvArt;
    QVariantMap eigen;
};

namespace artikelveld
{
// How the panel builds a field and shows and stores its value.
enum Vlag : unsigned {
    Prijs = 1,     // shown as "0.00", stored as a number
    Datum = 2,     // shown and stored as a date
    Hoofd = 4,     // typed in upper case
    Bedrag = 8,    // amount keys ("." becomes ",")
    Decimaal = 16, // decimal keys
    Cijfers = 32,  // digits only
    Zoek = 64,     // a search button beside it: ledger account, packaging article or supplier
    JN = 128,      // a choice of J and N
    HLN = 256,     // a choice of H, L and N
    Lijst = 512,   // a choice from its code table: article group, NZI code or warehouse
};
} // namespace artikelveld

// One row of the data panel: the field (its edit is named veld + "Edit", its choice veld +
// "ComboBox"), the label, the length (0: no limit) and the marks above.
struct ArtikelVeld {
    const char* veld;
    const char* label;
    int lengte = 0;
    unsigned vlaggen = 0;
};

// What one article window does otherwise than another, beside its fields and checks.
struct ArtikelVensterInstelling {
    QString naam;  // the form's component name
    QString titel; // the caption
    // The article search ("Zoeken artikel") and the packaging search: by default the active
    // articles, "J" single-quoted for both engines.
    QString zoekSql = QStringLiteral(
        "Select art.Kode as Kode, art.Omschrijving as Omschrijving, aanvart.Fabrikant as Merk, "
        "art.Zoekkode From art.db art left join aanvart.db aanvart on (art.Kode=aanvart.Kode) "
        "Where aanvart.Aktief='J' Order by Omschrijving");
    rix::dialogs::ZoekVelden emballageZoekVelden = QStringLiteral("Zoekkode");
    QList<int> leverancierBreedtes = {250, 80, 80, 0};
    // The fields kept in the window's own row.
    QStringList eigenVelden;
    // The table in Kode order.
    bool kodeVolgorde = false;
    // Leaving the code shows the record in the change state too (else only in browse).
    bool kodeVerlatenInWijzigen = false;
    // "&Zoeken", "&Wijzigen" and "&Verwijderen" are off while there is no article.
    bool knoppenNaarInhoud = false;
    // "&Wijzigen" and "&Verwijderen" on no article say "Er zijn geen gegevens ingevoerd".
    bool meldGeenGegevens = true;
    // A search button puts the focus in its field before the search, and after a choice.
    bool focusVoorZoeken = false;
    bool focusNaZoeken = false;
    // After the article search the code gets the focus: never, on a choice, always.
    enum class KodeFocus { Nooit, BijKeuze, Altijd } kodeNaZoeken = KodeFocus::Nooit;
    // A stored empty text selects the empty choice (else it is offered as a value of its own).
    bool leegIsGeenKeuze = false;
    // A supplier number that is no creditor empties the name shown beside it; leaving an empty
    // number empties it too.
    bool onbekendeLeverancierWist = false;
    bool legeLeverancierWist = false;
    QString ongeldigeLeverancier = QStringLiteral("U heeft een ongeldige leverancier ingevuld!");
    // Saving: a failure puts the focus back in the code.
    bool kodeNaMislukken = false;
};

} // namespace rix::invoicing

class TOnderhoudArtikelBasisForm : public rix::ui::MaintenanceForm,
                                   public rix::dialogs::OnderhoudKnoppen
{
    Q_OBJECT
public:
    QLineEdit* KodeEdit;
    QWidget* GegevensPanel;
    // The parts a window's fields make (null in a window without them).
    QComboBox* ArtikelgroepComboBox = nullptr;
    QComboBox* NZIKodeComboBox = nullptr;
    QComboBox* MagazijnComboBox = nullptr;
    QLineEdit* LeverancierEdit = nullptr;
    QLabel* LeverancierNaamLabel = nullptr;
    rix::db::Table* ArtikelTabel;

    // The edit or list of a field by its name ("OmzetRek").
    QLineEdit* Edit(const QString& veld) const { return edits_.value(veld); }
    QComboBox* Keuze(const QString& veld) const { return keuzes_.value(veld); }

    void KodeEditChange();
    void LeverancierEditChange();
    void LeverancierEditExit();
    void ArtikelgroepExit();
    void ZoekRekening(const QString& veld);
    void ZoekEmballage();
    void ZoekLeverancier();

    void SearchClick() override;
    void InsertClick() override;
    void ChangeClick() override;
    void SaveClick() override;
    void CancelClick() override;
    void DeleteClick() override;
    void RecordMoved() override;
    void ModeChanged() override;
    void FormClose(rix::ui::CloseAction& action) override;
    // F2 in a field with a "..." button searches, as the button does.
    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;

protected:
    TOnderhoudArtikelBasisForm(rix::invoicing::ArtikelVensterInstelling instelling,
                               QWidget* parent);

    // Building, in screen order: the fields, then bouwAf (the buttons and the steps), then
    // start (the lists filled, the first article shown).
    QWidget* voegVeldToe(const rix::invoicing::ArtikelVeld& def);
    QLineEdit* voegToe(const QString& veld, const QString& label, int lengte, unsigned vlaggen = 0);
    QComboBox* keuze(const QString& veld, const QString& label, const QStringList& waarden);
    QToolButton* zoekKnop(const QString& naam, std::function<void()> f);
    // A control of the window's own in the panel's next row, with its label.
    void regel(const QString& label, QWidget* w);
    void bouwAf();
    void start();

    // The article's rows as stored, the store of a new or changed article (one unit of work),
    // the checks before a save in the window's order (false after the window said why), and
    // the delete of its rows. A window that shows and stores otherwise overrides toon and
    // SaveClick instead of the first three.
    virtual rix::invoicing::ArtikelVensterRijen lees(rix::db::Database& db, int kode);
    virtual void bewaar(rix::db::Database& db, int kode,
                        const rix::invoicing::ArtikelVensterRijen& rijen,
                        std::optional<int> oudeKode);
    virtual bool magOpslaan();
    virtual void verwijder(rix::db::Database& db, int kode) = 0;
    virtual std::optional<QString> leverancierNaam(rix::db::Database& db, int nummer);
    virtual QString nziVanGroep(rix::db::Database& db, const QString& groep);
    // The defaults of a new article's choices by field.
    virtual QVariantMap nieuweStandaarden() const { return {}; }
    // The window's own controls: emptied for a new article, shown, read for a save.
    virtual void wisEigen() {}
    virtual void toonEigen(const rix::invoicing::ArtikelVensterRijen&) {}
    virtual void leesEigen(rix::invoicing::ArtikelVensterRijen&) {}

    // Shows the current article (or nothing on an empty table).
    virtual void toon();
    // Empties the edits and puts the choices on their empty entry.
    void wisVelden();
    // Back to browse on the stored article.
    void naOpslaan(int kode);
    void knoppenNaarInhoud();
    rix::db::Database& db() const;

    rix::invoicing::ArtikelVensterInstelling instelling_;
    bool spiegelen_ = false;

private:
    QHash<QString, QLineEdit*> edits_;
    QHash<QString, QComboBox*> keuzes_;
    QHash<QObject*, std::function<void()>> zoekers_; // by edit
    QStringList prijzen_;
    QStringList datums_;
    QVBoxLayout* links_;
    QHBoxLayout* hoofd_;
    rix::ui::DataSource* ds_;
};
