// The restore: the form and its chooser, a company archive and the full one restored, and every
// refusal leaving the data as it was.
#include "data/bedrijfsgebruik.h"
#include "data/bedrijfsmappen.h"
#include "fixture.h"
#include "maintenance/backuparchief.h"
#include "maintenance/bupkeuze.h"
#include "maintenance/bupmaak_regels.h"
#include "maintenance/bupophaal.h"
#include "maintenance/bupophaal_regels.h"

#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTableWidget>

using rix::ui::Button;
using namespace rix::maintenance;

class HerstelBackup : public OnderhoudTest
{
protected:
    void SetUp() override
    {
        OnderhoudTest::SetUp();
        if (IsSkipped())
            return;
        rix::test::Bedrijf(db()).grootboek("8000", "Omzet hoog").grootboek("1600", "BTW");
    }
    QString maak(BackupSoort soort)
    {
        return maakBackup({soort, 7, QStringLiteral("Zeven BV"), u'B', rix::sys::Clock::now()})
            .archief;
    }
    int rekeningen(int bedrijf = 7)
    {
        return telRijen(rix::sys::Paths::companyFolder(bedrijf) + QStringLiteral("/rix.sqlite"),
                        QStringLiteral("Grtbkrk"));
    }
    // A company archive built by hand: the manifest lines and the files as given.
    QString archief(const QString& naam, const QByteArray& manifest,
                    const QList<std::pair<QString, QByteArray>>& bestanden)
    {
        const QString werk = dir.file(QStringLiteral("werk-") + naam);
        QDir().mkpath(werk);
        QList<ArchiefItem> items;
        QList<std::pair<QString, QByteArray>> alles = bestanden;
        alles.prepend({ManifestNaam, manifest});
        int i = 0;
        for (const auto& [entry, inhoud] : alles) {
            const QString f = werk + QStringLiteral("/%1").arg(i++);
            QFile uit(f);
            EXPECT_TRUE(uit.open(QIODevice::WriteOnly));
            uit.write(inhoud);
            items.append({entry, f});
        }
        const QString pad = station("B") + u'/' + naam;
        EXPECT_TRUE(schrijfZip(pad, items));
        return pad;
    }
    // An SQLite database that holds one table and nothing of a company.
    QByteArray enkeleTabel()
    {
        const QString pad = dir.file(QStringLiteral("enkel.sqlite"));
        QFile::remove(pad);
        {
            QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "enkel");
            c.setDatabaseName(pad);
            EXPECT_TRUE(c.open());
            QSqlQuery q(c);
            EXPECT_TRUE(q.exec(QStringLiteral("CREATE TABLE Notities (Tekst TEXT)")));
            c.close();
        }
        QSqlDatabase::removeDatabase("enkel");
        QFile f(pad);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    // Presses "&Back-up ophalen" with drive B and chooses the row of the file name.
    void ophalen(rix::ui::TestResponder& responder, const QString& bestandsnaam)
    {
        auto* f = rix::ui::createForm(BackupOphalenForm);
        const int b = f->BackupDriveComboBox->findData(QStringLiteral("B"));
        ASSERT_GE(b, 0);
        f->BackupDriveComboBox->setCurrentIndex(b);
        responder.onModal("BackupophalenControleBestandenForm", [bestandsnaam](QDialog* d) {
            auto* k = static_cast<TBackupophalenControleBestandenForm*>(d);
            for (int r = 0; r < k->ValueListEditor->rowCount(); ++r)
                if (k->ValueListEditor->item(r, 1)->text() == bestandsnaam)
                    k->ValueListEditor->selectRow(r);
            k->SelecterenBitBtn->click();
            return int(QDialog::Accepted);
        });
        f->BackupOphalenOkBitBtn->click();
        EXPECT_TRUE(f->BackupOphalenOkBitBtn->isEnabled());
        delete f;
    }
};

