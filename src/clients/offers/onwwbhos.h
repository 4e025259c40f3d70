#pragma once
// TQuickReportWerkbonHostrel: the work order ("Werkbon") for the workshop, grouped on the
// debtor with a new page and page numbers per group; article and "T" lines, the quantity and
// area sums ("Transport colli:" on the pages a group goes on). Printed in two copies.
#include "clients/offers/hostrelorderbron.h"
#include "platform/report/document.h"

#include <QList>

namespace rix::db
{
class Database;
}

class TQuickReportWerkbonHostrel
{
public:
    static inline const QString Groep = QStringLiteral("DiversenOverzichtenFakturering");
    static constexpr int Kopieen = 2;

    static rix::report::PageDocument Document(rix::db::Database& db, const QList<qint64>& orders,
                                              const rix::clients::offers::HostrelDrukKop& drukKop);
};
