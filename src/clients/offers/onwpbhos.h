#pragma once
// TQuickReportPakbonHostrel: the made-to-measure packing slip ("Pakbon"), one order a group on
// a new page with its own page numbers, article and "P" lines, "Transport colli:" on the pages
// an order goes on and "Totaal colli:" with the signature box on its last.
#include "clients/offers/hostrelorderbron.h"
#include "platform/report/document.h"

#include <QHash>
#include <QList>

namespace rix::db
{
class Database;
}

class TQuickReportPakbonHostrel
{
public:
    static inline const QString Groep = QStringLiteral("PakbonnenBezorgen");

    // The slips of these orders in this order; a number in nieuweNummers is the slip number
    // the order gets as it goes out (else its stored one).
    static rix::report::PageDocument Document(rix::db::Database& db, const QList<qint64>& orders,
                                              const rix::clients::offers::HostrelDrukKop& drukKop,
                                              const QHash<qint64, qint64>& nieuweNummers = {});
};
