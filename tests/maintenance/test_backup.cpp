// The backup into an archive: names, what goes in, the snapshot and every failing step.
#include "fixture.h"
#include "maintenance/backuparchief.h"
#include "maintenance/bupmaak_regels.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QtEndian>

using namespace rix::maintenance;

// archiefNaam gets no moment, so its name stays the same from one backup to the next; kopieNaam
// puts the moment in, to the second.
TEST(BackupNamen, ArchiefEnGedateerdeKopie)
{
    const QDateTime moment(QDate(2026, 6, 15), QTime(9, 5, 3));
    struct Geval {
        BackupSoort soort;
        int bedrijf;
        const char* archief;
        const char* kopie;
    };
    // With AlleBedrijven the company number 7 is passed but shows up in neither name. With
    // HuidigBedrijf it stands in both, without padding. The moment is padded: 9:05:03 becomes
    // 090503.
    for (const Geval& g : {
             Geval{BackupSoort::AlleBedrijven, 7, "Rixback.zip", "RixBackup-20260615-090503.zip"},
             Geval{BackupSoort::HuidigBedrijf, 7, "7.zip", "RixBackup7-20260615-090503.zip"},
             Geval{BackupSoort::HuidigBedrijf, 12, "12.zip", "RixBackup12-20260615-090503.zip"},
         }) {
        EXPECT_EQ(archiefNaam(g.soort, g.bedrijf), QLatin1String(g.archief));
        EXPECT_EQ(kopieNaam(g.soort, g.bedrijf, moment), QLatin1String(g.kopie));
    }
    // The station letter counts in either case, so 'a' must behave as 'A' does.
    for (QChar c : {u'A', u'a'})
        EXPECT_FALSE(maaktKopie(c)) << c.toLatin1();
    for (QChar c : {u'B', u'b', u'C', u'D'})
        EXPECT_TRUE(maaktKopie(c)) << c.toLatin1();
}

TEST(BackupArchief, SchrijftLeestEnPaktUit)
{
    rix::test::TempFolder dir;
    const QString a = dir.write(QStringLiteral("bron/a.txt"), QByteArray(200000, 'x'));
    // The length 3 is needed because the data starts with a zero byte; without it QByteArray would
    // stop there and the file would be empty.
    const QString b = dir.write(QStringLiteral("bron/b.bin"), QByteArray("\0\1\2", 3));
    const QString zip = dir.file(QStringLiteral("t.zip"));
    QString fout;
    // Each pair is the name inside the archive and the file it is read from. The two are
    // independent: bron/b.bin goes in as 12/b.bin.
    ASSERT_TRUE(schrijfZip(zip, {{"a.txt", a}, {"12/b.bin", b}}, &fout)) << fout.toStdString();

    QList<ArchiefInhoud> inhoud;
    ASSERT_TRUE(leesZip(zip, &inhoud, &fout)) << fout.toStdString();
    ASSERT_EQ(inhoud.size(), 2);
    EXPECT_EQ(inhoud[0].naam, "a.txt");
    // grootte is the size before compression: 200000 equal bytes take far less room if the entry
    // is compressed.
    EXPECT_EQ(inhoud[0].grootte, 200000);
    EXPECT_EQ(inhoud[1].naam, "12/b.bin");
    EXPECT_EQ(inhoud[1].grootte, 3);

    // Neither "uit" nor "uit/12" exists yet, so pakUit has to make the folders an entry name asks
    // for.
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
    // A zip archive keeps its central directory at the end, so half the file still starts with a
    // good local header but has lost the directory and part of the data.
    ASSERT_TRUE(f.resize(f.size() / 2));
    QString fout;
    // A null list is allowed: the caller then only learns whether the archive can be read.
    EXPECT_FALSE(leesZip(zip, nullptr, &fout));
    EXPECT_FALSE(fout.isEmpty());
    EXPECT_FALSE(pakUit(zip, dir.file(QStringLiteral("uit")), &fout));

    // a missing source file fails the write and leaves no archive behind
    EXPECT_FALSE(schrijfZip(zip, {{"weg.txt", dir.file(QStringLiteral("weg.txt"))}}, &fout));
    // The halved archive still stood at this path, so a failed write must also clear away what was
    // there before it.
    EXPECT_FALSE(QFile::exists(zip));
}

