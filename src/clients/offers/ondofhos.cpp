/*
 * Shows and edits made-to-measure offers, one at a time. The screen holds no offer data of its
 * own: opslag_ keeps the header and lines, typed values are passed to it, and toon and the line
 * window display what it holds. Its state, browsing or editing, decides through bewerken which
 * handlers act and through naarStaat which controls are open. Line events arrive with a line
 * number, which rijVan turns into a row of the scrolling window. Saving re-reads the offer and
 * offers to print it; conversion hands the stored offer to OfferteNaarOrder.
 */
#include "clients/offers/ondofhos.h"

#include "clients/offers/hostredm_regels.h"
#include "clients/offers/ondorhos.h"
#include "clients/offers/onwoffho.h"
#include "data/globals.h"
#include "data/hoofddm.h"
#include "dialogs/zknalg.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/filter.h"
#include "platform/report/output.h"
#include "platform/report/printers.h"
#include "platform/report/render.h"
#include "platform/sys/formats.h"
#include "platform/ui/application.h"
#include "platform/ui/edits.h"
#include "platform/ui/messages.h"
#include "platform/ui/orderregelvenster.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using rix::dialogs::LeegVeld;
using rix::dialogs::ZoekenAlg;
using rix::dialogs::ZoekVelden;
using namespace rix::dialogs::regelveld;

using rix::clients::offers::OfferteGeweigerd;
using rix::clients::offers::OfferteNaarOrder;
using rix::clients::offers::OfferteOpslag;
using rix::ui::Button;
using rix::ui::Buttons;
using rix::ui::MessageDlg;
using rix::ui::MsgType;
using Toestand = OfferteOpslag::Toestand;

TOnderhoudOfferteHos* OnderhoudOfferteHos = nullptr;

namespace
{

// These names serve both as cell names in the line window and as keys in the stored line maps, so
// a cell and its value are found by the same text.
const QString Kenmerk = QStringLiteral("Kenmerk");
const QString Lengte = QStringLiteral("Lengte");
const QString Breedte = QStringLiteral("Breedte");
const QString Dikte = QStringLiteral("Dikte");
const QString Eenheid = QStringLiteral("PrijsEenheid");
const QString Bedrag = QStringLiteral("RegelPrijs");
const QString Bedragformaat = QStringLiteral("#,###,###,##0.00");

QString statusTekst(const QVariant& status)
{
    // An empty status converts to 0 and so reads as "Invoer", in line with the COALESCE in the
    // settings below.
    switch (status.toInt()) {
    case 0:
        return QStringLiteral("Invoer");
    case 1:
        return QStringLiteral("Ingevoerd");
    default:
        return QStringLiteral("Onbekend");
    }
}

// A double click on a control runs its search.
class DubbelKlik : public QObject
{
public:
    // Owned by the control it watches, so it disappears together with it.
    DubbelKlik(QObject* ouder, std::function<void()> f) : QObject(ouder), f_(std::move(f)) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::MouseButtonDblClick)
            return false;
        rix::ui::guarded(parent(), f_);
        // The event stops here, which keeps the edit from selecting a word as it normally does on
        // a double click.
        return true;
    }

private:
    std::function<void()> f_;
};

rix::dialogs::OrderInvoerInstelling ondofhosInstelling()
{
    rix::dialogs::OrderInvoerInstelling o;
    rix::dialogs::ZetKnopHints(o, rix::dialogs::KnopHints::Offerte);
    o.wijzigen.naam = QStringLiteral("WijzigenBitbtn");
    o.eerste.naam = QStringLiteral("EersteOfferteBtn");
    o.vorige.naam = QStringLiteral("VorigeOfferteBtn");
    o.volgende.naam = QStringLiteral("VolgendeOfferteBtn");
    o.laatste.naam = QStringLiteral("LaatsteOfferteBtn");
    // an offer turned into an order is no longer shown
    o.tabel = QStringLiteral("offhfdHo");
    // Browsing covers status 0, 1 and empty. The search screen filters on the same set; change the
    // two together.
    o.open = QStringLiteral("COALESCE(Status, 0) < 2");
    return o;
}
} // namespace