// The company archive replaces the company's data; the replaced folder is kept and the company
// is selected again.
TEST_F(HerstelBackup, BedrijfsarchiefVervangtHetBedrijfEnBewaartHetOude)
{
    const QString zip = maak(BackupSoort::HuidigBedrijf);
    rix::test::Bedrijf(db()).grootboek("4000", "Kosten");
    ASSERT_EQ(rekeningen(), 3);

    rix::ui::TestResponder responder;
    responder.answer(Button::Yes, QStringLiteral("De back-up 7.zip vervangt alle gegevens van "
                                                 "bedrijf 7 (Zeven BV)."));
    responder.answer(Button::OK, QStringLiteral("De back-up is teruggezet."));
    ophalen(responder, QStringLiteral("7.zip"));

    EXPECT_EQ(rekeningen(), 2);
    const QString bewaard =
        rix::sys::Paths::backupFolder() + QStringLiteral("/Herstel/7-20260615-090503");
    EXPECT_EQ(telRijen(bewaard + QStringLiteral("/rix.sqlite"), QStringLiteral("Grtbkrk")), 3);
    EXPECT_TRUE(responder.lastText().contains(bewaard)) << responder.lastText().toStdString();
    EXPECT_EQ(BedrijfsNummer, 7);
    EXPECT_EQ(Hoofddatamodule->GeopendBedrijf(), 7);
    {
        rix::db::Table t(&db(), QStringLiteral("Grtbkrk"));
        t.Open();
        EXPECT_EQ(t.RecordCount(), 2);
    }
    EXPECT_FALSE(QFileInfo::exists(rix::sys::Paths::dataFolder() + "/.herstel-7"));
    EXPECT_TRUE(QFile::exists(zip));
}

// The company the archive itself names counts, not the file's name: company 2's backup under
// the name 7.zip asks the other-company question first and names both companies.
TEST_F(HerstelBackup, EenArchiefVanEenAnderBedrijfVraagtOokOnderDeEigenNaam)
{
    addCompany(2, QStringLiteral("Beta BV"));
    maakBackup(
        {BackupSoort::HuidigBedrijf, 2, QStringLiteral("Beta BV"), u'B', rix::sys::Clock::now()});
    ASSERT_TRUE(QFile::rename(station("B") + "/2.zip", station("B") + "/7.zip"));
    {
        rix::ui::TestResponder responder;
        responder.answer(Button::No, AnderBedrijfVraag);
        ophalen(responder, QStringLiteral("7.zip"));
        EXPECT_EQ(responder.messages().size(), 1);
        EXPECT_EQ(rekeningen(), 2);
    }
    rix::ui::TestResponder responder;
    responder.answer(Button::Yes, AnderBedrijfVraag)
        .answer(Button::Yes, QStringLiteral("De back-up 7.zip van bedrijf 2 (Beta BV) vervangt "
                                            "alle gegevens van bedrijf 7 (Zeven BV).\rDe huidige "
                                            "gegevens worden bewaard in Backups/Herstel."))
        .answer(Button::OK, QStringLiteral("De back-up is teruggezet."));
    ophalen(responder, QStringLiteral("7.zip"));
    EXPECT_EQ(rekeningen(), 0);
    EXPECT_EQ(telRijen(rix::sys::Paths::backupFolder() +
                           QStringLiteral("/Herstel/7-20260615-090503/rix.sqlite"),
                       QStringLiteral("Grtbkrk")),
              2);
    EXPECT_EQ(BedrijfsNummer, 7);
}