namespace
{

// The archive with the uncompressed size its entry naam declares set to grootte, in the local
// header and in the central directory alike: what a hostile archive may claim.
QByteArray metGemeldeGrootte(const QString& zip, const QByteArray& naam, quint32 grootte)
{
    // Only the bytes in memory are changed. The archive itself stays as it was, and the caller
    // writes the result under another name.
    QFile f(zip);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray b = f.readAll();
    // Zip headers hold their numbers little-endian, so the four bytes are written that way
    // whatever the machine's own order. plek counts from the start of the archive.
    const auto zet = [&b, grootte](qsizetype plek) {
        qToLittleEndian(grootte, reinterpret_cast<uchar*>(b.data() + plek));
    };
    int gezet = 0;
    // The name follows a fixed part of 30 bytes in a local header and of 46 in a central one, so
    // each hit looks back for the matching signature. A hit without one is passed over, and the
    // tests on i keep the look back inside the array.
    for (qsizetype i = b.indexOf(naam); i >= 0; i = b.indexOf(naam, i + 1)) {
        if (i >= 30 && b.mid(i - 30, 4) == QByteArray("PK\3\4", 4)) {
            // The uncompressed size stands at offset 22 of a local header. With the name at 100
            // the header starts at 70 and bytes 92 to 95 are replaced.
            zet(i - 30 + 22);
            ++gezet;
        } else if (i >= 46 && b.mid(i - 46, 4) == QByteArray("PK\1\2", 4)) {
            // In the central directory the same size stands at offset 24.
            zet(i - 46 + 24);
            ++gezet;
        }
    }
    // One local and one central header must have been changed; with only one done, the two would
    // contradict each other and the test would be about something else. EXPECT is used because
    // ASSERT cannot stand in a function that returns a value.
    EXPECT_EQ(gezet, 2);
    return b;
}

// Adds up the files at every depth. A folder that was never made counts as 0, so an extraction
// that wrote nothing meets its bound too.
qint64 geschrevenIn(const QString& map)
{
    qint64 n = 0;
    QDirIterator it(map, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        n += QFileInfo(it.next()).size();
    return n;
}

} // namespace

// An extraction takes only the names its rules accept, and stops past its bound whether an
// entry declares too much or only turns out bigger than it declared.
TEST(BackupArchief, UitpakkenAlleenAanvaardeNamenTotDeGrens)
{
    rix::test::TempFolder dir;
    const QString klein = dir.write(QStringLiteral("bron/klein.txt"), QByteArray(500, 'k'));
    // data that does not compress, so it is read block by block
    QByteArray ruis(200000, '\0');
    // A fixed start value gives the same bytes in every run. The multiplication wraps at 32 bits
    // by design, and the top byte is taken because the low bits of such a generator repeat
    // quickly.
    quint32 x = 12345;
    for (char& c : ruis) {
        x = x * 1103515245u + 12345u;
        c = char(x >> 24);
    }
    const QString groot = dir.write(QStringLiteral("bron/groot.bin"), ruis);
    const QString zip = dir.file(QStringLiteral("t.zip"));
    ASSERT_TRUE(schrijfZip(zip, {{"klein.txt", klein}, {"groot.bin", groot}}));
    // The entry declares 10 bytes, so with klein.txt the archive claims 510 and passes a check of
    // declared sizes against 1000. Only counting while unpacking finds the 200000.
    const QString liegt =
        dir.write(QStringLiteral("liegt.zip"), metGemeldeGrootte(zip, "groot.bin", 10));
    // without its central directory an archive is read as a stream; an entry whose header
    // leaves its sizes to the end declares none, and only what it holds can be counted
    QFile z(zip);
    ASSERT_TRUE(z.open(QIODevice::ReadOnly));
    QByteArray bytes = z.readAll();
    // Everything from the first central header on is dropped, which leaves just the local entries.
    bytes.truncate(bytes.indexOf(QByteArray("PK\1\2", 4)));
    // The first hit of the name is the one in its local header, which starts 30 bytes earlier. The
    // signature is checked before any byte is changed.
    const qsizetype kop = bytes.indexOf(QByteArray("groot.bin")) - 30;
    ASSERT_EQ(bytes.mid(kop, 4), QByteArray("PK\3\4", 4));
    // Bit 3 of the flags at offset 6 says that the sizes come after the data. The compressed size
    // at 18 and the uncompressed size at 22 are then set to 0 to match.
    bytes[kop + 6] = char(bytes[kop + 6] | 0x08);
    qToLittleEndian(quint32(0), reinterpret_cast<uchar*>(bytes.data() + kop + 18));
    qToLittleEndian(quint32(0), reinterpret_cast<uchar*>(bytes.data() + kop + 22));
    const QString stroom = dir.write(QStringLiteral("stroom.zip"), bytes);

    struct Geval {
        const char* naam;
        QString archief;
        // Without a function every name is accepted.
        std::function<bool(const QString&)> lid;
        // The bound is for all entries together: 500 + 200000 = 200500 just fits. With -1 the case
        // sets no bound of its own.
        qint64 grens;
        const char* reden; // empty: it succeeds
    };
    const QString teGroot = QStringLiteral("pakt uit tot meer dan er plaats is");
    const std::vector<Geval> gevallen = {
        {"binnen de grens", zip, {}, 200500, ""},
        {"gemelde grootte boven de grens", zip, {}, 1000, "pakt uit tot meer dan er plaats is"},
        {"zonder gemelde grootte", stroom, {}, 1000, "pakt uit tot meer dan er plaats is"},
        {"meer dan gemeld", liegt, {}, 1000, "pakt uit tot meer dan er plaats is"},
        {"naam niet aanvaard", zip, [](const QString& n) { return n == "klein.txt"; }, -1,
         "groot.bin hoort niet in een back-up van RIX"},
    };
    int i = 0;
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        // Each case unpacks into a folder of its own, uit0 to uit4, so the bytes counted below
        // come from that case alone.
        const QString uit = dir.file(QStringLiteral("uit%1").arg(i++));
        QString fout;
        UitpakRegels regels;
        regels.lid = g.lid;
        regels.grens = g.grens;
        const bool gelukt = pakUit(g.archief, uit, &fout, regels);
        EXPECT_EQ(gelukt, *g.reden == 0) << fout.toStdString();
        EXPECT_TRUE(fout.contains(QString::fromUtf8(g.reden))) << fout.toStdString();
        // This also holds after a failure: part of the output may remain, but never more than the
        // bound.
        if (g.grens >= 0) {
            EXPECT_LE(geschrevenIn(uit), g.grens);
        }
        // The refused entry must not reach the disk. Nothing is asked about klein.txt, which comes
        // before it in the archive.
        if (g.lid) {
            EXPECT_FALSE(QFileInfo::exists(uit + QStringLiteral("/groot.bin")));
        }
    }
    // without a bound of its own an extraction keeps to what the disk can spare
    EXPECT_GT(vrijeRuimteGrens(dir.path()), 0);
    // The bound stays strictly below the free space, so an extraction cannot fill the disk to the
    // last byte.
    EXPECT_LT(vrijeRuimteGrens(dir.path()), QStorageInfo(dir.path()).bytesAvailable());
}

