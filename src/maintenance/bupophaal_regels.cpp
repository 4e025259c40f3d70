/*
 * Lists the archives a drive offers, reads what an archive says it holds, and puts it back over
 * one company or over the whole data folder. Both restores follow one path: read the manifest,
 * unpack into a staging folder inside the data folder, check the databases there, and only then
 * swap by renaming, with the old data moved to Backups/Herstel. Exclusive claims on the companies
 * are held during the swap. A failing step undoes the renames made so far and throws HerstelFout.
 * On a database server the company's database is swapped by renaming too, before its folder.
 */
#include "maintenance/bupophaal_regels.h"

#include "data/bedrijfsgebruik.h"
#include "data/bedrijfsmappen.h"
#include "maintenance/backuparchief.h"
#include "maintenance/bupmaak_regels.h"
#include "maintenance/pggereedschap.h"
#include "platform/db/backend.h"
#include "platform/db/catalogue.h"
#include "platform/db/database.h"
#include "platform/sys/clock.h"
#include "platform/sys/paths.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <system_error>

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

// Cuts at the first dot, not the last: "12.zip" and "12.oud.zip" both give "12". A name without a
// dot comes back whole.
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

// An empty result means the file is not offered. "7.zip" becomes "Bakkerij  (bedrijf 7)" when the
// lookup knows the name and "Onbekend   (bedrijf 7)" when it does not; a dated copy such as
// "RixBackup7-....zip" has no integer before the dot and drops out.
QString BackupDescription(const QString& bestandsnaam, const BedrijfsNaamOpzoeken& naam)
{
    if (isVolledig(bestandsnaam))
        return QStringLiteral("Volledige backup");
    const QString nummer = NameBeforeDot(bestandsnaam);
    if (!IsIntegerText(nummer))
        return QString();
    // The lookup may be an empty function; calling that would throw std::bad_function_call, so it
    // counts as a name not found.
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

// The full backup never asks this, because its companies go back under their own numbers.
bool vraagtAnderBedrijf(const BackupInhoud& inhoud, int bedrijfsNummer)
{
    return !inhoud.volledig && inhoud.bedrijf != bedrijfsNummer;
}

bool stationKlaar(QChar letter)
{
    // An unknown letter gives an empty path, which is refused here along with a missing or
    // unreadable folder.
    const QString map = stationsMap(letter);
    const QFileInfo f(map);
    return !map.isEmpty() && f.isDir() && f.isReadable();
}

// The base class is initialised first, so the what() text is built from both strings before they
// are moved into the members.
HerstelFout::HerstelFout(QString stap, QString reden)
    : std::runtime_error((stap + QStringLiteral(": ") + reden).toStdString()),
      stap_(std::move(stap)), reden_(std::move(reden))
{
}

// The text promises that nothing was changed, so code that throws this after a swap has begun must
// undo the swap first.
QString HerstelFout::melding() const
{
    return QStringLiteral("De back-up is niet teruggezet; er is niets gewijzigd.\rStap: ") + stap_ +
           u'\r' + reden_;
}

namespace
{

const QString StapArchief = QStringLiteral("Archief lezen");
const QString StapInGebruik = QStringLiteral("Bedrijf vrijmaken");
const QString StapUitpakken = QStringLiteral("Archief uitpakken");
const QString StapControle = QStringLiteral("Back-up controleren");
const QString StapVervangen = QStringLiteral("Gegevens vervangen");

bool isVolledigNaam(const QString& bestandsnaam)
{
    return bestandsnaam.compare(QLatin1String("Rixback.zip"), Qt::CaseInsensitive) == 0;
}

// A folder name that is a company number in its decimal form ("12", not "012").
int bedrijfsMap(const QString& naam)
{
    bool ok = false;
    const int n = naam.toInt(&ok);
    return ok && n >= 1 && QString::number(n) == naam ? n : 0;
}

// The first three suffixes are SQLite's write-ahead log, its shared memory index and its rollback
// journal; the other two names are lock files.
bool zijbestand(const QString& naam)
{
    return naam.endsWith(QLatin1String("-wal")) || naam.endsWith(QLatin1String("-shm")) ||
           naam.endsWith(QLatin1String("-journal")) || naam == QLatin1String("rix.lock") ||
           naam == QLatin1String(rix::db::Database::LockFileName);
}

// Moves a file or a whole folder in one step, without copying, so both paths must lie on the same
// file system. On success *fout stays untouched; callers depend on that when they test the text
// for emptiness instead of the result.
bool hernoem(const QString& van, const QString& naar, QString* fout)
{
    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(QFile::encodeName(van).toStdString()),
                            std::filesystem::path(QFile::encodeName(naar).toStdString()), ec);
    if (ec && fout)
        *fout = van + QStringLiteral(" -> ") + naar + QStringLiteral(": ") +
                QString::fromLocal8Bit(ec.message().c_str());
    return !ec;
}

// Engine side files never come from an archive: a stray log beside a database would be
// replayed into it on opening.
void verwijderZijbestanden(const QString& map)
{
    // Hidden and system files are included, since the iterator would otherwise pass over names
    // that start with a dot.
    QDirIterator it(map, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        if (zijbestand(QFileInfo(f).fileName()))
            QFile::remove(f);
    }
}

// The catalogue's tables of the kind (a company's or the register's) the set lacks.
QStringList missendeTabellen(const QSet<QString>& tabellen, bool register_)
{
    QStringList missend;
    for (const rix::db::TableDef* def : rix::db::Catalogue::all())
        if (!def->workTable && def->perCompany != register_ &&
            !tabellen.contains(def->name.toLower()))
            missend << def->name;
    missend.sort(Qt::CaseInsensitive);
    return missend;
}

// A database that lacks tables is no company (or register) of ours: said so, with a few names.
QString geenAdministratie(const QString& database, const QStringList& missend, bool register_)
{
    constexpr qsizetype Genoemd = 3;
    const QString soort = register_ ? QStringLiteral(" is geen bedrijvenregister van RIX: ")
                                    : QStringLiteral(" is geen bedrijf van RIX: ");
    if (missend.size() == 1)
        return database + soort + QStringLiteral("de tabel ") + missend.first() +
               QStringLiteral(" ontbreekt");
    const QString namen = missend.mid(0, Genoemd).join(QStringLiteral(", "));
    return database + soort + QStringLiteral("de tabellen ") + namen +
           (missend.size() > Genoemd ? QStringLiteral(" en %1 andere").arg(missend.size() - Genoemd)
                                     : QString()) +
           QStringLiteral(" ontbreken");
}

// Checks an SQLite database outside the program's connections: the engine's integrity check
// says "ok" and every table of the catalogue's kind is there. The engine's own texts are
// English and technical; the reasons are said in the program's words.
void controleerDatabase(const QString& bestand, bool register_)
{
    if (!QFileInfo(bestand).isFile())
        throw HerstelFout(StapControle, bestand + QStringLiteral(" ontbreekt in de back-up"));
    // A fresh name for each check keeps this connection apart from the program's own; QSqlDatabase
    // would replace an existing connection of the same name.
    const QString verbinding = QStringLiteral("rix_herstel_") + QUuid::createUuid().toString();
    const QString onleesbaar =
        bestand + QStringLiteral(" is geen database van RIX of is beschadigd");
    // Errors are collected here and thrown only after the connection is removed, so that a failed
    // check leaves no registered connection behind.
    QString fout;
    {
        QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), verbinding);
        c.setDatabaseName(bestand);
        // Read-only, so the check neither alters the unpacked file nor creates an empty database
        // where opening fails.
        c.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!c.open()) {
            fout = onleesbaar;
        } else {
            QSqlQuery q(c);
            // SQLite answers with the single row "ok" for a sound database and with descriptions
            // of the damage otherwise, so the first row decides.
            if (!q.exec(QStringLiteral("PRAGMA integrity_check")) || !q.next())
                fout = onleesbaar;
            else if (q.value(0).toString() != QLatin1String("ok"))
                fout = bestand + QStringLiteral(": de database is beschadigd");
            QSet<QString> tabellen;
            if (fout.isEmpty()) {
                if (q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")))
                    while (q.next())
                        tabellen.insert(q.value(0).toString().toLower());
                else
                    fout = onleesbaar;
            }
            // The test on fout matters: after an earlier error the set is empty or incomplete, and
            // every table would be reported missing in place of the real cause.
            if (const QStringList missend = missendeTabellen(tabellen, register_);
                fout.isEmpty() && !missend.isEmpty())
                fout = geenAdministratie(bestand, missend, register_);
            // The query lets go of the connection before it is closed. The block around it ends
            // the life of c as well, because removeDatabase requires that no query or connection
            // object still uses the name.
            q = QSqlQuery();
        }
        c.close();
    }
    QSqlDatabase::removeDatabase(verbinding);
    if (!fout.isEmpty())
        throw HerstelFout(StapControle, fout);
}

