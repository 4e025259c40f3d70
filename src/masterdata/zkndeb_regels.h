#pragma once
// Narrowing of the debtor and creditor searches as typed predicates: a true prefix match on
// the search keys, so keys that go on with an accented letter are found too.
#include "platform/db/filter.h"

#include <QString>

namespace rix::masterdata
{

// The debtor and creditor search: search key 1 and 2 each as a prefix; the debtor search
// ignores letter case, the creditor search does not. Both empty: the empty filter.
rix::db::Filter zoekfilterRelatie(const QString& zoek1, const QString& zoek2,
                                  rix::db::CaseOption hoofdletters);

// The invoice-debtor chooser: the same prefixes, letter case counting.
rix::db::Filter zoekfilterFactuurdebiteur(const QString& zoek1, const QString& zoek2);

QString ongeldigeZoekwaardeTekst(); // "U typt ongeldige waarde(n) in."

} // namespace rix::masterdata
