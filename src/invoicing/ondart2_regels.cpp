/*
 * Holds the queries behind the article windows: the search list, the rows of one article and the
 * lookups of account, creditor and group. Each function works on the database passed in and keeps
 * no state.
 */
#include "invoicing/ondart2_regels.h"

#include "invoicing/ondartg_regels.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

namespace rix::invoicing
{

QString artikelZoekSql()
{
    // The condition on aanvart.Aktief also drops articles without an aanvart row, despite the left
    // join, because their Aktief is null.
    return QStringLiteral("Select art.Kode as Kode, art.Omschrijving as Omschrijving, "
                          "aanvart.Fabrikant as Merk, art.Zoekkode From art.db art left join "
                          "aanvart.db aanvart on (art.Kode=aanvart.Kode) Where "
                          "UPPER(aanvart.Aktief)='J' Order by Omschrijving");
}

ArtikelRijen leesArtikel(rix::db::Database& db, int kode)
{
    return {LeesArtikelRij(db, QStringLiteral("art"), kode),
            LeesArtikelRij(db, QStringLiteral("AanvArt"), kode),
            LeesArtikelRij(db, QStringLiteral("ArtEan"), kode)};
}

bool omzetrekeningBestaat(rix::db::Database& db, const QString& rekening)
{
    // A blank account counts as missing without a query.
    if (rekening.trimmed().isEmpty())
        return false;
    return db.SelectValue(QStringLiteral("SELECT COUNT(*) AS n FROM Grtbkrk WHERE "
                                         "RekeningNummer = ?"),
                          {rekening.trimmed()})
               .toInt() > 0;
}

std::optional<QString> leverancierNaam(rix::db::Database& db, int nummer)
{
    rix::db::Query q(&db, QStringLiteral("SELECT Naam1 FROM Credprs WHERE CrediteurNummer = :nr"));
    q.ParamByName(QStringLiteral("nr"))->SetValue(nummer);
    q.Open();
    // Keeps an unknown creditor apart from a known one whose name is empty; callers clear the name
    // or report an error on nullopt.
    if (q.IsEmpty())
        return std::nullopt;
    return q.FieldByName(QStringLiteral("Naam1"))->AsString();
}

QString nziVanGroep(rix::db::Database& db, const QString& groep)
{
    return ArtikelgroepNzi::Lees(db, groep);
}

} // namespace rix::invoicing
