/*
 * Drives the screen on which a booking, one header record with its lines, is entered, changed,
 * deleted and saved; the RegelInvoerOpzet passed in decides which tables, columns and options are
 * used. Grid and number box events arrive through the handlers hooked up in the constructor, and
 * the column checks and cursor jumps come together in DrawDBGridColEnter. The mode flags (new,
 * change or neither) steer what typing, keys and menus may do, while bedragen_ holds the line
 * amounts behind the totals. FormCreate must run after construction to register the screen and
 * fill it. Saving posts the pending edits, checks the lines and then hands the booking to the
 * storage object; closing releases it there and withdraws the registration.
 */
#include "entry/inbregel2.h"

#include "data/boekingopslag.h"
#include "data/hoofddm.h"
#include "data/invoerstatus.h"
#include "data/opzoeken.h"
#include "dialogs/zknalg.h"
#include "entry/faktuurovername.h"
#include "entry/inbregel1.h"
#include "entry/stamdialogen.h"
#include "entry/zknfakt.h"
#include "entry/zknfdeb.h"
#include "masterdata/masterdata.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/table.h"
#include "platform/sys/formats.h"
#include "platform/ui/application.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/edits.h"
#include "platform/ui/messages.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

using namespace rix::entry;

using rix::data::InvoerLid;
using rix::data::Zijde;
using rix::sys::Money;
using rix::ui::MessageDlg;
using rix::ui::MsgType;
namespace RegelKolom = rix::entry::RegelKolom;

namespace
{

rix::data::BoekingOpslag& opslag()
{
    return Hoofddatamodule->Opslag();
}

// A lid other than Memoriaal gets the general batch table, the same two-way split that registreer
// makes.
rix::db::Table& batch(InvoerLid lid)
{
    return lid == InvoerLid::Memoriaal ? *Hoofddatamodule->InbMemperdagboektabel
                                       : *Hoofddatamodule->InbAlgemeenperdagboektabel;
}

// What ClearAlignEdits puts in the total boxes when there is nothing to add up.
const QString nulTekst = QStringLiteral("0,00");

// Works from the parameter and not from opzet_, because the result goes to the base class
// constructor, which runs before the form's own members exist.
rix::dialogs::KopRegelsInstelling instelling(const RegelInvoerOpzet& opzet)
{
    rix::dialogs::KopRegelsInstelling i;
    i.caption = opzet.caption;
    i.nieuwNaam = opzet.nieuwNaam;
    i.wijzigNaam = opzet.wijzigNaam;
    i.knopHints = true;
    return i;
}

} // namespace

// The column left last is kept in the caller's int when a pointer is given, so that int has to
// outlive the form; with a null pointer the form uses its own eigenVorigeKolom_. The grid's
// OnColExit writes it and DrawDBGridColEnter reads it.
TInboekenRegel2Form::TInboekenRegel2Form(const RegelInvoerOpzet& opzet, TInboekenRegel1Form* keuze,
                                         int* vorigeKolom, QWidget* parent)
    : TKopRegelsInvoerForm(instelling(opzet), parent), opzet_(opzet), keuze_(keuze),
      controle_(*Hoofddatamodule, opzet.kolomOpzet),
      vorigeKolom_(vorigeKolom ? vorigeKolom : &eigenVorigeKolom_)
{
    // Both data sources have to exist before bouwScherm, which gives hoofdDS_ to the navigator and
    // RegelsDS to the grid.
    hoofdDS_ = new rix::ui::DataSource(&hoofd(), this);
    RegelsDS = new rix::ui::DataSource(&regels(), this);
    bouwScherm();
    zetBewerkDelen(DrawDBGrid);

    // ---- events
    DrawDBGrid->OnColEnter = [this] { DrawDBGridColEnter(); };
    // Remembers the column being left, so that the checks in DrawDBGridColEnter know where the
    // cursor came from.
    DrawDBGrid->OnColExit = [this] {
        *vorigeKolom_ = DrawDBGrid->SelectedIndex();
        DrawDBGrid->viewport()->update();
    };
    DrawDBGrid->OnCellClick = [this](int k) { DrawDBGridCellClick(k); };
    DrawDBGrid->OnEditButtonClick = [this] { DrawDBGridEditButtonClick(); };
    DrawDBGrid->OnKeyDown = [this](int& key, Qt::KeyboardModifiers s) {
        DrawDBGridKeyDown(key, s);
    };
    DrawDBGrid->OnKeyPress = [this](QChar& c) { DrawDBGridKeyPress(c); };
    DrawDBGrid->OnDrawCell = [this](const rix::ui::GridRow& rij, int k, bool gekozen,
                                    rix::ui::CellColors& kleur) {
        // Grid keeps the colours as they came in, Teal and LichtGeel change the background alone,
        // and Venster goes on to the row highlight below.
        switch (celKleur(k, rij)) {
        case rix::entry::CelKleur::Grid:
            return;
        case rix::entry::CelKleur::Teal:
            kleur.background = QColor(0, 128, 128);
            return;
        case rix::entry::CelKleur::LichtGeel:
            kleur.background = QColor(255, 255, 128);
            return;
        case rix::entry::CelKleur::Venster:
            break;
        }
        // The highlight needs both conditions: the cell is selected and its line number equals the
        // shared current line number. A selected cell on another line gets the plain window
        // colour.
        const bool huidig = rij.value(QStringLiteral("Afschriftvolgnr")).toInt() ==
                            rix::data::invoerStatus().HuidigeRegelnummer;
        kleur.background =
            gekozen && huidig ? QColor(189, 189, 255) : palette().color(QPalette::Base);
        kleur.font = palette().color(QPalette::Text);
    };
    popupOp(
        DrawDBGrid, PopupMenuGrid, [this] { PopupMenuGridPopup(); }, DrawDBGrid->viewport());
    connect(ZoekEdit, &QLineEdit::textChanged, this,
            [this] { rix::ui::guarded(ZoekEdit, [this] { ZoekEditChange(); }); });
    bijVerlaten(ZoekEdit, [this] { ZoekEditExit(); });
    bijBinnenkomen(
        DrawDBGrid, [this] { DrawDBGridEnter(); }, true);
    bijVerlaten(DrawDBGrid, [this] { DrawDBGridExit(); });
    connect(hoofdDS_, &rix::ui::DataSource::recordChanged, this, [this] { toonVolgnr(); });
    connect(RegelsDS, &rix::ui::DataSource::recordChanged, this, [this] { toonInformatie(); });
    connect(RegelsDS, &rix::ui::DataSource::fieldChanged, this, [this] { toonInformatie(); });
    // Whichever navigator button was pressed, the header is read again and the number box follows
    // it, unless toonVolgnr finds the user typing a search there.
    DBNavigator1->OnClick = [this](rix::ui::DBNavigator::NavigateBtn) {
        hoofd().Refresh();
        toonVolgnr();
    };
}

