#pragma once
// Choosing a backup archive to restore: which archives of a drive are offered and how they are
// described. Plain rules for the restore form.
#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <stdexcept>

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

// A drive is ready when its folder exists and can be read ("C" unconfigured: the home folder).
bool stationKlaar(QChar letter);

// What an archive holds, from its first entry and its names.
struct BackupInhoud {
    bool volledig = false; // all companies
    int bedrijf = 0;       // the company of a company archive
    QString naam;          // its name when it was made
    QString engine;
    QList<int> bedrijven; // a full archive's companies, in number order
};

// A company archive whose own manifest names another company than the selected one asks
// AnderBedrijfVraag first, whatever the file is called; the full backup never does.
bool vraagtAnderBedrijf(const BackupInhoud& inhoud, int bedrijfsNummer);

// A failed restore: the step that failed and the system's reason. Nothing was changed.
class HerstelFout : public std::runtime_error
{
public:
    HerstelFout(QString stap, QString reden);
    const QString& stap() const { return stap_; }
    QString melding() const;

private:
    QString stap_, reden_;
};

// Reads the archive's first entry and its names; throws HerstelFout when it is no backup of
// this kind (a full archive under "Rixback.zip", a company archive under any other name) or of
// the other engine.
BackupInhoud leesBackupInhoud(const QString& archief);

// The confirmation naming what the restore replaces, and the archive's own company when that
// is another one.
QString HerstelVraag(const QString& bestandsnaam, const BackupInhoud& inhoud, int bedrijf,
                     const QString& bedrijfsNaam);

struct HerstelResultaat {
    QString veiligheidskopie; // where the replaced data is kept
    bool heropend = true;     // the selected company is selected again
};
QString hersteldMelding(const HerstelResultaat& r);

// Restores a company archive into company bedrijf's folder under dataMap: claimed exclusively
// (the selected company closed and selected again), extracted beside the companies, checked,
// the current folder moved to Backups/Herstel and the restored one moved in. Throws
// HerstelFout and then leaves the company as it was.
HerstelResultaat herstelBedrijf(const QString& archief, int bedrijf, const QString& dataMap);

// Restores a full archive into dataMap: the register, the template and the archive's
// companies are replaced together, all or nothing, under claims on every company; other
// company folders stay. sluitRegister/openRegister close and reopen the register around the
// swap. Throws HerstelFout and then leaves the data as it was.
HerstelResultaat herstelVolledig(const QString& archief, const QString& dataMap,
                                 const std::function<void()>& sluitRegister,
                                 const std::function<void()>& openRegister);

} // namespace rix::maintenance