// Every refusal names its step in the program's words, changes nothing and leaves the company
// selected.
TEST_F(HerstelBackup, GeweigerdHerstelLaatAllesZoals)
{
    const QString goed = maak(BackupSoort::HuidigBedrijf);
    QFile bron(goed);
    ASSERT_TRUE(bron.open(QIODevice::ReadOnly));
    const QByteArray bytes = bron.readAll();
    const QByteArray manifest =
        "[Backup]\nSoort=Bedrijf\nBedrijf=7\nNaam=Zeven BV\nEngine=sqlite\n";

    // the company's database as it stood at the backup, for archives made by hand
    ASSERT_TRUE(rix::data::copyDatabaseFile(rix::sys::Paths::companyFolder(7) + "/rix.sqlite",
                                            dir.file("bedrijf.sqlite")));
    QFile bedrijfsDb(dir.file("bedrijf.sqlite"));
    ASSERT_TRUE(bedrijfsDb.open(QIODevice::ReadOnly));
    const QByteArray eigenDb = bedrijfsDb.readAll();
    rix::test::Bedrijf(db()).grootboek("4000", "Kosten");

    struct Geval {
        const char* naam;
        std::function<QString()> archief;
        std::function<std::shared_ptr<void>()> omstandigheid;
        const char* stap;
        const char* reden; // in the program's words, never the engine's
    };
    const auto geen = [] { return std::shared_ptr<void>(); };
    const std::vector<Geval> gevallen = {
        {"afgebroken",
         [&] {
             QFile f(station("B") + "/7.zip");
             EXPECT_TRUE(f.open(QIODevice::WriteOnly));
             f.write(bytes.left(bytes.size() - 200));
             return f.fileName();
         },
         geen, "Archief uitpakken", "is beschadigd"},
        {"beschadigd",
         [&] {
             return archief(
                 "7.zip", manifest,
                 {{"rix.sqlite", QByteArray("SQLite format 3") + QByteArray(4096, 'x')}});
         },
         geen, "Back-up controleren", "rix.sqlite is geen database van RIX of is beschadigd"},
        {"andere engine",
         [&] {
             return archief("7.zip", "[Backup]\nSoort=Bedrijf\nBedrijf=7\nEngine=postgresql\n",
                            {{"rix.pgdump", "x"}});
         },
         geen, "Archief lezen", "is gemaakt met de database postgresql"},
        {"bedrijf geen getal",
         [&] {
             return archief("7.zip", "[Backup]\nSoort=Bedrijf\nBedrijf=zeven\nEngine=sqlite\n",
                            {{"rix.sqlite", eigenDb}});
         },
         geen, "Archief lezen",
         "7.zip: het bedrijfsnummer \"zeven\" in rixbackup.ini is geen geldig bedrijfsnummer"},
        {"naam buiten de map",
         [&] {
             return archief("7.zip", manifest, {{"../buiten.txt", "x"}});
         },
         geen, "Archief uitpakken", "ongeldige naam in het archief"},
        // a member no backup of ours holds is never written, whatever its size
        {"vreemd bestand",
         [&] {
             return archief("7.zip", manifest,
                            {{"rix.sqlite", eigenDb}, {"zeros.bin", QByteArray(65536, '\0')}});
         },
         geen, "Archief uitpakken", "zeros.bin hoort niet in een back-up van RIX"},
        {"geen zip",
         [&] {
             QFile f(station("B") + "/7.zip");
             EXPECT_TRUE(f.open(QIODevice::WriteOnly));
             f.write(QByteArray(3000, 'z'));
             return f.fileName();
         },
         geen, "Archief lezen", "7.zip is geen zip-archief of is beschadigd"},
        {"geen manifest",
         [&] {
             QFile m(dir.file("leeg.txt"));
             EXPECT_TRUE(m.open(QIODevice::WriteOnly));
             m.close();
             const QString pad = station("B") + "/7.zip";
             EXPECT_TRUE(schrijfZip(pad, {{"rix.sqlite", dir.file("leeg.txt")}}));
             return pad;
         },
         geen, "Archief lezen", "7.zip is geen back-up van RIX (rixbackup.ini ontbreekt)"},
        // a database of one table is no company: said so with a few of the names
        {"geen bedrijf",
         [&] {
             return archief("7.zip", manifest, {{"rix.sqlite", enkeleTabel()}});
         },
         geen, "Back-up controleren", "rix.sqlite is geen bedrijf van RIX: de tabellen "},
        {"elders geopend",
         [&] {
             QFile::remove(station("B") + "/7.zip");
             QFile::copy(dir.file("goed.zip"), station("B") + "/7.zip");
             return station("B") + "/7.zip";
         },
         [] {
             // another program's mark, as the file lock of a second process meets it
             return std::shared_ptr<void>(
                 rix::data::makeCompanyUse(rix::sys::Paths::dataFolder())->markOpen(7).release());
         },
         "Bedrijf vrijmaken", "in gebruik"},
        {"map opzij zetten faalt",
         [&] {
             QFile::remove(station("B") + "/7.zip");
             QFile::copy(dir.file("goed.zip"), station("B") + "/7.zip");
             return station("B") + "/7.zip";
         },
         [this] {
             QDir().mkpath(rix::sys::Paths::backupFolder());
             QFile f(rix::sys::Paths::backupFolder() + "/Herstel");
             EXPECT_TRUE(f.open(QIODevice::WriteOnly));
             return std::shared_ptr<void>(nullptr, [](void*) {
                 QFile::remove(rix::sys::Paths::backupFolder() + "/Herstel");
             });
         },
         "Gegevens vervangen", ""},
    };
    ASSERT_TRUE(QFile::copy(goed, dir.file("goed.zip")));
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        QFile::remove(station("B") + "/7.zip");
        g.archief();
        const std::shared_ptr<void> omstandigheid = g.omstandigheid();
        rix::ui::TestResponder responder;
        responder.answerAlways(Button::Yes);
        ophalen(responder, QStringLiteral("7.zip"));
        ASSERT_FALSE(responder.messages().isEmpty());
        EXPECT_TRUE(responder.lastText().startsWith(
            QStringLiteral("De back-up is niet teruggezet; er is niets gewijzigd.\rStap: ") +
            QLatin1String(g.stap)))
            << responder.lastText().toStdString();
        EXPECT_TRUE(responder.lastText().contains(QString::fromUtf8(g.reden)))
            << responder.lastText().toStdString();
        EXPECT_FALSE(QFileInfo::exists(rix::sys::Paths::companyFolder(7) + "/zeros.bin"));
        EXPECT_EQ(rekeningen(), 3);
        EXPECT_EQ(BedrijfsNummer, 7);
        EXPECT_EQ(Hoofddatamodule->GeopendBedrijf(), 7);
        EXPECT_FALSE(QFileInfo::exists(rix::sys::Paths::dataFolder() + "/.herstel-7"));
        EXPECT_FALSE(QFileInfo::exists(station("B") + "/buiten.txt"));
        EXPECT_FALSE(QFileInfo::exists(rix::sys::Paths::dataFolder() + "/buiten.txt"));
    }
    EXPECT_FALSE(QFileInfo::exists(rix::sys::Paths::backupFolder() + "/Herstel"));
}

