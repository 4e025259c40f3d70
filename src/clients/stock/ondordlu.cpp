/*
 * Runs the order entry window in which a debtor's receipt lines are typed one row at a time. The
 * window keeps no line data of its own: typed text goes through regelTekst into opslag_, and
 * celTekst and kolomAan read it back when a row is drawn. regelTeken and regelToets catch the
 * special keys, and regelExit checks a cell before the cursor may leave it. Handlers that change
 * more than the typed cell must call VernieuwRegel, or the row keeps showing old values. Line
 * numbers (regel) and visible rows (rij) differ once the window has scrolled, and rijVan
 * translates between them.
 */
#include "clients/stock/ondordlu.h"

#include "data/globals.h"
#include "data/hoofddm.h"
#include "dialogs/zknalg.h"
#include "platform/db/database.h"
#include "platform/db/filter.h"
#include "platform/sys/clock.h"
#include "platform/sys/formats.h"
#include "platform/ui/application.h"
#include "platform/ui/edits.h"
#include "platform/ui/messages.h"
#include "platform/ui/orderregelvenster.h"

#include <QApplication>
#include <QBoxLayout>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using rix::dialogs::AlsGeld;
using rix::dialogs::LeegVeld;
using rix::dialogs::ZoekenAlg;
using rix::dialogs::ZoekVelden;
using namespace rix::dialogs::regelveld;

using rix::clients::stock::LurvaneOrderOpslag;
using rix::ui::MessageDlg;
using rix::ui::MsgType;

TOnderhoudOrdersFormLurvane* OnderhoudOrdersFormLurvane = nullptr;

namespace
{

// These three name fields that only this entry's lines use. The same strings serve as column names
// in the line window and as keys in the stored line, so both sides must keep the same spelling.
const QString Bondatum = QStringLiteral("Bondatum");
const QString Bonnr = QStringLiteral("Bonnr");
const QString Eenheid = QStringLiteral("Eenheid");

// An order without a status reads as 0 and shows as "Invoer", as does any number other than 1 or
// 2. Status 2, which the store's Opslaan writes, shows as "Te factureren".
QString statusNaam(const QVariant& status)
{
    switch (status.toInt()) {
    case 1:
        return QStringLiteral("Ingevoerd");
    case 2:
        return QStringLiteral("Te factureren");
    default:
        return QStringLiteral("Invoer");
    }
}

rix::dialogs::OrderInvoerInstelling ondordluInstelling()
{
    rix::dialogs::OrderInvoerInstelling o;
    o.zoeken.tekst = QStringLiteral("&Zoeken");
    // invoiced orders are not shown
    o.tabel = QStringLiteral("fachfdLu");
    return o;
}
} // namespace

// The store has to exist before the body runs, because ord() hands it out to the base class. Then
// the header, the line window and the first record follow in that order, each building on the one
// before. The two VAT rates are read once, here, and stay with the store for as long as the window
// lives.
TOnderhoudOrdersFormLurvane::TOnderhoudOrdersFormLurvane(QWidget* parent)
    : TOnderhoudOrdersBasis(ondordluInstelling(), parent),
      opslag_(std::make_unique<LurvaneOrderOpslag>(*Hoofddatamodule->RixDatabase,
                                                   rix::dialogs::BedrijfsTarief("BTWHoog"),
                                                   rix::dialogs::BedrijfsTarief("BTWLaag")))
{
    vangSlot_ = true;
    QFormLayout* velden =
        bouwKop(QStringLiteral("OnderhoudOrdersFormLurvane"), {.debiteurZoekKnop = false,
                                                               .leverdatum = false,
                                                               .condities = false,
                                                               .zoekenVerlaatDebiteurNiet = true});
    DebiteurEdit->setStyleSheet(QStringLiteral("background: yellow"));
    bouwKopAf(velden, false);

    // A text line starts at the receipt date.
    bouwRegels([](rix::ui::OrderRegelVenster* venster) {
        using rix::ui::KeyFilter;
        using rix::ui::RegelKolom;
        // The first item of each column is the field name that comes back as veld in the handlers
        // below, so a new column also needs its place in celTekst, regelTekst and, if it depends
        // on an article, kolomAan.
        venster->setKolommen(
            {RegelKolom{Bondatum, QStringLiteral("Bondatum"), 85, false, KeyFilter::None, 0,
                        QStringLiteral("!99/99/9999;1; ")},
             RegelKolom{Bonnr, QStringLiteral("Bonnr"), 70, false, KeyFilter::Digits, 9},
             RegelKolom{ArtikelNummer, QStringLiteral("Artikel"), 70, false, KeyFilter::Digits, 9},
             RegelKolom{Aantal, QStringLiteral("Aantal"), 70, false, KeyFilter::Decimal},
             RegelKolom{Eenheid, QStringLiteral("Eenheid"), 80, false, KeyFilter::None, 8,
                        QString(), rix::clients::stock::lurvaneEenheden()},
             RegelKolom{Omschrijving, QStringLiteral("Omschrijving"), 220},
             RegelKolom{Prijs, QStringLiteral("Prijs"), 80, false, KeyFilter::Decimal}},
            0);
        for (int r = 1; r <= rix::ui::OrderRegelVenster::Rijen; ++r)
            venster->Edit(r, ArtikelNummer)->setToolTip(QStringLiteral("F2 = zoeken"));
    });
    DebiteurEdit->setToolTip(QStringLiteral("F2 = zoeken"));
    // Needed for the double click in the debtor number, which eventFilter turns into a debtor
    // search.
    DebiteurEdit->installEventFilter(this);

    // Comes last because it shows an order, and that needs the header fields and the line window
    // built above.
    blader(Richting::Laatste);
}