// The storage object is tied to the main data module's database, so that module has to exist
// before this form does.
TOnderhoudOfferteHos::TOnderhoudOfferteHos(QWidget* parent)
    : TOrderInvoerForm(ondofhosInstelling(), parent), WijzigenBitbtn(WijzigenBitBtn),
      EersteOfferteBtn(EersteOrderBtn), VorigeOfferteBtn(VorigeOrderBtn),
      VolgendeOfferteBtn(VolgendeOrderBtn), LaatsteOfferteBtn(LaatsteOrderBtn),
      opslag_(std::make_unique<OfferteOpslag>(*Hoofddatamodule->RixDatabase))
{
    setObjectName(QStringLiteral("OnderhoudOfferteHos"));
    setWindowTitle(QStringLiteral("Invoeren van offertes"));
    setCloseBox(false);
    auto* hoofd = new QVBoxLayout(this);
    auto knop = [this](const char* naam, const QString& tekst, const QString& hint = {}) {
        auto* b = new QPushButton(tekst, this);
        b->setObjectName(QString::fromLatin1(naam));
        b->setFocusPolicy(Qt::StrongFocus);
        b->setToolTip(hint);
        return b;
    };
    auto edit = [](QWidget* ouder, const char* naam, int lengte) {
        auto* e = new QLineEdit(ouder);
        e->setObjectName(QString::fromLatin1(naam));
        e->setMaxLength(lengte);
        return e;
    };

    // header: debtor, dates, status, debtor block and delivery address
    HoofdGegevensPanel = new QWidget(this);
    HoofdGegevensPanel->setObjectName(QStringLiteral("HoofdGegevensPanel"));
    auto* kop = new QHBoxLayout(HoofdGegevensPanel);
    auto* velden = new QFormLayout;
    kop->addLayout(velden);
    DebiteurNummer = maakDebiteurVeld(HoofdGegevensPanel, "DebiteurNummer");
    DebiteurNummer->setMaxLength(9);
    DebiteurNummer->setToolTip(QStringLiteral("F2 = zoeken debiteur"));
    velden->addRow(QStringLiteral("Debiteur"), DebiteurNummer);
    OrderDatum = new rix::ui::DateEdit(HoofdGegevensPanel);
    OrderDatum->setObjectName(QStringLiteral("OrderDatum"));
    velden->addRow(QStringLiteral("Orderdatum"), OrderDatum);
    Afleverdatum = new rix::ui::DateEdit(HoofdGegevensPanel);
    Afleverdatum->setObjectName(QStringLiteral("Afleverdatum"));
    velden->addRow(QStringLiteral("Leverdatum"), Afleverdatum);
    StatusLabel = new QLabel(HoofdGegevensPanel);
    StatusLabel->setObjectName(QStringLiteral("StatusLabel"));
    velden->addRow(QStringLiteral("Offerte status: "), StatusLabel);
    auto* debiteur = new QVBoxLayout;
    DebiteurBlok = new QLabel(HoofdGegevensPanel);
    DebiteurBlok->setObjectName(QStringLiteral("DebiteurBlok"));
    DebiteurBlok->setMinimumWidth(220);
    debiteur->addWidget(DebiteurBlok);
    auto* fax = new QHBoxLayout;
    fax->addWidget(new QLabel(QStringLiteral("Fax:"), HoofdGegevensPanel));
    DebiteurFaxnummer = new QLabel(HoofdGegevensPanel);
    DebiteurFaxnummer->setObjectName(QStringLiteral("DebiteurFaxnummer"));
    fax->addWidget(DebiteurFaxnummer, 1);
    debiteur->addLayout(fax);
    debiteur->addStretch();
    kop->addLayout(debiteur);

    VerzendPanel = new QWidget(HoofdGegevensPanel);
    VerzendPanel->setObjectName(QStringLiteral("VerzendPanel"));
    auto* verzend = new QFormLayout(VerzendPanel);
    VerzendNaam = edit(VerzendPanel, "VerzendNaam", 40);
    VerzendAdres = edit(VerzendPanel, "VerzendAdres", 40);
    VerzendPostKode = edit(VerzendPanel, "VerzendPostKode", 7);
    VerzendPlaats = edit(VerzendPanel, "VerzendPlaats", 40);
    VerzendLandOmsch = edit(VerzendPanel, "VerzendLandOmsch", 30);
    verzend->addRow(QStringLiteral("Verzend adres :"), VerzendNaam);
    verzend->addRow(QString(), VerzendAdres);
    verzend->addRow(QString(), VerzendPostKode);
    verzend->addRow(QString(), VerzendPlaats);
    verzend->addRow(QString(), VerzendLandOmsch);
    auto* verzendNav = new QHBoxLayout;
    VerzendEersteBtn = knop("VerzendEersteBtn", QStringLiteral("|<"));
    VerzendVorigeBtn = knop("VerzendVorigeBtn", QStringLiteral("<"));
    VerzendVolgendeBtn = knop("VerzendVolgendeBtn", QStringLiteral(">"));
    VerzendLaatsteBtn = knop("VerzendLaatsteBtn", QStringLiteral(">|"));
    const std::pair<QPushButton*, const char*> verzendKnoppen[] = {{VerzendEersteBtn, "eerste"},
                                                                   {VerzendVorigeBtn, "vorige"},
                                                                   {VerzendVolgendeBtn, "volgende"},
                                                                   {VerzendLaatsteBtn, "laatste"}};
    for (const auto& [b, richting] : verzendKnoppen) {
        // Without focus of their own, these buttons leave the focus in the field being edited, and
        // a click does not set off that field's exit handler.
        b->setFocusPolicy(Qt::NoFocus);
        verzendNav->addWidget(b);
        // The direction is copied into the handler as a pointer to a string literal, which stays
        // valid after the table above is gone.
        connect(b, &QPushButton::clicked, this,
                [this, r = richting] { rix::ui::guarded(this, [&] { verzendAdres(r); }); });
    }
    verzend->addRow(QString(), verzendNav);
    kop->addWidget(VerzendPanel);
    hoofd->addWidget(HoofdGegevensPanel);

    TweedePanel = new QWidget(this);
    TweedePanel->setObjectName(QStringLiteral("TweedePanel"));
    auto* tweede = new QHBoxLayout(TweedePanel);
    auto* tweedeVelden = new QFormLayout;
    BestemdVoor = edit(TweedePanel, "BestemdVoor", 80);
    UwBonNr = edit(TweedePanel, "UwBonNr", 80);
    WerkNr = edit(TweedePanel, "WerkNr", 80);
    AlgOmschrijving = edit(TweedePanel, "AlgOmschrijving", 80);
    tweedeVelden->addRow(QStringLiteral("Bestemd voor"), BestemdVoor);
    tweedeVelden->addRow(QStringLiteral("Uw bon nummer"), UwBonNr);
    tweedeVelden->addRow(QStringLiteral("Werknummer"), WerkNr);
    tweedeVelden->addRow(QStringLiteral("Algemene omschrijving"), AlgOmschrijving);
    tweede->addLayout(tweedeVelden, 1);
    DBCheckBoxBTWVerlegd = new QCheckBox(QStringLiteral("BTW Verlegd"), TweedePanel);
    DBCheckBoxBTWVerlegd->setObjectName(QStringLiteral("DBCheckBoxBTWVerlegd"));
    tweede->addWidget(DBCheckBoxBTWVerlegd, 0, Qt::AlignTop);
    hoofd->addWidget(TweedePanel);

    maakRegelVenster(this, [this](rix::ui::OrderRegelVenster* venster) {
        // the order form's columns, keys and hints: the offer lines are typed alike
        TOnderhoudOrdersHos::ZetRegelKolommen(venster);
        // These are rows of the window, counted from 1, not lines of the offer.
        for (int r = 1; r <= rix::ui::OrderRegelVenster::Rijen; ++r) {
            // a double click searches as F2 does: articles, and delivery terms on every row
            for (const QString& veld : {ArtikelNummer, Tekst}) {
                QLineEdit* e = venster->Edit(r, veld);
                // Row and column are captured by value, because the handler runs long after the
                // loop has ended.
                e->installEventFilter(new DubbelKlik(e, [this, r, veld] {
                    int key = Qt::Key_F2;
                    regelToets(RegelVenster->BovensteRegel() + r - 1, veld, key, {});
                }));
            }
        }
    });
    hoofd->addWidget(RegelVenster, 1);

    hoofd->addLayout(maakRegelKnoppen(this));
    // status bar: the totals text and the line that has the focus
    hoofd->addLayout(maakTotaalBalk(this, QStringLiteral("Totaalbedrag van de offerte"),
                                    QStringLiteral("Regelnummer")));
    maakKnoppen(this);
    NaarOrderBitBtn =
        maakKnop(this, {QStringLiteral("NaarOrderBitBtn"), QStringLiteral("Naar &Order")},
                 [this] { NaarOrderBitBtnClick(); });
    hoofd->addLayout(knoppenRij({NaarOrderBitBtn}));

    connect(DBCheckBoxBTWVerlegd, &QCheckBox::clicked, this, [this] {
        rix::ui::guarded(DBCheckBoxBTWVerlegd, [this] { DBCheckBoxBTWVerlegdClick(); });
    });
    rix::ui::onExit(DebiteurNummer, [this] { DebiteurNummerExit(); });
    // Changing the debtor is possible only while editing, so a double click during browsing does
    // nothing.
    DebiteurNummer->installEventFilter(new DubbelKlik(DebiteurNummer, [this] {
        if (bewerken())
            zoekDebiteur();
    }));

    zetKopPanelen({HoofdGegevensPanel, TweedePanel});
    zetDebiteurVeld(DebiteurNummer);

    // Comes after all controls have been made, since showing an offer fills them.
    blader(Richting::Laatste);
}

