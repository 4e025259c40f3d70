#pragma once
// The server run of a suite (RIX_DB_SERVER names the folder of the test server's Unix socket):
// every test works in databases of its own on that server, under a prefix of its own, and
// they are dropped when the test ends. The run's listener (testserver.cpp, linked into each
// suite that has a server run) points the process at the server before a test starts; a
// second program a test starts inherits the prefix (RIX_TEST_SERVER_PREFIX) and so works in
// the same company.
#include <QFileInfo>
#include <QString>

namespace rix::test
{

// This is a server run.
inline bool serverRun()
{
    return qEnvironmentVariableIsSet("RIX_DB_SERVER");
}

// A server run whose server is missing (no server binaries on this machine): its tests skip.
inline bool serverOntbreekt()
{
    return serverRun() && !QFileInfo::exists(qEnvironmentVariable("RIX_DB_SERVER") +
                                             QStringLiteral("/.s.PGSQL.5432"));
}

inline const char* serverOntbreektMelding()
{
    return "Geen PostgreSQL-server voor de serverrun (RIX_DB_SERVER)";
}

} // namespace rix::test
