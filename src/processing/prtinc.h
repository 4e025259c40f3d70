#pragma once
// The slip of a direct-debit run ("Overzicht incassoborderel"): the collected invoices, their
// total and the batch's booking date, number, amount, hash total and count.
#include "platform/report/document.h"
#include "processing/verwinc_regels.h"

class TDoorBoekIncassoBorderelQuickReport
{
public:
    // `bedrijf` heads the page; `boekingsdatum` is the requested processing date.
    static rix::report::PageDocument maak(const rix::processing::Incassobatch& batch,
                                          const QDate& boekingsdatum, const QString& bedrijf);
};
