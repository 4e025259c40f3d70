#include "maintenance/bupophaal_regels.h"

#include <QDir>
#include <QFileInfo>

namespace rix::maintenance
{

namespace
{
bool isVolledig(const QString& bestandsnaam)
{
    return bestandsnaam.compare(QLatin1String("Rixback.zip"), Qt::CaseInsensitive) == 0;
}
} // namespace

QString StopDisketteMelding(QChar letter)
{
    return QStringLiteral("Stop een diskette in de \"") + letter + QStringLiteral("\" drive! ");
}

QString NameBeforeDot(const QString& naam)
{
    const qsizetype punt = naam.indexOf(u'.');
    return punt < 0 ? naam : naam.left(punt);
}

bool IsIntegerText(const QString& tekst)
{
    bool ok = false;
    tekst.toInt(&ok);
    return ok;
}

QString BackupDescription(const QString& bestandsnaam, const BedrijfsNaamOpzoeken& naam)
{
    if (isVolledig(bestandsnaam))
        return QStringLiteral("Volledige backup");
    const QString nummer = NameBeforeDot(bestandsnaam);
    if (!IsIntegerText(nummer))
        return QString();
    const std::optional<QString> gevonden = naam ? naam(nummer.toInt()) : std::nullopt;
    if (gevonden)
        return *gevonden + QStringLiteral("  (bedrijf ") + nummer + u')';
    return QStringLiteral("Onbekend   (bedrijf ") + nummer + u')';
}

QList<BackupKeuze> aangebodenBackups(const QString& map, const BedrijfsNaamOpzoeken& naam)
{
    QList<BackupKeuze> lijst;
    const QDir dir(map);
    for (const QString& bestand :
         dir.entryList({QStringLiteral("*.zip")}, QDir::Files, QDir::Name | QDir::IgnoreCase)) {
        const QString omschrijving = BackupDescription(bestand, naam);
        if (!omschrijving.isEmpty())
            lijst.append({omschrijving, bestand});
    }
    return lijst;
}

bool vraagtAnderBedrijf(const QString& bestandsnaam, int bedrijfsNummer)
{
    if (isVolledig(bestandsnaam))
        return false;
    const qsizetype punt = bestandsnaam.lastIndexOf(u'.');
    const QString zonderExtensie = punt < 0 ? bestandsnaam : bestandsnaam.left(punt);
    return zonderExtensie != QString::number(bedrijfsNummer);
}

} // namespace rix::maintenance
