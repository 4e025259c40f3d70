// The backup form driven offscreen, and processing's backup offer opening it.
#include "dialogs/screenregistry.h"
#include "fixture.h"
#include "maintenance/bupmaak.h"
#include "maintenance/bupmaak_regels.h"
#include "processing/processing.h"
#include "processing/verwbasis.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

using rix::ui::Button;

// Drives the backup form through its own widgets while a TestResponder plays the user: the answer
// to an expected box is queued before the click or call that raises it. A test that needs a stored
// drive letter calls standaardStation first and open after it, and then compares the messages with
// the files found on disk. The form from open belongs to the test, which ends with delete.
class BackupMakenForm_ : public OnderhoudTest
{
protected:
    void standaardStation(const QString& letter)
    {
        rix::db::Table t(Hoofddatamodule->RixBedrijfDatabase, QStringLiteral("bdrksn"));
        t.Open();
        // ASSERT_TRUE needs a void function and returns from this helper only; the calling test
        // runs on after a failure here.
        ASSERT_TRUE(t.Locate(QStringLiteral("Nummer"), 7));
        t.Edit();
        t.FieldByName(QStringLiteral("StdBackupDriveletter"))->SetAsString(letter);
        t.Post();
    }
    TBackupMakenForm* open()
    {
        auto* f = rix::ui::createForm(BackupMakenForm);
        f->setDefaultCloseAction(rix::ui::CloseAction::Free);
        return f;
    }
};

TEST_F(BackupMakenForm_, StandaardStationKeuzeEnGemaakteBackup)
{
    // Stored in lower case on purpose: station() has to give the capital 'B'.
    standaardStation(QStringLiteral("b"));
    rix::ui::TestResponder responder;
    TBackupMakenForm* f = open();
    EXPECT_EQ(f->station(), u'B');
    EXPECT_TRUE(f->AlleBedrijvenRadioButton->isChecked());
    // With all companies chosen there is no single name to show; the label fills only after the
    // click on the current company.
    EXPECT_TRUE(f->NaambedrijfLabel->text().isEmpty());

    f->HuidigBedrijfRadioButton->click();
    EXPECT_EQ(f->NaambedrijfLabel->text(), BedrijfsOmschrijving);
    // Without this the comparison above would also pass on two empty texts.
    EXPECT_FALSE(BedrijfsOmschrijving.isEmpty());

    // The expected text stops at "Kopie: " because the path of the copy follows there; that copy
    // is checked as a file below.
    responder.answer(Button::OK, QStringLiteral("De back-up is gemaakt in:\r") + station("B") +
                                     QStringLiteral("/7.zip\rKopie: "));
    f->BackupMakenBitBtn->click();
    EXPECT_TRUE(QFile::exists(station("B") + QStringLiteral("/7.zip")));
    // The copy carries company number, date and time: 7, 15 June 2026, 09:05:03. The name can only
    // be expected literally while the clock of the test stands still.
    EXPECT_TRUE(QFile::exists(rix::sys::Paths::backupFolder() +
                              QStringLiteral("/RixBackup7-20260615-090503.zip")));
    // createForm was given this global; that it still equals f shows the backup did not close and
    // free the form.
    EXPECT_EQ(BackupMakenForm, f) << "the form stays open for another backup";
    delete f;
}

TEST_F(BackupMakenForm_, MisluktStationWordtGemeld)
{
    // Q points at a folder that does not exist. It is written before the form opens, so that the
    // drive list can offer the letter while the station itself fails.
    rix::sys::SettingsStore::instance().writeString(rix::sys::RixRegistryKey + "\\Drives", "Q",
                                                    dir.file(QStringLiteral("bestaatniet")));
    rix::ui::TestResponder responder;
    TBackupMakenForm* f = open();
    const int q = f->BackupDriveComboBox->findData(QStringLiteral("Q"));
    // findData gives -1 for an unknown letter, and setCurrentIndex(-1) would clear the choice
    // instead of selecting Q.
    ASSERT_GE(q, 0) << f->BackupDriveComboBox->count();
    f->BackupDriveComboBox->setCurrentIndex(q);
    // The message names the step that failed. Checking the station comes before the archive is
    // made, so the backup folder must still be empty afterwards.
    responder.answer(Button::OK, QStringLiteral("De back-up is niet gemaakt.\rStap: Station "
                                                "controleren"));
    f->BackupMakenBitBtn->click();
    EXPECT_TRUE(bestanden(rix::sys::Paths::backupFolder()).isEmpty());
    delete f;
}

// "&Ja" on processing's backup question opens the registered form; the menu item does too.
TEST_F(BackupMakenForm_, VerwerkenEnMenuOpenenHetFormulier)
{
    rix::dialogs::ScreenRegistry registry;
    // One call has to serve both routes: the function processing reaches through BackupMaken() and
    // the registry entry of the menu item.
    rix::maintenance::registerScreens(registry);
    rix::ui::TestResponder responder;
    responder.onModal("BackupMakenForm", [](QDialog*) { return int(QDialog::Rejected); });
    TVerwerkenBasisForm::BackupMaken()(nullptr);
    const rix::dialogs::ScreenFunction* menu = registry.find(QStringLiteral("Backupmaken1"));
    ASSERT_NE(menu, nullptr);
    responder.onModal("BackupMakenForm", [](QDialog*) { return int(QDialog::Rejected); });
    (*menu)();
    // The registered function is shared by the whole program and outlives this test, so it is
    // emptied again for the tests that follow.
    rix::processing::RegistreerBackupMaken({});
}

