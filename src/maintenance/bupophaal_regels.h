#pragma once
// Choosing a backup archive to restore: which archives of a drive are offered and how they are
// described. Plain rules for the restore form.
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace rix::maintenance
{

inline const QString AnderBedrijfVraag =
    QStringLiteral("Het bedrijfsnummer in het back-upbestand komt niet overeen met het huidige "
                   "bedrijfsnummer!\rWilt u doorgaan?");
// "Stop een diskette in de "<letter>" drive! " (with the trailing blank).
QString StopDisketteMelding(QChar letter);

// The characters before the first full stop (all of them when there is none).
QString NameBeforeDot(const QString& naam);
// True when the text converts to an integer.
bool IsIntegerText(const QString& tekst);

// The company name of a number in the register; nullopt when it is no company.
using BedrijfsNaamOpzoeken = std::function<std::optional<QString>(int nummer)>;

// "Volledige backup" for Rixback.zip (any case), "<Naam>  (bedrijf <n>)" or
// "Onbekend   (bedrijf <n>)" for a numbered archive, empty (not offered) otherwise.
QString BackupDescription(const QString& bestandsnaam, const BedrijfsNaamOpzoeken& naam);

struct BackupKeuze {
    QString omschrijving;
    QString bestand;
};
// The offered "*.zip" archives (case ignored) of the folder, in name order.
QList<BackupKeuze> aangebodenBackups(const QString& map, const BedrijfsNaamOpzoeken& naam);

// A company archive whose name without extension is not the selected company's number (as
// texts: "12.old" is not 12) asks AnderBedrijfVraag first; the full backup never does.
bool vraagtAnderBedrijf(const QString& bestandsnaam, int bedrijfsNummer);

} // namespace rix::maintenance
