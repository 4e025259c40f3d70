#pragma once
// The turnover statistics: the six prints over the statistics rows the invoice runs leave in
// OSDEBAR (per debtor, article, year and period) and OSDEBAG (per article group). Amounts are
// added as money, bounds are bound values, and nothing is written.
#include "platform/report/document.h"
#include "platform/sys/money.h"

#include <QDate>
#include <QString>
#include <optional>

namespace rix::db
{
class Database;
}

namespace rix::invoicing
{

enum class OmzetPrint {
    DebiteurArtikel, // 1 "Omzetstatistiek per debiteur per artikel"
    DebiteurGroep,   // 2 "Omzetstatistiek per debiteur per artikelgroep"
    ArtikelDebiteur, // 3 "Omzetstatistiek per artikel per debiteur "
    Marge            // 4 "Marge overzicht per debiteur per artikel"
};

// Inclusive bounds; an empty one selects on nothing.
struct OmzetSelectie {
    std::optional<int> vanJaar, totJaar, vanPeriode, totPeriode;
    std::optional<int> vanDebiteur, totDebiteur; // prints 1, 2 and 4
    std::optional<int> vanArtikel, totArtikel;   // print 5
    bool alleenTotaal = false;                   // print 2: one line per debtor
};

// The heading of prints 1 to 5: the company line and the date of printing.
struct OmzetKop {
    QString bedrijfsKop; // "Bedrijf  1  Naam"
    QDate datum;
};

QString omzetTitel(OmzetPrint p, bool alleenTotaal = false);

// Prints 1 to 4.
rix::report::PageDocument omzetStatistiek(rix::db::Database& db, OmzetPrint p,
                                          const OmzetSelectie& s, const OmzetKop& kop);

// Print 5, "Omzetstatistiek per artikel ": one line per article with its sums; the heading
// names the period and year range as typed.
rix::report::PageDocument omzetPerArtikel(rix::db::Database& db, const OmzetSelectie& s,
                                          const OmzetKop& kop, const QString& periodeTekst,
                                          const QString& jaarTekst);

// Print 6, "Omzet statistieken per artikel": every article with its sums and, under it, its
// statistics rows with the debtor.
rix::report::PageDocument omzetStatistiekOverzicht(rix::db::Database& db,
                                                   const QString& bedrijfsnaam);

} // namespace rix::invoicing
