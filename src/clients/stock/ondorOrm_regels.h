#pragma once
// The line rules of the wholesaler's order entry: the price and discount of a line
// (OrmvalePrijsRegel), the deposit article that follows a line, the text lines and the warning
// for an article whose stock is not kept. OrmvaleOrderOpslag: one order as the clerk edits it,
// on invoicing's order store, with the shipping code and the save by delivery condition.
#include "invoicing/invoicing.h"
#include "platform/sys/money.h"

#include <QChar>
#include <QDate>
#include <QString>
#include <optional>

namespace rix::db
{
class Database;
}

namespace rix::clients::stock
{

// The price of a line: invoicing's price rule with this entry's steps.
using OrmvalePrijsBronnen = rix::invoicing::PrijsBronnen;

class OrmvalePrijsRegel
{
public:
    using Uitkomst = rix::invoicing::PrijsEnKorting;
    // The article's own price (the starting price when it has none) and discount 0; only for a
    // debtor with discount and an article that allows it, the first of: the agreement for the
    // article, the group's discount, the promotion (AktieVan up to the day before AktieTot),
    // the delivery condition's discount (1, 2, 9). The flags are read trimmed and in any case; a
    // promotion needs its first day.
    static Uitkomst Bepaal(const OrmvalePrijsBronnen& b, rix::sys::Money startPrijs);
    static OrmvalePrijsBronnen LeesBronnen(rix::db::Database& db, int debiteur, int artikel,
                                           const QDate& factuurDatum, int aflevercondities);
    // The header's discount fills only a discount the user emptied, of an article that allows
    // discount; otherwise the line keeps what it has.
    static std::optional<double> MetKortingFactuur(std::optional<double> regelKorting,
                                                   double kortingFactuur,
                                                   const QString& artikelKorting);
    // The deposit article that goes with the article of the line above, when both exist.
    static std::optional<int> Emballage(rix::db::Database& db, std::optional<int> artikelBoven);
    // Whether a key typed in an article number makes the line a text line: "P" always, "T" on
    // a line above 1 whose line above is no "P" line (article number 0). The kind in upper
    // case, or nothing.
    static std::optional<QChar> TekstSoort(QChar toets, int volgNummer,
                                           std::optional<int> artikelBoven);
    // The warning for an article whose stock is not kept, or empty.
    static QString VoorraadWaarschuwing(rix::db::Database& db, int artikel);
};

// One order of the wholesaler's order entry: header and lines in memory (invoicing's
// OrderOpslag: the order number from the shared counter, the header's record lock on
// "&Wijzigen" and delete), filled by the Ormvale line rules and written in one unit of work with
// Status 1, or 3 for a cash sale. The shipping code (AanVerzP) is written at once.
class OrmvaleOrderOpslag
{
public:
    using Rij = rix::invoicing::OrderOpslag::Rij;
    using Toestand = rix::invoicing::OrderOpslag::Toestand;
    using Uitslag = rix::invoicing::OrderOpslag::Uitslag;
    // What the screen does after a save.
    enum class Vervolg { Geen, PakbonBezorgen, PakbonAfhalen, ContanteFactuur };
    struct Opgeslagen {
        qint64 nummer = 0;
        int status = 0;
        Vervolg vervolg = Vervolg::Geen;
        QDate leverdatum;
        int debiteur = 0;
        QDate orderdatum;
    };

    explicit OrmvaleOrderOpslag(rix::db::Database& db);

    rix::invoicing::OrderOpslag& order() { return order_; }
    const rix::invoicing::OrderOpslag& order() const { return order_; }
    Toestand toestand() const { return order_.toestand(); }
    const Rij& Kop() const { return order_.Kop(); }

    // "&Nieuw": the next order number (a cancel keeps the gap) and its shipping code 1.
    qint64 Nieuw(double btwHoog, double btwLaag);
    int Verzendkode() const;
    void ZetVerzendkode(int kode);
    // The debtor is a passer-by (AanvDebp Passant "J"): name and address typed on the order.
    bool IsPassant(int debnr) const;

    // Fills the line from its article: description, price and discount of the Ormvale price
    // rule (the discount only when the line has none), VAT class, location, unit, NZI code,
    // deposit flag and this quantity. An inactive article clears the line.
    void VulRegelUitArtikel(int volgnr, double aantal);
    // An empty article number entered below another line: the deposit article of the line
    // above with its quantity, else the line cleared; true when one was put on the line.
    bool VulEmballage(int volgnr);
    // Leaving a line: the order's discount fills an emptied discount; no price, quantity and
    // discount without an article number.
    void RegelVerlaten(int volgnr);

    // Writes the order: lines without quantity and kind letter dropped, the rest renumbered,
    // Status 1 (3 for a cash sale), in one transaction. Throws with every edit kept.
    Opgeslagen Opslaan();

    // "Invoer", "Ingevoerd", "Pakbon afgedrukt", "Te factureren"; empty for any other.
    static QString StatusTekst(int status);

private:
    rix::db::Database& db_;
    rix::invoicing::OrderOpslag order_;
};

} // namespace rix::clients::stock
