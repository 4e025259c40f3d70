#include "processing/afdbasis_regels.h"

namespace rix::processing
{

void nulLeeg(rix::report::Element&, QString& tekst)
{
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
    const QVariant naam = register_.SelectValue(
        QStringLiteral("SELECT Naam FROM bdrksn WHERE Nummer = ?"), {bedrijfsnummer});
    return QStringLiteral("Bedrijf  %1  %2").arg(bedrijfsnummer).arg(naam.toString());
}

bool markeerAfgedrukt(Database& db, const QString& periodeTabel, const Journaalperiode& p)
{
    return db.Execute(QStringLiteral("UPDATE %1 SET Afgedrukt = 'J' WHERE Dagboekkode = ? AND "
                                     "Boekjaar = ? AND Periode = ?")
                          .arg(Database::quoteName(Database::sqlTableName(periodeTabel))),
                      {p.dagboekkode, p.boekjaar, p.periode}) > 0;
}

QString afdrukFoutMelding(rix::report::PrintResult uitkomst, const Journaalperiode& p)
{
    QString reden;
    switch (uitkomst) {
    case rix::report::PrintResult::NoPrinter:
        reden = QStringLiteral("Er is geen printer beschikbaar.");
        break;
    case rix::report::PrintResult::Cancelled:
        reden = QStringLiteral("Het afdrukken is afgebroken.");
        break;
    default:
        reden = QStringLiteral("Het afdrukken is mislukt.");
        break;
    }
    return reden + QStringLiteral("\rDagboek %1 met als boekjaar %2 en periode %3 is niet als "
                                  "afgedrukt gemarkeerd.")
                       .arg(p.dagboekkode)
                       .arg(p.boekjaar)
                       .arg(p.periode);
}

} // namespace rix::processing