// Goes down to whole seconds, so two restores within the same second get the same name; the
// callers check whether the safety folder already exists.
QString tijdstempel()
{
    return rix::sys::Clock::now().toString(QStringLiteral("yyyyMMdd-HHmmss"));
}

QString herstelMap()
{
    return QDir(rix::sys::Paths::backupFolder()).filePath(QStringLiteral("Herstel"));
}

// Extracts the archive into a fresh staging folder: only the files a backup of this kind
// holds, and no more bytes than the disk can spare.
void pakUitNaar(const QString& archief, const QString& staging, BackupSoort soort)
{
    // Whatever an interrupted earlier run left in the staging folder goes first, or its files
    // would be mixed with those of this archive.
    QDir(staging).removeRecursively();
    QString fout;
    UitpakRegels regels;
    regels.lid = [soort](const QString& naam) { return hoortInBackup(soort, naam); };
    if (!pakUit(archief, staging, &fout, regels)) {
        QDir(staging).removeRecursively();
        throw HerstelFout(StapUitpakken, fout);
    }
    // The manifest describes the archive and is no part of the data; left here it would move into
    // the company or data folder with the rest.
    QFile::remove(QDir(staging).filePath(ManifestNaam));
    verwijderZijbestanden(staging);
}

// Renames a database on the server and returns whether that worked. A connection that cannot be
// opened is reported through fout as well, not thrown, so callers can go on with their rollback.
bool hernoemDatabase(const QString& van, const QString& naar, QString* fout)
{
    const QString naam = QStringLiteral("rix_herstel_") + QUuid::createUuid().toString();
    bool ok = false;
    {
        QSqlDatabase c;
        try {
            // PostgreSQL does not rename the database a session is connected to, so the connection
            // goes to the "postgres" database instead. The rename also fails while other sessions
            // are using the database.
            rix::db::openServerConnection(c, naam, QStringLiteral("postgres"));
            QSqlQuery q(c);
            const rix::db::Backend& b = rix::db::Backend::current();
            // Database names cannot be passed as bound values in this statement, hence the quoting
            // by the backend.
            ok = q.exec(QStringLiteral("ALTER DATABASE %1 RENAME TO %2")
                            .arg(b.quoteName(van), b.quoteName(naar)));
            if (!ok && fout)
                *fout = van + QStringLiteral(" -> ") + naar + QStringLiteral(": ") +
                        q.lastError().databaseText();
        } catch (const rix::db::DatabaseError& e) {
            if (fout)
                *fout = QString::fromUtf8(e.what());
        }
        c.close();
    }
    QSqlDatabase::removeDatabase(naam);
    return ok;
}