void TInboekenRegel2Form::bouwScherm()
{
    const RegelInvoerOpzet& opzet = opzet_;
    // ---- header
    kop_ = new QGridLayout;
    DagboekKodeEdit = alleenLezen(this, "DagboekKodeEdit");
    DagboekOmschrijvingEdit = alleenLezen(this, "DagboekOmschrijvingEdit");
    BoekjaarEdit = alleenLezen(this, "BoekjaarEdit");
    PeriodeEdit = alleenLezen(this, "PeriodeEdit");
    ZoekEdit = new QLineEdit(this);
    ZoekEdit->setObjectName(QStringLiteral("ZoekEdit"));
    rix::ui::setKeyFilter(ZoekEdit, rix::ui::KeyFilter::DigitsAndDot);
    kop_->addWidget(new QLabel(QStringLiteral("Dagboek"), this), 0, 0);
    kop_->addWidget(DagboekKodeEdit, 0, 1);
    kop_->addWidget(DagboekOmschrijvingEdit, 0, 2, 1, 2);
    kop_->addWidget(new QLabel(QStringLiteral("Boekjaar"), this), 1, 0);
    kop_->addWidget(BoekjaarEdit, 1, 1);
    kop_->addWidget(new QLabel(QStringLiteral("Periode"), this), 1, 2);
    kop_->addWidget(PeriodeEdit, 1, 3);
    kop_->addWidget(new QLabel(QStringLiteral("Volgnr"), this), 2, 0);
    kop_->addWidget(ZoekEdit, 2, 1);
    kop_->addWidget(maakNavigator(hoofdDS_), 2, 2, 1, 2);
    for (QLineEdit* e : {DagboekKodeEdit, BoekjaarEdit, PeriodeEdit, ZoekEdit})
        e->setMaximumWidth(90);
    // The header fields occupy columns 0 to 3, so a stretch on the empty column 7 takes up the
    // spare width and keeps the fields together on the left.
    kop_->setColumnStretch(7, 1);

    // ---- grid
    DrawDBGrid = new rix::ui::DBGrid(this);
    DrawDBGrid->setObjectName(QStringLiteral("DrawDBGrid"));
    DrawDBGrid->setDataSource(RegelsDS);
    DrawDBGrid->setColumns(opzet.kolommen);
    // every title readable
    for (int i = 0; i < int(opzet.kolommen.size()); ++i)
        DrawDBGrid->setColumnWidth(i, std::max(DrawDBGrid->columnWidth(i),
                                               DrawDBGrid->horizontalHeader()->sectionSizeHint(i)));
    PopupMenuGrid = new QMenu(this);
    PopupMenuGrid->setObjectName(QStringLiteral("PopupMenuGrid"));
    Nieuwegrootboekrekening1 = popupItem(PopupMenuGrid, "Nieuwegrootboekrekening1",
                                         QStringLiteral("Nieuwe grootboekrekening"), DrawDBGrid,
                                         [this] { Nieuwegrootboekrekening1Click(); });
    Leegmaken1 = popupItem(PopupMenuGrid, "Leegmaken1", QStringLiteral("Verwijderen"), DrawDBGrid,
                           [this] { Leegmaken1Click(); });

    // ---- information of the current line
    InformatiePanel = new QWidget(this);
    InformatiePanel->setObjectName(QStringLiteral("InformatiePanel"));
    auto* info = new QFormLayout(InformatiePanel);
    info->setContentsMargins(0, 0, 0, 0);
    RekeningInfoLabel = infoLabel(InformatiePanel, "RekeningInfoLabel");
    info->addRow(QStringLiteral("Rekeningnummer"), RekeningInfoLabel);
    relatieRij_ = new QHBoxLayout;
    info->addRow(QStringLiteral("Debiteur / Crediteur"), relatieRij_);
    ValutaInfoLabel = infoLabel(InformatiePanel, "ValutaInfoLabel");
    info->addRow(QStringLiteral("Valuta / Koers / Per"), ValutaInfoLabel);
    KostenplaatsInfoLabel = infoLabel(InformatiePanel, "KostenplaatsInfoLabel");
    info->addRow(QStringLiteral("Kostenplaats"), KostenplaatsInfoLabel);
    BtwInfoLabel = infoLabel(InformatiePanel, "BtwInfoLabel");
    info->addRow(QStringLiteral("BTW"), BtwInfoLabel);

    // ---- totals
    totalen_ = new QFormLayout;
    // One index ties together a total's box, its title and, in Berekentotaal, the side it adds up,
    // so the three arrays in the setup must keep the same order.
    for (int i : {0, 1}) {
        totaal_[i] = alleenLezen(this, opzet.totaalNaam[i], true);
        totalen_->addRow(QString::fromLatin1(opzet.totaalTitel[i]), totaal_[i]);
    }
    VerschilAlignEdit = alleenLezen(this, "VerschilAlignEdit", true);
    totalen_->addRow(QStringLiteral("Verschil"), VerschilAlignEdit);

    // ---- buttons
    QHBoxLayout* knoppen = maakKnoppen();
    auto* onder = new QHBoxLayout;
    onder->addWidget(InformatiePanel, 1);
    onder->addLayout(totalen_);
    auto* hoofdLayout = new QVBoxLayout(this);
    hoofdLayout->addLayout(kop_);
    hoofdLayout->addWidget(DrawDBGrid, 1);
    hoofdLayout->addLayout(onder);
    hoofdLayout->addLayout(knoppen);
}

// registreer goes through Hoofddatamodule, so the test is needed for the case that the data module
// is already gone when the form is destroyed.
TInboekenRegel2Form::~TInboekenRegel2Form()
{
    if (Hoofddatamodule)
        registreer(nullptr);
}

