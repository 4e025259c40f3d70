/*
 * Shows the ledger mutations of one account between two dates, with their total and its side, and
 * prints them. Typing, the navigation buttons and the account search all change the text of
 * RekeningEdit, and its change handler looks up the account and starts zoekBitBtnClick. That
 * method checks the dates, filters and opens MutatieTabel and fills the total; printing reuses the
 * table and the shown texts. The hidden RekeningnummerDBEdit carries the account number between
 * these steps. A change of the text closes the table, so an open table means that a search has
 * succeeded.
 */
#include "reports/rplggbm.h"

#include "data/globals.h"
#include "data/hoofddm.h"
#include "dialogs/selectieframe.h"
#include "masterdata/masterdata.h"
#include "platform/db/table.h"
#include "platform/sys/clock.h"
#include "platform/sys/formats.h"
#include "platform/ui/application.h"
#include "platform/ui/button.h"
#include "platform/ui/datasource.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/edits.h"
#include "platform/ui/messages.h"
#include "reports/rplggbm_regels.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>

TRgmbForm* RgmbForm = nullptr;

using rix::sys::Money;
using rix::ui::MessageDlg;
using rix::ui::MsgType;

using namespace rix::reports;

using namespace rix::dialogs;

namespace
{

const QString GeenRekening = QStringLiteral("U moet een rekeningnummer invoeren!");

// Fetches the connection from the data module at each call, so the module must exist before the
// first one.
rix::db::Database& db()
{
    return *Hoofddatamodule->RixDatabase;
}

} // namespace