// Checks a restored server database: every table of the catalogue's kind is there.
void controleerServerDatabase(const QString& database, bool register_)
{
    const QString naam = QStringLiteral("rix_herstel_") + QUuid::createUuid().toString();
    QString fout;
    {
        QSqlDatabase c;
        try {
            rix::db::openServerConnection(c, naam, database);
            QSqlQuery q(c);
            QSet<QString> tabellen;
            if (q.exec(QStringLiteral("SELECT tablename FROM pg_tables WHERE schemaname = "
                                      "'public'")))
                while (q.next())
                    tabellen.insert(q.value(0).toString().toLower());
            else
                fout = database + QStringLiteral(": ") + q.lastError().databaseText();
            if (const QStringList missend = missendeTabellen(tabellen, register_);
                fout.isEmpty() && !missend.isEmpty())
                fout = geenAdministratie(database, missend, register_);
        } catch (const rix::db::DatabaseError& e) {
            fout = database + QStringLiteral(": ") + QString::fromUtf8(e.what());
        }
        c.close();
    }
    QSqlDatabase::removeDatabase(naam);
    if (!fout.isEmpty())
        throw HerstelFout(StapControle, fout);
}

// The dump restored into a new database made as the layer makes them, and checked; its name.
QString zetDumpTerug(const PgGereedschap& pg, const QString& dump, const QString& doelDb,
                     bool register_)
{
    if (!QFileInfo(dump).isFile())
        throw HerstelFout(StapControle, ServerDump + QStringLiteral(" ontbreekt in de back-up"));
    // PostgreSQL limits names to 63 bytes. The current database keeps its own name and content
    // while the dump is restored beside it.
    const QString staging = (doelDb + QStringLiteral("_nieuw")).left(63);
    try {
        // Dropped before it is created, so that a staging database left by an interrupted restore
        // does not block the name.
        rix::db::dropServerDatabase(staging);
        rix::db::createServerDatabase(staging);
    } catch (const std::exception& e) {
        throw HerstelFout(QStringLiteral("Database terugzetten"), QString::fromUtf8(e.what()));
    }
    QString fout;
    try {
        if (!pgRestore(pg, dump, staging, &fout))
            throw HerstelFout(QStringLiteral("Database terugzetten"), fout);
        controleerServerDatabase(staging, register_);
    } catch (...) {
        // A failure to drop is swallowed, so that the rethrow below passes on the error that made
        // the restore fail. The caller gets a name, and with it the duty to drop or rename the
        // database, only on success.
        try {
            rix::db::dropServerDatabase(staging);
        } catch (const std::exception&) {
        }
        throw;
    }
    return staging;
}

} // namespace