void TInboekenRegel2Form::FormCreate()
{
    registreer(this);
    // amounts as money, rates with five decimals
    for (const char* n :
         {opzet_.kolomOpzet.bedrag[0], opzet_.kolomOpzet.bedrag[1], "BtwBedrag", "Koers"})
        if (rix::db::Field* f = regels().FindField(QLatin1String(n)))
            f->DisplayFormat = QLatin1String(qstrcmp(n, "Koers") == 0 ? "0.00000" : "0.00");
    // The chooser's day book is filled in first and the batch record, when there is one,
    // overwrites the code. The description comes from the chooser alone, so without a chooser that
    // box stays empty.
    if (keuze_) {
        DagboekKodeEdit->setText(QString::number(keuze_->GekozenDagboekkode));
        DagboekOmschrijvingEdit->setText(keuze_->GekozenDagboekOmschrijving);
    }
    rix::db::Table& b = batch(opzet_.kolomOpzet.lid);
    if (b.Active() && !b.IsEmpty()) {
        DagboekKodeEdit->setText(b.FieldByName(QStringLiteral("Dagboekkode"))->AsString());
        BoekjaarEdit->setText(b.FieldByName(QStringLiteral("Boekjaar"))->AsString());
        PeriodeEdit->setText(b.FieldByName(QStringLiteral("Periode"))->AsString());
    }
    // The screen opens in neither new nor change mode. The flags are set before the number is
    // shown because toonVolgnr looks at them.
    zetInvoerModus(false, false);
    RijGewisseld = false;
    rix::data::invoerStatus().FaktnrGewijzigd = false;
    Initbedrag();
    toonVolgnr();
    toonInformatie();
}

// Passing nullptr withdraws the registration. Closing and destruction both do so, so that the data
// module does not keep a pointer to a form that no longer exists.
void TInboekenRegel2Form::registreer(rix::data::RegelInvoerScherm* scherm)
{
    if (opzet_.kolomOpzet.lid == InvoerLid::Memoriaal)
        Hoofddatamodule->RegistreerMemInvoer(scherm);
    else
        Hoofddatamodule->RegistreerAlgemeenInvoer(scherm);
}

rix::db::Table& TInboekenRegel2Form::hoofd() const
{
    return opslag().Hoofd(opzet_.kolomOpzet.lid);
}

rix::db::Table& TInboekenRegel2Form::regels() const
{
    return opslag().Regels(opzet_.kolomOpzet.lid);
}

rix::ui::Column TInboekenRegel2Form::gridKolom(const char* veld, const char* titel, int breedte,
                                               bool zoekKnop)
{
    rix::ui::Column c{QString::fromLatin1(veld), QString::fromLatin1(titel), breedte};
    c.EllipsisButton = zoekKnop;
    return c;
}

// Read-only alone would still let Tab stop here; without focus the keyboard passes these boxes by.
QLineEdit* TInboekenRegel2Form::alleenLezen(QWidget* ouder, const char* naam, bool rechts)
{
    auto* e = new QLineEdit(ouder);
    e->setObjectName(QString::fromLatin1(naam));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    if (rechts)
        e->setAlignment(Qt::AlignRight);
    return e;
}

QLabel* TInboekenRegel2Form::infoLabel(QWidget* ouder, const char* naam)
{
    auto* l = new QLabel(ouder);
    l->setObjectName(QString::fromLatin1(naam));
    return l;
}

// The press is noted before the grid handles it, so a column change caused by it is seen as a
// mouse move by the checks. The zero timer lowers the flag once control is back in the event loop.
// The event itself is passed on to the base class.
bool TInboekenRegel2Form::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && watched == DrawDBGrid->viewport()) {
        KlikInGrid = true;
        QTimer::singleShot(0, this, [this] { KlikInGrid = false; });
    }
    return TKopRegelsInvoerForm::eventFilter(watched, event);
}

rix::db::Field* TInboekenRegel2Form::veld(const char* naam) const
{
    return regels().FieldByName(QString::fromLatin1(naam));
}

// Looks up one field of the record whose Kode equals the key. A key that is not filled gives an
// empty text without going to the database.
QString TInboekenRegel2Form::opzoeken(const char* tabel, const char* veld, const QVariant& sleutel)
{
    return rix::entry::Gevuld(sleutel)
               ? rix::data::Opzoeken(*Hoofddatamodule->RixDatabase, QString::fromLatin1(tabel),
                                     QStringLiteral("Kode"), sleutel, QString::fromLatin1(veld))
                     .toString()
               : QString();
}

// ---------------------------------------------------------------- totals

void TInboekenRegel2Form::Initbedrag()
{
    // Reads the line amounts again into bedragen_ and shows the totals. With the lines table
    // closed, the amounts are wiped first, so totals of an earlier booking do not stay on the
    // screen.
    rix::db::Table& r = regels();
    if (!r.Active()) {
        bedragen_.Wis();
        Berekentotaal();
        return;
    }
    // The controls are cut off for the length of the reload. They must be connected again on the
    // exception path too, or the grid would no longer follow the table.
    r.DisableControls();
    try {
        rix::data::HerlaadRegelBedragen(r, opzet_.kolomOpzet.lid, bedragen_);
    } catch (...) {
        r.EnableControls();
        throw;
    }
    r.EnableControls();
    Berekentotaal();
}

// The first total less the second, so the sign tells which one is larger: 150,00 against 100,00
// gives 50,00, and the other way round gives -50,00.
Money TInboekenRegel2Form::verschil() const
{
    return bedragen_.Totaal(opzet_.totaalZijde[0]) - bedragen_.Totaal(opzet_.totaalZijde[1]);
}

void TInboekenRegel2Form::Berekentotaal()
{
    for (int i : {0, 1})
        totaal_[i]->setText(rix::entry::TotaalTekst(bedragen_.Totaal(opzet_.totaalZijde[i])));
    VerschilAlignEdit->setText(rix::entry::TotaalTekst(verschil()));
}

// Changes the texts and leaves bedragen_ as it is; NieuwClick therefore wipes the amounts itself.
void TInboekenRegel2Form::ClearAlignEdits()
{
    for (QLineEdit* e : {totaal_[0], totaal_[1], VerschilAlignEdit})
        e->setText(nulTekst);
}

// ---------------------------------------------------------------- modes

void TInboekenRegel2Form::GridAAn()
{
    DrawDBGrid->setEditing(true);
}

void TInboekenRegel2Form::GridUit()
{
    DrawDBGrid->setEditing(false);
}

