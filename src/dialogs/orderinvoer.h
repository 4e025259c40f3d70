#pragma once
// The order entry frame: a header over the twelve-row line window with its scroll buttons, the
// total and line-number labels, the button row with the header navigation, the mode switching,
// the header's keys and the close query. Order, invoice and offer entry build on it; each keeps
// its header, its line rules and its own steps.
#include "platform/db/errors.h"
#include "platform/sys/money.h"
#include "platform/ui/form.h"
#include "platform/ui/messages.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace rix::db
{
class Filter;
} // namespace rix::db

namespace rix::ui
{
class DateEdit;
class OrderRegelVenster;
} // namespace rix::ui

namespace rix::dialogs
{

struct OrderKnop {
    QString naam; // the member's and the widget's name; empty: not offered
    QString tekst;
    QString hint = {};
};

struct OrderInvoerInstelling {
    OrderKnop zoeken{QStringLiteral("ZoekenBitBtn"), QStringLiteral("  &Zoeken")};
    OrderKnop nieuw{QStringLiteral("NieuwBitBtn"), QStringLiteral("&Nieuw")};
    OrderKnop wijzigen{QStringLiteral("WijzigenBitBtn"), QStringLiteral("&Wijzigen")};
    OrderKnop verwijderen{QStringLiteral("VerwijderenBitBtn"), QStringLiteral("&Verwijderen")};
    OrderKnop opslaan{QStringLiteral("OpslaanBitBtn"), QStringLiteral("&Opslaan")};
    OrderKnop annuleren{QStringLiteral("AnnulerenBitBtn"), QStringLiteral("&Annuleren")};
    OrderKnop afsluiten{QStringLiteral("AfsluitenBitBtn"), QStringLiteral("&Afsluiten")};
    // the header navigation, after the buttons above
    OrderKnop eerste{QStringLiteral("EersteOrderBtn"), QStringLiteral("|<")};
    OrderKnop vorige{QStringLiteral("VorigeOrderBtn"), QStringLiteral("<")};
    OrderKnop volgende{QStringLiteral("VolgendeOrderBtn"), QStringLiteral(">")};
    OrderKnop laatste{QStringLiteral("LaatsteOrderBtn"), QStringLiteral(">|")};
    // Scroll buttons "|<", "<<", "<", ">", ">>", ">|" with their captions as hints, after a
    // stretch; otherwise the long captions ("Naar eerste regel", ...).
    bool korteRegelKnoppen = false;
    // The headers the navigation goes through: their table and which of them are shown.
    QString tabel;
    QString open = QStringLiteral("COALESCE(Status, 0) < 3");
};

// The hints of the button row: "Een order zoeken", "Nieuwe order", ... ("offerte" for offers).
enum class KnopHints { Order, Offerte };
void ZetKnopHints(OrderInvoerInstelling& o, KnopHints soort);

enum class Richting { Eerste, Vorige, Volgende, Laatste };

// The number of the first, previous, next or last header of the table that the condition
// shows; null when there is none.
QVariant BladerNummer(const QString& tabel, const QString& open, Richting richting, qint64 nu);

// The line fields order, invoice and offer lines share.
namespace regelveld
{
inline const QString ArtikelNummer = QStringLiteral("ArtikelNummer");
inline const QString Omschrijving = QStringLiteral("ArtikelOmschrijving");
inline const QString Prijs = QStringLiteral("ValutaPrijs");
inline const QString Aantal = QStringLiteral("Aantal");
inline const QString Korting = QStringLiteral("KortingsPercentage");
inline const QString IsTekst = QStringLiteral("IsTekst");
inline const QString Tekst = QStringLiteral("Tekst");
} // namespace regelveld

// A field without a value: null or an empty text.
bool LeegVeld(const QVariant& v);
// An amount as the storage holds it: a Money or a number.
rix::sys::Money AlsGeld(const QVariant& v);

// "Weet u zeker dat u deze order wilt verwijderen?" answered "&Ja".
bool OrderVerwijderVraag();

// A rate of the selected company in the register ("BTWHoog", "BTWLaag").
double BedrijfsTarief(const char* veld);

// A header's debtor (prefix "Debiteur") or shipping address ("Verzend"), one item a line: name,
// address, postcode and place, country and, when asked, the telephone.
QString AdresRegels(const QVariantMap& kop, const QString& prefix, bool telefoon);

// "Zoeken debiteur" over the debtors with their invoicing data, narrowed by filter (which
// debtors count as active); the chosen number, empty when none was chosen.
QString ZoekActieveDebiteur(const QString& huidig, const rix::db::Filter& filter);
// "Zoeken debiteur" over all debtors.
QString ZoekDebiteur(const QString& huidig);
// "Zoeken artikel" over the active articles with their brand; the chosen code, empty when none.
QString ZoekArtikel();
// "Zoeken assortiment" over the debtor's assortment; the chosen article code.
QString ZoekAssortiment(const QVariant& debiteur);

} // namespace rix::dialogs