// The reasons are the program's own words: a file that is no zip archive, a damaged one.
TEST(BackupArchief, RedenenInDeEigenWoorden)
{
    rix::test::TempFolder dir;
    const QString geenZip = dir.write(QStringLiteral("geen.zip"), QByteArray(3000, 'z'));
    // The same string serves several calls. The exact comparisons show that each failure replaces
    // the former text instead of adding to it.
    QString fout;
    EXPECT_FALSE(leesZip(geenZip, nullptr, &fout));
    EXPECT_EQ(fout, geenZip + QStringLiteral(" is geen zip-archief of is beschadigd"));
    EXPECT_FALSE(pakUit(geenZip, dir.file(QStringLiteral("uit")), &fout));
    EXPECT_EQ(fout, geenZip + QStringLiteral(" is geen zip-archief of is beschadigd"));
    // A missing file has a text of its own and is not reported as damaged.
    EXPECT_FALSE(leesZip(dir.file(QStringLiteral("weg.zip")), nullptr, &fout));
    EXPECT_EQ(fout, dir.file(QStringLiteral("weg.zip")) + QStringLiteral(" bestaat niet"));

    const QString a = dir.write(QStringLiteral("a.txt"), QByteArray(300000, 'q'));
    const QString zip = dir.file(QStringLiteral("t.zip"));
    ASSERT_TRUE(schrijfZip(zip, {{"a.txt", a}}));
    QFile f(zip);
    ASSERT_TRUE(f.resize(f.size() / 2));
    EXPECT_FALSE(pakUit(zip, dir.file(QStringLiteral("uit2")), &fout));
    // Only the word is checked, not the whole sentence, so the text may say more about where the
    // damage was found.
    EXPECT_TRUE(fout.contains(QStringLiteral("beschadigd"))) << fout.toStdString();
    for (const char* engels : {"ZIP", "Unrecognized", "decompression", "Truncated"})
        EXPECT_FALSE(fout.contains(QLatin1String(engels))) << fout.toStdString();
}