// Reads the manifest and refuses an archive whose kind, company number or engine does not fit,
// before anything is unpacked.
BackupInhoud leesBackupInhoud(const QString& archief)
{
    QByteArray tekst;
    QString fout;
    bool ontbreekt = false;
    if (!leesItem(archief, ManifestNaam, &tekst, &fout, &ontbreekt))
        throw HerstelFout(StapArchief,
                          ontbreekt ? archief + QStringLiteral(" is geen back-up van RIX (") +
                                          ManifestNaam + QStringLiteral(" ontbreekt)")
                                    : fout);
    QString soort;
    QString bedrijfTekst;
    BackupInhoud inhoud;
    // Lines without "=" are skipped, such as a section header. Keys are compared in lower case and
    // values as they stand, and when a key occurs twice the last one counts.
    for (const QByteArray& ruw : tekst.split('\n')) {
        const QString regel = QString::fromUtf8(ruw).trimmed();
        const qsizetype is = regel.indexOf(u'=');
        if (is < 0)
            continue;
        const QString sleutel = regel.left(is).trimmed().toLower();
        const QString waarde = regel.mid(is + 1).trimmed();
        if (sleutel == QLatin1String("soort"))
            soort = waarde;
        else if (sleutel == QLatin1String("bedrijf")) {
            bedrijfTekst = waarde;
            // Text that is no number becomes 0, which the test for at least 1 below rejects; the
            // raw text is kept for the message.
            inhoud.bedrijf = waarde.toInt();
        } else if (sleutel == QLatin1String("naam"))
            inhoud.naam = waarde;
        else if (sleutel == QLatin1String("engine"))
            inhoud.engine = waarde;
    }
    inhoud.volledig = soort == QLatin1String("Alle bedrijven");
    const bool bedrijf = soort == QLatin1String("Bedrijf") && inhoud.bedrijf >= 1;
    const QString naam = QFileInfo(archief).fileName();
    // Comes before the general test so that a company archive with a bad number is told apart from
    // an archive of the wrong kind.
    if (!isVolledigNaam(naam) && soort == QLatin1String("Bedrijf") && !bedrijf)
        throw HerstelFout(StapArchief, naam + QStringLiteral(": het bedrijfsnummer \"") +
                                           bedrijfTekst + QStringLiteral("\" in ") + ManifestNaam +
                                           QStringLiteral(" is geen geldig bedrijfsnummer"));
    // File name and manifest must agree: "Rixback.zip" has to say "Alle bedrijven", and any other
    // name has to say "Bedrijf" with a valid number. The number in the file name is not compared
    // with the manifest's; vraagtAnderBedrijf deals with the company.
    if (isVolledigNaam(naam) ? !inhoud.volledig : !bedrijf)
        throw HerstelFout(StapArchief,
                          naam + QStringLiteral(" is geen back-up van de verwachte soort (") +
                              (soort.isEmpty() ? QStringLiteral("onbekend") : soort) + u')');
    const QString hier =
        rix::db::Backend::onServer() ? QStringLiteral("postgresql") : QStringLiteral("sqlite");
    // A dump cannot replace an SQLite file or the other way round. A manifest without an engine
    // line has an empty value here and is refused too.
    if (inhoud.engine.compare(hier, Qt::CaseInsensitive) != 0)
        throw HerstelFout(StapArchief, naam + QStringLiteral(" is gemaakt met de database ") +
                                           inhoud.engine +
                                           QStringLiteral(", dit programma werkt met ") + hier);
    if (inhoud.volledig) {
        QList<ArchiefInhoud> namen;
        if (!leesZip(archief, &namen, &fout))
            throw HerstelFout(StapArchief, fout);
        QSet<int> gezien;
        // The company numbers come from the entries themselves: "12/rix.sqlite" and "12/rix.log"
        // together add 12 once. The slash is required so that a top-level file called "12" does
        // not pass for a company.
        for (const ArchiefInhoud& a : namen)
            if (const int n = bedrijfsMap(a.naam.section(u'/', 0, 0));
                n && a.naam.contains(u'/') && !gezien.contains(n)) {
                gezien.insert(n);
                inhoud.bedrijven << n;
            }
        // Sorted as numbers, so company 2 is listed before company 10 in the question.
        std::sort(inhoud.bedrijven.begin(), inhoud.bedrijven.end());
    }
    return inhoud;
}

