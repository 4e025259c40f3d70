/*
 * Supplies the texts, the page heading and the database update that the proof-print forms and
 * their reports share. These are free functions without state of their own: the form asks for the
 * company line once per run, then for a title, a message or the mark per period. The report side
 * uses dagboekKop and nulLeeg.
 */
#include "processing/afdbasis_regels.h"

#include "data/opzoeken.h"
#include "platform/report/report.h"
#include "platform/sys/paths.h"

#include <QDir>

namespace rix::processing
{

rix::report::Band& dagboekKop(rix::report::Report& rapport, const QString& titel,
                              const QString& bedrijf, const Journaalperiode& p,
                              const QString& afkorting, double rechts)
{
    // The rows stand at heights 0, 7 and 12 in a band of 34, which leaves the lower part for the
    // caller's column heads.
    auto& kop = rapport.addPageHeader(QStringLiteral("PageHeader"), 34);
    kop.addLabel(QStringLiteral("Titel"), 0, 0, titel).setBold().setFontSize(12);
    kop.addLabel(QStringLiteral("Bedrijf"), 0, 7, bedrijf);
    kop.addSystemData(QStringLiteral("Tijd"), rechts, 0, rix::report::SystemData::Time);
    kop.addSystemData(QStringLiteral("Datum"), rechts + 20, 0, rix::report::SystemData::Date);
    kop.addLabel(QStringLiteral("Dagboek"), 0, 12,
                 QStringLiteral("Dagboek : ") + QString::number(p.dagboekkode) + u' ' + afkorting);
    kop.addLabel(QStringLiteral("Boekjaar"), 60, 12,
                 QStringLiteral("Boekjaar : ") + QString::number(p.boekjaar));
    kop.addLabel(QStringLiteral("Periode"), 100, 12,
                 QStringLiteral("Periode :") + QString::number(p.periode));
    return kop;
}

void nulLeeg(rix::report::Element&, QString& tekst)
{
    // The comparison is on the formatted text and must match exactly: "10,00" stays. A tiny
    // negative such as -0.004 rounds to "-0,00", hence the second form.
    if (tekst == QLatin1String("0,00") || tekst == QLatin1String("-0,00"))
        tekst.clear();
}

using rix::db::Database;

QString afdrukGroep()
{
    return QStringLiteral("DiversenOverzichtenFinacieelAdministratie");
}

QString bedrijfsKop(Database& register_, int bedrijfsnummer)
{
    const QVariant naam =
        rix::data::BedrijfsGegeven(register_, bedrijfsnummer, QStringLiteral("Naam"));
    // Number 3 with the name "Demo" gives "Bedrijf  3  Demo"; a null name leaves the line ending
    // in two blanks.
    return QStringLiteral("Bedrijf  %1  %2").arg(bedrijfsnummer).arg(naam.toString());
}

bool markeerAfgedrukt(Database& db, const QString& periodeTabel, const Journaalperiode& p)
{
    // A table name cannot be a bound parameter, so it is quoted into the text; the three key
    // values are bound in the order of the question marks.
    return db.Execute(QStringLiteral("UPDATE %1 SET Afgedrukt = 'J' WHERE Dagboekkode = ? AND "
                                     "Boekjaar = ? AND Periode = ?")
                          .arg(Database::quoteName(Database::sqlTableName(periodeTabel))),
                      {p.dagboekkode, p.boekjaar, p.periode}) > 0;
}

QString proefdrukTitel(const Journaalperiode& p)
{
    // The period is padded to two digits: journal 20, year 2024, period 3 gives "Proefdruk dagboek
    // 20 2024-03".
    return QStringLiteral("Proefdruk dagboek %1 %2-%3")
        .arg(p.dagboekkode)
        .arg(p.boekjaar)
        .arg(p.periode, 2, 10, QLatin1Char('0'));
}

QString nietGemarkeerdMelding(const Journaalperiode& p)
{
    return QStringLiteral("Dagboek %1 met als boekjaar %2 en periode %3 is niet als afgedrukt "
                          "gemarkeerd.")
        .arg(p.dagboekkode)
        .arg(p.boekjaar)
        .arg(p.periode);
}

} // namespace rix::processing
