/*
 * Lets the user tick open invoices of one debtor or creditor and enter a payment for each, or
 * spread one total over them. VulOpenstaandePosten fills the TmpAfbOp table, the grid edits it,
 * and each post recalculates the totals from the database. Spreading a total reads the items
 * afresh and rewrites the table, which is closed during the writing. OKBtnClick puts the ticked
 * invoices in the global GekozenFakturen and sets Bevestigd. RelatieSoort must agree with the kind
 * passed to VulOpenstaandePosten, because the title and the spreading go by it.
 */
#include "entry/afbmfakt.h"

#include "data/hoofddm.h"
#include "platform/db/table.h"
#include "platform/sys/formats.h"
#include "platform/ui/application.h"
#include "platform/ui/button.h"
#include "platform/ui/datasource.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/edits.h"
#include "platform/ui/messages.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>

// The result lives outside the form, which asks to be freed when it closes. A new form empties it
// and OKBtnClick fills it.
QList<rix::entry::AfgevinkteFaktuur> GekozenFakturen;
TAfboekenmeerderefakturenForm* AfboekenmeerderefakturenForm = nullptr;

using rix::data::Zijde;
using rix::sys::Money;

namespace
{

const QString foutTekst = QStringLiteral("De volgende fout is opgetreden: \r");

// The detour through double serves the display only; the amounts themselves stay Money.
QString bedragTekst(Money m)
{
    return rix::sys::formatFloat(QStringLiteral("0.00"), m.toDouble());
}

} // namespace

