/*
 * Entry screen for the orders kept in fcthfdHo: browsing, searching, adding, changing, deleting
 * and printing an order with its lines. Edits go from the widgets into the store object opslag_,
 * and toon() fills the form back from that store, so the store and not the screen is what a save
 * writes. The line window reports focus, text and keys to the regel handlers, which let the store
 * apply its rules and then repaint the line and the totals. The edit handlers first ask
 * bewerken(), which is true between new or change and the save or cancel that ends it.
 * geldigeDebiteur_ decides whether a new order's lines are open, so it must be set before toon()
 * runs.
 */
#include "clients/offers/ondorhos.h"

#include "clients/offers/afdkzho.h"
#include "clients/offers/hostredm_regels.h"
#include "data/globals.h"
#include "data/hoofddm.h"
#include "dialogs/zknalg.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/filter.h"
#include "platform/sys/formats.h"
#include "platform/ui/application.h"
#include "platform/ui/edits.h"
#include "platform/ui/messages.h"
#include "platform/ui/orderregelvenster.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

using rix::dialogs::ZoekenAlg;
using rix::dialogs::ZoekVelden;
using namespace rix::dialogs::regelveld;

using rix::clients::offers::HostrelOrderGeweigerd;
using rix::clients::offers::HostrelOrderOpslag;
using rix::ui::MessageDlg;
using rix::ui::MsgType;
using Toestand = HostrelOrderOpslag::Toestand;
using Uitslag = HostrelOrderOpslag::Uitslag;

TOnderhoudOrdersHos* OnderhoudOrdersHos = nullptr;