TRgmbForm::TRgmbForm(QWidget* parent) : rix::ui::Form(parent)
{
    setWindowTitle(QStringLiteral("Raadplegen grootboek mutatie bestand"));
    setProperty("helpContext", 88);
    setDefaultCloseAction(rix::ui::CloseAction::Free);
    DatumVelden = new DatumVeldGedrag(this);
    auto* hoofd = new QVBoxLayout(this);

    auto* zoekPanel = new QGridLayout;
    FirstBitBtn = rix::ui::button(this, "FirstBitBtn", {});
    VorigeBitBtn = rix::ui::button(this, "VorigeBitBtn", {});
    VolgendeBitBtn = rix::ui::button(this, "VolgendeBitBtn", {});
    LastBitBtn = rix::ui::button(this, "LastBitBtn", {});
    // The icons go to the buttons by position, so this order has to match the button list in the
    // loop below: first, previous, next, last.
    const QStyle::StandardPixmap beelden[] = {
        QStyle::SP_MediaSkipBackward, QStyle::SP_MediaSeekBackward, QStyle::SP_MediaSeekForward,
        QStyle::SP_MediaSkipForward};
    auto* navigatie = new QHBoxLayout;
    int i = 0;
    for (QPushButton* b : {FirstBitBtn, VorigeBitBtn, VolgendeBitBtn, LastBitBtn}) {
        b->setIcon(style()->standardIcon(beelden[i++]));
        navigatie->addWidget(b);
    }
    zoekPanel->addLayout(navigatie, 0, 0, 1, 3);
    RekeningEdit = new QLineEdit(this);
    RekeningEdit->setObjectName(QStringLiteral("RekeningEdit"));
    RekeningEdit->setMaxLength(8);
    rix::ui::setKeyFilter(RekeningEdit, rix::ui::KeyFilter::Digits);
    SpeedButton2 = new QToolButton(this);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setText(QStringLiteral("..."));
    OmschrijvingEdit = new QLineEdit(this);
    OmschrijvingEdit->setObjectName(QStringLiteral("OmschrijvingEdit"));
    OmschrijvingEdit->setReadOnly(true);
    OmschrijvingEdit->setFocusPolicy(Qt::NoFocus);
    // Never shown: it keeps the number found for the typed text. The search, the print heading and
    // KeuzeMogelijk read the account here and not from RekeningEdit, whose text may differ from
    // the number found.
    RekeningnummerDBEdit = new QLineEdit(this);
    RekeningnummerDBEdit->setObjectName(QStringLiteral("RekeningnummerDBEdit"));
    RekeningnummerDBEdit->hide();
    zoekPanel->addWidget(new QLabel(QStringLiteral("Reknr."), this), 1, 0);
    zoekPanel->addWidget(RekeningEdit, 1, 1);
    zoekPanel->addWidget(SpeedButton2, 1, 2);
    zoekPanel->addWidget(OmschrijvingEdit, 1, 3);
    DateEdit = new rix::ui::DateEdit(this);
    DateEdit->setObjectName(QStringLiteral("DateEdit"));
    TMDateEdit = new rix::ui::DateEdit(this);
    TMDateEdit->setObjectName(QStringLiteral("TMDateEdit"));
    for (rix::ui::DateEdit* d : {DateEdit, TMDateEdit}) {
        DatumVelden->voegToe(d, OngeldigeDatum::LeegMaken);
        rix::ui::setKeyFilter(d, rix::ui::KeyFilter::DigitsAndDot);
    }
    zoekPanel->addWidget(new QLabel(QStringLiteral("Vanaf datum"), this), 2, 0);
    zoekPanel->addWidget(DateEdit, 2, 1);
    zoekPanel->addWidget(new QLabel(QStringLiteral("Tot en met datum"), this), 3, 0);
    zoekPanel->addWidget(TMDateEdit, 3, 1);
    auto* keuze = new QGroupBox(QStringLiteral("Keuze"), this);
    auto* keuzeLayout = new QVBoxLayout(keuze);
    RadioButton1 = new QRadioButton(QStringLiteral("Alle mutaties"), keuze);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton1->setChecked(true);
    RadioButton2 = new QRadioButton(QStringLiteral("Alleen totaal"), keuze);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    keuzeLayout->addWidget(RadioButton1);
    keuzeLayout->addWidget(RadioButton2);
    zoekPanel->addWidget(keuze, 2, 3, 2, 1);
    hoofd->addLayout(zoekPanel);

    auto* knoppen = new QHBoxLayout;
    zoekBitBtn = rix::ui::button(this, "zoekBitBtn", QStringLiteral("&OK"));
    PrintBitBtn = rix::ui::button(this, "PrintBitBtn", QStringLiteral("&Print"));
    AfsluitenBitBtn = rix::ui::button(this, "AfsluitenBitBtn", QStringLiteral("Af&sluiten"));
    // Enter on a focused button of this window presses it.
    for (QPushButton* b : {FirstBitBtn, VorigeBitBtn, VolgendeBitBtn, LastBitBtn, zoekBitBtn,
                           PrintBitBtn, AfsluitenBitBtn})
        b->setAutoDefault(true);
    knoppen->addStretch();
    for (QPushButton* b : {zoekBitBtn, PrintBitBtn, AfsluitenBitBtn})
        knoppen->addWidget(b);
    hoofd->addLayout(knoppen);

    MutatieTabel = new rix::db::Table(Hoofddatamodule->RixDatabase, QStringLiteral("gmmut"), this);
    MutatieTabel->SetName(QStringLiteral("MutatieTabel"));
    MutatieTabel->SetRecordLocks(false);
    // Debet and Credit are no columns of gmmut; they are calculated per row so that the grid can
    // show one amount in two places.
    MutatieTabel->AddCalculatedField(rix::db::moneyField(QStringLiteral("Debet")));
    MutatieTabel->AddCalculatedField(rix::db::moneyField(QStringLiteral("Credit")));
    // A row of type "D" with 125.00 in BedragNL gets 125.00 in Debet; with any other type the
    // amount goes to Credit. The other field is not set here.
    MutatieTabel->OnCalcFields = [](rix::db::DataSet& d) {
        const bool debet = d.FieldByName(QStringLiteral("Type"))->AsString() == QLatin1String("D");
        d.FieldByName(debet ? QStringLiteral("Debet") : QStringLiteral("Credit"))
            ->SetValue(d.FieldByName(QStringLiteral("BedragNL"))->Value());
    };
    // The formats are set after each opening, when the fields can be found by name. For variants
    // "1" and "7" the Aantal field holds a number to be read as a code, so it is shown without
    // decimals.
    MutatieTabel->AfterOpen = [](rix::db::DataSet& d) {
        for (const char* veld : {"BedragNL", "Debet", "Credit"})
            d.FieldByName(QLatin1String(veld))->DisplayFormat = QStringLiteral("0.00");
        if (VariantKode == QLatin1String("1") || VariantKode == QLatin1String("7"))
            d.FieldByName(QStringLiteral("Aantal"))->DisplayFormat = QStringLiteral("#0");
    };
    MutatieDS = new rix::ui::DataSource(MutatieTabel, this);

    // The grid sits in a widget of its own, so that "Alleen totaal" can hide it while the total
    // line below stays visible.
    Lijst = new QWidget(this);
    auto* lijstLayout = new QVBoxLayout(Lijst);
    lijstLayout->setContentsMargins(0, 0, 0, 0);
    DBGrid1 = new rix::ui::DBGrid(Lijst);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(MutatieDS);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    const bool zendNummer = VariantKode == QLatin1String("1") || VariantKode == QLatin1String("7");
    DBGrid1->setColumns({{QStringLiteral("Boekstukdatum"), QStringLiteral("Datum")},
                         {QStringLiteral("Boeksoort"), QStringLiteral("Soort")},
                         {QStringLiteral("Boekstuknr"), QStringLiteral("Nummer")},
                         {QStringLiteral("Omschrijving"), QStringLiteral("Omschrijving"), 180},
                         {QStringLiteral("Periode"), QStringLiteral("Periode")},
                         {QStringLiteral("Boekjaar"), QStringLiteral("Jaar")},
                         {QStringLiteral("Dagboekkode"), QStringLiteral("Dagboek")},
                         {QStringLiteral("Aantal"),
                          zendNummer ? QStringLiteral("Zend. Nr.") : QStringLiteral("Aantal")},
                         {QStringLiteral("Debet"), QStringLiteral("Debet")},
                         {QStringLiteral("Credit"), QStringLiteral("Credit")}});
    // Counted from 0, columns 8 and 9 are Debet and Credit, which get a light yellow background. A
    // column added before them moves this limit.
    DBGrid1->OnDrawCell = [](const rix::ui::GridRow&, int kolom, bool, rix::ui::CellColors& c) {
        if (kolom >= 8)
            c.background = QColor(255, 255, 192);
    };
    lijstLayout->addWidget(DBGrid1);
    hoofd->addWidget(Lijst, 1);

    auto* totaal = new QHBoxLayout;
    totaal->addStretch();
    totaal->addWidget(new QLabel(QStringLiteral("Totaalbedrag"), this));
    TotaalEdit = new QLineEdit(QStringLiteral("0,00"), this);
    TotaalEdit->setObjectName(QStringLiteral("TotaalEdit"));
    TotaalEdit->setReadOnly(true);
    TotaalEdit->setAlignment(Qt::AlignRight);
    TotaalEdit->setFocusPolicy(Qt::NoFocus);
    ZijdeLabel = new QLabel(this);
    ZijdeLabel->setObjectName(QStringLiteral("ZijdeLabel"));
    totaal->addWidget(TotaalEdit);
    totaal->addWidget(ZijdeLabel);
    hoofd->addLayout(totaal);

    // Takes QAbstractButton so that push buttons, the tool button and the radio buttons can share
    // it. The radio buttons were checked before this point, and setChecked emits no clicked signal
    // anyway, so building the form starts no search.
    auto klik = [this](QAbstractButton* b, void (TRgmbForm::*handler)()) {
        connect(b, &QAbstractButton::clicked, this, [this, b, handler] {
            rix::ui::guarded(b, [this, handler] { (this->*handler)(); });
        });
    };
    klik(zoekBitBtn, &TRgmbForm::zoekBitBtnClick);
    klik(PrintBitBtn, &TRgmbForm::PrintBitBtnClick);
    klik(FirstBitBtn, &TRgmbForm::FirstBitBtnClick);
    klik(VorigeBitBtn, &TRgmbForm::VorigeBitBtnClick);
    klik(VolgendeBitBtn, &TRgmbForm::VolgendeBitBtnClick);
    klik(LastBitBtn, &TRgmbForm::LastBitBtnClick);
    klik(SpeedButton2, &TRgmbForm::SpeedButton2Click);
    klik(RadioButton1, &TRgmbForm::RadioButton1Click);
    klik(RadioButton2, &TRgmbForm::RadioButton2Click);
    connect(AfsluitenBitBtn, &QPushButton::clicked, this, [this] { close(); });
    connect(RekeningEdit, &QLineEdit::textChanged, this,
            [this] { rix::ui::guarded(RekeningEdit, [this] { RekeningEditChange(); }); });
    // Comes last because it fills the date fields and works through DatumVelden, which must all
    // exist by now.
    FormCreate();
}

