/*
 * Fetches orders with their debtor and lines in one query per order and passes them as flat rows
 * to a report's data source. The column lists drive everything: they build the SELECT, name the
 * report fields and fix the position of each value in a row. Lees() then adds the calculated
 * fields at the end, using the same rules as the order screens.
 */
#include "clients/offers/hostrelorderbron.h"

#include "clients/offers/hostredm_regels.h"
#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "platform/sys/formats.h"

namespace rix::clients::offers
{

namespace
{

// These lists are read by position, so a name added here needs a matching column in fcthfdHo and
// moves all later columns along.
const QStringList KopVelden = {
    "Nummer",         "DebiteurNummer",   "DebiteurNaam", "DebiteurAdres", "DebiteurPostKode",
    "DebiteurPlaats", "DebiteurTelefoon", "VerzendNaam",  "VerzendAdres",  "VerzendPostKode",
    "VerzendPlaats",  "Afleverdatum",     "OrderDatum",   "BestemdVoor",   "UwBonNr",
    "WerkNr",         "AlgOmschrijving",  "BTWHoog",      "BTWLaag",       "KredietBeperking",
    "BTWVerlegd",     "Status",           "PakbonNummer"};
// These names are quoted in the SQL, since the hyphen in BTW-plichtig would otherwise read as a
// minus.
const QStringList DebiteurVelden = {"Postbus", "PostkodePostbus", "PlaatsPostbus", "BTW-plichtig"};
const QStringList RegelVelden = {"VolgNummer",
                                 "Kenmerk",
                                 "Aantal",
                                 "ArtikelNummer",
                                 "ArtikelOmschrijving",
                                 "Lengte",
                                 "Breedte",
                                 "Dikte",
                                 "ValutaPrijs",
                                 "PrijsEenheid",
                                 "RegelPrijs",
                                 "KortingsPercentage",
                                 "BTWKode",
                                 "IsTekst",
                                 "Tekst",
                                 "IsEmballage"};
// Has to stay in the order in which Lees() appends the values to a row.
const QStringList Berekend = {"PcPlaatsDeb", "PcPlaatsAfl", "Oppervlak", "TotaalOpperVlak",
                              "Bedrag"};

// The prefixes d_ and r_ keep the aliases of the three tables apart. The left joins keep an order
// that has no lines or no debtor record, with nulls in those columns.
QString sql()
{
    QStringList kolommen;
    for (const QString& v : KopVelden)
        kolommen << QStringLiteral("h.%1 AS %1").arg(v);
    for (const QString& v : DebiteurVelden)
        kolommen << QStringLiteral("d.%1 AS %2")
                        .arg(rix::db::Database::quoteName(v),
                             rix::db::Database::quoteName(QStringLiteral("d_") + v));
    for (const QString& v : RegelVelden)
        kolommen << QStringLiteral("r.%1 AS r_%1").arg(v);
    return QStringLiteral("SELECT ") + kolommen.join(QStringLiteral(", ")) +
           QStringLiteral(" FROM fcthfdHo h LEFT JOIN fctrglHo r ON r.Nummer = h.Nummer "
                          "LEFT JOIN Debprs d ON d.DebiteurNummer = h.DebiteurNummer "
                          "WHERE h.Nummer = ? ORDER BY r.VolgNummer");
}

// Counts a null as 0, so empty measures and prices take the same branches as zeros.
double getal(const QVariant& v)
{
    return v.isNull() ? 0 : v.toDouble();
}

} // namespace

// If the company has no row, the advertising texts stay empty and the letterhead gets empty
// defaults, leaving only its own settings.
HostrelDrukKop HostrelDrukKop::Lees(rix::db::Database& bedrijfsregister, int bedrijfsNummer)
{
    HostrelDrukKop k;
    rix::db::Statement s(bedrijfsregister,
                         QStringLiteral("SELECT Naam, Woonplaats, ReklameTekst1, ReklameTekst2 "
                                        "FROM bdrksn WHERE Nummer = ?"),
                         QStringLiteral("bdrksn"));
    auto t = [&s](int i) { return s.value(i).isNull() ? QString() : s.value(i).toString(); };
    QString naam, plaats;
    if (s.exec({bedrijfsNummer}).next()) {
        naam = t(0);
        plaats = t(1);
        k.reklameTekst1 = t(2);
        k.reklameTekst2 = t(3);
    }
    s.finish();
    k.briefhoofd = HostrelBriefhoofd::Lees(bedrijfsNummer, naam, plaats);
    return k;
}

// A postcode of only spaces counts as absent.
QString HostrelOrderBron::PcPlaats(const QString& postcode, const QString& plaats)
{
    return postcode.trimmed().isEmpty() ? plaats : postcode + QStringLiteral("  ") + plaats;
}

// Accepts a real date or a text starting with an ISO date; the first ten characters drop a time
// part. Null or unreadable input gives an empty text.
QString HostrelOrderBron::Datum(const QVariant& v)
{
    const QDate d = v.typeId() == QMetaType::QDate
                        ? v.toDate()
                        : QDate::fromString(v.toString().left(10), Qt::ISODate);
    return d.isValid() ? rix::sys::dateToStr(d) : QString();
}

// Prepares the query once and runs it per order, so the rows follow the given list: a number
// listed twice gives its rows twice, an unknown number none.
void HostrelOrderBron::Lees(rix::db::Database& db, const QList<qint64>& orders,
                            rix::report::MemoryDataSource& bron)
{
    QStringList velden = KopVelden;
    velden << DebiteurVelden << RegelVelden << Berekend;
    bron.setFields(velden);
    rix::db::Statement lees(db, sql(), QStringLiteral("fctrglHo"));
    const int kop = int(KopVelden.size());
    const int deb = int(DebiteurVelden.size());
    for (qint64 nummer : orders)
        for (lees.exec({nummer}); lees.next();) {
            QVariantList rij;
            for (int i = 0; i < kop + deb + int(RegelVelden.size()); ++i)
                rij << lees.value(i);
            // Finds a value through the position of its name in velden, which works because the
            // row is filled in that same order.
            auto v = [&](const char* veld) {
                return rij.at(int(velden.indexOf(QLatin1String(veld))));
            };
            rij << PcPlaats(v("DebiteurPostKode").toString(), v("DebiteurPlaats").toString())
                << PcPlaats(v("VerzendPostKode").toString(), v("VerzendPlaats").toString());
            // the line's calculated fields, as the data module computes them
            QVariant oppervlak, totaal, bedrag;
            // A null VolgNummer means the join found no line. Such a row, like a text line, keeps
            // empty area and amount.
            if (!v("VolgNummer").isNull() && v("IsTekst").toString().trimmed().isEmpty()) {
                const double lengte = getal(v("Lengte"));
                const double breedte = getal(v("Breedte"));
                if (lengte != 0 && breedte != 0) {
                    const double opp = BerekenOppervlak(lengte, breedte);
                    oppervlak = opp;
                    totaal = opp * getal(v("Aantal"));
                }
                const double prijs = getal(v("ValutaPrijs"));
                // With no unit price the line price is used as it stands, and an empty one becomes
                // 0.
                bedrag = prijs == 0
                             ? QVariant(getal(v("RegelPrijs")))
                             : QVariant(BerekenRegelBedrag(
                                   v("PrijsEenheid").toString(), lengte, breedte, getal(v("Dikte")),
                                   getal(v("Aantal")), prijs, getal(v("KortingsPercentage"))));
            }
            rij << oppervlak << totaal << bedrag;
            bron.append(rij);
        }
}

} // namespace rix::clients::offers
