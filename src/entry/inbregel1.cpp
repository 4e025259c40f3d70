/*
 * Lets the user choose a journal, book year and period, checks them and opens the entry form on
 * the result. DagboekTabel's current record is the centre: typing, the drop-down and the arrow
 * keys all move it, and toonDagboek then copies it to the controls and the Gekozen members. Those
 * copies trigger signals that lead back to the same methods, which toonBezig_ stops. geopend_
 * tells whether the tables were opened, and both booking and closing depend on it.
 */
#include "entry/inbregel1.h"

#include "data/boekingopslag.h"
#include "data/hoofddm.h"
#include "entry/inbmem1_regels.h"
#include "platform/db/table.h"
#include "platform/sys/clock.h"
#include "platform/sys/formats.h"
#include "platform/ui/application.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/edits.h"
#include "platform/ui/messages.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

using namespace rix::entry;

using rix::data::InvoerLid;

namespace
{

// Only Memoriaal has its own batch table here; any other lid gets the general one.
rix::db::Table& batch(InvoerLid lid)
{
    return lid == InvoerLid::Memoriaal ? *Hoofddatamodule->InbMemperdagboektabel
                                       : *Hoofddatamodule->InbAlgemeenperdagboektabel;
}

} // namespace

// Builds the controls, connects the signals, opens the tables and fills in the defaults, in that
// order. The signals are connected before the first values are set, so the handlers already run
// during construction and must cope with a closed journal table.
TInboekenRegel1Form::TInboekenRegel1Form(const RegelKeuzeOpzet& opzet, QWidget* parent)
    : rix::ui::Form(parent), lid_(opzet.lid), koersVerschil_(opzet.koersVerschil),
      jaarAlsTekst_(opzet.jaarAlsTekst), hoogstePeriode_(opzet.hoogstePeriode)
{
    THoofddatamodule* dm = Hoofddatamodule;
    setWindowTitle(opzet.caption);

    // A table of this form's own, so that its filter and its current record can change without
    // moving a cursor that others use.
    DagboekTabel = new rix::db::Table(dm->RixDatabase, QStringLiteral("dagbkn"), this);
    DagboekTabel->SetName(QStringLiteral("DagboekTabel"));
    DagboekTabel->SetRecordLocks(false);
    // the list is only looked at: a typed code moves it, it never edits a journal
    DagboekTabel->SetReadOnly(true);
    DagboekDS = new rix::ui::DataSource(DagboekTabel, this);
    DagboekDS->AutoEdit = false;

    auto* vorm = new QFormLayout;
    auto* dagboekRij = new QHBoxLayout;
    DagboekkodeDBEdit = new QLineEdit(this);
    DagboekkodeDBEdit->setObjectName(QStringLiteral("DagboekkodeDBEdit"));
    rix::ui::setKeyFilter(DagboekkodeDBEdit, rix::ui::KeyFilter::Digits);
    lijst_ = new QComboBox(this);
    lijst_->setObjectName(QString::fromLatin1(opzet.lijstNaam));
    lijst_->setMaxVisibleItems(6);
    lijst_->view()->setMinimumWidth(350);
    auto* omschrijving = new rix::ui::DBEdit(this);
    omschrijving->setDataSource(DagboekDS);
    omschrijving->setDataField(QStringLiteral("Omschrijving"));
    omschrijving_ = omschrijving;
    omschrijving_->setObjectName(QString::fromLatin1(opzet.omschrijvingNaam));
    omschrijving_->setReadOnly(true);
    omschrijving_->setFocusPolicy(Qt::NoFocus);
    dagboekRij->addWidget(DagboekkodeDBEdit);
    // Without the list button the drop-down gets a row of its own under the code.
    if (opzet.lijstKnop) {
        // the list button beside the code; the description says which journal
        lijst_->setFocusPolicy(Qt::ClickFocus);
        DagboekkodeDBEdit->setMaximumWidth(70);
        lijst_->setMaximumWidth(28);
        dagboekRij->addWidget(lijst_);
    }
    dagboekRij->addWidget(omschrijving_, 1);
    vorm->addRow(QString::fromLatin1(opzet.dagboekTitel), dagboekRij);
    if (!opzet.lijstKnop)
        vorm->addRow(QString(), lijst_);
    BoekjaarEdit = new QLineEdit(this);
    BoekjaarEdit->setObjectName(QStringLiteral("BoekjaarEdit"));
    BoekjaarEdit->setMaxLength(4);
    rix::ui::setKeyFilter(BoekjaarEdit, rix::ui::KeyFilter::DigitsAndDot);
    vorm->addRow(QStringLiteral("Boekjaar"), BoekjaarEdit);
    PeriodeEdit = new QLineEdit(this);
    PeriodeEdit->setObjectName(QStringLiteral("PeriodeEdit"));
    PeriodeEdit->setMaxLength(2);
    rix::ui::setKeyFilter(PeriodeEdit, rix::ui::KeyFilter::DigitsAndDot);
    vorm->addRow(QStringLiteral("Periode"), PeriodeEdit);

    auto* knoppen = new QHBoxLayout;
    BoekenBitBtn = new QPushButton(QStringLiteral("&Boeken"), this);
    BoekenBitBtn->setObjectName(QStringLiteral("BoekenBitBtn"));
    BoekenBitBtn->setToolTip(QStringLiteral("Opslaan"));
    AnnulerenBitBtn = new QPushButton(QStringLiteral("&Annuleren"), this);
    AnnulerenBitBtn->setObjectName(QStringLiteral("AnnulerenBitBtn"));
    for (QPushButton* k : {BoekenBitBtn, AnnulerenBitBtn}) {
        // Enter is handled in FormKeyDown; an auto-default button would react to it as well.
        k->setAutoDefault(false);
        knoppen->addWidget(k);
    }
    auto* hoofd = new QVBoxLayout(this);
    hoofd->addLayout(vorm);
    hoofd->addLayout(knoppen);

    connect(BoekenBitBtn, &QPushButton::clicked, this,
            [this] { rix::ui::guarded(BoekenBitBtn, [this] { BoekenBitBtnClick(); }); });
    connect(AnnulerenBitBtn, &QPushButton::clicked, this,
            [this] { rix::ui::guarded(AnnulerenBitBtn, [this] { AnnulerenBitBtnClick(); }); });
    connect(lijst_, &QComboBox::activated, this,
            [this](int rij) { rix::ui::guarded(lijst_, [this, rij] { kiesDagboek(rij); }); });
    // A read-only code needs no search: its text changes only when toonDagboek sets it.
    if (opzet.kodeAlleenLezen)
        DagboekkodeDBEdit->setReadOnly(true); // the drop-down, F2 and the arrows choose
    else
        connect(DagboekkodeDBEdit, &QLineEdit::textChanged, this,
                [this] { rix::ui::guarded(DagboekkodeDBEdit, [this] { zoekKode(); }); });
    for (QLineEdit* e : {BoekjaarEdit, PeriodeEdit})
        connect(e, &QLineEdit::textChanged, this,
                [this, e] { rix::ui::guarded(e, [this] { werkGekozenBij(); }); });
    // the list moved (drop-down, arrows, opening): the code shows its journal
    connect(DagboekDS, &rix::ui::DataSource::recordChanged, this, [this] {
        if (!toonBezig_ && DagboekTabel->Active())
            toonDagboek(!DagboekTabel->IsEmpty());
    });

    // Without a voorbereiden function the form simply goes on. When it returns false no table is
    // opened, geopend_ stays false and "&Boeken" is disabled.
    if (!opzet.voorbereiden || opzet.voorbereiden()) {
        // The filter is set before opening, so the list below holds only journals of this type
        // without a counter account.
        DagboekTabel->SetFilter(rix::entry::DagboekFilter(opzet.dagboekType));
        DagboekTabel->SetFiltered(true);
        DagboekTabel->Open();
        // These tables are held through tabellen_, which FormClose releases again.
        for (rix::db::Table* t : {&batch(lid_), &dm->Opslag().Hoofd(lid_),
                                  &dm->Opslag().Regels(lid_), dm->BowCredTable, dm->BowDebTable})
            tabellen_.Open(t);
        if (opzet.bowIndexen) {
            dm->BowCredTable->SetIndexName(QStringLiteral("FakCred_index"));
            dm->BowDebTable->SetIndexName(QStringLiteral("FakDeb_index"));
        }
        geopend_ = true;
        // Each item carries its Kode as data. toonDagboek finds the row by it and kiesDagboek
        // finds the record by it, so the order of the list need not match the table.
        for (DagboekTabel->First(); !DagboekTabel->Eof(); DagboekTabel->Next())
            lijst_->addItem(
                QStringLiteral("%1  %2  %3")
                    .arg(DagboekTabel->FieldByName(QStringLiteral("Kode"))->AsString(),
                         DagboekTabel->FieldByName(QStringLiteral("Omschrijving"))->AsString(),
                         DagboekTabel->FieldByName(QStringLiteral("Dagboektype"))->AsString()),
                DagboekTabel->FieldByName(QStringLiteral("Kode"))->AsInteger());
        // The loop ended past the last record; going back makes the first journal the initial
        // choice. An empty list shows no journal.
        DagboekTabel->First();
        toonDagboek(!DagboekTabel->IsEmpty());
    } else {
        BoekenBitBtn->setEnabled(false);
    }

    // Today's year is only a proposal. A preset StandaardBoekjaar replaces it, and a preset year
    // or period can no longer be edited.
    BoekjaarEdit->setText(QString::number(rix::sys::Clock::today().year()));
    if (!StandaardPeriode.trimmed().isEmpty()) {
        PeriodeEdit->setText(StandaardPeriode.trimmed());
        PeriodeEdit->setReadOnly(true);
    }
    if (!StandaardBoekjaar.trimmed().isEmpty()) {
        BoekjaarEdit->setText(StandaardBoekjaar.trimmed());
        BoekjaarEdit->setReadOnly(true);
    }
    // textChanged does not fire when a text is set to what it already was, so the chosen values
    // are brought up to date once explicitly.
    werkGekozenBij();
    // a code typed at once replaces the one shown
    if (!opzet.kodeAlleenLezen)
        DagboekkodeDBEdit->selectAll();
    resize(opzet.lijstKnop ? 460 : 420, sizeHint().height());
}

