/*
 * Builds the common part of a print selection window: a grid of labelled fields, the choice
 * between printer and screen, and the print and close buttons. The field makers each take the next
 * grid row, and date fields are also handed to DatumVeldGedrag, which completes and checks them
 * when the user leaves them. For printing, MutatieFilter checks the from/to pairs and turns them
 * into database conditions, and Uitvoeren sends the finished document to the chosen output. A
 * failed check shows its message and puts the focus on a field, so callers only have to stop.
 */
#include "dialogs/selectieframe.h"

#include "dialogs/seldatum_regels.h"
#include "dialogs/zkngbr2.h"
#include "platform/report/output.h"
#include "platform/sys/clock.h"
#include "platform/sys/shared.h"
#include "platform/ui/application.h"
#include "platform/ui/edits.h"
#include "platform/ui/focus.h"
#include "platform/ui/messages.h"

#include <QBoxLayout>
#include <QCalendarWidget>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

using rix::ui::DateEdit;

using namespace rix::dialogs;

TAfdrukSelectieForm::TAfdrukSelectieForm(QWidget* parent) : rix::ui::Form(parent)
{
    setDefaultCloseAction(rix::ui::CloseAction::Free);
    // Has to exist before the first DatumVeld call, which registers its field here.
    DatumVelden = new DatumVeldGedrag(this);
    auto* hoofd = new QVBoxLayout(this);
    velden_ = new QGridLayout;
    hoofd->addLayout(velden_);

    OptieLayout = new QHBoxLayout;
    auto* uitvoer = new QGroupBox(this);
    auto* uitvoerLayout = new QVBoxLayout(uitvoer);
    PrintRadioButton = new QRadioButton(QStringLiteral("Printer"), uitvoer);
    PrintRadioButton->setObjectName(QStringLiteral("PrintRadioButton"));
    SchermRadioButton = new QRadioButton(QStringLiteral("Scherm"), uitvoer);
    SchermRadioButton->setObjectName(QStringLiteral("SchermRadioButton"));
    // Radio buttons under one parent exclude each other, so checking this one is enough; Uitvoeren
    // later reads only this button.
    SchermRadioButton->setChecked(true);
    uitvoerLayout->addWidget(PrintRadioButton);
    uitvoerLayout->addWidget(SchermRadioButton);
    OptieLayout->addWidget(uitvoer);
    hoofd->addLayout(OptieLayout);

    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch();
    AfdrukBitBtn = new QPushButton(QStringLiteral("A&fdrukken"), this);
    AfdrukBitBtn->setObjectName(QStringLiteral("AfdrukBitBtn"));
    AfsluitenBitBtn = new QPushButton(QStringLiteral("&Afsluiten"), this);
    AfsluitenBitBtn->setObjectName(QStringLiteral("AfsluitenBitBtn"));
    knoppen->addWidget(AfdrukBitBtn);
    knoppen->addWidget(AfsluitenBitBtn);
    hoofd->addLayout(knoppen);
    connect(AfdrukBitBtn, &QPushButton::clicked, this,
            [this] { rix::ui::guarded(AfdrukBitBtn, [this] { AfdrukBitBtnClick(); }); });
    connect(AfsluitenBitBtn, &QPushButton::clicked, this, [this] { close(); });
}

TAfdrukSelectieForm::~TAfdrukSelectieForm() = default;

QLineEdit* TAfdrukSelectieForm::NummerVeld(const char* naam, const QString& label, int lengte,
                                           Toetsen toetsen)
{
    auto* veld = new QLineEdit(this);
    veld->setObjectName(QLatin1String(naam));
    veld->setMaxLength(lengte);
    if (toetsen == Toetsen::Cijfers)
        rix::ui::setKeyFilter(veld, rix::ui::KeyFilter::DigitsAndDot);
    if (toetsen == Toetsen::RekeningLeegt)
        connect(veld, &QLineEdit::textChanged, this, [veld](const QString& t) {
            // Wipes the whole entry as soon as it no longer reads as a whole number. clear() emits
            // textChanged again, and the empty-text test ends that second round. Since it listens
            // to textChanged, it also judges text set by code, such as a number from the search
            // button.
            if (!t.isEmpty() && !VeldWaarde(t, VeldSoort::Geheel).isValid())
                veld->clear();
        });
    auto* l = new QLabel(label, this);
    l->setBuddy(veld);
    // Label and field share a row; rij_ moves on only with the field.
    velden_->addWidget(l, rij_, 0);
    velden_->addWidget(veld, rij_++, 1);
    return veld;
}

DateEdit* TAfdrukSelectieForm::DatumVeld(const char* naam, const QString& label,
                                         const char* kalender, OngeldigeDatum ongeldig)
{
    auto* veld = new DateEdit(this);
    veld->setObjectName(QLatin1String(naam));
    veld->calendar()->setObjectName(QLatin1String(kalender));
    DatumVelden->voegToe(veld, ongeldig);
    auto* l = new QLabel(label, this);
    l->setBuddy(veld);
    velden_->addWidget(l, rij_, 0);
    velden_->addWidget(veld, rij_++, 1);
    return veld;
}

