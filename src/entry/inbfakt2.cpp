/*
 * Runs the entry, change and removal of one sales or purchase booking: a header row, its lines in
 * a grid and, under variant "4", the receipts behind a line. FaktuurLid supplies the tables, field
 * names and texts that differ per side, so one class serves both. Edits go into the shared tables,
 * and FaktuurOpslag checks and stores them together. Table changes come back through
 * hoofdGewijzigd, which refreshes the unbound edits, while Initbedrag recomputes the totals.
 * InvoegModus, WijzigModus and OpslaanBezig decide which handlers may write, so their order of
 * setting matters.
 */
#include "entry/inbfakt2.h"

#include "data/boekingopslag.h"
#include "data/hoofddm.h"
#include "data/invoerstatus.h"
#include "data/journaalteller.h"
#include "data/opzoeken.h"
#include "dialogs/seldatum_regels.h"
#include "dialogs/zknalg.h"
#include "entry/inbfakt1.h"
#include "entry/inbfakt2_regels.h"
#include "entry/stamdialogen.h"
#include "entry/vekbon_regels.h"
#include "entry/vekgroen.h"
#include "entry/vekink.h"
#include "entry/vekvrk.h"
#include "masterdata/masterdata.h"
#include "platform/db/database.h"
#include "platform/db/table.h"
#include "platform/sys/clock.h"
#include "platform/sys/formats.h"
#include "platform/ui/application.h"
#include "platform/ui/datasource.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/edits.h"
#include "platform/ui/messages.h"

#include <algorithm>

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace rix::entry;

using rix::data::invoerStatus;
using rix::sys::Money;
using rix::ui::Button;
using rix::ui::Buttons;
using rix::ui::MessageDlg;
using rix::ui::MsgType;

