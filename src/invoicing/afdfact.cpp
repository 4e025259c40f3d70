/*
 * Lets the user set up an invoice run, checks the input and starts it. One pair of radio buttons
 * chooses between definitive and concept, another between current invoices and copies, and the
 * second pair decides which fields are enabled. The print handler gathers the fields into
 * FactuurRunParameters and calls the two-argument FactuurRun at the end. That one fills in the
 * variant code, company number and company data the form left open, then passes the run on with
 * SchermRunVragen as its link to the screen.
 */
#include "invoicing/afdfact.h"

#include "data/globals.h"
#include "data/hoofddm.h"
#include "dialogs/factuurselectie.h"
#include "invoicing/afdfact_regels.h"
#include "invoicing/faktuurtellers.h"
#include "platform/db/database.h"
#include "platform/sys/clock.h"
#include "platform/sys/formats.h"
#include "platform/ui/application.h"
#include "platform/ui/edits.h"
#include "platform/ui/form.h"
#include "platform/ui/messages.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QToolButton>

TFormAfdrukkenFactuur* FormAfdrukkenFactuur = nullptr;

using rix::ui::MessageDlg;
using rix::ui::MsgType;
using rix::ui::named;

TFormAfdrukkenFactuur::TFormAfdrukkenFactuur(QWidget* parent) : rix::ui::Form(parent)
{
    setObjectName(QStringLiteral("FormAfdrukkenFactuur"));
    setInstanceVariable(FormAfdrukkenFactuur);
    setWindowTitle(QStringLiteral("Afdrukken facturen"));
    setDefaultCloseAction(rix::ui::CloseAction::Free);

    auto* hoofd = new QVBoxLayout(this);
    auto* modus = new QHBoxLayout;
    DefinitiefRadioButton =
        named(new QRadioButton(QStringLiteral("Definitief"), this), "DefinitiefRadioButton");
    ConceptRadioButton =
        named(new QRadioButton(QStringLiteral("Concept"), this), "ConceptRadioButton");
    // Radio buttons under one parent exclude each other by default. Without a group for each pair,
    // choosing "Kopie facturen" would also clear the choice between definitive and concept.
    auto* modusGroep = new QButtonGroup(this);
    modusGroep->addButton(DefinitiefRadioButton);
    modusGroep->addButton(ConceptRadioButton);
    // Concept is preset, so a definitive run takes a deliberate choice.
    ConceptRadioButton->setChecked(true);
    modus->addWidget(DefinitiefRadioButton);
    modus->addWidget(ConceptRadioButton);
    hoofd->addLayout(modus);

    const QDate vandaag = rix::sys::Clock::today();
    LopendeFacturenRadioButton = named(new QRadioButton(QStringLiteral("Lopende facturen"), this),
                                       "LopendeFacturenRadioButton");
    auto* lopend = new QFormLayout;
    FactuurdatumEdit = named(new rix::ui::DateEdit(this), "FactuurdatumEdit");
    FactuurdatumEdit->setDate(vandaag);
    PeriodeEdit = named(new QLineEdit(this), "PeriodeEdit");
    // Under variant code "1" the period starts at 1; under the others it is the current month, so
    // 3 in March.
    PeriodeEdit->setText(VariantKode.trimmed() == QLatin1String("1")
                             ? QStringLiteral("1")
                             : QString::number(vandaag.month()));
    BoekjaarEdit = named(new QLineEdit(QString::number(vandaag.year()), this), "BoekjaarEdit");
    DagboekcodeEdit = named(new QLineEdit(this), "DagboekcodeEdit");
    // The journal type compared in upper case, as every other selection does.
    const QVariant dagboek = Hoofddatamodule->RixDatabase->SelectValue(
        QStringLiteral("SELECT MIN(Kode) AS k FROM dagbkn WHERE UPPER(Dagboektype) = ?"),
        {QStringLiteral("VERKOOP")});
    // MIN over no rows gives null, and then the journal field stays empty. With several sales
    // journals the lowest code is proposed.
    if (!dagboek.isNull())
        DagboekcodeEdit->setText(QString::number(dagboek.toLongLong()));
    OrdersTmEdit = named(new rix::ui::DateEdit(this), "OrdersTmEdit");
    OrdersTmEdit->setDate(vandaag);
    lopend->addRow(LopendeFacturenRadioButton);
    lopend->addRow(QStringLiteral("Factuurdatum"), FactuurdatumEdit);
    lopend->addRow(QStringLiteral("Periode"), PeriodeEdit);
    lopend->addRow(QStringLiteral("Boekjaar"), BoekjaarEdit);
    lopend->addRow(QStringLiteral("Dagboekcode"), DagboekcodeEdit);
    lopend->addRow(QStringLiteral("Orders t/m"), OrdersTmEdit);
    hoofd->addLayout(lopend);

    KopieFacturenRadioButton =
        named(new QRadioButton(QStringLiteral("Kopie facturen"), this), "KopieFacturenRadioButton");
    auto* keuzeGroep = new QButtonGroup(this);
    keuzeGroep->addButton(LopendeFacturenRadioButton);
    keuzeGroep->addButton(KopieFacturenRadioButton);
    // Set before the toggled signal is connected below, so KeuzeClick does not run for it; the
    // call at the end of the constructor sets the fields' first state.
    LopendeFacturenRadioButton->setChecked(true);
    auto* kopie = new QFormLayout;
    FactuurnummerEdit = named(new QLineEdit(this), "FactuurnummerEdit");
    // Dots are allowed as thousands separators and taken out again before the number is read.
    rix::ui::setKeyFilter(FactuurnummerEdit, rix::ui::KeyFilter::DigitsAndDot);
    ZoekFactuurSpeedButton = named(new QToolButton(this), "ZoekFactuurSpeedButton");
    ZoekFactuurSpeedButton->setText(QStringLiteral("..."));
    ZoekFactuurSpeedButton->setToolTip(QStringLiteral("Een debiteur zoeken"));
    auto* nummer = new QHBoxLayout;
    nummer->addWidget(FactuurnummerEdit);
    nummer->addWidget(ZoekFactuurSpeedButton);
    AantalKopienEdit = named(new QLineEdit(QStringLiteral("1"), this), "AantalKopienEdit");
    rix::ui::setKeyFilter(AantalKopienEdit, rix::ui::KeyFilter::DigitsAndDot);
    kopie->addRow(KopieFacturenRadioButton);
    kopie->addRow(QStringLiteral("Factuurnummer"), nummer);
    kopie->addRow(QStringLiteral("Aantal kopien"), AantalKopienEdit);
    hoofd->addLayout(kopie);

    auto* knoppen = new QHBoxLayout;
    AfdrukBitBtn = named(new QPushButton(QStringLiteral("A&fdrukken"), this), "AfdrukBitBtn");
    AfsluitenBitBtn = named(new QPushButton(QStringLiteral("&Afsluiten"), this), "AfsluitenBitBtn");
    // In a Qt dialog an auto-default button can be pressed by Enter from another field. Turning it
    // off keeps Enter in a field from starting a run.
    AfdrukBitBtn->setAutoDefault(false);
    AfsluitenBitBtn->setAutoDefault(false);
    knoppen->addWidget(AfdrukBitBtn);
    knoppen->addWidget(AfsluitenBitBtn);
    hoofd->addLayout(knoppen);
    StatusBar1 = named(new QStatusBar(this), "StatusBar1");
    hoofd->addWidget(StatusBar1);

    connect(AfdrukBitBtn, &QPushButton::clicked, this,
            [this] { rix::ui::guarded(AfdrukBitBtn, [this] { AfdrukBitBtnClick(); }); });
    connect(AfsluitenBitBtn, &QPushButton::clicked, this, [this] { close(); });
    connect(ZoekFactuurSpeedButton, &QToolButton::clicked, this, [this] {
        rix::ui::guarded(ZoekFactuurSpeedButton, [this] { ZoekFactuurSpeedButtonClick(); });
    });
    // The pair is exclusive, so this button toggles whichever of the two is chosen, and one
    // connection covers both directions.
    connect(LopendeFacturenRadioButton, &QRadioButton::toggled, this, [this] { KeuzeClick(); });
    // The handler copies e, because the loop variable is gone by the time a field is left.
    for (rix::ui::DateEdit* e : {FactuurdatumEdit, OrdersTmEdit})
        rix::ui::onExit(e, [this, e] { DatumEditExit(e); });
    KeuzeClick();
}

