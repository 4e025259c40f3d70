// The server's own tools: finding them, their version against the server's, and a company's
// backup and restore on the server through them.
#include "fixture.h"
#include "maintenance/backuparchief.h"
#include "maintenance/bupmaak_regels.h"
#include "maintenance/bupophaal_regels.h"
#include "maintenance/pggereedschap.h"

#include <QFile>

using namespace rix::maintenance;

TEST(PgGereedschap, VersieUitDeTekstVanHetProgramma)
{
    const std::vector<std::pair<const char*, int>> gevallen = {
        {"pg_dump (PostgreSQL) 15.5 (Debian 15.5-0+deb12u1)", 150005},
        {"pg_restore (PostgreSQL) 16.1", 160001},
        {"pg_dump (PostgreSQL) 9.6.24", 90006},
        {"geen versie", 0},
    };
    for (const auto& [tekst, versie] : gevallen)
        EXPECT_EQ(pgVersieUit(QString::fromLatin1(tekst)), versie) << tekst;
}

// Not on the PATH: the highest version folder that has the program; none: a message naming
// the missing tools and their package.
TEST(PgGereedschap, HoogsteVersieOfEenMeldingDieZeNoemt)
{
    rix::test::TempFolder dir;
    const QString pg = dir.file(QStringLiteral("postgresql"));
    for (const char* versie : {"9", "13", "15", "16"}) {
        QDir().mkpath(pg + u'/' + QLatin1String(versie) + QStringLiteral("/bin"));
        if (QLatin1String(versie) == QLatin1String("16"))
            continue; // a version folder without the tools
        for (const char* naam : {"pg_dump", "pg_restore"}) {
            QFile f(pg + u'/' + QLatin1String(versie) + QStringLiteral("/bin/") +
                    QLatin1String(naam));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
        }
    }
    const PgGereedschap g = PgGereedschap::zoek({}, pg);
    EXPECT_EQ(g.dump, pg + QStringLiteral("/15/bin/pg_dump"));
    EXPECT_EQ(g.restore, pg + QStringLiteral("/15/bin/pg_restore"));

    const PgGereedschap geen = PgGereedschap::zoek({}, dir.file(QStringLiteral("leeg")));
    QString fout;
    EXPECT_FALSE(geen.klaar(&fout));
    EXPECT_EQ(fout, "De hulpprogramma's van de databaseserver ontbreken: pg_dump, pg_restore. "
                    "Installeer het pakket postgresql-client.");
}

// On the server a company's backup holds the server's dump; its restore brings every row back
// and keeps the replaced database under a dated name. On SQLite the same calls work on files.
class ServerBackup : public OnderhoudTest
{
};

TEST_F(ServerBackup, BedrijfHeenEnTerugMetDeEigenHulpmiddelen)
{
    rix::test::Bedrijf(db()).grootboek("8000", "Omzet hoog").grootboek("1600", "BTW");
    const BackupResultaat r = maakBackup(
        {BackupSoort::HuidigBedrijf, 7, QStringLiteral("Zeven BV"), u'B', rix::sys::Clock::now()});
    QList<ArchiefInhoud> inhoud;
    ASSERT_TRUE(leesZip(r.archief, &inhoud));
    QStringList namen;
    for (const auto& i : inhoud)
        namen << i.naam;
    const bool server = rix::db::Backend::onServer();
    EXPECT_TRUE(namen.contains(server ? ServerDump : QStringLiteral("rix.sqlite")))
        << namen.join(",").toStdString();
    EXPECT_EQ(leesBackupInhoud(r.archief).engine, server ? "postgresql" : "sqlite");

    rix::test::Bedrijf(db()).grootboek("4000", "Kosten");
    const HerstelResultaat h = herstelBedrijf(r.archief, 7, rix::sys::Paths::dataFolder());
    EXPECT_TRUE(h.heropend) << h.veiligheidskopie.toStdString();
    EXPECT_EQ(BedrijfsNummer, 7);
    EXPECT_EQ(Hoofddatamodule->GeopendBedrijf(), 7);
    rix::db::Table t(&db(), QStringLiteral("Grtbkrk"));
    t.Open();
    EXPECT_EQ(t.RecordCount(), 2);
    t.Close();
    if (server) {
        const QString bewaard = rix::db::serverDatabaseName(rix::sys::Paths::companyFolder(7)) +
                                QStringLiteral("_herstel_20260615090503");
        EXPECT_TRUE(h.veiligheidskopie.contains(bewaard)) << h.veiligheidskopie.toStdString();
        EXPECT_TRUE(rix::db::serverDatabaseExists(bewaard));
        rix::db::dropServerDatabase(bewaard);
    }
}
