#pragma once
// Rules of the debtor and creditor windows: the checks before a save, the save itself as one
// unit of work, the own ledger account of a new relation, the bank-account check modes and
// the delete with its in-use check. The two windows differ only in what RelatieKenmerken
// holds.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace rix::db
{
class Database;
class Table;
} // namespace rix::db

namespace rix::masterdata
{

enum class Relatiesoort { Debiteur, Crediteur };

// The pages of the relation windows, in their order.
enum class Pagina { Algemeen, Kontaktpersonen, Financieel, BTW, Facturering };

// How a message box looks: the plain box has no caption of its own.
enum class Meldingsoort { Gewoon, Waarschuwing, Informatie, Fout };

// A refused step: the text and kind of its message, the page to show and the field that gets
// the focus (a field name of the relation or AanvDebp table, or "ZoekEdit" for the number).
struct Weigering {
    QString tekst;
    Meldingsoort soort = Meldingsoort::Gewoon;
    Pagina pagina = Pagina::Algemeen;
    QString veld;
    bool operator==(const Weigering&) const = default;
};

// What differs between the debtor and the creditor window.
struct RelatieKenmerken {
    Relatiesoort soort;
    QString tabel;        // "Debprs"
    QString nummerVeld;   // "DebiteurNummer"
    bool naam1Zelf;       // the window refuses an empty Naam1 itself
    bool leestSchakelaar; // the Rix5.ini switch may give a new relation its own account
    QString postbankGeenCijfers;
    QString bankGeenCijfers;
    QString bankOngeldig;
    QString nummerLeeg;
    QString nummerBestaat;
    QString leegBijWijzigen;
    QString onbekendBijWijzigen;
    // Tables and fields that tie a relation to bookings ("Debop.DmDebnr"): handed to the
    // delete check of the master data, so a relation still named there cannot be deleted.
    QStringList inGebruikIn;

    static const RelatieKenmerken& debiteur();
    static const RelatieKenmerken& crediteur();
    static const RelatieKenmerken& van(Relatiesoort soort);
};

// ---- field rules

// The search key a name or town gives while a new relation is entered.
QString zoekveldVan(const QString& tekst);

// A choice checked when its field is left: the text the field keeps and, when refused, the
// message (the focus then goes back to the field).
struct Keuze {
    QString tekst;
    std::optional<QString> melding;
};
// Kas, Bank, Postbank or Incasso in any letter case; KAS and BANK keep their case.
Keuze betaalwijzeBijVerlaten(const QString& tekst);
// Altijd or Nooit in any letter case.
Keuze factuurverzamelenBijVerlaten(const QString& tekst);
// A one-letter choice out of "JN" or "MVO"; an empty field is accepted.
std::optional<QString> eenLetterMelding(const QString& tekst, const QString& letters);

// ---- bank-account check

// Field mode, when a bank or direct-debit account is left: the message, and whether the
// focus goes back to the field; nothing when the account is accepted.
struct Veldmelding {
    QString tekst;
    bool focusTerug = false;
};
std::optional<Veldmelding> rekeningVeldcontrole(const QString& tekst);

// Save mode: the refusal of the relation's own texts, on the given page and field.
std::optional<Weigering> rekeningOpslaancontrole(const RelatieKenmerken& k, const QString& tekst,
                                                 Pagina pagina, const QString& veld);

// ---- save

// The [Afwijkende grootboekrekening] Kode switch of Rix5.ini, read anew at every save.
bool afwijkendeGrootboekrekeningSchakelaar();

// Whether a new relation gets a ledger account of its own.
bool eigenRekeningNodig(const RelatieKenmerken& k, const QString& variantKode, bool schakelaar);

// The debtor's group of invoicing data (direct debit among it) is kept for the variants that
// invoice.
bool groothandelstoepassing(int variantNummer);

// The ledger account under the number a new relation is to get as its own.
struct EigenRekening {
    enum class Stand {
        Vrij,         // no account has the number: it is made
        Overneembaar, // left behind unused by a relation that is gone: may be taken over
        Bezet,        // another relation's, or an account of the chart
    };
    Stand stand = Stand::Vrij;
    QString nummer;
    QString omschrijving;
    QString eigenaar; // "debiteur 1" when a relation books on it as its own account
};
EigenRekening eigenRekeningStand(rix::db::Database& db, const QString& nummer);

// The refusal when the account is taken, and the question before taking over a left one;
// both name the account and the ways out.
QString eigenRekeningBezetTekst(const RelatieKenmerken& k, const EigenRekening& r);
QString eigenRekeningOvernameVraag(const RelatieKenmerken& k, const EigenRekening& r);

class RelatieOpslag
{
public:
    // relaties: the data module's table in insert or edit state; aanvDebp: the AanvDebp
    // detail when the group is in use, else nullptr.
    RelatieOpslag(const RelatieKenmerken& k, rix::db::Table& relaties,
                  rix::db::Table* aanvDebp = nullptr);

    // Steps before anything is stored, in the window's order; the first refusal.
    std::optional<Weigering> controleer(const QString& nummerTekst) const;

    // Checks, then stores the relation, its own ledger account (when eigenRekening and the
    // relation is new) and its AanvDebp row in one transaction. On a refusal or a failure
    // nothing is stored and both tables are back in their editing state with the typed
    // values. Afterwards the relations table stands on the saved relation. verzamelrekening:
    // the company's "Rekening Debiteuren" (creditors: "Rekening Crediteuren"), whose codes
    // the own account takes.
    // The own account is never one of another: when its number is taken, a typed
    // "Afwijkende grootboekrekening" is kept instead, else the save is refused; an account
    // left behind may be taken over when overnemen (given the question) says yes. A "no"
    // gives a refusal without text.
    std::optional<Weigering>
    opslaan(const QString& nummerTekst, bool eigenRekening, const QString& verzamelrekening = {},
            const std::function<bool(const QString& vraag)>& overnemen = {});

private:
    const RelatieKenmerken& k_;
    rix::db::Table& relaties_;
    rix::db::Table* aanv_;
};

// The ledger account a new relation gets: created, or with overnemen an existing one written
// anew; without overnemen an existing account of that number fails the append on its key
// (KeyViolationError) and is left as it is. It takes the consolidation code, "Verdichten" and
// the balance-sheet kind of the collective account (verzamelrekening) where that has them, so
// the balance sheet and the trial balance count it where the collective account stands.
void maakEigenGrootboekrekening(rix::db::Database& db, const QString& nummer, const QString& naam,
                                const QString& zoekveld1, const QVariant& btwKode,
                                const QString& verzamelrekening = {}, bool overnemen = false);

// ---- delete

// Whether bookings still name the relation (open items, history, entered bookings,
// payments in transit), through rix::data::VerwijderControle. Tables that do not exist count as
// empty.
bool relatieInGebruik(rix::db::Database& db, const RelatieKenmerken& k, int nummer);

QString inGebruikTekst(int nummer);

// Deletes the current relation and its AanvDebp row in one transaction; refuses one that is
// still in use.
std::optional<Weigering> verwijderRelatie(const RelatieKenmerken& k, rix::db::Table& relaties,
                                          bool metAanvDebp);

} // namespace rix::masterdata
