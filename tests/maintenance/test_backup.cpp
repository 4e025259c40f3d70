// The backup into an archive: names, what goes in, the snapshot and every failing step.
#include "fixture.h"
#include "maintenance/backuparchief.h"
#include "maintenance/bupmaak_regels.h"

#include <QFile>
#include <QFileInfo>

using namespace rix::maintenance;

TEST(BackupNamen, ArchiefEnGedateerdeKopie)
{
    const QDateTime moment(QDate(2026, 6, 15), QTime(9, 5, 3));
    struct Geval {
        BackupSoort soort;
        int bedrijf;
        const char* archief;
        const char* kopie;
    };
    for (const Geval& g : {
             Geval{BackupSoort::AlleBedrijven, 7, "Rixback.zip", "RixBackup-20260615-090503.zip"},
             Geval{BackupSoort::HuidigBedrijf, 7, "7.zip", "RixBackup7-20260615-090503.zip"},
             Geval{BackupSoort::HuidigBedrijf, 12, "12.zip", "RixBackup12-20260615-090503.zip"},
         }) {
        EXPECT_EQ(archiefNaam(g.soort, g.bedrijf), QLatin1String(g.archief));
        EXPECT_EQ(kopieNaam(g.soort, g.bedrijf, moment), QLatin1String(g.kopie));
    }
    for (QChar c : {u'A', u'a'})
        EXPECT_FALSE(maaktKopie(c)) << c.toLatin1();
    for (QChar c : {u'B', u'b', u'C', u'D'})
        EXPECT_TRUE(maaktKopie(c)) << c.toLatin1();
}

TEST(BackupArchief, SchrijftLeestEnPaktUit)
{
    rix::test::TempFolder dir;
    const QString a = dir.write(QStringLiteral("bron/a.txt"), QByteArray(200000, 'x'));
    const QString b = dir.write(QStringLiteral("bron/b.bin"), QByteArray("\0\1\2", 3));
    const QString zip = dir.file(QStringLiteral("t.zip"));
    QString fout;
    ASSERT_TRUE(schrijfZip(zip, {{"a.txt", a}, {"12/b.bin", b}}, &fout)) << fout.toStdString();

    QList<ArchiefInhoud> inhoud;
    ASSERT_TRUE(leesZip(zip, &inhoud, &fout)) << fout.toStdString();
    ASSERT_EQ(inhoud.size(), 2);
    EXPECT_EQ(inhoud[0].naam, "a.txt");
    EXPECT_EQ(inhoud[0].grootte, 200000);
    EXPECT_EQ(inhoud[1].naam, "12/b.bin");
    EXPECT_EQ(inhoud[1].grootte, 3);

    ASSERT_TRUE(pakUit(zip, dir.file(QStringLiteral("uit")), &fout)) << fout.toStdString();
    QFile terug(dir.file(QStringLiteral("uit/12/b.bin")));
    ASSERT_TRUE(terug.open(QIODevice::ReadOnly));
    EXPECT_EQ(terug.readAll(), QByteArray("\0\1\2", 3));
}

TEST(BackupArchief, AfgebrokenOfOnleesbaarArchiefFaalt)
{
    rix::test::TempFolder dir;
    const QString a = dir.write(QStringLiteral("a.txt"), QByteArray(300000, 'q'));
    const QString zip = dir.file(QStringLiteral("t.zip"));
    ASSERT_TRUE(schrijfZip(zip, {{"a.txt", a}}));
    QFile f(zip);
    ASSERT_TRUE(f.resize(f.size() / 2));
    QString fout;
    EXPECT_FALSE(leesZip(zip, nullptr, &fout));
    EXPECT_FALSE(fout.isEmpty());
    EXPECT_FALSE(pakUit(zip, dir.file(QStringLiteral("uit")), &fout));

    // a missing source file fails the write and leaves no archive behind
    EXPECT_FALSE(schrijfZip(zip, {{"weg.txt", dir.file(QStringLiteral("weg.txt"))}}, &fout));
    EXPECT_FALSE(QFile::exists(zip));
}