TAfboekenmeerderefakturenForm::TAfboekenmeerderefakturenForm(QWidget* parent)
    : rix::ui::Form(parent)
{
    // Drops the choice of an earlier form, so leaving this one without OK cannot pass on old
    // invoices.
    GekozenFakturen.clear();
    setWindowTitle(QStringLiteral("Afboeken fakturen debiteuren"));
    TmpAfbOpTabel =
        new rix::db::Table(Hoofddatamodule->RixDatabase, QStringLiteral("TmpAfbOp"), this);
    TmpAfbOpTabel->SetName(QStringLiteral("TmpAfbOpTabel"));
    TmpAfbOpTabel->SetRecordLocks(false);
    // Worked out per row and not stored: 100,00 open with a payment of 40,00 shows 60,00 still to
    // pay.
    TmpAfbOpTabel->AddCalculatedField(rix::db::moneyField(QStringLiteral("Te_betalen")));
    TmpAfbOpTabel->OnCalcFields = [](rix::db::DataSet& d) {
        d.FieldByName(QStringLiteral("Te_betalen"))
            ->SetAsCurrency(rix::data::Bedrag(*d.FieldByName(QStringLiteral("Openstaand"))) -
                            rix::data::Bedrag(*d.FieldByName(QStringLiteral("Betaling"))));
    };
    // The totals follow posted rows, so an amount still being typed is not counted until its row
    // is posted.
    TmpAfbOpTabel->AfterPost = [this](rix::db::DataSet&) { BerekenTotalenAction(); };
    // ticking pays what is open, unticking pays nothing (the fields are new at every open)
    TmpAfbOpTabel->AfterOpen = [this](rix::db::DataSet& d) {
        d.FieldByName(QStringLiteral("Selecteren"))->OnChange = [this](rix::db::Field& f) {
            if (vullen_)
                return;
            // Overwrites a payment typed earlier: on a row with 100,00 open, ticking sets 100,00
            // and unticking sets 0,00.
            rix::db::DataSet& t = *TmpAfbOpTabel;
            t.FieldByName(QStringLiteral("Betaling"))
                ->SetAsCurrency(
                    f.AsBoolean() ? rix::data::Bedrag(*t.FieldByName(QStringLiteral("Openstaand")))
                                  : Money());
        };
    };
    // the list holds the relation's items only: a row the grid starts is dropped at once
    TmpAfbOpTabel->AfterInsert = [](rix::db::DataSet& d) { d.Cancel(); };
    TmpAfbOpDS = new rix::ui::DataSource(TmpAfbOpTabel, this);

    GridPanel = new QWidget(this);
    GridPanel->setObjectName(QStringLiteral("GridPanel"));
    AfbDBGrid = new rix::ui::DBGrid(GridPanel);
    AfbDBGrid->setObjectName(QStringLiteral("AfbDBGrid"));
    AfbDBGrid->setDataSource(TmpAfbOpDS);
    AfbDBGrid->ConfirmDelete = false;
    auto kolom = [](const char* veld, const char* titel, int breedte, bool alleenLezen = true) {
        rix::ui::Column c{QString::fromLatin1(veld), QString::fromLatin1(titel), breedte};
        c.ReadOnly = alleenLezen;
        return c;
    };
    // The positions matter. Index 0 gets the check box below, and the key and drawing handlers
    // recognise Betaling by its index 7, so moving a column means changing those numbers too.
    // Selecteren and Betaling are the two columns that can be edited.
    QList<rix::ui::Column> kolommen{
        kolom("Selecteren", "Select.", 50, false), kolom("Faktnr", "Faktnr.", 70),
        kolom("Faktdat", "Faktdat.", 80),          kolom("Omschr", "Omschrijving", 180),
        kolom("Faktbedrag", "Bedrag", 80),         kolom("Betaald", "Betaald", 80),
        kolom("Openstaand", "Openst. bdr", 80),    kolom("Betaling", "Betaling", 80, false),
        kolom("Te_betalen", "Te bet.bdr.", 80),    kolom("Valuta_afkorting", "Valuta", 60),
        kolom("Valutakoers", "Koers", 70)};
    kolommen[0].CheckBox = true;
    AfbDBGrid->setColumns(kolommen);
    AfbDBGrid->setEditing(true);
    AfbDBGrid->OnKeyPress = [this](QChar& c) { betalingToets(c); };
    // Ctrl+Delete is swallowed everywhere. Delete alone is swallowed in the Betaling cell of an
    // unticked row, where typing is refused as well.
    AfbDBGrid->OnKeyDown = [this](int& key, Qt::KeyboardModifiers shift) {
        if (key == Qt::Key_Delete && (shift & Qt::ControlModifier))
            key = 0; // the list refuses deletes
        else if (key == Qt::Key_Delete && AfbDBGrid->SelectedIndex() == 7 &&
                 !TmpAfbOpTabel->FieldByName(QStringLiteral("Selecteren"))->AsBoolean())
            key = 0;
    };
    // Besides choosing colours, drawing a selected cell stores the tick of its row in
    // HuidigeRijGeselecteerd, so that member is only as recent as the last paint.
    AfbDBGrid->OnDrawCell = [this](const rix::ui::GridRow& rij, int k, bool gekozen,
                                   rix::ui::CellColors& kleur) {
        const bool vink = rij.value(QStringLiteral("Selecteren")).toLongLong() != 0;
        if (gekozen) {
            HuidigeRijGeselecteerd = vink;
            kleur.background = QColor(0, 0, 128);
            kleur.font = Qt::white;
            return;
        }
        const QColor geel(255, 255, 128);
        const bool schrijfbaar = !AfbDBGrid->columns()[k].ReadOnly;
        // White marks a cell that accepts input, yellow one that does not. Betaling changes with
        // the tick of its row, Selecteren is white throughout and the read-only columns are
        // yellow.
        kleur.background =
            k == 7 ? (vink ? QColor(Qt::white) : geel) : (schrijfbaar ? QColor(Qt::white) : geel);
        kleur.font = Qt::black;
    };
    auto* gridLay = new QVBoxLayout(GridPanel);
    gridLay->setContentsMargins(0, 0, 0, 0);
    gridLay->addWidget(AfbDBGrid);

    auto alleenLezen = [this](const char* naam, const char* hint) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(naam));
        e->setReadOnly(true);
        // Keeps the totals out of the tab order and unreachable by mouse focus.
        e->setFocusPolicy(Qt::NoFocus);
        e->setAlignment(Qt::AlignRight);
        e->setToolTip(QString::fromLatin1(hint));
        return e;
    };
    auto* totalen = new QGroupBox(QStringLiteral("Totalen"), this);
    auto* totLay = new QHBoxLayout(totalen);
    TotFaktuurEdit = alleenLezen("TotFaktuurEdit", "Totaal faktuur bedrag");
    TotBetaaldEdit = alleenLezen("TotBetaaldEdit", "Totaal betaald bedrag");
    TotOpenstaandEdit = alleenLezen("TotOpenstaandEdit", "Totaal openstaand bedrag");
    TotBetalingEdit = alleenLezen("TotBetalingEdit", "Totaal betaling");
    TotTeBetalenEdit = alleenLezen("TotTeBetalenEdit", "Totaal nog te betalen bedrag");
    for (QLineEdit* e :
         {TotFaktuurEdit, TotBetaaldEdit, TotOpenstaandEdit, TotBetalingEdit, TotTeBetalenEdit})
        totLay->addWidget(e);
    AllesSelecterenBtn =
        rix::ui::button(this, "AllesSelecterenBtn", QStringLiteral("Alles selecteren"));
    SelectieOmkerenBtn =
        rix::ui::button(this, "SelectieOmkerenBtn", QStringLiteral("Selectie omkeren"));
    totLay->addWidget(AllesSelecterenBtn);
    totLay->addWidget(SelectieOmkerenBtn);

    auto* spreiding = new QGroupBox(this);
    auto* sprLay = new QHBoxLayout(spreiding);
    sprLay->addWidget(new QLabel(QStringLiteral("Totaal bedrag"), spreiding));
    TotaalBedragEdit = new QLineEdit(QStringLiteral("0,00"), spreiding);
    TotaalBedragEdit->setObjectName(QStringLiteral("TotaalBedragEdit"));
    TotaalBedragEdit->setToolTip(QStringLiteral("Geef hier het totaal af te boeken bedrag op"));
    TotaalBedragEdit->setAlignment(Qt::AlignRight);
    rix::ui::setKeyFilter(TotaalBedragEdit, rix::ui::KeyFilter::Amount);
    // The validator also covers pasted text. It limits the characters and not their arrangement:
    // "1,,2" gets through, and the amount is judged by ControleerTotaal.
    TotaalBedragEdit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9.,]*")), TotaalBedragEdit));
    CreditnotaCheckBox = new QCheckBox(QStringLiteral("Creditnota`s verrekenen"), spreiding);
    CreditnotaCheckBox->setObjectName(QStringLiteral("CreditnotaCheckBox"));
    CreditnotaCheckBox->setToolTip(QStringLiteral("Alle creditnota`s afboeken"));
    BerekenenBtn = rix::ui::button(this, "BerekenenBtn", QStringLiteral("Berekenen"),
                                   QStringLiteral("Berekenen / uitvoeren"));
    sprLay->addWidget(TotaalBedragEdit);
    sprLay->addWidget(CreditnotaCheckBox);
    sprLay->addWidget(BerekenenBtn);

    OKBtn =
        rix::ui::button(this, "OKBtn", QStringLiteral("OK"), QStringLiteral("Selectie bevestigen"));
    OKBtn->setDefault(true);
    AfsluitenBitBtn = rix::ui::button(this, "AfsluitenBitBtn", QStringLiteral("&Afsluiten"),
                                      QStringLiteral("Afsluiten"));
    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch();
    knoppen->addWidget(OKBtn);
    knoppen->addWidget(AfsluitenBitBtn);

    auto* status = new QStatusBar(this);
    StatusSoort = new QLabel(status);
    StatusSoort->setObjectName(QStringLiteral("StatusSoort"));
    StatusSoort->setFixedWidth(75);
    StatusRelatie = new QLabel(status);
    StatusRelatie->setObjectName(QStringLiteral("StatusRelatie"));
    StatusRelatie->setMinimumWidth(200);
    status->addWidget(StatusSoort);
    status->addWidget(StatusRelatie, 1);

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(GridPanel, 1);
    lay->addWidget(totalen);
    lay->addWidget(spreiding);
    lay->addLayout(knoppen);
    lay->addWidget(status);
    resize(960, 520);

    // The button and the member pointer are captured by value, because the connection outlives
    // this constructor.
    auto verbind = [this](QPushButton* k, void (TAfboekenmeerderefakturenForm::*m)()) {
        connect(k, &QPushButton::clicked, this,
                [this, k, m] { rix::ui::guarded(k, [this, m] { (this->*m)(); }); });
    };
    verbind(AllesSelecterenBtn, &TAfboekenmeerderefakturenForm::AllesSelecterenClick);
    verbind(SelectieOmkerenBtn, &TAfboekenmeerderefakturenForm::SelectieOmkerenClick);
    verbind(BerekenenBtn, &TAfboekenmeerderefakturenForm::AfboekentotaalbedragfakturenAction);
    verbind(OKBtn, &TAfboekenmeerderefakturenForm::OKBtnClick);
    verbind(AfsluitenBitBtn, &TAfboekenmeerderefakturenForm::AfsluitenBitBtnClick);
}