TOnderhoudOfferteHos::~TOnderhoudOfferteHos()
{
    // Only clears the global pointer when it refers to this form; a later instance keeps its own.
    if (OnderhoudOfferteHos == this)
        OnderhoudOfferteHos = nullptr;
}

bool TOnderhoudOfferteHos::bewerken() const
{
    return opslag_->toestand() != Toestand::Bladeren;
}

void TOnderhoudOfferteHos::toonNummer(qint64 nummer)
{
    // Number 0 or lower, or an offer that cannot be read, falls back to Lees(0). The window is
    // then filled from that result, and toon allows for an empty header.
    if (nummer <= 0 || !opslag_->Lees(nummer))
        opslag_->Lees(0);
    RegelVenster->NaarEersteRegel();
    RegelnummerLabel->setText(QStringLiteral("1"));
    toon();
}

void TOnderhoudOfferteHos::opslagAnnuleren()
{
    opslag_->Annuleren();
}

void TOnderhoudOfferteHos::debiteurZoeken()
{
    if (bewerken())
        zoekDebiteur();
}

QString TOnderhoudOfferteHos::celTekst(int regel, const QString& veld) const
{
    const QVariant v = celWaarde(regel, veld);
    // An empty cell stays blank; without this test it would be shown as 0 in the numeric columns.
    if (LeegVeld(v))
        return {};
    // Prices and amounts get two decimals and measures one; the quantity has a formatting rule of
    // its own.
    if (veld == Prijs || veld == Bedrag)
        return rix::sys::formatFloat(Bedragformaat, v.toDouble());
    if (veld == Aantal)
        return rix::clients::offers::AantalTekst(v);
    if (veld == Lengte || veld == Breedte || veld == Dikte)
        return rix::sys::formatFloat(QStringLiteral("0.0"), v.toDouble());
    return v.toString();
}

