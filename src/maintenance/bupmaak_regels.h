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

// On a database server each database goes into the archive as a dump of the server's own tool,
// under the name its SQLite file would have: "rix.pgdump" for "rix.sqlite".
inline const QString ServerDump = QStringLiteral("rix.pgdump");

// Whether an archive of this kind holds the name (as it stands in the archive): the manifest;
// for one company its database ("rix.sqlite", on a server "rix.pgdump") and the program's
// own logs of its folder; for all companies the register's database and, below "Default/" and
// below each company number in decimal form, what a company archive holds. A backup takes
// these files and a restore unpacks them and nothing else.
bool hoortInBackup(BackupSoort soort, const QString& naam);

// The files that go into the archive, named as they stand below the data folder (all
// companies) or below the company's folder, in name order: those hoortInBackup names, so
// never the engine's side files, the lock files or folders whose name starts with ".".
QList<ArchiefItem> teArchiveren(const QString& dataMap, BackupSoort soort, int bedrijf);
struct ServerDatabase {
    QString naam;     // in the archive: "rix.pgdump", "Default/rix.pgdump", "12/rix.pgdump"
    QString database; // on the server
};
// A company's database, or the register's, the template's and every company's.
QList<ServerDatabase> serverDatabases(const QString& dataMap, BackupSoort soort, int bedrijf);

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

// Emptying a diskette: only the letters A and B, and only their folder's own files.
inline const QString AlleenDiskettes =
    QStringLiteral("Let op !; Leegmaken kan alleen voor diskettestations");
bool isDiskettestation(QChar letter);
// Why the folder may not be emptied (the root, the home folder, a folder holding the base
// folder or inside it, or no folder at all); empty when it may.
QString leegmakenGeweigerd(const QString& map);
// The plain files of the folder (hidden ones too, never its sub folders), in name order.
QStringList teLegen(const QString& map);
QString LeegmakenVraag(const QString& map, int aantal);
// Deletes the folder's plain files; returns the names of what stays (folders and files that
// could not be deleted), in name order.
QStringList leegmaken(const QString& map);
QString LeegmakenBlijft(const QStringList& blijft);

} // namespace rix::maintenance
