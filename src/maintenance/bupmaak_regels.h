#pragma once
// The backup of all companies or of the selected one into an archive on a chosen drive, with
// a dated copy in the Backups folder. Plain rules; TBackupMakenForm calls them.
#include "maintenance/backuparchief.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>
#include <stdexcept>

namespace rix::maintenance
{

enum class BackupSoort { AlleBedrijven, HuidigBedrijf };

// "Rixback.zip" for all companies, "<n>.zip" for one.
QString archiefNaam(BackupSoort soort, int bedrijf);
// "RixBackup-YYYYMMDD-HHMMSS.zip" or "RixBackup<n>-YYYYMMDD-HHMMSS.zip".
QString kopieNaam(BackupSoort soort, int bedrijf, const QDateTime& moment);
// Drive A keeps no dated copy; any other letter does.
bool maaktKopie(QChar station);

// A drive letter stands for a configured folder; "C" unconfigured is the home folder.
struct Station {
    QChar letter;
    QString map;
};
QString stationsMap(QChar letter);
// The configured letters and "C", in letter order.
QList<Station> backupStations();

// The files that go into the archive, named as they stand below the data folder (all
// companies) or below the company's folder, in name order; never the engine's side files,
// the lock files or folders whose name starts with ".".
QList<ArchiefItem> teArchiveren(const QString& dataMap, BackupSoort soort, int bedrijf);

struct BackupOpdracht {
    BackupSoort soort = BackupSoort::AlleBedrijven;
    int bedrijf = 0;
    QString bedrijfsNaam;
    QChar station = u'C';
    QDateTime moment;
};

struct BackupResultaat {
    QString archief;
    QString kopie; // empty when no copy is made (drive A)
};

// A failed backup: the step that failed and the system's reason.
class BackupFout : public std::runtime_error
{
public:
    BackupFout(QString stap, QString reden);
    const QString& stap() const { return stap_; }
    const QString& reden() const { return reden_; }
    QString melding() const;

private:
    QString stap_, reden_;
};

// The entry that opens every archive: what it holds and how it was made.
inline const QString ManifestNaam = QStringLiteral("rixbackup.ini");

// Snapshots the databases, writes "<archive>.part" on the drive, reads it back, renames it
// into place and copies it into the Backups folder. Throws BackupFout; a failure leaves no
// ".part" file and no copy. voortgang is called once per archived file.
BackupResultaat maakBackup(const BackupOpdracht& opdracht,
                           const std::function<void()>& voortgang = {});

QString backupGemaaktMelding(const BackupResultaat& r);

} // namespace rix::maintenance