// The number box is locked here in change mode alone: for a new booking its number is typed there,
// and outside both modes it is the search box. Callers set at most one of the two flags.
void TInboekenRegel2Form::zetInvoerModus(bool invoeg, bool wijzig)
{
    zetVlaggen(invoeg, wijzig);
    ZoekEdit->setReadOnly(wijzig);
    toonModus(invoeg || wijzig);
}

void TInboekenRegel2Form::toonVolgnr()
{
    // Outside new entry a box with the focus is left alone, since the user is typing a search in
    // it and a record change would replace the half-typed number.
    if (volgnrBezig_ || (ZoekEdit->hasFocus() && !invoegModus()))
        return;
    // Setting the text fires ZoekEditChange. Without the flag, that method would take the shown
    // number for typing and start a search or write it to the header.
    volgnrBezig_ = true;
    ZoekEdit->setText(hoofd().Active() && !hoofd().IsEmpty()
                          ? hoofd().FieldByName(QStringLiteral("Afschriftnr"))->AsString()
                          : QString());
    volgnrBezig_ = false;
}

void TInboekenRegel2Form::toonInformatie()
{
    rix::db::Table& r = regels();
    // An empty table that is not in browse state has a first line pending, and this line must be
    // shown. So the labels are cleared only when the table is closed, or empty and in browse
    // state.
    if (!r.Active() || (r.IsEmpty() && r.State() == rix::db::DataSetState::Browse)) {
        for (QLabel* l : {RekeningInfoLabel, ValutaInfoLabel, BtwInfoLabel, KostenplaatsInfoLabel})
            l->clear();
        toonRelatie(QVariant(), QVariant());
        return;
    }
    const QVariant rek = veld("Rekeningnummer")->Value();
    RekeningInfoLabel->setText(rix::entry::Gevuld(rek) ? rek.toString() + u' ' +
                                                             rix::data::RekeningOmschrijving(
                                                                 *Hoofddatamodule->RixDatabase, rek)
                                                       : QString());
    const QVariant deb = veld("Debnr")->Value();
    const QVariant cred = veld("Crednr")->Value();
    toonRelatie(deb, cred);

    // the currency of the debtor's open item when it has one, else the creditor's
    QString valuta;
    const qint64 faktnr = veld("Faktnr")->AsLargeInt();
    // An invoice number of 0 stands for no invoice, and then neither side is searched and the
    // currency label becomes empty.
    if (faktnr != 0) {
        rix::db::Database& db = *Hoofddatamodule->RixDatabase;
        rix::entry::OpenPost p = rix::entry::FaktuurOvername::Zoek(
            db, Zijde::Debiteur, veld("Debnr")->AsLargeInt(), faktnr);
        // The creditor's side is tried when no debtor item is found and also when one is found
        // without a currency code.
        if (!p.gevonden || !rix::entry::Gevuld(p.valKode))
            p = rix::entry::FaktuurOvername::Zoek(db, Zijde::Crediteur,
                                                  veld("Crednr")->AsLargeInt(), faktnr);
        if (p.gevonden && rix::entry::Gevuld(p.valKode))
            valuta = p.valKode.toString() + u' ' + opzoeken("valuta", "Omschrijving", p.valKode) +
                     u' ' + rix::sys::formatFloat(QStringLiteral("0.00000"), p.valKoers) + u' ' +
                     rix::sys::floatToStr(p.valPer);
    }
    ValutaInfoLabel->setText(valuta);
    const QVariant btw = veld("BtwKode")->Value();
    const QString soort = opzoeken("Btwcd", "Soort", btw);
    const QString omschrijving = opzoeken("Btwcd", "Omschrijving", btw);
    BtwInfoLabel->setText(rix::entry::Gevuld(btw)
                              ? btw.toString() + u' ' +
                                    (opzet_.btwSoortVoorOmschrijving ? soort + u' ' + omschrijving
                                                                     : omschrijving + u' ' + soort)
                              : QString());
    KostenplaatsInfoLabel->setText(
        opzoeken("Kostplts", "Omschrijving", veld("Kostenplaats")->Value()));
}

// ---------------------------------------------------------------- buttons

void TInboekenRegel2Form::nieuweBoeking()
{
    // The header is posted at once, so the new booking exists as a record before its lines are
    // typed. The number is not set here; NieuwClick reads it from the field afterwards.
    hoofd().Append();
    hoofd().Post();
}

void TInboekenRegel2Form::NieuwClick()
{
    bedragen_.Wis();
    // The mode comes before the append, so handlers that react to the new header record already
    // see a new booking and let the number box follow it.
    zetInvoerModus(true, false);
    nieuweBoeking();
    ClearAlignEdits();
    volgnrBezig_ = true;
    ZoekEdit->setText(hoofd().FieldByName(QStringLiteral("Afschriftnr"))->AsString());
    volgnrBezig_ = false;
    // The user starts in the number box. Leaving it runs ZoekEditExit, which checks the number
    // before the lines are reached.
    ZoekEdit->setFocus();
}

void TInboekenRegel2Form::WijzigenClick()
{
    // Without a header there is no booking to lock, so this is tested before BeginWijzigen.
    if (hoofd().IsEmpty()) {
        MessageDlg(QStringLiteral("Er valt niks te wijzigen!"), MsgType::Information);
        return;
    }
    // the booking's record lock; the change starts from the booking as stored now
    try {
        opslag().BeginWijzigen(opzet_.kolomOpzet.lid);
    } catch (const rix::data::BoekingVerouderd& e) {
        verouderd(e);
        return;
    }
    // The totals are read after the lock, because the lines may have been brought up to date with
    // it.
    Initbedrag();
    zetInvoerModus(false, true);
    // Counted before regelInEdit, which may append a line. Three lines give a LaatsteRegel of 4,
    // and a booking without lines gives 1, the number of the line just started.
    const int aantal = regels().RecordCount();
    regelInEdit(); // a booking without lines starts its first one
    bedragen_.LaatsteRegel = aantal + 1;
    DrawDBGrid->setFocus();
}