TAfboekenmeerderefakturenForm::~TAfboekenmeerderefakturenForm() = default;

void TAfboekenmeerderefakturenForm::ZetStatus(const QString& soort, const QString& relatie)
{
    StatusSoort->setText(soort);
    StatusRelatie->setText(relatie);
}

// Fills the work table for one relation, where soort 0 means debtor and another value creditor.
// Call it before the form is shown, since FormShow enables the grid only if rows are present at
// that moment.
void TAfboekenmeerderefakturenForm::VulOpenstaandePosten(int soort, int nummer)
{
    vullen_ = true;
    TmpAfbOpTabel->Close();
    QStringList fouten;
    try {
        fouten = rix::entry::VulTmpAfbOp(*Hoofddatamodule,
                                         soort == 0 ? Zijde::Debiteur : Zijde::Crediteur, nummer);
    } catch (...) {
        // The flag must not survive an exception: left set, it would stop ticks from filling in
        // the payment.
        vullen_ = false;
        throw;
    }
    // Each reported error gets its own message, after which the table is opened all the same.
    for (const QString& f : fouten)
        rix::ui::ShowMessage(foutTekst + f);
    TmpAfbOpTabel->Open();
    TmpAfbOpTabel->First();
    vullen_ = false;
    // The rows were written outside this table object, so its AfterPost did not run and the totals
    // need a call of their own.
    BerekenTotalenAction();
}