TOnderhoudOrdersFormLurvane::~TOnderhoudOrdersFormLurvane()
{
    // The global pointer is cleared only when it points to this window, so closing a second
    // instance leaves the pointer to the first intact.
    if (OnderhoudOrdersFormLurvane == this)
        OnderhoudOrdersFormLurvane = nullptr;
}

// Empty values return at once, so a missing price shows as a blank cell and not as 0.00. The
// remaining fields are formatted by type, with plain text as the last resort.
QString TOnderhoudOrdersFormLurvane::celTekst(int regel, const QString& veld) const
{
    const QVariant v = celWaarde(regel, veld);
    if (LeegVeld(v))
        return {};
    if (veld == Prijs)
        return rix::sys::formatMoney(QStringLiteral("#,###,###,##0.00"), AlsGeld(v));
    if (veld == Aantal)
        return rix::sys::formatFloat(QStringLiteral("0.00"), v.toDouble());
    if (veld == Bondatum) // the mask's "/" is the date separator
        return rix::sys::dateToStr(v.toDate());
    return v.toString();
}

// The four fields that depend on an article stay closed until the line has an article number;
// receipt date, receipt number and article number are open from the start. The lookup uses
// value(), so asking about a line that does not exist yet does not create it.
bool TOnderhoudOrdersFormLurvane::kolomAan(int regel, const QString& veld) const
{
    if (veld == Omschrijving || veld == Prijs || veld == Aantal || veld == Eenheid)
        return !LeegVeld(opslag_->Regels().value(regel).value(ArtikelNummer));
    return true;
}

void TOnderhoudOrdersFormLurvane::nieuweOrder(double, double)
{
    // the store keeps the rates it was opened with
    opslag_->Nieuw();
}

void TOnderhoudOrdersFormLurvane::regelVerlaten(int regel)
{
    opslag_->RegelVerlaten(regel);
}

rix::invoicing::OrderOpslag::Uitslag TOnderhoudOrdersFormLurvane::zetDebiteur(int debnr)
{
    return opslag_->ZetDebiteur(debnr);
}

rix::sys::Money TOnderhoudOrdersFormLurvane::orderTotaal() const
{
    return opslag_->BerekenOrderTotaal();
}

void TOnderhoudOrdersFormLurvane::naarEersteVeld()
{
    // An order whose first line is a text line starts in its kind letter, any other order in the
    // receipt date.
    RegelVenster->GaNaar(
        1, opslag_->Regels().value(1).value(IsTekst).toString().isEmpty() ? Bondatum : IsTekst);
}

rix::db::Filter TOnderhoudOrdersFormLurvane::debiteurFilter() const
{
    return rix::db::F(QStringLiteral("Aktief")) == QStringLiteral("J");
}

bool TOnderhoudOrdersFormLurvane::magWijzigen() const
{
    // An empty header means no order is shown, so there is nothing to change. A missing status
    // counts as 0 and passes, in step with the search in ZoekenBitBtnClick, which also lists
    // orders without a status.
    return !opslag_->Kop().isEmpty() && opslag_->Kop().value("Status").toInt() <= 2;
}

void TOnderhoudOrdersFormLurvane::toonKopEigen(const Rij& kop)
{
    StatusLabel->setText(kop.isEmpty() ? QString() : statusNaam(kop.value("Status")));
}

void TOnderhoudOrdersFormLurvane::opslaan()
{
    // Keeps the number for naOpslaan, which shows the saved order again. If the store throws, the
    // assignment does not happen and the previous number stays.
    opgeslagen_ = opslag_->Opslaan();
}

void TOnderhoudOrdersFormLurvane::naOpslaan()
{
    toonNummer(opgeslagen_);
}

