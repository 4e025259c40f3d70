#pragma once
// A debtor's data for invoicing (AanvDebp). Variants that keep no rows there still invoice:
// a debtor without a row, or with an empty Aktief, is active.
#include <QString>
#include <optional>

namespace rix::db
{
class Database;
class Filter;
} // namespace rix::db

namespace rix::invoicing
{

struct DebiteurFaktuurGegevens {
    bool heeftRij = false;
    int debiteurNummer = 0;
    QString aktief;
    QString pakbon;
    QString bedragenOpPakbon;
    QString heeftKorting;
    double kortingsPerc = 0;
    QString soortFactuur;
    QString contantFactuur;
    int aantalKopieFacturen = 0;
    QString passant;
    QString nziKodesOpFact;
    QString incasso;
    QString rekeningNummerIncasso;
    int routeKode = 0;
    int volgNummerInRoute = 0;
    int debiteurNummerUVO = 0;

    // The debtor's row, or empty values when it has none.
    static DebiteurFaktuurGegevens Lees(rix::db::Database& db, int debnr);
    // Only "N" (trimmed, case ignored) makes a debtor inactive.
    bool actief() const { return isActief(aktief); }
    static bool isActief(const QString& aktief);
    // The same over AanvDebp's Aktief in a query; a left join's missing row passes.
    static rix::db::Filter ActiefFilter();
    // The account the debtor's invoices are collected from by direct debit (Incasso "J"), as
    // stored; none when it pays otherwise.
    static std::optional<QString> IncassoRekening(rix::db::Database& db, int debnr);
};

} // namespace rix::invoicing
