#pragma once
// TQuickReportOrderBevestigingHostrel: the order confirmation ("Orderbevestiging") for the
// customer: one order a group on a new page, article lines with price and amount, "T" and "L"
// lines, and on the order's last page the totals of HostrelTotalen (goods, credit restriction,
// VAT, to pay). Debtor 60000 is addressed by its delivery address, a debtor with a post box by
// that.
#include "clients/offers/hostrelorderbron.h"
#include "platform/report/document.h"

#include <QList>

namespace rix::db
{
class Database;
}

class TQuickReportOrderBevestigingHostrel
{
public:
    static inline const QString Groep = QStringLiteral("DiversenOverzichtenFakturering");
    static constexpr int KassaDebiteur = 60000;

    static rix::report::PageDocument Document(rix::db::Database& db, const QList<qint64>& orders,
                                              const rix::clients::offers::HostrelDrukKop& drukKop);
};
