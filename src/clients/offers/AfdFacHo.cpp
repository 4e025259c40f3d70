/*
 * Builds the invoice dialog in code and turns what is typed in it into one
 * HostrelFactuurParameters. Two radio buttons decide which panel is enabled, and the search
 * handlers write the number that was picked back into an edit, so the print handler reads its
 * input from the widgets alone. AfdrukBitBtnClick checks that input according to the mode and
 * hands the parameters to the two-argument HostrelFactuurRun at the end. That function adds the
 * company data and the on-screen questions and passes control to the run itself.
 */
#include "clients/offers/AfdFacHo.h"

#include "data/globals.h"
#include "data/hoofddm.h"
#include "dialogs/factuurselectie.h"
#include "dialogs/zknalg.h"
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
#include <QToolButton>

using rix::dialogs::ZoekenAlg;
using rix::dialogs::ZoekVelden;

using rix::ui::MessageDlg;
using rix::ui::MsgType;
using rix::ui::named;

TAfdrukkenFactuurFormHostrel* AfdrukkenFactuurFormHostrel = nullptr;

TAfdrukkenFactuurFormHostrel::TAfdrukkenFactuurFormHostrel(QWidget* parent) : rix::ui::Form(parent)
{
    setObjectName(QStringLiteral("AfdrukkenFactuurFormHostrel"));
    setInstanceVariable(AfdrukkenFactuurFormHostrel);
    setWindowTitle(QStringLiteral("Afdrukken facturen"));
    setDefaultCloseAction(rix::ui::CloseAction::Free);
    // The clock is read once for both dates, the period and the year, so these defaults belong to
    // the same day even when the form opens around midnight.
    const QDate vandaag = rix::sys::Clock::today();
    auto* hoofd = new QVBoxLayout(this);

    LopendFactuurRB =
        named(new QRadioButton(QStringLiteral("&Lopende facturen"), this), "LopendFactuurRB");
    FactuurPanel = named(new QWidget(this), "FactuurPanel");
    auto* lopend = new QFormLayout(FactuurPanel);
    // The run compares this date with Afleverdatum. Without a date the selection has no upper
    // limit.
    MaskEdit1 = named(new rix::ui::DateEdit(FactuurPanel), "MaskEdit1");
    MaskEdit1->setDate(vandaag);
    DatumMaskEdit = named(new rix::ui::DateEdit(FactuurPanel), "DatumMaskEdit");
    DatumMaskEdit->setDate(vandaag);
    PeriodeEdit =
        named(new QLineEdit(QString::number(vandaag.month()), FactuurPanel), "PeriodeEdit");
    Edit3 = named(new QLineEdit(QString::number(vandaag.year()), FactuurPanel), "Edit3");
    Edit4 = named(new QLineEdit(FactuurPanel), "Edit4");
    // The first sales journal, whatever the case of its type.
    const QVariant dagboek = Hoofddatamodule->RixDatabase->SelectValue(
        QStringLiteral("SELECT MIN(Kode) AS k FROM dagbkn WHERE UPPER(Dagboektype) = ?"),
        {QStringLiteral("VERKOOP")});
    // MIN over no matching rows gives one row holding NULL, so without a sales journal the edit
    // stays blank instead of showing 0.
    if (!dagboek.isNull())
        Edit4->setText(QString::number(dagboek.toLongLong()));
    OrderNummerEdit = named(new QLineEdit(FactuurPanel), "OrderNummerEdit");
    OrderNummerZoekenSB = named(new QToolButton(FactuurPanel), "OrderNummerZoekenSB");
    OrderNummerZoekenSB->setText(QStringLiteral("..."));
    OrderNummerZoekenSB->setToolTip(QStringLiteral("Een order zoeken"));
    auto* order = new QHBoxLayout;
    order->addWidget(OrderNummerEdit);
    order->addWidget(OrderNummerZoekenSB);
    lopend->addRow(QStringLiteral("&Orders t/m"), MaskEdit1);
    lopend->addRow(QStringLiteral("Fac&tuurdatum"), DatumMaskEdit);
    lopend->addRow(QStringLiteral("&Periode"), PeriodeEdit);
    lopend->addRow(QStringLiteral("&Boekjaar"), Edit3);
    lopend->addRow(QStringLiteral("Dagbo&ekcode"), Edit4);
    auto* orderLabel = new QLabel(QStringLiteral("Order Nummer"), FactuurPanel);
    orderLabel->setBuddy(OrderNummerEdit);
    lopend->addRow(orderLabel, order);

    KopieRB = named(new QRadioButton(QStringLiteral("&Kopie facturen"), this), "KopieRB");
    KopiePanel = named(new QWidget(this), "KopiePanel");
    auto* kopie = new QFormLayout(KopiePanel);
    Edit1 = named(new QLineEdit(KopiePanel), "Edit1");
    KopieFactuurNummerZoekenSB = named(new QToolButton(KopiePanel), "KopieFactuurNummerZoekenSB");
    KopieFactuurNummerZoekenSB->setText(QStringLiteral("..."));
    auto* nummer = new QHBoxLayout;
    nummer->addWidget(Edit1);
    nummer->addWidget(KopieFactuurNummerZoekenSB);
    Edit5 = named(new QLineEdit(QStringLiteral("1"), KopiePanel), "Edit5");
    // The filter concerns the keys typed; the edit can still be emptied, so AfdrukBitBtnClick
    // parses the text again.
    rix::ui::setKeyFilter(Edit5, rix::ui::KeyFilter::Digits);
    // A row of two controls gets its label by hand, so its accelerator reaches the edit.
    auto* nummerLabel = new QLabel(QStringLiteral("Factuur&nummer"), KopiePanel);
    nummerLabel->setBuddy(Edit1);
    kopie->addRow(nummerLabel, nummer);
    kopie->addRow(QStringLiteral("Aantal kop&ieën"), Edit5);

    // Radio buttons with the same parent exclude each other in Qt, and these four are all children
    // of the form. The two button groups keep the choice of run apart from the choice between
    // Definitief and Concept.
    auto* keuze = new QButtonGroup(this);
    keuze->addButton(LopendFactuurRB);
    keuze->addButton(KopieRB);
    PrinterRadioButton =
        named(new QRadioButton(QStringLiteral("&Definitief"), this), "PrinterRadioButton");
    SchermRadioButton =
        named(new QRadioButton(QStringLiteral("&Concept"), this), "SchermRadioButton");
    auto* modus = new QButtonGroup(this);
    modus->addButton(PrinterRadioButton);
    modus->addButton(SchermRadioButton);
    // Concept is preselected, so a definitive run takes a deliberate click.
    SchermRadioButton->setChecked(true);
    auto* modusRij = new QHBoxLayout;
    modusRij->addWidget(PrinterRadioButton);
    modusRij->addWidget(SchermRadioButton);

    AfdrukBitBtn = named(new QPushButton(QStringLiteral("A&fdrukken"), this), "AfdrukBitBtn");
    CloseBitBtn = named(new QPushButton(QStringLiteral("&Afsluiten"), this), "CloseBitBtn");
    // Qt lets Enter press an auto-default button in a dialog. With the property off, Enter in an
    // edit does not reach either button that way.
    AfdrukBitBtn->setAutoDefault(false);
    CloseBitBtn->setAutoDefault(false);
    auto* knoppen = new QHBoxLayout;
    knoppen->addWidget(AfdrukBitBtn);
    knoppen->addWidget(CloseBitBtn);

    hoofd->addWidget(LopendFactuurRB);
    hoofd->addWidget(FactuurPanel);
    hoofd->addWidget(KopieRB);
    hoofd->addWidget(KopiePanel);
    hoofd->addLayout(modusRij);
    hoofd->addLayout(knoppen);

    connect(AfdrukBitBtn, &QPushButton::clicked, this,
            [this] { rix::ui::guarded(AfdrukBitBtn, [this] { AfdrukBitBtnClick(); }); });
    connect(CloseBitBtn, &QPushButton::clicked, this, [this] { close(); });
    connect(OrderNummerZoekenSB, &QToolButton::clicked, this, [this] {
        rix::ui::guarded(OrderNummerZoekenSB, [this] { OrderNummerZoekenSBClick(); });
    });
    connect(KopieFactuurNummerZoekenSB, &QToolButton::clicked, this, [this] {
        rix::ui::guarded(KopieFactuurNummerZoekenSB, [this] { KopieFactuurNummerZoekenSBClick(); });
    });
    // The clicked signal is used and not toggled: setChecked in the handlers does not emit
    // clicked, so they cannot set each other off.
    connect(LopendFactuurRB, &QRadioButton::clicked, this, [this] { LopendFactuurRBClick(); });
    connect(KopieRB, &QRadioButton::clicked, this, [this] { KopieRBClick(); });
    // The result of the check is dropped here. AfdrukBitBtnClick repeats the check and does act on
    // a refusal.
    for (rix::ui::DateEdit* e : {MaskEdit1, DatumMaskEdit})
        rix::ui::onExit(e, [this, e] { DatumMaskEditExit(e); });
    // No click has happened yet, so the handler is called directly to select the current invoices
    // and bring both panels into the matching state.
    LopendFactuurRBClick();
    // The run applies in a transaction of its own: only one an earlier failure left open is
    // let go here.
    if (Hoofddatamodule->RixDatabase->InTransaction())
        Hoofddatamodule->RixDatabase->Rollback();
}

