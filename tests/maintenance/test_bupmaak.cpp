// The backup form driven offscreen, and processing's backup offer opening it.
#include "dialogs/screenregistry.h"
#include "fixture.h"
#include "maintenance/bupmaak.h"
#include "processing/processing.h"
#include "processing/verwbasis.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using rix::ui::Button;

class BackupMakenForm_ : public OnderhoudTest
{
protected:
    void standaardStation(const QString& letter)
    {
        rix::db::Table t(Hoofddatamodule->RixBedrijfDatabase, QStringLiteral("bdrksn"));
        t.Open();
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
    standaardStation(QStringLiteral("b"));
    rix::ui::TestResponder responder;
    TBackupMakenForm* f = open();
    EXPECT_EQ(f->station(), u'B');
    EXPECT_TRUE(f->AlleBedrijvenRadioButton->isChecked());
    EXPECT_TRUE(f->NaambedrijfLabel->text().isEmpty());

    f->HuidigBedrijfRadioButton->click();
    EXPECT_EQ(f->NaambedrijfLabel->text(), BedrijfsOmschrijving);
    EXPECT_FALSE(BedrijfsOmschrijving.isEmpty());

    responder.answer(Button::OK, QStringLiteral("De back-up is gemaakt in:\r") + station("B") +
                                     QStringLiteral("/7.zip\rKopie: "));
    f->BackupMakenBitBtn->click();
    EXPECT_TRUE(QFile::exists(station("B") + QStringLiteral("/7.zip")));
    EXPECT_TRUE(QFile::exists(rix::sys::Paths::backupFolder() +
                              QStringLiteral("/RixBackup7-20260615-090503.zip")));
    EXPECT_EQ(BackupMakenForm, f) << "the form stays open for another backup";
    delete f;
}

TEST_F(BackupMakenForm_, MisluktStationWordtGemeld)
{
    rix::sys::SettingsStore::instance().writeString(rix::sys::RixRegistryKey + "\\Drives", "Q",
                                                    dir.file(QStringLiteral("bestaatniet")));
    rix::ui::TestResponder responder;
    TBackupMakenForm* f = open();
    const int q = f->BackupDriveComboBox->findData(QStringLiteral("Q"));
    ASSERT_GE(q, 0) << f->BackupDriveComboBox->count();
    f->BackupDriveComboBox->setCurrentIndex(q);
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
    rix::maintenance::registerScreens(registry);
    rix::ui::TestResponder responder;
    responder.onModal("BackupMakenForm", [](QDialog*) { return int(QDialog::Rejected); });
    TVerwerkenBasisForm::BackupMaken()(nullptr);
    const rix::dialogs::ScreenFunction* menu = registry.find(QStringLiteral("Backupmaken1"));
    ASSERT_NE(menu, nullptr);
    responder.onModal("BackupMakenForm", [](QDialog*) { return int(QDialog::Rejected); });
    (*menu)();
    rix::processing::RegistreerBackupMaken({});
}
