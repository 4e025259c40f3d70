#pragma once
// The two registers of the posting from invoicing: the invoices of DoorbDeb and the ledger
// amounts of DoorbGbr, printed from the rows the posting then posts.
#include "platform/report/document.h"
#include "processing/verwfakt_regels.h"

#include <QHash>
#include <QString>

// "Faktuurregister openstaande posten debiteuren"
class TDoorBoekDebQuickReport
{
public:
    static rix::report::PageDocument maak(const QList<rix::processing::DoorbDebRij>& rijen,
                                          const QString& bedrijf);
};

// "Faktuurregister grootboekmutatie`s"; `rekeningen` gives each account's description.
class TDoorboekenGbrQuickReport
{
public:
    static rix::report::PageDocument maak(const QList<rix::processing::DoorbGbrRij>& rijen,
                                          const QHash<QString, QString>& rekeningen,
                                          const QString& bedrijf);
};