bool TOnderhoudOfferteHos::kolomAan(int regel, const QString& veld) const
{
    if (veld == ArtikelNummer)
        return true;
    // Until a line has an article number, only that cell is open. A line that does not exist yet
    // gives an empty map here and is not added by the question.
    return !LeegVeld(opslag_->Regels().value(regel).value(ArtikelNummer));
}

void TOnderhoudOfferteHos::berekenTotalen()
{
    TotaalLabel->setText(opslag_->TotaalTekst());
}

// Redraws the whole form from the storage object: header, open controls, lines and totals. It
// overwrites the header fields, so a caller that must keep typed text runs kopNaarOpslag first, as
// DebiteurNummerExit and verzendAdres do.
void TOnderhoudOfferteHos::toon()
{
    const auto& k = opslag_->Kop();
    const auto t = [&k](const char* veld) { return k.value(QLatin1String(veld)).toString(); };
    ToonNummerEnDebiteur(k, nullptr, DebiteurNummer);
    for (auto [e, veld] :
         {std::pair{OrderDatum, "OrderDatum"}, std::pair{Afleverdatum, "Afleverdatum"}})
        ToonDatum(e, k.value(QLatin1String(veld)));
    // An empty header gives no status text at all; otherwise its missing status would read as
    // "Invoer".
    StatusLabel->setText(k.isEmpty() ? QString() : statusTekst(k.value("Status")));
    // Two blanks separate postcode and place. The trim removes them again when one of the two is
    // missing.
    const QString pcPlaats =
        (t("DebiteurPostKode") + QStringLiteral("  ") + t("DebiteurPlaats")).trimmed();
    DebiteurBlok->setText(QStringList{t("DebiteurNaam"), t("DebiteurAdres"), pcPlaats,
                                      t("DebiteurLandOmsch"), t("DebiteurTelefoon")}
                              .join(u'\n'));
    // The fax number is looked up in the debtor table at each redraw, while the rest of the debtor
    // block comes from the offer's header.
    DebiteurFaxnummer->setText(
        LeegVeld(k.value("DebiteurNummer"))
            ? QString()
            : Hoofddatamodule->RixDatabase
                  ->SelectValue(QStringLiteral("SELECT DebiteurFaxnummer FROM Debprs WHERE "
                                               "DebiteurNummer = ?"),
                                {k.value("DebiteurNummer")})
                  .toString());
    const std::pair<QLineEdit*, const char*> kopVelden[] = {{VerzendNaam, "VerzendNaam"},
                                                            {VerzendAdres, "VerzendAdres"},
                                                            {VerzendPostKode, "VerzendPostKode"},
                                                            {VerzendPlaats, "VerzendPlaats"},
                                                            {VerzendLandOmsch, "VerzendLandOmsch"},
                                                            {BestemdVoor, "BestemdVoor"},
                                                            {UwBonNr, "UwBonNr"},
                                                            {WerkNr, "WerkNr"},
                                                            {AlgOmschrijving, "AlgOmschrijving"}};
    for (const auto& [e, veld] : kopVelden)
        e->setText(t(veld));
    DBCheckBoxBTWVerlegd->setChecked(k.value("BTWVerlegd").toBool());
    naarStaat();
    RegelVenster->Vernieuw();
    berekenTotalen();
}

void TOnderhoudOfferteHos::naarStaat()
{
    const bool b = bewerken();
    // Lines open at once for an existing offer, but for a new one only after a debtor has been
    // accepted. A new offer with an unknown debtor therefore has an open header and closed lines.
    const bool regels = b && (opslag_->toestand() == Toestand::Wijzigen || geldigeDebiteur_);
    // The third argument holds for a shown offer with status 0, 1 or empty; an empty header makes
    // it false.
    zetModus(b, regels, !opslag_->Kop().isEmpty() && opslag_->Kop().value("Status").toInt() <= 1,
             {NaarOrderBitBtn});
}

// Copies the typed header texts and dates to the storage object. The debtor and the VAT box are
// left out, because their own handlers pass them on together with what depends on them.
void TOnderhoudOfferteHos::kopNaarOpslag()
{
    const std::pair<QLineEdit*, const char*> kopVelden[] = {{VerzendNaam, "VerzendNaam"},
                                                            {VerzendAdres, "VerzendAdres"},
                                                            {VerzendPostKode, "VerzendPostKode"},
                                                            {VerzendPlaats, "VerzendPlaats"},
                                                            {VerzendLandOmsch, "VerzendLandOmsch"},
                                                            {BestemdVoor, "BestemdVoor"},
                                                            {UwBonNr, "UwBonNr"},
                                                            {WerkNr, "WerkNr"},
                                                            {AlgOmschrijving, "AlgOmschrijving"}};
    for (const auto& [e, veld] : kopVelden)
        opslag_->ZetKop(QLatin1String(veld), e->text());
    // A field without a date is skipped, so the header keeps the date it had.
    for (auto [e, veld] :
         {std::pair{OrderDatum, "OrderDatum"}, std::pair{Afleverdatum, "Afleverdatum"}})
        if (const auto d = e->date())
            opslag_->ZetKop(QLatin1String(veld), *d);
}

