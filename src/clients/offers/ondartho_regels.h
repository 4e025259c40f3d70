#pragma once
// The rules of the made-to-measure article screen: reading an article's three rows, the save
// checks in their order, the search key from the description, and the one unit of work that
// stores or deletes art, AanvArt and HosArt together.
#include "invoicing/invoicing.h"

#include <QString>
#include <QVariantMap>
#include <optional>

namespace rix::db
{
class Database;
}

namespace rix::clients::offers
{

struct HostrelArtikel {
    rix::invoicing::ArtikelRijen rijen;
    QVariantMap hosArt;
};

// The article's rows as stored; empty maps for rows it lacks.
HostrelArtikel leesHostrelArtikel(rix::db::Database& db, int kode);

// The first save check that fails: its message and the field that gets the focus.
struct ArtikelWeigering {
    QString melding;
    QString veld; // "Kode", "OmzetRek" or "ArtikelGroepKode"
    bool fout;    // an error box; else information
};
std::optional<ArtikelWeigering> artikelWeigering(rix::db::Database& db, const QString& kode,
                                                 const QString& omzetRek,
                                                 const QString& artikelgroep);

// An empty search key becomes the first four letters of the description in upper case.
QString zoekkodeVoor(const QString& zoekkode, const QString& omschrijving);

// The creditor's name; nothing when the number is no creditor.
std::optional<QString> leverancierNaam(rix::db::Database& db, int nummer);
// The NZI code a new article of the group gets; empty without one.
QString nziVanGroep(rix::db::Database& db, const QString& groep);

// The AanvArt defaults of a new article.
QVariantMap nieuweAanvArt();

// Stores a new article (oudeKode empty) or a change, the three rows in one unit of work: a key
// in use (KeyViolationError) or any other failure writes nothing.
void bewaarHostrelArtikel(rix::db::Database& db, int kode, const HostrelArtikel& artikel,
                          std::optional<int> oudeKode);
// Deletes the article's AanvArt, art and HosArt rows together.
void verwijderHostrelArtikel(rix::db::Database& db, int kode);

} // namespace rix::clients::offers