void TOnderhoudOrdersFormLurvane::ZoekenBitBtnClick()
{
    QString gekozen;
    ZoekenAlg(
        QStringLiteral("Zoeken order"), QStringLiteral("Rix"),
        QStringLiteral("Select Nummer, Debiteurnaam, ZoekKodeDebiteur as Zoekkode, Status "
                       "From fachfdLu Order by ZoekKodeDebiteur"),
        rix::db::F(QStringLiteral("Status")) <= 2 || rix::db::F(QStringLiteral("Status")).IsNull(),
        ZoekVelden{QStringLiteral("Nummer"), QStringLiteral("Zoekkode")}, QStringLiteral("Nummer"),
        NummerEdit->text(), ZoekVelden{{}, {}}, {75, 150, 100}, false, gekozen);
    // Leaving the search without a choice keeps the present order on screen.
    if (!gekozen.isEmpty())
        toonNummer(gekozen.toLongLong());
}

// Prepares the line as the cursor enters a cell. The result of Regel is not used: the call is
// there for its effect on the store, since regelExit does nothing for a line the store does not
// hold.
void TOnderhoudOrdersFormLurvane::regelEnter(int regel, const QString& veld)
{
    if (!bewerken())
        return;
    opslag_->Regel(regel);
    RegelnummerLabel->setText(QString::number(regel));
    // an empty unit offers its first item
    if (veld == Eenheid && LeegVeld(opslag_->Regels()[regel].value(Eenheid)) &&
        !LeegVeld(opslag_->Regels()[regel].value(ArtikelNummer))) {
        const int rij = rijVan(regel);
        if (QLineEdit* e = RegelVenster->Edit(rij, Eenheid)) {
            // The first unit of the list, "ton", is put in the edit and selected, so the clerk can
            // accept it or type over it. An article line whose unit is already filled is left
            // alone.
            e->setText(rix::clients::stock::lurvaneEenheden().first());
            e->selectAll();
        }
    }
}

// Checks the cell being left and sends the cursor back when its value cannot stay. Each refusal
// returns early, so the tidying, the redraw and the new total at the end happen only for a cell
// that passed.
void TOnderhoudOrdersFormLurvane::regelExit(int regel, const QString& veld)
{
    if (!bewerken())
        return;
    const int rij = rijVan(regel);
    const auto& regels = opslag_->Regels();
    if (!regels.contains(regel))
        return;
    // When the focus has moved to the cancel button, the unit and price checks are skipped, as
    // otherwise an unfinished line would hold the clerk in the cell. The article check does not
    // look at this.
    const bool annuleren = QApplication::focusWidget() == AnnulerenBitBtn;
    // Text lines are exempt, since their article number is copied from the line above, and an
    // empty number is allowed because the line may still be abandoned.
    if (veld == ArtikelNummer && LeegVeld(regels[regel].value(IsTekst)) &&
        !LeegVeld(regels[regel].value(ArtikelNummer))) {
        const auto u = opslag_->ControleerArtikel(regels[regel].value(ArtikelNummer).toInt());
        if (u != LurvaneOrderOpslag::Uitslag::Goed) {
            MessageDlg(u == LurvaneOrderOpslag::Uitslag::Onbekend
                           ? LurvaneOrderOpslag::OnbekendArtikel
                           : LurvaneOrderOpslag::NietAktiefArtikel,
                       MsgType::Error);
            RegelVenster->GaNaar(rij, ArtikelNummer);
            return;
        }
    }
    if (veld == Eenheid && !annuleren) {
        const QString gekozen = regels[regel].value(Eenheid).toString().trimmed();
        // Two tests in turn: the unit must be in the list, and it must suit the article. For an
        // article kept in m3, "doos" fails the first and "kilo" the second, while "ton" and an
        // empty unit pass both.
        const bool bekend =
            gekozen.isEmpty() || rix::clients::stock::lurvaneEenheden().contains(gekozen);
        if (!bekend || !opslag_->EenheidPast(regel)) {
            MessageDlg(LurvaneOrderOpslag::OnjuisteEenheid, MsgType::Error);
            RegelVenster->GaNaar(rij, Eenheid);
            return;
        }
    }
    if (veld == Prijs && !annuleren && !LeegVeld(regels[regel].value(ArtikelNummer)) &&
        LeegVeld(regels[regel].value(IsTekst))) {
        // a price is never left empty or 0
        const QVariant p = regels[regel].value(Prijs);
        if (LeegVeld(p) || AlsGeld(p) == rix::sys::Money()) {
            RegelVenster->GaNaar(rij, Prijs);
            return;
        }
    }
    // The order matters: the store may remove values from the line, the redraw then shows that,
    // and the total is taken from what is left.
    opslag_->RegelVerlaten(regel);
    RegelVenster->VernieuwRegel(regel);
    berekenOrderTotaal();
}

