/*
 * Reads, writes and deletes the AanvAgn row of an article group by its code, and tells which
 * variants show the NZI field.
 */
#include "invoicing/ondartg_regels.h"

#include "platform/db/database.h"

#include <QStringList>

namespace rix::invoicing
{

QString ArtikelgroepNzi::Lees(rix::db::Database& db, const QString& groep)
{
    return db
        .SelectValue(QStringLiteral("SELECT NZIKode FROM AanvAgn WHERE ArtGrKode = ?"), {groep})
        .toString();
}

void ArtikelgroepNzi::Bewaar(rix::db::Database& db, const QString& groep, const QString& nziKode)
{
    // An empty code is stored as NULL, a longer one is cut to 15 characters.
    const QVariant nzi = nziKode.isEmpty() ? QVariant() : QVariant(nziKode.left(15));
    // No row updated means the group has none yet, so it is inserted.
    if (db.Execute(QStringLiteral("UPDATE AanvAgn SET NZIKode = ? WHERE ArtGrKode = ?"),
                   {nzi, groep}) == 0)
        db.Execute(QStringLiteral("INSERT INTO AanvAgn (ArtGrKode, NZIKode) VALUES (?, ?)"),
                   {groep, nzi});
}

void ArtikelgroepNzi::Verwijder(rix::db::Database& db, const QString& groep)
{
    db.Execute(QStringLiteral("DELETE FROM AanvAgn WHERE ArtGrKode = ?"), {groep});
}

bool nziBijArtikelgroep(const QString& variantKode)
{
    // " 7 " is trimmed and gives false; "2" or an empty code gives true.
    return !QStringList({"1", "9", "7", "6"}).contains(variantKode.trimmed());
}

} // namespace rix::invoicing