TRgmbForm::~TRgmbForm() = default;

// Starts with the widest useful period: from the oldest document date up to today. Without
// mutations MIN gives null, no valid date comes out of it, and DateEdit is not filled; a search
// then first asks for a date.
void TRgmbForm::FormCreate()
{
    const QVariant laagste =
        db().SelectValue(QStringLiteral("SELECT MIN(\"Boekstukdatum\") AS Laagste FROM \"gmmut\""));
    const QDate van = rix::sys::isoToDate(laagste.toString());
    if (van.isValid())
        DateEdit->setDate(van);
    DatumVelden->Change(DateEdit);
    TMDateEdit->setDate(rix::sys::Clock::today());
}

// Runs at every change of the text, whether typed or set by code. The table is closed first, so
// that rows of the previous account never stay beside a new number, also when no account is found.
void TRgmbForm::RekeningEditChange()
{
    MutatieTabel->Close();
    TotaalEdit->setText(QStringLiteral("0"));
    const QString getypt = RekeningEdit->text();
    if (getypt.isEmpty()) {
        OmschrijvingEdit->clear();
        return;
    }
    const QString gevonden = GevondenRekening(db(), getypt);
    // Without a match the typed text itself is kept as the account, so the OK button can still
    // search for it.
    RekeningnummerDBEdit->setText(gevonden.isEmpty() ? getypt : gevonden);
    if (gevonden.isEmpty()) {
        OmschrijvingEdit->clear();
        return;
    }
    OmschrijvingEdit->setText(
        db().SelectValue(QStringLiteral("SELECT \"Omschrijving\" AS Oms FROM \"Grtbkrk\" WHERE "
                                        "\"RekeningNummer\" = ?"),
                         {gevonden})
            .toString());
    // The search may move the focus to the grid or to a date field. The two steps after it bring
    // the cursor back behind the last digit, so that typing can go on.
    zoekBitBtnClick();
    RekeningEdit->setFocus();
    RekeningEdit->setCursorPosition(int(RekeningEdit->text().size()));
}

