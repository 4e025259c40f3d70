/*
 * Supplies the SQL text and the search-key filter of the booking search, with names from
 * FaktuurLid and user values kept out of the text.
 */
#include "entry/zkninbfakt_regels.h"

using namespace rix::entry;

QString rix::entry::MutatieZoekSql(const FaktuurLid& lid)
{
    const QString relatie = QLatin1String(lid.relatieVeld);
    // ORDER BY names every selected column, so the distinct rows have one fixed order; a column
    // added to the list belongs there too.
    return QStringLiteral(
               "SELECT DISTINCT D.Dagboekkode, D.Boekjaar, D.Periode, D.Mutatienr, D.%1, "
               "D.Faktuurnummer, D.Faktuurdatum, D.Omschrijving, D.BedragNL, D.BedragV, "
               "D.ValutaKode, D.BetConKode, d1.Naam1, d1.Zoekveld1 "
               "FROM %2 D, %3 d1 "
               "WHERE (d1.%4 = D.%1) AND (D.Dagboekkode = :Dagboekkode) AND "
               "(D.Boekjaar = :Boekjaar) AND (D.Periode = :Periode) "
               "ORDER BY D.Dagboekkode, D.Boekjaar, D.Periode, D.Mutatienr, d1.Zoekveld1, "
               "d1.Naam1, D.%1, D.Faktuurnummer, D.Faktuurdatum, D.Omschrijving, D.BedragNL, "
               "D.BedragV, D.ValutaKode, D.BetConKode")
        .arg(relatie, QLatin1String(lid.boekingTabel), QLatin1String(lid.relatieTabel),
             QLatin1String(lid.relatieSleutel));
}

rix::db::Filter rix::entry::MutatieZoekFilter(const QString& tekst)
{
    if (tekst.isEmpty())
        return {};
    // Typing "al" keeps search keys "ALFA" and "Alba", not "KAAL".
    return rix::db::F(QStringLiteral("Zoekveld1")).StartsWith(tekst, rix::db::CaseInsensitive);
}
