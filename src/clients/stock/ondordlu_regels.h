#pragma once
// The rules of the bulk-goods supplier's order entry (variant "6"): the price
// of a line from the debtor's agreements, and one order as the clerk edits it,
// header and receipt lines in memory, written by Opslaan with its line amounts,
// goods and VAT per class and total in one unit of work.
// "&Wijzigen" and delete hold the header's record lock; an invoiced order is
// never changed.
#include "data/myerrors.h"
#include "invoicing/invoicing.h"
#include "platform/sys/money.h"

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

// A refusal of the order rules; its message is the text shown, nothing was
// written. The order window catches it as any refusal of the order store.
class LurvaneOrderGeweigerd : public rix::invoicing::OrderGeweigerd
{
public:
    using rix::invoicing::OrderGeweigerd::OrderGeweigerd;
};

// The price and discount of a line: the article's selling price, unless the
// debtor's agreement for the article gives a price (0 included) or a discount,
// else the debtor's discount for the article's group (first six characters).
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

// One order of variant "6" on invoicing's order store (fachfdLu, facrglLu, the
// order counter, the header's record lock): read and written straight through
// the engine, the order shown after a save being what was stored.
class LurvaneOrderOpslag : private rix::invoicing::OrderOpslag
{
    using Basis = rix::invoicing::OrderOpslag;

public:
    using Basis::Rij; // field name -> value, as fachfdLu and facrglLu name them
    using Basis::Toestand;
    using Basis::Uitslag;

    using Basis::NietAktiefArtikel;
    using Basis::OnbekendArtikel;
    using Basis::OnbekendeDebiteur;
    static inline const QString OnjuisteEenheid =
        QStringLiteral("U heeft geen juiste eenheid voor dit artikel opgegeven.\rVoer een "
                       "geldig eenheid in");
    using Basis::AlGefactureerd;
    using Basis::BestaatNietMeer;

    using Basis::MaxRegels;

    // The company's VAT rates, read when the form opens, are the ones every save
    // uses.
    LurvaneOrderOpslag(rix::db::Database& db, double btwHoog, double btwLaag);
    // The order store underneath, for the order window's shared steps.
    rix::invoicing::OrderOpslag& order() { return *this; }
    const rix::invoicing::OrderOpslag& order() const { return *this; }

    using Basis::Kop;
    using Basis::Lees;
    using Basis::toestand;
    void ZetKop(const QString& veld, const QVariant& waarde) { ZetKopWaarde(veld, waarde); }
    using Basis::HeeftRegel;
    using Basis::Regel;
    using Basis::Regels;
    using Basis::ZetRegel;

    // "&Nieuw": the next order number (a cancel keeps the gap), today, the
    // company's rates.
    qint64 Nieuw();
    // "&Wijzigen": the header's record lock (RecordLockedError), the order read
    // as stored now.
    using Basis::Annuleren;
    using Basis::BeginWijzigen;

    Uitslag ZetDebiteur(int debnr);
    using Basis::ControleerArtikel;
    // The typed article number changed: an existing active article fills the line
    // (price, discount, VAT class, unit); anything else clears it, the receipt
    // kept. True when filled.
    bool ArtikelGetypt(int volgnr, const QString& tekst);
    // Empties the article data; the receipt date and number only when bonOok.
    void MaakRegelLeeg(int volgnr, bool bonOok = false);
    // "T" in the receipt date (not on line 1): a text line under the article of
    // the line above.
    bool MaakTekstRegel(int volgnr);
    using Basis::MaakArtikelRegel;
    // Leaving a line: no price, quantity and discount without an article number.
    void RegelVerlaten(int volgnr);
    // The article's own unit (LurArt), empty when it has none.
    QString BasisEenheid(int artikel) const;
    bool EenheidPast(int volgnr) const;
    rix::sys::Money BerekenOrderTotaal() const;

    // Line amount: price x quantity (0 read as 1) less the line's discount, to
    // the cent.
    static rix::sys::Money RegelBedrag(const Rij& regel);
    // Save steps 2 to 4 on lines whose BTWKode is already the article's: drops
    // lines without article and marker, renumbers, stores each line's amount and
    // sums goods and VAT per class.
    static LurvaneOrderBedragen Bereken(QList<Rij>& regels, double btwHoog, double btwLaag);

    // Writes header, lines, amounts and Status 2 in one transaction and returns
    // to browse. Throws the database's error or LurvaneOrderGeweigerd with every
    // edit kept.
    qint64 Opslaan();
    // Deletes the shown order, lines and header together, under its record lock.
    using Basis::Verwijderen;

private:
    [[noreturn]] void Weiger(const QString& tekst) const override;
    QString VastTekst(qint64 nummer, bool verwijderen) const override;
    double btwHoog_, btwLaag_;
};

} // namespace rix::clients::stock