// Every check returns before the table and the total are touched. A refused search thus leaves a
// closed table closed, which PrintBitBtnClick relies on, and leaves an open one with its earlier
// rows.
void TRgmbForm::zoekBitBtnClick()
{
    if (VeldLeeg(DateEdit->text(), VeldSoort::Datum)) {
        MessageDlg(QStringLiteral("U moet een datum opgeven!"), MsgType::Information);
        DateEdit->setFocus();
        return;
    }
    const QString rekening = RekeningnummerDBEdit->text();
    if (rekening.isEmpty()) {
        MessageDlg(GeenRekening, MsgType::Information);
        RekeningEdit->setFocus();
        return;
    }
    // A to-date that is empty or no date cannot narrow anything.
    const QDate van = VeldWaarde(DateEdit->text(), VeldSoort::Datum).toDate();
    const QDate tot = VeldWaarde(TMDateEdit->text(), VeldSoort::Datum).toDate();
    // The empty from-date was caught above; this catches text that is no date. The to-date has no
    // check of its own for being empty and is refused here in both cases.
    if (!van.isValid()) {
        Weigeren(DateEdit);
        return;
    }
    if (!tot.isValid()) {
        Weigeren(TMDateEdit);
        return;
    }
    // The filter and the total get the same account and dates, so the amount belongs to the rows
    // in the grid. The total is asked from the database and not added up from the table, and does
    // not depend on the grid being shown.
    MutatieTabel->SetFilter(MutatiesVanRekening(rekening, van, tot));
    MutatieTabel->SetFiltered(true);
    // An open table is read again under the new filter. This happens when only the dates changed,
    // since a change of the account has closed it.
    if (MutatieTabel->Active())
        MutatieTabel->Refresh();
    else
        MutatieTabel->Open();
    const TotaalWeergave w = Weergave(MutatieTotaal(db(), rekening, van, tot));
    TotaalEdit->setText(w.bedrag);
    ZijdeLabel->setText(w.zijde);
    MutatieTabel->First();
    // With "Alleen totaal" the grid is hidden and the focus stays where it was.
    if (DBGrid1->isVisible())
        DBGrid1->setFocus();
}