void TAfboekenmeerderefakturenForm::FormShow()
{
    setWindowTitle(RelatieSoort == 0 ? QStringLiteral("Afboeken fakturen debiteuren")
                                     : QStringLiteral("Afboeken fakturen crediteuren"));
    GridPanel->setEnabled(TmpAfbOpTabel->Active() && !TmpAfbOpTabel->IsEmpty());
}

void TAfboekenmeerderefakturenForm::BerekenTotalenAction()
{
    // The sums come from the database and not from a walk through the open table, so the current
    // row of the grid stays where it is.
    const rix::entry::AfbTotalen t = rix::entry::AfbTotaal(*Hoofddatamodule->RixDatabase);
    TotFaktuurEdit->setText(bedragTekst(t.faktbedrag));
    TotBetaaldEdit->setText(bedragTekst(t.betaald));
    TotOpenstaandEdit->setText(bedragTekst(t.openstaand));
    TotBetalingEdit->setText(bedragTekst(t.betaling));
    TotTeBetalenEdit->setText(bedragTekst(t.teBetalen));
}

// Passes the present tick of each row to nieuw and stores the answer, which lets one loop serve
// both selecting all and inverting.
void TAfboekenmeerderefakturenForm::zetSelectie(const std::function<bool(bool)>& nieuw)
{
    rix::db::Table& t = *TmpAfbOpTabel;
    if (!t.Active())
        return;
    // The controls are detached during the walk, so the grid does not follow every step;
    // EnableControls at the end has to match this call.
    t.DisableControls();
    for (t.First(); !t.Eof(); t.Next()) {
        try {
            t.Edit();
            rix::db::Field* s = t.FieldByName(QStringLiteral("Selecteren"));
            // Setting the field and posting, rather than updating by SQL, brings in the OnChange
            // handler for the payment and AfterPost for the totals.
            s->SetAsBoolean(nieuw(s->AsBoolean()));
            t.Post();
        } catch (const std::exception& e) {
            // A row that fails may still be in edit state. It is cancelled so that the loop can go
            // on with the next row.
            if (t.State() != rix::db::DataSetState::Browse)
                t.Cancel();
            rix::ui::ShowMessage(foutTekst + QString::fromUtf8(e.what()));
        }
    }
    t.First();
    t.EnableControls();
}

void TAfboekenmeerderefakturenForm::AllesSelecterenClick()
{
    zetSelectie([](bool) { return true; });
}

void TAfboekenmeerderefakturenForm::SelectieOmkerenClick()
{
    zetSelectie([](bool oud) { return !oud; });
}

