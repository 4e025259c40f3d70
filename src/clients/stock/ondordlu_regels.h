#pragma once
// The rules of the bulk-goods supplier's order entry (variant "6"): the price of a line from the
// debtor's agreements, and one order as the clerk edits it, header and receipt lines in memory,
// written by Opslaan with its line amounts, goods and VAT per class and total in one unit of work.
// "&Wijzigen" and delete hold the header's record lock; an invoiced order is never changed.
#include "data/myerrors.h"
#include "platform/sys/money.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

namespace rix::db
{
class Database;
}

namespace rix::clients::stock
{

// A refusal of the order rules; its message is the text shown, nothing was written.
class LurvaneOrderGeweigerd : public EMyMelding
{
public:
    using EMyMelding::EMyMelding;
};

// The price and discount of a line: the article's selling price, unless the debtor's agreement
// for the article gives a price (0 included) or a discount, else the debtor's discount for the
// article's group (first six characters).
struct LurvanePrijsRegel {
    struct Afspraak {
        std::optional<double> prijs;
        double korting = 0;
    };
    rix::sys::Money verkoopPrijs;
    std::optional<Afspraak> afspraak;
    std::optional<double> groepKorting;

    rix::sys::Money prijs() const;
    double korting() const;

    static LurvanePrijsRegel Lees(rix::db::Database& db, int debiteur, int artikel);
};

// The units a line can be typed in, in the order of the list.
QStringList lurvaneEenheden();
// An article sold per "m3" or "ton" takes no line in "stuks", "uur" or "kilo".
bool lurvaneEenheidPast(const QString& basisEenheid, const QString& regelEenheid);

// The amounts a save stores.
struct LurvaneOrderBedragen {
    rix::sys::Money goederenHoog, goederenLaag, goederenNul;
    rix::sys::Money btwHoog, btwLaag;
    rix::sys::Money debet, credit;
    rix::sys::Money totaal() const
    {
        return goederenHoog + goederenLaag + goederenNul + btwHoog + btwLaag;
    }
};

class LurvaneOrderOpslag
{
public:
    using Rij = QVariantMap; // field name -> value, as fachfdLu and facrglLu name them
    enum class Toestand { Bladeren, Nieuw, Wijzigen };
    enum class Uitslag { Goed, Onbekend, NietAktief };

    static inline const QString OnbekendeDebiteur =
        QStringLiteral("U heeft een niet bestaande debiteur geselecteerd!");
    static inline const QString OnbekendArtikel =
        QStringLiteral("U heeft een niet bestaand artikel nummer ingevoerd.\rVoer een geldig "
                       "artikel nummer in");
    static inline const QString NietAktiefArtikel =
        QStringLiteral("Het artikel dat u heeft geselecteerd is niet meer aktief.\rVoer een "
                       "ander artikel nummer in");
    static inline const QString OnjuisteEenheid =
        QStringLiteral("U heeft geen juiste eenheid voor dit artikel opgegeven.\rVoer een "
                       "geldig eenheid in");
    static QString BestaatNietMeer(qint64 nummer);
    static QString AlGefactureerd(qint64 nummer);

    static constexpr int MaxRegels = 254;

    // The company's VAT rates, read when the form opens, are the ones every save uses.
    LurvaneOrderOpslag(rix::db::Database& db, double btwHoog, double btwLaag);
    ~LurvaneOrderOpslag();

    bool Lees(qint64 nummer);
    Toestand toestand() const { return toestand_; }
    const Rij& Kop() const { return kop_; }
    void ZetKop(const QString& veld, const QVariant& waarde);
    const QMap<int, Rij>& Regels() const { return regels_; }
    bool HeeftRegel(int volgnr) const { return regels_.contains(volgnr); }
    Rij& Regel(int volgnr);
    void ZetRegel(int volgnr, const QString& veld, const QVariant& waarde);

    // "&Nieuw": the next order number (a cancel keeps the gap), today, the company's rates.
    qint64 Nieuw();
    // "&Wijzigen": the header's record lock (RecordLockedError), the order read as stored now.
    void BeginWijzigen();
    void Annuleren();

    Uitslag ZetDebiteur(int debnr);
    Uitslag ControleerArtikel(int artikel) const;
    // The typed article number changed: an existing active article fills the line (price,
    // discount, VAT class, unit); anything else clears it, the receipt kept. True when filled.
    bool ArtikelGetypt(int volgnr, const QString& tekst);
    // Empties the article data; the receipt date and number only when bonOok.
    void MaakRegelLeeg(int volgnr, bool bonOok = false);
    // "T" in the receipt date (not on line 1): a text line under the article of the line above.
    bool MaakTekstRegel(int volgnr);
    void MaakArtikelRegel(int volgnr);
    // Leaving a line: no price, quantity and discount without an article number.
    void RegelVerlaten(int volgnr);
    // The article's own unit (LurArt), empty when it has none.
    QString BasisEenheid(int artikel) const;
    bool EenheidPast(int volgnr) const;
    rix::sys::Money BerekenOrderTotaal() const;

    // Line amount: price x quantity (0 read as 1) less the line's discount, to the cent.
    static rix::sys::Money RegelBedrag(const Rij& regel);
    // Save steps 2 to 4 on lines whose BTWKode is already the article's: drops lines without
    // article and marker, renumbers, stores each line's amount and sums goods and VAT per class.
    static LurvaneOrderBedragen Bereken(QList<Rij>& regels, double btwHoog, double btwLaag);

    // Writes header, lines, amounts and Status 2 in one transaction and returns to browse.
    // Throws the database's error or LurvaneOrderGeweigerd with every edit kept.
    qint64 Opslaan();
    // Deletes the shown order, lines and header together, under its record lock.
    void Verwijderen();

private:
    bool leesIntern(qint64 nummer);
    void neemSlot();
    void geefSlot();
    rix::db::Database& db_;
    double btwHoog_, btwLaag_;
    Toestand toestand_ = Toestand::Bladeren;
    Rij kop_;
    QMap<int, Rij> regels_;
    qint64 slotRij_ = -1;
};

} // namespace rix::clients::stock
