#pragma once
// HostrelOrderBron: the rows the made-to-measure order prints read (work order, confirmation,
// packing slip): one row per line of each order, the header's and the debtor's fields on it,
// with the calculated area and amount of the line; an order without lines gives one row
// without a line.
#include "clients/offers/hostrelbriefhoofd.h"
#include "platform/report/datasource.h"

#include <QList>
#include <QString>

namespace rix::db
{
class Database;
}

namespace rix::clients::offers
{

// What the order prints show of the firm: its letterhead (company settings) and the advertising
// texts of the company constants.
struct HostrelDrukKop {
    HostrelBriefhoofd briefhoofd;
    QString reklameTekst1, reklameTekst2;
    static HostrelDrukKop Lees(rix::db::Database& bedrijfsregister, int bedrijfsNummer);
};

class HostrelOrderBron
{
public:
    // The lines of these orders in this order; debtor 0 rows keep the order's own fields.
    static void Lees(rix::db::Database& db, const QList<qint64>& orders,
                     rix::report::MemoryDataSource& bron);
    // "postcode  plaats", only the place without a postcode.
    static QString PcPlaats(const QString& postcode, const QString& plaats);
    // A date field of a row as "dd-mm-yyyy".
    static QString Datum(const QVariant& v);
};

} // namespace rix::clients::offers
