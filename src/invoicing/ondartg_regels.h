#pragma once
// The article group's invoicing row (AanvAgn): its standard NZI code, kept beside the group.
#include <QString>

namespace rix::db
{
class Database;
}

namespace rix::invoicing
{

class ArtikelgroepNzi
{
public:
    // The group's standard NZI code; empty without a row.
    static QString Lees(rix::db::Database& db, const QString& groep);
    // Writes the group's row, creating it when missing, in the caller's transaction.
    static void Bewaar(rix::db::Database& db, const QString& groep, const QString& nziKode);
    static void Verwijder(rix::db::Database& db, const QString& groep);
};

// The NZI field is shown for the variants whose invoicing uses it.
bool nziBijArtikelgroep(const QString& variantKode);

} // namespace rix::invoicing