void TInboekenRegel2Form::VerwijderenBitBtnClick()
{
    if (hoofd().IsEmpty()) {
        MessageDlg(QStringLiteral("Er zijn geen gegevens ingevoerd"), MsgType::Information);
        return;
    }
    const QString vraag = QStringLiteral("Weet U zeker dat u volgnr %1 wilt verwijderen ?")
                              .arg(hoofd().FieldByName(QStringLiteral("Afschriftnr"))->AsString());
    if (MessageDlg(vraag, MsgType::Information, rix::ui::Buttons::YesNo) != rix::ui::Button::Yes)
        return;
    try {
        opslag().Verwijderen(opzet_.kolomOpzet.lid);
    } catch (const rix::data::BoekingVerouderd& e) {
        verouderd(e);
        return;
    }
    // After a deletion the cursor goes to the last remaining booking, and the totals and the
    // number are then taken from that one.
    if (!hoofd().IsEmpty())
        hoofd().Last();
    Initbedrag();
    toonVolgnr();
    if (hoofd().IsEmpty())
        ClearAlignEdits();
}

void TInboekenRegel2Form::AnnulerenBitBtnClick()
{
    // The cancel has to come before the refreshes, which then read the tables as it left them.
    // Tables that are not open are skipped.
    opslag().Annuleren(opzet_.kolomOpzet.lid);
    for (rix::db::Table* t :
         {&regels(), &hoofd(), Hoofddatamodule->BowCredTable, Hoofddatamodule->BowDebTable})
        if (t->Active())
            t->Refresh();
    zetInvoerModus(false, false);
    Initbedrag();
    toonVolgnr();
    if (hoofd().IsEmpty())
        ClearAlignEdits();
}

void TInboekenRegel2Form::verouderd(const rix::data::BoekingVerouderd& e)
{
    // Changing, deleting and saving all end here when the booking was altered in the meantime. The
    // user is told first; the cancel then also ends the entry or change mode.
    MessageDlg(e.code(), MsgType::Warning);
    AnnulerenBitBtnClick(); // shows the booking as it is stored now, or without it
}

void TInboekenRegel2Form::AfsluitenBitBtnClick()
{
    if (keuze_)
        keuze_->hide();
    registreer(nullptr);
    // Must be set before close, since FormCloseQuery looks at it: with the flag up the form closes
    // without asking the base class, and other ways of closing still go through that check.
    afsluiten_ = true;
    close();
}

bool TInboekenRegel2Form::FormCloseQuery()
{
    return afsluiten_ || TKopRegelsInvoerForm::FormCloseQuery();
}

// Also runs when the form is closed without the close button, so the registration is withdrawn
// here as well. The booking is released in the storage object before the form is freed.
void TInboekenRegel2Form::FormClose(rix::ui::CloseAction& action)
{
    opslag().Vrijgeven(opzet_.kolomOpzet.lid);
    registreer(nullptr);
    action = rix::ui::CloseAction::Free;
}

// Focus comes before the position because entering the grid can select the date column through
// DrawDBGridEnter; the wanted column has to be set after that.
void TInboekenRegel2Form::naarRegel(int regel, int kolom)
{
    DrawDBGrid->setFocus();
    regels().SetRecNo(regel);
    DrawDBGrid->SetSelectedIndex(kolom);
}

void TInboekenRegel2Form::OpslaanBitBtnClick()
{
    rix::ui::HourGlass wacht;
    rix::db::Table& r = regels();
    // These three calls move what is still in the controls into the records, and the
    // CheckBrowseMode calls then post it. In the other order, text still in the current cell would
    // miss the checks and the save.
    RegelsDS->UpdateRecord();
    hoofdDS_->UpdateRecord();
    DrawDBGrid->UpdateData();
    r.CheckBrowseMode(); // the pending line goes through the rules first
    hoofd().CheckBrowseMode();
    const QString nummer = hoofd().FieldByName(QStringLiteral("Afschriftnr"))->AsString();

    if (!eersteControle())
        return;
    // Tested after the pending line is posted, so a single line still being typed counts as a
    // line.
    if (r.IsEmpty()) {
        MessageDlg(QStringLiteral("Voor volgnr %1 zijn er geen regels ingevuld!").arg(nummer) +
                       rix::entry::KanNietOpslaan,
                   MsgType::Warning);
        Initbedrag();
        return;
    }
    // Shared ending of each refusal by the checks: tell the reason, put the cursor on the
    // offending line and column, and compute the totals again. The mode stays as it was, so the
    // user can correct the line and save once more.
    auto weiger = [this](const rix::entry::ScanWeigering& w) {
        MessageDlg(w.melding, MsgType::Warning);
        naarRegel(w.regel, w.kolom);
        Initbedrag();
    };
    rix::db::Database& db = *Hoofddatamodule->RixDatabase;
    // The checks look up every line's relation, account and open item: in one transaction
    // the file is locked once for all of them instead of once per look-up. What they find is
    // told after it ends.
    std::optional<rix::entry::ScanWeigering> scan;
    // Indexed by the numeric value of Zijde, so its two sides must stay 0 and 1. The entries are
    // filled only when the scan refuses nothing, and are not read otherwise.
    rix::entry::PassUitkomst passen[2];
    {
        rix::db::Transaction lezen(db);
        scan = rix::entry::ScanRegels(r, opzet_.scans(db));
        if (!scan)
            for (Zijde zijde : {Zijde::Crediteur, Zijde::Debiteur})
                passen[int(zijde)] = rix::entry::ControleerFakturen(db, r, opzet_.pass(zijde));
        lezen.Commit();
    }
    if (scan) {
        weiger(*scan);
        return;
    }
    // The creditor's result is told first. A warning alone lets the save go on, while a refusal
    // ends it, so after a creditor refusal nothing is shown about the debtors.
    for (Zijde zijde : {Zijde::Crediteur, Zijde::Debiteur}) {
        const rix::entry::PassUitkomst& p = passen[int(zijde)];
        if (!p.waarschuwing.isEmpty())
            MessageDlg(p.waarschuwing, MsgType::Warning);
        if (p.weigering) {
            weiger(*p.weigering);
            return;
        }
    }
    // Read before the modes are reset further down, because the choice to move to the last header
    // depends on it.
    const bool nieuw = invoegModus();
    QString melding;
    try {
        melding = opslag().Opslaan(opzet_.kolomOpzet.lid);
    } catch (const rix::db::KeyViolationError&) {
        // stored meanwhile elsewhere: nothing written, a free number is typed and saved again
        MessageDlg(QStringLiteral("Volgnr bestaat al!!! Probeer een andere volgnr."),
                   MsgType::Warning);
        // Entering the grid locked the number box, so it has to be opened before another number
        // can be typed. The modes are not reset, so the entry goes on.
        ZoekEdit->setReadOnly(false);
        ZoekEdit->setFocus();
        return;
    } catch (const rix::data::BoekingVerouderd& e) {
        verouderd(e);
        return;
    }
    if (nieuw)
        hoofd().Last();
    zetInvoerModus(false, false);
    Initbedrag();
    toonVolgnr();
    // A text returned by Opslaan does not keep the form in entry mode; it is shown after the
    // screen has gone back to the stored booking.
    if (!melding.isEmpty())
        MessageDlg(melding, MsgType::Error);
}

