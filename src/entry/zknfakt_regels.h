#pragma once
// The two-page open-invoice search's narrowing: on the active page a start invoice number
// and a description prefix; the other page shows all its rows.
#include "platform/db/filter.h"

#include <QString>

namespace rix::entry
{

// The filter of the active page. A start number that is not a whole number is no
// condition; the description is a case-insensitive prefix.
rix::db::Filter FaktuurPaginaFilter(const QString& faktuurnummer, const QString& omschrijving);

} // namespace rix::entry