namespace
{

// These names serve twice: as column key in the line window and as field key in the store's line.
// A changed string therefore has to fit both. Note that the constant Eenheid stands for the field
// PrijsEenheid.
const QString Kenmerk = QStringLiteral("Kenmerk");
const QString Lengte = QStringLiteral("Lengte");
const QString Breedte = QStringLiteral("Breedte");
const QString Dikte = QStringLiteral("Dikte");
const QString ValutaPrijs = QStringLiteral("ValutaPrijs");
const QString Eenheid = QStringLiteral("PrijsEenheid");
const QString RegelPrijs = QStringLiteral("RegelPrijs");

// Empty means absent, null or a text of blanks. A number 0 is not empty: an article number 0 still
// counts as filled in, and a credit restriction of 0 is shown as 0 and not as a blank field.
bool leeg(const QVariant& v)
{
    return !v.isValid() || v.isNull() ||
           (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty());
}

// Qt reports the main Enter key and the one on the numeric keypad as two different keys; both must
// move the cursor alike.
bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

// Sets up the line window; the constructor hands this function to maakRegelVenster. The columns
// are set first because the loop below looks the cells up by the same field names.
void TOnderhoudOrdersHos::ZetRegelKolommen(rix::ui::OrderRegelVenster* venster)
{
    using rix::ui::KeyFilter;
    using rix::ui::RegelKolom;
    // A text line shows its kind letter in the article number's place.
    venster->setKolommen(
        {RegelKolom{ArtikelNummer, QStringLiteral("Artikel nr"), 60, false, KeyFilter::None, 9},
         RegelKolom{Kenmerk, QStringLiteral("Kenmerk"), 60, false, KeyFilter::None, 6},
         RegelKolom{Aantal, QStringLiteral("Aantal"), 55, false, KeyFilter::Decimal},
         RegelKolom{Omschrijving, QStringLiteral("Artikel omschrijving"), 220, false,
                    KeyFilter::None, 40},
         RegelKolom{Lengte, QStringLiteral("Lengte"), 55, false, KeyFilter::Decimal},
         RegelKolom{Breedte, QStringLiteral("Breedte"), 55, false, KeyFilter::Decimal},
         RegelKolom{Dikte, QStringLiteral("Dikte"), 45, false, KeyFilter::Decimal},
         RegelKolom{ValutaPrijs, QStringLiteral("Prijs"), 75, false, KeyFilter::Decimal},
         RegelKolom{Eenheid, QStringLiteral("per"), 65, false, KeyFilter::None},
         RegelKolom{RegelPrijs, QStringLiteral("Bedrag"), 85, false, KeyFilter::Decimal}},
        0);
    venster->setHomeEndVenster(true);
    for (int r = 1; r <= rix::ui::OrderRegelVenster::Rijen; ++r) {
        venster->Edit(r, ArtikelNummer)
            ->setToolTip(QStringLiteral("F2 = zoeken artikel; F3 = zoeken assortiment"));
        venster->Edit(r, Eenheid)
            ->setToolTip(QStringLiteral("S=Stuks, 1=m1, 2=m2, 3=m3, k=kg, u=Manuur, d=Duizend"));
        // the amount is reached by the mouse or by Enter, not by Tab
        venster->Edit(r, RegelPrijs)->setFocusPolicy(Qt::ClickFocus);
        // Amounts are right-aligned so that the two decimals celTekst gives them stand under each
        // other.
        for (const QString& v : {ValutaPrijs, RegelPrijs})
            venster->Edit(r, v)->setAlignment(Qt::AlignRight);
        // The cells for the kind letter and the text are not among the columns set above, so their
        // lookup is checked for null before use, unlike that of the real columns.
        if (QLineEdit* e = venster->Edit(r, IsTekst))
            e->setToolTip(QStringLiteral("Verwijder de 'T' voor een gewone regel"));
        if (QLineEdit* e = venster->Edit(r, Tekst))
            e->setToolTip(QStringLiteral("Tekst regel"));
    }
}

namespace
{
// A free function and not a method, because its result is an argument of the base class
// constructor, which runs before any member of the form exists.
rix::dialogs::OrderInvoerInstelling ondorhosInstelling()
{
    rix::dialogs::OrderInvoerInstelling o;
    rix::dialogs::ZetKnopHints(o, rix::dialogs::KnopHints::Order);
    o.korteRegelKnoppen = true;
    // invoiced orders are no longer shown here
    o.tabel = QStringLiteral("fcthfdHo");
    return o;
}
} // namespace

// Builds the form in code, from header to lines, status bar and buttons, then connects the
// handlers and shows an order. The store is made in the initialiser list, so it is there before a
// handler can ask it anything. Widgets get a parent at creation, which makes Qt delete them with
// the form.
TOnderhoudOrdersHos::TOnderhoudOrdersHos(QWidget* parent)
    : TOrderInvoerForm(ondorhosInstelling(), parent),
      opslag_(std::make_unique<HostrelOrderOpslag>(*Hoofddatamodule->RixDatabase))
{
    setObjectName(QStringLiteral("OnderhoudOrdersHos"));
    setWindowTitle(QStringLiteral("Invoeren van orders"));
    setCloseBox(false);
    auto* hoofd = new QVBoxLayout(this);
    auto knop = [this](QWidget* ouder, const char* naam, const QString& tekst,
                       const QString& hint = {}) {
        auto* b = new QPushButton(tekst, ouder);
        b->setObjectName(QString::fromLatin1(naam));
        b->setToolTip(hint);
        return b;
    };
    auto edit = [](QWidget* ouder, const char* naam, int lengte = 0) {
        auto* e = new QLineEdit(ouder);
        e->setObjectName(QString::fromLatin1(naam));
        if (lengte > 0)
            e->setMaxLength(lengte);
        return e;
    };
    auto label = [](QWidget* ouder, const char* naam) {
        auto* l = new QLabel(ouder);
        l->setObjectName(QString::fromLatin1(naam));
        return l;
    };

    // ---- header
    HoofdGegevensPanel = new QWidget(this);
    HoofdGegevensPanel->setObjectName(QStringLiteral("HoofdGegevensPanel"));
    auto* kop = new QGridLayout(HoofdGegevensPanel);
    kop->setContentsMargins(0, 0, 0, 0);
    auto tekstLabel = [this](const QString& t) { return new QLabel(t, HoofdGegevensPanel); };
    NummerEdit = maakNummerVeld(HoofdGegevensPanel);
    OrderDatumEdit = new rix::ui::DateEdit(HoofdGegevensPanel);
    OrderDatumEdit->setObjectName(QStringLiteral("OrderDatumEdit"));
    OrderDatumBtn = knop(HoofdGegevensPanel, "OrderDatumBtn", QStringLiteral("..."));
    AfleverdatumEdit = new rix::ui::DateEdit(HoofdGegevensPanel);
    AfleverdatumEdit->setObjectName(QStringLiteral("AfleverdatumEdit"));
    AfleverdatumBtn = knop(HoofdGegevensPanel, "AfleverdatumBtn", QStringLiteral("..."));
    DebiteurEdit = maakDebiteurVeld(HoofdGegevensPanel);
    DebiteurEdit->setMaxLength(9);
    // Needed for the double click that opens the debtor search: QLineEdit has no signal for it, so
    // eventFilter catches the event.
    DebiteurEdit->installEventFilter(this);
    DebiteurZoekenBtn = knop(HoofdGegevensPanel, "DebiteurZoekenBtn", QStringLiteral("..."),
                             QStringLiteral("Een debiteur zoeken"));
    // A button without focus policy leaves the cursor where it was when clicked. Clicking the
    // debtor search therefore does not first run DebiteurEditExit on a number that is still half
    // typed.
    for (QPushButton* b : {OrderDatumBtn, AfleverdatumBtn, DebiteurZoekenBtn}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setFixedWidth(26);
    }
    int rij = 0;
    // Adds one label and field per grid row and moves rij on. After the four calls below rij is 4,
    // so the debtor block takes rows 4 to 7. It captures by reference and must not outlive the
    // constructor.
    auto veldRij = [&](const QString& t, QWidget* w, QWidget* extra = nullptr) {
        kop->addWidget(tekstLabel(t), rij, 0);
        kop->addWidget(w, rij, 1);
        if (extra)
            kop->addWidget(extra, rij, 2);
        ++rij;
    };
    veldRij(QStringLiteral("Ordernummer"), NummerEdit);
    veldRij(QStringLiteral("Orderdatum"), OrderDatumEdit, OrderDatumBtn);
    veldRij(QStringLiteral("Leverdatum"), AfleverdatumEdit, AfleverdatumBtn);
    veldRij(QStringLiteral("Debiteur"), DebiteurEdit, DebiteurZoekenBtn);
    DebiteurNaamLabel = label(HoofdGegevensPanel, "DebiteurNaamLabel");
    DebiteurAdresLabel = label(HoofdGegevensPanel, "DebiteurAdresLabel");
    DebiteurPlaatsLabel = label(HoofdGegevensPanel, "DebiteurPlaatsLabel");
    DebiteurLandLabel = label(HoofdGegevensPanel, "DebiteurLandLabel");
    DebiteurTelefoonLabel = label(HoofdGegevensPanel, "DebiteurTelefoonLabel");
    DebiteurFaxLabel = label(HoofdGegevensPanel, "DebiteurFaxLabel");
    auto* debiteur = new QVBoxLayout;
    for (QLabel* l : {DebiteurNaamLabel, DebiteurAdresLabel, DebiteurPlaatsLabel, DebiteurLandLabel,
                      DebiteurTelefoonLabel})
        debiteur->addWidget(l);
    auto* fax = new QHBoxLayout;
    fax->addWidget(tekstLabel(QStringLiteral("Fax:")));
    fax->addWidget(DebiteurFaxLabel, 1);
    debiteur->addLayout(fax);
    kop->addLayout(debiteur, rij, 1, 4, 2);
    rij += 4;

    kop->addWidget(tekstLabel(QStringLiteral("Verzend adres :")), 0, 3);
    VerzendNaamEdit = edit(HoofdGegevensPanel, "VerzendNaamEdit", 40);
    VerzendAdresEdit = edit(HoofdGegevensPanel, "VerzendAdresEdit", 40);
    VerzendPostKodeEdit = edit(HoofdGegevensPanel, "VerzendPostKodeEdit", 7);
    VerzendPlaatsEdit = edit(HoofdGegevensPanel, "VerzendPlaatsEdit", 40);
    VerzendLandOmschEdit = edit(HoofdGegevensPanel, "VerzendLandOmschEdit", 30);
    // Row counter of the right-hand half, separate from rij. The five address fields take rows 0
    // to 4, the two arrow buttons share row 5, the four descriptive fields take 6 to 9, the
    // reverse-charge box 10, the credit restriction 11 and the status 12. A field put in between
    // shifts what follows by itself, as long as vr is raised once per row.
    int vr = 0;
    for (QLineEdit* e : {VerzendNaamEdit, VerzendAdresEdit, VerzendPostKodeEdit, VerzendPlaatsEdit,
                         VerzendLandOmschEdit})
        kop->addWidget(e, vr++, 4, 1, 2);
    VerzAdrVorigeBtn = knop(HoofdGegevensPanel, "VerzAdrVorigeBtn", QStringLiteral("<"),
                            QStringLiteral("Vorig verzendadres"));
    VerzAdrVolgendeBtn = knop(HoofdGegevensPanel, "VerzAdrVolgendeBtn", QStringLiteral(">"),
                              QStringLiteral("Volgend verzendadres"));
    for (QPushButton* b : {VerzAdrVorigeBtn, VerzAdrVolgendeBtn})
        b->setFocusPolicy(Qt::NoFocus);
    kop->addWidget(VerzAdrVorigeBtn, vr, 4);
    kop->addWidget(VerzAdrVolgendeBtn, vr++, 5);
    AlgOmschrijvingEdit = edit(HoofdGegevensPanel, "AlgOmschrijvingEdit", 80);
    BestemdVoorEdit = edit(HoofdGegevensPanel, "BestemdVoorEdit", 80);
    UwBonNrEdit = edit(HoofdGegevensPanel, "UwBonNrEdit", 80);
    WerkNrEdit = edit(HoofdGegevensPanel, "WerkNrEdit", 80);
    const std::pair<const char*, QLineEdit*> kopVelden[] = {
        {"Algemene omschrijving", AlgOmschrijvingEdit},
        {"Bestemd voor", BestemdVoorEdit},
        {"Uw bon nummer", UwBonNrEdit},
        {"Werknummer", WerkNrEdit}};
    for (const auto& [t, e] : kopVelden) {
        kop->addWidget(tekstLabel(QString::fromLatin1(t)), vr, 3);
        kop->addWidget(e, vr++, 4, 1, 2);
    }
    BTWVerlegdCheckBox = new QCheckBox(QStringLiteral("BTW Verlegd"), HoofdGegevensPanel);
    BTWVerlegdCheckBox->setObjectName(QStringLiteral("BTWVerlegdCheckBox"));
    kop->addWidget(BTWVerlegdCheckBox, vr++, 4);
    KredietBeperkingEdit = edit(HoofdGegevensPanel, "KredietBeperkingEdit");
    rix::ui::setKeyFilter(KredietBeperkingEdit, rix::ui::KeyFilter::Decimal);
    KredietBeperkingCheckBox =
        new QCheckBox(QStringLiteral("Kredietbeperking"), HoofdGegevensPanel);
    KredietBeperkingCheckBox->setObjectName(QStringLiteral("KredietBeperkingCheckBox"));
    kop->addWidget(KredietBeperkingCheckBox, vr, 3);
    kop->addWidget(tekstLabel(QStringLiteral("% Kredietbeperking")), vr, 4);
    kop->addWidget(KredietBeperkingEdit, vr++, 5);
    StatusLabel = label(HoofdGegevensPanel, "StatusLabel");
    kop->addWidget(StatusLabel, vr, 3, 1, 3);
    kop->setColumnStretch(1, 1);
    kop->setColumnStretch(4, 1);
    hoofd->addWidget(HoofdGegevensPanel);

    // ---- lines
    RegelsPanel = new QWidget(this);
    RegelsPanel->setObjectName(QStringLiteral("RegelsPanel"));
    auto* regels = new QVBoxLayout(RegelsPanel);
    regels->setContentsMargins(0, 0, 0, 0);
    // Comes before the layout call below, since this is where RegelVenster gets its value. The
    // same holds further down for maakKnoppen and the buttons it makes, which are then placed one
    // by one.
    maakRegelVenster(RegelsPanel, &TOnderhoudOrdersHos::ZetRegelKolommen);
    regels->addWidget(RegelVenster, 1);
    regels->addLayout(maakRegelKnoppen(RegelsPanel));
    zetRegelDeel(RegelsPanel);
    hoofd->addWidget(RegelsPanel, 1);

    // ---- status bar: six panels
    OrderStatusBar = new QFrame(this);
    OrderStatusBar->setObjectName(QStringLiteral("OrderStatusBar"));
    static_cast<QFrame*>(OrderStatusBar)->setFrameShape(QFrame::StyledPanel);
    auto* balk = new QHBoxLayout(OrderStatusBar);
    balk->setContentsMargins(4, 2, 4, 2);
    TotaalLabel = label(OrderStatusBar, "TotaalLabel");
    StatusBalkLabel = label(OrderStatusBar, "StatusBalkLabel");
    RegelnummerLabel = label(OrderStatusBar, "RegelnummerLabel");
    balk->addWidget(new QLabel(QStringLiteral("Totaalbedrag van de order"), OrderStatusBar));
    balk->addWidget(TotaalLabel, 3);
    balk->addWidget(new QLabel(QStringLiteral("Order status"), OrderStatusBar));
    balk->addWidget(StatusBalkLabel, 1);
    balk->addWidget(new QLabel(QStringLiteral("Regelnummer"), OrderStatusBar));
    balk->addWidget(RegelnummerLabel, 1);

    // ---- buttons
    FunctionPanel = new QWidget(this);
    FunctionPanel->setObjectName(QStringLiteral("FunctionPanel"));
    auto* knoppen = new QHBoxLayout(FunctionPanel);
    knoppen->setContentsMargins(0, 0, 0, 0);
    maakKnoppen(FunctionPanel);
    AfdrukkenBitBtn =
        maakKnop(FunctionPanel, {QStringLiteral("AfdrukkenBitBtn"), QStringLiteral("A&fdrukken")},
                 [this] { AfdrukkenBitBtnClick(); });
    for (QPushButton* b : {ZoekenBitBtn, NieuwBitBtn, WijzigenBitBtn, VerwijderenBitBtn,
                           OpslaanBitBtn, AnnulerenBitBtn, AfsluitenBitBtn})
        knoppen->addWidget(b);
    knoppen->addStretch();
    for (QPushButton* b : {EersteOrderBtn, VorigeOrderBtn, VolgendeOrderBtn, LaatsteOrderBtn}) {
        b->setFixedWidth(30);
        knoppen->addWidget(b);
    }
    knoppen->addStretch();
    knoppen->addWidget(AfdrukkenBitBtn);
    hoofd->addWidget(FunctionPanel);
    hoofd->addWidget(OrderStatusBar);

    auto klik = [this](QPushButton* b, void (TOnderhoudOrdersHos::*f)()) {
        connect(b, &QPushButton::clicked, this,
                [this, b, f] { rix::ui::guarded(b, [this, f] { (this->*f)(); }); });
    };
    klik(DebiteurZoekenBtn, &TOnderhoudOrdersHos::DebiteurZoeken);
    connect(VerzAdrVorigeBtn, &QPushButton::clicked, this, [this] { verzendAdres(-1); });
    connect(VerzAdrVolgendeBtn, &QPushButton::clicked, this, [this] { verzendAdres(1); });
    connect(OrderDatumBtn, &QPushButton::clicked, this, [this] { OrderDatumEdit->showCalendar(); });
    connect(AfleverdatumBtn, &QPushButton::clicked, this,
            [this] { AfleverdatumEdit->showCalendar(); });
    rix::ui::onExit(DebiteurEdit, [this] { DebiteurEditExit(); });
    // The array itself is gone when the constructor ends, but the handlers keep only copies of its
    // pointers: to widgets owned by the form and to string literals, which both outlive the
    // connections.
    const std::pair<rix::ui::DateEdit*, const char*> datums[] = {
        {OrderDatumEdit, "OrderDatum"}, {AfleverdatumEdit, "Afleverdatum"}};
    for (const auto& [e, veld] : datums) {
        // Plain variables, because a lambda could not capture a structured binding before C++20.
        rix::ui::DateEdit* d = e;
        const char* v = veld;
        // Stores the date in the header both on leaving the field and on a pick from the calendar,
        // as a pick need not move the focus. A field without a readable date changes nothing: the
        // header keeps the date it had.
        auto zet = [this, d, v] {
            if (bewerken())
                if (const auto datum = d->date())
                    opslag_->ZetKop(QString::fromLatin1(v), *datum);
        };
        rix::ui::onExit(d, zet);
        connect(d, &rix::ui::DateEdit::dateChosen, this, zet);
    }
    kopVeld(VerzendNaamEdit, "VerzendNaam");
    kopVeld(VerzendAdresEdit, "VerzendAdres");
    kopVeld(VerzendPostKodeEdit, "VerzendPostKode");
    kopVeld(VerzendPlaatsEdit, "VerzendPlaats");
    kopVeld(VerzendLandOmschEdit, "VerzendLandOmsch");
    kopVeld(AlgOmschrijvingEdit, "AlgOmschrijving");
    kopVeld(BestemdVoorEdit, "BestemdVoor");
    kopVeld(UwBonNrEdit, "UwBonNr");
    kopVeld(WerkNrEdit, "WerkNr");
    // The percentage and its check box are kept equal from both sides without calling each other:
    // textEdited is not emitted by setText, nor clicked by setChecked. With textChanged or toggled
    // the two handlers would trigger one another. Typing 2 stores 2 and ticks the box, typing 0
    // stores 0 and unticks it, and text that is no number stores an empty value and unticks it.
    connect(KredietBeperkingEdit, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (!bewerken())
            return;
        const auto v = rix::sys::tryStrToFloat(t);
        opslag_->ZetKop(QStringLiteral("KredietBeperking"), v ? QVariant(*v) : QVariant());
        KredietBeperkingCheckBox->setChecked(v && *v != 0);
        berekenOrderTotalen();
    });
    // The box knows just two values, so a typed percentage is lost when it is clicked: from 3,
    // unticking stores 0 and ticking again stores 1, not 3.
    connect(KredietBeperkingCheckBox, &QCheckBox::clicked, this, [this](bool aan) {
        if (!bewerken())
            return;
        opslag_->ZetKop(QStringLiteral("KredietBeperking"), aan ? 1.0 : 0.0);
        KredietBeperkingEdit->setText(rix::sys::floatToStr(aan ? 1.0 : 0.0));
        berekenOrderTotalen();
    });
    connect(BTWVerlegdCheckBox, &QCheckBox::clicked, this, [this](bool aan) {
        if (!bewerken())
            return;
        opslag_->ZetBtwVerlegd(aan, rix::dialogs::BedrijfsTarief("BTWHoog"),
                               rix::dialogs::BedrijfsTarief("BTWLaag"));
        berekenOrderTotalen();
    });

