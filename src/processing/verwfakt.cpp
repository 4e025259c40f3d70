/*
 * Drives one dialog in which a single click reads the transfer tables, checks them, puts out two
 * registers, asks for confirmation and posts. Each stage returns early when it does not succeed,
 * so posting is reached only after both registers report Printed. The rows and their digests live
 * in local variables of the click handler, so each click starts from a fresh read.
 */
#include "processing/verwfakt.h"

#include "data/globals.h"
#include "data/hoofddm.h"
#include "platform/db/errors.h"
#include "platform/report/output.h"
#include "platform/ui/messages.h"
#include "processing/prtfakt.h"
#include "processing/verwfakt_regels.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace rix::processing;
using rix::report::PrintResult;
using rix::ui::MessageDlg;
using rix::ui::MsgType;
using rix::ui::named;

TDoorBoekenForm* DoorBoekenForm = nullptr;

namespace
{

const QString Groep = QStringLiteral("Faktuurregister");

QString bedrijfsnaam()
{
    return Hoofddatamodule->RixBedrijfDatabase
        ->SelectValue(QStringLiteral("SELECT Naam FROM bdrksn WHERE Nummer = ?"), {BedrijfsNummer})
        .toString();
}

} // namespace

TDoorBoekenForm::TDoorBoekenForm(QWidget* parent) : rix::ui::Form(parent)
{
    setObjectName(QStringLiteral("DoorBoekenForm"));
    setWindowTitle(QStringLiteral("Importeren vanuit fakturering"));
    setInstanceVariable(DoorBoekenForm);
    setCloseBox(false);
    setDefaultCloseAction(rix::ui::CloseAction::Free);

    auto* groep = named(new QGroupBox(QStringLiteral("Faktuurregister"), this), "GroupBox1");
    auto* keuze = new QHBoxLayout(groep);
    PrinterRadioButton =
        named(new QRadioButton(QStringLiteral("Printer"), groep), "PrinterRadioButton");
    // Both radio buttons share a parent, so Qt keeps them exclusive; with this one checked at the
    // start the handler only has to look at SchermRadioButton.
    PrinterRadioButton->setChecked(true);
    SchermRadioButton =
        named(new QRadioButton(QStringLiteral("Scherm"), groep), "SchermRadioButton");
    keuze->addWidget(PrinterRadioButton);
    keuze->addWidget(SchermRadioButton);

    AfdrukBitBtn = named(new QPushButton(QStringLiteral("A&fdrukken"), this), "AfdrukBitBtn");
    AfsluitenBitBtn = named(new QPushButton(QStringLiteral("&Afsluiten"), this), "AfsluitenBitBtn");
    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch();
    knoppen->addWidget(AfdrukBitBtn);
    knoppen->addWidget(AfsluitenBitBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(groep);
    layout->addLayout(knoppen);

    connect(AfdrukBitBtn, &QPushButton::clicked, this, [this] { AfdrukBitBtnClick(); });
    connect(AfsluitenBitBtn, &QPushButton::clicked, this, [this] { close(); });
}

// One read feeds two uses: the callbacks collect full rows for the registers, while `rijen` keeps
// counts, block digests and refusal messages for the posting.
void TDoorBoekenForm::AfdrukBitBtnClick()
{
    rix::ui::BusyButtons bezig({AfdrukBitBtn});
    rix::db::Database& db = *Hoofddatamodule->RixDatabase;
    Doorboekbestanden rijen;
    QList<DoorbDebRij> debiteurRijen;
    QList<DoorbGbrRij> grootboekRijen;
    QHash<QString, QString> rekeningen;
    QString bedrijf;
    try {
        RekeningCache cache(db);
        rijen = leesDoorboekbestanden(
            db, {[&](const DoorbDebRij& d) { debiteurRijen.append(d); },
                 [&](const DoorbGbrRij& g) {
                     grootboekRijen.append(g);
                     // Looks up each account once: three rows on one account cost a single call to
                     // the cache.
                     if (!rekeningen.contains(g.rekeningnummer))
                         rekeningen.insert(g.rekeningnummer,
                                           cache.rekening(g.rekeningnummer).omschrijving);
                 }});
        // Stays inside the try, so a DatabaseError here also ends the click before anything is
        // printed.
        bedrijf = bedrijfsnaam();
    } catch (const rix::db::DatabaseError& e) {
        MessageDlg(e.message(), MsgType::Error);
        return;
    }
    // Read once, so the check, both registers and the decision to post follow the same choice.
    const bool scherm = SchermRadioButton->isChecked();
    // Rows that cannot go into the books are refused before the registers are printed.
    if (const QString ongeldig = ongeldigeBoekingenMelding(rijen); !ongeldig.isEmpty() && !scherm) {
        MessageDlg(ongeldig, MsgType::Warning);
        return;
    }
    const auto debiteuren = TDoorBoekDebQuickReport::maak(debiteurRijen, bedrijf);
    const auto grootboek = TDoorboekenGbrQuickReport::maak(grootboekRijen, rekeningen, bedrijf);
    // a register that did not go out is no ground for posting
    if (rix::report::output(debiteuren, Groep,
                            QStringLiteral("Faktuurregister openstaande posten debiteuren"), scherm,
                            this) != PrintResult::Printed)
        return;
    if (rix::report::output(grootboek, Groep, QStringLiteral("Faktuurregister grootboekmutatie`s"),
                            scherm, this) != PrintResult::Printed)
        return;
    if (scherm)
        return;
    // Any answer but Yes leaves the transfer rows in place, as only the posting deletes them.
    if (MessageDlg(QStringLiteral("Doorboeken?"), MsgType::Confirmation, rix::ui::Buttons::YesNo) !=
        rix::ui::Button::Yes)
        return;
    try {
        rix::ui::HourGlass zandloper;
        // Rereads the tables and compares them with the digests in `rijen`, because rows may have
        // changed while the question stood open.
        doorboeken(db, rijen);
    } catch (const DoorboekFout& e) {
        // A warning means the rows were refused, such as an invoice number that is already an open
        // item; an error means a database or processing failure.
        MessageDlg(e.melding(), e.waarschuwing() ? MsgType::Warning : MsgType::Error);
    }
}