// Checks what both radio buttons need before they change the window. The to-date is left to the
// search that follows.
bool TRgmbForm::KeuzeMogelijk()
{
    if (RekeningnummerDBEdit->text().isEmpty()) {
        MessageDlg(GeenRekening, MsgType::Information);
        RekeningEdit->setFocus();
        return false;
    }
    if (VeldLeeg(DateEdit->text(), VeldSoort::Datum)) {
        MessageDlg(QStringLiteral("U moet datum opgeven!"), MsgType::Information);
        DateEdit->setFocus();
        return false;
    }
    return true;
}

// The list is shown before the search, because the search gives the focus only to a visible grid.
void TRgmbForm::RadioButton1Click()
{
    if (!KeuzeMogelijk())
        return;
    Lijst->show();
    adjustSize();
    zoekBitBtnClick();
}

// Hides the rows but still runs the full search, so the table is open and can be printed as well.
void TRgmbForm::RadioButton2Click()
{
    if (!KeuzeMogelijk())
        return;
    Lijst->hide();
    adjustSize();
    zoekBitBtnClick();
}

// Changing the text runs RekeningEditChange directly, so the whole lookup and search happen inside
// this call, with the button disabled meanwhile. If the text is already equal to the new number,
// Qt sends no change signal and no search follows.
void TRgmbForm::Navigeer(QPushButton* knop, const QString& rekening, bool focusTerug)
{
    knop->setEnabled(false);
    // Enables the button again on leaving the method, also when an exception passes through.
    struct Weer {
        QPushButton* k;
        ~Weer() { k->setEnabled(true); }
    } weer{knop};
    RekeningEdit->setText(rekening);
    // Disabling a button takes the focus away from it; for previous and next the focus goes to the
    // account field, where the arrow keys can continue the stepping.
    if (focusTerug)
        RekeningEdit->setFocus();
}

void TRgmbForm::FirstBitBtnClick()
{
    Navigeer(FirstBitBtn, RekeningNavigatie(db()).eerste(), false);
}

// Steps from the number found for the typed text, not from the text itself. VolgendeBitBtnClick
// does the same in the other direction.
void TRgmbForm::VorigeBitBtnClick()
{
    Navigeer(VorigeBitBtn,
             RekeningNavigatie(db()).vorige(GevondenRekening(db(), RekeningEdit->text())), true);
}

