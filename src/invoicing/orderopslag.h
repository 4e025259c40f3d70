#pragma once
// One order as the clerk edits it: header and lines in memory, keyed by line number, written only
// by Opslaan, header, lines, renumbering and status in one transaction. A failed save leaves the
// database as it was and keeps every edit, so the clerk can try again; nothing waits in an open
// transaction while the clerk types.
//
// Several workstations: the order number comes from the shared counter (a cancelled order keeps
// its number used); "&Wijzigen" and delete hold the header's record lock, and the save refuses
// an order that an invoice run invoiced meanwhile.
//
// The standard order entry uses it on facthfd and factrgl as it stands. The client variants'
// stores (their own header and line tables, an offer numbered by its save) derive from it with
// an OrderSoort and keep their own rules for prices, lines and what a save computes.
#include "data/myerrors.h"
#include "platform/sys/money.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <optional>
#include <vector>

namespace rix::db
{
class Database;
class DataSet;
struct FieldDef;
} // namespace rix::db

namespace rix::invoicing
{

// A refusal of the order rules; its message is the text shown, nothing was written.
class OrderGeweigerd : public EMyMelding
{
public:
    using EMyMelding::EMyMelding;
};

// The tables an order store works on and the ways in which a variant's store differs.
struct OrderSoort {
    QString kopTabel = QStringLiteral("facthfd");
    QString regelTabel = QStringLiteral("factrgl");
    // The LstNum counter that numbers an order on "&Nieuw"; empty: the save numbers it, the
    // highest stored number plus one (the next on a key taken meanwhile).
    QString teller = QStringLiteral("LaatsteOrdNr");
    // From this status on the stored order is neither changed nor deleted.
    int vastVanaf = 3;
    // The article data of a line, cleared when the line is emptied.
    QStringList artikelVelden = ArtikelVelden() << QStringLiteral("SpaarPunten");
    // A text of blanks counts as empty.
    bool blancoIsLeeg = false;
    // A new line carries the order number (an offer's gets it when it is saved).
    bool regelMetNummer = true;
    // "&Wijzigen" reads the stored status before the order; otherwise the order is read and its
    // status checked.
    bool statusVoorLezen = true;
    // Header and lines straight from the engine in their stored forms (a full order has hundreds
    // of lines) instead of through a table.
    bool direktLezen = false;
    // The save writes through statements (values in stored form, the lines many to a statement)
    // and keeps what it stored as the order shown, instead of posting through tables and reading
    // the order back.
    bool direktSchrijven = false;
    // With direktSchrijven: the header shown after the save is the header as entered, not its
    // stored form.
    bool kopZoalsIngevoerd = false;
    // The header's fields are matched to the table without regard to case.
    bool namenZonderHoofdletters = false;

    // The article data every kind of line has: description, price, VAT class, warehouse,
    // manufacturer, NZI code, deposit flag, discount, quantity, kind and text.
    static QStringList ArtikelVelden();
};

class OrderOpslag
{
public:
    using Rij = QVariantMap; // field name -> value, as the header and line tables name them
    enum class Toestand { Bladeren, Nieuw, Wijzigen };
    enum class Uitslag { Goed, Onbekend, NietAktief };
    // What the screen does after a save.
    enum class Vervolg { Geen, PakbonVraag, ContanteFactuur };
    struct Opgeslagen {
        qint64 nummer = 0;
        int status = 0;
        Vervolg vervolg = Vervolg::Geen;
    };

    static inline const QString OnbekendeDebiteur =
        QStringLiteral("U heeft een niet bestaande debiteur geselecteerd!");
    static inline const QString NietAktieveDebiteur =
        QStringLiteral("U heeft een niet aktieve debiteur geselecteerd!");
    static inline const QString OnbekendArtikel =
        QStringLiteral("U heeft een niet bestaand artikel nummer ingevoerd.\rVoer een geldig "
                       "artikel nummer in");
    static inline const QString NietAktiefArtikel =
        QStringLiteral("Het artikel dat u heeft geselecteerd is niet meer aktief.\rVoer een "
                       "ander artikel nummer in");
    static inline const QString WijzigenGeweigerd = QStringLiteral(
        "Van deze order is reeds een faktuur afgedrukt.\rWijzigen is niet toegestaan!");
    static inline const QString VerwijderenGeweigerd = QStringLiteral(
        "Van deze order is reeds een faktuur afgedrukt.\rVerwijderen is niet toegestaan!");
    static QString BestaatNietMeer(qint64 nummer);
    static QString AlGefactureerd(qint64 nummer);

