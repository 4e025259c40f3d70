/*
 * Builds the selection form in code, fills its list of journals from a filtered table and keeps
 * the chosen values in public fields that follow the edits. "&Boeken" first runs the checks of
 * ControleerSelectie, then lets ZoekOfMaakBatch put the shared batch table on the right row, and
 * then calls ToonInvoer of the derived class, whose entry form copies the chosen values. The
 * tables opened in the constructor stay open behind that form and are given back in FormClose.
 */
#include "entry/inbfakt1.h"

#include "data/hoofddm.h"
#include "entry/inbfakt1_regels.h"
#include "platform/db/table.h"
#include "platform/sys/clock.h"
#include "platform/sys/formats.h"
#include "platform/ui/application.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/edits.h"
#include "platform/ui/messages.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace rix::entry;

using rix::entry::ControleerSelectie;
using rix::entry::FaktuurSelectie;
using rix::entry::FaktuurSelectieMelding;
using rix::entry::ZoekOfMaakBatch;

using rix::db::F;

TInboekenFaktuur1Form::TInboekenFaktuur1Form(const FaktuurLid& lid, QWidget* parent)
    : rix::ui::Form(parent), Lid(lid)
{
    setWindowTitle(lid.kiesCaption);
    setDefaultCloseAction(rix::ui::CloseAction::Free);
    THoofddatamodule& dm = *Hoofddatamodule;

    // the journals of this kind, whatever case their type is written in
    dagboeken_ = new rix::db::Table(dm.RixDatabase, QStringLiteral("dagbkn.DB"), this);
    dagboeken_->SetFilter(
        F(QStringLiteral("Dagboektype")).EqualsNoCase(QLatin1String(lid.dagboektype)));
    dagboeken_->SetFiltered(true);
    dagboekenDS_ = new rix::ui::DataSource(dagboeken_, this);
    // The journal table is only shown and moved through here, so the bound edits must not put it
    // into edit state.
    dagboekenDS_->AutoEdit = false;

    auto* layout = new QVBoxLayout(this);
    auto* velden = new QFormLayout;
    layout->addLayout(velden);
    DagboekkodeDBLookupComboBox = new QComboBox(this);
    DagboekkodeDBLookupComboBox->setObjectName(QStringLiteral("DagboekkodeDBLookupComboBox"));
    DagboekkodeDBLookupComboBox->setMaxVisibleItems(6);
    velden->addRow(QStringLiteral("Dagboek"), DagboekkodeDBLookupComboBox);
    // This edit is hidden but needed: it follows the current row of dagboeken_, and its text
    // handler below is what fills GekozenDagboekkode.
    DagboekkodeDBEdit = new rix::ui::DBEdit(this);
    DagboekkodeDBEdit->setObjectName(QStringLiteral("DagboekkodeDBEdit"));
    DagboekkodeDBEdit->setDataSource(dagboekenDS_);
    DagboekkodeDBEdit->setDataField(QStringLiteral("Kode"));
    DagboekkodeDBEdit->setReadOnly(true);
    DagboekkodeDBEdit->hide();
    DagboekomschrijvingDBEdit = new rix::ui::DBEdit(this);
    DagboekomschrijvingDBEdit->setObjectName(QStringLiteral("DagboekomschrijvingDBEdit"));
    DagboekomschrijvingDBEdit->setDataSource(dagboekenDS_);
    DagboekomschrijvingDBEdit->setDataField(QStringLiteral("Omschrijving"));
    DagboekomschrijvingDBEdit->setReadOnly(true);
    DagboekomschrijvingDBEdit->setFocusPolicy(Qt::NoFocus);
    velden->addRow(QStringLiteral("Omschrijving"), DagboekomschrijvingDBEdit);
    BoekjaarEdit = new QLineEdit(this);
    BoekjaarEdit->setObjectName(QStringLiteral("BoekjaarEdit"));
    BoekjaarEdit->setMaxLength(4);
    rix::ui::setKeyFilter(BoekjaarEdit, rix::ui::KeyFilter::DigitsAndDot);
    velden->addRow(QStringLiteral("Boekjaar"), BoekjaarEdit);
    PeriodeEdit = new QLineEdit(this);
    PeriodeEdit->setObjectName(QStringLiteral("PeriodeEdit"));
    PeriodeEdit->setMaxLength(2);
    rix::ui::setKeyFilter(PeriodeEdit, rix::ui::KeyFilter::DigitsAndDot);
    velden->addRow(QStringLiteral("Periode"), PeriodeEdit);
    auto* knoppen = new QHBoxLayout;
    layout->addLayout(knoppen);
    BoekenBitBtn = new QPushButton(QStringLiteral("&Boeken"), this);
    BoekenBitBtn->setObjectName(QStringLiteral("BoekenBitBtn"));
    AnnulerenBitBtn = new QPushButton(QStringLiteral("&Annuleren"), this);
    AnnulerenBitBtn->setObjectName(QStringLiteral("AnnulerenBitBtn"));
    knoppen->addWidget(BoekenBitBtn);
    knoppen->addWidget(AnnulerenBitBtn);
    // Storing a new batch row can throw, so the click runs inside guarded.
    connect(BoekenBitBtn, &QPushButton::clicked, this,
            [this] { rix::ui::guarded(BoekenBitBtn, [this] { BoekenBitBtnClick(); }); });
    connect(AnnulerenBitBtn, &QPushButton::clicked, this, [this] { AnnulerenBitBtnClick(); });

    // These handlers fill the Gekozen fields, so they are connected before the table opens and
    // before the year and period are set below; a later connect would miss those first values.
    // Text that is not a whole number gives 0.
    connect(DagboekkodeDBEdit, &QLineEdit::textChanged, this, [this](const QString& t) {
        GekozenDagboekkode = rix::sys::tryStrToInt(t.trimmed()).value_or(0);
    });
    connect(DagboekomschrijvingDBEdit, &QLineEdit::textChanged, this,
            [this](const QString& t) { GekozenDagboekOmschrijving = t; });
    connect(BoekjaarEdit, &QLineEdit::textChanged, this, [this](const QString& t) {
        GekozenBoekjaar = rix::sys::tryStrToInt(t.trimmed()).value_or(0);
    });
    // Kept as typed, spaces included; the entry form trims it when it takes the period over.
    connect(PeriodeEdit, &QLineEdit::textChanged, this,
            [this](const QString& t) { GekozenPeriode = t; });

    // opening
    dagboeken_->Open();
    // These tables belong to the data module and are used by the entry form as well, so they are
    // opened through tabellen_ and released together in FormClose.
    for (rix::db::Table* t : {dm.LKGrootboekrekeningtabel, dm.ValutaTabel, &lid.Relaties(dm),
                              &lid.Batch(dm), &lid.Hoofd(dm), &lid.Regels(dm)})
        tabellen_.Open(t);
    // Each item carries its Kode as data, which DagboekGekozen uses to find the row again. The
    // walk leaves the table at its end, not on the journal the combo shows.
    for (dagboeken_->First(); !dagboeken_->Eof(); dagboeken_->Next())
        DagboekkodeDBLookupComboBox->addItem(
            QStringLiteral("%1  %2  %3")
                .arg(dagboeken_->FieldByName(QStringLiteral("Kode"))->AsString(),
                     dagboeken_->FieldByName(QStringLiteral("Omschrijving"))->AsString(),
                     dagboeken_->FieldByName(QStringLiteral("Dagboektype"))->AsString()),
            dagboeken_->FieldByName(QStringLiteral("Kode"))->Value());
    // Connected after the filling: the first item added to an empty combo becomes current at once
    // and would call DagboekGekozen in the middle of the walk.
    connect(DagboekkodeDBLookupComboBox, &QComboBox::currentIndexChanged, this,
            [this](int i) { DagboekGekozen(i); });
    // Brings the table back to the shown journal. With items the index is 0; with an empty list it
    // is -1 and nothing moves.
    DagboekGekozen(DagboekkodeDBLookupComboBox->currentIndex());

    huidigJaar_ = rix::sys::Clock::today().year();
    BoekjaarEdit->setText(QString::number(huidigJaar_));
    if (!StandaardPeriode.trimmed().isEmpty()) {
        PeriodeEdit->setText(StandaardPeriode);
        PeriodeEdit->setReadOnly(true);
    }
    // Comes after the calendar year so that a preset year replaces it. The text handler takes it
    // over: a preset "2023" makes GekozenBoekjaar 2023, and the field is then locked.
    if (!StandaardBoekjaar.trimmed().isEmpty()) {
        BoekjaarEdit->setText(StandaardBoekjaar);
        BoekjaarEdit->setReadOnly(true);
    }
}

