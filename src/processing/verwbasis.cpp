/*
 * Drives the dialog around a processing run and turns its results and errors into message boxes.
 * The constructor leaves the list empty, so FormCreate has to follow it; that fills the list and
 * offers the backup. A click on the process button hands the checked periods to verwerkPerioden
 * with a processing object from the subclass. The run knows no widgets: what it must show or ask
 * goes through the callbacks that vragen() makes. After a click that was allowed to start, the
 * list is read again, whatever the outcome.
 */
#include "processing/verwbasis.h"

#include "data/globals.h"
#include "data/hoofddm.h"
#include "dialogs/inpchkd2.h"
#include "dialogs/inpchkd3.h"
#include "dialogs/inpchkdt.h"
#include "platform/db/backend.h"
#include "platform/db/errors.h"
#include "platform/sys/clock.h"
#include "platform/ui/messages.h"
#include "processing/dagboeklijst.h"
#include "processing/processing.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace rix::processing;
using rix::ui::Button;
using rix::ui::Buttons;
using rix::ui::MessageDlg;
using rix::ui::MsgType;

namespace
{

const QString NietsTeVerwerken = QStringLiteral("Er is niets te verwerken.");

// One booking gives "Verwerkt: 1 boeking"; every other count takes the plural, so zero reads
// "Verwerkt: 0 boekingen".
QString verwerktMelding(qsizetype boekingen)
{
    return QStringLiteral("Verwerkt: %1 %2")
        .arg(boekingen)
        .arg(boekingen == 1 ? QStringLiteral("boeking") : QStringLiteral("boekingen"));
}

// Whether a checked period is of this form's journal kind.
bool heeftAangevinkt(const QList<Journaalperiode>& aangevinkt, const QString& dagboekSoort)
{
    // Only the period's own type is trimmed and put in upper case. dagboekSoort is compared as it
    // stands, so it must arrive in upper case; verwerkPerioden filters with the same test.
    for (const Journaalperiode& p : aangevinkt)
        if (p.dagboektype.trimmed().toUpper() == dagboekSoort)
            return true;
    return false;
}

std::function<void(QWidget*)>& geregistreerdeBackup()
{
    // A static inside the function exists from the first call on, so registering works even during
    // the static initialisation of another source file.
    static std::function<void(QWidget*)> maak;
    return maak;
}
} // namespace

void rix::processing::RegistreerBackupMaken(std::function<void(QWidget* owner)> maak)
{
    // A later registration replaces the earlier one. The default backup action looks here at each
    // call, so registering an empty function brings the built-in copy back.
    geregistreerdeBackup() = std::move(maak);
}

std::function<void(QWidget*)>& TVerwerkenBasisForm::BackupMaken()
{
    // Returned by reference, so the whole action can be replaced. The replacement then holds for
    // every form built on this class.
    static std::function<void(QWidget*)> hook = [](QWidget* owner) {
        // the registered backup form serves both engines; the stand-in only SQLite files
        if (geregistreerdeBackup()) {
            geregistreerdeBackup()(owner);
            return;
        }
        if (rix::db::Backend::onServer()) {
            MessageDlg(serverBackupMelding(*Hoofddatamodule->RixDatabase), MsgType::Information);
            return;
        }
        try {
            const QString bestand = backupBedrijf(*Hoofddatamodule->RixDatabase, BedrijfsNummer,
                                                  rix::sys::Clock::now());
            MessageDlg(QStringLiteral("De backup is gemaakt in:\r") + bestand,
                       MsgType::Information);
        } catch (const VerwerkFout& e) {
            MessageDlg(QStringLiteral("De backup kon niet worden gemaakt.\r") + e.melding(),
                       MsgType::Error);
        }
    };
    return hook;
}

