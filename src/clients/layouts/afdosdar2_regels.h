#pragma once
// Turnover by manufacturer over the sales statistics OSDEBAR: per debtor per article, and per
// article through the work table Temptab. Every box the user fills is a bound value; an empty
// box sets no limit, and a box that is no whole number raises ConversionError.
#include "platform/db/catalogue.h"
#include "platform/sys/money.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <functional>

namespace rix::db
{
class Database;
}

namespace rix::clients::layouts
{

// A from/to pair of boxes as typed.
struct Grenzen {
    QString vanaf;
    QString totEnMet;
};

// The warning of a from-period above the to-period, compared as numbers when both are filled;
// empty when the periods are in order.
QString PeriodeWaarschuwing(const QString& vanaf, const QString& totEnMet);

struct OmzetMerkSelectie {
    Grenzen jaar;
    Grenzen periode;
    Grenzen debiteur; // per debtor per article
    Grenzen artikel;  // per article
    Grenzen merk;
};

// One printed article line of a debtor: the statistics rows of one article summed.
struct DebiteurArtikelRegel {
    qint64 debnr = 0;
    QString naam, adres, woonplaats;
    qint64 artKode = 0;
    QString omschrijving, fabrikant;
    rix::sys::Money bedrag;
    double aantal = 0;
};

// The rows of the debtor report in its order (debtor, manufacturer, description, article);
// debtors, articles and manufacturers missing from their tables keep their turnover.
QList<DebiteurArtikelRegel> OmzetPerDebiteurPerArtikel(rix::db::Database& db,
                                                       const OmzetMerkSelectie& s);

// Temptab: one row per article, printed in the order of FabrikantOmschrijvingIdx.
rix::db::TableDef OmzetArtikelWerktabel();

struct OmzetArtikelTotaal {
    rix::sys::Money bedrag;
    double aantal = 0;
};

// Builds Temptab (a work table of the connection) from the statistics rows in the year,
// period and article limits, then keeps only the articles of the manufacturer limits; the
// totals of the rows kept. totaal gets the number of statistics rows, voortgang each one.
OmzetArtikelTotaal BouwOmzetPerArtikel(rix::db::Database& db, const OmzetMerkSelectie& s,
                                       const std::function<void(int)>& totaal = {},
                                       const std::function<void()>& voortgang = {});

} // namespace rix::clients::layouts
