/*
 * Carries out start-up steps: registering the program folder, checking the environment, choosing
 * the database server and loading the settings. Problems go to the caller's message function, and
 * the checks return a bool for the caller to act on. Settings pass through plain structs first:
 * the read functions only fill them, and ConnectDatabaseServer and applyStartupSettings put them
 * into effect.
 */
#include "data/opstart.h"

#include "data/globals.h"
#include "platform/db/backend.h"
#include "platform/db/errors.h"
#include "platform/sys/formats.h"
#include "platform/sys/ini.h"
#include "platform/sys/settings.h"

#include <QDir>
#include <QFileInfo>

namespace rix::data
{

void RegisterAppPath(const QString& programFolder, const MessageFunction& message)
{
    // cleanPath drops doubled and trailing slashes, after which exactly one is added: /opt/rix//
    // is stored as /opt/rix/. A root folder keeps its own slash and gets no second one.
    QString folder = QDir::cleanPath(programFolder);
    if (!folder.endsWith(u'/'))
        folder += u'/';
    if (!sys::SettingsStore::instance().writeString(AppsKey, QStringLiteral("PATH"), folder))
        message(MessageKind::Error, opstart::RegisterFout);
}

// True means the setting was changed in this call, not that it is in order. A missing key or a
// value that already reads TRUE, in upper or lower case, gives false without a message.
bool CheckBdeLocalShare(const MessageFunction& message)
{
    auto& store = sys::SettingsStore::instance();
    if (!store.keyExists(EngineInitKey))
        return false;
    const QString value = store.readString(EngineInitKey, LocalShareValue);
    if (value.compare(QStringLiteral("TRUE"), Qt::CaseInsensitive) == 0)
        return false;
    store.writeString(EngineInitKey, LocalShareValue, QStringLiteral("TRUE"));
    message(MessageKind::Warning, opstart::LocalShareWaarschuwing);
    return true;
}

bool CheckBaseDirectory(const QString& baseFolder, const MessageFunction& message)
{
    // A file at this path is refused just like a missing folder.
    if (!baseFolder.isEmpty() && QFileInfo(baseFolder).isDir())
        return true;
    message(MessageKind::Error, opstart::DirectoryBestaatNiet);
    return false;
}

namespace
{
// A yes/no value: a whole number, any number but 0 is yes; missing or not a number gives no.
bool readSwitch(const sys::IniFile& ini, const QString& key)
{
    return ini.readInteger(QStringLiteral("Key"), key, 0) != 0;
}
} // namespace

DatabaseSettings readDatabaseSettings(const QString& rixIni)
{
    const sys::IniFile ini(rixIni);
    const QString section = QStringLiteral("Database");
    DatabaseSettings s;
    s.server = ini.readString(section, QStringLiteral("Server")).trimmed();
    // The struct's own value serves as the default, so a missing port or prefix keeps what
    // DatabaseSettings starts with.
    s.poort = ini.readInteger(section, QStringLiteral("Poort"), s.poort);
    s.voorvoegsel = ini.readString(section, QStringLiteral("Voorvoegsel"), s.voorvoegsel).trimmed();
    s.gebruiker = ini.readString(section, QStringLiteral("Gebruiker")).trimmed();
    return s;
}

bool ConnectDatabaseServer(const DatabaseSettings& settings, const MessageFunction& message)
{
    db::ServerSettings server;
    server.host = settings.server;
    server.port = settings.poort;
    // A prefix left blank in the settings does not erase the default of ServerSettings.
    server.prefix = settings.voorvoegsel.isEmpty() ? server.prefix : settings.voorvoegsel;
    server.user = settings.gebruiker;
    db::Backend::useServer(server);
    // No server configured is a normal outcome: there is nothing to reach, so start-up goes on.
    if (!server.isSet())
        return true;
    try {
        // The answer is ignored on purpose; only whether the server can be asked counts. A server
        // without this database still connects, while a DatabaseError means failure.
        db::serverDatabaseExists(db::serverDatabaseName(QStringLiteral("Data")));
    } catch (const db::DatabaseError& e) {
        // Takes the server setting back, so later database work is not directed to a server that
        // did not answer.
        db::Backend::useServer({});
        message(MessageKind::Error, opstart::ServerNietBereikbaar + e.message());
        return false;
    }
    return true;
}

StartupSettings readStartupSettings(const QString& facIni, const QString& rixIni)
{
    StartupSettings s;
    const sys::IniFile fac(facIni);
    s.variantKode = fac.readString(QStringLiteral("KEY"), QStringLiteral("Kode"));
    const QString trimmed = s.variantKode.trimmed();
    // A blank code becomes 0 without reaching strToInt. variantKode itself keeps its text
    // untrimmed.
    s.variantNummer = trimmed.isEmpty() ? 0 : sys::strToInt(trimmed);

    const sys::IniFile rix(rixIni);
    s.standaardPeriode = rix.readString(QStringLiteral("KEY"), QStringLiteral("Periode"));
    s.standaardBoekjaar = rix.readString(QStringLiteral("KEY"), QStringLiteral("Boekjaar"));
    s.calvoraActief = readSwitch(rix, QStringLiteral("Calvora"));
    s.alternatieveFaktuurLayout = readSwitch(rix, QStringLiteral("QLM"));
    s.corvixActief = readSwitch(rix, QStringLiteral("CORVIX"));
    // Passing the field as its own default keeps its initial value when the key is missing; the
    // account settings below work the same way.
    s.importDagboek =
        rix.readString(QStringLiteral("Key"), QStringLiteral("DAGBOEK"), s.importDagboek);
    s.importRekeningDebiteuren = rix.readString(QStringLiteral("Key"), QStringLiteral("REKNRDEB"),
                                                s.importRekeningDebiteuren);
    s.importRekeningBtwLaag =
        rix.readString(QStringLiteral("Key"), QStringLiteral("REKNRBTWL"), s.importRekeningBtwLaag);
    s.importRekeningBtwHoog =
        rix.readString(QStringLiteral("Key"), QStringLiteral("REKNRBTWH"), s.importRekeningBtwHoog);

    // Derived from the number, not read from a file: 5 gives true, 3 gives false, and so does the
    // 0 of a blank code.
    s.variantKode259 = s.variantNummer == 2 || s.variantNummer == 5 || s.variantNummer == 9;
    return s;
}

// Copies every value into the program's globals. Code that reads those globals must run after this
// call, since readStartupSettings leaves them untouched.
void applyStartupSettings(const StartupSettings& s)
{
    VariantKode = s.variantKode;
    VariantNummer = s.variantNummer;
    VariantKode259 = s.variantKode259;
    StandaardPeriode = s.standaardPeriode;
    StandaardBoekjaar = s.standaardBoekjaar;
    CalvoraActief = s.calvoraActief;
    AlternatieveFaktuurLayout = s.alternatieveFaktuurLayout;
    CorvixActief = s.corvixActief;
    ImportDagboek = s.importDagboek;
    ImportRekeningDebiteuren = s.importRekeningDebiteuren;
    ImportRekeningBtwLaag = s.importRekeningBtwLaag;
    ImportRekeningBtwHoog = s.importRekeningBtwHoog;
}

} // namespace rix::data
