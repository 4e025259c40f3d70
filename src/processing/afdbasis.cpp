/*
 * Lets the user tick journal periods and turns each ticked one into a report. A derived
 * constructor calls FormCreate, which fills the list through nogteverwerken; the print button then
 * walks the ticked periods, asks the virtual maakRapport for a document and sends it to output or
 * to the preview. Afterwards the list is read from the database again. The tables in tabellen_
 * serve both the query for the list and the update that marks a period.
 */
#include "processing/afdbasis.h"

#include "data/globals.h"
#include "data/hoofddm.h"
#include "platform/db/errors.h"
#include "platform/report/output.h"
#include "platform/report/preview.h"
#include "platform/report/printers.h"
#include "platform/ui/messages.h"
#include "processing/afdbasis_regels.h"
#include "processing/dagboeklijst.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <optional>

using namespace rix::processing;
using rix::ui::MessageDlg;
using rix::ui::MsgType;

// FormCreate is left to the derived constructors, so the list is still empty when this constructor
// returns.
TAfdrukkenBasisForm::TAfdrukkenBasisForm(const QString& caption, int helpContext,
                                         const QString& groepTitel, JournaalTabellen tabellen,
                                         QWidget* parent)
    : rix::ui::Form(parent), tabellen_(std::move(tabellen))
{
    setWindowTitle(caption);
    setProperty("HelpContext", helpContext);
    // no border icons: the form closes through "&Afsluiten" only
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setDefaultCloseAction(rix::ui::CloseAction::Free);

    auto* layout = new QVBoxLayout(this);
    GroupBox1 = new DagboekLijst(groepTitel, this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    layout->addWidget(GroupBox1);

    auto* uitvoer = new QHBoxLayout;
    PrinterRadioButton = new QRadioButton(QStringLiteral("Printer"), this);
    PrinterRadioButton->setObjectName(QStringLiteral("PrinterRadioButton"));
    // Both radio buttons have the form as parent, which makes Qt treat them as exclusive; under
    // different parents both could be checked at once.
    PrinterRadioButton->setChecked(true);
    SchermRadioButton = new QRadioButton(QStringLiteral("Scherm"), this);
    SchermRadioButton->setObjectName(QStringLiteral("SchermRadioButton"));
    uitvoer->addWidget(PrinterRadioButton);
    uitvoer->addWidget(SchermRadioButton);
    uitvoer->addStretch();
    AfdrukkenSpeedButton = new QPushButton(QStringLiteral("A&fdrukken"), this);
    AfdrukkenSpeedButton->setObjectName(QStringLiteral("AfdrukkenSpeedButton"));
    AfsluitenSpeedButton = new QPushButton(QStringLiteral("&Afsluiten"), this);
    AfsluitenSpeedButton->setObjectName(QStringLiteral("AfsluitenSpeedButton"));
    uitvoer->addWidget(AfdrukkenSpeedButton);
    uitvoer->addWidget(AfsluitenSpeedButton);
    layout->addLayout(uitvoer);
    resize(560, 360);

    connect(AfdrukkenSpeedButton, &QPushButton::clicked, this,
            [this] { AfdrukkenSpeedButtonClick(); });
    connect(AfsluitenSpeedButton, &QPushButton::clicked, this,
            [this] { AfsluitenSpeedButtonClick(); });
}

rix::db::Database& TAfdrukkenBasisForm::database() const
{
    // Hoofddatamodule must exist before a form is constructed, because FormCreate already queries
    // through this reference.
    return *Hoofddatamodule->RixDatabase;
}

void TAfdrukkenBasisForm::FormCreate()
{
    nogteverwerken();
}

void TAfdrukkenBasisForm::nogteverwerken()
{
    // vul rebuilds the lines, so ticks the user had set are gone after this call.
    GroupBox1->vul(nogTeVerwerken(database(), tabellen_));
}

void TAfdrukkenBasisForm::AfdrukkenSpeedButtonClick()
{
    {
        const rix::ui::BusyButtons bezig({AfdrukkenSpeedButton, AfsluitenSpeedButton});
        // The optional lets the loop take the hourglass away before a dialog and put a new one up
        // for the next report.
        std::optional<rix::ui::HourGlass> wacht(std::in_place);
        try {
            const QString bedrijf =
                bedrijfsKop(*Hoofddatamodule->RixBedrijfDatabase, BedrijfsNummer);
            for (const Journaalperiode& p : GroupBox1->aangevinkt()) {
                const rix::report::PrintOptions opties =
                    rix::report::printOptionsForGroup(afdrukGroep());
                auto document = std::make_shared<rix::report::PageDocument>(
                    maakRapport(database(), p, bedrijf));
                if (PrinterRadioButton->isChecked()) {
                    // Without a printer the output asks for a PDF file: no hourglass over it.
                    wacht.reset();
                    const auto uitkomst =
                        rix::report::output(*document, opties, proefdrukTitel(p), this);
                    if (uitkomst != rix::report::PrintResult::Printed) {
                        MessageDlg(nietGemarkeerdMelding(p),
                                   uitkomst == rix::report::PrintResult::Failed
                                       ? MsgType::Error
                                       : MsgType::Information);
                        // With three periods ticked and the second not printed, the first keeps
                        // its mark, the second gets none and the third is not tried.
                        break;
                    }
                    // Stands after the check on the result, so a cancelled or failed print cannot
                    // reach it.
                    markeerAfgedrukt(database(), tabellen_.periode, p);
                    wacht.emplace();
                } else {
                    wacht.reset();
                    rix::report::previewDocument(document, opties, windowTitle(), this);
                    wacht.emplace();
                }
            }
        } catch (const rix::db::DatabaseError& e) {
            MessageDlg(e.message(), MsgType::Error);
        }
    }
    // Runs after a broken-off print too, since earlier periods in the loop may have been marked.
    // It needs its own try because the one above ended with its block.
    try {
        nogteverwerken();
    } catch (const rix::db::DatabaseError& e) {
        MessageDlg(e.message(), MsgType::Error);
    }
}

void TAfdrukkenBasisForm::AfsluitenSpeedButtonClick()
{
    close();
}