void TOnderhoudOfferteHos::NieuwBitBtnClick()
{
    // A new offer starts with the VAT rates of the company as they are now.
    opslag_->Nieuw(rix::dialogs::BedrijfsTarief("BTWHoog"),
                   rix::dialogs::BedrijfsTarief("BTWLaag"));
    // Keeps the lines closed until DebiteurNummerExit has accepted a debtor.
    geldigeDebiteur_ = false;
    verzendIndex_ = 0;
    RegelVenster->NaarEersteRegel();
    DebiteurNummer->clear();
    toon();
    // After toon, which opens the header controls; a disabled field cannot take the focus.
    DebiteurNummer->setFocus();
}

void TOnderhoudOfferteHos::WijzigenBitBtnClick()
{
    try {
        // Both failures leave before the form's own state changes. A locked offer stays on the
        // screen, while a refused one makes way for the last offer.
        opslag_->BeginWijzigen();
    } catch (const rix::db::RecordLockedError& e) {
        SchermInGebruik(e);
        return;
    } catch (const OfferteGeweigerd& e) {
        MessageDlg(e.code(), MsgType::Warning);
        blader(Richting::Laatste);
        return;
    }
    // The debtor of a stored offer is accepted without a new check.
    geldigeDebiteur_ = true;
    verzendIndex_ = 0;
    RegelVenster->NaarEersteRegel();
    toon();
    RegelVenster->GaNaar(1, LeegVeld(opslag_->Regels().value(1).value(IsTekst)) ? ArtikelNummer
                                                                                : IsTekst);
}

void TOnderhoudOfferteHos::AnnulerenBitBtnClick()
{
    // The edit is given up before browsing on; afterwards the last offer is shown, not necessarily
    // the one that was being edited.
    opslag_->Annuleren();
    geldigeDebiteur_ = false;
    blader(Richting::Laatste);
}

void TOnderhoudOfferteHos::VerwijderenBitBtnClick()
{
    if (!rix::dialogs::OrderVerwijderVraag())
        return;
    try {
        opslag_->Verwijderen();
    } catch (const rix::db::RecordLockedError& e) {
        SchermInGebruik(e);
        return;
    } catch (const OfferteGeweigerd& e) {
        // A refusal does not return: after the message the form moves to the last offer, just as
        // after a deletion. Only a lock keeps the current offer in view.
        MessageDlg(e.code(), MsgType::Warning);
    }
    blader(Richting::Laatste);
}

void TOnderhoudOfferteHos::DebiteurNummerExit()
{
    if (!bewerken())
        return;
    const QString tekst = DebiteurNummer->text().trimmed();
    // On the way to the cancel button an empty number is let through. Otherwise the error below
    // would pull the focus back and a new offer could not be abandoned.
    if (tekst.isEmpty() && QApplication::focusWidget() == AnnulerenBitBtn)
        return;
    // The typed header is stored first, because both outcomes below call toon, which would replace
    // it with the old values.
    kopNaarOpslag();
    // Text that is no number converts to 0 and is judged by ZetDebiteur like any other number.
    if (opslag_->ZetDebiteur(tekst.toInt()) == OfferteOpslag::Uitslag::Goed) {
        geldigeDebiteur_ = true;
        // The delivery addresses belong to the debtor, so stepping through them starts again at
        // the first.
        verzendIndex_ = 0;
        toon();
        return;
    }
    // An unknown debtor closes the lines again, and the focus returns to the number after the
    // message.
    geldigeDebiteur_ = false;
    toon();
    MessageDlg(OfferteOpslag::OnbekendeDebiteur, MsgType::Error);
    DebiteurNummer->setFocus();
}

void TOnderhoudOfferteHos::zoekDebiteur()
{
    const QString gekozen = rix::dialogs::ZoekDebiteur(DebiteurNummer->text());
    if (gekozen.isEmpty())
        return;
    DebiteurNummer->setText(gekozen);
    // Setting the text does not set off the exit handler, so the chosen debtor is checked and
    // filled in by calling it.
    DebiteurNummerExit();
}

void TOnderhoudOfferteHos::verzendAdres(const char* richting)
{
    if (!bewerken())
        return;
    const QList<OfferteOpslag::Rij> adressen = opslag_->VerzendAdressen();
    if (adressen.isEmpty())
        return;
    const QString r = QString::fromLatin1(richting);
    // The index stops at both ends: with three addresses, "volgende" at index 2 stays at 2 and
    // "vorige" at 0 stays at 0.
    if (r == QLatin1String("eerste"))
        verzendIndex_ = 0;
    else if (r == QLatin1String("laatste"))
        verzendIndex_ = int(adressen.size()) - 1;
    else if (r == QLatin1String("vorige"))
        verzendIndex_ = std::max(0, verzendIndex_ - 1);
    else
        verzendIndex_ = std::min(int(adressen.size()) - 1, verzendIndex_ + 1);
    // The order matters: the screen still shows the previous address, and storing it after the
    // choice would undo that choice. The other typed fields are kept this way too.
    kopNaarOpslag();
    opslag_->KiesVerzendAdres(adressen.value(verzendIndex_));
    toon();
}