// The full archive brings back the register, the template and its companies; a company made
// afterwards stays, and the selected company is selected again.
TEST_F(HerstelBackup, VolledigeBackupVervangtRegisterEnBedrijvenUitHetArchief)
{
    maak(BackupSoort::AlleBedrijven);
    rix::test::Bedrijf(db()).grootboek("4000", "Kosten");
    addCompany(9, QStringLiteral("Negen BV"));

    rix::ui::TestResponder responder;
    responder.answer(Button::Yes, QStringLiteral("De volledige back-up Rixback.zip vervangt het "
                                                 "bedrijvenregister, de sjabloonadministratie "
                                                 "(Default) en de bedrijven 7."));
    responder.answer(Button::OK, QStringLiteral("De back-up is teruggezet."));
    ophalen(responder, QStringLiteral("Rixback.zip"));

    EXPECT_EQ(rekeningen(), 2);
    EXPECT_TRUE(QFileInfo::exists(rix::sys::Paths::companyFolder(9) + "/rix.sqlite"));
    rix::db::Table reg(Hoofddatamodule->RixBedrijfDatabase, QStringLiteral("bdrksn"));
    reg.Open();
    EXPECT_TRUE(reg.Locate(QStringLiteral("Nummer"), 7));
    EXPECT_FALSE(reg.Locate(QStringLiteral("Nummer"), 9));
    const QString bewaard =
        rix::sys::Paths::backupFolder() + QStringLiteral("/Herstel/volledig-20260615-090503");
    EXPECT_EQ(telRijen(bewaard + QStringLiteral("/7/rix.sqlite"), QStringLiteral("Grtbkrk")), 3);
    EXPECT_EQ(telRijen(bewaard + QStringLiteral("/rix.sqlite"), QStringLiteral("bdrksn")), 2);
    EXPECT_EQ(BedrijfsNummer, 7);
    EXPECT_FALSE(QFileInfo::exists(rix::sys::Paths::dataFolder() + "/.herstel-volledig"));
}

// A full restore waits for every company: one open elsewhere refuses it whole.
TEST_F(HerstelBackup, VolledigeBackupGeweigerdAlsEenBedrijfEldersOpenIs)
{
    maak(BackupSoort::AlleBedrijven);
    addCompany(9, QStringLiteral("Negen BV"));
    rix::test::Bedrijf(db()).grootboek("4000", "Kosten");
    auto ander = rix::data::makeCompanyUse(rix::sys::Paths::dataFolder())->markOpen(9);
    ASSERT_TRUE(ander);
    EXPECT_THROW(
        herstelVolledig(station("B") + "/Rixback.zip", rix::sys::Paths::dataFolder(), {}, {}),
        HerstelFout);
    EXPECT_EQ(rekeningen(), 3);
    EXPECT_EQ(BedrijfsNummer, 7);
    EXPECT_FALSE(QFileInfo::exists(rix::sys::Paths::backupFolder() + "/Herstel"));
}