class TOrderInvoerForm : public rix::ui::Form
{
    Q_OBJECT
public:
    ~TOrderInvoerForm() override;

    rix::ui::OrderRegelVenster* RegelVenster = nullptr;
    QPushButton* EersteRegelBtn = nullptr;
    QPushButton* Omhoog12Btn = nullptr;
    QPushButton* Omhoog1Btn = nullptr;
    QPushButton* Omlaag1Btn = nullptr;
    QPushButton* Omlaag12Btn = nullptr;
    QPushButton* LaatsteRegelBtn = nullptr;
    QLabel* TotaalLabel = nullptr;
    QLabel* RegelnummerLabel = nullptr;
    QPushButton* ZoekenBitBtn = nullptr;
    QPushButton* NieuwBitBtn = nullptr;
    QPushButton* WijzigenBitBtn = nullptr;
    QPushButton* VerwijderenBitBtn = nullptr;
    QPushButton* OpslaanBitBtn = nullptr;
    QPushButton* AnnulerenBitBtn = nullptr;
    QPushButton* AfsluitenBitBtn = nullptr;
    // the header navigation (null where the instelling offers none)
    QPushButton* EersteOrderBtn = nullptr;
    QPushButton* VorigeOrderBtn = nullptr;
    QPushButton* VolgendeOrderBtn = nullptr;
    QPushButton* LaatsteOrderBtn = nullptr;

    virtual void ZoekenBitBtnClick() = 0;
    virtual void NieuwBitBtnClick() = 0;
    virtual void WijzigenBitBtnClick() = 0;
    virtual void VerwijderenBitBtnClick() = 0;
    virtual void OpslaanBitBtnClick() = 0;
    virtual void AnnulerenBitBtnClick() = 0;
    virtual void AfsluitenBitBtnClick();
    // Enter in a header panel acts as Tab; F2 in the debtor field searches a debtor.
    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;
    // A window closed while editing drops the edit.
    bool FormCloseQuery() override;

protected:
    using Richting = rix::dialogs::Richting;

    TOrderInvoerForm(rix::dialogs::OrderInvoerInstelling instelling, QWidget* parent);

    // ---- parts, made where the window's layout wants them (the creation order is the Tab order)
    // The line window: kolommen sets its columns, then the frame wires it to the hooks below.
    rix::ui::OrderRegelVenster*
    maakRegelVenster(QWidget* ouder,
                     const std::function<void(rix::ui::OrderRegelVenster*)>& kolommen);
    // The six scroll buttons in a row; they never take the focus, so it returns to the row
    // and column it was on.
    QHBoxLayout* maakRegelKnoppen(QWidget* ouder);
    // TotaalLabel and RegelnummerLabel, each after its caption when one is given.
    QHBoxLayout* maakTotaalBalk(QWidget* ouder, const QString& totaalTekst,
                                const QString& regelTekst);
    // The button row and the navigation; each runs its step through the exception guard.
    void maakKnoppen(QWidget* ouder);
    // An extra button of the window's own; it runs f through the exception guard.
    QPushButton* maakKnop(QWidget* ouder, const rix::dialogs::OrderKnop& knop,
                          std::function<void()> f);
    // The buttons and the navigation in one row, then the extras given.
    QHBoxLayout* knoppenRij(const QList<QPushButton*>& extra = {});

    // ---- header fields
    // The header's number, shown only.
    QLineEdit* maakNummerVeld(QWidget* ouder, const char* naam = "NummerEdit");
    // A debtor number: digits only.
    QLineEdit* maakDebiteurVeld(QWidget* ouder, const char* naam = "DebiteurEdit");
    // "..." beside a field: it searches and never takes the focus.
    QPushButton* maakZoekKnop(QWidget* ouder, const char* naam, const QString& hint);
    // The debtor's address over "Verzend adres :" and the shipping address with "<" and ">"
    // (DebiteurPanel, DebiteurLabel, VerzendLabel, VerzendVorigeBtn, VerzendVolgendeBtn).
    void maakAdresPaneel(QWidget* ouder, QWidget*& paneel, QLabel*& debiteur, QLabel*& verzend,
                         QPushButton*& vorige, QPushButton*& volgende);
    // The header's number and debtor as stored; a debtor field with the focus keeps what is
    // typed (nummer may be null).
    static void ToonNummerEnDebiteur(const QVariantMap& kop, QLineEdit* nummer,
                                     QLineEdit* debiteur);
    // The header's date, or an empty field.
    static void ToonDatum(rix::ui::DateEdit* veld, const QVariant& datum);
    // Leaving an empty debtor number for "&Annuleren", the debtor search's button or the
    // search window F2 opened checks nothing: the search is how the number gets filled.
    bool LeegDebiteurNaarZoeken(const QLineEdit* veld, const QWidget* zoekKnop) const;