void TOnderhoudOfferteHos::DBCheckBoxBTWVerlegdClick()
{
    if (!bewerken())
        return;
    const bool verlegd = DBCheckBoxBTWVerlegd->isChecked();
    opslag_->ZetKop(QStringLiteral("BTWVerlegd"), verlegd);
    // Reverse-charged VAT is expressed by rates of 0 in the header, not by a separate case in the
    // totals. A high base of 1000,00 at 21 percent carries 210,00, and with the box ticked 0,00.
    // Clearing the box fetches the company's current rates again.
    opslag_->ZetKop(QStringLiteral("BTWHoog"),
                    verlegd ? 0.0 : rix::dialogs::BedrijfsTarief("BTWHoog"));
    opslag_->ZetKop(QStringLiteral("BTWLaag"),
                    verlegd ? 0.0 : rix::dialogs::BedrijfsTarief("BTWLaag"));
    berekenTotalen();
}

void TOnderhoudOfferteHos::ZoekenBitBtnClick()
{
    QString gekozen;
    ZoekenAlg(QStringLiteral("Zoeken offerte"), QStringLiteral("Rix"),
              QStringLiteral("Select Nummer, Debiteurnaam, BestemdVoor, Status From offhfdho "
                             "Order by Debiteurnaam"),
              rix::db::F(QStringLiteral("Status")) <= 1 ||
                  rix::db::F(QStringLiteral("Status")).IsNull(),
              ZoekVelden{QStringLiteral("Nummer"), QStringLiteral("Debiteurnaam"),
                         QStringLiteral("BestemdVoor")},
              QStringLiteral("Nummer"), opslag_->Kop().value("Nummer").toString(),
              ZoekVelden{{}, {}, {}}, {50, 250, 250}, false, gekozen);
    if (!gekozen.isEmpty())
        toonNummer(gekozen.toLongLong());
}

void TOnderhoudOfferteHos::NaarOrderBitBtnClick()
{
    // An empty header gives number 0, so without an offer on the screen nothing happens. During an
    // edit it is refused too, since the conversion works from the number and not from the values
    // being edited.
    const qint64 nummer = opslag_->Kop().value(QStringLiteral("Nummer")).toLongLong();
    if (bewerken() || nummer <= 0)
        return;
    try {
        OfferteNaarOrder::Omzetten(*Hoofddatamodule->RixDatabase, nummer);
    } catch (const rix::db::RecordLockedError& e) {
        SchermInGebruik(e);
        return;
    } catch (const OfferteGeweigerd& e) {
        // After a refusal the form browses on as it does after success, whereas a lock or database
        // error leaves the offer on the screen.
        MessageDlg(e.code(), MsgType::Warning);
    } catch (const rix::db::DatabaseError& e) {
        // nothing was written: the offer stays, no order, the order counter as it was
        MessageDlg(e.message(), MsgType::Error);
        return;
    }
    blader(Richting::Laatste);
}

// Asks whether to print the given offer and whether to use a fax heading, then builds the report
// from the database. It takes only a number, so the offer has to be saved before the call.
void TOnderhoudOfferteHos::afdrukken(qint64 nummer)
{
    if (MessageDlg(QStringLiteral("Wilt u nu de offerte afdrukken?"), MsgType::Confirmation,
                   Buttons::YesNo) != Button::Yes)
        return;
    TQuickReportOfferteHostrel rapport;
    rapport.MetFaxhoofd =
        MessageDlg(QStringLiteral("Moet deze offerte afgedrukt worden met faxhoofd?"),
                   MsgType::Confirmation, Buttons::YesNo) == Button::Yes;
    // The letterhead depends on the company's number, name and place, and the last two come from
    // the company database, not from the one that holds the offers.
    rapport.Briefhoofd = rix::clients::offers::HostrelBriefhoofd::Lees(
        BedrijfsNummer,
        Hoofddatamodule->RixBedrijfDatabase
            ->SelectValue(QStringLiteral("SELECT Naam FROM bdrksn WHERE Nummer = ?"),
                          {BedrijfsNummer})
            .toString(),
        Hoofddatamodule->RixBedrijfDatabase
            ->SelectValue(QStringLiteral("SELECT Woonplaats FROM bdrksn WHERE Nummer = ?"),
                          {BedrijfsNummer})
            .toString());
    const rix::report::PageDocument doc = rapport.Maak(*Hoofddatamodule->RixDatabase, nummer);
    // A report without pages is not sent to the output.
    if (doc.pages.empty())
        return;
    (void)rix::report::output(doc, TQuickReportOfferteHostrel::Groep, QStringLiteral("Offerte"),
                              false, this);
}

