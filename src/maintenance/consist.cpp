/*
 * Checks the debtors or the creditors of the selected company and shows the outcome on screen or
 * printer. The constructor builds the window; StartBitBtnClick then does a whole run in one go. It
 * turns the radio buttons into a ConsistKant, reads the company name and the control account
 * number from RixBedrijfDatabase, and lets controleer do the comparison on RixDatabase while a
 * callback moves the progress bar. When allesOk holds a message is enough, otherwise
 * ConsiQuickReport lays out the differences. Both buttons stay disabled until the run has ended,
 * because the callback lets the event loop work in between.
 */
#include "maintenance/consist.h"

#include "data/globals.h"
#include "data/hoofddm.h"
#include "maintenance/consist_regels.h"
#include "platform/db/errors.h"
#include "platform/report/output.h"
#include "platform/ui/messages.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using rix::ui::MessageDlg;
using rix::ui::MsgType;
using rix::ui::named;
using namespace rix::maintenance;

TConsistentiecontroleForm* ConsistentiecontroleForm = nullptr;

TConsistentiecontroleForm::TConsistentiecontroleForm(QWidget* parent) : rix::ui::Form(parent)
{
    setObjectName(QStringLiteral("ConsistentiecontroleForm"));
    setWindowTitle(QStringLiteral("Consistentie controle"));
    setProperty("HelpContext", 29);
    setInstanceVariable(ConsistentiecontroleForm);
    setDefaultCloseAction(rix::ui::CloseAction::Free);
    setCloseBox(false);

    // Radio buttons exclude each other within one parent widget. Each pair therefore needs its own
    // group box as parent: placed directly on the form, choosing Printer would also clear the
    // debtors or creditors choice.
    KeuzeRadioGroup = named(new QGroupBox(QStringLiteral("Keuze"), this), "KeuzeRadioGroup");
    DebiteurenRadio =
        named(new QRadioButton(QStringLiteral("Debiteuren"), KeuzeRadioGroup), "DebiteurenRadio");
    CrediteurenRadio =
        named(new QRadioButton(QStringLiteral("Crediteuren"), KeuzeRadioGroup), "CrediteurenRadio");
    DebiteurenRadio->setChecked(true);
    auto* keuze = new QVBoxLayout(KeuzeRadioGroup);
    keuze->addWidget(DebiteurenRadio);
    keuze->addWidget(CrediteurenRadio);
    PrinterRadioGroup = named(new QGroupBox(QStringLiteral("Keuze"), this), "PrinterRadioGroup");
    SchermRadio =
        named(new QRadioButton(QStringLiteral("Scherm"), PrinterRadioGroup), "SchermRadio");
    PrinterRadio =
        named(new QRadioButton(QStringLiteral("Printer"), PrinterRadioGroup), "PrinterRadio");
    SchermRadio->setChecked(true);
    auto* uitvoer = new QVBoxLayout(PrinterRadioGroup);
    uitvoer->addWidget(SchermRadio);
    uitvoer->addWidget(PrinterRadio);
    CompriCheckBox = named(new QCheckBox(QStringLiteral("Gecomprimeerd"), this), "CompriCheckBox");
    CompriCheckBox->setChecked(true);
    ProgressBar = named(new QProgressBar(this), "ProgressBar");
    StartBitBtn = named(new QPushButton(QStringLiteral("&Start"), this), "StartBitBtn");
    CloseBitBtn = named(new QPushButton(QStringLiteral("&Afsluiten"), this), "CloseBitBtn");

    auto* groepen = new QHBoxLayout;
    groepen->addWidget(KeuzeRadioGroup);
    groepen->addWidget(PrinterRadioGroup);
    auto* knoppen = new QHBoxLayout;
    knoppen->addWidget(StartBitBtn);
    knoppen->addStretch();
    knoppen->addWidget(CloseBitBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(groepen);
    layout->addWidget(CompriCheckBox);
    layout->addWidget(ProgressBar);
    layout->addLayout(knoppen);

    connect(StartBitBtn, &QPushButton::clicked, this, &TConsistentiecontroleForm::StartBitBtnClick);
    connect(CloseBitBtn, &QPushButton::clicked, this, &QDialog::close);
}

// Runs synchronously on the UI thread. Errors derived from std::exception end up in one message,
// after which the form can be used for another run.
void TConsistentiecontroleForm::StartBitBtnClick()
{
    StartBitBtn->setEnabled(false);
    CloseBitBtn->setEnabled(false);
    // One radio button is enough to read: the pair is exclusive and the constructor checks one of
    // them, so not creditors means debtors.
    const bool crediteuren = CrediteurenRadio->isChecked();
    const ConsistKant& kant = crediteuren ? ConsistKant::crediteuren() : ConsistKant::debiteuren();
    const bool gecomprimeerd = CompriCheckBox->isChecked();
    try {
        // Declared outside the block below so that the result outlives the hourglass. It is filled
        // whenever the code after that block is reached, since a failing controleer leaves by
        // exception.
        std::optional<ConsistUitkomst> uitkomst;
        QString naam;
        {
            // Lives only as long as the database work; it is gone before a message or the report
            // opens.
            rix::ui::HourGlass wacht;
            rix::db::Database& register_ = *Hoofddatamodule->RixBedrijfDatabase;
            naam = register_
                       .SelectValue(QStringLiteral("SELECT Naam FROM bdrksn WHERE Nummer = ?"),
                                    {BedrijfsNummer})
                       .toString();
            const QString rekening =
                register_
                    .SelectValue(QStringLiteral("SELECT %1 FROM bdrksn WHERE Nummer = ?")
                                     .arg(kant.rekeningVeld),
                                 {BedrijfsNummer})
                    .toString();
            uitkomst =
                controleer(*Hoofddatamodule->RixDatabase, rekening, kant, gecomprimeerd,
                           [this](int gedaan, int totaal) {
                               // A Qt progress bar with minimum and maximum both 0 turns into a
                               // busy indicator, hence at least 1.
                               ProgressBar->setMaximum(qMax(totaal, 1));
                               ProgressBar->setValue(gedaan);
                               // Repaints at every 500th relation only: with 1200 relations that
                               // is at 500 and 1000. User input is held back, so no click or key
                               // press is handled in the middle of the queries.
                               if (gedaan % 500 == 0)
                                   QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                           });
        }
        ProgressBar->setValue(0);
        if (uitkomst->allesOk()) {
            MessageDlg(AllesOk, MsgType::Information);
        } else {
            ConsiQuickReport rapport(*uitkomst, kant, naam, gecomprimeerd);
            const rix::report::PageDocument doc = rapport.generate();
            (void)rix::report::output(doc, ConsistPrintergroep,
                                      crediteuren
                                          ? QStringLiteral("Consistentie controle crediteuren")
                                          : QStringLiteral("Consistentie controle debiteuren"),
                                      SchermRadio->isChecked(), this);
        }
    } catch (const std::exception& e) {
        // A database error carries its own message text, which is preferred; other exceptions only
        // offer what(), read as UTF-8.
        const auto* d = dynamic_cast<const rix::db::DatabaseError*>(&e);
        MessageDlg((d ? d->message() : QString::fromUtf8(e.what())) +
                       QStringLiteral("\rVerwerken procedure wordt afgebroken!!"),
                   MsgType::Error);
    }
    // Reached after a finished run as well as after a reported error, so the form does not stay
    // locked.
    StartBitBtn->setEnabled(true);
    CloseBitBtn->setEnabled(true);
}