namespace
{

// The text of a date edit without a date: two, two and four blanks around the dashes, ten
// characters like a full date.
const QString LeegDatum = QStringLiteral("  -  -    ");

QLineEdit* alleenLezen(QLineEdit* e)
{
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

// Runs while the base class is being built, when Lid and the other members do not exist yet, so it
// takes all it needs from its argument.
rix::dialogs::KopRegelsInstelling instelling(const FaktuurLid& lid)
{
    rix::dialogs::KopRegelsInstelling i;
    i.caption = lid.invoerCaption;
    i.zoekenNaam = "ZoekenBitBtn";
    i.enterOpKnop = true;
    return i;
}

} // namespace

// hoofd and regels ask the data module at each call and own nothing. They need Hoofddatamodule to
// be set.
rix::db::Table& TInboekenFaktuur2Form::hoofd() const
{
    return Lid.Hoofd(*Hoofddatamodule);
}

rix::db::Table& TInboekenFaktuur2Form::regels() const
{
    return Lid.Regels(*Hoofddatamodule);
}

// The order here is fixed: data sources, controls, handlers, and then the opening of the tables.
// selectie may be null, and the journal, year and period edits then stay empty.
TInboekenFaktuur2Form::TInboekenFaktuur2Form(const FaktuurLid& lid, TInboekenFaktuur1Form* selectie,
                                             QWidget* parent)
    : TKopRegelsInvoerForm(instelling(lid), parent), Lid(lid), selectie_(selectie)
{
    setDefaultCloseAction(rix::ui::CloseAction::Free);
    setCloseBox(false);
    THoofddatamodule& dm = *Hoofddatamodule;
    hoofdDS_ = new rix::ui::DataSource(&hoofd(), this);
    regelsDS_ = new rix::ui::DataSource(&regels(), this);
    // The data sources must exist by now, because bouwScherm hands them to the bound edits and the
    // grid.
    bouwScherm();
    NieuwBitBtn = nieuwKnop();
    WijzigenBitBtn = wijzigKnop();
    zetBewerkDelen(DBGrid, {DataPanel});

    // ---- grid
    DBGrid->OnColEnter = [this] { DBGridColEnter(); };
    // Leaving the account column, index 1, writes the account's description into Rekoms, a column
    // the user cannot type in. A line in browse state is put into edit first, as its fields cannot
    // be set otherwise.
    DBGrid->OnColExit = [this] {
        vorigeKolom_ = DBGrid->SelectedIndex();
        if (vorigeKolom_ == 1 && bewerken() && regels().Active() && !regels().IsEmpty()) {
            if (regels().State() == rix::db::DataSetState::Browse)
                regels().Edit();
            regels()
                .FieldByName(QStringLiteral("Rekoms"))
                ->SetAsString(rix::data::RekeningOmschrijving(
                    *Hoofddatamodule->RixDatabase,
                    regels().FieldByName(QStringLiteral("RekeningNummer"))->AsString()));
        }
    };
    DBGrid->OnEditButtonClick = [this] { DBGridEditButtonClick(); };
    // On the last line RecNo equals RecordCount, so Enter keeps its usual meaning there, as it
    // does once a line has been added. UpdateData has to come before Next, so that the typed
    // amount lands on the line being left.
    DBGrid->OnKeyDown = [this](int& key, Qt::KeyboardModifiers) {
        // changing: Enter in the amount goes down the amounts
        if (WijzigModus && (key == Qt::Key_Return || key == Qt::Key_Enter) &&
            DBGrid->SelectedIndex() == 4 && !invoerStatus().RegelToegevoegd &&
            regels().RecNo() < regels().RecordCount()) {
            key = 0;
            DBGrid->UpdateData();
            regels().Next();
            DBGrid->SetSelectedIndex(4);
        }
    };

    // ---- popup menu
    connect(NieuweRelatieSpeedButton, &QToolButton::clicked, this,
            [this] { rix::ui::guarded(this, [this] { NieuweRelatie1Click(); }); });
    // One menu serves both places. The captured w tells PopupMenu1Popup where it was opened.
    for (QWidget* w : std::initializer_list<QWidget*>{DBGrid, RelatienummerDBEdit})
        popupOp(w, PopupMenu1, [this, w] { PopupMenu1Popup(w); });

    // ---- events
    bijVerlaten(MutatienrDBEdit, [this] { MutatienrDBEditExit(); });
    bijVerlaten(FaktuurnummerDBEdit, [this] { FaktuurnummerDBEditExit(); });
    bijVerlaten(FaktuurdatummaskEdit, [this] { FaktuurdatummaskEditExit(); });
    bijBinnenkomen(BtwKodeEdit, [this] { BtwKodeEditEnter(); });
    bijVerlaten(BtwKodeEdit, [this] { BtwKodeEditExit(); });
    bijVerlaten(BTWBedragEdit, [this] { BTWBedragEditExit(); });
    bijBinnenkomen(DBGrid, [this] { DBGridEnter(); });
    // The grid follows this edit, so the account column is made current beforehand; the line
    // number in column 0 cannot be typed in.
    bijVerlaten(BetconkodeDBEdit, [this] { DBGrid->SetSelectedIndex(1); });
    connect(BtwKodeEdit, &QLineEdit::textChanged, this,
            [this] { rix::ui::guarded(BtwKodeEdit, [this] { BtwKodeEditChange(); }); });
    // textEdited fires for typing and not for setText. Amounts that come from the table reach the
    // totals through hoofdGewijzigd instead.
    connect(BedragDBEdit, &QLineEdit::textEdited, this, [this](const QString& t) { zetFakt(t); });
    // The picker is also set from code when another booking is shown or a date is typed. Without
    // the focus test, such a set would be taken for a choice by the user and written to the
    // booking.
    connect(DateTimePicker1, &QDateEdit::dateChanged, this, [this](const QDate& d) {
        if (!DateTimePicker1->hasFocus())
            return;
        FaktuurdatummaskEdit->setText(rix::sys::dateToStr(d));
        if (bewerken())
            rix::ui::guarded(DateTimePicker1, [&] {
                hoofdDS_->edit();
                hoofd().FieldByName(QStringLiteral("Faktuurdatum"))->SetAsDate(d);
            });
    });
    // Set after bouwScherm, because hoofdGewijzigd writes into the controls made there.
    hoofdDS_->OnDataChange = [this](rix::ui::DataSource&, rix::db::Field* f) { hoofdGewijzigd(f); };
    DBNavigator1->OnClick = [this](rix::ui::DBNavigator::NavigateBtn) {
        Initbedrag();
        valutaGewijzigd();
    };

    // ---- opening
    regelsWissen_ = false;
    for (rix::db::Table* t : {&lid.Relaties(dm), dm.ValutaTabel, dm.GrootboekrekeningTabel,
                              dm.Dagboekentabel, &lid.Batch(dm), &hoofd(), &regels()})
        tabellen_.Open(t);
    // Makes this form known to the data module. FormClose and the destructor register nullptr, so
    // that the module keeps no pointer to a form that is gone.
    lid.Registreer(dm, this);
    if (VariantKode == QLatin1String("4"))
        openBonnen();
    // The numbers are kept as text in these read-only edits, and NieuwBitBtnClick and
    // MutatienrDBEditExit convert them back when they need the journal, year or period.
    if (selectie_) {
        DagboekkodeEdit->setText(QString::number(selectie_->GekozenDagboekkode));
        BoekjaarEdit->setText(QString::number(selectie_->GekozenBoekjaar));
        PeriodeEdit->setText(selectie_->GekozenPeriode.trimmed());
        DagboekomschrijvingEdit->setText(selectie_->GekozenDagboekOmschrijving);
    }
    // amounts "#0.00", rates "0.00000"
    for (rix::db::Table* t : {&hoofd(), &regels()})
        for (const char* n : {"BedragV", "BedragNL", "BTWBedrag", "Valutakoers", "ValutaPer"})
            if (rix::db::Field* veld = t->FindField(QLatin1String(n)))
                veld->DisplayFormat =
                    QLatin1String(QByteArray(n).startsWith("Valuta") ? "0.00000" : "#0.00");
    // a shipment number under variant "1" in purchase entry is a whole number
    regels().FieldByName(QStringLiteral("Aantal"))->DisplayFormat =
        DBGrid->columns().last().Title == QLatin1String("Zend. Nr.") ? QStringLiteral("#0")
                                                                     : QStringLiteral("#0.00");
    toonBtw(false);
    toonModus(false);
    // The form opens on the last booking. hoofdGewijzigd with nullptr then fills the header
    // displays in one go, and Initbedrag adds the totals of that booking.
    hoofd().Last();
    hoofdGewijzigd(nullptr);
    Initbedrag();
}

// FormClose may have done this work already. That does no harm, because sluitBonnen clears its
// pointers and can run twice. The data module can be gone before this form, hence the test.
TInboekenFaktuur2Form::~TInboekenFaktuur2Form()
{
    sluitBonnen();
    if (Hoofddatamodule)
        Lid.Registreer(*Hoofddatamodule, nullptr);
}

// Makes the controls once and needs Lid and both data sources. It touches no table, so it can run
// before they are opened.
void TInboekenFaktuur2Form::bouwScherm()
{
    const FaktuurLid& lid = Lid;
    const auto naam = [](QWidget* w, const char* n) {
        w->setObjectName(QLatin1String(n));
        return w;
    };
    const auto dbEdit = [&](const char* n, const QString& veld, rix::ui::DataSource* ds) {
        auto* e = new rix::ui::DBEdit(this);
        naam(e, n);
        e->setDataSource(ds);
        e->setDataField(veld);
        return e;
    };

    auto* layout = new QVBoxLayout(this);
    // ---- upper panel
    auto* boven = new QHBoxLayout;
    layout->addLayout(boven);
    DagboekkodeEdit = alleenLezen(new QLineEdit(this));
    BoekjaarEdit = alleenLezen(new QLineEdit(this));
    PeriodeEdit = alleenLezen(new QLineEdit(this));
    DagboekomschrijvingEdit = alleenLezen(new QLineEdit(this));
    naam(DagboekkodeEdit, "DagboekkodeEdit");
    naam(BoekjaarEdit, "BoekjaarEdit");
    naam(PeriodeEdit, "PeriodeEdit");
    naam(DagboekomschrijvingEdit, "DagboekomschrijvingEdit");
    MutatienrDBEdit = dbEdit("MutatienrDBEdit", QStringLiteral("Mutatienr"), hoofdDS_);
    MutatienrDBEdit->setMaxLength(10);
    MutatienrDBEdit->setReadOnly(true);
    // The cast in the first entry settles the pair type that the other entries convert to. An
    // empty text gives an edit without a label of its own.
    for (auto [t, w] : {std::pair{"Dagboek", (QWidget*)DagboekkodeEdit},
                        {"Boekjaar", BoekjaarEdit},
                        {"Periode", PeriodeEdit},
                        {"", DagboekomschrijvingEdit},
                        {"Mutatienr", MutatienrDBEdit}}) {
        if (*t)
            boven->addWidget(new QLabel(QLatin1String(t), this));
        boven->addWidget(w);
    }
    boven->addWidget(maakNavigator(hoofdDS_));
    layout->addLayout(maakKnoppen());

    // ---- data panel
    DataPanel = naam(new QWidget(this), "DataPanel");
    layout->addWidget(DataPanel);
    auto* kop = new QGridLayout(DataPanel);
    RelatieLabel = new QLabel(lid.relatieLabel, DataPanel);
    RelatienummerDBEdit = dbEdit(lid.verkoop ? "DebiteurnummerDBEdit" : "CrediteurnummerDBEdit",
                                 QLatin1String(lid.relatieVeld), hoofdDS_);
    RelatienummerDBEdit->setMaxLength(6);
    rix::ui::setKeyFilter(RelatienummerDBEdit, rix::ui::KeyFilter::DigitsAndDot);
    RelatienaamDBEdit = alleenLezen(new QLineEdit(this));
    naam(RelatienaamDBEdit, lid.verkoop ? "DebiteurnaamDBEdit" : "CrediteurnaamDBEdit");
    NieuweRelatieSpeedButton = new QToolButton(this);
    naam(NieuweRelatieSpeedButton, "NieuweRelatieSpeedButton");
    NieuweRelatieSpeedButton->setToolTip(lid.relatieHint);
    NieuweRelatieSpeedButton->setText(QStringLiteral("+"));
    NieuweRelatieSpeedButton->setFocusPolicy(Qt::NoFocus); // Tab goes on to the invoice number
    FaktuurnummerDBEdit = dbEdit("FaktuurnummerDBEdit", QStringLiteral("Faktuurnummer"), hoofdDS_);
    FaktuurnummerDBEdit->setMaxLength(8);
    rix::ui::setKeyFilter(FaktuurnummerDBEdit, rix::ui::KeyFilter::DigitsAndDot);
    FaktuurdatummaskEdit = new rix::ui::MaskEdit(QStringLiteral("!99/99/9999;1; "), this);
    naam(FaktuurdatummaskEdit, "FaktuurdatummaskEdit");
    DateTimePicker1 = new rix::ui::DatePicker(this);
    naam(DateTimePicker1, "DateTimePicker1");
    OmschrijvingDBEdit = dbEdit("OmschrijvingDBEdit", QStringLiteral("Omschrijving"), hoofdDS_);
    ValutaDBEdit = dbEdit("ValutaDBEdit", QStringLiteral("ValutaKode"), hoofdDS_);
    ValutaDBEdit->setMaxLength(9);
    rix::ui::setKeyFilter(ValutaDBEdit, rix::ui::KeyFilter::DigitsAndDot);
    ValutaomschrijvingEdit = alleenLezen(new QLineEdit(this));
    naam(ValutaomschrijvingEdit, "ValutaomschrijvingEdit");
    KoersDBEdit = dbEdit("KoersDBEdit", QStringLiteral("Valutakoers"), hoofdDS_);
    PerDBEdit = dbEdit("PerDBEdit", QStringLiteral("ValutaPer"), hoofdDS_);
    BedragDBEdit = dbEdit("BedragDBEdit", QStringLiteral("BedragV"), hoofdDS_);
    BedragHFLDBEdit = dbEdit("BedragHFLDBEdit", QStringLiteral("BedragNL"), hoofdDS_);
    alleenLezen(BedragHFLDBEdit);
    for (rix::ui::DBEdit* e : {KoersDBEdit, PerDBEdit})
        rix::ui::setKeyFilter(e, rix::ui::KeyFilter::Decimal);
    rix::ui::setKeyFilter(BedragDBEdit, rix::ui::KeyFilter::Amount);
    EuroLabel = new QLabel(QStringLiteral("EURO"), this);
    BtwKodeLabel = new QLabel(QStringLiteral("BTW-Kode"), this);
    BtwKodeEdit = new QLineEdit(this);
    naam(BtwKodeEdit, "BtwKodeEdit");
    rix::ui::setKeyFilter(BtwKodeEdit, rix::ui::KeyFilter::DigitsAndDot);
    BTWBedragLabel = new QLabel(QStringLiteral("BTW-Bedrag"), this);
    BTWBedragEdit = new QLineEdit(this);
    naam(BTWBedragEdit, "BTWBedragEdit");
    rix::ui::setKeyFilter(BTWBedragEdit, rix::ui::KeyFilter::Amount);
    BTWOmsLabel = new QLabel(QStringLiteral("Omschr."), this);
    BTWOmsEdit = alleenLezen(new QLineEdit(this));
    naam(BTWOmsEdit, "BTWOmsEdit");
    BetconkodeDBEdit = dbEdit("BetconkodeDBEdit", QStringLiteral("BetConKode"), hoofdDS_);
    int rij = 0;
    // Puts the label in column 0 and the widgets from column 1 on, and then moves to the next row.
    // Rows whose label is needed later are laid by hand and raise rij themselves.
    const auto regel = [&](const QString& label, std::initializer_list<QWidget*> ws) {
        kop->addWidget(new QLabel(label, DataPanel), rij, 0);
        int k = 1;
        for (QWidget* w : ws)
            kop->addWidget(w, rij, k++);
        ++rij;
    };
    kop->addWidget(RelatieLabel, rij, 0);
    kop->addWidget(RelatienummerDBEdit, rij, 1);
    kop->addWidget(RelatienaamDBEdit, rij, 2);
    kop->addWidget(NieuweRelatieSpeedButton, rij++, 3);
    regel(QStringLiteral("Faktuurnummer"), {FaktuurnummerDBEdit});
    regel(QStringLiteral("Faktuurdatum"), {FaktuurdatummaskEdit, DateTimePicker1});
    regel(QStringLiteral("Omschrijving"), {OmschrijvingDBEdit});
    regel(QStringLiteral("Valuta"), {ValutaDBEdit, ValutaomschrijvingEdit});
    // Laid without regel because toonValuta hides this label together with the rate and needs a
    // pointer to it.
    KoersLabel = new QLabel(QStringLiteral("Koers / Per"), DataPanel);
    kop->addWidget(KoersLabel, rij, 0);
    kop->addWidget(KoersDBEdit, rij, 1);
    kop->addWidget(PerDBEdit, rij++, 2);
    regel(QStringLiteral("Bedrag"), {BedragDBEdit, BedragHFLDBEdit, EuroLabel});
    kop->addWidget(BtwKodeLabel, rij, 0);
    kop->addWidget(BtwKodeEdit, rij, 1);
    kop->addWidget(BTWBedragLabel, rij, 2);
    kop->addWidget(BTWBedragEdit, rij, 3);
    kop->addWidget(BTWOmsLabel, rij, 4);
    kop->addWidget(BTWOmsEdit, rij++, 5);
    regel(QStringLiteral("Bet.conditie"), {BetconkodeDBEdit});
    DBGrid = new rix::ui::DBGrid(DataPanel);
    naam(DBGrid, "DBGrid");
    DBGrid->setDataSource(regelsDS_);
    DBGrid->ConfirmDelete = false;
    DBGrid->setToolTip(lid.gridHint);
    rix::ui::Column nr{QStringLiteral("Mutatievolgnr"), QStringLiteral("Regnr."), 46};
    nr.ReadOnly = true;
    rix::ui::Column rek{QStringLiteral("RekeningNummer"), QStringLiteral("Rekeningnummer"), 110};
    rek.EllipsisButton = true;
    rix::ui::Column oms{QStringLiteral("Rekoms"), QStringLiteral("Rekening omschrijving"), 160};
    oms.ReadOnly = true;
    rix::ui::Column boeking{QStringLiteral("Omschrijving"), QStringLiteral("Omschrijving boeking"),
                            160};
    // wide enough for 999.999,99
    const int bedragBreedte =
        std::max(81, fontMetrics().horizontalAdvance(QStringLiteral("-999.999,99")) + 16);
    rix::ui::Column bedrag{QStringLiteral("BedragV"), QStringLiteral("Bedrag"), bedragBreedte};
    bedrag.Keys = rix::ui::KeyFilter::Amount;
    // The field name of the side doubles as the column title.
    rix::ui::Column kp{QLatin1String(lid.kostenplaats), QLatin1String(lid.kostenplaats), 90};
    kp.EllipsisButton = true;
    kp.Keys = rix::ui::KeyFilter::Amount;
    // Purchase under variant "1" uses the field Aantal for a shipment number. The constructor
    // recognises this by the title "Zend. Nr." when it picks the display format, so both texts
    // must stay the same.
    const bool zending = !lid.verkoop && VariantKode == QLatin1String("1");
    rix::ui::Column aantal{QStringLiteral("Aantal"),
                           zending ? QStringLiteral("Zend. Nr.") : QStringLiteral("Aantal"), 60};
    // The handlers test column numbers, so this order is fixed: 0 line number, 1 account, 2
    // account description, 3 description, 4 amount, 5 cost centre, 6 Aantal. Moving or inserting a
    // column means changing those tests as well.
    DBGrid->setColumns({nr, rek, oms, boeking, bedrag, kp, aantal});
    kop->addWidget(DBGrid, rij++, 0, 1, 6);

    // totals
    auto* totalen = new QHBoxLayout;
    layout->addLayout(totalen);
    totalen->addWidget(new QLabel(QStringLiteral("Tussentotaal"), this));
    FaktuurbedragEdit = alleenLezen(new QLineEdit(this));
    TotaalregelsbedragEdit = alleenLezen(new QLineEdit(this));
    RestBedragEdit = alleenLezen(new QLineEdit(this));
    for (auto [t, e, n] : {std::tuple{"Fakt.", FaktuurbedragEdit, "FaktuurbedragEdit"},
                           {"Uitspl.", TotaalregelsbedragEdit, "TotaalregelsbedragEdit"},
                           {"Verschil", RestBedragEdit, "RestBedragEdit"}}) {
        naam(e, n);
        e->setAlignment(Qt::AlignRight);
        totalen->addWidget(new QLabel(QLatin1String(t), this));
        totalen->addWidget(e);
    }

    // popup menu
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Nieuwegrootboekrekening1 =
        popupItem(PopupMenu1, nullptr, QStringLiteral("Nieuwe grootboekrekening"), this,
                  [this] { Nieuwegrootboekrekening1Click(); });
    N1 = PopupMenu1->addSeparator();
    NieuweRelatie1 =
        popupItem(PopupMenu1, nullptr, Lid.relatieItem, this, [this] { NieuweRelatie1Click(); });
    N2 = PopupMenu1->addSeparator();
    Verwijderen1 = popupItem(PopupMenu1, nullptr, QStringLiteral("Verwijderen"), this,
                             [this] { Verwijderen1Click(); });
}

// ---------------------------------------------------------------- receipts (variant "4")

void TInboekenFaktuur2Form::openBonnen()
{
    // a store that cannot be opened is reported; the form then works without receipts
    rix::ui::guarded(this, [this] {
        // The lambda reads the VAT amount at the moment it is asked for, so later typing is seen.
        // It uses this form, and for that reason bonnen_ must not outlive it.
        bonnen_ = std::make_unique<BonnenKoppeling>(*Hoofddatamodule, Lid,
                                                    [this] { return BTWBedragEdit->text(); });
    });
    if (!bonnen_)
        return;
    // Sales has white receipts only. GroeneBonnen then stays null, and eigenToets lets F5 through.
    if (Lid.verkoop) {
        WitteBonnen = new TVEKVerkoopRixForm(*bonnen_->WitRegels, regels(), this);
        DBGrid->setToolTip(QStringLiteral("F4 = witte bonnen"));
    } else {
        WitteBonnen = new TVEKInkoopRixForm(*bonnen_->WitRegels, regels(), this);
        GroeneBonnen = new TVEKGroeneBonnenForm(*bonnen_->GroenRegels, regels(), this);
        DBGrid->setToolTip(QStringLiteral("F4 = witte bonnen F5 = groene bonnen"));
    }
}

// The dialogs hold references to tables inside bonnen_, so they are deleted before it is. The
// pointers are cleared so that a second call does nothing.
void TInboekenFaktuur2Form::sluitBonnen()
{
    delete WitteBonnen;
    delete GroeneBonnen;
    WitteBonnen = nullptr;
    GroeneBonnen = nullptr;
    bonnen_.reset();
}

// Passes the coming removal of a line on to the receipt link; without receipts there is nothing to
// do. RegelHernummerd does the same for a new line number and drops the old one.
void TInboekenFaktuur2Form::VoorRegelVerwijderen(rix::db::DataSet&)
{
    if (bonnen_)
        bonnen_->VoorRegelVerwijderen();
}

void TInboekenFaktuur2Form::RegelHernummerd(rix::db::DataSet&, int, int nieuw)
{
    if (bonnen_)
        bonnen_->RegelHernummerd(nieuw);
}

// Shows the receipts of the current grid line and afterwards, when the line has no cost centre
// yet, takes one from the project on the receipt.
void TInboekenFaktuur2Form::ToonBonnen(TVEKBonForm* dialoog)
{
    if (!dialoog)
        return;
    // A value still in the grid's editor goes into its field first, so that the account test below
    // sees what the user typed.
    if (DBGrid->EditorMode())
        DBGrid->UpdateData();
    const QString rek =
        regels().FieldByName(QStringLiteral("RekeningNummer"))->AsString().trimmed();
    // Receipts go with a line that has no account yet or one starting with 5 or 8: "5010" opens
    // the dialog, "4000" does not.
    if (!rek.isEmpty() && !rek.startsWith(u'5') && !rek.startsWith(u'8'))
        return;
    // The dialog also opens while a booking is merely being looked at, with editing switched off.
    // The test after exec then keeps the line unchanged.
    dialoog->ZetBewerken(bewerken());
    dialoog->exec(); // the grid keeps a new line not typed in yet while the dialog has the focus
    if (!bewerken() || regels().IsEmpty())
        return;
    rix::db::Field& kp = *regels().FieldByName(QLatin1String(Lid.kostenplaats));
    // A cost centre that is already filled in wins over the one of the project.
    if (!kp.AsString().trimmed().isEmpty())
        return;
    const std::optional<int> kode = KostenplaatsUitProject(
        *Hoofddatamodule->RixDatabase,
        dialoog->Regels.Links.FieldByName(QStringLiteral("ProjectNr"))->Value());
    if (!kode)
        return;
    if (regels().State() == rix::db::DataSetState::Browse)
        regels().Edit();
    kp.SetAsInteger(*kode);
}

// Sets the focus on the next turn of the event loop. Leave handlers call this while Qt is still
// moving the focus, and a direct setFocus would be undone by that move. As w is also the timer's
// context, the call lapses when w is deleted.
void TInboekenFaktuur2Form::focusNaar(QWidget* w)
{
    QTimer::singleShot(0, w, [w] { w->setFocus(); });
}

// ---------------------------------------------------------------- totals and display

void TInboekenFaktuur2Form::zetFakt(const QString& tekst)
{
    // While a save runs, changes to the header do not reach the totals; after a successful save
    // Initbedrag reads them afresh.
    if (OpslaanBezig)
        return;
    // The invoice total has to be set first, because the difference is computed from the texts of
    // the two total edits.
    FaktuurbedragEdit->setText(Faktuurtotalen::Fakt(tekst));
    RestBedragEdit->setText(
        Faktuurtotalen::Verschil(FaktuurbedragEdit->text(), TotaalregelsbedragEdit->text()));
}

// Reads the header amount and the line amounts from the tables again and shows the totals. It is
// called wherever another booking comes into view or the booking may have been reloaded.
void TInboekenFaktuur2Form::Initbedrag()
{
    rix::db::Table& h = hoofd();
    // A row being added can be read although the table is still empty, so a state other than
    // Browse counts as having a row.
    const bool rij = h.Active() && (h.State() != rix::db::DataSetState::Browse || !h.IsEmpty());
    rix::db::Field* v = rij ? h.FieldByName(QStringLiteral("BedragV")) : nullptr;
    FaktuurbedragEdit->setText(v && !v->isEmpty() ? rix::data::Bedrag(*v).toString(2)
                                                  : QStringLiteral("0,00"));
    // Closed lines have no amounts to read; the cache is emptied so that the total does not show
    // those of an earlier booking.
    if (regels().Active())
        rix::data::HerlaadRegelBedragen(regels(), Lid.lid, bedragen_);
    else
        bedragen_.Wis();
    Berekentotaal();
}

void TInboekenFaktuur2Form::Berekentotaal()
{
    // Adds up the cached amounts and not the table, so the cache must be current. A LaatsteRegel
    // below 0 means that there are no lines, and the sum is then zero.
    const Money som = bedragen_.LaatsteRegel >= 0 ? bedragen_.Totaal() : Money();
    TotaalregelsbedragEdit->setText(Faktuurtotalen::Uitspl(Lid.totaalFormaat, som));
    RestBedragEdit->setText(
        Faktuurtotalen::Verschil(FaktuurbedragEdit->text(), TotaalregelsbedragEdit->text()));
}

// The VAT edits are not bound to the booking: they help to make the VAT line of a new one.
// NieuwBitBtnClick shows them, and the other buttons that start or end an edit hide them.
void TInboekenFaktuur2Form::toonBtw(bool zichtbaar)
{
    for (QWidget* w : std::initializer_list<QWidget*>{BtwKodeLabel, BtwKodeEdit, BTWBedragLabel,
                                                      BTWBedragEdit, BTWOmsLabel, BTWOmsEdit})
        w->setVisible(zichtbaar);
}

void TInboekenFaktuur2Form::toonValuta(bool zichtbaar)
{
    for (QWidget* w : std::initializer_list<QWidget*>{KoersLabel, KoersDBEdit, PerDBEdit,
                                                      BedragHFLDBEdit, EuroLabel})
        w->setVisible(zichtbaar);
}

// Brings the unbound displays in line with the header. veld is the field that changed, or nullptr
// when the whole row may be different, as on opening or after a cancel. The parts that write to
// the booking are skipped for nullptr, so that showing a booking does not change it.
void TInboekenFaktuur2Form::hoofdGewijzigd(rix::db::Field* veld)
{
    rix::db::Table& h = hoofd();
    const bool heeftRij =
        h.Active() && (h.State() != rix::db::DataSetState::Browse || !h.IsEmpty());
    // Without a field every name matches, so all displays are refreshed; with a field only its own
    // part runs.
    const auto is = [&](const char* n) {
        return !veld || veld->FieldName().compare(QLatin1String(n), Qt::CaseInsensitive) == 0;
    };
    if (is(Lid.relatieVeld)) {
        const QVariant nr =
            heeftRij ? h.FieldByName(QLatin1String(Lid.relatieVeld))->Value() : QVariant();
        RelatienaamDBEdit->setText(
            nr.isNull() ? QString()
                        : rix::data::RelatieNaam(*Hoofddatamodule->RixDatabase,
                                                 Lid.verkoop ? rix::data::Relatiekant::Debiteur
                                                             : rix::data::Relatiekant::Crediteur,
                                                 nr));
        // a long name shows its start, as it is read
        RelatienaamDBEdit->setCursorPosition(0);
        // Only a changed relation may bring in its currency. Doing this for a booking that is just
        // shown would replace the currency stored on it.
        if (veld)
            relatieGewijzigd();
    }
    if (is("Faktuurdatum")) {
        const QDate d =
            heeftRij ? h.FieldByName(QStringLiteral("Faktuurdatum"))->AsDate() : QDate();
        FaktuurdatummaskEdit->setText(d.isValid() ? rix::sys::dateToStr(d) : LeegDatum);
        // The picker has no blank state, so without a date it keeps the previous one.
        if (d.isValid())
            DateTimePicker1->setDate(d);
    }
    if (is("ValutaKode")) {
        // For a booking that is just shown, a filled code is enough to show the rate fields.
        // valutaGewijzigd looks the currency up and may write a new rate, so it is kept for a real
        // change.
        if (!veld)
            toonValuta(heeftRij && !h.FieldByName(QStringLiteral("ValutaKode"))->isEmpty());
        else
            valutaGewijzigd();
        const QVariant kode =
            heeftRij ? h.FieldByName(QStringLiteral("ValutaKode"))->Value() : QVariant();
        ValutaomschrijvingEdit->setText(
            kode.isNull()
                ? QString()
                : rix::data::Opzoeken(*Hoofddatamodule->RixDatabase, QStringLiteral("valuta"),
                                      QStringLiteral("Kode"), kode, QStringLiteral("Omschrijving"))
                      .toString());
    }
    // While the user types, the edit is ahead of the field and its text is used; otherwise the
    // field value is shown with two decimals. When the whole row changes, the totals are left to
    // Initbedrag.
    if (is("BedragV") && veld)
        zetFakt(BedragDBEdit->hasFocus() ? BedragDBEdit->text()
                                         : rix::data::Bedrag(*veld).toString(2));
}

// Gives the booking the currency of its relation. Setting ValutaKode comes back through
// hoofdGewijzigd, and valutaGewijzigd then fills in the rate. During a save it does nothing, so
// that the currency being stored is not replaced.
void TInboekenFaktuur2Form::relatieGewijzigd()
{
    if (!bewerken() || OpslaanBezig)
        return;
    rix::db::Table& h = hoofd();
    rix::db::Database& db = *Hoofddatamodule->RixDatabase;
    // errors of either step leave the booking as it is
    try {
        const int valuta =
            RelatieValuta(db, Lid, h.FieldByName(QLatin1String(Lid.relatieVeld))->AsInteger());
        // 0 means that the relation brings no currency, and the code on the booking stays.
        if (valuta != 0)
            h.FieldByName(QStringLiteral("ValutaKode"))->SetAsInteger(valuta);
    } catch (const std::exception&) {
    }
    try {
        rix::db::Field& kode = *h.FieldByName(QStringLiteral("ValutaKode"));
        // A code of 0 is made empty, except under variant "4", where NieuwBitBtnClick sets 0
        // itself.
        if (VariantKode != QLatin1String("4") && !kode.isEmpty() && kode.AsInteger() == 0)
            kode.Clear();
    } catch (const std::exception&) {
    }
}

// Shows the rate fields when the booking has a known currency and hides them otherwise. During an
// edit it also fills in the rate.
void TInboekenFaktuur2Form::valutaGewijzigd()
{
    // AfsluitenBitBtnClick sets sluiten_ first, so table changes during the closing end here.
    if (sluiten_ || !hoofd().Active())
        return;
    rix::db::Table& h = hoofd();
    // Looking at an old booking must leave its rate as it was stored. The rate is therefore
    // written only during an entry or change, outside a save and with the header in edit state.
    const bool wijzig = bewerken() && !OpslaanBezig && hoofdDS_->editing();
    rix::db::Field& kode = *h.FieldByName(QStringLiteral("ValutaKode"));
    if (kode.isEmpty()) {
        toonValuta(false);
        return;
    }
    const FaktuurValuta valuta = ValutaVan(*Hoofddatamodule->RixDatabase, Lid, kode.AsInteger());
    if (valuta.bestaat) {
        toonValuta(true);
        if (wijzig) {
            h.FieldByName(QStringLiteral("Valutakoers"))->SetValue(valuta.koers);
            h.FieldByName(QStringLiteral("ValutaPer"))->SetValue(valuta.per);
        }
    } else {
        // An unknown code gets a rate of 1 per 1, so that no rate of an earlier currency stays on
        // the booking.
        if (wijzig) {
            h.FieldByName(QStringLiteral("Valutakoers"))->SetAsFloat(1);
            h.FieldByName(QStringLiteral("ValutaPer"))->SetAsFloat(1);
        }
        toonValuta(false);
    }
}

// ---------------------------------------------------------------- buttons

void TInboekenFaktuur2Form::NieuwBitBtnClick()
{
    // Both lines still have to be made for this booking: DBGridEnter makes the standard line and
    // BTWBedragEditExit the VAT line, and each looks at its own flag.
    StandaardRegelGemaakt = false;
    BtwRegelGemaakt = false;
    MutatienrDBEdit->setReadOnly(false);
    MutatienrDBEdit->setEnabled(true);
    OpslaanBezig = false;
    toonBtw(true);
    BtwKodeEdit->clear();
    BTWBedragEdit->clear();
    BTWOmsEdit->clear();
    bedragen_.Wis();
    bedragen_.LaatsteRegel = 0;
    invoerStatus().RegelToegevoegd = false;
    invoerStatus().InkoopRegelToegevoegd = false;
    toonModus(true);
    rix::db::Table& h = hoofd();
    h.Append();
    // Starts from the last invoice date used on this side, or from today when there is none yet.
    const QDateTime laatste = Lid.verkoop ? invoerStatus().LaatsteVerkoopFaktuurdatum
                                          : invoerStatus().LaatsteInkoopFaktuurdatum;
    h.FieldByName(QStringLiteral("Faktuurdatum"))
        ->SetAsDate(laatste.isValid() ? laatste.date() : rix::sys::Clock::today());
    zetVlaggen(true, false);
    MutatienrDBEdit->setFocus();
    for (QLineEdit* e : {FaktuurbedragEdit, TotaalregelsbedragEdit, RestBedragEdit})
        e->setText(QStringLiteral("0,00"));
    // Under variant "4" a booking starts with currency code 0, and valutaGewijzigd is called at
    // once so that the rate fields fit it.
    if (VariantKode == QLatin1String("4")) {
        h.FieldByName(QStringLiteral("ValutaKode"))->SetAsInteger(0);
        valutaGewijzigd();
    }
    // This number is a proposal: it can still be taken by the time of saving, and
    // OpslaanBitBtnClick deals with that. When the journal gives none, the field stays empty.
    if (const auto n = rix::data::JournaalTeller::Voorstel(
            *Hoofddatamodule->RixDatabase, DagboekkodeEdit->text().toInt(),
            rix::data::JournaalTeller::Soort::Faktuur))
        h.FieldByName(QStringLiteral("Faktuurnummer"))->SetAsInteger(*n);
}

void TInboekenFaktuur2Form::WijzigenBitBtnClick()
{
    // A stored booking has these lines already, so they count as made and are not added again.
    StandaardRegelGemaakt = true;
    BtwRegelGemaakt = true;
    OpslaanBezig = false;
    toonBtw(false);
    if (hoofd().IsEmpty()) {
        MessageDlg(QStringLiteral("Er valt niks te wijzigen!"), MsgType::Information);
        return;
    }
    // the booking's record lock; the change starts from the booking as stored now
    if (!neemBoeking())
        return;
    // Taking the booking may have brought in newer rows, so the totals are read again before the
    // editing starts.
    Initbedrag();
    invoerStatus().RegelToegevoegd = false;
    invoerStatus().InkoopRegelToegevoegd = false;
    toonModus(true);
    zetVlaggen(false, true);
    // The rows go into edit state last, once the booking has been taken and the flags are set.
    hoofd().Edit();
    if (!regels().IsEmpty())
        regels().Edit();
    RelatienummerDBEdit->setFocus();
}

// Takes the booking for a change. When it turns out to be outdated, AnnulerenBitBtnClick reads the
// tables again, so that the user sees the present rows. On false the caller must stop, as the form
// is then out of edit mode.
bool TInboekenFaktuur2Form::neemBoeking()
{
    try {
        Hoofddatamodule->Opslag().BeginWijzigen(Lid.lid);
    } catch (const rix::data::BoekingVerouderd& e) {
        MessageDlg(e.code(), MsgType::Warning);
        AnnulerenBitBtnClick();
        return false;
    }
    return true;
}

void TInboekenFaktuur2Form::ZoekenBitBtnClick()
{
    const int nr = ZoekMutatie();
    // 0 or lower means that nothing was chosen, and the form stays on its booking.
    if (nr <= 0)
        return;
    hoofd().Locate(QStringLiteral("Mutatienr"), nr);
    Initbedrag();
    valutaGewijzigd();
}

// Checks, rounds off, stores and then repositions, in that order. A refusal returns with the
// booking still being edited and OpslaanBezig lowered; left raised, it would keep zetFakt and
// relatieGewijzigd switched off.
void TInboekenFaktuur2Form::OpslaanBitBtnClick()
{
    OpslaanBezig = true;
    // Brings text still standing in an edit into its field. OpslaanBezig is raised before this, so
    // that a relation number arriving now does not change the currency just before the store.
    hoofdDS_->UpdateRecord();
    FaktuurOpslag opslag(*Hoofddatamodule, Lid);
    const FaktuurKop kop{RelatienummerDBEdit->text(), FaktuurnummerDBEdit->text(),
                         FaktuurdatummaskEdit->text(), ValutaDBEdit->text(), BedragDBEdit->text()};
    if (const std::optional<Weigering> w = opslag.Controleer(kop)) {
        MessageDlg(w->tekst, w->soort);
        OpslaanBezig = false;
        switch (w->veld) {
        case KopVeld::Relatie:
            // In this case the shown name is wiped as well, while the number stays in its edit to
            // be corrected.
            if (w->soort == MsgType::Information)
                RelatienaamDBEdit->clear();
            RelatienummerDBEdit->setFocus();
            break;
        case KopVeld::Faktuurnummer:
            FaktuurnummerDBEdit->setFocus();
            break;
        case KopVeld::Datum:
            FaktuurdatummaskEdit->setFocus();
            break;
        case KopVeld::Valuta:
            // The header must be in edit state before the code can be cleared. OpslaanBezig is
            // down again by now, so the clearing is handled as an ordinary change and hides the
            // rate fields.
            hoofdDS_->edit();
            hoofd().FieldByName(QStringLiteral("ValutaKode"))->Clear();
            ValutaDBEdit->setFocus();
            break;
        case KopVeld::Bedrag:
            BedragDBEdit->setFocus();
            break;
        case KopVeld::Regel:
            regels().SetRecNo(w->regel);
            DBGrid->setFocus();
            DBGrid->SetSelectedIndex(1);
            break;
        // A difference between invoice and lines belongs to no single field, so the focus stays
        // where it is.
        case KopVeld::Verschil:
            break;
        }
        return;
    }
    opslag.RondAf();
    // Remembered before the store, so that a changed booking can be found again afterwards.
    const int plek = hoofd().FieldByName(QStringLiteral("Mutatienr"))->AsInteger();
    FaktuurOpslag::Uitkomst u;
    try {
        u = opslag.Opslaan();
    } catch (const rix::data::BoekingVerouderd& e) {
        // An outdated booking cannot be saved any more. The cancel drops the edits and shows the
        // rows as they are stored now.
        MessageDlg(e.code(), MsgType::Warning);
        AnnulerenBitBtnClick();
        return;
    }
    // This test has to come before the general one below, since opgeslagen is false in both cases;
    // a filled faktuurnummer marks the invoice number as the cause.
    if (!u.opgeslagen && u.faktuurnummer) {
        // the next free number is proposed; saving again takes it
        MessageDlg(u.melding, MsgType::Warning);
        OpslaanBezig = false;
        FaktuurnummerDBEdit->setFocus();
        return;
    }
    if (!u.opgeslagen) {
        // nothing was stored: a new number, and the booking is saved as it stands
        MessageDlg(u.melding, MsgType::Warning);
        OpslaanBezig = false;
        // MutatienrDBEditExit has disabled this edit after accepting the number, so it must be
        // opened before it can take the focus.
        MutatienrDBEdit->setReadOnly(false);
        MutatienrDBEdit->setEnabled(true);
        MutatienrDBEdit->setFocus();
        return;
    }
    // A new booking is shown from the end of the table, a changed one by its number.
    if (InvoegModus)
        hoofd().Last();
    else
        hoofd().Locate(QStringLiteral("Mutatienr"), plek);
    zetModus(false, false);
    // zetFakt skipped the changes made during the save, so the totals are brought up to date here.
    Initbedrag();
    toonBtw(false);
    (Lid.verkoop ? invoerStatus().VerkoopRegelVerwijderd : invoerStatus().InkoopRegelVerwijderd) =
        false;
    MutatienrDBEdit->setReadOnly(true);
    MutatienrDBEdit->setEnabled(true);
    StandaardRegelGemaakt = false;
    BtwRegelGemaakt = false;
    // The booking is stored at this point; trouble with the receipts is reported and does not undo
    // it.
    if (bonnen_)
        if (const QString m = bonnen_->Melding(); !m.isEmpty())
            MessageDlg(m, MsgType::Error);
    // A message with a stored booking means that the booking stands but the last invoice number in
    // the journal was not raised.
    if (!u.melding.isEmpty())
        MessageDlg(u.melding + QStringLiteral("\rU moet zelf handmatig het laatste faktuurnummer "
                                              "in het dagboek verhogen!"),
                   MsgType::Error);
}

// Drops what is not stored and shows the tables as they are on disk. It also serves as the way out
// when a booking is outdated or its number is refused, so it has to work from each of those
// states.
void TInboekenFaktuur2Form::AnnulerenBitBtnClick()
{
    StandaardRegelGemaakt = false;
    BtwRegelGemaakt = false;
    // The flags go down before the tables move, so that handlers called by the refresh do not take
    // it for editing by the user.
    zetVlaggen(false, false);
    OpslaanBezig = false;
    // Read before the undo. The number of a cancelled new booking is not found afterwards, and the
    // form then goes to the last booking.
    const QVariant plek = hoofd().FieldByName(QStringLiteral("Mutatienr"))->Value();
    // The receipts are undone first, while the lines they hang on are still there.
    if (bonnen_)
        bonnen_->Annuleren();
    Hoofddatamodule->Opslag().Annuleren(Lid.lid);
    hoofd().Refresh();
    // a cancelled change stays on its booking
    if (!hoofd().Locate(QStringLiteral("Mutatienr"), plek))
        hoofd().Last();
    regels().Refresh();
    toonModus(false);
    if (hoofd().IsEmpty())
        FaktuurdatummaskEdit->setText(LeegDatum);
    hoofdGewijzigd(nullptr);
    Initbedrag();
    toonBtw(false);
    MutatienrDBEdit->setEnabled(true);
    MutatienrDBEdit->setReadOnly(true);
}

// regelsWissen_ is raised just for the removal itself. Each way out lowers it again, including the
// two catch branches, so that it cannot stay up for a later removal of a single line.
void TInboekenFaktuur2Form::VerwijderenBitBtnClick()
{
    regelsWissen_ = false;
    OpslaanBezig = false;
    toonBtw(false);
    if (hoofd().IsEmpty()) {
        MessageDlg(QStringLiteral("Er zijn geen gegevens ingevoerd"), MsgType::Information);
        return;
    }
    if (MessageDlg(QStringLiteral("Weet U zeker dat u wilt verwijderen ?"), MsgType::Confirmation,
                   Buttons::YesNo) == Button::Yes) {
        regelsWissen_ = true;
        try {
            Hoofddatamodule->Opslag().Verwijderen(Lid.lid);
        } catch (const rix::data::BoekingVerouderd& e) {
            regelsWissen_ = false;
            MessageDlg(e.code(), MsgType::Warning);
            AnnulerenBitBtnClick();
            return;
        } catch (...) {
            // Other errors are passed on to the caller, but not before the flag is down.
            regelsWissen_ = false;
            throw;
        }
        if (bonnen_)
            if (const QString m = bonnen_->Melding(); !m.isEmpty())
                MessageDlg(m, MsgType::Error);
    }
    // After the last booking is gone no row is left to show, so the totals are set to zero
    // directly.
    if (hoofd().IsEmpty()) {
        for (QLineEdit* e : {FaktuurbedragEdit, TotaalregelsbedragEdit, RestBedragEdit})
            e->setText(QStringLiteral("0,00"));
    } else {
        hoofd().Last();
        Initbedrag();
    }
    regelsWissen_ = false;
}

// Raises sluiten_ before anything closes, so that valutaGewijzigd no longer reacts. The selection
// form is hidden here; it ends itself with done as soon as its ToonInvoer returns.
void TInboekenFaktuur2Form::AfsluitenBitBtnClick()
{
    sluiten_ = true;
    if (selectie_)
        selectie_->hide();
    close();
}

// ---------------------------------------------------------------- header fields

void TInboekenFaktuur2Form::MutatienrDBEditExit()
{
    // Only a new booking whose number is still open is checked.
    if (!InvoegModus || MutatienrDBEdit->isReadOnly())
        return;
    const QString tekst = MutatienrDBEdit->text().trimmed();
    if (tekst.isEmpty()) {
        MessageDlg(QStringLiteral("U moet een mutatienr invoeren"), MsgType::Warning);
        focusNaar(MutatienrDBEdit);
        return;
    }
    const int nummer = tekst.toInt();
    // stored now: the module moves cached lines along to a new number
    MutatienrDBEdit->updateRecord();
    // The number is tested together with the journal, year and period of this batch.
    if (!FaktuurOpslag(*Hoofddatamodule, Lid)
             .MutatienrInGebruik(DagboekkodeEdit->text().toInt(), BoekjaarEdit->text().toInt(),
                                 PeriodeEdit->text().toInt(), nummer)) {
        // focusNaar waits for the event loop, so this focus is set after the disabling below has
        // moved it elsewhere. From then on the number is fixed, until a refused store or another
        // button opens it again.
        focusNaar(RelatienummerDBEdit);
        MutatienrDBEdit->setEnabled(false);
        return;
    }
    // Cancel gives up the whole booking; OK goes back to the number.
    if (MessageDlg(QStringLiteral("Volgnummer %1 wordt al keer eerder gebruikt!\rGeef een andere "
                                  "volgnummer op!")
                       .arg(nummer),
                   MsgType::Error, Buttons::OKCancel) == Button::Cancel)
        AnnulerenBitBtnClick();
    else
        focusNaar(MutatienrDBEdit);
}

void TInboekenFaktuur2Form::FaktuurnummerDBEditExit()
{
    if (WijzigModus || !InvoegModus)
        return;
    const QStringList w = FaktuurnummerControle(*Hoofddatamodule->RixDatabase, Lid)
                              .Waarschuwingen(FaktuurnummerDBEdit->text());
    // The warnings are shown one after another, and the focus goes back once after the last.
    for (const QString& t : w)
        MessageDlg(t, MsgType::Warning);
    if (!w.isEmpty())
        focusNaar(FaktuurnummerDBEdit);
}

void TInboekenFaktuur2Form::FaktuurdatummaskEditExit()
{
    // An empty date may be left; the save hands the text to its own check.
    if (FaktuurdatummaskEdit->isEmptyMask())
        return;
    QString t = FaktuurdatummaskEdit->text();
    // The year is at positions 6 to 9. "05-03-    " has blanks there, so the first six characters
    // "05-03-" are joined to the current year and, in 2024, become "05-03-2024".
    if (t.mid(6, 4).trimmed().isEmpty())
        t = t.left(6) + QString::number(rix::sys::Clock::today().year());
    const std::optional<QDate> d = rix::sys::tryStrToDate(t);
    if (!d) {
        // Puts the completed text back, so that the edit shows the same date as the message.
        FaktuurdatummaskEdit->setText(t);
        MessageDlg(rix::dialogs::DatumWeigering(t), MsgType::Error);
        focusNaar(FaktuurdatummaskEdit);
        return;
    }
    FaktuurdatummaskEdit->setText(rix::sys::dateToStr(*d));
    DateTimePicker1->setDate(*d);
    // edit() can refuse, and the field must not be written then. The picker's own handler writes
    // only when the picker has the focus, so it cannot be relied on here.
    if (bewerken() && hoofdDS_->edit())
        hoofd().FieldByName(QStringLiteral("Faktuurdatum"))->SetAsDate(*d);
}

// ---------------------------------------------------------------- VAT

void TInboekenFaktuur2Form::BtwKodeEditEnter()
{
    // The VAT amount is computed from the invoice amount, so that has to be filled in first.
    if (BedragDBEdit->text().trimmed().isEmpty()) {
        MessageDlg(QStringLiteral("Vul eerst een bedrag in!"), MsgType::Warning);
        focusNaar(BedragDBEdit);
    }
}

// Runs at each change of the code, whether typed, set by the F2 search or cleared from code, and
// asks BtwRegel for the description and amount that go with it.
void TInboekenFaktuur2Form::BtwKodeEditChange()
{
    const BtwRegel::Wijziging w = BtwRegel(*Hoofddatamodule->RixDatabase, Lid)
                                      .KodeGewijzigd(BtwKodeEdit->text(), BedragDBEdit->text());
    if (!w.waarschuwing.isEmpty()) {
        MessageDlg(w.waarschuwing, MsgType::Warning);
        // The clear comes straight back into this method with an empty code, and that inner call
        // updates the description. The outer call must stop here, or it would go on with the
        // refused code.
        BtwKodeEdit->clear();
        return;
    }
    BTWOmsEdit->setText(w.omschrijving);
    // Without a computed amount the one in the edit stays.
    if (w.bedrag)
        BTWBedragEdit->setText(*w.bedrag);
}

void TInboekenFaktuur2Form::BtwKodeEditExit()
{
    // With a code filled in, the amount has to be visited, because leaving that edit is what makes
    // the VAT line.
    if (!BtwKodeEdit->text().trimmed().isEmpty())
        focusNaar(BTWBedragEdit);
}

void TInboekenFaktuur2Form::BTWBedragEditExit()
{
    if (!InvoegModus)
        return;
    BtwRegel btw(*Hoofddatamodule->RixDatabase, Lid);
    const std::optional<BtwKode> kode = btw.Kode(BtwKodeEdit->text());
    // An empty or unknown code means no VAT: the edits are wiped and no line is made.
    if (!kode) {
        BTWOmsEdit->clear();
        BTWBedragEdit->clear();
        return;
    }
    if (!Lid.verkoop)
        BTWOmsEdit->setText(kode->omschrijving);
    // An amount the user has wiped is computed again from the code. Text that is no amount counts
    // as zero below.
    if (BTWBedragEdit->text().trimmed().isEmpty())
        BtwKodeEditChange();
    const Money bedrag = rix::sys::parseAmount(BTWBedragEdit->text()).value_or(Money());
    // The flag goes along so that a second visit to this edit can be told from the first;
    // NieuwBitBtnClick lowers it for each booking.
    btw.MaakRegel(hoofd(), regels(), *kode, bedrag, BtwRegelGemaakt);
}

// ---------------------------------------------------------------- grid

void TInboekenFaktuur2Form::DBGridEnter()
{
    if (!bewerken())
        return;
    // The lines split up the invoice amount and the standard line is made from the header, so the
    // grid cannot be entered without it.
    if (hoofd().FieldByName(QStringLiteral("BedragV"))->isEmpty()) {
        MessageDlg(Lid.eerstBedrag, MsgType::Warning);
        focusNaar(BedragDBEdit);
        return;
    }
    if (InvoegModus) {
        // The flag goes up only when Maak reports success, so a failed attempt is repeated at the
        // next visit to the grid.
        if (!StandaardRegelGemaakt &&
            StandaardRegel(*Hoofddatamodule->RixDatabase, Lid)
                .Maak(hoofd(), regels(), BtwKodeEdit->text(), BTWBedragEdit->text()))
            StandaardRegelGemaakt = true;
        // Settles a line that is still being edited before the empty new one is added behind it.
        regels().CheckBrowseMode();
        regels().Append();
    } else {
        regels().First();
    }
    // Applies to a line reached by First; an appended line is in insert state already and can be
    // typed in.
    if (regels().State() == rix::db::DataSetState::Browse && !regels().IsEmpty())
        regels().Edit();
    DBGrid->SetSelectedIndex(1);
}

void TInboekenFaktuur2Form::DBGridColEnter()
{
    const int k = DBGrid->SelectedIndex();
    // The account is checked when the user enters the description, amount or cost centre, columns
    // 3 to 5. An empty account passes here.
    if (k < 3 || k > 5 || !regels().Active() || regels().IsEmpty())
        return;
    const QString rek =
        regels().FieldByName(QStringLiteral("RekeningNummer"))->AsString().trimmed();
    if (rek.isEmpty() ||
        rix::data::Bestaat(*Hoofddatamodule->RixDatabase, QStringLiteral("Grtbkrk"),
                           QStringLiteral("RekeningNummer"), rek))
        return;
    MessageDlg(
        QStringLiteral(
            "Rekeningnummer bestaat niet ! Vul een bestaand rekeningnummer in ! [F2=Zoeken]"),
        MsgType::Warning);
    // Column 1 lies outside the tested range, so the jump back does not bring the warning again.
    DBGrid->SetSelectedIndex(1);
}

// Sets the account and its description together. The column exit handler would fetch the
// description only when the user leaves column 1, which need not happen after a choice from a
// dialog.
void TInboekenFaktuur2Form::zetRekening(const QString& rek)
{
    if (regels().State() == rix::db::DataSetState::Browse)
        regels().Edit();
    regels().FieldByName(QStringLiteral("RekeningNummer"))->SetAsString(rek);
    regels()
        .FieldByName(QStringLiteral("Rekoms"))
        ->SetAsString(rix::data::RekeningOmschrijving(*Hoofddatamodule->RixDatabase, rek));
}

void TInboekenFaktuur2Form::DBGridEditButtonClick()
{
    if (!bewerken())
        return;
    // Column 1 searches an account and column 5 a cost centre. The F2 key in bewerkToets comes
    // through here as well.
    const int k = DBGrid->SelectedIndex();
    if (k == 1) {
        auto* zoek = new TZoekenGrootboekrekeningForm2(this);
        zoek->exec();
        const bool gekozen = zoek->Geselecteerd;
        const QString rek = zoek->Rekeningnummer;
        if (gekozen)
            zetRekening(rek);
    } else if (k == 5) {
        QString result;
        rix::dialogs::ZoekenAlg(
            QStringLiteral("Zoeken kostenplaats"), QStringLiteral("Rix"),
            QStringLiteral("Select Kode, Omschrijving From Kostplts.db Order by omschrijving"), {},
            QStringLiteral("Omschrijving"), QStringLiteral("Kode"),
            regels().FieldByName(QLatin1String(Lid.kostenplaats))->AsString(), QString(),
            {100, 250}, false, result);
        // An empty result means that nothing was chosen; the line keeps its cost centre and is not
        // put into edit.
        if (result.isEmpty())
            return;
        if (regels().State() == rix::db::DataSetState::Browse)
            regels().Edit();
        regels().FieldByName(QLatin1String(Lid.kostenplaats))->SetAsString(result);
    }
}

// ---------------------------------------------------------------- popup menu

void TInboekenFaktuur2Form::PopupMenu1Popup(QWidget* op)
{
    // Remembered for Verwijderen1Click, which runs after the menu is shown and has to know whether
    // the relation or a grid cell was meant.
    popupOp_ = op;
    if (!bewerken()) {
        Nieuwegrootboekrekening1->setEnabled(false);
        Verwijderen1->setEnabled(false);
        return;
    }
    if (op == RelatienummerDBEdit) {
        NieuweRelatie1->setVisible(true);
        N2->setVisible(true);
        Nieuwegrootboekrekening1->setVisible(false);
        N1->setVisible(false);
    } else if (op == DBGrid) {
        NieuweRelatie1->setVisible(false);
        N2->setVisible(false);
        Nieuwegrootboekrekening1->setVisible(true);
        N1->setVisible(true);
        const int k = DBGrid->SelectedIndex();
        Nieuwegrootboekrekening1->setEnabled(k == 1);
        // The line number and the account description, columns 0 and 2, are read-only in the grid
        // and so cannot be emptied from the menu.
        Verwijderen1->setEnabled(k != 0 && k != 2);
    }
}

void TInboekenFaktuur2Form::Nieuwegrootboekrekening1Click()
{
    if (!bewerken() || !regels().Active())
        return;
    if (const std::optional<QString> rek = rix::entry::NieuweGrootboekrekening(this))
        zetRekening(*rek);
}

void TInboekenFaktuur2Form::NieuweRelatie1Click()
{
    if (!bewerken())
        return;
    const std::optional<QString> nr = rix::entry::NieuweRelatie(zijde(), this);
    // Setting the number is handled as an ordinary change: hoofdGewijzigd fetches the name, and
    // relatieGewijzigd the currency.
    if (nr && hoofdDS_->edit())
        hoofd().FieldByName(QLatin1String(Lid.relatieVeld))->SetAsString(*nr);
}

void TInboekenFaktuur2Form::Verwijderen1Click()
{
    if (!bewerken() || OpslaanBezig)
        return;
    if (popupOp_ == RelatienummerDBEdit) {
        if (hoofdDS_->edit())
            hoofd().FieldByName(QLatin1String(Lid.relatieVeld))->Clear();
        return;
    }
    if (popupOp_ != DBGrid || !regels().Active())
        return;
    const int k = DBGrid->SelectedIndex();
    rix::db::Field* veld = DBGrid->SelectedField();
    // The account description follows the account and is not cleared on its own.
    if (!veld || k == 2)
        return;
    if (regels().State() == rix::db::DataSetState::Browse)
        regels().Edit();
    // An amount becomes 0 and stays a number; other fields become empty.
    if (k == 4)
        veld->SetAsFloat(0);
    else
        veld->Clear();
}

// ---------------------------------------------------------------- keys and closing

bool TInboekenFaktuur2Form::eigenToets(QObject* sender, int& key, Qt::KeyboardModifiers)
{
    // The key can come from the grid or from an editor placed inside it, and both count as the
    // grid.
    const bool inGrid =
        sender == DBGrid || (sender && DBGrid->isAncestorOf(qobject_cast<QWidget*>(sender)));
    // F5 is taken only when there are green receipts. The key is set to 0 before the dialog opens,
    // so that it does nothing more afterwards, and true reports it as used.
    if (bonnen_ && inGrid && (key == Qt::Key_F4 || (key == Qt::Key_F5 && GroeneBonnen))) {
        TVEKBonForm* dialoog = key == Qt::Key_F4 ? WitteBonnen : GroeneBonnen;
        key = 0;
        ToonBonnen(dialoog);
        return true;
    }
    return false;
}

// F2 opens the search that belongs to the focused field. A choice is written to the table field or
// the edit, so the same handlers run as after typing.
void TInboekenFaktuur2Form::bewerkToets(QObject* sender, int& key, Qt::KeyboardModifiers)
{
    const bool inGrid =
        sender == DBGrid || (sender && DBGrid->isAncestorOf(qobject_cast<QWidget*>(sender)));
    if (key == Qt::Key_F2) {
        if (sender == RelatienummerDBEdit) {
            key = 0;
            const std::optional<int> nr = rix::entry::ZoekRelatie(zijde(), this);
            if (nr && hoofdDS_->edit())
                hoofd().FieldByName(QLatin1String(Lid.relatieVeld))->SetAsInteger(*nr);
            if (!Lid.verkoop)
                RelatienummerDBEdit->setFocus();
        } else if (inGrid && (DBGrid->SelectedIndex() == 1 ||
                              (!Lid.verkoop && DBGrid->SelectedIndex() == 5))) {
            // F2 on the cost centre works in purchase only; on the account it works on both sides.
            key = 0;
            DBGridEditButtonClick();
        } else if (sender == ValutaDBEdit) {
            key = 0;
            auto* zoek = new TZoekenValutaForm2(this);
            zoek->exec();
            if (zoek->Geselecteerd && hoofdDS_->edit())
                hoofd().FieldByName(QStringLiteral("ValutaKode"))->SetAsInteger(zoek->Valutakode);
            if (!Lid.verkoop)
                ValutaDBEdit->setFocus();
        } else if (sender == BtwKodeEdit) {
            key = 0;
            QString result;
            rix::dialogs::ZoekenAlg(
                QStringLiteral("Zoeken Btwkode"), QStringLiteral("Rix"),
                QStringLiteral("Select Kode, Omschrijving,Percentage,Soort From "
                               "BTWCD.DB Order by Kode"),
                {}, QStringLiteral("Omschrijving"), QStringLiteral("Kode"), BtwKodeEdit->text(),
                QString(), {50, 100, 100, 100}, false, result);
            // setText calls BtwKodeEditChange, which fills in the description and the VAT amount.
            // An empty result leaves the code as it was.
            if (!result.isEmpty())
                BtwKodeEdit->setText(result);
        }
        return;
    }
    // Copies the name of the relation into the description of the booking.
    if (key == Qt::Key_F5 && sender == OmschrijvingDBEdit) {
        key = 0;
        if (hoofdDS_->edit())
            hoofd()
                .FieldByName(QStringLiteral("Omschrijving"))
                ->SetAsString(RelatienaamDBEdit->text());
    }
}

// Gives up the booking first, so that others can take it. The receipt link goes before the tables
// are released, because it works on them, and the form is taken off the data module before it is
// freed.
void TInboekenFaktuur2Form::FormClose(rix::ui::CloseAction& action)
{
    Hoofddatamodule->Opslag().Vrijgeven(Lid.lid);
    sluitBonnen();
    Lid.Registreer(*Hoofddatamodule, nullptr);
    tabellen_.Release();
    action = rix::ui::CloseAction::Free;
}
