/*
 * Runs the cleaning of settled invoices from its screen. Start checks the year, offers a backup
 * and then handles the debtors and, if that went well, the creditors. Each side first selects its
 * rows and then removes them while writing the log. The check boxes and the progress bar show how
 * far a run has come, and actief_ tells the run's own ticks from the user's. The work is done in
 * the window's own thread.
 */
#include "maintenance/opschoon.h"

#include "data/globals.h"
#include "data/hoofddm.h"
#include "maintenance/maintenance.h"
#include "maintenance/opschoon_regels.h"
#include "platform/db/errors.h"
#include "platform/sys/paths.h"
#include "platform/sys/programs.h"
#include "platform/ui/messages.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using rix::ui::Button;
using rix::ui::Buttons;
using rix::ui::MessageDlg;
using rix::ui::MsgType;
using rix::ui::named;
using namespace rix::maintenance;

TOpschonenhistorischebestandenForm* OpschonenhistorischebestandenForm = nullptr;

TOpschonenhistorischebestandenForm::TOpschonenhistorischebestandenForm(QWidget* parent)
    : rix::ui::Form(parent)
{
    setObjectName(QStringLiteral("OpschonenhistorischebestandenForm"));
    setWindowTitle(QStringLiteral("Opschonen historische bestanden"));
    setProperty("HelpContext", 78);
    setInstanceVariable(OpschonenhistorischebestandenForm);
    setDefaultCloseAction(rix::ui::CloseAction::Free);

    VerCheckBox = named(new QCheckBox(QStringLiteral("Verificatie"), this), "VerCheckBox");
    CleanCheckBox = named(new QCheckBox(QStringLiteral("Opschonen"), this), "CleanCheckBox");
    for (QCheckBox* c : {VerCheckBox, CleanCheckBox}) {
        c->setFocusPolicy(Qt::NoFocus);
        // display only: a user's tick is undone while no run is active
        connect(c, &QCheckBox::toggled, this, [this, c](bool aan) {
            // The reset raises toggled once more, now with aan false, so it ends there.
            if (!actief_ && aan)
                c->setChecked(false);
        });
    }
    BoekJaarEdit = named(new QLineEdit(this), "BoekJaarEdit");
    BoekJaarEdit->setMaxLength(4);
    // This only keeps other characters out while typing; jaarUit decides. "201" and "20.5" can be
    // typed and are refused at Start.
    BoekJaarEdit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9.]{0,4}")), BoekJaarEdit));
    StartBitBtn = named(new QPushButton(QStringLiteral("Start"), this), "StartBitBtn");
    LOgBitBtn = named(new QPushButton(QStringLiteral("Log"), this), "LOgBitBtn");
    CloseBitBtn = named(new QPushButton(QStringLiteral("&Afsluiten"), this), "CloseBitBtn");
    ProgressBar = named(new QProgressBar(this), "ProgressBar");

    auto* raster = new QGridLayout;
    raster->addWidget(new QLabel(QStringLiteral("Boekjaar t / m (vb. jjjj)"), this), 0, 0);
    raster->addWidget(BoekJaarEdit, 1, 0);
    raster->addWidget(VerCheckBox, 0, 1);
    raster->addWidget(CleanCheckBox, 1, 1);
    auto* knoppen = new QHBoxLayout;
    knoppen->addWidget(StartBitBtn);
    knoppen->addWidget(LOgBitBtn);
    knoppen->addStretch();
    knoppen->addWidget(CloseBitBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(raster);
    layout->addWidget(ProgressBar);
    layout->addLayout(knoppen);

    connect(StartBitBtn, &QPushButton::clicked, this,
            &TOpschonenhistorischebestandenForm::StartBitBtnClick);
    connect(LOgBitBtn, &QPushButton::clicked, this,
            &TOpschonenhistorischebestandenForm::LOgBitBtnClick);
    connect(CloseBitBtn, &QPushButton::clicked, this, &QDialog::close);
    BoekJaarEdit->setFocus();
}

QString TOpschonenhistorischebestandenForm::bedrijfsmap() const
{
    // For message texts that have a file name put straight behind the folder, hence the closing
    // separator. Paths that are opened are built with QDir.
    QString map = QDir::toNativeSeparators(rix::sys::Paths::companyFolder(BedrijfsNummer));
    if (!map.endsWith(QDir::separator()))
        map += QDir::separator();
    return map;
}

