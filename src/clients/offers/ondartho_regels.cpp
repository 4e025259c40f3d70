/*
 * Holds the data side of the article screen apart from any window: each function takes the
 * database and plain values and returns rows, texts or a refusal. An article is spread over art,
 * AanvArt and HosArt under the same Kode; reading fetches the three one by one, while storing and
 * deleting go through ArtikelOpslag, which is told about HosArt as an extra table. The checks of
 * artikelWeigering are not repeated in bewaarHostrelArtikel, so a caller has to run them first.
 */
#include "clients/offers/ondartho_regels.h"

#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

namespace rix::clients::offers
{

namespace
{
QVariantMap rij(rix::db::Database& db, const QString& tabel, int kode)
{
    // through the table, so the names are the catalogue's on either engine
    rix::db::Table lees(&db, tabel);
    lees.SetFilter(rix::db::F(QStringLiteral("Kode")) == kode);
    lees.SetFiltered(true);
    lees.Open();
    QVariantMap velden;
    // Without a row the map stays empty, which is how a caller tells a missing row from a row with
    // empty columns.
    if (!lees.Eof())
        for (int i = 0; i < lees.FieldCount(); ++i) {
            const rix::db::Field* f = lees.FieldAt(i);
            // Date columns are read through AsDate, so the map holds a date whatever form the
            // engine gives the raw value.
            velden.insert(f->FieldName(), f->DataType() == rix::db::FieldType::Date
                                              ? QVariant(f->AsDate())
                                              : f->Value());
        }
    return velden;
}

bool bestaat(rix::db::Database& db, const QString& sql, const QVariant& waarde)
{
    // An invalid value means that no row was found. The queries select the key column they search
    // on.
    return db.SelectValue(sql, {waarde}).isValid();
}
} // namespace

HostrelArtikel leesHostrelArtikel(rix::db::Database& db, int kode)
{
    HostrelArtikel a;
    a.rijen.art = rij(db, QStringLiteral("art"), kode);
    a.rijen.aanvArt = rij(db, QStringLiteral("AanvArt"), kode);
    a.hosArt = rij(db, QStringLiteral("HosArt"), kode);
    return a;
}

std::optional<ArtikelWeigering> artikelWeigering(rix::db::Database& db, const QString& kode,
                                                 const QString& omzetRek,
                                                 const QString& artikelgroep)
{
    // The checks run from cheap to costly and stop at the first failure, so one message appears at
    // a time. Only the missing code is information; the other two are errors.
    if (kode.trimmed().isEmpty())
        return ArtikelWeigering{QStringLiteral("U moet een kode invullen!"), QStringLiteral("Kode"),
                                false};
    // The empty test comes first and saves a query. The ledger account is looked up without
    // surrounding blanks.
    if (omzetRek.trimmed().isEmpty() ||
        !bestaat(db, QStringLiteral("SELECT Rekeningnummer FROM Grtbkrk WHERE Rekeningnummer = ?"),
                 omzetRek.trimmed()))
        return ArtikelWeigering{QStringLiteral("U moet een geldige omzetrekening opgeven"),
                                QStringLiteral("OmzetRek"), true};
    if (artikelgroep.isEmpty() ||
        !bestaat(db, QStringLiteral("SELECT Kode FROM artgpn WHERE Kode = ?"), artikelgroep))
        return ArtikelWeigering{QStringLiteral("U moet een geldige artikelgroep opgeven"),
                                QStringLiteral("ArtikelGroepKode"), true};
    return std::nullopt;
}

QString zoekkodeVoor(const QString& zoekkode, const QString& omschrijving)
{
    // A key that holds more than blanks is returned exactly as typed. Otherwise "Eiken plank"
    // gives "EIKE"; a shorter description such as "Lat" gives "LAT", and an empty one leaves the
    // key empty.
    if (!zoekkode.trimmed().isEmpty())
        return zoekkode;
    return omschrijving.left(4).toUpper();
}

std::optional<QString> leverancierNaam(rix::db::Database& db, int nummer)
{
    const QVariant naam = db.SelectValue(
        QStringLiteral("SELECT Naam1 FROM Credprs WHERE CrediteurNummer = ?"), {nummer});
    if (!naam.isValid())
        return std::nullopt;
    return naam.toString();
}

QString nziVanGroep(rix::db::Database& db, const QString& groep)
{
    // A group without a row gives an invalid value, which toString turns into an empty text.
    return db
        .SelectValue(QStringLiteral("SELECT NZIKode FROM AanvAgn WHERE ArtGrKode = ?"), {groep})
        .toString();
}

QVariantMap nieuweAanvArt()
{
    return {{QStringLiteral("Aktief"), QStringLiteral("J")},
            {QStringLiteral("BTWKode"), QStringLiteral("H")},
            {QStringLiteral("BonusDragend"), QStringLiteral("N")},
            {QStringLiteral("Korting"), QStringLiteral("J")},
            {QStringLiteral("IsEmballage"), QStringLiteral("N")}};
}

void bewaarHostrelArtikel(rix::db::Database& db, int kode, const HostrelArtikel& artikel,
                          std::optional<int> oudeKode)
{
    // The HosArt row travels along as an extension, so it is written in the same unit of work as
    // the other two.
    rix::invoicing::ArtikelOpslag(db).Bewaar(
        kode, artikel.rijen, oudeKode,
        rix::invoicing::ArtikelExtensie{QStringLiteral("HosArt"), artikel.hosArt});
}

void verwijderHostrelArtikel(rix::db::Database& db, int kode)
{
    rix::invoicing::ArtikelOpslag(db).Verwijder(kode, {QStringLiteral("HosArt")});
}

} // namespace rix::clients::offers