// Here bedrijf is the company that will be overwritten, which may differ from the one the archive
// came from.
QString HerstelVraag(const QString& bestandsnaam, const BackupInhoud& inhoud, int bedrijf,
                     const QString& bedrijfsNaam)
{
    if (inhoud.volledig) {
        QStringList nummers;
        for (int n : inhoud.bedrijven)
            nummers << QString::number(n);
        return QStringLiteral("De volledige back-up ") + bestandsnaam +
               QStringLiteral(
                   " vervangt het bedrijvenregister, de sjabloonadministratie (Default)") +
               (nummers.isEmpty()
                    ? QString()
                    : QStringLiteral(" en de bedrijven ") + nummers.join(QStringLiteral(", "))) +
               QStringLiteral(".\rAndere bedrijven blijven staan. De huidige gegevens worden "
                              "bewaard in Backups/Herstel.\rWilt u doorgaan?");
    }
    // The origin is named only when it differs: an archive of company 3 restored over 5 reads "van
    // bedrijf 3 ... vervangt alle gegevens van bedrijf 5".
    const QString ander =
        inhoud.bedrijf == bedrijf
            ? QString()
            : QStringLiteral(" van bedrijf ") + QString::number(inhoud.bedrijf) +
                  (inhoud.naam.isEmpty() ? QString() : QStringLiteral(" (") + inhoud.naam + u')');
    return QStringLiteral("De back-up ") + bestandsnaam + ander +
           QStringLiteral(" vervangt alle gegevens van bedrijf ") + QString::number(bedrijf) +
           (bedrijfsNaam.isEmpty() ? QString() : QStringLiteral(" (") + bedrijfsNaam + u')') +
           QStringLiteral(".\rDe huidige gegevens worden bewaard in Backups/Herstel.\rWilt u "
                          "doorgaan?");
}

QString hersteldMelding(const HerstelResultaat& r)
{
    QString t = QStringLiteral("De back-up is teruggezet.\rDe vorige gegevens zijn bewaard in:\r") +
                r.veiligheidskopie;
    if (!r.heropend)
        t += QStringLiteral("\rKies een bedrijf om verder te werken.");
    return t;
}

