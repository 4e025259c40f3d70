#pragma once
// The save checks of the discounts per debtor and article group (debkrtag), without a screen.
// The number texts are those of the price agreements (ondkrtar_regels.h).
#include <QString>

namespace rix::db
{
class Database;
class Table;
} // namespace rix::db

namespace rix::invoicing
{

class GroepskortingRegels
{
public:
    enum class Veld { Geen, Debiteur, Groep, Korting };
    struct Uitkomst {
        QString Melding;
        Veld Focus = Veld::Geen;
        bool ok() const { return Melding.isEmpty(); }
    };
    struct Invoer {
        QString Debiteur;
        QString Groep;
        QString Korting;
        bool Nieuw = true;
    };
    // The group's description, its code matched without regard to case; empty when unknown.
    static QString GroepOmschrijving(rix::db::Database& db, const QString& groep);
    // The save checks in their order; the first that fails gives its message.
    static Uitkomst Controleer(rix::db::Database& db, const Invoer& invoer);
    // Writes a checked discount through the discounts table: a new row (group code in upper
    // case), or the pair's row found without regard to case with its discount rewritten.
    // Throws on a failure with the table's pending change cancelled.
    static void Opslaan(rix::db::Table& tabel, const Invoer& invoer);
};

} // namespace rix::invoicing
