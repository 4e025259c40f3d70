#pragma once
// The turnover per shipment: the shipment register of one year and a range of shipment
// numbers, sales against purchases per kind of shipment with the margin between them.
#include "platform/report/document.h"
#include "platform/sys/money.h"

#include <QString>
#include <optional>

namespace rix::db
{
class Database;
}

namespace rix::invoicing
{

// A shipment number is the week followed by the kind: 523 is week 52, kind 3.
inline int zendingWeek(int zendingNr)
{
    return zendingNr / 10;
}
inline int zendingSoort(int zendingNr)
{
    return zendingNr % 10;
}

// Year and range of shipment numbers; an empty bound selects on nothing.
struct ZendingSelectie {
    std::optional<int> jaar, van, tot;
};

// One kind's margin: sales minus purchases, and that as a percentage of the purchases with
// two decimals ("20,00%"), or "NVT" without purchases.
struct ZendingMarge {
    rix::sys::Money verkoop, inkoop;
    rix::sys::Money bedrag() const { return verkoop - inkoop; }
    QString percentage() const;
};

// "Overzicht omzet per zending" (TQuickReportZending), rows in key order.
rix::report::PageDocument zendingOverzicht(rix::db::Database& db, const ZendingSelectie& s,
                                           const QString& bedrijf);

} // namespace rix::invoicing