// Disabling a panel also disables the edits and the search button inside it, so input for the
// other kind of run cannot be changed. What was typed there stays.
void TAfdrukkenFactuurFormHostrel::LopendFactuurRBClick()
{
    LopendFactuurRB->setChecked(true);
    FactuurPanel->setEnabled(true);
    KopiePanel->setEnabled(false);
}

void TAfdrukkenFactuurFormHostrel::KopieRBClick()
{
    KopieRB->setChecked(true);
    FactuurPanel->setEnabled(false);
    KopiePanel->setEnabled(true);
}

// False means the date was refused, and AfdrukBitBtnClick stops on it.
bool TAfdrukkenFactuurFormHostrel::DatumMaskEditExit(rix::ui::DateEdit* edit)
{
    return rix::dialogs::FactuurDatumVerlaten(edit);
}

void TAfdrukkenFactuurFormHostrel::FormKeyDown(QObject* sender, int& key,
                                               Qt::KeyboardModifiers shift)
{
    // The order edit sees the key first and sets it to 0 when it has used it; the base form gets
    // just the keys that are left.
    if (sender == OrderNummerEdit)
        OrderNummerEditKeyDown(key);
    if (key != 0)
        rix::ui::Form::FormKeyDown(sender, key, shift);
}

// F2 offers orders of status 2, the same status that hostrelSelectie takes for a run that is not a
// copy.
void TAfdrukkenFactuurFormHostrel::OrderNummerEditKeyDown(int& key)
{
    if (key != Qt::Key_F2)
        return;
    // Cleared before the search opens, so FormKeyDown does not pass F2 on to the base form,
    // whether or not an order is picked.
    key = 0;
    QString result;
    ZoekenAlg(QStringLiteral("Zoeken order"), QStringLiteral("Rix"),
              QStringLiteral("Select Nummer, Debiteurnaam From fcthfdHo.DB where status = 2  "
                             "Order by Debiteurnaam"),
              {}, ZoekVelden{QStringLiteral("Nummer"), QStringLiteral("Debiteurnaam")},
              QStringLiteral("Nummer"), OrderNummerEdit->text(), ZoekVelden{QString(), QString()},
              {100, 250}, false, result);
    // Nothing picked leaves the number that was already in the edit.
    if (!result.isEmpty())
        OrderNummerEdit->setText(result);
}

