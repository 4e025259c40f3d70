#pragma once
// TQuickReportFactuurOrmvale: the wholesaler's collective invoice on A4. A new page per
// invoice, a packing-slip heading per order, "Transporteren naar blad" on every page but the
// invoice's last, which shows the goods per rate, the credit restriction, the VAT and the total.
#include "clients/stock/AfdFacOm_regels.h"

#include <QDate>
#include <optional>

namespace rix::clients::stock
{

struct OrmvaleLayoutInvoer {
    const QList<rix::clients::layouts::KlantOrder>* orders = nullptr;
    QList<OrmvaleFactuur> facturen;
    rix::clients::layouts::KlantBedrijf bedrijf;
    QString titel = QStringLiteral("FAKTUUR");
    // The run's invoice date; none: each order's stored FactuurDatum (copies).
    std::optional<QDate> factuurDatum;
};

rix::report::PageDocument TQuickReportFactuurOrmvale(const OrmvaleLayoutInvoer& in);

} // namespace rix::clients::stock