// Emptying: letters A and B only, a confirmation naming the folder and count, files only, and
// what stays is listed.
TEST_F(BackupMakenForm_, DisketteLeegmakenAlleenBestandenVanAOfB)
{
    const QString a = station("A");
    // The name with a leading dot is hidden on Unix; it must be listed, counted and removed like
    // the other.
    for (const char* naam : {"1.zip", ".verborgen"}) {
        QFile f(a + u'/' + QLatin1String(naam));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QDir().mkpath(a + QStringLiteral("/map"));
    QFile(a + QStringLiteral("/map/blijft.txt")).open(QIODevice::WriteOnly);

    rix::ui::TestResponder responder;
    TBackupMakenForm* f = open();
    EXPECT_TRUE(f->LeegmakenBitBtn->isEnabled());
    // C is refused as soon as the button is clicked: no handler for the emptying dialog is queued
    // yet.
    f->BackupDriveComboBox->setCurrentIndex(f->BackupDriveComboBox->findData(QStringLiteral("C")));
    responder.answer(Button::OK, QStringLiteral("Let op !; Leegmaken kan alleen voor "
                                                "diskettestations"));
    f->LeegmakenBitBtn->click();

    f->BackupDriveComboBox->setCurrentIndex(f->BackupDriveComboBox->findData(QStringLiteral("A")));
    QStringList lijst;
    // This handler runs inside the click on LeegmakenBitBtn further down, while the dialog is
    // open, so the locals it captures by reference still exist.
    responder.onModal("LeegmakenDiskettesForm", [&](QDialog* d) {
        auto* l = d->findChild<QListWidget*>("DisketteFileListBox");
        for (int i = 0; i < l->count(); ++i)
            lijst << l->item(i)->text();
        // The count is 2, not 3: the folder "map" is listed but not counted. "No" must leave the
        // files alone, so the same button can be used again for the "Yes" round.
        responder.answer(Button::No, QStringLiteral("Alle 2 bestanden in ") + a);
        d->findChild<QPushButton*>("LeegmakenBitBtn")->click();
        EXPECT_TRUE(QFile::exists(a + "/1.zip"));
        responder.answer(Button::Yes, QStringLiteral("Alle 2 bestanden in ") + a);
        responder.answer(Button::OK, QStringLiteral("Niet verwijderd:\rmap"));
        d->findChild<QPushButton*>("LeegmakenBitBtn")->click();
        return int(QDialog::Accepted);
    });
    f->LeegmakenBitBtn->click();
    // The folder comes first, in brackets, then the files in sorted order with the dot before the
    // digit.
    EXPECT_EQ(lijst, (QStringList{"[map]", ".verborgen", "1.zip"}));
    EXPECT_EQ(bestanden(a), QStringList{"map"});
    EXPECT_TRUE(QFile::exists(a + "/map/blijft.txt"));
    delete f;
}

// Never a folder that is no diskette, whatever letter A points at.
TEST_F(BackupMakenForm_, LeegmakenWeigertWortelThuismapEnInstallatie)
{
    // The accepted case: an empty text means no objection. It shows that the refusals below do not
    // come from a function that refuses everything.
    EXPECT_TRUE(rix::maintenance::leegmakenGeweigerd(station("A")).isEmpty());
    for (const QString& map :
         {QStringLiteral("/"), QDir::homePath(), rix::sys::Paths::baseFolder(),
          QFileInfo(rix::sys::Paths::baseFolder()).path(), dir.file(QStringLiteral("bestaatniet"))})
        EXPECT_FALSE(rix::maintenance::leegmakenGeweigerd(map).isEmpty()) << map.toStdString();

    // B is a permitted letter, so here the folder behind it has to cause the refusal.
    rix::sys::SettingsStore::instance().writeString(rix::sys::RixRegistryKey + "\\Drives", "B",
                                                    rix::sys::Paths::dataFolder());
    rix::ui::TestResponder responder;
    TBackupMakenForm* f = open();
    f->BackupDriveComboBox->setCurrentIndex(f->BackupDriveComboBox->findData(QStringLiteral("B")));
    responder.onModal("LeegmakenDiskettesForm", [&](QDialog* d) {
        // The refusal is expected in place of the confirmation, so no Yes or No is queued.
        responder.answer(Button::OK, QStringLiteral("wordt niet leeggemaakt"));
        d->findChild<QPushButton*>("LeegmakenBitBtn")->click();
        return int(QDialog::Accepted);
    });
    f->LeegmakenBitBtn->click();
    EXPECT_TRUE(QFile::exists(rix::sys::Paths::dataFolder() + "/rix.sqlite"));
    delete f;
}
