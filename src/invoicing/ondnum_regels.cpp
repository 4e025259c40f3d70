/*
 * Reads the two counters of LstNum and saves them with an optimistic check: the UPDATE repeats the
 * values read earlier, so a moved counter matches no row and the save returns false.
 */
#include "invoicing/ondnum_regels.h"

#include "invoicing/faktuurtellers.h"
#include "platform/db/database.h"

namespace rix::invoicing
{

Nummering NummeringLezen(rix::db::Database& db)
{
    const FaktuurTellerStand s = FaktuurTellers::Lees(db);
    return {s.laatsteFactuurNummer, s.laatsteOrderNummer};
}

bool NummeringOpslaan(rix::db::Database& db, const Nummering& gelezen, const Nummering& nieuw)
{
    if (gelezen == nieuw)
        return true;
    // An empty column counts as 0 in the check; a plain comparison with NULL would match no row.
    return db.Execute(QStringLiteral("UPDATE LstNum SET LaatsteFactNr = ?, LaatsteOrdNr = ? "
                                     "WHERE COALESCE(LaatsteFactNr, 0) = ? AND "
                                     "COALESCE(LaatsteOrdNr, 0) = ?"),
                      {nieuw.factuur, nieuw.order, gelezen.factuur, gelezen.order}) > 0;
}

QString nummeringGewijzigdTekst()
{
    return QStringLiteral("De nummering is intussen door een ander werkstation gewijzigd. "
                          "De wijziging is NIET opgeslagen.");
}

} // namespace rix::invoicing
