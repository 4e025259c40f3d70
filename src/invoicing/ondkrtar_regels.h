#pragma once
// The rules of the price agreements per debtor and article (debkrtar), without a screen: the
// number texts of the price and discount fields, the calculation panel and the save checks.
// The group discounts (debkrtag) share the number texts.
#include "platform/report/document.h"

#include <QString>
#include <optional>

namespace rix::db
{
class Database;
class Table;
} // namespace rix::db

namespace rix::invoicing
{

// What a price or discount field keeps of what was typed: "." becomes ","; a text that is
// no number is cleared. An empty or half-typed number ("12,", "-") that can still become one
// stays only when it already reads as a number.
QString GetalTekst(const QString& getypt);
// The value of a price or discount text; empty or no number: none.
std::optional<double> GetalWaarde(const QString& tekst);
// Leaving the price: a valid value with two decimals ("12,5" -> "12,50"), else unchanged.
QString MetTweeDecimalen(const QString& tekst);
// The group discount as shown: "%12.2f" without the leading blanks; none: empty.
QString KortingTekst(const std::optional<double>& korting);

struct PrijsPaneel {
    QString Standaard;
    QString Nieuw;
    QString Verschil;
    bool operator==(const PrijsPaneel&) const = default;
};

class PrijsafspraakRegels
{
public:
    // The panel for the article's standard price (none: an unknown article, all three empty)
    // and the chosen kind of agreement; an empty value leaves new price and difference empty.
    // Amounts to the cent. None when a value cannot be computed (the panel keeps what it had).
    static std::optional<PrijsPaneel> Paneel(const std::optional<double>& standaardPrijs,
                                             bool prijsOptie, const QString& prijs,
                                             const QString& korting);

    // The field a refused save puts the focus on.
    enum class Veld { Geen, Debiteur, Artikel, Prijs, Korting };
    struct Uitkomst {
        QString Melding;
        Veld Focus = Veld::Geen;
        bool ok() const { return Melding.isEmpty(); }
    };
    struct Invoer {
        QString Debiteur;
        QString Artikel;
        bool PrijsOptie = true;
        QString Prijs;
        QString Korting;
        bool Nieuw = true;
    };
    // The save checks in their order; the first that fails gives its message.
    static Uitkomst Controleer(rix::db::Database& db, const Invoer& invoer);
    // Writes a checked agreement through the agreements table: a new row, or the pair's row
    // rewritten. The chosen value is stored, the other stays empty (null). Throws on a failure
    // with the table's pending change cancelled.
    static void Opslaan(rix::db::Table& tabel, const Invoer& invoer);
};

// The list of the agreements (TQuickReportDebkrtar): per debtor its articles with the agreed
// price or discount; a value that is empty or prints as "0,00" is left blank.
rix::report::PageDocument prijsafsprakenLijst(rix::db::Database& db);

} // namespace rix::invoicing