class BackupMaken : public OnderhoudTest
{
protected:
    BackupOpdracht opdracht(BackupSoort soort, QChar station)
    {
        return {soort, 7, QStringLiteral("Zeven BV"), station, rix::sys::Clock::now()};
    }
};

// Committed rows still in the write-ahead log come along; the archive opens with the manifest
// and holds none of the engine's side files or lock files.
TEST_F(BackupMaken, HuidigBedrijfMetRijenUitHetLogOpStationB)
{
    rix::test::Bedrijf(db()).grootboek("8000", "Omzet hoog").grootboek("1600", "BTW");
    const QString wal = rix::sys::Paths::companyFolder(7) + QStringLiteral("/rix.sqlite-wal");
    ASSERT_GT(QFileInfo(wal).size(), 0) << "the rows must still stand in the log";

    int stappen = 0;
    const BackupResultaat r =
        maakBackup(opdracht(BackupSoort::HuidigBedrijf, u'B'), [&stappen] { ++stappen; });
    EXPECT_EQ(r.archief, station("B") + QStringLiteral("/7.zip"));
    EXPECT_EQ(r.kopie,
              rix::sys::Paths::backupFolder() + QStringLiteral("/RixBackup7-20260615-090503.zip"));
    EXPECT_GT(stappen, 0);
    EXPECT_EQ(bestanden(station("B")), QStringList{"7.zip"});

    QList<ArchiefInhoud> inhoud;
    ASSERT_TRUE(leesZip(r.kopie, &inhoud));
    QStringList namen;
    for (const auto& i : inhoud)
        namen << i.naam;
    ASSERT_FALSE(namen.isEmpty());
    EXPECT_EQ(namen.first(), ManifestNaam);
    EXPECT_TRUE(namen.contains("rix.sqlite"));
    for (const QString& n : namen)
        EXPECT_FALSE(n.endsWith("-wal") || n.endsWith("-shm") || n == "rix.lock" ||
                     n == "rixlocks.sqlite")
            << n.toStdString();

    const QString uit = dir.file(QStringLiteral("uit"));
    ASSERT_TRUE(pakUit(r.archief, uit));
    EXPECT_EQ(telRijen(uit + QStringLiteral("/rix.sqlite"), QStringLiteral("Grtbkrk")), 2);
    QFile m(uit + u'/' + ManifestNaam);
    ASSERT_TRUE(m.open(QIODevice::ReadOnly));
    const QString manifest = QString::fromUtf8(m.readAll());
    for (const char* regel : {"Soort=Bedrijf", "Bedrijf=7", "Naam=Zeven BV",
                              "Moment=2026-06-15T09:05:03", "Engine=sqlite"})
        EXPECT_TRUE(manifest.contains(QLatin1String(regel))) << regel;
}

TEST_F(BackupMaken, StationAMaaktGeenKopieEnDezelfdeSecondeVervangtDeKopie)
{
    const BackupResultaat a = maakBackup(opdracht(BackupSoort::HuidigBedrijf, u'a'));
    EXPECT_TRUE(QFile::exists(station("A") + QStringLiteral("/7.zip")));
    EXPECT_TRUE(a.kopie.isEmpty());
    EXPECT_TRUE(bestanden(rix::sys::Paths::backupFolder()).isEmpty());

    maakBackup(opdracht(BackupSoort::AlleBedrijven, u'B'));
    maakBackup(opdracht(BackupSoort::AlleBedrijven, u'B'));
    EXPECT_EQ(bestanden(rix::sys::Paths::backupFolder()),
              QStringList{"RixBackup-20260615-090503.zip"});
}