// ---------------------------------------------------------------- booking number

void TInboekenRegel2Form::zetVolgnr(int nummer)
{
    // the rules carry a changed number to the booking's lines and payments in transit
    rix::db::Field* f = hoofd().FieldByName(QStringLiteral("Afschriftnr"));
    // An unchanged number causes no edit and no post, so callers may pass the current number
    // freely.
    if (f->AsInteger() == nummer)
        return;
    // A header already being edited or inserted is used as it is; only from browse state does it
    // have to be opened first.
    if (hoofd().State() == rix::db::DataSetState::Browse)
        hoofd().Edit();
    f->SetAsInteger(nummer);
    hoofd().Post();
}

// What typing does depends on the mode. For a new booking each valid number is written at once:
// typing 125 passes on 1, then 12, then 125. Whether the number is taken is not tested here but in
// ZoekEditExit. During a change typing has no effect, and otherwise it searches for the booking.
// Text that is not a whole number is ignored.
void TInboekenRegel2Form::ZoekEditChange()
{
    if (volgnrBezig_)
        return;
    const std::optional<int> n = rix::sys::tryStrToInt(ZoekEdit->text().trimmed());
    if (invoegModus()) {
        if (n)
            zetVolgnr(*n);
        return;
    }
    if (wijzigModus() || !n)
        return;
    // The flag keeps toonVolgnr, which reacts to the record change, from touching the box during
    // the search.
    volgnrBezig_ = true;
    hoofd().Locate(QStringLiteral("Afschriftnr"), QVariant(*n));
    volgnrBezig_ = false;
}

void TInboekenRegel2Form::ZoekEditExit()
{
    if (!invoegModus()) {
        // When a search is left, the box goes back to the number of the current booking, whatever
        // was typed.
        if (!wijzigModus())
            toonVolgnr();
        return;
    }
    const QString tekst = ZoekEdit->text().trimmed();
    if (tekst.isEmpty()) {
        const QString vulIn = QStringLiteral("Vul eerst een volgnr in!");
        opzet_.volgnrLeegGewoon ? rix::ui::ShowMessage(vulIn)
                                : void(MessageDlg(vulIn, MsgType::Warning));
        ZoekEdit->setFocus();
        return;
    }
    const std::optional<int> n = rix::sys::tryStrToInt(tekst);
    if (!n)
        return;
    // the statement table's name is the table set's
    const bool gebruikt =
        rix::entry::VolgnrInGebruik(*Hoofddatamodule->RixDatabase, hoofd().TableName(),
                                    hoofd().FieldByName(QStringLiteral("Dagboekkode"))->Value(),
                                    hoofd().FieldByName(QStringLiteral("Boekjaar"))->Value(),
                                    hoofd().FieldByName(QStringLiteral("Periode"))->Value(), *n);
    if (gebruikt) {
        MessageDlg(QStringLiteral("Volgnr bestaat al!!! Probeer een andere volgnr."),
                   MsgType::Warning);
        ZoekEdit->setFocus();
        return;
    }
    // Usually changes nothing, since ZoekEditChange wrote the number while it was typed and
    // zetVolgnr returns when it is equal.
    zetVolgnr(*n);
}

// ---------------------------------------------------------------- grid

void TInboekenRegel2Form::DrawDBGridEnter()
{
    // Lines need a numbered booking, so without a number the focus goes back to the box.
    if (ZoekEdit->text().trimmed().isEmpty()) {
        MessageDlg(QStringLiteral("Vul eerst een volgnr in!"), MsgType::Warning);
        ZoekEdit->setFocus();
        return;
    }
    // The number is locked while the cursor is in the grid.
    ZoekEdit->setReadOnly(true);
    if (opzet_.gridBeginKolomDatum)
        DrawDBGrid->SetSelectedIndex(RegelKolom::Datum);
}

void TInboekenRegel2Form::DrawDBGridExit()
{
    // During entry or change the lock from DrawDBGridEnter stays on after the grid is left; saving
    // or cancelling lifts it through zetInvoerModus.
    if (!invoerBezig())
        ZoekEdit->setReadOnly(false);
}

// Besides a change of column, a click, Enter, the first key after a row change and a finished
// look-up lead here too. The checks run first and may hold the cursor; only when they let it pass
// does navigeer choose the next column or line.
void TInboekenRegel2Form::DrawDBGridColEnter()
{
    const int kolom = DrawDBGrid->SelectedIndex();
    rix::db::Table& r = regels();
    if (invoerBezig() && r.Active()) {
        rix::entry::KolomUitkomst uit;
        try {
            uit = controle_.Voer(kolom, *vorigeKolom_, KlikInGrid);
        } catch (...) {
            // When the checks throw and name a column, the cursor is put there before the error
            // travels on to whoever reports it.
            if (const auto k = controle_.KolomBijFout)
                DrawDBGrid->SetSelectedIndex(*k);
            throw;
        }
        for (const QString& m : uit.meldingen)
            MessageDlg(m, MsgType::Warning);
        // The checks can demand a column. The cursor then goes there and navigation is skipped, so
        // no line is posted or added by this step.
        if (uit.stop) {
            DrawDBGrid->SetSelectedIndex(*uit.stop);
            return;
        }
    }
    if (!r.Active())
        return;
    const rix::entry::Sprong s = navigeer(kolom, *vorigeKolom_);
    // CheckBrowseMode posts the pending line before the cursor leaves it. A jump to a new line
    // adds one only during entry or change; moving to the next line works in the other mode too.
    if (s.nieuweRegel) {
        if (invoerBezig()) {
            r.CheckBrowseMode();
            r.Append();
        }
    } else if (s.volgendeRegel) {
        r.CheckBrowseMode();
        r.Next();
    }
    // The column is set only for a real jump, which avoids a needless new entry into the same
    // column.
    if (s.kolom != kolom)
        DrawDBGrid->SetSelectedIndex(s.kolom);
}

