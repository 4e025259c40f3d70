#pragma once
// The booking search of sales and purchase entry: its query over the batch and the narrowing
// on the relation's search key.
#include "entry/faktuurlid.h"
#include "platform/db/filter.h"

namespace rix::entry
{

// The bookings of one batch with their relation's name and search key (an inner join: a
// booking whose relation is gone is not listed). Parameters :Dagboekkode, :Boekjaar, :Periode.
QString MutatieZoekSql(const rix::entry::FaktuurLid& lid);
// The rows whose search key starts with the typed text, any case; empty text: all rows.
rix::db::Filter MutatieZoekFilter(const QString& tekst);

} // namespace rix::entry