QLabel* TAfdrukSelectieForm::KopRegel(const QString& tekst)
{
    auto* l = new QLabel(tekst, this);
    velden_->addWidget(l, rij_++, 0, 1, 2);
    return l;
}

QToolButton* TAfdrukSelectieForm::RekeningZoekKnop(QLineEdit* veld, const char* naam)
{
    auto* knop = new QToolButton(this);
    knop->setObjectName(QLatin1String(naam));
    knop->setText(QStringLiteral("..."));
    // The button goes in the third column of the field's own row, so the field must already be in
    // this grid. For one that is not, indexOf gives -1, getItemPosition leaves r at 0 and the
    // button would land in the first row.
    const int plaats = velden_->indexOf(veld);
    int r = 0, k = 0, rs = 0, ks = 0;
    velden_->getItemPosition(plaats, &r, &k, &rs, &ks);
    velden_->addWidget(knop, r, 2);
    connect(knop, &QToolButton::clicked, this, [this, veld] {
        rix::ui::guarded(this, [this, veld] {
            auto* zoeken = new TZoekenGrootboekrekeningForm2(this);
            zoeken->exec();
            // Closing the search without a choice leaves the field as it was.
            if (zoeken->Geselecteerd)
                veld->setText(zoeken->Rekeningnummer);
        });
    });
    return knop;
}

namespace rix::dialogs
{

void DatumVeldGedrag::voegToe(DateEdit* veld, OngeldigeDatum ongeldig)
{
    // Remembers per field what Exit does with an invalid date: clear it or leave it standing.
    velden_.insert(veld, ongeldig);
    // Leaving the window or opening the calendar is no exit from the field.
    const QPointer<DatumVeldGedrag> self(this);
    // These callbacks are given no context object of this class, so they hold a QPointer and do
    // nothing once the behaviour object is gone.
    rix::ui::onEnter(
        veld,
        [self, veld] {
            if (self)
                self->Enter(veld);
        },
        rix::ui::WhileAway::Skipped);
    rix::ui::onExit(
        veld,
        [self, veld] {
            if (self)
                self->Exit(veld);
        },
        rix::ui::WhileAway::Skipped);
    connect(veld, &QLineEdit::textChanged, this, [this, veld] { Change(veld); });
}

void DatumVeldGedrag::Enter(DateEdit* veld)
{
    // After the focus change itself, which places the caret.
    QTimer::singleShot(0, veld, [veld] { veld->selectAll(); });
}

void DatumVeldGedrag::Change(DateEdit* veld)
{
    // Keeps the drop-down calendar on the typed date; while the text is not yet a date it stands
    // on today.
    veld->calendar()->setSelectedDate(veld->date().value_or(rix::sys::Clock::today()));
}

void DatumVeldGedrag::Exit(DateEdit* veld)
{
    // The message and the returning focus in Weigeren can cause another exit. The flag is shared
    // by all registered fields, so a second refusal cannot start while the first is still being
    // handled.
    if (inExit_)
        return;
    QString tekst = veld->text();
    const auto uitkomst = DatumVeldRegel::verlaat(tekst, rix::sys::Clock::today().year());
    if (uitkomst == DatumVeldRegel::Uitkomst::Leeg)
        return;
    if (uitkomst == DatumVeldRegel::Uitkomst::Geldig) {
        // The rule works on a copy and may complete it. Writing back only a real change avoids a
        // needless textChanged.
        if (tekst != veld->text())
            veld->setText(tekst);
        return;
    }
    inExit_ = true;
    if (velden_.value(veld) == OngeldigeDatum::LeegMaken)
        veld->clearDate();
    // Passes the copy, because the field may just have been cleared and the message has to name
    // the text that was refused.
    Weigeren(veld, tekst);
    inExit_ = false;
}

// Also serves number fields: "12" is not a full ten-character date, so DatumWeigering answers with
// its general text.
void Weigeren(QWidget* veld)
{
    const auto* edit = qobject_cast<const QLineEdit*>(veld);
    Weigeren(veld, edit ? edit->text() : QString());
}

void Weigeren(QWidget* veld, const QString& tekst)
{
    rix::ui::MessageDlg(DatumWeigering(tekst), rix::ui::MsgType::Error);
    veld->setFocus();
}

} // namespace rix::dialogs