TInboekenFaktuur1Form::~TInboekenFaktuur1Form() = default;

// Moves dagboeken_ to the row of the chosen item. The two bound edits change with it, and their
// handlers refresh GekozenDagboekkode and GekozenDagboekOmschrijving.
void TInboekenFaktuur1Form::DagboekGekozen(int index)
{
    if (index < 0)
        return;
    dagboeken_->Locate(QStringLiteral("Kode"), DagboekkodeDBLookupComboBox->itemData(index));
}

// The batch row must be in place before ToonInvoer, which is modal: the code after it runs once
// the entry form has closed.
void TInboekenFaktuur1Form::BoekenBitBtnClick()
{
    const FaktuurSelectie s{DagboekkodeDBLookupComboBox->currentIndex() >= 0, BoekjaarEdit->text(),
                            PeriodeEdit->text(), !Lid.verkoop, huidigJaar_};
    // A message without stop is shown and the loop goes on, so a purchase for 2023 made in 2024
    // warns and is still booked. A message with stop puts the focus on its field and returns
    // before the batch table is touched.
    for (const FaktuurSelectieMelding& m : ControleerSelectie(s)) {
        rix::ui::MessageDlg(m.tekst, rix::ui::MsgType::Warning, m.knoppen);
        if (m.veld == FaktuurSelectieMelding::Veld::Periode)
            PeriodeEdit->setFocus();
        else if (m.veld == FaktuurSelectieMelding::Veld::Boekjaar)
            BoekjaarEdit->setFocus();
        if (m.stop)
            return;
    }
    // The checks have refused an empty, non-numeric or non-positive year and period by now, so no
    // batch row is made for a 0 from a failed conversion.
    ZoekOfMaakBatch(Lid.Batch(*Hoofddatamodule), GekozenDagboekkode, GekozenBoekjaar,
                    PeriodeEdit->text().trimmed().toInt());
    ToonInvoer();
    // hidden by the entry form's "&Afsluiten": done, as close() passes a hidden dialog by
    done(QDialog::Accepted);
}