TVerwerkenBasisForm::TVerwerkenBasisForm(const QString& caption, int helpContext,
                                         JournaalTabellen tabellen, QString dagboekSoort,
                                         QWidget* parent)
    : rix::ui::Form(parent), tabellen_(std::move(tabellen)), dagboekSoort_(std::move(dagboekSoort))
{
    setWindowTitle(caption);
    setProperty("HelpContext", helpContext);
    // no border icons: the form closes through "&Afsluiten" only
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setDefaultCloseAction(rix::ui::CloseAction::Free);

    auto* layout = new QVBoxLayout(this);
    GroupBox1 = new DagboekLijst(QStringLiteral("Overzicht van de te verwerken dagboeken"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    layout->addWidget(GroupBox1);

    auto* knoppen = new QHBoxLayout;
    VerwerkenSpeedButton = new QPushButton(QStringLiteral("&Verwerken"), this);
    VerwerkenSpeedButton->setObjectName(QStringLiteral("VerwerkenSpeedButton"));
    AfsluitenSpeedButton = new QPushButton(QStringLiteral("&Afsluiten"), this);
    AfsluitenSpeedButton->setObjectName(QStringLiteral("AfsluitenSpeedButton"));
    knoppen->addStretch();
    knoppen->addWidget(VerwerkenSpeedButton);
    knoppen->addWidget(AfsluitenSpeedButton);
    layout->addLayout(knoppen);
    resize(560, 360);

    connect(VerwerkenSpeedButton, &QPushButton::clicked, this,
            [this] { VerwerkenSpeedButtonClick(); });
    connect(AfsluitenSpeedButton, &QPushButton::clicked, this,
            [this] { AfsluitenSpeedButtonClick(); });
}

rix::db::Database& TVerwerkenBasisForm::database() const
{
    return *Hoofddatamodule->RixDatabase;
}

void TVerwerkenBasisForm::FormCreate()
{
    nogteverwerken();
    // no backup to offer before a run that has nothing to do
    if (GroupBox1->lijst()->count() == 0) {
        MessageDlg(NietsTeVerwerken, MsgType::Information);
        return;
    }
    if (MessageDlg(QStringLiteral("Wilt u voordat de gegevens verwerkt worden nog een backup "
                                  "maken ?"),
                   MsgType::Information, Buttons::YesNo) == Button::Yes)
        BackupMaken()(this);
}

void TVerwerkenBasisForm::nogteverwerken()
{
    GroupBox1->vul(nogTeVerwerken(database(), tabellen_));
}

Vragen TVerwerkenBasisForm::vragen()
{
    // The date callback makes this form the parent of its box, so the returned Vragen must not
    // outlive the form.
    Vragen v;
    v.toon = [](const Melding& m) {
        MessageDlg(m.tekst, m.waarschuwing ? MsgType::Warning : MsgType::Information);
    };
    v.boekstukdatum = [this](const Journaalperiode& p, const Datumvraag& vraag) {
        // kept after closing so its date can be read; freed here
        TInputcheckdatumboxBasis* box = nullptr;
        if (vraag.soort == Datumvraag::Afschrift) {
            auto* b2 = new TInputcheckdatumboxForm2(this);
            b2->VolgnrLabel->setText(vraag.volgnr.toString());
            box = b2;
        } else if (vraag.soort == Datumvraag::Rekening) {
            auto* b3 = new TInputcheckdatumboxForm3(this);
            b3->CredDebLabel->setText(vraag.relatie);
            box = b3;
        } else {
            box = new TInputcheckdatumboxForm(this);
        }
        box->setDefaultCloseAction(rix::ui::CloseAction::Hide);
        box->DagboekLabel->setText(QString::number(p.dagboekkode));
        box->BoekjaarLabel->setText(QString::number(p.boekjaar));
        box->PeriodeLabel->setText(QString::number(p.periode));
        // The box can be destroyed during the modal loop, for instance together with its parent.
        // The guard is then null and the answer stays an invalid date.
        QPointer<TInputcheckdatumboxBasis> guard(box);
        rix::ui::execModal(box);
        QDate datum;
        if (guard) {
            // Text that is no real date in this form, such as a 31st of February, gives an invalid
            // QDate, which verwerkPeriode takes as a cancel.
            datum = QDate::fromString(box->Boekstukdatum, QStringLiteral("dd-MM-yyyy"));
            delete box;
        }
        return datum;
    };
    v.nu = [] { return rix::sys::Clock::now(); };
    return v;
}

void TVerwerkenBasisForm::VerwerkenSpeedButtonClick()
{
    // A refusal ends the click before the buttons are disabled and before a processing object is
    // made.
    if (!magVerwerken())
        return;
    {
        const rix::ui::BusyButtons bezig({VerwerkenSpeedButton, AfsluitenSpeedButton}, true);
        try {
            auto verwerking = maakVerwerking(database());
            const Verwerkingsuitkomst uitkomst =
                verwerkPerioden(database(), *verwerking, tabellen_, dagboekSoort_,
                                GroupBox1->aangevinkt(), vragen());
            // Finished periods stay committed, so a cancel after 12 bookings still reports those
            // 12, while a cancel with none says that nothing was processed. A completed period
            // without bookings reports 0. When periods of this kind were checked but none was
            // printed, nothing more is said here: verwerkPerioden has shown a message for each.
            if (uitkomst.boekingen > 0 || (uitkomst.perioden > 0 && !uitkomst.geannuleerd))
                MessageDlg(verwerktMelding(uitkomst.boekingen), MsgType::Information);
            else if (uitkomst.geannuleerd)
                MessageDlg(QStringLiteral("Er is niets verwerkt."), MsgType::Information);
            else if (!heeftAangevinkt(GroupBox1->aangevinkt(), dagboekSoort_))
                MessageDlg(NietsTeVerwerken, MsgType::Information);
        } catch (const VerwerkFout& e) {
            // A VerwerkFout already carries the whole text for the user; a bare DatabaseError
            // still needs the line that the run is broken off.
            MessageDlg(e.melding(), MsgType::Error);
        } catch (const rix::db::DatabaseError& e) {
            MessageDlg(afbreekMelding(e.message()), MsgType::Error);
        }
    }
    try {
        // Periods finished before an error or a cancel are processed for good, so the list must be
        // refreshed on those outcomes too.
        nogteverwerken();
    } catch (const rix::db::DatabaseError& e) {
        MessageDlg(e.message(), MsgType::Error);
    }
}

void TVerwerkenBasisForm::AfsluitenSpeedButtonClick()
{
    close();
}
