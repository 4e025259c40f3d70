#pragma once
// "Voorraad overzicht." (TAfdrukkenVoorraadOverzicht): the stock movements of a range of articles,
// per movement with the article's balance, or one line per article with its current stock. Also
// the article range both stock selections share.
#include "platform/report/document.h"

#include <QDate>
#include <QString>
#include <optional>

namespace rix::db
{
class Database;
}

namespace rix::clients::stock
{

// Article codes from and to, both included. A text that is no whole number counts as 0; an
// upper bound below the lower one becomes the lower one.
struct ArtikelBereik {
    int van = 0;
    int tot = 0;
    static ArtikelBereik uit(const QString& van, const QString& tot);
};

struct VoorraadSelectie {
    ArtikelBereik bereik;
    // Both dates or no date restriction.
    std::optional<QDate> vanDatum;
    std::optional<QDate> totDatum;
    bool gespecificeerd = false;
};

// The report, or nullopt when the selection holds no movement.
std::optional<rix::report::PageDocument> voorraadOverzicht(rix::db::Database& db,
                                                           const VoorraadSelectie& selectie);

QString geenArtikelTekst();

} // namespace rix::clients::stock
