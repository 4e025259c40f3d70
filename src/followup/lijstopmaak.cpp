/*
 * Turns a range of optional bounds into SQL conditions with their values, and sets up the page
 * that the lists share. The conditions from voorwaarden go either with bind, for named parameters,
 * or with waarden, for positional ones. All three walk the bounds in the same order with the same
 * tests, so a change to one has to be made in the others.
 */
#include "followup/lijstopmaak.h"

#include "platform/db/query.h"
#include "platform/sys/formats.h"

namespace rix::followup
{

QStringList LijstBereik::voorwaarden(const QString& datumVeld, const QString& nummerVeld,
                                     bool positioneel) const
{
    // The named form gives ":VanafDatum" and the like; bind looks the parameters up by the same
    // names without the colon.
    const auto param = [positioneel](const char* naam) {
        return positioneel ? QStringLiteral("?") : QLatin1Char(':') + QLatin1String(naam);
    };
    QStringList waar;
    // An invalid date or an empty optional means no bound on that side. With only an end date and
    // a first number of 100 the result is two conditions, "<=" on the date and ">=" on the number;
    // with no bounds it is an empty list, and the caller has to leave out WHERE.
    if (vanafDatum.isValid())
        waar << datumVeld + QStringLiteral(" >= ") + param("VanafDatum");
    if (totenmetDatum.isValid())
        waar << datumVeld + QStringLiteral(" <= ") + param("TotDatum");
    if (vanafNummer)
        waar << nummerVeld + QStringLiteral(" >= ") + param("VanafNummer");
    if (totenmetNummer)
        waar << nummerVeld + QStringLiteral(" <= ") + param("TotNummer");
    return waar;
}

void LijstBereik::bind(rix::db::Query& q) const
{
    // The same tests as in voorwaarden, because a bound that was skipped there has no parameter in
    // the query to set.
    if (vanafDatum.isValid())
        q.ParamByName(QStringLiteral("VanafDatum"))->SetAsDate(vanafDatum);
    if (totenmetDatum.isValid())
        q.ParamByName(QStringLiteral("TotDatum"))->SetAsDate(totenmetDatum);
    if (vanafNummer)
        q.ParamByName(QStringLiteral("VanafNummer"))->SetAsInteger(*vanafNummer);
    if (totenmetNummer)
        q.ParamByName(QStringLiteral("TotNummer"))->SetAsInteger(*totenmetNummer);
}

QVariantList LijstBereik::waarden() const
{
    // as Param::SetAsDate and SetAsInteger bind them
    QVariantList w;
    // Here only the order links a value to its "?". A date goes as ISO text: 5 March 2024 becomes
    // "2024-03-05".
    if (vanafDatum.isValid())
        w << vanafDatum.toString(Qt::ISODate);
    if (totenmetDatum.isValid())
        w << totenmetDatum.toString(Qt::ISODate);
    if (vanafNummer)
        w << *vanafNummer;
    if (totenmetNummer)
        w << *totenmetNummer;
    return w;
}

rix::report::Band& LijstMetKop(rix::report::Report& rapport, rix::report::DataSource& bron,
                               const QString& bedrijfKop, const QString& titel, const QDate& datum)
{
    using namespace rix::report;
    rapport.page = PageSetup::a4();
    rapport.page.setMargins(10);
    // Stores the address, not a copy, so bron has to live until the report has been generated.
    rapport.data = &bron;
    Band& kop = rapport.addPageHeader(QStringLiteral("PageHeader"), 24);
    kop.addLabel(QStringLiteral("Bedrijf"), 0, 0, bedrijfKop);
    kop.addLabel(QStringLiteral("Titel"), 60, 6, titel).setBold();
    kop.addLabel(QStringLiteral("Datum"), 150, 0,
                 QStringLiteral("Datum : ") + datum.toString(QStringLiteral("dd-MM-yyyy")));
    kop.addSystemData(QStringLiteral("Bladnr"), 150, 6, SystemData::PageNumber,
                      QStringLiteral("Bladnr "));
    return kop;
}

QString LijstTekst(const QVariant& waarde)
{
    // Doubles go through the program's own number format, other types through Qt's conversion; a
    // null value gives an empty text.
    if (waarde.typeId() == QMetaType::Double)
        return rix::sys::floatToStr(waarde.toDouble());
    return waarde.toString();
}

} // namespace rix::followup
