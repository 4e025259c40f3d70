#pragma once
// The start-up steps that need no window: the settings store, the ini files and the
// installation's folders. Messages go through a function the caller passes in, so tests
// record them and the program shows them as dialogs.
#include <QString>
#include <functional>

namespace rix::data
{

enum class MessageKind { Information, Warning, Error };
using MessageFunction = std::function<void(MessageKind, const QString&)>;

// Messages of start-up, as the user sees them.
namespace opstart
{
inline const QString RegisterFout = QStringLiteral(
    "Er is een fout opgetreden tijdens het wegschrijven van gegevens in het windows register!");
inline const QString LocalShareWaarschuwing = QStringLiteral(
    "Database configuratie is niet goed ingesteld.\rUw systeem moet opnieuw worden opgestart.");
inline const QString DirectoryBestaatNiet =
    QStringLiteral("De RIX directory bestaat niet. Controleer uw RIX-configuratie.");
inline const QString DatabaseFout = QStringLiteral(
    "De database kan niet worden geopend. Controleer uw instellingen.\rFoutmelding: ");
} // namespace opstart

// Key and value of the program folder in the settings store.
inline const QString AppsKey = QStringLiteral("Software\\Kestrova\\Rix5\\Apps");
// The engine configuration whose shared-access setting start-up checks.
inline const QString EngineInitKey =
    QStringLiteral("Software\\Borland\\Database Engine\\Settings\\SYSTEM\\INIT");
inline const QString LocalShareValue = QStringLiteral("LOCAL SHARE");

// Writes programFolder (with a trailing separator) as "PATH" under AppsKey; a failure
// shows its error and start-up goes on.
void RegisterAppPath(const QString& programFolder, const MessageFunction& message);

// True when the engine configuration exists and "LOCAL SHARE" was not "TRUE": the value
// is then set to "TRUE", the warning shown, and the program must end and be started anew.
bool CheckBdeLocalShare(const MessageFunction& message);

// True when the folder exists; otherwise the error and false.
bool CheckBaseDirectory(const QString& baseFolder, const MessageFunction& message);

// The values start-up reads from fac.ini and Rix.ini.
struct StartupSettings {
    QString variantKode;
    int variantNummer = 0;
    bool variantKode259 = false;
    QString standaardPeriode;
    QString standaardBoekjaar;
    bool calvoraActief = false;
    bool alternatieveFaktuurLayout = false;
    bool corvixActief = false;
    QString importDagboek = QStringLiteral("60");
    QString importRekeningDebiteuren = QStringLiteral("12000");
    QString importRekeningBtwLaag = QStringLiteral("16210");
    QString importRekeningBtwHoog = QStringLiteral("16220");
};

// Where the companies live: Rix.ini's [Database] section names a PostgreSQL server
// (Server: host name or Unix socket folder; Poort; Voorvoegsel of the database names;
// Gebruiker). Without a server the companies are SQLite files under Data/. A password is
// never read from the file: the server authenticates (peer, ~/.pgpass or PGPASSFILE).
struct DatabaseSettings {
    QString server;
    int poort = 5432;
    QString voorvoegsel = QStringLiteral("rix");
    QString gebruiker;
};
DatabaseSettings readDatabaseSettings(const QString& rixIni);
// Points the data layer at the server of the settings and checks it answers; a server that
// cannot be reached shows an error and gives false (the program ends, touching nothing).
// Without a server: SQLite, true.
bool ConnectDatabaseServer(const DatabaseSettings& settings, const MessageFunction& message);
namespace opstart
{
inline const QString ServerNietBereikbaar =
    QStringLiteral("De databaseserver is niet bereikbaar. Controleer de instellingen in Rix.ini "
                   "(sectie [Database]) en of de server draait.\rFoutmelding: ");
} // namespace opstart

// Reads both files (a missing file or key gives the default). A variant code that is not
// a whole number throws rix::sys::ConversionError.
StartupSettings readStartupSettings(const QString& facIni, const QString& rixIni);
// Stores the values in the program-wide variables.
void applyStartupSettings(const StartupSettings& settings);

} // namespace rix::data
