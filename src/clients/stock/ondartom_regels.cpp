/*
 * Holds the article rules apart from the window: static functions that keep no state and get the
 * database passed in. An article is read and stored as three rows under one code, with OrmArt
 * handed to the shared invoicing storage as an extension. The checks return an enum value, which
 * WeigeringTekst turns into a message, so the caller decides how to show it.
 */
#include "clients/stock/ondartom_regels.h"

#include "platform/db/database.h"
#include "platform/db/statement.h"

namespace rix::clients::stock
{

OrmvaleArtikel OrmvaleArtikelRegels::Lees(rix::db::Database& db, int kode)
{
    OrmvaleArtikel a;
    a.rijen.art = rix::invoicing::LeesArtikelRij(db, QStringLiteral("art"), kode);
    a.rijen.aanvArt = rix::invoicing::LeesArtikelRij(db, QStringLiteral("AanvArt"), kode);
    a.ormArt = rix::invoicing::LeesArtikelRij(db, QStringLiteral("OrmArt"), kode);
    return a;
}

void OrmvaleArtikelRegels::NieuweStandaarden(QVariantMap& aanvArt)
{
    const std::pair<const char*, const char*> standaard[] = {{"Aktief", "J"},
                                                             {"BTWKode", "H"},
                                                             {"BonusDragend", "N"},
                                                             {"Korting", "J"},
                                                             {"IsEmballage", "N"}};
    // Only empty or absent values are filled: a row with BTWKode "L" keeps it, while an empty map
    // gets all five.
    for (const auto& [veld, waarde] : standaard)
        if (aanvArt.value(QString::fromLatin1(veld)).toString().isEmpty())
            aanvArt.insert(QString::fromLatin1(veld), QString::fromLatin1(waarde));
}

QString OrmvaleArtikelRegels::Zoekkode(const QString& zoekkode, const QString& omschrijving)
{
    // A key with any text comes back exactly as typed, without trimming or upper case. Only a
    // blank one is derived: "Houten plank" gives "HOUT", and a shorter description such as "ei"
    // gives "EI".
    if (!zoekkode.trimmed().isEmpty())
        return zoekkode;
    return omschrijving.left(4).toUpper();
}

OrmvaleArtikelRegels::Weigering OrmvaleArtikelRegels::Controleer(rix::db::Database& db,
                                                                 const QString& groepTekst,
                                                                 const QString& kode,
                                                                 const QString& omzetRek)
{
    if (groepTekst.trimmed().isEmpty())
        return Weigering::Artikelgroep;
    if (kode.trimmed().isEmpty())
        return Weigering::Kode;
    // An empty account is refused without a query. COUNT(*) gives a row even when nothing matches,
    // so 0 means an unknown account.
    if (omzetRek.isEmpty() ||
        db.SelectValue(QStringLiteral("SELECT COUNT(*) AS n FROM Grtbkrk WHERE RekeningNummer = ?"),
                       {omzetRek})
                .toInt() == 0)
        return Weigering::Omzetrekening;
    return Weigering::Geen;
}

QString OrmvaleArtikelRegels::WeigeringTekst(Weigering w)
{
    switch (w) {
    case Weigering::Artikelgroep:
        return QStringLiteral("U moet een artikelgroep opgeven!");
    case Weigering::Kode:
        return QStringLiteral("U moet een kode invullen!");
    case Weigering::Omzetrekening:
        return QStringLiteral("U moet een geldige omzetrekening opgeven");
    case Weigering::Geen:
        break;
    }
    return {};
}

std::optional<QString> OrmvaleArtikelRegels::LeverancierNaam(rix::db::Database& db, int nummer)
{
    rix::db::Statement q(db, QStringLiteral("SELECT Naam1 FROM Credprs WHERE CrediteurNummer = ?"),
                         QStringLiteral("Credprs"));
    q.exec({nummer});
    // No such supplier gives nullopt; a supplier with a blank name gives an empty string, so
    // callers can tell the two apart.
    if (!q.next())
        return std::nullopt;
    const QString naam = q.value(0).toString();
    q.finish();
    return naam;
}

QString OrmvaleArtikelRegels::NziVanGroep(rix::db::Database& db, const QString& groep)
{
    return db
        .SelectValue(QStringLiteral("SELECT NZIKode FROM AanvAgn WHERE ArtGrKode = ?"), {groep})
        .toString();
}

QVariant OrmvaleArtikelRegels::MagzLocatie(const QString& tekst)
{
    QString t = tekst;
    // The mask characters are stripped from a copy, just to see whether a digit was typed.
    // "__.__.__" leaves nothing and becomes null; "12.03.04" leaves "120304", and the text is
    // returned with its points.
    t.remove(QLatin1Char('.')).remove(QLatin1Char('_')).remove(QLatin1Char(' '));
    return t.isEmpty() ? QVariant() : QVariant(tekst);
}

void OrmvaleArtikelRegels::Bewaar(rix::db::Database& db, int kode, OrmvaleArtikel artikel,
                                  std::optional<int> oudeKode)
{
    // When a change gives the article another code, this row may still carry the old one. It is
    // taken out so that the kode argument decides the key; artikel is passed by value, so the
    // caller's rows stay as they were.
    artikel.ormArt.remove(QStringLiteral("Kode"));
    rix::invoicing::ArtikelOpslag(db).Bewaar(
        kode, artikel.rijen, oudeKode,
        rix::invoicing::ArtikelExtensie{QStringLiteral("OrmArt"), artikel.ormArt});
}

void OrmvaleArtikelRegels::Verwijder(rix::db::Database& db, int kode)
{
    rix::invoicing::ArtikelOpslag(db).Verwijder(kode, {QStringLiteral("OrmArt")});
}

} // namespace rix::clients::stock