TInboekenRegel1Form::~TInboekenRegel1Form() = default;

// Runs at each change of the text, so typing 12 first searches for 1. Text that is no number
// becomes 0, which is never searched for.
void TInboekenRegel1Form::zoekKode()
{
    if (toonBezig_)
        return;
    const int kode = rix::sys::tryStrToInt(DagboekkodeDBEdit->text().trimmed()).value_or(0);
    // Locate moves the record and could set off recordChanged; the flag holds that back until the
    // outcome is known, and toonDagboek is then called once with it.
    toonBezig_ = true;
    const bool gevonden = kode != 0 && DagboekTabel->Active() &&
                          DagboekTabel->Locate(QStringLiteral("Kode"), QVariant(kode));
    toonBezig_ = false;
    // an unknown code chooses no journal: the code stays as typed, the rest shows nothing
    toonDagboek(gevonden);
}

// Brings the code, description, drop-down and Gekozen members in line with the current record, or
// clears all but the typed code when nothing was found. The flag is set to false at the end and
// not restored, so callers must have finished their own guarded step first.
void TInboekenRegel1Form::toonDagboek(bool gevonden)
{
    toonBezig_ = true;
    const QString kode =
        gevonden ? DagboekTabel->FieldByName(QStringLiteral("Kode"))->AsString() : QString();
    // Rewrites the code only if it differs, for instance 012 for journal 12; otherwise the cursor
    // would jump to the end while typing.
    if (gevonden && DagboekkodeDBEdit->text().trimmed() != kode)
        DagboekkodeDBEdit->setText(kode);
    GekozenDagboekkode = gevonden ? kode.toInt() : 0;
    GekozenDagboekOmschrijving =
        gevonden ? DagboekTabel->FieldByName(QStringLiteral("Omschrijving"))->AsString()
                 : QString();
    omschrijving_->setText(GekozenDagboekOmschrijving);
    // Row -1 leaves the drop-down without a choice. Setting the index from code does not emit
    // activated, so kiesDagboek is not called back.
    const int rij = gevonden ? lijst_->findData(GekozenDagboekkode) : -1;
    if (lijst_->currentIndex() != rij)
        lijst_->setCurrentIndex(rij);
    toonBezig_ = false;
}

