/*
 * Small text rules for the ledger-account window, without state or access to its controls.
 */
#include "masterdata/ondgbr_regels.h"

namespace rix::masterdata
{

QString ZoekKodeUitOmschrijving(const QString& omschrijving)
{
    return omschrijving.toUpper().left(8);
}

QString JaNeeTekst(const QString& tekst)
{
    return tekst.left(1).toUpper();
}

bool JaNeeGeldig(const QString& tekst)
{
    const QString t = tekst.toUpper();
    return t == QLatin1String("J") || t == QLatin1String("N");
}

bool SubtotaalBlokkeert(const QString& subtotaal)
{
    // The match is exact: neither "j" nor an empty text blocks.
    return subtotaal == QLatin1String("J");
}

} // namespace rix::masterdata