void TOnderhoudOrdersFormLurvane::regelTekst(int regel, const QString& veld, const QString& tekst)
{
    if (!bewerken())
        return;
    if (veld == Bondatum) {
        // Text that is not a complete date stores an empty value, so a half-typed date never stays
        // behind as the earlier one. The amounts and numbers below are treated the same way.
        const auto datum = rix::sys::tryStrToDate(tekst.trimmed());
        opslag_->ZetRegel(regel, Bondatum, datum ? QVariant(*datum) : QVariant());
        return;
    }
    if (veld == ArtikelNummer) {
        // Every text that arrives here is looked up at once and fills or clears the other cells,
        // hence the redraw of the whole row. A partial number that is no article leaves them empty
        // until the number is complete.
        opslag_->ArtikelGetypt(regel, tekst);
        RegelVenster->VernieuwRegel(regel);
        return;
    }
    if (veld == Prijs) {
        const auto bedrag = rix::sys::parseAmount(tekst);
        opslag_->ZetRegel(regel, Prijs, bedrag ? QVariant::fromValue(*bedrag) : QVariant());
    } else if (veld == Aantal) {
        const auto n = rix::sys::tryStrToFloat(tekst);
        opslag_->ZetRegel(regel, Aantal, n ? QVariant(*n) : QVariant());
    } else if (veld == Bonnr) {
        const auto n = rix::sys::tryStrToInt(tekst);
        opslag_->ZetRegel(regel, Bonnr, n ? QVariant(*n) : QVariant());
    } else {
        // The unit is trimmed here because regelExit looks it up in the list by its exact text;
        // other text is stored as typed, spaces included.
        opslag_->ZetRegel(regel, veld, veld == Eenheid ? tekst.trimmed() : tekst);
    }
}

void TOnderhoudOrdersFormLurvane::regelTeken(int regel, const QString& veld, QChar& ch)
{
    if (!bewerken() || veld != Bondatum || ch.toUpper() != u'T')
        return;
    // "T" in a receipt date (not line 1): a text line under the article above; the date mask
    // would refuse the letter
    ch = QChar();
    if (regel > 1 && opslag_->MaakTekstRegel(regel)) {
        RegelVenster->VernieuwRegel(regel);
        RegelVenster->GaNaar(rijVan(regel), IsTekst);
    }
}

bool TOnderhoudOrdersFormLurvane::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DebiteurEdit && event->type() == QEvent::MouseButtonDblClick) {
        rix::ui::guarded(DebiteurEdit, [this] { DebiteurZoeken(); });
        // Returning true ends the event here, so the edit does not also act on the double click.
        return true;
    }
    return rix::ui::Form::eventFilter(watched, event);
}

// Handles the special keys of a cell. Setting key to 0 marks a key as used; a key that no branch
// takes is left unchanged for the normal handling.
void TOnderhoudOrdersFormLurvane::regelToets(int regel, const QString& veld, int& key,
                                             Qt::KeyboardModifiers shift)
{
    if (!bewerken())
        return;
    const int rij = rijVan(regel);
    if (veld == IsTekst && key == Qt::Key_Delete) {
        // the marker removed: an article line again
        opslag_->MaakArtikelRegel(regel);
        RegelVenster->VernieuwRegel(regel);
        RegelVenster->GaNaar(rij, Bondatum);
        key = 0;
        return;
    }
    if (veld == Bondatum && key == Qt::Key_Semicolon && (shift & Qt::ControlModifier)) {
        const QDate vandaag = rix::sys::Clock::today();
        opslag_->ZetRegel(regel, Bondatum, vandaag);
        RegelVenster->VernieuwRegel(regel);
        key = 0;
        return;
    }
    if (veld == ArtikelNummer && key == Qt::Key_F2) {
        key = 0;
        const QString gekozen = rix::dialogs::ZoekArtikel();
        if (!gekozen.isEmpty()) {
            // A chosen article takes the same route as a typed one, so both fill the line alike. A
            // search closed without a choice changes nothing.
            opslag_->ArtikelGetypt(regel, gekozen);
            RegelVenster->VernieuwRegel(regel);
        }
        return;
    }
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return;
    key = 0;
    if (veld == Prijs && rij == rix::ui::OrderRegelVenster::Rijen) {
        RegelVenster->Omlaag1();
        RegelVenster->GaNaar(rij, Bondatum);
    } else if (veld == Prijs) {
        RegelVenster->GaNaar(rij + 1, Bondatum);
    } else {
        focusNextChild();
    }
}