// Clears the chosen values before closing, so that a cancelled form holds no selection. The edits
// keep their text.
void TInboekenFaktuur1Form::AnnulerenBitBtnClick()
{
    GekozenPeriode.clear();
    GekozenDagboekkode = 0;
    GekozenBoekjaar = 0;
    close();
}

// A key handled here is set to 0 and is not passed to the base class. Enter in the period counts
// as "&Boeken", as it is the last field.
void TInboekenFaktuur1Form::FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift)
{
    if (key == Qt::Key_Escape) {
        key = 0;
        AnnulerenBitBtnClick();
    } else if ((key == Qt::Key_Return || key == Qt::Key_Enter) && sender == PeriodeEdit) {
        key = 0;
        BoekenBitBtnClick();
    } else if ((key == Qt::Key_Return || key == Qt::Key_Enter) &&
               (sender == DagboekkodeDBLookupComboBox || sender == BoekjaarEdit)) {
        // the journal and the year: on to the next field
        key = 0;
        focusNextChild();
    } else if (key == Qt::Key_F2 && sender == DagboekkodeDBLookupComboBox) {
        key = 0;
        DagboekkodeDBLookupComboBox->showPopup();
    } else {
        rix::ui::Form::FormKeyDown(sender, key, shift);
    }
}

// The shared tables go back through tabellen_; dagboeken_ was made by this form for itself and is
// closed directly.
void TInboekenFaktuur1Form::FormClose(rix::ui::CloseAction& action)
{
    tabellen_.Release();
    dagboeken_->Close();
    action = rix::ui::CloseAction::Free;
}
