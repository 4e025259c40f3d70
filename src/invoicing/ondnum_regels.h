#pragma once
// The counters of LstNum as "Aanpassen nummering" edits them: read, changed in memory, and
// saved only where no other workstation moved them meanwhile.
#include <QString>
#include <QtGlobal>

namespace rix::db
{
class Database;
}

namespace rix::invoicing
{

struct Nummering {
    qint64 factuur = 0; // LaatsteFactNr
    qint64 order = 0;   // LaatsteOrdNr
    bool operator==(const Nummering&) const = default;
};

Nummering NummeringLezen(rix::db::Database& db);
// Writes nieuw when the counters still stand at gelezen, in one statement; false (nothing
// written) when a run or an order took a number meanwhile.
bool NummeringOpslaan(rix::db::Database& db, const Nummering& gelezen, const Nummering& nieuw);
QString nummeringGewijzigdTekst();

} // namespace rix::invoicing
