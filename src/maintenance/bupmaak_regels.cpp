/*
 * Makes a backup archive in stages and holds the rules for stations, file names and the emptying
 * of a diskette. maakBackup collects the files, takes a snapshot of each database in a temporary
 * folder, writes a .part archive, reads it back and only then renames it over the old one; a dated
 * copy may follow. Each stage that fails throws a BackupFout naming the step. hoortInBackup
 * decides which names belong in an archive, and teArchiveren applies it to the data folder.
 */
#include "maintenance/bupmaak_regels.h"

#include "maintenance/opschoon_regels.h"
#include "maintenance/pggereedschap.h"

#include "data/bedrijfsmappen.h"
#include "platform/db/backend.h"
#include "platform/db/database.h"
#include "platform/sys/paths.h"
#include "platform/sys/settings.h"
#include "platform/sys/shared.h"
#include "platform/sys/version.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <filesystem>
#include <system_error>

namespace rix::maintenance
{

namespace
{

// The -wal, -shm and -journal files belong to a live SQLite database. The database goes in as a
// copy made through the engine, so these would not match it; the lock files mean something only to
// a running program.
bool nietArchiveren(const QString& naam)
{
    return naam.endsWith(QLatin1String("-wal")) || naam.endsWith(QLatin1String("-shm")) ||
           naam.endsWith(QLatin1String("-journal")) || naam == QLatin1String("rix.lock") ||
           naam == QLatin1String(rix::db::Database::LockFileName);
}

void verwijder(const QString& pad)
{
    if (!pad.isEmpty())
        QFile::remove(pad);
}

// Replaces the target in one step, so it is either the old file or the complete new one.
bool hernoem(const QString& van, const QString& naar, QString* fout)
{
    // The error_code form reports failure without throwing. A rename works only within one file
    // system, so callers put the .part file in the same folder as its target.
    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(QFile::encodeName(van).toStdString()),
                            std::filesystem::path(QFile::encodeName(naar).toStdString()), ec);
    if (ec && fout)
        *fout = naar + QStringLiteral(": ") + QString::fromLocal8Bit(ec.message().c_str());
    return !ec;
}

// One key=value line each, in UTF-8. Number and name are written only for a single company, so
// their absence goes with "Alle bedrijven".
QByteArray manifest(const BackupOpdracht& o)
{
    QByteArray t = "[Backup]\n";
    const auto regel = [&t](const char* sleutel, const QString& waarde) {
        t += sleutel;
        t += '=';
        t += waarde.toUtf8();
        t += '\n';
    };
    regel("Soort", o.soort == BackupSoort::AlleBedrijven ? QStringLiteral("Alle bedrijven")
                                                         : QStringLiteral("Bedrijf"));
    if (o.soort == BackupSoort::HuidigBedrijf) {
        regel("Bedrijf", QString::number(o.bedrijf));
        regel("Naam", o.bedrijfsNaam);
    }
    regel("Moment", o.moment.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")));
    regel("Versie", rix::sys::versionFull());
    regel("Engine",
          rix::db::Backend::onServer() ? QStringLiteral("postgresql") : QStringLiteral("sqlite"));
    return t;
}

} // namespace

// The name holds no date, so a new backup replaces the previous one of the same scope on that
// drive: company 12 gives 12.zip.
QString archiefNaam(BackupSoort soort, int bedrijf)
{
    return soort == BackupSoort::AlleBedrijven ? QStringLiteral("Rixback.zip")
                                               : QString::number(bedrijf) + QStringLiteral(".zip");
}

// Here the moment is part of the name, to the second, so that copies pile up instead of replacing
// each other. Company 12 starts with RixBackup12-, all companies with RixBackup-.
QString kopieNaam(BackupSoort soort, int bedrijf, const QDateTime& moment)
{
    const QString nummer =
        soort == BackupSoort::AlleBedrijven ? QString() : QString::number(bedrijf);
    return QStringLiteral("RixBackup") + nummer +
           moment.toString(QStringLiteral("-yyyyMMdd-HHmmss")) + QStringLiteral(".zip");
}

// Only A goes without a copy; B gets one, although isDiskettestation counts it as a diskette.
bool maaktKopie(QChar station)
{
    return station.toUpper() != u'A';
}

// Only C has a fallback, the home folder. Any other letter without a setting gives an empty
// string, which maakBackup reports as a station that is not set.
QString stationsMap(QChar letter)
{
    const QString map = rix::sys::DriveFolder(letter);
    if (map.isEmpty() && letter.toUpper() == u'C')
        return QDir::homePath();
    return map;
}

QList<Station> backupStations()
{
    QList<Station> lijst;
    bool heeftC = false;
    const QStringList namen =
        rix::sys::SettingsStore::instance().valueNames(rix::sys::RixRegistryKey + "\\Drives");
    for (const QString& naam : namen) {
        const QString n = naam.trimmed().toUpper();
        // Only a single letter counts as a drive, after trimming and upper-casing: " d" becomes D,
        // while "DE" and "1" are passed over.
        if (n.size() != 1 || n[0] < u'A' || n[0] > u'Z')
            continue;
        heeftC = heeftC || n[0] == u'C';
        lijst.append({n[0], stationsMap(n[0])});
    }
    // C is added when it is not configured, so the list is never empty.
    if (!heeftC)
        lijst.append({u'C', stationsMap(u'C')});
    std::sort(lijst.begin(), lijst.end(),
              [](const Station& a, const Station& b) { return a.letter < b.letter; });
    return lijst;
}

QList<ServerDatabase> serverDatabases(const QString& dataMap, BackupSoort soort, int bedrijf)
{
    const QDir data(dataMap);
    if (soort == BackupSoort::HuidigBedrijf)
        return {{ServerDump, rix::db::serverDatabaseName(data.filePath(QString::number(bedrijf)))}};
    // The main and Default databases are listed without asking whether they exist, so a missing
    // one makes its dump fail instead of silently leaving the backup. The company databases below
    // are listed only when the server has them.
    QList<ServerDatabase> lijst{
        {ServerDump, rix::db::serverDatabaseName(dataMap)},
        {QStringLiteral("Default/") + ServerDump,
         rix::db::serverDatabaseName(data.filePath(QStringLiteral("Default")))}};
    for (const QString& naam : data.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        bool ok = false;
        const int n = naam.toInt(&ok);
        // Converting back must give the same text, so 12 is a company folder but 012, +12 and 0
        // are not. hoortInBackup uses the same test.
        if (!ok || n < 1 || QString::number(n) != naam)
            continue;
        const QString db = rix::db::serverDatabaseName(data.filePath(naam));
        if (rix::db::serverDatabaseExists(db))
            lijst.append({naam + u'/' + ServerDump, db});
    }
    return lijst;
}

bool hoortInBackup(BackupSoort soort, const QString& naam)
{
    if (naam == ManifestNaam)
        return true;
    // The engine in use decides which database name belongs: the dump on a server, otherwise the
    // SQLite file. An archive from the other engine therefore has database entries that are not
    // accepted here.
    const QString database = rix::db::Backend::onServer()
                                 ? ServerDump
                                 : QString::fromLatin1(rix::db::Database::FileName);
    // What one company folder contributes: its database and the two logs of the clean-up, for
    // debtors and creditors.
    const auto bedrijfsbestand = [&database](const QString& bestand) {
        return bestand == database || bestand == OpschoonKant::debiteuren().log ||
               bestand == OpschoonKant::crediteuren().log;
    };
    const QStringList delen = naam.split(u'/');
    // A company archive has no folders in its names; the same file that is "12/rix.sqlite" in a
    // full archive is "rix.sqlite" here.
    if (soort == BackupSoort::HuidigBedrijf)
        return delen.size() == 1 && bedrijfsbestand(naam);
    // In a full archive the top level gives only the main database, no logs.
    if (delen.size() == 1)
        return naam == database;
    bool ok = false;
    const int n = delen[0].toInt(&ok);
    const bool map =
        delen[0] == QLatin1String("Default") || (ok && n >= 1 && QString::number(n) == delen[0]);
    // Exactly one folder deep: "Default/rix.sqlite" and "12/rix.sqlite" pass under SQLite, while
    // "12/oud/rix.sqlite" has three parts and fails.
    return delen.size() == 2 && map && bedrijfsbestand(delen[1]);
}

QList<ArchiefItem> teArchiveren(const QString& dataMap, BackupSoort soort, int bedrijf)
{
    // Names are relative to this root, which is why a company archive has no number in them. Only
    // the full backup goes into subfolders.
    const QDir wortel(soort == BackupSoort::AlleBedrijven
                          ? dataMap
                          : QDir(dataMap).filePath(QString::number(bedrijf)));
    QList<ArchiefItem> items;
    QDirIterator it(wortel.path(), QDir::Files | QDir::Hidden,
                    soort == BackupSoort::AlleBedrijven ? QDirIterator::Subdirectories
                                                        : QDirIterator::NoIteratorFlags);
    while (it.hasNext()) {
        const QFileInfo f(it.next());
        const QString naam = wortel.relativeFilePath(f.filePath());
        const QStringList delen = naam.split(u'/');
        // Links are left out, as is anything that has a part starting with a dot, folders
        // included. A dump file found on disk is skipped too: maakBackup adds fresh dumps under
        // that same name, and the entry would otherwise appear twice.
        if (f.isSymLink() || nietArchiveren(f.fileName()) ||
            std::any_of(delen.begin(), delen.end(),
                        [](const QString& d) { return d.startsWith(u'.'); }) ||
            !hoortInBackup(soort, naam) || f.fileName() == ServerDump)
            continue;
        items.append({naam, f.filePath()});
    }
    // The directory iterator promises no order; sorting gives the archive a fixed one.
    std::sort(items.begin(), items.end(),
              [](const ArchiefItem& a, const ArchiefItem& b) { return a.naam < b.naam; });
    return items;
}

BackupFout::BackupFout(QString stap, QString reden)
    : std::runtime_error((stap + QStringLiteral(": ") + reden).toStdString()),
      stap_(std::move(stap)), reden_(std::move(reden))
{
}

QString BackupFout::melding() const
{
    return QStringLiteral("De back-up is niet gemaakt.\rStap: ") + stap_ + u'\r' + reden_;
}

// Until the rename of the .part file the previous archive on the drive stays as it was, whatever
// fails. After it the new archive stays, even if making the copy then throws. The callback may be
// empty.
BackupResultaat maakBackup(const BackupOpdracht& o, const std::function<void()>& voortgang)
{
    const bool server = rix::db::Backend::onServer();
    // The server tools are looked up first, so that a missing one stops the backup before any file
    // is made.
    const PgGereedschap pg = server ? PgGereedschap::zoek() : PgGereedschap();
    if (QString fout; server && !pg.klaar(&fout))
        throw BackupFout(QStringLiteral("Hulpprogramma's van de databaseserver"), fout);
    const QString doelMap = stationsMap(o.station);
    if (doelMap.isEmpty() || !QFileInfo(doelMap).isDir())
        throw BackupFout(QStringLiteral("Station controleren"),
                         QStringLiteral("Station ") + o.station.toUpper() +
                             QStringLiteral(" is niet ingesteld of niet bereikbaar (") + doelMap +
                             u')');
    const QString dataMap = rix::sys::Paths::dataFolder();
    QList<ArchiefItem> items = teArchiveren(dataMap, o.soort, o.bedrijf);
    // The folder and the snapshots in it go when this function ends, also by an exception. Items
    // point into it, so writing and checking the archive must both happen in here.
    QTemporaryDir werk(rix::sys::Paths::tempFolder() + QStringLiteral("/backup-XXXXXX"));
    if (!werk.isValid())
        throw BackupFout(QStringLiteral("Momentopname van de database"), werk.errorString());
    if (server) {
        // the server's data: each database through the server's own dump, beside the folders'
        // plain files
        items.removeIf([](const ArchiefItem& i) {
            return QFileInfo(i.naam).fileName() == QLatin1String(rix::db::Database::FileName);
        });
        for (const ServerDatabase& d : serverDatabases(dataMap, o.soort, o.bedrijf)) {
            // The list grows by one after each dump, so its size gives a fresh name: with 3 plain
            // files the dumps are dump-3, dump-4 and so on.
            const QString dump = werk.filePath(QStringLiteral("dump-%1").arg(items.size()));
            QString fout;
            if (!pgDump(pg, d.database, dump, &fout))
                throw BackupFout(QStringLiteral("Momentopname van de database"),
                                 d.database + QStringLiteral(": ") + fout);
            items.append({d.naam, dump});
            if (voortgang)
                voortgang();
        }
        // The dumps were added at the end, so the order by name has to be restored.
        std::sort(items.begin(), items.end(),
                  [](const ArchiefItem& a, const ArchiefItem& b) { return a.naam < b.naam; });
    }
    if (items.isEmpty())
        throw BackupFout(QStringLiteral("Bestanden verzamelen"),
                         QStringLiteral("Geen bestanden gevonden in ") + dataMap);

    // The databases are read through the engine, so committed rows still in the log come along.
    for (int i = 0; i < items.size(); ++i) {
        ArchiefItem& item = items[i];
        if (QFileInfo(item.naam).fileName() == QLatin1String(rix::db::Database::FileName)) {
            // The databases of all companies share one file name, so the index keeps their copies
            // apart.
            const QString kopie = werk.filePath(QString::number(i) + QStringLiteral(".sqlite"));
            QString fout;
            if (!rix::data::copyDatabaseFile(item.bestand, kopie, &fout))
                throw BackupFout(QStringLiteral("Momentopname van de database"),
                                 item.bestand + QStringLiteral(": ") + fout);
            // From here on the item means the copy. The size check after writing compares with
            // this file, which no longer changes, and not with the live database.
            item.bestand = kopie;
        }
        if (voortgang)
            voortgang();
    }
    {
        QFile m(werk.filePath(ManifestNaam));
        // The flush brings the text to the file before schrijfZip reads it by name, and lets a
        // full disk show up here.
        if (!m.open(QIODevice::WriteOnly) || m.write(manifest(o)) < 0 || !m.flush())
            throw BackupFout(QStringLiteral("Momentopname van de database"), m.errorString());
    }
    // Added after the sorting and the loop, so it is the first entry of the archive and counts as
    // no progress step.
    items.prepend({ManifestNaam, werk.filePath(ManifestNaam)});

    BackupResultaat r;
    r.archief = QDir(doelMap).filePath(archiefNaam(o.soort, o.bedrijf));
    // Written beside the target, so a half-written archive never carries the final name and the
    // rename stays on one drive.
    const QString deel = r.archief + QStringLiteral(".part");
    QString fout;
    if (!schrijfZip(deel, items, &fout)) {
        verwijder(deel);
        throw BackupFout(QStringLiteral("Archief schrijven"), deel + QStringLiteral(": ") + fout);
    }
    QList<ArchiefInhoud> gelezen;
    // Reading back proves that the archive can be read from the drive to its end. Count, names and
    // sizes are compared next, each with its own reason.
    bool gelijk = leesZip(deel, &gelezen, &fout);
    if (gelijk && gelezen.size() != items.size()) {
        gelijk = false;
        fout = QStringLiteral("het archief heeft %1 bestanden in plaats van %2")
                   .arg(gelezen.size())
                   .arg(items.size());
    }
    // Entry i is compared with item i, which relies on schrijfZip keeping the order. The loop
    // stops at the first difference, so fout names that one.
    for (int i = 0; gelijk && i < items.size(); ++i)
        if (gelezen[i].naam != items[i].naam ||
            gelezen[i].grootte != QFileInfo(items[i].bestand).size()) {
            gelijk = false;
            fout = items[i].naam + QStringLiteral(" wijkt af in het archief");
        }
    if (!gelijk) {
        verwijder(deel);
        throw BackupFout(QStringLiteral("Archief teruglezen"), fout);
    }
    if (!hernoem(deel, r.archief, &fout)) {
        verwijder(deel);
        throw BackupFout(QStringLiteral("Archief hernoemen"), fout);
    }

    const QString backups = rix::sys::Paths::backupFolder();
    // The folder is made even when station A then gets no copy.
    if (!QDir().mkpath(backups))
        throw BackupFout(QStringLiteral("Map Backups aanmaken"), backups);
    if (!maaktKopie(o.station))
        return r;
    const QString kopie = QDir(backups).filePath(kopieNaam(o.soort, o.bedrijf, o.moment));
    const QString kopieDeel = kopie + QStringLiteral(".part");
    // QFile::copy does not overwrite, so a .part file left by an earlier run would make it fail.
    QFile::remove(kopieDeel);
    QFile bron(r.archief);
    if (!bron.copy(kopieDeel)) {
        const QString reden = bron.errorString();
        verwijder(kopieDeel);
        throw BackupFout(QStringLiteral("Kopie maken"), kopieDeel + QStringLiteral(": ") + reden);
    }
    if (!hernoem(kopieDeel, kopie, &fout)) {
        verwijder(kopieDeel);
        throw BackupFout(QStringLiteral("Kopie maken"), fout);
    }
    // Set only once the copy has its final name; backupGemaaktMelding leaves out the line when it
    // is empty.
    r.kopie = kopie;
    return r;
}

QString backupGemaaktMelding(const BackupResultaat& r)
{
    QString t = QStringLiteral("De back-up is gemaakt in:\r") + r.archief;
    if (!r.kopie.isEmpty())
        t += QStringLiteral("\rKopie: ") + r.kopie;
    return t;
}

bool isDiskettestation(QChar letter)
{
    const QChar l = letter.toUpper();
    return l == u'A' || l == u'B';
}

// Gives the reason for refusing, or an empty string when the folder may be emptied. Callers must
// ask this before leegmaken, which does no check of its own.
QString leegmakenGeweigerd(const QString& map)
{
    const QFileInfo f(map);
    if (map.isEmpty() || !f.isDir())
        return QStringLiteral("De map ") + map + QStringLiteral(" bestaat niet.");
    // Links and ".." are resolved first, so another spelling of a protected folder is recognised
    // as well.
    const QString pad = f.canonicalFilePath();
    // True when the other folder is pad itself or lies below it. The added slash keeps /opt/ri
    // from matching /opt/rix.
    const auto binnen = [&pad](const QString& ander) {
        const QString a = QFileInfo(ander).canonicalFilePath();
        return !a.isEmpty() && (a == pad || a.startsWith(pad + u'/'));
    };
    const QString basis = QFileInfo(rix::sys::Paths::baseFolder()).canonicalFilePath();
    // The root is compared by itself, because pad plus a slash would be "//" and match nothing.
    // With the installation in /opt/rix, both /opt and /opt/rix/data are refused, one for
    // containing it and one for lying in it. Of the home folder only the folder itself is refused,
    // not what is below it.
    if (pad == QLatin1String("/") || pad == QFileInfo(QDir::homePath()).canonicalFilePath() ||
        binnen(rix::sys::Paths::baseFolder()) || (!basis.isEmpty() && pad.startsWith(basis + u'/')))
        return QStringLiteral("De map ") + pad +
               QStringLiteral(" wordt niet leeggemaakt: het is geen diskette.");
    return QString();
}

QStringList teLegen(const QString& map)
{
    // Files directly in the folder only; subfolders and their contents are left alone.
    return QDir(map).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

QString LeegmakenVraag(const QString& map, int aantal)
{
    return QStringLiteral("Alle %1 bestanden in %2 worden verwijderd.\rWilt u doorgaan?")
        .arg(aantal)
        .arg(QDir::toNativeSeparators(map));
}

QStringList leegmaken(const QString& map)
{
    const QDir dir(map);
    // The result of each removal is not looked at; the folder is read again instead. The list
    // returned holds files that would not go as well as subfolders, and is empty when the folder
    // is.
    for (const QString& naam : teLegen(map))
        QFile::remove(dir.filePath(naam));
    return dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDir::Name);
}

QString LeegmakenBlijft(const QStringList& blijft)
{
    return QStringLiteral("Niet verwijderd:\r") + blijft.join(u'\r');
}

} // namespace rix::maintenance
