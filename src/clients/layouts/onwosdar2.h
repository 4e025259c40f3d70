#pragma once
// "Omzetstatistiek per debiteur per artikel" by manufacturer: per debtor its articles with
// summed amount and quantity, the debtor's total and the grand total; nothing when empty.
#include "clients/layouts/afdosdar2_regels.h"
#include "platform/report/document.h"

#include <QDate>

class TAfdOsDaRQuickReport2
{
public:
    // kop is "Bedrijf  <number>  <name>".
    static rix::report::PageDocument
    maak(const QList<rix::clients::layouts::DebiteurArtikelRegel>& regels, const QString& kop,
         const QDate& datum);
};
