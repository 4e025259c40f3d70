/*
 * Runs the dialog that restores a backup: the user picks a drive, chooses an archive in a second
 * dialog, answers the questions and gets one closing message. The button handler holds both
 * buttons in a guard and calls ophalen, which reads the archive's manifest and asks for consent
 * before it hands over to herstelVolledig or herstelBedrijf. The chosen file name comes back
 * through the global BackupBestandsnaam, and the company to overwrite is the one in the global
 * BedrijfsNummer. Failures arrive as exceptions and end in the same message box as success.
 */
#include "maintenance/bupophaal.h"

#include "data/globals.h"
#include "data/hoofddm.h"
#include "maintenance/bupkeuze.h"
#include "maintenance/bupmaak.h"
#include "maintenance/bupmaak_regels.h"
#include "maintenance/bupophaal_regels.h"
#include "platform/db/table.h"
#include "platform/sys/paths.h"
#include "platform/ui/messages.h"

#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using rix::ui::Button;
using rix::ui::Buttons;
using rix::ui::MessageDlg;
using rix::ui::MsgType;
using rix::ui::named;
using namespace rix::maintenance;

TBackupOphalenForm* BackupOphalenForm = nullptr;

namespace
{
// The lookup that aangebodenBackups uses to describe "<n>.zip". It opens the register table when
// that is closed; without a data module or a matching row it returns nothing, and the archive is
// then listed as "Onbekend".
std::optional<QString> registerNaam(int nummer)
{
    if (!Hoofddatamodule)
        return std::nullopt;
    rix::db::Table* tabel = Hoofddatamodule->BedrijfsKonstantenTabel;
    if (!tabel->Active())
        tabel->Open();
    if (!tabel->Locate(QStringLiteral("Nummer"), nummer))
        return std::nullopt;
    return tabel->FieldByName(QStringLiteral("Naam"))->AsString();
}
} // namespace

TBackupOphalenForm::TBackupOphalenForm(QWidget* parent) : rix::ui::Form(parent)
{
    setObjectName(QStringLiteral("BackupOphalenForm"));
    setWindowTitle(QStringLiteral("Een back-up van de database ophalen"));
    setProperty("HelpContext", 93);
    setInstanceVariable(BackupOphalenForm);
    setCloseBox(false);

    BackupDriveComboBox = named(new QComboBox(this), "BackupDriveComboBox");
    BackupOphalenOkBitBtn =
        named(new QPushButton(QStringLiteral("&Back-up ophalen"), this), "BackupOphalenOkBitBtn");
    AfsluitenBitBtn = named(new QPushButton(QStringLiteral("&Afsluiten"), this), "AfsluitenBitBtn");
    FileListBox = named(new QListWidget(this), "FileListBox");
    FileListBox->hide();

    auto* drive = new QHBoxLayout;
    drive->addWidget(new QLabel(QStringLiteral("Back-up ophalen van drive"), this));
    drive->addWidget(BackupDriveComboBox, 1);
    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch();
    knoppen->addWidget(BackupOphalenOkBitBtn);
    knoppen->addWidget(AfsluitenBitBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(drive);
    layout->addLayout(knoppen);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(BackupOphalenOkBitBtn, &QPushButton::clicked, this,
            &TBackupOphalenForm::BackupOphalenOkBitBtnClick);
    connect(AfsluitenBitBtn, &QPushButton::clicked, this, &QDialog::close);
    FormCreate();
    BackupOphalenOkBitBtn->setFocus();
}

void TBackupOphalenForm::FormCreate()
{
    vulStations(BackupDriveComboBox);
}

QChar TBackupOphalenForm::station() const
{
    // An empty combo box yields an empty string, which has no first character to take, so the home
    // drive C stands in.
    const QString letter = BackupDriveComboBox->currentData().toString();
    return letter.isEmpty() ? QChar(u'C') : letter[0];
}

void TBackupOphalenForm::BackupOphalenOkBitBtnClick()
{
    // the restore has ended, and is reported, before the form takes input again
    rix::ui::BusyButtons bezig({BackupOphalenOkBitBtn, AfsluitenBitBtn});
    ophalen();
}

void TBackupOphalenForm::ophalen()
{
    const QChar letter = station();
    if (!stationKlaar(letter)) {
        rix::ui::ShowMessage(StopDisketteMelding(letter));
        return;
    }
    const QString map = stationsMap(letter);
    FileListBox->clear();
    FileListBox->addItems(
        QDir(map).entryList({QStringLiteral("*.zip")}, QDir::Files, QDir::Name | QDir::IgnoreCase));

    auto* keuze = rix::ui::createForm(BackupophalenControleBestandenForm, this);
    // Must be emptied before the dialog runs: a name left from an earlier choice would pass the
    // isEmpty test below and start a restore the user did not ask for.
    BackupBestandsnaam.clear();
    for (const BackupKeuze& k : aangebodenBackups(map, registerNaam))
        keuze->voegToe(k.omschrijving, k.bestand);
    keuze->exec();
    if (BackupBestandsnaam.isEmpty())
        return;
    const QString bestandsnaam = BackupBestandsnaam;
    const QString archief = QDir(map).filePath(bestandsnaam);
    QString melding;
    bool gelukt = false;
    try {
        BackupInhoud inhoud;
        {
            // The inner block ends the hourglass before the questions below are shown; a second
            // one starts after the last answer.
            rix::ui::HourGlass wacht;
            inhoud = leesBackupInhoud(archief);
        }
        // A one-company archive is restored over the selected company, so there has to be one. The
        // full backup names its own companies and needs no selection.
        if (!inhoud.volledig && BedrijfsNummer == 0)
            throw HerstelFout(QStringLiteral("Bedrijf kiezen"),
                              QStringLiteral("Er is geen bedrijf geselecteerd."));
        // the company the archive itself names counts, not what the file is called
        if (vraagtAnderBedrijf(inhoud, BedrijfsNummer) &&
            MessageDlg(AnderBedrijfVraag, MsgType::Warning, Buttons::YesNo) != Button::Yes)
            return;
        // The description's part after the first " - " is the name: "12 - Bakkerij" gives
        // "Bakkerij", and a text without the separator gives an empty name, which HerstelVraag
        // leaves out.
        if (MessageDlg(HerstelVraag(bestandsnaam, inhoud, BedrijfsNummer,
                                    BedrijfsOmschrijving.section(QStringLiteral(" - "), 1)),
                       MsgType::Confirmation, Buttons::YesNo) != Button::Yes)
            return;
        rix::ui::HourGlass wacht;
        const QString data = rix::sys::Paths::dataFolder();
        // The full restore overwrites the register file, so it gets callbacks that close this
        // program's table and database beforehand and open the database afterwards. A company
        // restore leaves the register alone and needs neither.
        const HerstelResultaat r = inhoud.volledig
                                       ? herstelVolledig(
                                             archief, data,
                                             [] {
                                                 Hoofddatamodule->BedrijfsKonstantenTabel->Close();
                                                 Hoofddatamodule->RixBedrijfDatabase->Close();
                                             },
                                             [] { Hoofddatamodule->RixBedrijfDatabase->Open(); })
                                       : herstelBedrijf(archief, BedrijfsNummer, data);
        melding = hersteldMelding(r);
        gelukt = true;
    } catch (const HerstelFout& f) {
        // HerstelFout is itself a std::exception, so it has to be caught first; otherwise the user
        // would get the bare what() text without the line that nothing was changed.
        melding = f.melding();
    } catch (const std::exception& e) {
        melding = QString::fromUtf8(e.what());
    }
    MessageDlg(melding, gelukt ? MsgType::Information : MsgType::Error);
}