class BackupMaken : public OnderhoudTest
{
protected:
    BackupOpdracht opdracht(BackupSoort soort, QChar station)
    {
        // The moment comes from the program's clock, which the fixture holds at 09:05:03, so the
        // tests can write out the names of the copies beforehand.
        return {soort, 7, QStringLiteral("Zeven BV"), station, rix::sys::Clock::now()};
    }
};

// Committed rows still in the write-ahead log come along; the archive opens with the manifest
// and holds none of the engine's side files or lock files.
TEST_F(BackupMaken, HuidigBedrijfMetRijenUitHetLogOpStationB)
{
    rix::test::Bedrijf(db()).grootboek("8000", "Omzet hoog").grootboek("1600", "BTW");
    const QString wal = rix::sys::Paths::companyFolder(7) + QStringLiteral("/rix.sqlite-wal");
    // If SQLite had already moved the rows from the log into the database file, the test would
    // pass without proving anything about the log.
    ASSERT_GT(QFileInfo(wal).size(), 0) << "the rows must still stand in the log";

    int stappen = 0;
    const BackupResultaat r =
        maakBackup(opdracht(BackupSoort::HuidigBedrijf, u'B'), [&stappen] { ++stappen; });
    EXPECT_EQ(r.archief, station("B") + QStringLiteral("/7.zip"));
    EXPECT_EQ(r.kopie,
              rix::sys::Paths::backupFolder() + QStringLiteral("/RixBackup7-20260615-090503.zip"));
    // The number of progress calls is left open; the callback only has to be called.
    EXPECT_GT(stappen, 0);
    // The exact list also shows that no temporary file is left on the station.
    EXPECT_EQ(bestanden(station("B")), QStringList{"7.zip"});

    QList<ArchiefInhoud> inhoud;
    // The contents are read from the copy and unpacked further on from the archive, so both files
    // are shown to be usable.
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
    // No log was unpacked beside this database, so the 2 rows must be in the file itself. telRijen
    // gives -1 when it cannot open or read the table, which fails here as well.
    EXPECT_EQ(telRijen(uit + QStringLiteral("/rix.sqlite"), QStringLiteral("Grtbkrk")), 2);
    QFile m(uit + u'/' + ManifestNaam);
    ASSERT_TRUE(m.open(QIODevice::ReadOnly));
    const QString manifest = QString::fromUtf8(m.readAll());
    // The lines may stand in any order. The moment is written in ISO form here, unlike the compact
    // form in the file names.
    for (const char* regel : {"Soort=Bedrijf", "Bedrijf=7", "Naam=Zeven BV",
                              "Moment=2026-06-15T09:05:03", "Engine=sqlite"})
        EXPECT_TRUE(manifest.contains(QLatin1String(regel))) << regel;
}