    static constexpr int MaxRegels = 254;

    explicit OrderOpslag(rix::db::Database& db);
    virtual ~OrderOpslag();
    OrderOpslag(const OrderOpslag&) = delete;
    OrderOpslag& operator=(const OrderOpslag&) = delete;

    // Shows a stored order (browse); false when it is not there.
    bool Lees(qint64 nummer);
    Toestand toestand() const { return toestand_; }
    const Rij& Kop() const { return kop_; }
    void ZetKop(const QString& veld, const QVariant& waarde) { kop_[veld] = waarde; }
    const QMap<int, Rij>& Regels() const { return regels_; }
    bool HeeftRegel(int volgnr) const { return regels_.contains(volgnr); }
    // The line of a row, created (Nummer, VolgNummer) when there is none.
    Rij& Regel(int volgnr);
    void ZetRegel(int volgnr, const QString& veld, const QVariant& waarde);
    void VerwijderRegel(int volgnr) { regels_.remove(volgnr); }

    // "&Nieuw": the next order number, today as order and delivery date, condition 1 and the
    // company's VAT rates; the status stays empty.
    qint64 Nieuw(double btwHoog, double btwLaag);
    // "&Wijzigen" of the shown order: its record lock (RecordLockedError when another
    // workstation holds it), read again as stored now; refused for an invoiced order.
    void BeginWijzigen();
    // Drops the edits and lets the lock go; a new order's number stays used.
    void Annuleren();

    // The debtor check: copies the debtor's data, its first delivery address (or its own
    // address) and its currency into the header. Unknown or inactive changes nothing more.
    Uitslag ZetDebiteur(int debnr);
    // The debtor's delivery addresses (verzadr), in key order.
    QList<Rij> VerzendAdressen() const;
    void KiesVerzendAdres(const Rij& adres);

    Uitslag ControleerArtikel(int artikel) const;
    void MaakRegelLeeg(int volgnr);
    // Fills the line from its article with this quantity and its price and discount.
    void VulRegelUitArtikel(int volgnr, double aantal);
    // An empty article number entered below another line: the deposit article of the line
    // above with its quantity; true when one was put on the line.
    bool VulEmballage(int volgnr);
    // "T" (not on line 1, nor below a line whose article number is 0) or "P" typed in the
    // article number: a text line; false when the letter does not make one.
    bool MaakTekstRegel(int volgnr, QChar letter);
    // The kind letter removed: an article line again.
    void MaakArtikelRegel(int volgnr);
    // Leaving a line: the invoice discount, or no price, quantity and discount without an
    // article number.
    void RegelVerlaten(int volgnr);
    rix::sys::Money BerekenOrderTotaal() const;

    // Writes the order: lines without quantity and kind letter dropped, the rest renumbered
    // 1, 2, 3 ..., the status by condition and variant, all in one transaction. Throws the
    // database's error or OrderGeweigerd with everything kept.
    Opgeslagen Opslaan(const QString& variantKode, bool variantKode259);
    // The same with a given status and rule for which lines stay (the invoice entry).
    Opgeslagen Opslaan(int status, const std::function<bool(const Rij&)>& blijft);
    rix::db::Database& database() const { return db_; }
    // Deletes the shown order, lines and header in one transaction, under its record lock.
    void Verwijderen();
    // The status a save gives (save step 5).
    static int StatusNaOpslaan(const QString& variantKode, bool variantKode259, int condities,
                               const QString& pakbon, Vervolg* vervolg = nullptr);

    // The row copies: a dataset's stored fields that are not empty; every field of a dataset
    // from a row (what it does not name cleared), names matched exactly or without case.
    static Rij RijVan(const rix::db::DataSet& t);
    static void ZetRij(rix::db::DataSet& t, const Rij& r, bool zonderHoofdletters = false,
                       bool blancoIsLeeg = false);
    // One row of a query by bound values (:p0, :p1, ...), field names in lower case (a
    // server's way), or empty; and a field of it by its name in any case.
    static Rij EenRij(rix::db::Database& db, const QString& sql, const QVariantList& waarden);
    static QVariant W(const Rij& r, const char* veld);
    // Empty: no value, or an empty text (blancoIsLeeg: a text of blanks too).
    static bool IsLeeg(const QVariant& v, bool blancoIsLeeg);

protected:
    OrderOpslag(rix::db::Database& db, OrderSoort soort);