void TOnderhoudOfferteHos::OpslaanBitBtnClick()
{
    if (!bewerken())
        return;
    // The line with the focus is finished first, so that its last typed value is included; a line
    // that cannot be left stops the save.
    if (!verlaatRegel())
        return;
    kopNaarOpslag();
    qint64 nummer = 0;
    // When the save does not succeed, the form stays in editing with everything typed still there.
    // The number is known only after Opslaan, which is why it is filled inside the call.
    if (!Opgeslagen<OfferteGeweigerd>([&] {
            nummer = opslag_->Opslaan(rix::dialogs::BedrijfsTarief("BTWHoog"),
                                      rix::dialogs::BedrijfsTarief("BTWLaag"));
        }))
        return;
    geldigeDebiteur_ = false;
    // The offer is read back from the database, so the screen and the print show what was stored.
    toonNummer(nummer);
    afdrukken(nummer);
}

void TOnderhoudOfferteHos::regelEnter(int regel, const QString& veld)
{
    if (!bewerken())
        return;
    RegelnummerLabel->setText(QString::number(regel));
    // When Emballage reports that it dealt with this line, the line and totals are redrawn and the
    // rest of the entry handling is skipped.
    if (veld == ArtikelNummer && opslag_->Emballage(regel)) {
        RegelVenster->VernieuwRegel(regel);
        berekenTotalen();
        return;
    }
    opslag_->Regel(regel);
    if (veld == Bedrag) {
        // a typed amount stands only without a unit price
        opslag_->ZetRegel(regel, Prijs, QVariant());
        RegelVenster->VernieuwRegel(regel);
    }
    // Entering the text of an "L" line that is still empty opens the delivery terms search at
    // once, through the same path as F2. Once a text has been chosen, entering the cell no longer
    // does so.
    if (veld == Tekst && opslag_->Regels()[regel].value(IsTekst).toString() == QLatin1String("L") &&
        LeegVeld(opslag_->Regels()[regel].value(Tekst))) {
        int key = Qt::Key_F2;
        regelToets(regel, Tekst, key, {});
    }
}

void TOnderhoudOfferteHos::regelExit(int regel, const QString& veld)
{
    if (!bewerken() || !opslag_->HeeftRegel(regel))
        return;
    const int rij = rijVan(regel);
    // A copy of the line from before VulArtikelRegel, so the article check below uses the number
    // as it was when the cell was left.
    const auto regelNu = opslag_->Regels().value(regel);
    // Text lines have no article to check and go straight to the general handling.
    if (veld == ArtikelNummer && LeegVeld(regelNu.value(IsTekst))) {
        opslag_->VulArtikelRegel(regel);
        RegelVenster->VernieuwRegel(regel);
        const QVariant artikel = regelNu.value(ArtikelNummer);
        if (!LeegVeld(artikel)) {
            const auto u = opslag_->ControleerArtikel(artikel.toInt());
            if (u != OfferteOpslag::Uitslag::Goed) {
                MessageDlg(u == OfferteOpslag::Uitslag::Onbekend ? OfferteOpslag::OnbekendArtikel
                                                                 : OfferteOpslag::NietAktiefArtikel,
                           MsgType::Error);
                // A rejected article sends the cursor back to its cell and ends here, before
                // RegelVerlaten and the totals, so a line with an unknown article is not worked
                // out further.
                RegelVenster->GaNaar(rij, ArtikelNummer);
                return;
            }
        }
        laatsteArtikelRegel_ = regel;
    }
    // Runs before the redraw and the totals, which both show the line as this step leaves it.
    opslag_->RegelVerlaten(regel);
    RegelVenster->VernieuwRegel(regel);
    berekenTotalen();
}

void TOnderhoudOfferteHos::regelTekst(int regel, const QString& veld, const QString& tekst)
{
    if (!bewerken())
        return;
    if (veld == ArtikelNummer) {
        // An article number goes through its own method and not through ZetRegel, as it can affect
        // the rest of the line; hence the redraw and new totals.
        opslag_->ArtikelGetypt(regel, tekst);
        RegelVenster->VernieuwRegel(regel);
        berekenTotalen();
        return;
    }
    if (veld == Prijs || veld == Bedrag || veld == Aantal || veld == Lengte || veld == Breedte ||
        veld == Dikte) {
        QString t = tekst.trimmed();
        // Typing "1.250" as a price becomes "1250" and is stored as 1250. Quantities and measures
        // keep their points, since the separator is removed only for prices and amounts.
        if (veld == Prijs || veld == Bedrag)
            t.remove(u'.'); // thousands separators typed along
        const auto n = rix::sys::tryStrToFloat(t);
        // Text that is no number is stored as an empty value, not as 0, so the cell goes blank.
        opslag_->ZetRegel(regel, veld, n ? QVariant(*n) : QVariant());
        return;
    }
    opslag_->ZetRegel(regel, veld, tekst);
}

