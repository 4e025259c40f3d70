/*
 * Builds the form for the savings points overview, guards the typing in its boxes and runs the
 * report. Keys in the date and debtor boxes pass through eventFilter, which asks DatumToetsRegel
 * what a key does to a date. A click on print checks that all boxes are filled, converts them,
 * lets VulSpaarpunten fill the work table while the progress bar follows, and then has the
 * overview made over the same connection in the chosen order.
 */
#include "clients/layouts/afdsppt.h"

#include "clients/layouts/afdsppt_regels.h"
#include "clients/layouts/onwsppt.h"
#include "data/hoofddm.h"
#include "dialogs/afdruklijst.h"
#include "dialogs/seldatum.h"
#include "platform/sys/formats.h"
#include "platform/ui/application.h"
#include "platform/ui/messages.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

TAfdrukkenSpaarpuntenForm* AfdrukkenSpaarpuntenForm = nullptr;

using namespace rix::clients::layouts;

TAfdrukkenSpaarpuntenForm::TAfdrukkenSpaarpuntenForm(QWidget* parent) : TAfdrukSelectieForm(parent)
{
    setObjectName(QStringLiteral("AfdrukkenSpaarpuntenForm"));
    setWindowTitle(QStringLiteral("Afdrukken spaarpunten overzicht"));
    setWindowFlags(windowFlags() & ~Qt::WindowSystemMenuHint & ~Qt::WindowCloseButtonHint);
    setInstanceVariable(AfdrukkenSpaarpuntenForm);
    VanafDatumEdit =
        NummerVeld("VanafDatumEdit", QStringLiteral("Vanaf afleverdatum"), 10, Toetsen::Vrij);
    VanafDatumBitBtn = kalender(VanafDatumEdit, "VanafDatumBitBtn");
    TotEnMetDatumEdit = NummerVeld("TotEnMetDatumEdit", QStringLiteral("Tot en met afleverdatum"),
                                   10, Toetsen::Vrij);
    TotEnMetDatumBitBtn = kalender(TotEnMetDatumEdit, "TotEnMetDatumBitBtn");
    VanAfDebEdit =
        NummerVeld("VanAfDebEdit", QStringLiteral("Vanaf debiteurnummer"), 8, Toetsen::Vrij);
    TotEnMetDebEdit = NummerVeld("TotEnMetDebEdit", QStringLiteral("Tot en met debiteurnummer"), 8,
                                 Toetsen::Vrij);
    VanAfDebEdit->setText(QStringLiteral("0"));
    TotEnMetDebEdit->setText(QStringLiteral("99999999"));
    // These four boxes get their key rules from eventFilter, which tells them apart by pointer.
    // The texts set above do not pass through it, since setText sends no key events.
    for (QLineEdit* e : {VanafDatumEdit, TotEnMetDatumEdit, VanAfDebEdit, TotEnMetDebEdit})
        e->installEventFilter(this);

    auto* sorteren = new QGroupBox(QStringLiteral("Sorteren"), this);
    sorteren->setObjectName(QStringLiteral("RadioGroupSorteren"));
    auto* sl = new QVBoxLayout(sorteren);
    // The buttons share the group box as parent, which makes Qt keep them mutually exclusive; a
    // button with another parent would fall outside the choice.
    const auto keuze = [&](const char* naam, const QString& tekst) {
        auto* r = new QRadioButton(tekst, sorteren);
        r->setObjectName(QLatin1String(naam));
        sl->addWidget(r);
        return r;
    };
    DebiteurnummerRadioButton =
        keuze("DebiteurnummerRadioButton", QStringLiteral("Debiteurnummer"));
    NaamRadioButton = keuze("NaamRadioButton", QStringLiteral("Naam"));
    SpaarpuntenRadioButton = keuze("SpaarpuntenRadioButton", QStringLiteral("Spaarpunten"));
    DebiteurnummerRadioButton->setChecked(true);
    OptieLayout->addWidget(sorteren);
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setValue(0);
    OptieLayout->addWidget(ProgressBar);
}

// Makes the button that fills veld from the calendar dialog and places it in column 2 of the row
// where veld stands.
QToolButton* TAfdrukkenSpaarpuntenForm::kalender(QLineEdit* veld, const char* naam)
{
    auto* knop = new QToolButton(this);
    knop->setObjectName(QLatin1String(naam));
    knop->setText(QStringLiteral("..."));
    knop->setToolTip(QStringLiteral("Kalender"));
    // The grid is looked for as the first item in the layout of the parent of veld. If it is not
    // there, the button is still made and connected but gets no place in a layout.
    if (auto* l = veld->parentWidget() ? veld->parentWidget()->layout() : nullptr)
        if (auto* grid =
                qobject_cast<QGridLayout*>(l->itemAt(0) ? l->itemAt(0)->layout() : nullptr)) {
            const int i = grid->indexOf(veld);
            int rij = 0, kolom = 0, rs = 0, ks = 0;
            grid->getItemPosition(i, &rij, &kolom, &rs, &ks);
            grid->addWidget(knop, rij, 2);
        }
    connect(knop, &QToolButton::clicked, this, [this, knop, veld] {
        rix::ui::guarded(knop, [this, veld] {
            auto* f = new TSelecteerDatumForm(this);
            f->exec();
            // The dialog hands its date back through GeselecteerdeDatum, so that is read after
            // exec has returned.
            veld->setText(rix::sys::dateToStr(GeselecteerdeDatum));
        });
    });
    return knop;
}