// A backup takes what a restore unpacks: the database and the program's own logs of a company
// folder, never a stray file; the full one the register and those of Default and each company.
TEST_F(BackupMaken, NeemtAlleenWatEenHerstelUitpakt)
{
    // Names are relative to the folder that is backed up: 7/rix.sqlite is wrong within one
    // company's backup, while the full one expects such a folder level. A company folder is its
    // plain number, so 12 is taken but 012 and 0 are not.
    const struct {
        BackupSoort soort;
        const char* naam;
        bool hoort;
    } namen[] = {
        {BackupSoort::HuidigBedrijf, "rixbackup.ini", true},
        {BackupSoort::HuidigBedrijf, "rix.sqlite", true},
        {BackupSoort::HuidigBedrijf, "CleanerDeb.txt", true},
        {BackupSoort::HuidigBedrijf, "CleanerCred.txt", true},
        {BackupSoort::HuidigBedrijf, "zeros.bin", false},
        {BackupSoort::HuidigBedrijf, "7/rix.sqlite", false},
        {BackupSoort::HuidigBedrijf, "rix.pgdump", false},
        {BackupSoort::AlleBedrijven, "rix.sqlite", true},
        {BackupSoort::AlleBedrijven, "Default/rix.sqlite", true},
        {BackupSoort::AlleBedrijven, "12/CleanerCred.txt", true},
        {BackupSoort::AlleBedrijven, "CleanerDeb.txt", false},
        {BackupSoort::AlleBedrijven, "012/rix.sqlite", false},
        {BackupSoort::AlleBedrijven, "0/rix.sqlite", false},
        {BackupSoort::AlleBedrijven, "12/sub/rix.sqlite", false},
        {BackupSoort::AlleBedrijven, "Export/rix.sqlite", false},
    };
    for (const auto& n : namen)
        EXPECT_EQ(hoortInBackup(n.soort, QString::fromLatin1(n.naam)), n.hoort)
            << n.naam << (n.soort == BackupSoort::HuidigBedrijf ? " (bedrijf)" : " (alle)");

    const QString map = rix::sys::Paths::companyFolder(7);
    // One accepted name and one stray, to show that maakBackup itself keeps to the rule tested
    // above. Each file is closed at the end of its round, so its byte is on disk before the backup
    // starts.
    for (const char* bestand : {"CleanerDeb.txt", "notities.txt"}) {
        QFile f(map + u'/' + QLatin1String(bestand));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    QList<ArchiefInhoud> inhoud;
    ASSERT_TRUE(leesZip(maakBackup(opdracht(BackupSoort::HuidigBedrijf, u'B')).archief, &inhoud));
    QStringList inArchief;
    for (const auto& i : inhoud)
        inArchief << i.naam;
    // The order counts too: the manifest comes first, and notities.txt is missing.
    EXPECT_EQ(inArchief, (QStringList{"rixbackup.ini", "CleanerDeb.txt", "rix.sqlite"}));
}

TEST_F(BackupMaken, StationAMaaktGeenKopieEnDezelfdeSecondeVervangtDeKopie)
{
    // The small letter must find the folder that is set for station A.
    const BackupResultaat a = maakBackup(opdracht(BackupSoort::HuidigBedrijf, u'a'));
    EXPECT_TRUE(QFile::exists(station("A") + QStringLiteral("/7.zip")));
    EXPECT_TRUE(a.kopie.isEmpty());
    EXPECT_TRUE(bestanden(rix::sys::Paths::backupFolder()).isEmpty());

    // The clock stands still, so both runs arrive at the same copy name. The second must replace
    // the first without failing or choosing another name.
    maakBackup(opdracht(BackupSoort::AlleBedrijven, u'B'));
    maakBackup(opdracht(BackupSoort::AlleBedrijven, u'B'));
    EXPECT_EQ(bestanden(rix::sys::Paths::backupFolder()),
              QStringList{"RixBackup-20260615-090503.zip"});
}

TEST_F(BackupMaken, AlleBedrijvenHoudtRegisterSjabloonEnBedrijvenZonderWerkmappen)
{
    addCompany(12, QStringLiteral("Twaalf BV"));
    // The folder holds a file named rix.sqlite, so it can only be kept out by its own name, which
    // starts with a dot.
    QDir().mkpath(rix::sys::Paths::dataFolder() + QStringLiteral("/.nieuw-9"));
    // Opening the temporary QFile creates an empty file, which is closed again at the end of the
    // statement.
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
    // Each case puts one obstacle in the way of one step. The folders get a subfolder "bezet"
    // because an empty folder could be removed or replaced more easily than a filled one.
    const std::vector<Geval> gevallen = {
        {"Station controleren", [] {}, u'Q'},
        // a folder where the archive should go: the rename cannot replace it
        {"Archief hernoemen", [this] { QDir().mkpath(station("B") + "/7.zip/bezet"); }, u'B'},
        {"Kopie maken", [&kopie] { QDir().mkpath(kopie + "/bezet"); }, u'B'},
    };
    // Station Q is set, but its folder is never made, so the check has to look at the folder and
    // not just at the setting.
    rix::sys::SettingsStore::instance().writeString(rix::sys::RixRegistryKey + "\\Drives", "Q",
                                                    dir.file(QStringLiteral("bestaatniet")));
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.stap);
        g.voorbereid();
        try {
            maakBackup(opdracht(BackupSoort::HuidigBedrijf, g.station));
            // This records the failure without throwing, so the checks and the cleaning up below
            // still run.
            ADD_FAILURE() << "no failure";
        } catch (const BackupFout& f) {
            EXPECT_EQ(f.stap(), QLatin1String(g.stap));
            EXPECT_FALSE(f.reden().isEmpty());
            EXPECT_TRUE(f.melding().startsWith("De back-up is niet gemaakt.\rStap: "));
        }
        EXPECT_FALSE(QFile::exists(station("B") + QStringLiteral("/7.zip.part")));
        EXPECT_FALSE(QFile::exists(kopie + QStringLiteral(".part")));
        // isFile instead of exists, because in the last case a folder stands at this path on
        // purpose.
        EXPECT_FALSE(QFileInfo(kopie).isFile());
        // 7.zip can be a folder or a file by now, so both ways of removing it are tried. Left in
        // place, the folder of the second case would make the third fail at the rename, before its
        // own step.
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
    // B is written before A, so the order A, B found below cannot simply be the order of writing.
    s.writeString(rix::sys::RixRegistryKey + "\\Drives", "B", "/media/b");
    s.writeString(rix::sys::RixRegistryKey + "\\Drives", "A", "/media/a");
    const QList<Station> l = backupStations();
    // The scratch file is let go before the first ASSERT, which would leave the function on
    // failure and keep the shared settings tied to a folder about to be removed.
    rix::sys::SettingsStore::setFile(QString());
    // Two letters were set and three come back: C is there without a setting and stands for the
    // user's home folder.
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(l[0].letter, u'A');
    EXPECT_EQ(l[0].map, "/media/a");
    EXPECT_EQ(l[1].letter, u'B');
    EXPECT_EQ(l[2].letter, u'C');
    EXPECT_EQ(l[2].map, QDir::homePath());
}