void TOnderhoudOfferteHos::regelTeken(int regel, const QString& veld, QChar& ch)
{
    if (!bewerken())
        return;
    const int rij = rijVan(regel);
    if (veld == ArtikelNummer) {
        const QChar soort = ch.toUpper();
        if (soort == u'T' || soort == u'P' || soort == u'L') {
            // The letter is a command and must not appear in the cell; clearing ch swallows it,
            // even when no text line is made.
            ch = QChar();
            if (opslag_->MaakTekstRegel(regel, soort, rij == 1)) {
                RegelVenster->VernieuwRegel(regel);
                RegelVenster->GaNaar(rij, IsTekst);
                berekenTotalen();
            }
            return;
        }
        // Apart from the three letters, an article number takes digits only.
        if (!ch.isDigit())
            ch = QChar();
        return;
    }
    if (veld == Eenheid) {
        // a letter is turned into its unit; the text is never typed
        opslag_->ZetRegel(regel, Eenheid, rix::clients::offers::PrijsEenheidTekst(ch));
        ch = QChar();
        // The line is finished at once, so that the line and the total follow the new unit without
        // waiting for the cell to be left.
        opslag_->RegelVerlaten(regel);
        RegelVenster->VernieuwRegel(regel);
        berekenTotalen();
    }
}

// Handles the keys of the line cells: deleting, searching and Enter. Setting key to 0 marks it as
// used; an untouched key keeps its normal effect. The special keys are treated first, because
// everything after them assumes Enter.
void TOnderhoudOfferteHos::regelToets(int regel, const QString& veld, int& key,
                                      Qt::KeyboardModifiers shift)
{
    if (!bewerken())
        return;
    const int rij = rijVan(regel);
    if (veld == IsTekst && key == Qt::Key_Delete) {
        // the letter removed: an article line again
        opslag_->MaakArtikelRegel(regel);
        RegelVenster->VernieuwRegel(regel);
        RegelVenster->GaNaar(rij, ArtikelNummer);
        key = 0;
        return;
    }
    // The unit is one choice, not typed text, so either key empties the whole cell.
    if (veld == Eenheid && (key == Qt::Key_Delete || key == Qt::Key_Backspace)) {
        opslag_->ZetRegel(regel, Eenheid, QVariant());
        RegelVenster->VernieuwRegel(regel);
        key = 0;
        return;
    }
    if (veld == ArtikelNummer && (key == Qt::Key_F2 || key == Qt::Key_F3)) {
        // Which search to open is settled before key is cleared on the next line.
        const bool assortiment = key == Qt::Key_F3;
        key = 0;
        const QString gekozen =
            assortiment ? rix::dialogs::ZoekAssortiment(
                              opslag_->Kop().value(QStringLiteral("DebiteurNummer")).toInt())
                        : rix::dialogs::ZoekArtikel();
        if (!gekozen.isEmpty()) {
            // A chosen article takes the same path as a typed one, and its validity is checked
            // when the cell is left.
            opslag_->ArtikelGetypt(regel, gekozen);
            RegelVenster->VernieuwRegel(regel);
        }
        return;
    }
    // Here the search returns the description, not the code: the text itself goes into the line,
    // and a later change to the delivery term does not alter the offer.
    if (veld == Tekst && key == Qt::Key_F2) {
        key = 0;
        QString gekozen;
        ZoekenAlg(QStringLiteral("Zoeken leveringsvoorwaarden"), QStringLiteral("Rix"),
                  QStringLiteral("SELECT ZoekCode, Omschrijving, Code FROM levervwd ORDER BY "
                                 "Omschrijving"),
                  {}, ZoekVelden{QStringLiteral("ZoekCode"), QStringLiteral("Omschrijving")},
                  QStringLiteral("Omschrijving"),
                  opslag_->Regels().value(regel).value(Tekst).toString(), ZoekVelden{{}, {}},
                  {100, 150}, false, gekozen);
        if (!gekozen.isEmpty()) {
            opslag_->ZetRegel(regel, Tekst, gekozen);
            RegelVenster->VernieuwRegel(regel);
        }
        return;
    }
    Q_UNUSED(shift);
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return;
    key = 0;
    const int laatste = RegelVenster->laatsteBovensteRegel();
    const int rijen = rix::ui::OrderRegelVenster::Rijen;
    // Enter in a text cell is consumed and the cursor stays put.
    if (veld == Tekst)
        return;
    if (veld == Aantal) {
        RegelVenster->GaNaar(rij, Lengte);
    } else if (veld == Prijs || veld == Bedrag) {
        // The unit follows both price and amount, so the amount cell is passed over after a price.
        RegelVenster->GaNaar(rij, Eenheid);
    } else if (veld == Eenheid) {
        if (rij == rijen) {
            if (RegelVenster->BovensteRegel() < laatste) {
                RegelVenster->Omlaag1();
                RegelVenster->GaNaar(rij, ArtikelNummer);
            }
        } else {
            RegelVenster->GaNaar(rij + 1, ArtikelNummer);
        }
    } else if (veld == ArtikelNummer && rij == rijen && RegelVenster->BovensteRegel() < laatste) {
        // Enter on the article number in the bottom row scrolls in the same way; in the other rows
        // it moves to the next control.
        RegelVenster->Omlaag1();
        RegelVenster->GaNaar(rij, ArtikelNummer);
    } else {
        focusNextChild();
    }
}
