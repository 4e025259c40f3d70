#pragma once
// A company database in a scratch folder with the test tables of this suite.
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "support/testsupport.h"
#include <gtest/gtest.h>
#include <memory>

// Readable QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace rix::db::test
{

// The engine of this run: RIX_DB_SERVER names the folder of a test server's Unix socket
// (the suite's server run); without it the run uses SQLite files. False when the server
// run finds no server (its tests then skip).
bool useTestEngine();
bool onTestServer();
// Removes a test database on the server (nothing on SQLite: its file goes with the folder).
void dropTestDatabase(const QString& folder);

// Debprs: relations with every field type; Hfd/Boek/Regel: journal batch, booking, line;
// Tellers: a counter row; Notitie: a table without a key; Temptab: a work table.
void registerTestTables();

class DbTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    // Adds a relation row through a table.
    void addRelation(int nummer, const QString& naam, double saldo = 0.0,
                     const QString& btw = QString());
    QStringList column(Table& t, const QString& field);

    rix::test::TempFolder folder;
    std::unique_ptr<Database> db;
};

} // namespace rix::db::test