    zetKopPanelen({HoofdGegevensPanel});
    zetDebiteurVeld(DebiteurEdit);

    resize(1040, 720);
    // Has to stay last: showing an order writes to the labels, edits and line window made above,
    // and sets the mode of the buttons and panels registered with the base class.
    blader(Richting::Laatste);
}

// Clears the global pointer only when it points to this form, so destroying another instance does
// not wipe the pointer to one that is still open.
TOnderhoudOrdersHos::~TOnderhoudOrdersHos()
{
    if (OnderhoudOrdersHos == this)
        OnderhoudOrdersHos = nullptr;
}

// Ties a header edit to a header field: what the user types is stored at each keystroke, so a save
// needs no focus change first. Text put in by toon() does not come back here, since setText does
// not emit textEdited. The lambda keeps the bare pointer veld, which must therefore be a string
// literal or live as long as the form.
void TOnderhoudOrdersHos::kopVeld(QLineEdit* e, const char* veld)
{
    connect(e, &QLineEdit::textEdited, this, [this, veld](const QString& t) {
        if (bewerken())
            opslag_->ZetKop(QString::fromLatin1(veld), t);
    });
}

bool TOnderhoudOrdersHos::bewerken() const
{
    return opslag_->bewerken();
}

// Shows a stored order by number. A number of 0 or less, or one that can't be read, falls back to
// Lees(0), and toon() then shows what the store holds after that. The address index and the window
// position belong to the order shown before, so both are reset before the form is filled.
void TOnderhoudOrdersHos::toonNummer(qint64 nummer)
{
    if (nummer <= 0 || !opslag_->Lees(nummer))
        opslag_->Lees(0);
    verzendAdres_ = 0;
    RegelVenster->NaarEersteRegel();
    toon();
}