// Offers the same status 2 orders as F2, but sorted by number and with the debtor's search code as
// an extra column.
void TAfdrukkenFactuurFormHostrel::OrderNummerZoekenSBClick()
{
    QString result;
    ZoekenAlg(QStringLiteral("Zoeken factuur"), QStringLiteral("Rix"),
              QStringLiteral("Select Nummer as Nummer, Debiteurnaam, ZoekKodeDebiteur as Zoekveld "
                             "From fcthfdHo.DB Where status=2 Group By Nummer, Debiteurnaam, "
                             "ZoekKodeDebiteur Order by Nummer"),
              {},
              ZoekVelden{QStringLiteral("Zoekveld"), QStringLiteral("Debiteurnaam"),
                         QStringLiteral("Nummer")},
              QStringLiteral("Nummer"), QString(), ZoekVelden{QString(), QString(), QString()},
              {50, 200, 50}, false, result);
    if (!result.isEmpty())
        OrderNummerEdit->setText(result);
}

// Lists orders of status 3 and up, newest invoice date first, matching the status condition of a
// copy. The field returned is FactuurNummer and not the order's Nummer, because a copy is selected
// by invoice number.
void TAfdrukkenFactuurFormHostrel::KopieFactuurNummerZoekenSBClick()
{
    QString result;
    ZoekenAlg(QStringLiteral("Zoeken factuur"), QStringLiteral("Rix"),
              QStringLiteral("Select ZoekKodeDebiteur as Zoekveld, Debiteurnaam, FactuurNummer, "
                             "Nummer, FactuurDatum as Datum, BestemdVoor From fcthfdHo.DB Where "
                             "status>=3 Group By FactuurNummer, FactuurDatum, Debiteurnaam, "
                             "ZoekKodeDebiteur, Nummer, BestemdVoor Order by FactuurDatum desc, "
                             "FactuurNummer"),
              {},
              ZoekVelden{QStringLiteral("Zoekveld"), QStringLiteral("Debiteurnaam"),
                         QStringLiteral("FactuurNummer"), QStringLiteral("Nummer")},
              QStringLiteral("FactuurNummer"), QString(),
              ZoekVelden{QString(), QString(), QString(), QString()}, {80, 150, 50, 50}, false,
              result);
    if (!result.isEmpty())
        Edit1->setText(result);
}

