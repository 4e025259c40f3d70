#pragma once
// A fresh installation with company 7 ("Zeven BV") selected, the clock at 15-06-2026 09:05:03,
// and backup drives A and B as folders of the scratch folder.
#include "data/fixture.h"
#include "maintenance/maintenance.h"
#include "platform/db/backend.h"
#include "platform/sys/clock.h"
#include "platform/ui/form.h"
#include "processing/processing.h"
#include "support/bedrijf.h"
#include "support/testresponder.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>

class OnderhoudTest : public InstallationTest
{
protected:
    void SetUp() override
    {
        rix::maintenance::registerTables();
        rix::processing::registerTables(); // history, open items and ledger the tools read
        InstallationTest::SetUp();
        if (IsSkipped())
            return;
        openCompany(7, QStringLiteral("Zeven BV"), QStringLiteral("Utrecht"));
        for (const char* letter : {"A", "B"}) {
            const QString map = dir.file(QStringLiteral("station") + letter);
            QDir().mkpath(map);
            rix::sys::SettingsStore::instance().writeString(
                rix::sys::RixRegistryKey + QStringLiteral("\\Drives"), letter, map);
        }
    }
    void TearDown() override
    {
        rix::ui::flushDeletes();
        InstallationTest::TearDown();
    }

    rix::db::Database& db() { return *Hoofddatamodule->RixDatabase; }
    QString station(const char* letter) const
    {
        return dir.file(QStringLiteral("station") + letter);
    }
    QStringList bestanden(const QString& map) const
    {
        return QDir(map).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    }

    // The rows of a table in an SQLite file outside the program's connections.
    static int telRijen(const QString& bestand, const QString& tabel)
    {
        const QString naam = QUuid::createUuid().toString();
        int n = -1;
        {
            QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), naam);
            c.setDatabaseName(bestand);
            if (c.open()) {
                QSqlQuery q(c);
                if (q.exec(QStringLiteral("SELECT COUNT(*) AS n FROM ") + tabel) && q.next())
                    n = q.value(0).toInt();
            }
        }
        QSqlDatabase::removeDatabase(naam);
        return n;
    }

    rix::sys::FixedClock klok{QDateTime(QDate(2026, 6, 15), QTime(9, 5, 3))};
};