void TOnderhoudOrdersHos::opslagAnnuleren()
{
    opslag_->Annuleren();
}

bool TOnderhoudOrdersHos::isTekstRegel(int regel) const
{
    return opslag_->IsTekstRegel(regel);
}

QString TOnderhoudOrdersHos::celTekst(int regel, const QString& veld) const
{
    const QVariant v = celWaarde(regel, veld);
    if (leeg(v))
        return {};
    if (veld == ValutaPrijs || veld == RegelPrijs)
        return rix::sys::formatFloat(QStringLiteral("#,###,###,##0.00"), v.toDouble());
    if (veld == Aantal)
        return rix::clients::offers::AantalTekst(v);
    if (veld == Lengte || veld == Breedte || veld == Dikte)
        return rix::sys::formatFloat(QStringLiteral("0.0"), v.toDouble());
    return v.toString();
}

// The article number, kind letter and text cells are open on any line, because that is where a
// line begins. The other cells wait for an article number. value() returns an empty line for a row
// the store does not have yet, so asking does not create one.
bool TOnderhoudOrdersHos::kolomAan(int regel, const QString& veld) const
{
    if (veld == ArtikelNummer || veld == IsTekst || veld == Tekst)
        return true;
    return !leeg(opslag_->Regels().value(regel).value(ArtikelNummer));
}

