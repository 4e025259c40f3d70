/*
 * Builds the invoice selection form in code, checks what was typed and turns it into one
 * KlantRunParameters for the subclass's run. The subclass constructor has to call bouw first,
 * because the widget pointers are null until then. The two upper radio buttons decide which panel
 * accepts input and whether the run is a copy. Printing checks the period, the copy fields and the
 * dates in that order, and a refusal returns before Run is reached. The KlantRun overload at the
 * end adds the company constants and the screen's questions for callers that have neither.
 */
#include "clients/layouts/klantselectieform.h"

#include "data/globals.h"
#include "data/hoofddm.h"
#include "dialogs/factuurselectie.h"
#include "platform/db/database.h"
#include "platform/sys/clock.h"
#include "platform/sys/formats.h"
#include "platform/ui/application.h"
#include "platform/ui/focus.h"
#include "platform/ui/messages.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QToolButton>

using rix::ui::MessageDlg;
using rix::ui::MsgType;
using rix::ui::named;

TKlantSelectieForm::TKlantSelectieForm(QWidget* parent) : rix::ui::Form(parent)
{
    setWindowTitle(QStringLiteral("Afdrukken facturen"));
    setDefaultCloseAction(rix::ui::CloseAction::Free);
}

// Creates the widgets, lays them out and connects them last. Qt's default tab order follows the
// order of creation, so moving a creation line also changes how Tab walks through the form.
void TKlantSelectieForm::bouw(bool metSneltoetsen, rix::ui::KeyFilter kopieToetsen)
{
    // The Calvora form has the captions without accelerators.
    auto c = [metSneltoetsen](const char* tekst) {
        // Without accelerators the ampersand is dropped: "Fac&tuurdatum" becomes "Factuurdatum".
        QString s = QString::fromUtf8(tekst);
        if (!metSneltoetsen)
            s.remove(u'&');
        return s;
    };
    // Read once, so that both dates, the period and the book year start from the same day even
    // around midnight.
    const QDate vandaag = rix::sys::Clock::today();
    auto* hoofd = new QVBoxLayout(this);

    RadioButton1 = named(new QRadioButton(c("&Lopende facturen"), this), "RadioButton1");
    Panel1 = named(new QWidget(this), "Panel1");
    auto* lopend = new QFormLayout(Panel1);
    MaskEdit1 = named(new rix::ui::DateEdit(Panel1), "MaskEdit1");
    MaskEdit1->setDate(vandaag);
    DatumMaskEdit = named(new rix::ui::DateEdit(Panel1), "DatumMaskEdit");
    DatumMaskEdit->setDate(vandaag);
    PeriodeEdit = named(new QLineEdit(Panel1), "PeriodeEdit");
    // Variant "1" starts in period 1 whatever the date; the others take the calendar month, so a
    // day in March gives "3".
    PeriodeEdit->setText(VariantKode.trimmed() == QLatin1String("1")
                             ? QStringLiteral("1")
                             : QString::number(vandaag.month()));
    Edit3 = named(new QLineEdit(QString::number(vandaag.year()), Panel1), "Edit3");
    Edit4 = named(new QLineEdit(Panel1), "Edit4");
    // The first sales journal, whatever the case of its type.
    const QVariant dagboek = Hoofddatamodule->RixDatabase->SelectValue(
        QStringLiteral("SELECT MIN(Kode) AS k FROM dagbkn WHERE UPPER(Dagboektype) = ?"),
        {QStringLiteral("VERKOOP")});
    // MIN over no matching rows yields NULL: without a sales journal the field stays empty for the
    // user to fill in.
    if (!dagboek.isNull())
        Edit4->setText(QString::number(dagboek.toLongLong()));
    lopend->addRow(c("&Orders t/m"), MaskEdit1);
    lopend->addRow(c("Fac&tuurdatum"), DatumMaskEdit);
    lopend->addRow(c("&Periode"), PeriodeEdit);
    lopend->addRow(c("&Boekjaar"), Edit3);
    lopend->addRow(c("Dagbo&ekcode"), Edit4);

    RadioButton2 = named(new QRadioButton(c("&Kopie facturen"), this), "RadioButton2");
    Panel2 = named(new QWidget(this), "Panel2");
    auto* kopie = new QFormLayout(Panel2);
    Edit1 = named(new QLineEdit(Panel2), "Edit1");
    rix::ui::setKeyFilter(Edit1, kopieToetsen);
    DebiteurZoekenSpeedButton = named(new QToolButton(Panel2), "DebiteurZoekenSpeedButton");
    DebiteurZoekenSpeedButton->setText(QStringLiteral("..."));
    DebiteurZoekenSpeedButton->setToolTip(QStringLiteral("Een debiteur zoeken"));
    auto* nummer = new QHBoxLayout;
    nummer->addWidget(Edit1);
    nummer->addWidget(DebiteurZoekenSpeedButton);
    Edit5 = named(new QLineEdit(QStringLiteral("1"), Panel2), "Edit5");
    rix::ui::setKeyFilter(Edit5, kopieToetsen);
    // A row of two widgets gets no buddy of its own: the label names the edit itself.
    auto* nummerLabel = new QLabel(c("Factuur&nummer"), Panel2);
    nummerLabel->setBuddy(Edit1);
    kopie->addRow(nummerLabel, nummer);
    // The two captions differ in spelling as well as in the ampersand, so c() cannot derive one
    // from the other.
    kopie->addRow(metSneltoetsen ? QStringLiteral("Aantal kop&ieën")
                                 : QStringLiteral("Aantal kopien"),
                  Edit5);

    // Radio buttons with the same parent exclude each other in Qt. All four have the form as
    // parent, so without the two groups choosing "Concept" would clear "Lopende facturen".
    auto* keuze = new QButtonGroup(this);
    keuze->addButton(RadioButton1);
    keuze->addButton(RadioButton2);
    RadioButton1->setChecked(true);

    PrinterRadioButton = named(new QRadioButton(c("&Definitief"), this), "PrinterRadioButton");
    SchermRadioButton = named(new QRadioButton(c("&Concept"), this), "SchermRadioButton");
    auto* modus = new QButtonGroup(this);
    modus->addButton(PrinterRadioButton);
    modus->addButton(SchermRadioButton);
    // Concept is the starting choice, so a definitive run has to be chosen on purpose.
    SchermRadioButton->setChecked(true);
    auto* modusRij = new QHBoxLayout;
    modusRij->addWidget(PrinterRadioButton);
    modusRij->addWidget(SchermRadioButton);

    AfdrukBitBtn = named(new QPushButton(c("A&fdrukken"), this), "AfdrukBitBtn");
    CloseBitBtn = named(new QPushButton(c("&Afsluiten"), this), "CloseBitBtn");
    // In a dialog Qt lets Enter press an auto-default button; with it off, Enter in an edit does
    // not start a run by that route.
    AfdrukBitBtn->setAutoDefault(false);
    CloseBitBtn->setAutoDefault(false);
    auto* knoppen = new QHBoxLayout;
    knoppen->addWidget(AfdrukBitBtn);
    knoppen->addWidget(CloseBitBtn);
    StatusBar = named(new QStatusBar(this), "StatusBar");
    StatusBar->setSizeGripEnabled(false);

    hoofd->addWidget(RadioButton1);
    hoofd->addWidget(Panel1);
    hoofd->addWidget(RadioButton2);
    hoofd->addWidget(Panel2);
    hoofd->addLayout(modusRij);
    hoofd->addLayout(knoppen);
    hoofd->addWidget(StatusBar);

    connect(AfdrukBitBtn, &QPushButton::clicked, this,
            [this] { rix::ui::guarded(AfdrukBitBtn, [this] { AfdrukBitBtnClick(); }); });
    connect(CloseBitBtn, &QPushButton::clicked, this, [this] { close(); });
    connect(DebiteurZoekenSpeedButton, &QToolButton::clicked, this, [this] {
        rix::ui::guarded(DebiteurZoekenSpeedButton, [this] { DebiteurZoekenSpeedButtonClick(); });
    });
    connect(RadioButton1, &QRadioButton::clicked, this, [this] { RadioButton1Click(); });
    connect(RadioButton2, &QRadioButton::clicked, this, [this] { RadioButton2Click(); });
    // Each handler captures its own edit by value, because the loop variable is gone by the time
    // the focus leaves the field.
    for (rix::ui::DateEdit* e : {MaskEdit1, DatumMaskEdit})
        rix::ui::onExit(e, [this, e] { DatumMaskEditExit(e); });
    // setChecked above emits no clicked signal, so the handler is called directly to put the
    // panels in their starting state.
    RadioButton1Click();
    // A transaction left open by an earlier failure does not carry into this run.
    if (Hoofddatamodule->RixDatabase->InTransaction())
        Hoofddatamodule->RixDatabase->Rollback();
}