// Spreads the entered total over the relation's open items. The total is checked against the rows
// now in the table, but the spreading works on items read anew, so earlier ticks and typed
// payments are lost.
void TAfboekenmeerderefakturenForm::AfboekentotaalbedragfakturenAction()
{
    rix::db::Database& db = *Hoofddatamodule->RixDatabase;
    rix::db::Table& t = *TmpAfbOpTabel;
    const QList<rix::entry::AfbRij> rijen = rix::entry::LeesAfbRijen(db);
    const rix::entry::SpreidControle c =
        rix::entry::ControleerTotaal(TotaalBedragEdit->text(), rijen);
    switch (c.fout) {
    case rix::entry::SpreidFout::Ongeldig:
        rix::ui::ShowMessage(QStringLiteral("ongeldige waarde!"));
        TotaalBedragEdit->setText(QStringLiteral("0,00"));
        TotaalBedragEdit->setFocus();
        return;
    case rix::entry::SpreidFout::Negatief:
        rix::ui::ShowMessage(QStringLiteral("Bedrag moet groter zijn dan of gelijk aan \"0\" !"));
        TotaalBedragEdit->setText(QStringLiteral("0,00"));
        TotaalBedragEdit->setFocus();
        return;
    // Unlike the two cases above, the text stays, so the user can lower the amount instead of
    // typing it again.
    case rix::entry::SpreidFout::TeHoog:
        rix::ui::MessageDlg(QStringLiteral("Het opgegeven \"totaal bedrag\" is te hoog!"),
                            rix::ui::MsgType::Warning);
        TotaalBedragEdit->setFocus();
        return;
    case rix::entry::SpreidFout::Geen:
        break;
    }
    rix::ui::HourGlass wacht;
    // The relation number is read from the current row, so this has to come before the table is
    // closed. Without rows it becomes 0.
    const int nummer =
        t.Active() && !t.IsEmpty() ? t.FieldByName(QStringLiteral("Nummer"))->AsInteger() : 0;
    // filled again: every tick and payment starts afresh
    QList<rix::entry::AfbRij> vers = rix::entry::OpenstaandePosten(
        *Hoofddatamodule, RelatieSoort == 0 ? Zijde::Debiteur : Zijde::Crediteur, nummer);
    rix::entry::Spreid(vers, c.totaal, CreditnotaCheckBox->isChecked());
    // Closed while SchrijfAfbRijen replaces the rows. Opening it again makes new fields, to which
    // AfterOpen attaches the tick handler.
    t.Close();
    for (const QString& f : rix::entry::SchrijfAfbRijen(db, vers))
        rix::ui::ShowMessage(foutTekst + f);
    t.Open();
    t.First();
    BerekenTotalenAction();
}

// Filters typing in the Betaling cell; setting key to a null QChar swallows it. Other columns are
// left alone.
void TAfboekenmeerderefakturenForm::betalingToets(QChar& key)
{
    if (AfbDBGrid->SelectedIndex() != 7)
        return;
    const bool vink = TmpAfbOpTabel->Active() && !TmpAfbOpTabel->IsEmpty() &&
                      TmpAfbOpTabel->FieldByName(QStringLiteral("Selecteren"))->AsBoolean();
    // An unticked row takes no input at all, and e and E are refused in a ticked row too.
    if (!vink || key == u'e' || key == u'E') {
        key = QChar();
        return;
    }
    // Characters other than digits and separators, such as backspace, pass on to the editor.
    if (key != u',' && key != u'.' && !key.isDigit())
        return;
    const QLineEdit* e = AfbDBGrid->InplaceEditor();
    const QString tekst = e ? e->text() : QString();
    // With an empty or fully selected text the key starts a new amount, so there are no existing
    // decimals to count.
    if (tekst.isEmpty() || (e && e->selectedText() == tekst))
        return;
    const int komma = tekst.indexOf(u',');
    // Without a comma yet, a typed dot becomes the decimal comma: "12" followed by "." gives
    // "12,".
    if (komma < 0) {
        if (key == u'.')
            key = u',';
        return;
    }
    // "12,5" has 4 - 2 - 1 = 1 decimal and takes another digit; "12,50" has 2 and refuses it. A
    // second separator is refused in both.
    const int erachter = int(tekst.size()) - komma - 1;
    if (key == u',' || key == u'.' || (erachter >= 2 && key.isDigit()))
        key = QChar();
}

void TAfboekenmeerderefakturenForm::OKBtnClick()
{
    rix::db::Table& t = *TmpAfbOpTabel;
    if (t.Active()) {
        // Settles a row still being edited first, because LeesGekozen reads the database and not
        // the edit buffer.
        t.CheckBrowseMode();
        if (!t.IsEmpty()) {
            GekozenFakturen = rix::entry::LeesGekozen(*Hoofddatamodule->RixDatabase);
            // OK with nothing ticked leaves Bevestigd false, and the form closes all the same.
            Bevestigd = !GekozenFakturen.isEmpty();
        }
    }
    close();
}

void TAfboekenmeerderefakturenForm::AfsluitenBitBtnClick()
{
    Bevestigd = false;
    close();
}

void TAfboekenmeerderefakturenForm::keyPressEvent(QKeyEvent* event)
{
    // Escape without modifiers closes the form and leaves Bevestigd untouched; other keys go to
    // the base form.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        close();
        return;
    }
    rix::ui::Form::keyPressEvent(event);
}

// OK, Afsluiten and Escape all leave through close(), so the table is closed here once for every
// way out.
void TAfboekenmeerderefakturenForm::FormClose(rix::ui::CloseAction& action)
{
    TmpAfbOpTabel->Close();
    action = rix::ui::CloseAction::Free;
}