// Disabling a field does not clear it: the handler still reads the dates, period, year and journal
// for a copy run.
void TFormAfdrukkenFactuur::KeuzeClick()
{
    const bool lopend = LopendeFacturenRadioButton->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{FactuurdatumEdit, PeriodeEdit, BoekjaarEdit,
                                                      DagboekcodeEdit, OrdersTmEdit})
        w->setEnabled(lopend);
    for (QWidget* w : std::initializer_list<QWidget*>{FactuurnummerEdit, ZoekFactuurSpeedButton,
                                                      AantalKopienEdit})
        w->setEnabled(!lopend);
}

// False means the date was refused. The exit handler ignores the result, while the print handler
// stops on it.
bool TFormAfdrukkenFactuur::DatumEditExit(rix::ui::DateEdit* edit)
{
    return rix::dialogs::FactuurDatumVerlaten(edit);
}

// Variant "2" searches the history table, where its invoices are moved after a run. An empty
// result keeps the number already typed.
void TFormAfdrukkenFactuur::ZoekFactuurSpeedButtonClick()
{
    const QString result = rix::dialogs::ZoekFactuurnummer(
        VariantKode.trimmed() == QLatin1String("2") ? QStringLiteral("HFactHfd.db")
                                                    : QStringLiteral("FactHfd.db"));
    if (!result.isEmpty())
        FactuurnummerEdit->setText(result);
}