// The year becomes 0 when it is no whole number. The period stays as typed, since ControleerBoeken
// judges it.
void TInboekenRegel1Form::werkGekozenBij()
{
    GekozenBoekjaar = rix::sys::tryStrToInt(BoekjaarEdit->text().trimmed()).value_or(0);
    GekozenPeriode = PeriodeEdit->text();
}

// Serves the drop-down and the arrow keys. A row outside the list is ignored and leaves the
// current choice as it was.
void TInboekenRegel1Form::kiesDagboek(int rij)
{
    if (rij < 0 || rij >= lijst_->count() || !DagboekTabel->Active())
        return;
    toonBezig_ = true;
    const bool gevonden = DagboekTabel->Locate(QStringLiteral("Kode"), lijst_->itemData(rij));
    toonBezig_ = false;
    toonDagboek(gevonden);
}

// A key that is dealt with is set to 0; other keys, and Enter in other controls, pass on
// unchanged.
void TInboekenRegel1Form::FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers)
{
    switch (key) {
    case Qt::Key_Escape:
        key = 0;
        AnnulerenBitBtnClick();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // the period goes on to the entry; the journal and the year on to the next field
        if (sender == PeriodeEdit) {
            key = 0;
            BoekenBitBtnClick();
        } else if (sender == DagboekkodeDBEdit || sender == lijst_ || sender == BoekjaarEdit) {
            key = 0;
            focusNextChild();
        }
        return;
    case Qt::Key_F2:
        if (sender == DagboekkodeDBEdit || sender == lijst_) {
            key = 0;
            lijst_->showPopup();
        }
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
        // Only the code field is handled here, so the arrows in the drop-down keep their own
        // behaviour.
        if (sender == DagboekkodeDBEdit && lijst_->count() > 0) {
            const int nu = lijst_->currentIndex();
            // Without a choice either arrow takes the first journal, and at the ends the choice
            // stays put: with 5 journals, Down on row 4 remains at 4. This has to be worked out
            // before key is cleared, because it reads key.
            const int volgende =
                nu < 0 ? 0
                       : std::clamp(nu + (key == Qt::Key_Down ? 1 : -1), 0, lijst_->count() - 1);
            key = 0;
            kiesDagboek(volgende);
        }
        return;
    default:
        return;
    }
}

