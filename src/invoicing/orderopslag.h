#pragma once
// One order of the standard order entry as the clerk edits it: header and lines in memory,
// keyed by line number, written only by Opslaan, header, lines, renumbering and status in one
// transaction. A failed save leaves the database as it was and keeps every edit, so the clerk
// can try again; nothing waits in an open transaction while the clerk types.
//
// Several workstations: the order number comes from the shared counter (a cancelled order keeps
// its number used); "&Wijzigen" and delete hold the header's record lock, and the save refuses
// an order that an invoice run invoiced meanwhile.
#include "data/myerrors.h"
#include "platform/sys/money.h"

#include <QDate>
#include <QMap>
#include <QString>
#include <QVariantMap>

namespace rix::db
{
class Database;
}

namespace rix::invoicing
{

// A refusal of the order rules; its message is the text shown, nothing was written.
class OrderGeweigerd : public EMyMelding
{
public:
    using EMyMelding::EMyMelding;
};

class OrderOpslag
{
public:
    using Rij = QVariantMap; // field name -> value, as facthfd and factrgl name them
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

    static constexpr int MaxRegels = 254;

    explicit OrderOpslag(rix::db::Database& db);
    ~OrderOpslag();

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
    // Deletes the shown order, lines and header in one transaction, under its record lock.
    void Verwijderen();
    // The status a save gives (save step 5).
    static int StatusNaOpslaan(const QString& variantKode, bool variantKode259, int condities,
                               const QString& pakbon, Vervolg* vervolg = nullptr);

private:
    bool leesIntern(qint64 nummer);
    void neemSlot();
    void geefSlot();
    int opgeslagenStatus(bool& bestaat) const;
    rix::db::Database& db_;
    Toestand toestand_ = Toestand::Bladeren;
    Rij kop_;
    QMap<int, Rij> regels_;
    qint64 slotRij_ = -1; // the header's row id while its lock is held
};

} // namespace rix::invoicing