void TInboekenRegel2Form::DrawDBGridCellClick(int)
{
    // The flag raised on the mouse press may already be down when the click arrives, so it is
    // raised again for this call. It is lowered on the exception path too, or later keyboard moves
    // would count as clicks.
    KlikInGrid = true;
    try {
        DrawDBGridColEnter();
    } catch (...) {
        KlikInGrid = false;
        throw;
    }
    KlikInGrid = false;
}

void TInboekenRegel2Form::DrawDBGridKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    // The row has not changed yet at this point, so the arrow keys just leave a mark. The next
    // other key that gets to the end of this method clears the mark and runs the checks: Down
    // followed by a digit checks at the digit.
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
        RijGewisseld = true;
        return;
    }
    if (key == Qt::Key_Delete && (shift & Qt::ControlModifier) && !invoerBezig()) {
        key = 0; // lines are deleted only while entering or changing
        return;
    }
    // Delete and Backspace on the VAT cell clear it, as the pop-up's "Verwijderen" does
    if ((key == Qt::Key_Delete || key == Qt::Key_Backspace) && !(shift & Qt::ControlModifier) &&
        invoerBezig() && DrawDBGrid->SelectedIndex() == RegelKolom::BtwKode &&
        !DrawDBGrid->EditorMode()) {
        // Clearing the key keeps the grid from handling it as well. With the cell's editor open
        // this branch is not taken, and the keys edit the text as usual.
        key = 0;
        Leegmaken1Click();
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // On the date cell of a stored line the record is put in edit state first, so the checks
        // that follow find a line they can write to.
        if (invoerBezig() && DrawDBGrid->SelectedIndex() == RegelKolom::Datum &&
            regels().State() == rix::db::DataSetState::Browse && !regels().IsEmpty())
            regels().Edit();
        DrawDBGridColEnter();
        return;
    }
    if (RijGewisseld) {
        RijGewisseld = false;
        DrawDBGridColEnter();
    }
}

void TInboekenRegel2Form::DrawDBGridKeyPress(QChar& key)
{
    const int kolom = DrawDBGrid->SelectedIndex();
    // in an amount the main keyboard's "." separates thousands (1.000,00); the keypad's is
    // the decimal key, as is any "." in a rate or a quantity
    const bool bedrag = kolom == opzet_.kolomOpzet.bedragKolom[0] ||
                        kolom == opzet_.kolomOpzet.bedragKolom[1] ||
                        DrawDBGrid->SelectedField() == veld("BtwBedrag");
    // In an amount column the keypad's point becomes a comma and the main keyboard's stays a
    // point; in the other listed columns both become a comma. Columns outside kommaKolommen are
    // left alone.
    if (key == u'.' && opzet_.kommaKolommen.contains(kolom) &&
        (!bedrag || rix::ui::keyFromKeypad())) {
        key = u',';
        return;
    }
    // the description takes 30 characters
    if (invoerBezig() && kolom == RegelKolom::Omschrijving && key != u'\b' && key != u'.') {
        const QLineEdit* e = DrawDBGrid->InplaceEditor();
        // With 30 characters in the editor the next key is replaced by a null character, so
        // nothing is added.
        if (e && e->text().size() >= 30)
            key = QChar();
    }
}

void TInboekenRegel2Form::regelInEdit()
{
    // Makes the current line writable. In browse state an empty table gets a new line and an
    // existing line is opened; a line already being edited or inserted is kept with its pending
    // values.
    if (regels().State() == rix::db::DataSetState::Browse)
        regels().IsEmpty() ? regels().Append() : regels().Edit();
}

void TInboekenRegel2Form::DrawDBGridEditButtonClick()
{
    if (!invoerBezig())
        return;
    // The line is opened before the value is written. When controleNaZoeken is set, the checks run
    // straight away instead of waiting for the next move in the grid.
    auto zetVeld = [this](const char* naam, const QVariant& waarde) {
        regelInEdit();
        veld(naam)->SetValue(waarde);
        if (opzet_.controleNaZoeken)
            DrawDBGridColEnter();
    };
    auto zoekKode = [this, &zetVeld](const char* caption, const char* sql, const char* naam) {
        const QString begin = opzet_.zoekenMetCelTekst && DrawDBGrid->SelectedField()
                                  ? DrawDBGrid->SelectedField()->AsString()
                                  : QString();
        QString resultaat;
        rix::dialogs::ZoekenAlg(
            QString::fromLatin1(caption), QStringLiteral("Rix"), QString::fromLatin1(sql), {},
            rix::dialogs::ZoekVelden{QStringLiteral("Omschrijving")}, QStringLiteral("Kode"), begin,
            rix::dialogs::ZoekVelden{QString()}, {100, 250}, false, resultaat);
        // An empty result means that nothing was chosen, and the cell then keeps its value.
        if (!resultaat.isEmpty())
            zetVeld(naam, resultaat);
    };
    const int kolom = DrawDBGrid->SelectedIndex();
    switch (kolom) {
    case RegelKolom::Rekeningnummer: {
        auto* zoek = new TZoekenGrootboekrekeningForm2(this);
        zoek->exec();
        if (zoek->Geselecteerd)
            zetVeld("Rekeningnummer", zoek->Rekeningnummer);
        return;
    }
    case RegelKolom::Faktnr:
        zoekFaktuur();
        return;
    case RegelKolom::BtwKode:
        zoekKode("Zoeken btwkode", "Select Kode, Omschrijving From Btwcd.DB Order by omschrijving",
                 "BtwKode");
        return;
    case RegelKolom::Debnr:
    case RegelKolom::Crednr: {
        const bool deb = kolom == RegelKolom::Debnr;
        // Without a chosen relation the line is not even opened for editing.
        if (const std::optional<int> nr =
                rix::entry::ZoekRelatie(deb ? Zijde::Debiteur : Zijde::Crediteur, this))
            zetVeld(deb ? "Debnr" : "Crednr", *nr);
        return;
    }
    case RegelKolom::Kostenplaats:
        zoekKode("Zoeken kostenplaats",
                 "Select Kode, Omschrijving From Kostplts.db Order by omschrijving",
                 "Kostenplaats");
        return;
    default:
        return;
    }
}