// What is checked depends on the mode. A definitive copy needs an acceptable period, a definitive
// run needs complete booking data, and a concept skips both. After that a copy needs its invoice
// number and count, and a current run needs two acceptable dates. A refusal returns before the run
// is called.
void TAfdrukkenFactuurFormHostrel::AfdrukBitBtnClick()
{
    using namespace rix::clients::offers;
    HostrelFactuurParameters p;
    p.modus =
        PrinterRadioButton->isChecked() ? FactuurRunModus::Definitief : FactuurRunModus::Concept;
    p.kopie = KopieRB->isChecked();
    // Parsed ahead of the mode checks because a definitive copy tests it. In a concept an
    // unreadable period is not refused and ends up as 0 below.
    const auto periode = rix::sys::tryStrToInt(PeriodeEdit->text().trimmed());
    if (p.modus == FactuurRunModus::Definitief && p.kopie) {
        if (const auto weigering = rix::dialogs::PeriodeWeigering(periode)) {
            MessageDlg(*weigering, MsgType::Warning);
            return;
        }
    } else if (p.modus == FactuurRunModus::Definitief) {
        // Where the invoices are booked is checked before anything is printed.
        if (!DatumMaskEditExit(DatumMaskEdit))
            return;
        // The refusals are collected and shown in one message, so the user can correct period,
        // year, journal and date together.
        const QStringList weigeringen = rix::dialogs::BoekingWeigeringen(
            PeriodeEdit->text(), Edit3->text(), Edit4->text(), DatumMaskEdit->date());
        if (!weigeringen.isEmpty()) {
            MessageDlg(weigeringen.join(u'\r'), MsgType::Warning);
            return;
        }
    }
    // The object's scope covers the rest of the method, including the run, and ends on the early
    // returns as well.
    rix::ui::BusyButtons bezig({AfdrukBitBtn});
    if (p.kopie) {
        // Whole numbers only: the number goes into the selection as a bound value.
        const auto nummer = rix::sys::tryStrToInt(Edit1->text().trimmed());
        // Zero and negative numbers are refused along with text that is not a number, and the
        // focus goes to the edit to correct.
        if (!nummer || *nummer <= 0) {
            MessageDlg(QStringLiteral("U moet een factuurnummer aangeven"), MsgType::Error);
            Edit1->setFocus();
            return;
        }
        const auto aantal = rix::sys::tryStrToInt(Edit5->text().trimmed());
        if (!aantal) {
            MessageDlg(QStringLiteral("U moet het aantal kopieen aangeven"), MsgType::Error);
            Edit5->setFocus();
            return;
        }
        p.kopieNummer = *nummer;
        p.aantalKopien = *aantal;
    } else if (!DatumMaskEditExit(DatumMaskEdit) || !DatumMaskEditExit(MaskEdit1)) {
        // Reached in a concept too. When the invoice date is refused, the order date is not tested
        // any more.
        return;
    }
    // A blank invoice date becomes today, while a blank order date is passed on as no date and so
    // sets no limit.
    p.factuurDatum = DatumMaskEdit->date().value_or(rix::sys::Clock::today());
    p.ordersTm = MaskEdit1->date();
    // Zero replaces a period, year or journal that is not a number. For a definitive run that is
    // not a copy, BoekingWeigeringen has already looked at the three texts.
    p.periode = periode.value_or(0);
    p.boekjaar = rix::sys::tryStrToInt(Edit3->text().trimmed()).value_or(0);
    p.dagboek = rix::sys::tryStrToInt(Edit4->text().trimmed()).value_or(0);
    // Passed on as typed; HostrelOrderNummer interprets it when the selection is built.
    p.orderNummer = OrderNummerEdit->text();
    HostrelFactuurRun(*Hoofddatamodule->RixDatabase, p);
}

namespace rix::clients::offers
{

// Entry for callers with a user at the screen. The parameters are copied because the company may
// have to be filled in; it is read from the separate company database, and just when the caller
// did not supply one.
QList<qint64> HostrelFactuurRun(rix::db::Database& db, const HostrelFactuurParameters& p)
{
    HostrelFactuurParameters q = p;
    if (!q.bedrijf)
        q.bedrijf = HostrelBedrijf::Lees(*Hoofddatamodule->RixBedrijfDatabase, BedrijfsNummer);
    // The temporary question object lives until this call has returned, which covers the whole
    // run.
    return HostrelFactuurRun(db, q, rix::invoicing::SchermRunVragen());
}

} // namespace rix::clients::offers
