#pragma once
// Stores an article of the invoicing: art, AanvArt, ArtEan and, for a client article screen,
// a row of that screen's own table, all in one unit of work. The client screens keep their own
// checks and pass their row here.
#include "data/myerrors.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

namespace rix::db
{
class Database;
}

namespace rix::invoicing
{

// An article an order, invoice or offer still names: nothing was deleted; the message is
// the text shown.
class ArtikelInGebruik : public EMyMelding
{
public:
    using EMyMelding::EMyMelding;
};

// The values of each table by field name; Kode is set by the store.
struct ArtikelRijen {
    QVariantMap art;
    QVariantMap aanvArt;
    QVariantMap artEan;
};

// A row of the caller's own table keyed on the article's Kode.
struct ArtikelExtensie {
    QString tabel;
    QVariantMap velden;
};

// An article's row of a table keyed on Kode, every field of the catalogue; empty when the
// article has none there.
QVariantMap LeesArtikelRij(rix::db::Database& db, const QString& tabel, int kode);

class ArtikelOpslag
{
public:
    explicit ArtikelOpslag(rix::db::Database& db) : db_(db) {}

    // A new article (oudeKode empty) or a change of the article oudeKode, stored under kode.
    // art's GBRKode and BTWKode follow AanvArt's OmzetRek and BTWKode, so the invoice books
    // the revenue on the account the user chose. A change creates a missing AanvArt, ArtEan
    // or extension row. On a failure (KeyViolationError when kode is taken) nothing is written.
    void Bewaar(int kode, const ArtikelRijen& rijen, std::optional<int> oudeKode = std::nullopt,
                const std::optional<ArtikelExtensie>& extensie = std::nullopt);
    // Deletes the article's rows of AanvArt, ArtEan, the extension tables and art together,
    // held and checked in one transaction: ArtikelInGebruik while an order line names it.
    void Verwijder(int kode, const QStringList& extensieTabellen = {});

private:
    rix::db::Database& db_;
};

} // namespace rix::invoicing