// Runs in a fixed order: booking checks for a definitive run, then the copy fields, then both
// dates, and only then the parameters and the run. Each refusal returns before anything is read
// from the counter or printed.
void TFormAfdrukkenFactuur::AfdrukBitBtnClick()
{
    using namespace rix::invoicing;
    FactuurRunParameters p;
    p.modus =
        DefinitiefRadioButton->isChecked() ? FactuurRunModus::Definitief : FactuurRunModus::Concept;
    p.kopie = KopieFacturenRadioButton->isChecked();
    const auto periode = rix::sys::tryStrToInt(PeriodeEdit->text().trimmed());
    // Concepts and copies skip this check, since only a definitive run of current invoices books
    // anything.
    if (p.modus == FactuurRunModus::Definitief && !p.kopie) {
        // Where the invoices are booked is checked before anything is printed.
        if (!DatumEditExit(FactuurdatumEdit))
            return;
        // The refusals are collected and shown in one message, so the user sees them together
        // instead of one per attempt.
        const QStringList weigeringen =
            rix::dialogs::BoekingWeigeringen(PeriodeEdit->text(), BoekjaarEdit->text(),
                                             DagboekcodeEdit->text(), FactuurdatumEdit->date());
        if (!weigeringen.isEmpty()) {
            MessageDlg(weigeringen.join(u'\r'), MsgType::Error);
            return;
        }
    }
    // Lives until the handler returns by whichever path, and so spans the whole run.
    rix::ui::BusyButtons bezig({AfdrukBitBtn});
    if (p.kopie) {
        // text() returns a copy, so the field keeps its dots while "12.345" becomes "12345" here.
        // A field holding only dots ends up empty and is refused below.
        const QString nummer = FactuurnummerEdit->text().remove(u'.').trimmed();
        const QString aantal = AantalKopienEdit->text().remove(u'.').trimmed();
        if (nummer.isEmpty()) {
            MessageDlg(QStringLiteral("U moet een factuurnummer aangeven"), MsgType::Error);
            FactuurnummerEdit->setFocus();
            return;
        }
        if (aantal.isEmpty()) {
            MessageDlg(QStringLiteral("U moet het aantal kopieen aangeven"), MsgType::Error);
            AantalKopienEdit->setFocus();
            return;
        }
        // Both conversions give 0 for text that is no number or does not fit the type. The count
        // is an int, the invoice number a 64-bit value.
        p.kopieNummer = nummer.toLongLong();
        p.aantalKopien = aantal.toInt();
    }
    // Checked for copies as well, and before the dates are read, because the check can complete a
    // date with the current year.
    if (!DatumEditExit(FactuurdatumEdit) || !DatumEditExit(OrdersTmEdit))
        return;
    p.factuurDatum = FactuurdatumEdit->date().value_or(QDate());
    // Left optional, unlike the invoice date: without a value the standard run does not limit
    // orders by delivery date.
    p.ordersTm = OrdersTmEdit->date();
    // Text that is no whole number becomes 0 here and in the next two fields. A definitive run has
    // already put the same texts through BoekingWeigeringen.
    p.periode = periode.value_or(0);
    p.boekjaar = rix::sys::tryStrToInt(BoekjaarEdit->text().trimmed()).value_or(0);
    p.dagboek = rix::sys::tryStrToInt(DagboekcodeEdit->text().trimmed()).value_or(0);
    p.extra = ExtraFilter;
    rix::db::Database& db = *Hoofddatamodule->RixDatabase;
    // Read before the run, so it holds the counter as it stood. A run that returns 101, 102 and
    // 103 then leaves 103, and one that returns nothing leaves the counter.
    LaatsteFactuurNummer = FaktuurTellers::Lees(db).laatsteFactuurNummer;
    const QList<qint64> nummers = FactuurRun(db, p);
    if (!nummers.isEmpty())
        LaatsteFactuurNummer = nummers.last();
}