void TOnderhoudOrdersHos::berekenOrderTotalen()
{
    TotaalLabel->setText(opslag_->Totalen().tekst());
}

// Fills the whole form from the store, in browse as well as in edit. It is called after an action
// that may have changed several fields at once, such as a chosen debtor or delivery address. The
// setters used here don't set off the edit handlers, so showing an order never writes to it.
void TOnderhoudOrdersHos::toon()
{
    const auto& k = opslag_->Kop();
    auto t = [&k](const char* veld) { return k.value(QLatin1String(veld)).toString(); };
    ToonNummerEnDebiteur(k, NummerEdit, DebiteurEdit);
    const std::pair<rix::ui::DateEdit*, const char*> datums[] = {
        {OrderDatumEdit, "OrderDatum"}, {AfleverdatumEdit, "Afleverdatum"}};
    for (const auto& [e, veld] : datums)
        ToonDatum(e, k.value(QLatin1String(veld)));
    DebiteurNaamLabel->setText(t("DebiteurNaam"));
    DebiteurAdresLabel->setText(t("DebiteurAdres"));
    DebiteurPlaatsLabel->setText(
        (t("DebiteurPostKode") + QStringLiteral("  ") + t("DebiteurPlaats")).trimmed());
    DebiteurLandLabel->setText(t("DebiteurLandOmsch"));
    DebiteurTelefoonLabel->setText(t("DebiteurTelefoon"));
    // The fax number is not taken from the order header but read from the debtor's record at each
    // call, so it shows the present number. Without a debtor number the query is skipped.
    DebiteurFaxLabel->setText(
        leeg(k.value("DebiteurNummer"))
            ? QString()
            : Hoofddatamodule->RixDatabase
                  ->SelectValue(QStringLiteral("SELECT DebiteurFaxnummer FROM Debprs WHERE "
                                               "DebiteurNummer = ?"),
                                {k.value("DebiteurNummer")})
                  .toString());
    const std::pair<QLineEdit*, const char*> velden[] = {{VerzendNaamEdit, "VerzendNaam"},
                                                         {VerzendAdresEdit, "VerzendAdres"},
                                                         {VerzendPostKodeEdit, "VerzendPostKode"},
                                                         {VerzendPlaatsEdit, "VerzendPlaats"},
                                                         {VerzendLandOmschEdit, "VerzendLandOmsch"},
                                                         {AlgOmschrijvingEdit, "AlgOmschrijving"},
                                                         {BestemdVoorEdit, "BestemdVoor"},
                                                         {UwBonNrEdit, "UwBonNr"},
                                                         {WerkNrEdit, "WerkNr"}};
    // what the order holds now, also in the field that has the focus (a debtor just chosen)
    for (const auto& [e, veld] : velden)
        e->setText(t(veld));
    BTWVerlegdCheckBox->setChecked(k.value("BTWVerlegd").toBool());
    const QVariant kb = k.value("KredietBeperking");
    // While the cursor is in this field its text is left alone. The address arrows take no focus,
    // so a click on one runs toon() while a percentage may be half typed; rewriting it would
    // replace the user's text by the formatted number.
    if (!KredietBeperkingEdit->hasFocus())
        KredietBeperkingEdit->setText(leeg(kb) ? QString() : rix::sys::floatToStr(kb.toDouble()));
    KredietBeperkingCheckBox->setChecked(!leeg(kb) && kb.toDouble() != 0);
    const QString status =
        k.isEmpty() ? QString() : HostrelOrderOpslag::StatusTekst(k.value("Status"));
    StatusLabel->setText(status);
    StatusBalkLabel->setText(status);
    naarStaat();
    RegelVenster->Vernieuw();
    berekenOrderTotalen();
}

// Works out what may be used now. Lines are open when a stored order is being changed, or for a
// new order once its debtor is found: right after new the header is open and the lines are closed.
// The third argument is true for a shown order with status 2 or lower; a missing status converts
// to 0 and so counts as such, in step with the search in ZoekenBitBtnClick.
void TOnderhoudOrdersHos::naarStaat()
{
    const bool b = bewerken();
    const bool regels = b && (opslag_->toestand() == Toestand::Wijzigen || geldigeDebiteur_);
    zetModus(b, regels, !opslag_->Kop().isEmpty() && opslag_->Kop().value("Status").toInt() <= 2,
             {AfdrukkenBitBtn});
}

