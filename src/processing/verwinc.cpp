/*
 * Takes the run's dates and identifications from a form, turns the invoices marked for collection
 * into the bank file and prints a slip of them. The click handler works in a fixed order: check
 * the entries, read the batch, write the file, print, report. One Incassobatch in memory feeds
 * both the file and the slip, so the two agree even when the table changes in between. The copy to
 * diskette stands apart: it works from the file on disk and needs no open form.
 */
#include "processing/verwinc.h"

#include "data/globals.h"
#include "data/hoofddm.h"
#include "data/opzoeken.h"
#include "platform/db/errors.h"
#include "platform/report/output.h"
#include "platform/report/printers.h"
#include "platform/report/render.h"
#include "platform/sys/clock.h"
#include "platform/ui/edits.h"
#include "platform/ui/form.h"
#include "platform/ui/messages.h"
#include "processing/prtinc.h"
#include "processing/verwinc_regels.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace rix::processing;
using rix::report::PrintResult;
using rix::ui::MessageDlg;
using rix::ui::MsgType;
using rix::ui::named;

TFormVerwIncasso* FormVerwIncasso = nullptr;

namespace
{

// Looked up again on each call for the current BedrijfsNummer. The batch falls back on it when
// AanvBkn names no principal, and the slip gets it too.
QString bedrijfsnaam()
{
    return rix::data::BedrijfsGegeven(*Hoofddatamodule->RixBedrijfDatabase, BedrijfsNummer,
                                      QStringLiteral("Naam"))
        .toString();
}

} // namespace

TFormVerwIncasso::TFormVerwIncasso(QWidget* parent) : rix::ui::Form(parent)
{
    setObjectName(QStringLiteral("FormVerwIncasso"));
    setWindowTitle(QStringLiteral("Verwerken incasso-opdrachten"));
    setInstanceVariable(FormVerwIncasso);

    auto* velden = new QFormLayout;
    AanmaakDateTimePicker = named(new rix::ui::DatePicker(this), "AanmaakDateTimePicker");
    InzenderEdit = named(new QLineEdit(this), "InzenderEdit");
    // Five characters is the width of this field in the file's first record, where a longer text
    // would be cut off. The limit of four on BestandEdit matches its field in the same way.
    InzenderEdit->setMaxLength(5);
    BestandEdit = named(new QLineEdit(this), "BestandEdit");
    BestandEdit->setMaxLength(4);
    DuplicaatCheckBox =
        named(new QCheckBox(QStringLiteral("Duplicaat"), this), "DuplicaatCheckBox");
    VerwerkDateTimePicker = named(new rix::ui::DatePicker(this), "VerwerkDateTimePicker");
    velden->addRow(QStringLiteral("Aanmaakdatum"), AanmaakDateTimePicker);
    velden->addRow(QStringLiteral("Inzender identificatie"), InzenderEdit);
    velden->addRow(QStringLiteral("Bestands identificatie"), BestandEdit);
    velden->addRow(QString(), DuplicaatCheckBox);
    velden->addRow(QStringLiteral("Gewenste verwerkdatum"), VerwerkDateTimePicker);

    BitBtn1 = named(new QPushButton(QStringLiteral("&Verwerken"), this), "BitBtn1");
    BitBtn2 = named(new QPushButton(QStringLiteral("&Afsluiten"), this), "BitBtn2");
    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch();
    knoppen->addWidget(BitBtn1);
    knoppen->addWidget(BitBtn2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(velden);
    layout->addLayout(knoppen);

    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { close(); });
    // Comes last because it sets dates in the pickers, which must exist by then.
    FormCreate();
}

void TFormVerwIncasso::FormCreate()
{
    const QDate vandaag = rix::sys::Clock::today();
    AanmaakDateTimePicker->setDate(vandaag);
    VerwerkDateTimePicker->setDate(vandaag);
}

void TFormVerwIncasso::BitBtn1Click()
{
    Clieop03Kop kop;
    kop.aanmaakdatum = AanmaakDateTimePicker->date();
    kop.inzender = InzenderEdit->text();
    kop.bestandsId = BestandEdit->text();
    kop.duplicaat = DuplicaatCheckBox->isChecked();
    kop.verwerkdatum = VerwerkDateTimePicker->date();
    // Checked before anything is read or written, so after a refusal the user can correct the
    // field that gets the focus and simply start again.
    if (const auto w = controleerKop(kop)) {
        MessageDlg(w->melding, MsgType::Warning);
        (w->veld == Clieop03KopWeigering::Inzender ? InzenderEdit : BestandEdit)->setFocus();
        return;
    }

    const QString bedrijf = bedrijfsnaam();
    Incassobatch batch;
    QString bewaard;
    // Reading, building and writing share this block and each catch returns, so no slip is printed
    // for a batch whose file was not written.
    try {
        batch = leesIncassobatch(*Hoofddatamodule->RixDatabase, bedrijf);
        // An empty batch would only replace a file that may still have to go to the bank.
        if (batch.incassos.isEmpty()) {
            MessageDlg(QStringLiteral("Er zijn geen incasso-opdrachten."), MsgType::Information);
            return;
        }
        // The whole file is built in memory before the writing starts. What comes back is the path
        // where an earlier, different file was kept, or empty.
        bewaard = schrijfIncassoBestand(incassoBestand(), clieop03(batch, kop));
    } catch (const VerwerkFout& e) {
        MessageDlg(e.melding(), MsgType::Error);
        return;
    } catch (const rix::db::DatabaseError& e) {
        MessageDlg(e.message(), MsgType::Error);
        return;
    }

    const auto doc = TDoorBoekIncassoBorderelQuickReport::maak(batch, kop.verwerkdatum, bedrijf);
    auto opties = rix::report::printOptionsForGroup(
        QStringLiteral("DiversenOverzichtenFinacieelAdministratie"));
    opties.title = QStringLiteral("Overzicht incassoborderel");
    // The file stands whether or not the slip goes out: the user must know where it is.
    const bool afgedrukt =
        rix::report::output(doc, opties, opties.title, this) == PrintResult::Printed;
    // Shown after printing because it also tells whether the slip went out; any result other than
    // Printed counts as not printed.
    MessageDlg(incassoBestandMelding(incassoBestand(), afgedrukt, bewaard), MsgType::Information);
}

// Any answer but Yes stops before a file is touched. The copies are made from the file the last
// run left, without reading the invoices again. Success is silent; failures are shown together in
// one message.
void rix::processing::Incassoopdrachtennaarbankdiskette1Click()
{
    if (MessageDlg(QStringLiteral("Heeft u een geformateerde diskette in het A: station gedaan?"),
                   MsgType::Confirmation, rix::ui::Buttons::YesCancel) != rix::ui::Button::Yes)
        return;
    const QStringList fouten = kopieerIncassoBestand();
    if (!fouten.isEmpty())
        MessageDlg(fouten.join(QStringLiteral("\r")), MsgType::Error);
}
