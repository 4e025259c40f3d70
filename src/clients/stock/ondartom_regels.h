#pragma once
// The rules of the wholesaler's article maintenance: an article is its art, AanvArt and OrmArt
// rows; the defaults of a new one, the search key, the save checks in their order.
#include "invoicing/invoicing.h"

#include <QString>
#include <QVariantMap>
#include <optional>

namespace rix::db
{
class Database;
}

namespace rix::clients::stock
{

struct OrmvaleArtikel {
    rix::invoicing::ArtikelRijen rijen;
    QVariantMap ormArt;
};

class OrmvaleArtikelRegels
{
public:
    // The save refusals in the order they are checked.
    enum class Weigering { Geen, Artikelgroep, Kode, Omzetrekening };

    static OrmvaleArtikel Lees(rix::db::Database& db, int kode);
    // A new AanvArt row's values where empty: Aktief "J", BTWKode "H", BonusDragend "N",
    // Korting "J", IsEmballage "N". OrmArt gets none (an empty stock flag counts as kept).
    static void NieuweStandaarden(QVariantMap& aanvArt);
    // A blank search key becomes the description's first four characters in upper case.
    static QString Zoekkode(const QString& zoekkode, const QString& omschrijving);
    // The first check that refuses the save: the group shown, the code, the revenue account.
    static Weigering Controleer(rix::db::Database& db, const QString& groepTekst,
                                const QString& kode, const QString& omzetRek);
    static QString WeigeringTekst(Weigering w);
    static std::optional<QString> LeverancierNaam(rix::db::Database& db, int nummer);
    static QString NziVanGroep(rix::db::Database& db, const QString& groep);
    // The warehouse location as stored: three digit pairs with points, or empty when untyped.
    static QVariant MagzLocatie(const QString& tekst);
    // Stores the three rows in one unit of work (a key violation: nothing stored).
    static void Bewaar(rix::db::Database& db, int kode, OrmvaleArtikel artikel,
                       std::optional<int> oudeKode);
    static void Verwijder(rix::db::Database& db, int kode);
};

} // namespace rix::clients::stock
