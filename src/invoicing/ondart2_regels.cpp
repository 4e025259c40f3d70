#include "invoicing/ondart2_regels.h"

#include "invoicing/ondartg_regels.h"
#include "platform/db/catalogue.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

namespace rix::invoicing
{

QString artikelZoekSql()
{
    return QStringLiteral("Select art.Kode as Kode, art.Omschrijving as Omschrijving, "
                          "aanvart.Fabrikant as Merk, art.Zoekkode From art.db art left join "
                          "aanvart.db aanvart on (art.Kode=aanvart.Kode) Where "
                          "UPPER(aanvart.Aktief)='J' Order by Omschrijving");
}

namespace
{
QVariantMap rij(rix::db::Database& db, const QString& tabel, int kode)
{
    rix::db::Query q(&db, QStringLiteral("SELECT * FROM %1 WHERE Kode = :kode").arg(tabel));
    q.ParamByName(QStringLiteral("kode"))->SetValue(kode);
    q.Open();
    QVariantMap m;
    if (q.IsEmpty())
        return m;
    for (const rix::db::FieldDef& f : rix::db::Catalogue::find(tabel)->fields)
        m.insert(f.name, q.FieldByName(f.name)->Value());
    return m;
}
} // namespace

ArtikelRijen leesArtikel(rix::db::Database& db, int kode)
{
    return {rij(db, QStringLiteral("art"), kode), rij(db, QStringLiteral("AanvArt"), kode),
            rij(db, QStringLiteral("ArtEan"), kode)};
}

bool omzetrekeningBestaat(rix::db::Database& db, const QString& rekening)
{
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
    if (q.IsEmpty())
        return std::nullopt;
    return q.FieldByName(QStringLiteral("Naam1"))->AsString();
}

QString nziVanGroep(rix::db::Database& db, const QString& groep)
{
    return ArtikelgroepNzi::Lees(db, groep);
}

} // namespace rix::invoicing
