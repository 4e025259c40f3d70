// The server run's listener: before each test the process is pointed at the run's server
// under a prefix of the test's own; after the test every database with that prefix is
// dropped, so a thousand tests leave an empty cluster behind.
#include "support/testserver.h"
#include "platform/db/backend.h"
#include "platform/db/errors.h"
#include "support/testsupport.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace
{

const char* const PrefixVariable = "RIX_TEST_SERVER_PREFIX";

class ServerRun : public ::testing::EmptyTestEventListener
{
public:
    // a second program of a test works in the first one's databases and drops nothing
    ServerRun() : geerfd_(qEnvironmentVariable(PrefixVariable)) {}

    void OnTestStart(const ::testing::TestInfo&) override
    {
        if (rix::test::serverOntbreekt())
            return;
        instelling_ = {};
        instelling_.host = qEnvironmentVariable("RIX_DB_SERVER");
        instelling_.user = QStringLiteral("rix");
        instelling_.prefix =
            geerfd_.isEmpty()
                ? QStringLiteral("rixt%1n%2").arg(QCoreApplication::applicationPid()).arg(++nummer_)
                : geerfd_;
        if (geerfd_.isEmpty())
            qputenv(PrefixVariable, instelling_.prefix.toUtf8());
        rix::db::Backend::useServer(instelling_);
    }

    void OnTestEnd(const ::testing::TestInfo&) override
    {
        if (!instelling_.isSet())
            return;
        if (geerfd_.isEmpty()) {
            // a test may have pointed the process elsewhere; the drop uses the test's server
            rix::db::Backend::useServer(instelling_);
            ruimOp();
            qunsetenv(PrefixVariable);
        }
        rix::db::Backend::useServer({});
        instelling_ = {};
    }

private:
    // Drops the test's databases, also one a connection the test left open still uses.
    void ruimOp()
    {
        const QString naam = QStringLiteral("rixtestopruimen");
        {
            QSqlDatabase conn;
            try {
                rix::db::openServerConnection(conn, naam, QStringLiteral("postgres"));
            } catch (const rix::db::DatabaseError& e) {
                ADD_FAILURE() << qPrintable(e.message());
                return;
            }
            QSqlQuery lijst(conn);
            lijst.prepare(QStringLiteral("SELECT datname FROM pg_database WHERE datname LIKE ?"));
            lijst.addBindValue(instelling_.prefix + QStringLiteral("\\_%"));
            QStringList namen;
            if (lijst.exec())
                while (lijst.next())
                    namen << lijst.value(0).toString();
            lijst.finish();
            const auto& b = rix::db::Backend::current();
            for (const QString& db : namen) {
                QSqlQuery drop(conn);
                if (!drop.exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)")
                                   .arg(b.quoteName(db))))
                    ADD_FAILURE() << "Testdatabase " << qPrintable(db)
                                  << " blijft staan: " << qPrintable(drop.lastError().text());
            }
            conn.close();
        }
        QSqlDatabase::removeDatabase(naam);
    }

    const QString geerfd_;
    rix::db::ServerSettings instelling_;
    int nummer_ = 0;
};

const int registered = rix::test::registerListener([]() -> ::testing::TestEventListener* {
    return rix::test::serverRun() ? new ServerRun : nullptr;
});

} // namespace