// Disabling a panel only blocks input, its values stay. AfdrukBitBtnClick reads the dates, period,
// book year and journal from Panel1 for a copy as well. Setting the button here keeps choice and
// panels together when the method is called from code.
void TKlantSelectieForm::RadioButton1Click()
{
    RadioButton1->setChecked(true);
    Panel1->setEnabled(true);
    Panel2->setEnabled(false);
}

void TKlantSelectieForm::RadioButton2Click()
{
    RadioButton2->setChecked(true);
    Panel1->setEnabled(false);
    Panel2->setEnabled(true);
}

// False means the date is refused. The exit handler ignores the result; AfdrukBitBtnClick uses it
// to stop the run.
bool TKlantSelectieForm::DatumMaskEditExit(rix::ui::DateEdit* edit)
{
    return rix::dialogs::FactuurDatumVerlaten(edit);
}

// Searches by the same kopieUitHistorie() choice that the run gets in its parameters, so a number
// found here comes from where the copy is read. An empty result leaves the typed number alone.
void TKlantSelectieForm::DebiteurZoekenSpeedButtonClick()
{
    const QString result = rix::dialogs::ZoekFactuurnummer(
        kopieUitHistorie() ? QStringLiteral("HFactHfd.db") : QStringLiteral("FactHfd.db"));
    if (!result.isEmpty())
        Edit1->setText(result);
}