void TRgmbForm::VolgendeBitBtnClick()
{
    Navigeer(VolgendeBitBtn,
             RekeningNavigatie(db()).volgende(GevondenRekening(db(), RekeningEdit->text())), true);
}

void TRgmbForm::LastBitBtnClick()
{
    Navigeer(LastBitBtn, RekeningNavigatie(db()).laatste(), false);
}

void TRgmbForm::SpeedButton2Click()
{
    auto* zoeken = new TZoekenGrootboekrekeningForm2(this);
    zoeken->exec();
    // Filling the field is enough: its change handler looks up the account and searches.
    if (zoeken->Geselecteerd)
        RekeningEdit->setText(zoeken->Rekeningnummer);
}

void TRgmbForm::PrintBitBtnClick()
{
    // A closed table means there is no valid search yet, so one is tried. If it is refused the
    // table is still closed, and nothing is printed.
    if (!MutatieTabel->Active())
        zoekBitBtnClick();
    if (!MutatieTabel->Active())
        return;
    MutatieLijstKop kop;
    kop.rekening = RekeningnummerDBEdit->text();
    kop.omschrijving = OmschrijvingEdit->text();
    kop.vanafDatum = DateEdit->text();
    kop.moment = rix::sys::Clock::now();
    // Side and amount are taken from the window, so the paper shows the same total as the screen.
    kop.totaal = {ZijdeLabel->text(), TotaalEdit->text()};
    kop.zendNummer = VariantKode == QLatin1String("1") || VariantKode == QLatin1String("7");
    // The list is made from the very table the grid displays. The grid is detached meanwhile, and
    // the table is put on its first row before the grid follows it again.
    MutatieTabel->DisableControls();
    const rix::report::PageDocument doc = GrootboekMutatieLijst(*MutatieTabel, kop);
    MutatieTabel->First();
    MutatieTabel->EnableControls();
    Afdrukken(doc, FinancieleGroep);
}

void TRgmbForm::FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift)
{
    // T chooses the total and A all mutations, wherever the focus is. This takes no input from the
    // account and date fields, as their key filters leave out letters.
    if (key == Qt::Key_T || key == Qt::Key_A) {
        QRadioButton* keuze = key == Qt::Key_T ? RadioButton2 : RadioButton1;
        key = 0;
        // setChecked sends no clicked signal, so the handler is called here directly.
        keuze->setChecked(true);
        if (keuze == RadioButton2)
            RadioButton2Click();
        else
            RadioButton1Click();
        return;
    }
    // The keys below have their special meaning only in the three input fields. Elsewhere, such as
    // in the grid, the arrows and Enter go to the base form.
    if (sender != RekeningEdit && sender != DateEdit && sender != TMDateEdit) {
        rix::ui::Form::FormKeyDown(sender, key, shift);
        return;
    }
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        zoekBitBtnClick();
        break;
    // Left and Right jump to the first and last account, Up and Down step to the previous and next
    // one. In these fields Left and Right therefore do not move the text cursor.
    case Qt::Key_Left:
        FirstBitBtnClick();
        break;
    case Qt::Key_Up:
        VorigeBitBtnClick();
        break;
    case Qt::Key_Right:
        LastBitBtnClick();
        break;
    case Qt::Key_Down:
        VolgendeBitBtnClick();
        break;
    case Qt::Key_F2:
        SpeedButton2Click();
        break;
    default:
        rix::ui::Form::FormKeyDown(sender, key, shift);
        return;
    }
    // Reached only for a key handled above; 0 marks it as used. The default branch returns
    // earlier, so that other keys keep their value.
    key = 0;
}

// Takes the filter off and closes the table before the form is freed.
void TRgmbForm::FormClose(rix::ui::CloseAction& action)
{
    MutatieTabel->SetFilter({});
    MutatieTabel->SetFiltered(false);
    MutatieTabel->Close();
    action = rix::ui::CloseAction::Free;
}
