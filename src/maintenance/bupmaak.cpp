/*
 * Lets the user choose a drive and a scope, all companies or the current one, and turns that
 * choice into one BackupOpdracht for maakBackup. A progress window follows the work through a
 * callback, and a BackupFout comes back as the text of the closing message. The drive box is
 * filled by vulStations, with the bare letter as item data, and station() reads it back for both
 * the backup and the emptying of a diskette.
 */
#include "maintenance/bupmaak.h"

#include "data/globals.h"
#include "data/hoofddm.h"
#include "dialogs/voortgang.h"
#include "maintenance/bupleeg.h"
#include "maintenance/bupmaak_regels.h"
#include "maintenance/bupophaal_regels.h"
#include "platform/db/table.h"
#include "platform/sys/clock.h"
#include "platform/sys/paths.h"
#include "platform/ui/messages.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using rix::ui::MessageDlg;
using rix::ui::MsgType;
using rix::ui::named;
using namespace rix::maintenance;

TBackupMakenForm* BackupMakenForm = nullptr;

TBackupMakenForm::TBackupMakenForm(QWidget* parent) : rix::ui::Form(parent)
{
    setObjectName(QStringLiteral("BackupMakenForm"));
    setWindowTitle(QStringLiteral("Een back-up van de database maken"));
    setProperty("HelpContext", 94);
    setInstanceVariable(BackupMakenForm);
    setCloseBox(false);

    auto* driveGroep = new QGroupBox(QStringLiteral("Back-up maken op drive"), this);
    BackupDriveComboBox = named(new QComboBox(driveGroep), "BackupDriveComboBox");
    (new QVBoxLayout(driveGroep))->addWidget(BackupDriveComboBox);

    KeuzeRadioGroup = named(new QGroupBox(this), "KeuzeRadioGroup");
    AlleBedrijvenRadioButton =
        named(new QRadioButton(QStringLiteral("Alle bedrijven")), "AlleBedrijvenRadioButton");
    HuidigBedrijfRadioButton = named(new QRadioButton(QStringLiteral("Alleen huidige bedrijf")),
                                     "HuidigBedrijfRadioButton");
    auto* keuzes = new QHBoxLayout(KeuzeRadioGroup);
    keuzes->addWidget(AlleBedrijvenRadioButton);
    keuzes->addWidget(HuidigBedrijfRadioButton);

    NaambedrijfLabel = named(new QLabel(this), "NaambedrijfLabel");
    QFont vet = NaambedrijfLabel->font();
    vet.setBold(true);
    NaambedrijfLabel->setFont(vet);

    LeegmakenBitBtn =
        named(new QPushButton(QStringLiteral("&Diskette leegmaken"), this), "LeegmakenBitBtn");
    LeegmakenBitBtn->setProperty("HelpContext", 44);
    auto* alleenDiskettes = new QLabel(QStringLiteral("(Kan alleen met diskettes)"), this);
    alleenDiskettes->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    BackupMakenBitBtn =
        named(new QPushButton(QStringLiteral("&Backup maken"), this), "BackupMakenBitBtn");
    AfsluitenBitBtn = named(new QPushButton(QStringLiteral("&Afsluiten"), this), "AfsluitenBitBtn");

    auto* leeg = new QHBoxLayout;
    leeg->addWidget(LeegmakenBitBtn);
    leeg->addWidget(alleenDiskettes);
    leeg->addStretch();
    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch();
    knoppen->addWidget(BackupMakenBitBtn);
    knoppen->addWidget(AfsluitenBitBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(driveGroep);
    layout->addWidget(KeuzeRadioGroup);
    layout->addWidget(NaambedrijfLabel);
    layout->addLayout(leeg);
    layout->addLayout(knoppen);
    // The window follows the size its contents ask for, so it adapts when the company name appears
    // or goes, and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The clicked signal comes from the user only; setChecked in code does not send it, which is
    // why FormCreate calls the handler itself.
    connect(AlleBedrijvenRadioButton, &QRadioButton::clicked, this,
            &TBackupMakenForm::KeuzeRadioGroupClick);
    connect(HuidigBedrijfRadioButton, &QRadioButton::clicked, this,
            &TBackupMakenForm::KeuzeRadioGroupClick);
    connect(BackupMakenBitBtn, &QPushButton::clicked, this,
            &TBackupMakenForm::BackupMakenBitBtnClick);
    connect(LeegmakenBitBtn, &QPushButton::clicked, this, &TBackupMakenForm::LeegmakenBitBtnClick);
    connect(AfsluitenBitBtn, &QPushButton::clicked, this, &QDialog::close);
    FormCreate();
}

void TBackupMakenForm::FormCreate()
{
    // The scope is set before the label is worked out from it. The widgets must exist by now, so
    // the constructor calls this last.
    AlleBedrijvenRadioButton->setChecked(true);
    KeuzeRadioGroupClick();
    vulStations(BackupDriveComboBox);
}

void rix::maintenance::vulStations(QComboBox* box)
{
    box->clear();
    // The text shows letter and folder, while the data holds the letter alone; findData and
    // station() work on the data, so the text can change freely.
    for (const Station& s : backupStations())
        box->addItem(QString(s.letter) + QStringLiteral(":  ") + s.map, QString(s.letter));
    // Without the data module the list is still usable and stays on its first item.
    if (!Hoofddatamodule)
        return;
    rix::db::Table* tabel = Hoofddatamodule->BedrijfsKonstantenTabel;
    // The table is shared with the rest of the program, so it is closed again only if it was
    // opened here.
    const bool wasOpen = tabel->Active();
    if (!wasOpen)
        tabel->Open();
    if (tabel->Locate(QStringLiteral("Nummer"), BedrijfsNummer)) {
        const QString letter =
            tabel->FieldByName(QStringLiteral("StdBackupDriveletter"))->AsString().trimmed();
        if (!letter.isEmpty()) {
            // Only the first character counts, in upper case: a stored "d:" looks for "D". A
            // letter that is not in the list leaves the first station selected.
            const int i = box->findData(letter.left(1).toUpper());
            if (i >= 0)
                box->setCurrentIndex(i);
        }
    }
    if (!wasOpen)
        tabel->Close();
}

int TBackupMakenForm::keuze() const
{
    return HuidigBedrijfRadioButton->isChecked() ? 1 : 0;
}

QChar TBackupMakenForm::station() const
{
    const QString letter = BackupDriveComboBox->currentData().toString();
    // An empty box gives C, the one station that backupStations puts in the list even when it is
    // not configured.
    return letter.isEmpty() ? QChar(u'C') : letter[0];
}

void TBackupMakenForm::KeuzeRadioGroupClick()
{
    NaambedrijfLabel->setText(keuze() == 1 ? BedrijfsOmschrijving : QString());
}

void TBackupMakenForm::BackupMakenBitBtnClick()
{
    BackupOpdracht o;
    o.soort = keuze() == 1 ? BackupSoort::HuidigBedrijf : BackupSoort::AlleBedrijven;
    o.bedrijf = BedrijfsNummer;
    // Drops the part before the first " - " and keeps any later ones: "12 - Noord - Zuid" gives
    // "Noord - Zuid". A description without the separator gives an empty name.
    o.bedrijfsNaam = BedrijfsOmschrijving.section(QStringLiteral(" - "), 1);
    o.station = station();
    o.moment = rix::sys::Clock::now();

    auto* voortgang = new TVoortgangForm(this);
    // The length of the bar is the number of files teArchiveren finds for the same folder, scope
    // and company that maakBackup will use.
    voortgang->InitForm(
        windowTitle(), int(teArchiveren(rix::sys::Paths::dataFolder(), o.soort, o.bedrijf).size()));
    voortgang->show();
    // The work runs in this thread, so the window is painted only when events are handled: once
    // here, and again after each step in the callback.
    QCoreApplication::processEvents();
    QString melding;
    bool gelukt = false;
    {
        rix::ui::HourGlass wacht;
        try {
            melding = backupGemaaktMelding(maakBackup(o, [voortgang] {
                voortgang->IncProgress();
                QCoreApplication::processEvents();
            }));
            // Reached only when maakBackup returns; a BackupFout skips it, and the message is then
            // shown as an error.
            gelukt = true;
        } catch (const BackupFout& f) {
            melding = f.melding();
        }
    }
    // The progress window goes first, and the wait cursor has ended with the block above, before
    // the modal message waits for the user.
    voortgang->close();
    MessageDlg(melding, gelukt ? MsgType::Information : MsgType::Error);
}

void TBackupMakenForm::LeegmakenBitBtnClick()
{
    const QChar letter = station();
    // The letter is tested before the drive itself, so a hard disk is turned down without being
    // asked whether it is ready.
    if (!isDiskettestation(letter)) {
        MessageDlg(AlleenDiskettes, MsgType::Error);
        return;
    }
    if (!stationKlaar(letter)) {
        rix::ui::ShowMessage(StopDisketteMelding(letter));
        return;
    }
    // The new form asks this one for the station in its constructor, so the choice in the box must
    // still stand here.
    rix::ui::createForm(LeegmakenDiskettesForm, this)->exec();
}