    // ---- what the frame switches and where its keys act
    void zetKopPanelen(const QList<QWidget*>& panelen) { kopPanelen_ = panelen; }
    void zetRegelDeel(QWidget* deel) { regelDeel_ = deel; }
    void zetDebiteurVeld(QWidget* veld) { debiteurVeld_ = veld; }
    // Browsing enables search, new, close and the navigation; editing save, cancel and the
    // header panels; the lines when regels; change, delete and the extras given when browsing
    // a header that allows them (mag).
    void zetModus(bool bewerk, bool regels, bool mag, const QList<QWidget*>& naStatus = {});
    // After the header panels are switched, before the lines (a control of the window's own).
    virtual void kopGewisseld(bool bewerk);

    // Shows the first, previous, next or last header (the first and the last show an empty
    // window when there is none).
    void blader(Richting richting);
    // Which headers the navigation goes through (default: the instelling's).
    virtual QString bladerVoorwaarde() const;
    // The shown header's number (default: its "Nummer").
    virtual qint64 huidigNummer() const;
    virtual void toonNummer(qint64 nummer) = 0;

    // "Scherm is in gebruik door: ..." for a header another workstation holds.
    static void SchermInGebruik(const rix::db::RecordLockedError& e);
    // Runs a step on the header (change, delete): a header another workstation holds is said
    // as above, a refusal of the store as a warning; false when the step did not go through.
    template <class Geweigerd, class Stap> static bool ZonderSlot(Stap stap)
    {
        try {
            stap();
            return true;
        } catch (const rix::db::RecordLockedError& e) {
            SchermInGebruik(e);
        } catch (const Geweigerd& e) {
            rix::ui::MessageDlg(e.code(), rix::ui::MsgType::Warning);
        }
        return false;
    }
    // Runs a save: a refusal of the store as a warning, a database error with its text (nothing
    // was written, the edit stays); false when nothing was saved.
    template <class Geweigerd, class Stap> static bool Opgeslagen(Stap stap)
    {
        try {
            stap();
            return true;
        } catch (const Geweigerd& e) {
            rix::ui::MessageDlg(e.code(), rix::ui::MsgType::Warning);
        } catch (const rix::db::DatabaseError& e) {
            rix::ui::MessageDlg(e.message(), rix::ui::MsgType::Error);
        }
        return false;
    }
    // The row of the line window the line stands on.
    int rijVan(int regel) const;
    // Before a save: the line being typed in is left first; false when its cell holds what it
    // cannot take (said, and the focus stays there), and then nothing is saved.
    [[nodiscard]] bool verlaatRegel();

    // ---- the window's store as the frame reads it: the header and the lines by number
    virtual const QVariantMap& kopGegevens() const = 0;
    virtual const QMap<int, QVariantMap>& regelGegevens() const = 0;
    // A line's field; null when the line is not there.
    QVariant celWaarde(int regel, const QString& veld) const;

    // ---- hooks
    virtual bool bewerken() const = 0;
    virtual void opslagAnnuleren() = 0;
    virtual void debiteurZoeken() {}
    virtual QString celTekst(int regel, const QString& veld) const = 0;
    // Default: the line's IsTekst is filled.
    virtual bool isTekstRegel(int regel) const;
    virtual bool kolomAan(int regel, const QString& veld) const = 0;
    virtual void regelEnter(int regel, const QString& veld) = 0;
    virtual void regelExit(int regel, const QString& veld) = 0;
    virtual void regelTekst(int regel, const QString& veld, const QString& tekst) = 0;
    virtual void regelToets(int regel, const QString& veld, int& key,
                            Qt::KeyboardModifiers shift) = 0;
    virtual void regelTeken(int regel, const QString& veld, QChar& ch);

private:
    rix::dialogs::OrderInvoerInstelling instelling_;
    QList<QWidget*> kopPanelen_;
    QWidget* regelDeel_ = nullptr;
    QWidget* debiteurVeld_ = nullptr;
};