void TOpschonenhistorischebestandenForm::StartBitBtnClick()
{
    const JaarGrens grens = jaarUit(BoekJaarEdit->text());
    if (!grens.geldig) {
        MessageDlg(opschoontekst::JaarOngeldig, MsgType::Error);
        BoekJaarEdit->setFocus();
        return;
    }
    // Cleaning goes on after either answer. BackupMaken returns once its form is closed, so the
    // two do not overlap.
    if (MessageDlg(opschoontekst::BackupVraag, MsgType::Warning, Buttons::YesNo) == Button::Yes)
        BackupMaken(this);
    // Each side has its own transaction: when the creditors fail, the debtor rows already removed
    // stay removed.
    if (schoonOp(OpschoonKant::debiteuren(), grens.jaar))
        schoonOp(OpschoonKant::crediteuren(), grens.jaar);
}

bool TOpschonenhistorischebestandenForm::schoonOp(const OpschoonKant& kant, std::optional<int> jaar)
{
    // Must be set before the first setChecked(true) below, or the toggled handler would take the
    // run's own tick back.
    actief_ = true;
    VerCheckBox->setChecked(false);
    CleanCheckBox->setChecked(false);
    // Each way out of the run calls this. Ticks set by the run stay visible afterwards, because
    // the handler only reacts to a change.
    const auto klaar = [this] {
        actief_ = false;
        ProgressBar->setValue(0);
    };
    rix::db::Database* db = Hoofddatamodule ? Hoofddatamodule->RixDatabase : nullptr;
    // Tested from left to right, so no table is looked for without a connection.
    if (!db || !db->Connected() || !db->TableExists(kant.historie) ||
        !db->TableExists(kant.openPosten)) {
        MessageDlg(opschoontekst::NietActief, MsgType::Error);
        klaar();
        return false;
    }
    const QString log = QDir(rix::sys::Paths::companyFolder(BedrijfsNummer)).filePath(kant.log);
    // Stays false when there is no log yet or the user declines; verwijder then starts a log with
    // the field-name line, in place of an old one.
    bool aanvullen = false;
    if (QFileInfo::exists(log))
        aanvullen = MessageDlg(opschoontekst::aanvullenVraag(kant.log), MsgType::Confirmation,
                               Buttons::YesNo) == Button::Yes;
    const auto voortgang = [this](int gedaan, int totaal) {
        // A range of 0 to 0 would turn the bar into a busy indicator, so the maximum is at least
        // 1.
        ProgressBar->setMaximum(qMax(totaal, 1));
        ProgressBar->setValue(gedaan);
        // Lets the window repaint at every 500th row. User input is held back, so no click can
        // start a second run or close the form halfway.
        if (gedaan % 500 == 0)
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    try {
        // Lives inside the try block, so it is gone before the catch block shows its message.
        rix::ui::HourGlass wacht;
        const Selectie selectie = selecteer(*db, kant, jaar, voortgang);
        // Ticked when the selection is complete. If the removal fails, this tick stays and the one
        // for Opschonen is missing, which shows how far the run came.
        VerCheckBox->setChecked(true);
        verwijder(*db, kant, selectie, log, aanvullen, voortgang);
        CleanCheckBox->setChecked(true);
    } catch (const std::exception& e) {
        const auto* d = dynamic_cast<const rix::db::DatabaseError*>(&e);
        MessageDlg(d ? d->message() : QString::fromUtf8(e.what()), MsgType::Error);
        klaar();
        return false;
    }
    klaar();
    return true;
}

void TOpschonenhistorischebestandenForm::LOgBitBtnClick()
{
    const QString map = bedrijfsmap();
    // The sides are tried separately: a missing debtor log does not keep the creditor log from
    // being opened.
    for (const OpschoonKant* kant : {&OpschoonKant::debiteuren(), &OpschoonKant::crediteuren()}) {
        const QString pad =
            QDir(rix::sys::Paths::companyFolder(BedrijfsNummer)).filePath(kant->log);
        if (!QFileInfo::exists(pad))
            MessageDlg(opschoontekst::bestaatNiet(map), MsgType::Information);
        else if (!rix::sys::openWithDesktop(pad))
            MessageDlg(opschoontekst::nietOpenen(map, kant->log), MsgType::Error);
    }
}
