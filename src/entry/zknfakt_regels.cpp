/*
 * Joins the two conditions with "and", or returns the only one given; with neither the filter is
 * empty, which the search form takes as filtering off.
 */
#include "entry/zknfakt_regels.h"

#include "entry/zknfdeb_regels.h"
#include "platform/sys/formats.h"

namespace rix::entry
{

rix::db::Filter FaktuurPaginaFilter(const QString& faktuurnummer, const QString& omschrijving)
{
    rix::db::Filter f;
    if (const auto n = rix::sys::tryStrToInt(faktuurnummer.trimmed()))
        f = rix::db::F(QStringLiteral("Faktnr")) >= *n;
    if (omschrijving.trimmed().isEmpty())
        return f;
    const rix::db::Filter o = OmschrijvingFilter(omschrijving);
    return f.IsEmpty() ? o : (f && o);
}

} // namespace rix::entry
