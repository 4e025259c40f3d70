#pragma once
// The article and article group lists ("Overzicht artikelen", "Overzicht artikelgroepen").
#include "platform/report/document.h"

#include <QString>

namespace rix::db
{
class Database;
}

namespace rix::invoicing
{

struct LijstSelectie {
    QString van;
    QString tot;
    QString bedrijfsnaam;
    QString variantKode;
};

// Both bounds must be filled ("Onjuiste selectie!").
bool selectieVolledig(const LijstSelectie& s);
// "SELECTIE  van  " + from + "  tot en met  " + to.
QString selectieRegel(const LijstSelectie& s);

// Articles from bound to bound on Kode, or on KodeAlpha under variant codes "1" and "7";
// under "9" with the invoicing VAT class and the selling price. Bounds that are no article
// numbers leave the list unlimited.
rix::report::PageDocument artikelOverzicht(rix::db::Database& db, const LijstSelectie& s);
rix::report::PageDocument artikelgroepOverzicht(rix::db::Database& db, const LijstSelectie& s);

// Under these codes articles are identified by KodeAlpha.
bool artikelKodeAlpha(const QString& variantKode);

} // namespace rix::invoicing