void TKlantSelectieForm::AfdrukBitBtnClick()
{
    using namespace rix::clients::layouts;
    KlantRunParameters p;
    p.modus =
        PrinterRadioButton->isChecked() ? FactuurRunModus::Definitief : FactuurRunModus::Concept;
    p.kopie = RadioButton2->isChecked();
    // Kept as an optional, so text that is no whole number stays distinct from a typed 0 for the
    // refusal below. That check looks at the mode only: a definitive copy needs an acceptable
    // period too, while a concept goes on without one.
    const auto periode = rix::sys::tryStrToInt(PeriodeEdit->text().trimmed());
    // The period as typed; the run refuses an impossible book year, journal, period or date
    // before anything is printed (after a variant's own refusals).
    if (p.modus == FactuurRunModus::Definitief)
        if (const auto weigering = rix::dialogs::PeriodeWeigering(periode)) {
            MessageDlg(*weigering, MsgType::Warning);
            return;
        }
    // A named local, so it lasts through the checks and the whole of Run; an unnamed temporary
    // would end on this line.
    rix::ui::BusyButtons bezig({AfdrukBitBtn});
    if (p.kopie) {
        // Whole numbers only: the number goes into the selection as a bound value.
        const auto nummer = rix::sys::tryStrToInt(Edit1->text().trimmed());
        if (!nummer || *nummer <= 0) {
            MessageDlg(QStringLiteral("U moet een factuurnummer aangeven"), MsgType::Error);
            Edit1->setFocus();
            return;
        }
        // Zero copies is accepted here; a negative count or text that is no whole number is
        // refused.
        const auto aantal = rix::sys::tryStrToInt(Edit5->text().trimmed());
        if (!aantal || *aantal < 0) {
            MessageDlg(QStringLiteral("U moet het aantal kopieen aangeven"), MsgType::Error);
            Edit5->setFocus();
            return;
        }
        p.kopieNummer = *nummer;
        p.aantalKopien = *aantal;
    }
    // Repeats the exit check for a date whose field never lost the focus. The invoice date goes
    // first; when it is refused, the "Orders t/m" date is not looked at.
    if (!DatumMaskEditExit(DatumMaskEdit) || !DatumMaskEditExit(MaskEdit1))
        return;
    // Without an invoice date the run gets an invalid QDate, while the order limit is passed on as
    // an optional that may hold no date.
    p.factuurDatum = DatumMaskEdit->date().value_or(QDate());
    p.ordersTm = MaskEdit1->date();
    // Unreadable text becomes 0 in the period, book year and journal: "abc" as the period of a
    // concept arrives as 0.
    p.periode = periode.value_or(0);
    p.boekjaar = rix::sys::tryStrToInt(Edit3->text().trimmed()).value_or(0);
    p.dagboek = rix::sys::tryStrToInt(Edit4->text().trimmed()).value_or(0);
    p.kopieUitHistorie = kopieUitHistorie();
    p.rapportGroep = RapportGroep;
    Run(p);
}

namespace rix::clients::layouts
{

// Works on a copy because the constants may have to be filled in. Constants the caller supplies
// are kept; otherwise they are read for the selected company from the company database, not from
// db. The fourth argument selects the frame's own overload, so this does not call itself.
QList<qint64> KlantRun(rix::db::Database& db, const KlantRunParameters& p, KlantRunVariant& v)
{
    KlantRunParameters q = p;
    if (!q.bedrijf)
        q.bedrijf = KlantBedrijf::Lees(*Hoofddatamodule->RixBedrijfDatabase, BedrijfsNummer);
    return KlantRun(db, q, v, rix::invoicing::SchermRunVragen());
}

} // namespace rix::clients::layouts