// Replaces one company's folder, and on a server its database, with the archive's content. The
// number given decides the target, not the one in the manifest, and the target folder need not
// exist yet.
HerstelResultaat herstelBedrijf(const QString& archief, int bedrijf, const QString& dataMap)
{
    const bool server = rix::db::Backend::onServer();
    const PgGereedschap pg = server ? PgGereedschap::zoek() : PgGereedschap();
    // The server tools are looked for first, so that a workstation without them stops before
    // anything is claimed or unpacked.
    if (QString fout; server && !pg.klaar(&fout))
        throw HerstelFout(QStringLiteral("Hulpprogramma's van de databaseserver"), fout);
    const BackupInhoud inhoud = leesBackupInhoud(archief);
    if (inhoud.volledig)
        throw HerstelFout(StapArchief, archief + QStringLiteral(" is een volledige back-up"));
    const QDir data(dataMap);
    const QString nummer = QString::number(bedrijf);
    const QString doel = data.filePath(nummer);
    std::unique_ptr<rix::data::CompanyUse> gebruik = rix::data::makeCompanyUse(dataMap);
    // Held from here until the release at the end, so that no other program opens the company
    // while its folder is being swapped; leaving by an exception ends it through its destructor.
    rix::data::ExclusiveClaim claim(*gebruik, bedrijf);
    if (!claim.held())
        throw HerstelFout(
            StapInGebruik,
            QStringLiteral("Bedrijf %1 is in gebruik in een ander RIX-programma.").arg(bedrijf));

    // Inside the data folder, so that the final step can be a rename on the same file system. The
    // leading dot keeps it from being taken for a company folder.
    const QString staging = data.filePath(QStringLiteral(".herstel-") + nummer);
    const auto opruimen = [&staging] { QDir(staging).removeRecursively(); };
    pakUitNaar(archief, staging, BackupSoort::HuidigBedrijf);
    // a company archive holds the folder's plain files only
    if (!QDir(staging).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty()) {
        opruimen();
        throw HerstelFout(StapControle, archief + QStringLiteral(" bevat mappen"));
    }
    // On a server the dump goes into a database beside the current one, which it replaces below.
    QString stagingDb;
    const QString doelDb = server ? rix::db::serverDatabaseName(doel) : QString();
    try {
        if (server) {
            const QString dump = QDir(staging).filePath(ServerDump);
            // Set only when the dump was restored and checked; on failure zetDumpTerug drops its
            // own database and the name stays empty.
            stagingDb = zetDumpTerug(pg, dump, doelDb, false);
            // The database now holds the content, so the dump should not move into the company
            // folder with the logs.
            QFile::remove(dump);
        } else {
            controleerDatabase(QDir(staging).filePath(QLatin1String(rix::db::Database::FileName)),
                               false);
        }
    } catch (...) {
        opruimen();
        throw;
    }
    // Drops whatever database stagingDb names at the time of the call. It works by reference, so
    // clearing the name turns this cleanup off.
    const auto dbOpruimen = [&stagingDb] {
        if (!stagingDb.isEmpty())
            try {
                rix::db::dropServerDatabase(stagingDb);
            } catch (const std::exception&) {
            }
    };

    HerstelResultaat r;
    r.veiligheidskopie = QDir(herstelMap()).filePath(nummer + u'-' + tijdstempel());
    QString fout;
    QString bewaardDb;
    if (server) {
        // the current database is kept under a dated name, the restored one takes its place
        bewaardDb = (doelDb + QStringLiteral("_herstel_") + tijdstempel().remove(u'-')).left(63);
        const bool had = rix::db::serverDatabaseExists(doelDb);
        // Two renames: the current database steps aside, if there is one, and the restored one
        // takes its name. The second is tried only if the first succeeded or was not needed.
        if ((had && !hernoemDatabase(doelDb, bewaardDb, &fout)) ||
            !hernoemDatabase(stagingDb, doelDb, &fout)) {
            QString terug;
            // If the name is free, the first rename worked and the second failed, so the old
            // database gets its name back. If the first one failed, the old database is still in
            // place.
            if (had && !rix::db::serverDatabaseExists(doelDb))
                hernoemDatabase(bewaardDb, doelDb, &terug);
            dbOpruimen();
            opruimen();
            throw HerstelFout(StapVervangen, fout + (terug.isEmpty() ? QString() : u'\r' + terug));
        }
        if (!had)
            bewaardDb.clear();
        // The restored database is now the live one under doelDb; without this a later dbOpruimen
        // would still be aimed at the staging name.
        stagingDb.clear();
    }
    // a failure below puts the server's database back as well
    const auto dbTerug = [&] {
        if (bewaardDb.isEmpty())
            return;
        QString terug;
        // The restored database has to give up the name before the kept one can take it back. Its
        // new name goes into stagingDb, so that dbOpruimen drops it afterwards.
        if (hernoemDatabase(doelDb, stagingDb = doelDb + QStringLiteral("_mislukt"), &terug))
            hernoemDatabase(bewaardDb, doelDb, &terug);
        dbOpruimen();
    };
    const bool bestond = QFileInfo(doel).exists();
    if (bestond) {
        // Only the parent folder is created here, because the rename itself brings the dated
        // folder into being. A name already in use is refused so that an earlier safety copy is
        // not touched.
        if (QFileInfo::exists(r.veiligheidskopie))
            fout = r.veiligheidskopie + QStringLiteral(" bestaat al");
        else if (!QDir().mkpath(herstelMap()))
            fout = herstelMap() + QStringLiteral(": map kan niet worden gemaakt");
        else
            hernoem(doel, r.veiligheidskopie, &fout);
        if (!fout.isEmpty()) {
            dbTerug();
            opruimen();
            throw HerstelFout(StapVervangen, fout);
        }
    }
    if (!hernoem(staging, doel, &fout)) {
        QString terug;
        // The old folder returns to its place when the new one could not take it; if that fails as
        // well, both reasons go into the message.
        if (bestond && !hernoem(r.veiligheidskopie, doel, &terug))
            fout += u'\r' + terug;
        dbTerug();
        opruimen();
        throw HerstelFout(StapVervangen, fout);
    }
    // Without an earlier folder nothing was moved aside, so no path may be reported to the user.
    if (!bestond)
        r.veiligheidskopie.clear();
    if (!bewaardDb.isEmpty())
        r.veiligheidskopie += (r.veiligheidskopie.isEmpty() ? QString() : QStringLiteral("\r")) +
                              QStringLiteral("database ") + bewaardDb;
    // Released only when folder and database are both in place. The result decides whether
    // hersteldMelding asks the user to choose a company.
    r.heropend = claim.release();
    return r;
}