// Lives as long as one print run: the print button is disabled meanwhile, so a second click cannot
// start another run, and the destructor restores it on every way out, exceptions included.
TAfdrukSelectieForm::Uitvoering::Uitvoering(TAfdrukSelectieForm* form, bool zandloper)
    : knop_(form->AfdrukBitBtn), zandloper_(zandloper)
{
    knop_->setEnabled(false);
    if (zandloper_)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

TAfdrukSelectieForm::Uitvoering::~Uitvoering()
{
    zandloperUit();
    if (knop_)
        knop_->setEnabled(true);
}

void TAfdrukSelectieForm::Uitvoering::zandloperUit()
{
    // Can be called before the run ends, for instance ahead of a message. Qt stacks override
    // cursors, so the flag makes sure this object takes off only its own, and only once.
    if (zandloper_)
        QGuiApplication::restoreOverrideCursor();
    zandloper_ = false;
}

bool TAfdrukSelectieForm::DatumBereikInOrde(DateEdit* van, DateEdit* tot)
{
    if (rix::sys::DateNotBefore(van->text(), tot->text()))
        return true;
    rix::ui::MessageDlg(DatumBereikTekst, rix::ui::MsgType::Warning);
    van->setFocus();
    return false;
}

bool TAfdrukSelectieForm::PaarInOrde(QLineEdit* van, QLineEdit* tot, const QString& melding)
{
    // An unreadable side is refused on its own field. Only a reversed pair leaves the switch, to
    // get the caller's message and the focus on the from field.
    switch (ControleerPaar(van->text(), tot->text())) {
    case PaarUitkomst::InOrde:
        return true;
    case PaarUitkomst::VanOngeldig:
        Weigeren(van);
        return false;
    case PaarUitkomst::TotOngeldig:
        Weigeren(tot);
        return false;
    case PaarUitkomst::Omgekeerd:
        break;
    }
    rix::ui::MessageDlg(melding, rix::ui::MsgType::Warning);
    van->setFocus();
    return false;
}

std::optional<BereikFilter>
TAfdrukSelectieForm::MutatieFilter(DateEdit* vanDatum, DateEdit* totDatum, QLineEdit* vanJaar,
                                   QLineEdit* totJaar, QLineEdit* vanPeriode, QLineEdit* totPeriode,
                                   const QList<VeldPaar>& tussen)
{
    // Evaluation stops at the first failure, so the user sees one message at a time. An empty
    // result means that message has already been shown.
    if (!DatumBereikInOrde(vanDatum, totDatum) || !PaarInOrde(vanJaar, totJaar, JaarBereikTekst) ||
        !PaarInOrde(vanPeriode, totPeriode, PeriodeBereikTekst))
        return std::nullopt;
    QList<VeldPaar> paren{{vanDatum, totDatum, QStringLiteral("Boekstukdatum"), VeldSoort::Datum}};
    // The extra pairs go between date and year, which sets the order of the conditions and of any
    // refusal. Their from/to order is not compared here; they are only converted, field by field.
    paren << tussen;
    paren << VeldPaar{vanJaar, totJaar, QStringLiteral("Boekjaar"), VeldSoort::Geheel}
          << VeldPaar{vanPeriode, totPeriode, QStringLiteral("Periode"), VeldSoort::Geheel};
    BereikFilter f;
    for (const VeldPaar& p : paren)
        if (!VoegPaar(f, p.van, p.tot, p.dbVeld, p.soort))
            return std::nullopt;
    return f;
}

bool TAfdrukSelectieForm::VoegPaar(BereikFilter& filter, QLineEdit* van, QLineEdit* tot,
                                   const QString& dbVeld, VeldSoort soort)
{
    // Both bounds are inclusive: years 2024 and 2025 give Boekjaar >= 2024 and Boekjaar <= 2025.
    // If the to field is refused, the from condition is already in the filter, so a caller must
    // drop the filter on false, as MutatieFilter does.
    return Voeg(filter, van, dbVeld, rix::db::CompareOp::Ge, soort) &&
           Voeg(filter, tot, dbVeld, rix::db::CompareOp::Le, soort);
}

bool TAfdrukSelectieForm::Voeg(BereikFilter& filter, QLineEdit* veld, const QString& dbVeld,
                               rix::db::CompareOp op, VeldSoort soort)
{
    if (filter.voegToe(dbVeld, op, soort, TekstVan(veld)))
        return true;
    Weigeren(veld);
    return false;
}

QString TAfdrukSelectieForm::TekstVan(const QLineEdit* veld)
{
    // QLineEdit::text() is not virtual, so the cast is needed to reach a text() that MaskEdit
    // declares itself.
    if (auto* masker = qobject_cast<const rix::ui::MaskEdit*>(veld))
        return masker->text();
    return veld->text();
}

void TAfdrukSelectieForm::Uitvoeren(const rix::report::PageDocument& doc, const QString& groep,
                                    const QString& titel)
{
    // The qualified name is required: inside the class the member function hides the free one.
    rix::dialogs::Uitvoeren(doc, groep, titel, SchermRadioButton->isChecked(), this);
}

namespace rix::dialogs
{

void Uitvoeren(const rix::report::PageDocument& doc, const QString& groep, const QString& titel,
               bool scherm, QWidget* parent)
{
    rix::report::output(doc, groep, titel, scherm, parent);
}

void Afdrukken(const rix::report::PageDocument& doc, const QString& groep)
{
    // Passes false for the screen choice, the same value Uitvoeren hands on when Printer is
    // selected, so the user gets no choice here.
    rix::report::output(doc, groep, QString(), false);
}

} // namespace rix::dialogs