// Starts a new order with the company's current VAT rates. The debtor flag is dropped before
// toon(), so the lines stay closed until DebiteurEditExit accepts a debtor. The focus is set last,
// after toon() has put the header in edit mode.
void TOnderhoudOrdersHos::NieuwBitBtnClick()
{
    opslag_->Nieuw(rix::dialogs::BedrijfsTarief("BTWHoog"),
                   rix::dialogs::BedrijfsTarief("BTWLaag"));
    geldigeDebiteur_ = false;
    verzendAdres_ = 0;
    RegelVenster->NaarEersteRegel();
    DebiteurEdit->clear();
    toon();
    DebiteurEdit->setFocus();
}

void TOnderhoudOrdersHos::WijzigenBitBtnClick()
{
    if (!ZonderSlot<HostrelOrderGeweigerd>([this] { opslag_->BeginWijzigen(); }))
        return;
    geldigeDebiteur_ = true;
    verzendAdres_ = 0;
    RegelVenster->NaarEersteRegel();
    toon();
    RegelVenster->GaNaar(1, opslag_->IsTekstRegel(1) ? IsTekst : ArtikelNummer);
}

// Drops the edits and shows the last order, not the one that was being edited.
void TOnderhoudOrdersHos::AnnulerenBitBtnClick()
{
    opslag_->Annuleren();
    geldigeDebiteur_ = false;
    blader(Richting::Laatste);
}

void TOnderhoudOrdersHos::VerwijderenBitBtnClick()
{
    if (!rix::dialogs::OrderVerwijderVraag())
        return;
    // Handlers are tried in the order written, so the locked record and the refusal stand before
    // the general database error. Each of them returns, which leaves the order on screen; only a
    // completed deletion moves on to the last order.
    try {
        opslag_->Verwijderen();
    } catch (const rix::db::RecordLockedError& e) {
        SchermInGebruik(e);
        return;
    } catch (const HostrelOrderGeweigerd& e) {
        MessageDlg(e.code(), MsgType::Warning);
        return;
    } catch (const rix::db::DatabaseError& e) {
        MessageDlg(e.message(), MsgType::Error);
        return;
    }
    blader(Richting::Laatste);
}

// Takes over the typed debtor number; DebiteurZoeken calls it too after a choice. Text that is no
// number becomes 0 through toInt() and goes to the store like any other number. An empty field is
// handled by LeegDebiteurNaarZoeken and ends here when that returns true.
void TOnderhoudOrdersHos::DebiteurEditExit()
{
    if (!bewerken())
        return;
    const QString tekst = DebiteurEdit->text().trimmed();
    if (LeegDebiteurNaarZoeken(DebiteurEdit, DebiteurZoekenBtn))
        return;
    // The index pointed into the previous debtor's address list and means nothing for the new one.
    verzendAdres_ = 0;
    if (opslag_->ZetDebiteur(tekst.toInt()) == Uitslag::Goed) {
        geldigeDebiteur_ = true;
        toon();
        return;
    }
    // The flag and toon() come before the message, so the lines of a new order are already closed
    // while it is open. The focus goes back afterwards, to have the number corrected.
    geldigeDebiteur_ = false;
    toon();
    MessageDlg(HostrelOrderOpslag::OnbekendeDebiteur, MsgType::Error);
    DebiteurEdit->setFocus();
}

void TOnderhoudOrdersHos::DebiteurZoeken()
{
    if (!bewerken())
        return;
    const QString gekozen = rix::dialogs::ZoekDebiteur(DebiteurEdit->text());
    if (gekozen.isEmpty())
        return;
    DebiteurEdit->setText(gekozen);
    DebiteurEdit->setFocus();
    // Called directly, as the cursor stays in the field and no focus change would set it off.
    DebiteurEditExit();
}

// Steps through the debtor's delivery addresses without wrapping round. With three addresses the
// index runs from 0 to 2: a step forward at 2 stays at 2, a step back at 0 stays at 0. The index
// starts at 0, so the first step forward picks the second address.
void TOnderhoudOrdersHos::verzendAdres(int stap)
{
    if (!bewerken())
        return;
    // The empty list must be turned away first: std::clamp would get 0 as lower and -1 as upper
    // bound, which is undefined.
    const auto adressen = opslag_->VerzendAdressen();
    if (adressen.isEmpty())
        return;
    verzendAdres_ = std::clamp(verzendAdres_ + stap, 0, int(adressen.size()) - 1);
    opslag_->KiesVerzendAdres(adressen.at(verzendAdres_));
    toon();
}

// Offers the orders with status 2 or lower or with no status at all, the same group for which
// naarStaat sets its status condition. A cancelled search leaves gekozen empty and the shown order
// in place.
void TOnderhoudOrdersHos::ZoekenBitBtnClick()
{
    QString gekozen;
    ZoekenAlg(QStringLiteral("Zoeken order"), QStringLiteral("Rix"),
              QStringLiteral("Select Nummer, Debiteurnaam, BestemdVoor, Status From fcthfdHo "
                             "Order by Debiteurnaam"),
              rix::db::F(QStringLiteral("Status")) <= 2 ||
                  rix::db::F(QStringLiteral("Status")).IsNull(),
              ZoekVelden{QStringLiteral("Nummer"), QStringLiteral("Debiteurnaam"),
                         QStringLiteral("BestemdVoor")},
              QStringLiteral("Nummer"), NummerEdit->text(),
              ZoekVelden{QString(), QString(), QString()}, {50, 250, 250}, false, gekozen);
    if (!gekozen.isEmpty())
        toonNummer(gekozen.toLongLong());
}

// Prints the order as stored, by its number; an order without a number yet, such as a new one, is
// passed over.
void TOnderhoudOrdersHos::AfdrukkenBitBtnClick()
{
    const qint64 nummer = opslag_->Kop().value(QStringLiteral("Nummer")).toLongLong();
    if (nummer <= 0)
        return;
    AfdrukkenBitBtn->setEnabled(false);
    // The destructor does the closing work, so it runs after printing, after a cancelled dialog
    // and when printing throws. na is declared before the dialog and is therefore destroyed after
    // it: the form is refreshed once the dialog is gone.
    struct Na {
        TOnderhoudOrdersHos* f;
        qint64 nummer;
        ~Na()
        {
            // whatever happened: the order as stored now, the button back
            f->toonNummer(nummer);
        }
    } na{this, nummer};
    TAfdrukKeuzeFormHostrel keuze(this);
    if (keuze.exec() != QDialog::Accepted)
        return;
    rix::clients::offers::HostrelOrderAfdrukken(
        *Hoofddatamodule->RixDatabase, nummer, keuze.Keuze(),
        rix::clients::offers::HostrelDrukKop::Lees(*Hoofddatamodule->RixBedrijfDatabase,
                                                   BedrijfsNummer),
        this);
}

