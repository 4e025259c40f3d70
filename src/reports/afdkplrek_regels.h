#pragma once
// The cost-centre report: mutations by cost centre and account, debit positive and credit
// negative ("BedragDC"), with a subtotal per account and a total per cost centre; listed in
// full ("Uitgebreid") or one line per account ("Verkort").
#include "platform/report/document.h"
#include "platform/sys/money.h"

#include <QDate>
#include <QString>

namespace rix::db
{
class Database;
}

namespace rix::dialogs
{
class BereikFilter;
}

namespace rix::reports
{

// BedragDC of a mutation: the amount when its side is "D", else the amount negated.
rix::sys::Money BedragDC(const QString& type, rix::sys::Money bedrag);

struct KostenplaatsKop {
    QString bedrijf;      // the company line
    QString periodeTekst; // after "Periode"
    QDate datum;          // after "Datum "
};

rix::report::PageDocument KostenplaatsRapport(rix::db::Database& db,
                                              const rix::dialogs::BereikFilter& filter,
                                              const KostenplaatsKop& kop, bool uitgebreid);

} // namespace rix::reports