TEST_F(BackupMaken, AlleBedrijvenHoudtRegisterSjabloonEnBedrijvenZonderWerkmappen)
{
    addCompany(12, QStringLiteral("Twaalf BV"));
    QDir().mkpath(rix::sys::Paths::dataFolder() + QStringLiteral("/.nieuw-9"));
    QFile(rix::sys::Paths::dataFolder() + QStringLiteral("/.nieuw-9/rix.sqlite"))
        .open(QIODevice::WriteOnly);

    const BackupResultaat r = maakBackup(opdracht(BackupSoort::AlleBedrijven, u'B'));
    EXPECT_EQ(QFileInfo(r.archief).fileName(), "Rixback.zip");
    QList<ArchiefInhoud> inhoud;
    ASSERT_TRUE(leesZip(r.archief, &inhoud));
    QStringList namen;
    for (const auto& i : inhoud)
        namen << i.naam;
    for (const char* moet : {"rix.sqlite", "Default/rix.sqlite", "7/rix.sqlite", "12/rix.sqlite"})
        EXPECT_TRUE(namen.contains(QLatin1String(moet))) << moet;
    for (const QString& n : namen)
        EXPECT_FALSE(n.startsWith(u'.') || n.endsWith("-wal") || n.endsWith("rix.lock"))
            << n.toStdString();
}

// A failing step is named, leaves no ".part" file and makes no copy.
TEST_F(BackupMaken, EenMislukteStapWordtGenoemdEnLaatNietsAchter)
{
    const QString kopie =
        rix::sys::Paths::backupFolder() + QStringLiteral("/RixBackup7-20260615-090503.zip");
    struct Geval {
        const char* stap;
        std::function<void()> voorbereid;
        QChar station;
    };
    const std::vector<Geval> gevallen = {
        {"Station controleren", [] {}, u'Q'},
        // a folder where the archive should go: the rename cannot replace it
        {"Archief hernoemen", [this] { QDir().mkpath(station("B") + "/7.zip/bezet"); }, u'B'},
        {"Kopie maken", [&kopie] { QDir().mkpath(kopie + "/bezet"); }, u'B'},
    };
    rix::sys::SettingsStore::instance().writeString(rix::sys::RixRegistryKey + "\\Drives", "Q",
                                                    dir.file(QStringLiteral("bestaatniet")));
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.stap);
        g.voorbereid();
        try {
            maakBackup(opdracht(BackupSoort::HuidigBedrijf, g.station));
            ADD_FAILURE() << "no failure";
        } catch (const BackupFout& f) {
            EXPECT_EQ(f.stap(), QLatin1String(g.stap));
            EXPECT_FALSE(f.reden().isEmpty());
            EXPECT_TRUE(f.melding().startsWith("De back-up is niet gemaakt.\rStap: "));
        }
        EXPECT_FALSE(QFile::exists(station("B") + QStringLiteral("/7.zip.part")));
        EXPECT_FALSE(QFile::exists(kopie + QStringLiteral(".part")));
        EXPECT_FALSE(QFileInfo(kopie).isFile());
        QDir(station("B") + "/7.zip").removeRecursively();
        QFile::remove(station("B") + "/7.zip");
        QDir(kopie).removeRecursively();
    }
}

TEST(BackupStations, IngesteldeLettersEnC)
{
    rix::test::TempFolder dir;
    rix::sys::SettingsStore::setFile(dir.file(QStringLiteral("registry.ini")));
    auto& s = rix::sys::SettingsStore::instance();
    s.writeString(rix::sys::RixRegistryKey + "\\Drives", "B", "/media/b");
    s.writeString(rix::sys::RixRegistryKey + "\\Drives", "A", "/media/a");
    const QList<Station> l = backupStations();
    rix::sys::SettingsStore::setFile(QString());
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(l[0].letter, u'A');
    EXPECT_EQ(l[0].map, "/media/a");
    EXPECT_EQ(l[1].letter, u'B');
    EXPECT_EQ(l[2].letter, u'C');
    EXPECT_EQ(l[2].map, QDir::homePath());
}