void TInboekenRegel2Form::zoekFaktuur()
{
    rix::db::Database& db = *Hoofddatamodule->RixDatabase;
    // Takes over a chosen open item: relation, invoice number and amount first, so that the checks
    // see the complete line, and the rate last, so that the item's own rate is what remains. A
    // relatie of 0 means that the line already has its debtor or creditor.
    auto zetRegel = [&](Zijde zijde, int relatie, int faktnr, double open, const QString& kode) {
        regelInEdit();
        const bool deb = zijde == Zijde::Debiteur;
        if (relatie != 0)
            veld(deb ? "Debnr" : "Crednr")->SetAsInteger(relatie);
        veld("Faktnr")->SetAsInteger(faktnr);
        // The side's numeric value picks the amount field, so the bedrag array in the setup has to
        // follow the order of Zijde.
        veld(opzet_.kolomOpzet.bedrag[size_t(zijde)])->SetAsFloat(open);
        DrawDBGridColEnter();
        // Without a currency code Koers and Per are left as the checks set them.
        if (!kode.trimmed().isEmpty()) {
            const rix::entry::OvernameKoers k = rix::entry::FaktuurOvername::Koers(
                db, zijde,
                rix::entry::FaktuurOvername::Zoek(
                    db, zijde, veld(deb ? "Debnr" : "Crednr")->AsLargeInt(), faktnr));
            veld("Koers")->SetAsFloat(k.koers);
            veld("Per")->SetAsFloat(k.per);
        }
    };
    const bool deb = rix::entry::Gevuld(veld("Debnr")->Value());
    const bool cred = rix::entry::Gevuld(veld("Crednr")->Value());
    if (deb || cred) {
        // When both a debtor and a creditor are filled in, the debtor's invoices are searched.
        const Zijde zijde = deb ? Zijde::Debiteur : Zijde::Crediteur;
        auto* zoek = rix::ui::createForm(ZoekenFaktuurDebiteurenForm, this);
        zoek->ZetRelatie(zijde, veld(deb ? "Debnr" : "Crednr")->AsLargeInt());
        zoek->exec();
        if (zoek->Geselecteerd)
            zetRegel(zijde, 0, zoek->GekozenFaktuurnummer, zoek->OpenstaandBedragV,
                     zoek->GekozenValutakode);
        return;
    }
    // A line booked on an account without a relation gets no invoice search; the search over both
    // sides is meant for a line with none of the three filled in.
    if (rix::entry::Gevuld(veld("Rekeningnummer")->Value()))
        return;
    std::unique_ptr<TZoekenFaktuurForm> zoek(new TZoekenFaktuurForm(this));
    // The global pointer is set just for the time the dialog runs. The form itself lives on until
    // the end of the method, since its chosen values are read after exec returns.
    ZoekenFaktuurForm = zoek.get();
    zoek->exec();
    ZoekenFaktuurForm = nullptr;
    if (zoek->DebiteurGeselecteerd)
        zetRegel(Zijde::Debiteur, zoek->GekozenDebiteurnummer, zoek->GekozenFaktuurnummer,
                 zoek->OpenstaandBedragV, zoek->GekozenValutakode);
    else if (zoek->CrediteurGeselecteerd)
        zetRegel(Zijde::Crediteur, zoek->GekozenCrediteurnummer, zoek->GekozenFaktuurnummer,
                 zoek->OpenstaandBedragV, zoek->GekozenValutakode);
}

void TInboekenRegel2Form::PopupMenuGridPopup()
{
    const int kolom = DrawDBGrid->SelectedIndex();
    const bool bezig = invoerBezig();
    Nieuwegrootboekrekening1->setEnabled(bezig && kolom == RegelKolom::Rekeningnummer);
    // The line number and the date cannot be cleared from the menu.
    Leegmaken1->setEnabled(bezig && kolom != RegelKolom::Nr && kolom != RegelKolom::Datum);
}

void TInboekenRegel2Form::Nieuwegrootboekrekening1Click()
{
    if (!invoerBezig())
        return;
    const std::optional<QString> rek = rix::entry::NieuweGrootboekrekening(this);
    if (!rek)
        return;
    // The line is opened after the dialog, so a cancelled dialog leaves it untouched.
    regelInEdit();
    veld("Rekeningnummer")->SetAsString(*rek);
}

void TInboekenRegel2Form::Leegmaken1Click()
{
    // The menu's conditions are tested again because the Delete and Backspace keys call this
    // method without passing through the menu.
    if (!invoerBezig())
        return;
    const int kolom = DrawDBGrid->SelectedIndex();
    if (kolom == RegelKolom::Datum || kolom == RegelKolom::Nr || regels().IsEmpty())
        return;
    if (regels().State() == rix::db::DataSetState::Browse)
        regels().Edit();
    rix::db::Field* f = DrawDBGrid->SelectedField();
    if (!f)
        return;
    // An amount becomes zero and not null; the other fields are emptied.
    if (kolom == opzet_.kolomOpzet.bedragKolom[0] || kolom == opzet_.kolomOpzet.bedragKolom[1])
        f->SetAsCurrency(Money());
    else
        f->Clear();
}

void TInboekenRegel2Form::bewerkToets(QObject* sender, int& key, Qt::KeyboardModifiers)
{
    // An open cell editor is a child of the grid and receives the keys itself, so descendants
    // count as the grid too.
    const bool inGrid =
        sender == DrawDBGrid || DrawDBGrid->isAncestorOf(qobject_cast<QWidget*>(sender));
    // Enter in the number box goes on as Tab does (its leave check runs on the way).
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && sender == ZoekEdit) {
        key = 0;
        focusNextChild();
        return;
    }
    if (key == Qt::Key_F2 && inGrid) {
        // F2 does the same as the button in the cell, for the columns that have a look-up. On
        // other columns the key is not consumed, and for Kostenplaats the setup decides.
        const int k = DrawDBGrid->SelectedIndex();
        if (k == RegelKolom::Rekeningnummer || k == RegelKolom::Debnr || k == RegelKolom::Crednr ||
            k == RegelKolom::Faktnr || k == RegelKolom::BtwKode ||
            (k == RegelKolom::Kostenplaats && opzet_.kostenplaatsZoekenMetF2)) {
            key = 0;
            DrawDBGridEditButtonClick();
        }
    }
}