// Replaces the register, Default and the archive's companies as one whole; companies that are not
// in the archive stay as they are. The callbacks may be empty. Once sluitRegister has run, the
// steps below collect their errors in fout instead of throwing, so that openRegister is reached
// after a failed swap too.
HerstelResultaat herstelVolledig(const QString& archief, const QString& dataMap,
                                 const std::function<void()>& sluitRegister,
                                 const std::function<void()>& openRegister)
{
    // every workstation keeps the server's register open, so it cannot be swapped there
    if (rix::db::Backend::onServer())
        throw HerstelFout(StapArchief, QStringLiteral("Een volledige back-up wordt op de "
                                                      "databaseserver niet in één keer "
                                                      "teruggezet; zet de bedrijven een voor een "
                                                      "terug."));
    const BackupInhoud inhoud = leesBackupInhoud(archief);
    if (!inhoud.volledig)
        throw HerstelFout(StapArchief, archief + QStringLiteral(" is geen volledige back-up"));
    const QDir data(dataMap);
    const QString staging = data.filePath(QStringLiteral(".herstel-volledig"));
    const auto opruimen = [&staging] { QDir(staging).removeRecursively(); };
    pakUitNaar(archief, staging, BackupSoort::AlleBedrijven);

    // What is swapped: the top-level files, Default and the company folders of the archive.
    const QDir st(staging);
    QStringList delen;
    try {
        for (const QFileInfo& f :
             st.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name)) {
            const QString naam = f.fileName();
            // Folders are limited to Default and company numbers, and each must hold a sound
            // company database. One bad company stops the entire restore while the current data is
            // still untouched.
            if (f.isDir() && naam != QLatin1String("Default") && !bedrijfsMap(naam))
                throw HerstelFout(StapControle,
                                  naam + QStringLiteral(": onverwachte map in de back-up"));
            if (f.isDir())
                controleerDatabase(
                    QDir(f.filePath()).filePath(QLatin1String(rix::db::Database::FileName)), false);
            delen << naam;
        }
        controleerDatabase(st.filePath(QLatin1String(rix::db::Database::FileName)), true);
        // The loop checks Default only if it is there, so its absence needs a test of its own.
        if (!delen.contains(QStringLiteral("Default")))
            throw HerstelFout(StapControle, QStringLiteral("Default ontbreekt in de back-up"));
    } catch (...) {
        opruimen();
        throw;
    }

    // No program may have any company open while the register and companies change under it.
    std::unique_ptr<rix::data::CompanyUse> gebruik = rix::data::makeCompanyUse(dataMap);
    // Claims cover the archive's companies and those already on disk: with 2 and 5 in the archive
    // and 5 and 7 in the data folder, 2, 5 and 7 are claimed. Company 7 is not replaced, but the
    // register it is listed in is.
    QSet<int> nummers(inhoud.bedrijven.begin(), inhoud.bedrijven.end());
    for (const QString& naam : data.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (const int n = bedrijfsMap(naam))
            nummers.insert(n);
    QList<int> volgorde(nummers.begin(), nummers.end());
    // The set has no order of its own; sorted, the lowest company in use is the one the message
    // names.
    std::sort(volgorde.begin(), volgorde.end());
    std::vector<std::unique_ptr<rix::data::ExclusiveClaim>> claims;
    for (int n : volgorde) {
        claims.push_back(std::make_unique<rix::data::ExclusiveClaim>(*gebruik, n));
        if (!claims.back()->held()) {
            claims.clear();
            opruimen();
            throw HerstelFout(StapInGebruik, QStringLiteral("Bedrijf %1 is in gebruik in een ander "
                                                            "RIX-programma.")
                                                 .arg(n));
        }
    }

    HerstelResultaat r;
    r.veiligheidskopie = QDir(herstelMap()).filePath(QStringLiteral("volledig-") + tijdstempel());
    QString fout;
    // This folder is created itself, unlike in herstelBedrijf, because the parts are moved into it
    // one by one. The test comes first since mkpath also succeeds on a folder that already exists.
    if (QFileInfo::exists(r.veiligheidskopie))
        fout = r.veiligheidskopie + QStringLiteral(" bestaat al");
    else if (!QDir().mkpath(r.veiligheidskopie))
        fout = r.veiligheidskopie + QStringLiteral(": map kan niet worden gemaakt");
    if (!fout.isEmpty()) {
        claims.clear();
        opruimen();
        throw HerstelFout(StapVervangen, fout);
    }
    if (sluitRegister)
        sluitRegister();
    // Folders and plain files: the current one aside, the restored one in. The register is
    // open in every program, so it is written over through the engine, last, and its
    // previous content kept as a copy. All undone in reverse on a failure.
    struct Zet {
        QString van, naar;
    };
    // Each finished rename in the order it was made. Company 5 adds two entries: its current
    // folder to the safety folder, then its staged folder into place.
    QList<Zet> gedaan;
    const QString registerNaam = QLatin1String(rix::db::Database::FileName);
    for (const QString& deel : delen) {
        if (deel == registerNaam)
            continue;
        const QString huidig = data.filePath(deel);
        const QString opzij = QDir(r.veiligheidskopie).filePath(deel);
        // exists() follows links and is false for one whose target is gone, yet such a link still
        // occupies the name, so it is moved aside too.
        if (QFileInfo::exists(huidig) || QFileInfo(huidig).isSymLink()) {
            if (!hernoem(huidig, opzij, &fout))
                break;
            gedaan.append({huidig, opzij});
        }
        if (!hernoem(st.filePath(deel), huidig, &fout))
            break;
        gedaan.append({st.filePath(deel), huidig});
    }
    if (fout.isEmpty()) {
        const QString huidig = data.filePath(registerNaam);
        const QString opzij = QDir(r.veiligheidskopie).filePath(registerNaam);
        QString reden;
        // The copy has to succeed before the overwrite is tried, because it holds the only
        // previous content of the register.
        if (!rix::data::copyDatabaseFile(huidig, opzij, &reden) ||
            !rix::data::overwriteDatabaseFile(st.filePath(registerNaam), huidig, &reden))
            fout = huidig + QStringLiteral(": ") + reden;
    }
    if (!fout.isEmpty()) {
        QString terug;
        // Backwards, because the restored part must leave its place, back into staging, before the
        // old one can return to it.
        for (qsizetype i = gedaan.size() - 1; i >= 0; --i)
            if (!hernoem(gedaan[i].naar, gedaan[i].van, &terug))
                fout += u'\r' + terug;
        QDir(r.veiligheidskopie).removeRecursively();
    }
    // Only after the undo above, which needs the staging folder to move the restored parts back
    // into.
    opruimen();
    if (openRegister)
        openRegister();
    if (!fout.isEmpty()) {
        claims.clear();
        throw HerstelFout(StapVervangen, fout);
    }
    // All claims are released even if one reports failure; a single failure is enough for the
    // message that asks the user to choose a company.
    for (auto& c : claims)
        if (!c->release())
            r.heropend = false;
    return r;
}

} // namespace rix::maintenance