void TInboekenRegel1Form::BoekenBitBtnClick()
{
    // Enter in the period field calls this method directly, so a disabled button alone would not
    // stop it when no tables are open.
    if (!geopend_)
        return;
    // The year and period are read afresh, so the entry form sees what is in the fields now.
    werkGekozenBij();
    // no journal chosen (an unknown code) counts as an empty journal field
    rix::entry::BoekenInvoer invoer{GekozenDagboekkode != 0 ? DagboekkodeDBEdit->text() : QString(),
                                    BoekjaarEdit->text(), PeriodeEdit->text(),
                                    rix::sys::Clock::today().year(), BedrijfsNummer};
    invoer.koersVerschil = koersVerschil_;
    invoer.jaarAlsTekst = jaarAlsTekst_;
    invoer.hoogstePeriode = hoogstePeriode_;
    const rix::entry::BoekenUitkomst uit = rix::entry::ControleerBoeken(
        invoer, *Hoofddatamodule->RixBedrijfDatabase, *Hoofddatamodule->RixDatabase);
    // All messages are shown, also when entry may go on: a warning about the year does not by
    // itself block. Only doorgaan decides that.
    for (const rix::entry::SelectieMelding& m : uit.meldingen)
        rix::ui::MessageDlg(m.tekst, rix::ui::MsgType::Warning,
                            m.alleenJa ? rix::ui::Buttons::Yes : rix::ui::Buttons::OK);
    if (uit.focus == rix::entry::SelectieFocus::Periode)
        PeriodeEdit->setFocus();
    else if (uit.focus == rix::entry::SelectieFocus::Boekjaar)
        BoekjaarEdit->setFocus();
    if (!uit.doorgaan)
        return;
    // The batch row must exist before the entry form opens. It is made from the checked numbers in
    // uit, not from the raw text.
    rix::entry::ZorgVoorBatch(batch(lid_), GekozenDagboekkode, uit.boekjaar, uit.periode);
    ToonInvoer();
    // hidden by the entry form's "&Afsluiten": close() would not reach FormClose then
    reject();
}

// The choice is wiped before closing, so anything that still reads this form finds no journal,
// year or period. The fields themselves are left alone.
void TInboekenRegel1Form::AnnulerenBitBtnClick()
{
    GekozenPeriode.clear();
    GekozenDagboekkode = 0;
    GekozenBoekjaar = 0;
    close();
}

void TInboekenRegel1Form::FormClose(rix::ui::CloseAction& action)
{
    // Pending changes are cancelled while the tables are still held, so this comes before the
    // release below. A form that never opened them has nothing to cancel.
    if (geopend_) {
        // pending changes of an abandoned booking go with the tables
        Hoofddatamodule->Opslag().Annuleren(lid_);
        batch(lid_).CancelUpdates();
    }
    DagboekTabel->SetFiltered(false);
    DagboekTabel->Close();
    tabellen_.Release();
    action = rix::ui::CloseAction::Free;
}