namespace rix::invoicing
{

// The run reaches the user only through these callbacks, so its own code needs no widgets.
RunVragen SchermRunVragen()
{
    RunVragen v;
    v.fout = [](const QString& t) { MessageDlg(t, MsgType::Error); };
    v.melding = [](const QString& t) { MessageDlg(t, MsgType::Information); };
    // Only Yes counts as agreement; any other way of closing the box is a no.
    v.vraag = [](const QString& t) {
        return MessageDlg(t, MsgType::Confirmation, rix::ui::Buttons::YesNo) ==
               rix::ui::Button::Yes;
    };
    // The hourglass is shared-owned: it lasts until the run lets go of the last pointer, not until
    // this function returns.
    v.bezig = [] { return std::make_shared<rix::ui::HourGlass>(); };
    return v;
}

// Works on a copy, so the caller's parameters stay as they were. Values already given win: the
// program-wide settings only fill a blank variant code, a company number of 0 or absent company
// data.
QList<qint64> FactuurRun(rix::db::Database& db, const FactuurRunParameters& p)
{
    FactuurRunParameters q = p;
    if (q.variantKode.trimmed().isEmpty())
        q.variantKode = VariantKode;
    // An installation without a variant code has no invoice to print: the form does nothing, as
    // for any code without a run or layout (the engine's empty code is only its callers' "1").
    if (q.variantKode.trimmed().isEmpty())
        return {};
    if (!q.bedrijfsNummer)
        q.bedrijfsNummer = BedrijfsNummer;
    // Must follow the company number, which selects the data read here. Company data set by the
    // caller is used as it is and saves the read.
    if (!q.bedrijf)
        q.bedrijf =
            FactuurBedrijf::Lees(*Hoofddatamodule->RixBedrijfDatabase, q.bedrijfsNummer, db);
    // The three-argument overload, which does the run itself; this is no recursion.
    return FactuurRun(db, q, SchermRunVragen());
}

} // namespace rix::invoicing