// ---- lines

void TOnderhoudOrdersHos::regelEnter(int regel, const QString& veld)
{
    if (!bewerken())
        return;
    const int rij = rijVan(regel);
    // Must be worked out before the two fields below are overwritten with the present cell.
    const bool naArtikel = vorigeRegel_ == regel && vorigVeld_ == ArtikelNummer;
    vorigeRegel_ = regel;
    vorigVeld_ = veld;
    RegelnummerLabel->setText(QString::number(regel));
    if (veld == ArtikelNummer) {
        opslag_->RegelBetreden(regel, tekstLetter_);
        // The flag is set when a typed letter made a text line and is used up by the next entry
        // into an article number, so it can't affect a later one.
        tekstLetter_ = false;
        const auto& r = opslag_->Regels()[regel];
        if (leeg(r.value(ArtikelNummer)) && leeg(r.value(IsTekst)) && regel > 1) {
            opslag_->VulEmballage(regel);
            RegelVenster->VernieuwRegel(regel);
            berekenOrderTotalen();
        }
        return;
    }
    opslag_->Regel(regel);
    // Coming straight from the article number of the same line, the cursor skips the description
    // and lands on Kenmerk. Entering the description from another cell, such as the quantity, lets
    // it stay there.
    if (veld == Omschrijving && naArtikel) {
        RegelVenster->GaNaar(rij, Kenmerk);
        return;
    }
    // The price is dropped on entering the amount, before anything is typed.
    if (veld == RegelPrijs) {
        // a typed amount stands: no unit price
        opslag_->ZetRegel(regel, ValutaPrijs, QVariant());
        RegelVenster->VernieuwRegel(regel);
        return;
    }
    // An "L" line that has no text yet opens the search for delivery terms at once, by passing an
    // F2 to the key handler. key is a variable because regelToets takes it by reference and sets
    // it to 0.
    if (veld == Tekst && opslag_->Regels()[regel].value(IsTekst).toString() == QLatin1String("L") &&
        leeg(opslag_->Regels()[regel].value(Tekst))) {
        int key = Qt::Key_F2;
        regelToets(regel, veld, key, Qt::NoModifier);
    }
}

// Completes a cell when the cursor leaves it. The article number of an ordinary line is checked by
// ArtikelVerlaten; other cells, and that of a text line, go through RegelVerlaten. The line is
// repainted before any message, so the user sees what the store made of it, and after a refusal
// the cursor returns to the article number.
void TOnderhoudOrdersHos::regelExit(int regel, const QString& veld)
{
    if (!bewerken())
        return;
    if (!opslag_->HeeftRegel(regel))
        return;
    const int rij = rijVan(regel);
    // On the way to the cancel button nothing is checked. Otherwise an unknown article would bring
    // up its message and pull the cursor back, and the user could not get to cancel.
    if (QApplication::focusWidget() == AnnulerenBitBtn)
        return;
    const auto& r = opslag_->Regels()[regel];
    if (veld == ArtikelNummer && leeg(r.value(IsTekst))) {
        const Uitslag u = opslag_->ArtikelVerlaten(regel);
        RegelVenster->VernieuwRegel(regel);
        berekenOrderTotalen();
        if (u != Uitslag::Goed) {
            MessageDlg(u == Uitslag::Onbekend ? HostrelOrderOpslag::OnbekendArtikel
                                              : HostrelOrderOpslag::NietAktiefArtikel,
                       MsgType::Error);
            RegelVenster->GaNaar(rij, ArtikelNummer);
        }
        return;
    }
    opslag_->RegelVerlaten(regel);
    RegelVenster->VernieuwRegel(regel);
    berekenOrderTotalen();
}

// Stores what is typed, at each change. Price, quantity and measure cells are not repainted here,
// since that would reformat a number halfway through typing; regelExit does it afterwards. Text
// that is no number is stored as an empty value and not as 0.
void TOnderhoudOrdersHos::regelTekst(int regel, const QString& veld, const QString& tekst)
{
    if (!bewerken())
        return;
    const int rij = rijVan(regel);
    if (veld == ArtikelNummer) {
        const QString t = tekst.trimmed();
        // The length test is needed because contains() is also true for an empty text and for a
        // run such as "TP". The letter works from the second window row on: when the window is
        // scrolled, a line shown in row 1 can't become a text line. A letter that is refused falls
        // through and is looked up as an article number.
        if (t.size() == 1 && QStringLiteral("TPLtpl").contains(t)) {
            // a text line, from the second row and line on
            if (rij >= 2 && opslag_->MaakTekstRegel(regel, t.at(0))) {
                tekstLetter_ = true;
                RegelVenster->VernieuwRegel(regel);
                RegelVenster->GaNaar(rij, IsTekst);
                berekenOrderTotalen();
                return;
            }
        }
        const bool bestaat = opslag_->ArtikelGetypt(regel, t);
        RegelVenster->VernieuwRegel(regel);
        // With an existing article the totals wait until regelExit, which recalculates them after
        // ArtikelVerlaten.
        if (!bestaat)
            berekenOrderTotalen();
        return;
    }
    if (veld == ValutaPrijs || veld == RegelPrijs) {
        const auto bedrag = rix::sys::parseAmount(tekst);
        opslag_->ZetRegel(regel, veld, bedrag ? QVariant(bedrag->toDouble()) : QVariant());
    } else if (veld == Aantal || veld == Lengte || veld == Breedte || veld == Dikte) {
        const auto n = rix::sys::tryStrToFloat(tekst);
        // The unit and the kind letter are left out below because they have their own way in:
        // regelTeken turns a key into the unit text, and the letter comes from MaakTekstRegel.
        opslag_->ZetRegel(regel, veld, n ? QVariant(*n) : QVariant());
    } else if (veld != Eenheid && veld != IsTekst) {
        opslag_->ZetRegel(regel, veld, tekst);
    }
}

