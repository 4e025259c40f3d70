#pragma once
// The price lists: by brand, and by article group then brand.
#include "platform/report/document.h"

#include <QDate>
#include <QString>
#include <QVariantList>

namespace rix::db
{
class Database;
}

namespace rix::invoicing
{

struct PrijslijstSelectie {
    QString groepVan, groepTot; // empty: no bound
    QString merkVan, merkTot;
    bool perGroep = false; // by group and brand (every article); else by brand (active only)
    int bedrijfsNummer = 0;
    QString bedrijfsnaam;
    QDate datum;
};

// The query of a list with its bound values. A bound compares the blank group or brand as
// empty text and ignores case, so an article without brand stays in a list that starts at
// "" and a lower-case brand is below "ZZZZZZZZZZZZZZ".
QString prijslijstSql(const PrijslijstSelectie& s, QVariantList& binds);

rix::report::PageDocument prijslijst(rix::db::Database& db, const PrijslijstSelectie& s);

} // namespace rix::invoicing