    // A variant's own refusal type; the standard's is OrderGeweigerd.
    [[noreturn]] virtual void Weiger(const QString& tekst) const;
    // The texts of an order gone, and of one that may no longer be changed or deleted.
    virtual QString VerdwenenTekst(qint64 nummer) const;
    virtual QString VastTekst(qint64 nummer, bool verwijderen) const;
    // After the order was read, or found missing (a variant's own look-ups).
    virtual void NaLezen() {}
    // A value in the form the table stores it, empty as nothing (with direktSchrijven).
    virtual QVariant OpslagVorm(const rix::db::FieldDef& veld, const QVariant& waarde) const;

    bool Leeg(const QVariant& v) const;
    // Sets a field of the header or a line, an empty value removes it.
    void ZetWaarde(Rij& rij, const QString& veld, const QVariant& waarde) const;
    void ZetKopWaarde(const QString& veld, const QVariant& waarde)
    {
        ZetWaarde(kop_, veld, waarde);
    }
    // "&Nieuw" with this header: the lock let go, the counter's next number (when the order has
    // a counter) as Nummer, no lines. Returns the number (0 without a counter).
    qint64 BeginNieuw(Rij kop);
    // Clears a line's article data.
    void WisArtikelVelden(int volgnr);
    // The debtor's data, country, currency and (metVerzendAdres) first delivery address or own
    // address into the header; KortingFactuur 0 first. Onbekend when the debtor is not there.
    // The debtor's row (field names in lower case) in *debiteur.
    Uitslag VulDebiteur(int debnr, bool metVerzendAdres, Rij* debiteur = nullptr);
    // Writes header and lines (numbered 1, 2, ... in VolgNummer by the caller) through the
    // tables, with the header's record and the order's number in one transaction: a change
    // refused when the stored order is gone or fixed, a new order inserted (numbered when it has
    // no counter). Then browse on the saved order, read back. Returns the number.
    qint64 SchrijfOrder(Rij kop, QList<Rij> regels);
    // What a save sets on the lines it keeps, beside the lines as the clerk left them: the kept
    // lines (their numbers in regels_, in that order) and per kept line the values of `velden`
    // (VolgNummer among them; an empty value clears the field), line after line.
    struct RegelZetting {
        QStringList velden;
        std::vector<int> regels;
        std::vector<QVariant> waarden;
    };
    // The kept lines of regels_ and what the save sets on them written so. With direktSchrijven
    // straight through the engine: the lines change only once the save committed, then in
    // place into what was stored, so a failed save leaves every edit as it was without a copy
    // of the order.
    qint64 SchrijfOrder(Rij kop, const RegelZetting& zetting);
    Rij EenRij(const QString& sql, const QVariantList& waarden) const
    {
        return EenRij(db_, sql, waarden);
    }

    rix::db::Database& db_;
    OrderSoort soort_;
    Toestand toestand_ = Toestand::Bladeren;
    Rij kop_;
    QMap<int, Rij> regels_;

private:
    bool leesIntern(qint64 nummer);
    void neemSlot();
    void geefSlot();
    // In the save's or delete's transaction, before the status is read: holds the header's row
    // (refused with VerdwenenTekst when it is gone).
    void houdKopVast(qint64 nummer) const;
    // In the save's transaction: the debtor of the header and each line's article (0: none)
    // held, so a delete of one on another workstation waits for the commit (and then finds it
    // in use), or went first and the save is refused with nothing stored.
    void houdStamVast(const Rij& kop, const std::vector<qint64>& artikelen) const;
    // The stored status (empty as 0), or nothing when the order is gone.
    std::optional<int> opgeslagenStatus(qint64 nummer) const;
    qint64 schrijfViaTabellen(qint64 nummer, Rij kop, QList<Rij>& regels);
    // After its commit, the kept lines in regels_ hold what was stored, renumbered.
    void schrijfDirekt(qint64 nummer, const Rij& kop, const RegelZetting& zetting,
                       Rij& opgeslagenKop);
    qint64 slotRij_ = -1; // the header's row id while its lock is held
};

} // namespace rix::invoicing