void TOnderhoudOrdersHos::regelTeken(int regel, const QString& veld, QChar& ch)
{
    if (!bewerken() || veld != Eenheid)
        return;
    // a key stands for its unit text; the letter itself is never typed
    opslag_->ZetRegel(regel, Eenheid, rix::clients::offers::PrijsEenheidTekst(ch));
    ch = QChar();
    RegelVenster->VernieuwRegel(regel);
}

// Handles the special keys in a line. Setting key to 0 tells the caller that the key is used up; a
// key not handled here is left as it came. Enter follows its own route: quantity to length, price
// or amount to unit, unit to the article number of the next line, and in most other cells the next
// field in tab order.
void TOnderhoudOrdersHos::regelToets(int regel, const QString& veld, int& key,
                                     Qt::KeyboardModifiers shift)
{
    if (!bewerken())
        return;
    Q_UNUSED(shift);
    const int rij = rijVan(regel);
    const int laatsteBoven = RegelVenster->laatsteBovensteRegel();
    if (veld == IsTekst) {
        if (key == Qt::Key_Delete) {
            // the letter removed: an article line again
            opslag_->MaakArtikelRegel(regel);
            RegelVenster->VernieuwRegel(regel);
            RegelVenster->GaNaar(rij, ArtikelNummer);
            key = 0;
        }
        return;
    }
    if (veld == Eenheid && (key == Qt::Key_Delete || key == Qt::Key_Backspace)) {
        opslag_->ZetRegel(regel, Eenheid, QVariant());
        RegelVenster->VernieuwRegel(regel);
        key = 0;
        return;
    }
    // F2 searches all articles and F3 the assortment of the order's debtor. The choice goes
    // through ArtikelGetypt just like a typed number, so the check in regelExit still follows.
    // Cancelling leaves the line as it was.
    if (veld == ArtikelNummer && (key == Qt::Key_F2 || key == Qt::Key_F3)) {
        const bool assortiment = key == Qt::Key_F3;
        key = 0;
        const QString gekozen = assortiment ? rix::dialogs::ZoekAssortiment(opslag_->Kop().value(
                                                  QStringLiteral("DebiteurNummer")))
                                            : rix::dialogs::ZoekArtikel();
        if (!gekozen.isEmpty()) {
            opslag_->ArtikelGetypt(regel, gekozen);
            RegelVenster->VernieuwRegel(regel);
        }
        return;
    }
    if (veld == Tekst && key == Qt::Key_F2) {
        key = 0;
        QString gekozen;
        ZoekenAlg(QStringLiteral("Zoeken leveringsvoorwaarden"), QStringLiteral("Rix"),
                  QStringLiteral("SELECT ZoekCode, Omschrijving, Code FROM levervwd ORDER BY "
                                 "Omschrijving"),
                  {}, ZoekVelden{QStringLiteral("ZoekCode"), QStringLiteral("Omschrijving")},
                  QStringLiteral("Omschrijving"),
                  opslag_->Regels().value(regel).value(Tekst).toString(),
                  ZoekVelden{QString(), QString()}, {100, 150}, false, gekozen);
        if (!gekozen.isEmpty()) {
            opslag_->ZetRegel(regel, Tekst, gekozen);
            RegelVenster->VernieuwRegel(regel);
        }
        return;
    }
    if (!isEnter(key))
        return;
    key = 0;
    // Enter in the text cell is swallowed and the cursor stays.
    if (veld == Tekst)
        return;
    if (veld == Aantal) {
        RegelVenster->GaNaar(rij, Lengte);
    } else if (veld == ValutaPrijs || veld == RegelPrijs) {
        RegelVenster->GaNaar(rij, Eenheid);
    } else if (veld == Eenheid) {
        if (rij == rix::ui::OrderRegelVenster::Rijen) {
            if (RegelVenster->BovensteRegel() < laatsteBoven) {
                RegelVenster->Omlaag1();
                RegelVenster->GaNaar(rij, ArtikelNummer);
            }
        } else {
            RegelVenster->GaNaar(rij + 1, ArtikelNummer);
        }
    } else if (veld == ArtikelNummer && rij == rix::ui::OrderRegelVenster::Rijen) {
        if (RegelVenster->BovensteRegel() < laatsteBoven) {
            RegelVenster->Omlaag1();
            RegelVenster->GaNaar(rij, ArtikelNummer);
        }
    } else {
        focusNextChild();
    }
}

// A double click in the debtor field opens the search, but only in edit. Returning true keeps the
// event from the field, which would otherwise select the text under the mouse.
bool TOnderhoudOrdersHos::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DebiteurEdit && event->type() == QEvent::MouseButtonDblClick && bewerken()) {
        rix::ui::guarded(DebiteurEdit, [this] { DebiteurZoeken(); });
        return true;
    }
    return rix::ui::Form::eventFilter(watched, event);
}

void TOnderhoudOrdersHos::OpslaanBitBtnClick()
{
    if (!bewerken())
        return;
    // The cell that has the cursor is finished first, as its exit rules may not have run yet. When
    // it can't be left, nothing is saved.
    if (!verlaatRegel())
        return;
    // The dates are taken over once more, because a date field that still has the focus has not
    // run its exit handler. A date that can't be read leaves the stored one.
    for (const auto& [e, veld] :
         {std::pair{OrderDatumEdit, "OrderDatum"}, std::pair{AfleverdatumEdit, "Afleverdatum"}})
        if (const auto d = e->date())
            opslag_->ZetKop(QString::fromLatin1(veld), *d);
    qint64 nummer = 0;
    // A save that fails returns here with the form still in edit. nummer is filled inside the
    // lambda, so it is valid only after success; showing the order by that number also brings up a
    // new order under the number the save gave it.
    if (!Opgeslagen<HostrelOrderGeweigerd>([&] {
            nummer = opslag_->Opslaan(rix::dialogs::BedrijfsTarief("BTWHoog"),
                                      rix::dialogs::BedrijfsTarief("BTWLaag"));
        }))
        return;
    geldigeDebiteur_ = false;
    toonNummer(nummer);
}
