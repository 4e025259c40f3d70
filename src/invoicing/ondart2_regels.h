#pragma once
// The rules of the invoicing article form: its searches, the checks before a save and the
// values read for an article.
#include "invoicing/artikelopslag.h"

#include <QString>

namespace rix::db
{
class Database;
}

namespace rix::invoicing
{

// The active articles offered by every article search of invoicing. Aktief is compared
// single-quoted and without regard to case.
QString artikelZoekSql();

// The article's three rows as stored; empty maps for rows it lacks.
ArtikelRijen leesArtikel(rix::db::Database& db, int kode);

// Whether the revenue account exists in the ledger.
bool omzetrekeningBestaat(rix::db::Database& db, const QString& rekening);
// The creditor's name; nullopt when the number is no creditor.
std::optional<QString> leverancierNaam(rix::db::Database& db, int nummer);
// The standard NZI code of a group; empty without one.
QString nziVanGroep(rix::db::Database& db, const QString& groep);

} // namespace rix::invoicing