// Returning true swallows the key, returning false lets the edit handle it. Whatever is not a
// typed character for one of the boxes goes to the base class.
bool TAfdrukkenSpaarpuntenForm::eventFilter(QObject* object, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return TAfdrukSelectieForm::eventFilter(object, event);
    auto* veld = qobject_cast<QLineEdit*>(object);
    const auto* k = static_cast<QKeyEvent*>(event);
    // Arrow and function keys carry no single character, and Ctrl combinations must keep working
    // for copy and paste. Pasted text therefore skips the typing rules and is first judged by the
    // conversions in AfdrukBitBtnClick.
    if (!veld || k->text().size() != 1 || k->modifiers() & Qt::ControlModifier)
        return TAfdrukSelectieForm::eventFilter(object, event);
    // Backspace is fixed to '\b' whatever text the event carries, so the rules below have one
    // character to test.
    const QChar toets = k->key() == Qt::Key_Backspace ? QChar(u'\b') : k->text().at(0);
    // Tab, Enter and Escape end up here and keep their normal work.
    if (!toets.isPrint() && toets != u'\b')
        return TAfdrukSelectieForm::eventFilter(object, event);
    if (veld == VanAfDebEdit || veld == TotEnMetDebEdit)
        return !(toets.isDigit() || toets == u'\b');
    const DatumToets r = DatumToetsRegel(veld->text(), toets);
    // The new text is set here and the key is then swallowed; passing it on would enter the digit
    // twice. With "12" in the box, a 3 gives "12-3" with the caret behind it.
    if (r.actie == DatumToetsActie::Vervangen) {
        veld->setText(r.tekst);
        veld->setCursorPosition(int(r.tekst.size()));
    }
    return r.actie != DatumToetsActie::Standaard;
}

void TAfdrukkenSpaarpuntenForm::AfdrukBitBtnClick()
{
    Uitvoering run(this, true);
    // Its destructor puts the bar back to 0 on each way out, also on the early return and when a
    // conversion or the query throws.
    struct Afloop {
        QProgressBar* balk;
        ~Afloop() { balk->setValue(0); }
    } afloop{ProgressBar};
    // Stands before the conversions, so these are not given a blank box.
    if (!AlleVeldenIngevuld({VanAfDebEdit->text(), TotEnMetDebEdit->text(), VanafDatumEdit->text(),
                             TotEnMetDatumEdit->text()})) {
        rix::ui::MessageDlg(QStringLiteral("Alle velden moeten zijn ingevuld"),
                            rix::ui::MsgType::Warning);
        return;
    }
    SpaarpuntenSelectie s;
    s.vanafDebiteur = rix::sys::strToInt(VanAfDebEdit->text().trimmed());
    s.totEnMetDebiteur = rix::sys::strToInt(TotEnMetDebEdit->text().trimmed());
    s.vanaf = rix::sys::strToDate(VanafDatumEdit->text().trimmed());
    s.totEnMet = rix::sys::strToDate(TotEnMetDatumEdit->text().trimmed());
    auto& db = *Hoofddatamodule->RixDatabase;
    // A maximum of 0 would turn the bar into a busy indicator, so a period without headers gets 1.
    // Each header read adds one step.
    VulSpaarpunten(
        db, s, [this](int n) { ProgressBar->setMaximum(qMax(n, 1)); },
        [this] { ProgressBar->setValue(ProgressBar->value() + 1); });
    // Debtor number is what remains when neither of the other two buttons is checked.
    const SpaarpuntenVolgorde volgorde = NaamRadioButton->isChecked() ? SpaarpuntenVolgorde::Naam
                                         : SpaarpuntenRadioButton->isChecked()
                                             ? SpaarpuntenVolgorde::Spaarpunten
                                             : SpaarpuntenVolgorde::Debiteurnummer;
    // Gets the connection and the order but no rows, so VulSpaarpunten must have filled the table
    // first.
    const rix::report::PageDocument doc = TOverzichtSpaarpuntenQuickReport(db).maak(
        volgorde, TAfdrukkenLijstForm::BedrijfsNaam(), VanafDatumEdit->text(),
        TotEnMetDatumEdit->text());
    run.zandloperUit();
    Uitvoeren(doc, QStringLiteral("DiversenOverzichtenFakturering"),
              QStringLiteral("Overzicht spaarpunten"));
}
