// Every SQL text the program ran in this test run, on each engine: what SQLite accepts over a
// company with every catalogue table, the server must accept too (no engine-only functions,
// aliases for aggregates, dates as parameters).
#include "app/rix.h"
#include "platform/db/backend.h"
#include "platform/db/catalogue.h"
#include "platform/db/database.h"
#include "support/testsupport.h"

#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>
#include <iostream>

namespace
{

using namespace rix::db;

// The texts the engine of the process refuses over a company with every catalogue table (in
// the folder), with its message.
QMap<QString, QString> refused(const QString& folder, const QStringList& texts)
{
    Database db;
    db.SetPath(folder);
    db.Open();
    for (const TableDef* def : Catalogue::all()) {
        if (def->workTable)
            db.CreateWorkTable(*def);
        else if (!db.TableExists(def->name))
            db.CreateTable(*def);
    }
    QMap<QString, QString> out;
    for (const QString& text : texts) {
        QSqlQuery q(db.connection());
        if (!q.prepare(Backend::current().adaptSql(text)))
            out.insert(text, q.lastError().databaseText());
    }
    return out;
}

TEST(ProgramSql, EveryTextTheProgramRanRunsOnBothEngines)
{
    const QStringList texts = recordedProgramSql(qEnvironmentVariable("RIX_SQL_CHECK"));
    if (texts.isEmpty())
        GTEST_SKIP() << "Geen SQL-teksten vastgelegd (ctest legt ze vast in RIX_SQL_DIR)";
    rix::app::registerAllTables();

    // Left out: changes of structure (tables come from the catalogue, which is created on both
    // engines below; tests make their own to stage failures), SQLite's plan probes and
    // connection settings, texts over the till's store, which is an SQLite file wherever the
    // companies live, and the order digest SQLite makes with the layer's own aggregate (the
    // server makes it with its own functions, in a text of its own), the count of a pending
    // clean-up's rows with the other (the server never leaves one pending), and the block write
    // that keeps the rows before a refused one, which only SQLite runs (a server's block write is
    // undone whole under a savepoint).
    static const QRegularExpression notChecked(
        QStringLiteral(
            "^\\s*(CREATE|DROP|ALTER|PRAGMA)\\b|\\bINDEXED BY\\b|\\brix_rows_(digest|sum)\\b|"
            "^INSERT OR FAIL INTO\\b|\\b(FROM|UPDATE|INTO|JOIN)\\s+(WiBon|GrBon|CTGR)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList accepted;
    {
        rix::test::TempFolder folder;
        const QMap<QString, QString> onSqlite = refused(folder.path(), texts);
        for (const QString& text : texts)
            if (!onSqlite.contains(text) && !text.contains(notChecked))
                accepted << text;
        // texts over tables that only a test defines
        std::cout << texts.size() << " SQL-teksten, " << onSqlite.size()
                  << " over testtabellen overgeslagen\n";
    }

    const QString socketFolder = qEnvironmentVariable("RIX_DB_SERVER");
    if (!QFileInfo::exists(socketFolder + QStringLiteral("/.s.PGSQL.5432")))
        GTEST_SKIP() << "Geen PostgreSQL-server op " << qPrintable(socketFolder);
    ServerSettings s;
    s.host = socketFolder;
    s.prefix = QStringLiteral("rixsql");
    s.user = QStringLiteral("rix");
    Backend::useServer(s);
    // A text that names the row id column was recorded with SQLite's name for it; the layer
    // gives the server's name on the server.
    static const QRegularExpression rowId(QStringLiteral("\\browid\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    for (QString& text : accepted)
        text.replace(rowId, Database::rowIdColumn());
    rix::test::TempFolder folder;
    const QMap<QString, QString> onServer = refused(folder.path(), accepted);
    for (auto it = onServer.constBegin(); it != onServer.constEnd(); ++it)
        ADD_FAILURE() << qPrintable(it.key()) << "\n  " << qPrintable(it.value());
    dropServerDatabase(serverDatabaseName(folder.path()));
}

} // namespace
