#pragma once
// The rules of the invoice entry ("Invoeren van facturen") beside the order's own
// (OrderOpslag): a new invoice's header, the debtor with its post-office box, the line typed
// by the article's alphanumeric code, the invoice discount on every line, the text line
// completion, and the save that gives the order Status 2.
#include "invoicing/orderopslag.h"

#include <optional>

namespace rix::invoicing
{

struct FactuurArtikel {
    int kode = 0;
    QString omschrijving;
    QString gbrKode;
    QString btwKode;
};

class FactuurInvoer
{
public:
    static inline const QString GeenOmzetrekening = QStringLiteral(
        "De omzetrekening van dit artikel in niet ingevuld!\rVoer eerst een omzetrekening in.");
    static inline const QString EerstDebiteur =
        QStringLiteral("U moet eerst een debiteurnummer opgeven");

    explicit FactuurInvoer(OrderOpslag& order) : order_(order) {}

    // "&Nieuw": the next order number, now as the date, the company's VAT rates, "Ned".
    qint64 Nieuw(double btwHoog, double btwLaag);
    // The debtor: name, address (the post-office box when it has one), country, currency and
    // invoice discount. Unknown changes nothing more.
    OrderOpslag::Uitslag ZetDebiteur(int debnr);
    // The five currency fields of the chosen currency (emptied when there is none).
    void ZetValuta(int kode);

    // The article of an alphanumeric code.
    std::optional<FactuurArtikel> Artikel(const QString& kodeAlpha) const;
    // Typing in the article code: found, its description and number; else the line's
    // description, number, price, quantity and discount emptied.
    void ArtikelGetypt(int regel, const QString& kodeAlpha);
    // Leaving the article code: the message that keeps the focus there, or empty. An emptied
    // code empties the line's article fields and its shipment number.
    QString ArtikelVerlaten(int regel);
    // "T" or "t" typed in the shipment number: a text line.
    bool ZendingGetypt(int regel, const QString& tekst);
    // Leaving a field of a line: without shipment number and article code its price,
    // description, quantity, discount and VAT code go; else the invoice discount and the
    // article's VAT code.
    void RegelVerlaten(int regel);
    // A line of class "L" or "H" for a debtor liable to VAT while the order has no rate for that
    // class (the company's was empty when the order was made): the warning that names the
    // company setting; empty otherwise.
    QString TariefOntbreekt(int regel) const;
    // Description, price and quantity only with a shipment number or an article code.
    bool ArtikelVeldAan(int regel) const;
    // The discount cell is grey while the debtor's invoice discount applies.
    bool KortingAan() const;
    // Status 2; lines without article number and kind letter dropped.
    OrderOpslag::Opgeslagen Opslaan();

    // The first standard text line that starts with what was typed, or empty.
    static QString TekstAanvulling(rix::db::Database& db, const QString& getypt);

private:
    OrderOpslag& order_;
};

} // namespace rix::invoicing
