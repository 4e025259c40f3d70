#pragma once
// The Tarvelo collective invoice (TQuickReportFactuurTarvelo): one invoice per debtor with a
// heading per packing slip, the NZI list, page transport, emballage, savings points and the
// direct-debit note. Calvora (onwfac3) prints the same layout with its differences.
#include "clients/layouts/onwfac2_regels.h"
#include "platform/report/document.h"

namespace rix::clients::layouts
{

struct CollectieveLayoutInvoer {
    const QList<KlantOrder>* orders = nullptr;
    QList<CollectieveFactuur> facturen;
    KlantBedrijf bedrijf;
    QString titel = QStringLiteral("FAKTUUR");
    // The run's invoice date; invalid: the orders' stored FactuurDatum (copies).
    QDate factuurDatum;
};

enum class CollectieveOpmaak { Tarvelo, Calvora, CalvoraAlternatief };

rix::report::PageDocument collectieveFactuurDocument(const CollectieveLayoutInvoer& in,
                                                     CollectieveOpmaak opmaak);

rix::report::PageDocument TQuickReportFactuurTarvelo(const CollectieveLayoutInvoer& in);

} // namespace rix::clients::layouts