// The chooser lists the offered archives; closing it, or "&Nee" on the other company's
// question, restores nothing.
TEST_F(HerstelBackup, KeuzeAfsluitenOfAnderBedrijfWeigerenDoetNiets)
{
    maak(BackupSoort::HuidigBedrijf);
    for (const char* naam : {"notes.zip", "rixback.ZIP"})
        QFile::copy(station("B") + "/7.zip", station("B") + u'/' + QLatin1String(naam));
    archief("8.zip", "[Backup]\nSoort=Bedrijf\nBedrijf=8\nEngine=sqlite\n", {});
    rix::test::Bedrijf(db()).grootboek("4000", "Kosten");
    rix::ui::TestResponder responder;
    auto* f = rix::ui::createForm(BackupOphalenForm);
    f->BackupDriveComboBox->setCurrentIndex(f->BackupDriveComboBox->findData(QStringLiteral("B")));
    QStringList rijen;
    responder.onModal("BackupophalenControleBestandenForm", [&rijen](QDialog* d) {
        auto* k = static_cast<TBackupophalenControleBestandenForm*>(d);
        EXPECT_EQ(k->windowTitle(), "Selecteer een back-upbestand ");
        EXPECT_EQ(k->ValueListEditor->columnWidth(0), 410);
        for (int r = 0; r < k->ValueListEditor->rowCount(); ++r)
            rijen << k->ValueListEditor->item(r, 0)->text() + u'|' +
                         k->ValueListEditor->item(r, 1)->text();
        k->AfsluitenBitBtn->click();
        return int(QDialog::Rejected);
    });
    f->BackupOphalenOkBitBtn->click();
    EXPECT_EQ(rijen, (QStringList{"Zeven BV  (bedrijf 7)|7.zip", "Onbekend   (bedrijf 8)|8.zip",
                                  "Volledige backup|rixback.ZIP"}));
    EXPECT_TRUE(BackupBestandsnaam.isEmpty());

    responder.onModal("BackupophalenControleBestandenForm", [](QDialog* d) {
        auto* k = static_cast<TBackupophalenControleBestandenForm*>(d);
        k->ValueListEditor->selectRow(1);
        emit k->ValueListEditor->cellDoubleClicked(1, 0);
        return int(QDialog::Accepted);
    });
    responder.answer(Button::No, AnderBedrijfVraag);
    f->BackupOphalenOkBitBtn->click();
    EXPECT_EQ(BackupBestandsnaam, "8.zip");
    EXPECT_EQ(rekeningen(), 3);
    EXPECT_EQ(responder.messages().size(), 1);
    delete f;
}

TEST_F(HerstelBackup, StationNietKlaar)
{
    rix::sys::SettingsStore::instance().writeString(rix::sys::RixRegistryKey + "\\Drives", "A",
                                                    dir.file(QStringLiteral("bestaatniet")));
    rix::ui::TestResponder responder;
    responder.answer(Button::OK, StopDisketteMelding(u'A'));
    auto* f = rix::ui::createForm(BackupOphalenForm);
    EXPECT_EQ(f->windowTitle(), "Een back-up van de database ophalen");
    f->BackupDriveComboBox->setCurrentIndex(f->BackupDriveComboBox->findData(QStringLiteral("A")));
    f->BackupOphalenOkBitBtn->click();
    EXPECT_EQ(responder.messages().size(), 1);
    delete f;
}

// On the server the file restore refuses before it reads anything; on SQLite an archive made
// on the server is refused by its manifest.
class HerstelEngine : public OnderhoudTest
{
};

TEST_F(HerstelEngine, ArchiefVanDeAndereEngineWordtGeweigerd)
{
    rix::ui::TestResponder responder;
    const QString werk = dir.file(QStringLiteral("manifest.ini"));
    QFile m(werk);
    ASSERT_TRUE(m.open(QIODevice::WriteOnly));
    m.write(rix::db::Backend::onServer()
                ? "[Backup]\nSoort=Bedrijf\nBedrijf=7\nEngine=sqlite\n"
                : "[Backup]\nSoort=Bedrijf\nBedrijf=7\nEngine=postgresql\n");
    m.close();
    const QString zip = station("B") + QStringLiteral("/7.zip");
    ASSERT_TRUE(schrijfZip(zip, {{ManifestNaam, werk}}));
    for (const bool volledig : {false, true}) {
        try {
            if (volledig)
                herstelVolledig(zip, rix::sys::Paths::dataFolder(), {}, {});
            else
                herstelBedrijf(zip, 7, rix::sys::Paths::dataFolder());
            ADD_FAILURE() << "no refusal";
        } catch (const HerstelFout& f) {
            EXPECT_EQ(f.stap(), "Archief lezen");
        }
    }
    EXPECT_EQ(BedrijfsNummer, 7);
    EXPECT_FALSE(QFileInfo::exists(rix::sys::Paths::backupFolder() + "/Herstel"));
}
