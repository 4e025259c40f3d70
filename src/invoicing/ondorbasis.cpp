/*
 * Carries order entry for the windows derived from it: builds the form, shows the order held by
 * ord(), and writes what is typed back to it. A derived window calls bouwKop, bouwKopAf and
 * bouwRegels in that order, since each uses widgets of the one before. Edits go to ord() first and
 * are then redrawn from it. geldigeDebiteur_ tells whether the debtor was accepted and helps
 * decide when the lines open; vorigeRegel_, vorigVeld_ and laatsteToets_ carry line events from
 * one handler to the next.
 */
#include "invoicing/ondorbasis.h"

#include "data/globals.h"
#include "data/hoofddm.h"
#include "dialogs/zknalg.h"
#include "invoicing/orderstatus.h"
#include "invoicing/pakbonrun.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/filter.h"
#include "platform/sys/clock.h"
#include "platform/sys/formats.h"
#include "platform/ui/application.h"
#include "platform/ui/edits.h"
#include "platform/ui/focus.h"
#include "platform/ui/messages.h"
#include "platform/ui/orderregelvenster.h"

#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using rix::dialogs::AlsGeld;
using rix::dialogs::LeegVeld;
using rix::dialogs::ZoekenAlg;
using rix::dialogs::ZoekVelden;
using namespace rix::dialogs::regelveld;

using rix::db::F;
using rix::invoicing::OrderGeweigerd;
using rix::invoicing::OrderOpslag;
using rix::ui::MessageDlg;
using rix::ui::MsgType;
using Toestand = OrderOpslag::Toestand;

TOnderhoudOrdersBasis::TOnderhoudOrdersBasis(rix::dialogs::OrderInvoerInstelling instelling,
                                             QWidget* parent)
    : TOrderInvoerForm(std::move(instelling), parent)
{
}

TOnderhoudOrdersBasis::~TOnderhoudOrdersBasis() = default;

QFormLayout* TOnderhoudOrdersBasis::bouwKop(const QString& naam)
{
    return bouwKop(naam, KopRijen{});
}

// Comes first: it makes KopPanel and the layouts that the later steps fetch. Widgets for rows not
// asked for are not created, and the other methods test those pointers before use.
QFormLayout* TOnderhoudOrdersBasis::bouwKop(const QString& naam, const KopRijen& rijen)
{
    setObjectName(naam);
    setWindowTitle(QStringLiteral("Invoeren van orders"));
    setCloseBox(false);
    new QVBoxLayout(this);

    KopPanel = new QWidget(this);
    KopPanel->setObjectName(QStringLiteral("KopPanel"));
    auto* kop = new QHBoxLayout(KopPanel);
    auto* velden = new QFormLayout;
    kop->addLayout(velden);
    NummerEdit = maakNummerVeld(KopPanel);
    velden->addRow(QStringLiteral("Ordernummer"), NummerEdit);
    DebiteurEdit = maakDebiteurVeld(KopPanel);
    auto* deb = new QHBoxLayout;
    deb->addWidget(DebiteurEdit);
    if (rijen.debiteurZoekKnop) {
        DebiteurZoekBitBtn =
            maakZoekKnop(KopPanel, "DebiteurZoekBitBtn", QStringLiteral("Een debiteur zoeken"));
        deb->addWidget(DebiteurZoekBitBtn);
    }
    velden->addRow(QStringLiteral("Debiteur"), deb);
    OrderdatumEdit = new rix::ui::DateEdit(KopPanel);
    OrderdatumEdit->setObjectName(QStringLiteral("OrderdatumEdit"));
    velden->addRow(QStringLiteral("Orderdatum"), OrderdatumEdit);
    if (rijen.leverdatum) {
        LeverdatumEdit = new rix::ui::DateEdit(KopPanel);
        LeverdatumEdit->setObjectName(QStringLiteral("LeverdatumEdit"));
        velden->addRow(QStringLiteral("Leverdatum"), LeverdatumEdit);
    }
    if (rijen.condities) {
        AfleverconditiesComboBox = new QComboBox(KopPanel);
        AfleverconditiesComboBox->setObjectName(QStringLiteral("AfleverconditiesComboBox"));
        velden->addRow(QStringLiteral("Afleveringscondities"), AfleverconditiesComboBox);
    }
    zoekenVerlaatDebiteurNiet_ = rijen.zoekenVerlaatDebiteurNiet;
    // The caller can add its own rows to this form before bouwKopAf adds the status row.
    return velden;
}

// Ends the head with status and address. Without a shipping address only DebiteurLabel is made;
// DebiteurPanel, VerzendLabel and the two step buttons stay unset, which toonKop,
// verzendAdressenLezen and bouwRegels use to skip their shipping part.
QHBoxLayout* TOnderhoudOrdersBasis::bouwKopAf(QFormLayout* velden, bool verzendAdres)
{
    StatusLabel = new QLabel(KopPanel);
    StatusLabel->setObjectName(QStringLiteral("StatusLabel"));
    velden->addRow(QStringLiteral("Order status: "), StatusLabel);

    auto* kop = static_cast<QHBoxLayout*>(KopPanel->layout());
    if (verzendAdres) {
        maakAdresPaneel(KopPanel, DebiteurPanel, DebiteurLabel, VerzendLabel, VerzendVorigeBtn,
                        VerzendVolgendeBtn);
        kop->addWidget(DebiteurPanel, 1);
    } else {
        DebiteurLabel = new QLabel(KopPanel);
        DebiteurLabel->setObjectName(QStringLiteral("DebiteurLabel"));
        kop->addWidget(DebiteurLabel, 1);
    }
    return kop;
}

void TOnderhoudOrdersBasis::bouwRegels(const RegelKolommen& k)
{
    // Kept for artikelZoeken, which puts this text as a column in its SELECT.
    artikelKolom_ = k.artikelKolom;
    // The lambda holds k by reference, so it must have run before this call returns.
    bouwRegels([&k](rix::ui::OrderRegelVenster* venster) {
        using rix::ui::KeyFilter;
        using rix::ui::RegelKolom;
        venster->setKolommen(
            {RegelKolom{ArtikelNummer, QStringLiteral("Artikel"), 80, false, KeyFilter::None, 9},
             RegelKolom{Omschrijving, k.omschrijving, 220},
             RegelKolom{QStringLiteral("Fabrikant"), k.derde, k.derdeBreedte, true},
             RegelKolom{Prijs, QStringLiteral("Prijs"), 80, false, KeyFilter::Decimal},
             RegelKolom{Aantal, QStringLiteral("Aantal"), 70, false, KeyFilter::Decimal},
             RegelKolom{Korting, k.korting, k.kortingBreedte, k.kortingAlleenLezen,
                        k.kortingAlleenLezen ? KeyFilter::None : KeyFilter::Decimal}},
            0);
        for (int r = 1; r <= rix::ui::OrderRegelVenster::Rijen; ++r)
            venster->Edit(r, ArtikelNummer)
                ->setToolTip(QStringLiteral("F2 = zoeken artikel; F3 = zoeken assortiment"));
    });
}

// Stacks head, lines, line buttons, totals and window buttons, then connects the events. The head
// must be complete by now, since a search button, delivery date or combo box added later would get
// no handler.
void TOnderhoudOrdersBasis::bouwRegels(
    const std::function<void(rix::ui::OrderRegelVenster*)>& kolommen)
{
    auto* hoofd = static_cast<QVBoxLayout*>(layout());
    hoofd->addWidget(KopPanel);
    maakRegelVenster(this, kolommen);
    hoofd->addWidget(RegelVenster, 1);

    hoofd->addLayout(maakRegelKnoppen(this));
    hoofd->addLayout(maakTotaalBalk(this, QStringLiteral("Totaalbedrag van de order"),
                                    QStringLiteral("Regelnummer")));
    maakKnoppen(this);
    hoofd->addLayout(knoppenRij());

    if (DebiteurZoekBitBtn)
        connect(DebiteurZoekBitBtn, &QPushButton::clicked, this, [this] {
            rix::ui::guarded(DebiteurZoekBitBtn, [this] { DebiteurZoekBitBtnClick(); });
        });
    if (VerzendVorigeBtn) {
        connect(VerzendVorigeBtn, &QPushButton::clicked, this, [this] {
            // adres_ is the index in adressen_ of the address chosen. With three addresses the
            // back button stops at 0 and the next button at 2.
            if (bewerken() && adres_ > 0) {
                ord().KiesVerzendAdres(adressen_.value(--adres_));
                toonKop();
            }
        });
        connect(VerzendVolgendeBtn, &QPushButton::clicked, this, [this] {
            if (bewerken() && adres_ + 1 < adressen_.size()) {
                ord().KiesVerzendAdres(adressen_.value(++adres_));
                toonKop();
            }
        });
    }
    if (zoekenVerlaatDebiteurNiet_)
        rix::ui::onExit(
            DebiteurEdit, [this] { DebiteurEditExit(); }, rix::ui::WhileAway::Skipped);
    else
        rix::ui::onExit(DebiteurEdit, [this] { DebiteurEditExit(); });
    for (rix::ui::DateEdit* d : {OrderdatumEdit, LeverdatumEdit})
        if (d)
            rix::ui::onExit(d, [this] { zetKopVelden(); });
    // activated comes only from the user's choice, so toonKop can set the index without writing to
    // the order.
    if (AfleverconditiesComboBox)
        connect(AfleverconditiesComboBox, &QComboBox::activated, this, [this] { zetKopVelden(); });
    zetKopPanelen({KopPanel});
    zetDebiteurVeld(DebiteurEdit);
}

bool TOnderhoudOrdersBasis::bewerken() const
{
    return ord().toestand() != Toestand::Bladeren;
}

void TOnderhoudOrdersBasis::toonNummer(qint64 nummer)
{
    if (nummer <= 0 || !ord().Lees(nummer)) {
        ord().Lees(0);
    }
    RegelVenster->NaarEersteRegel();
    toon();
}

void TOnderhoudOrdersBasis::opslagAnnuleren()
{
    ord().Annuleren();
}

QString TOnderhoudOrdersBasis::celTekst(int regel, const QString& veld) const
{
    // An empty value gives blank text, not a zero, so a line without a price differs on screen
    // from one priced 0.
    const QVariant v = celWaarde(regel, veld);
    if (LeegVeld(v))
        return {};
    if (veld == Prijs)
        return rix::sys::formatMoney(QStringLiteral("0.00"), AlsGeld(v));
    if (veld == Korting)
        return rix::sys::formatFloat(QStringLiteral("0.00"), v.toDouble());
    if (veld == Aantal)
        return rix::sys::floatToStr(v.toDouble());
    return v.toString();
}

// Description, price and quantity need an article number on the line; the other columns are always
// on. A line not in the order has no article number, so these three are off there too. regelToets
// asks this before jumping to the quantity.
bool TOnderhoudOrdersBasis::kolomAan(int regel, const QString& veld) const
{
    if (veld == Omschrijving || veld == Prijs || veld == Aantal)
        return !LeegVeld(ord().Regels().value(regel).value(ArtikelNummer));
    return true;
}

void TOnderhoudOrdersBasis::toonKopEigen(const Rij& k)
{
    StatusLabel->setText(rix::invoicing::OrderStatus::Naam(k.value("Status"), VariantKode));
}

void TOnderhoudOrdersBasis::toonKop()
{
    const auto& k = ord().Kop();
    ToonNummerEnDebiteur(k, NummerEdit, DebiteurEdit);
    ToonDatum(OrderdatumEdit, k.value("FactuurDatum"));
    if (LeverdatumEdit)
        ToonDatum(LeverdatumEdit, k.value("Afleverdatum"));
    // A code missing from the list gives index -1 and an empty box; zetKopVelden skips that index,
    // so the order keeps its code.
    if (AfleverconditiesComboBox)
        AfleverconditiesComboBox->setCurrentIndex(
            AfleverconditiesComboBox->findData(k.value("Aflevercondities").toInt()));
    toonKopEigen(k);
    DebiteurLabel->setText(rix::dialogs::AdresRegels(k, QStringLiteral("Debiteur"), true));
    if (!DebiteurPanel)
        return;
    VerzendLabel->setText(rix::dialogs::AdresRegels(k, QStringLiteral("Verzend"), false));
    // While browsing, a named debtor is enough; while editing, the debtor must be accepted as
    // well, so a refused number leaves no address on screen. With passant() true the panel is
    // hidden in both cases.
    DebiteurPanel->setVisible(!passant() && !k.value("DebiteurNaam").toString().isEmpty() &&
                              (!bewerken() || geldigeDebiteur_));
}

void TOnderhoudOrdersBasis::berekenOrderTotaal()
{
    TotaalLabel->setText(rix::sys::formatMoney(QStringLiteral("#,##0.00"), orderTotaal()));
}

void TOnderhoudOrdersBasis::toon()
{
    toonKop();
    naarStaat();
    RegelVenster->Vernieuw();
    berekenOrderTotaal();
}

void TOnderhoudOrdersBasis::naarStaat()
{
    const bool b = bewerken();
    // The lines open at once on Wijzigen, but on a new order only after a debtor is accepted. A
    // refused debtor on an existing order therefore leaves them open.
    const bool regels = b && (ord().toestand() == Toestand::Wijzigen || geldigeDebiteur_);
    zetModus(b, regels, magWijzigen());
}

void TOnderhoudOrdersBasis::debiteurGeldig(bool geldig)
{
    // Set before the calls below, since toonKop and naarStaat both read it.
    geldigeDebiteur_ = geldig;
    if (geldig)
        verzendAdressenLezen();
    toonKop();
    naarStaat();
}

void TOnderhoudOrdersBasis::NieuwBitBtnClick()
{
    // The company's VAT rates, from the register's row of the selected company.
    const double hoog = rix::dialogs::BedrijfsTarief("BTWHoog");
    const double laag = rix::dialogs::BedrijfsTarief("BTWLaag");
    nieuweOrder(hoog, laag);
    geldigeDebiteur_ = false;
    adressen_.clear();
    RegelVenster->NaarEersteRegel();
    DebiteurEdit->clear();
    toon();
    DebiteurEdit->setFocus();
}

void TOnderhoudOrdersBasis::WijzigenBitBtnClick()
{
    // With vangSlot_ set, a false answer from ZonderSlot ends the method before any window state
    // changes.
    if (!vangSlot_)
        ord().BeginWijzigen(); // a held lock goes to the exception handler
    else if (!ZonderSlot<OrderGeweigerd>([this] { ord().BeginWijzigen(); }))
        return;
    // A stored order starts with its debtor accepted; otherwise toon would hide the address panel.
    geldigeDebiteur_ = true;
    verzendAdressenLezen();
    RegelVenster->NaarEersteRegel();
    toon();
    naarEersteVeld();
}

void TOnderhoudOrdersBasis::naarEersteVeld()
{
    RegelVenster->GaNaar(1, ArtikelNummer);
}

void TOnderhoudOrdersBasis::verzendAdressenLezen()
{
    // a window without shipping address has nothing to step through
    if (!VerzendLabel)
        return;
    // adres_ belongs to this list, so it restarts with it; an index from a longer list could point
    // past the end.
    adressen_ = ord().VerzendAdressen();
    adres_ = 0;
}

void TOnderhoudOrdersBasis::AnnulerenBitBtnClick()
{
    ord().Annuleren();
    geldigeDebiteur_ = false;
    // When cancelling leaves no order, the window moves to the last one; otherwise it redraws the
    // one left in ord().
    if (ord().Kop().isEmpty())
        blader(Richting::Laatste);
    else
        toon();
}

void TOnderhoudOrdersBasis::VerwijderenBitBtnClick()
{
    if (!rix::dialogs::OrderVerwijderVraag())
        return;
    // A refusal returns with the order still on screen; only a successful delete moves to the last
    // order. A lock is rethrown when vangSlot_ is off, and OrderGeweigerd shows its own code as
    // the text.
    try {
        ord().Verwijderen();
    } catch (const rix::db::RecordLockedError& e) {
        if (!vangSlot_)
            throw;
        SchermInGebruik(e);
        return;
    } catch (const OrderGeweigerd& e) {
        MessageDlg(e.code(), MsgType::Warning);
        return;
    }
    blader(Richting::Laatste);
}

// Copies the filled head fields to the order. An empty date is skipped, so the order keeps the
// date it had. It runs on leaving a field and again on saving, for a field changed but not yet
// left.
void TOnderhoudOrdersBasis::zetKopVelden()
{
    if (!bewerken())
        return;
    if (const auto d = OrderdatumEdit->date())
        ord().ZetKop(QStringLiteral("FactuurDatum"), *d);
    if (const auto d = LeverdatumEdit ? LeverdatumEdit->date() : std::nullopt)
        ord().ZetKop(QStringLiteral("Afleverdatum"), *d);
    if (AfleverconditiesComboBox && AfleverconditiesComboBox->currentIndex() >= 0)
        ord().ZetKop(QStringLiteral("Aflevercondities"), AfleverconditiesComboBox->currentData());
}

void TOnderhoudOrdersBasis::DebiteurEditExit()
{
    if (!bewerken())
        return;
    const QString tekst = DebiteurEdit->text().trimmed();
    if (LeegDebiteurNaarZoeken(DebiteurEdit, DebiteurZoekBitBtn))
        return;
    // Text that is not a number becomes 0 and is tried as debtor 0.
    const OrderOpslag::Uitslag u = zetDebiteur(tekst.toInt());
    if (u == OrderOpslag::Uitslag::Goed) {
        debiteurGeldig(true);
        return;
    }
    // The refusal is put on screen before the message; the focus is set after it, since the
    // message takes the focus.
    debiteurGeldig(false);
    MessageDlg(u == OrderOpslag::Uitslag::NietAktief ? OrderOpslag::NietAktieveDebiteur
                                                     : OrderOpslag::OnbekendeDebiteur,
               MsgType::Error);
    DebiteurEdit->setFocus();
}

void TOnderhoudOrdersBasis::DebiteurZoekBitBtnClick()
{
    if (!bewerken())
        return;
    const QString gekozen =
        rix::dialogs::ZoekActieveDebiteur(DebiteurEdit->text(), debiteurFilter());
    // setText does not leave the field, so the check is called directly below. A number that was
    // already there is checked too when nothing was chosen.
    if (!gekozen.isEmpty())
        DebiteurEdit->setText(gekozen);
    // A search left without a choice on an empty number asks nothing.
    if (!DebiteurEdit->text().trimmed().isEmpty())
        DebiteurEditExit();
    DebiteurEdit->setFocus();
}

// F2 searches the articles with Aktief "J", F3 the assortment rows of the order's debtor. Through
// the left join an article without a row in aanvart has no Aktief and falls outside the F2 filter.
void TOnderhoudOrdersBasis::artikelZoeken(int regel, bool assortiment)
{
    QString gekozen;
    if (assortiment)
        ZoekenAlg(QStringLiteral("Zoeken assortiment"), QStringLiteral("Rix"),
                  QStringLiteral("SELECT assld.Artikelkode, art.Omschrijving, art.Zoekkode, "
                                 "assld.DebiteurNummer FROM assld.db assld LEFT JOIN Art.db art on "
                                 "(assld.ArtikelKode=art.Kode)"),
                  F(QStringLiteral("DebiteurNummer")) == ord().Kop().value("DebiteurNummer"),
                  ZoekVelden{QStringLiteral("Omschrijving"), QStringLiteral("Zoekkode")},
                  QStringLiteral("Artikelkode"), {}, ZoekVelden{{}, {}}, {80, 150, 80}, false,
                  gekozen);
    else
        ZoekenAlg(QStringLiteral("Zoeken artikel"), QStringLiteral("Rix"),
                  QStringLiteral("Select art.Kode as Kode, art.Omschrijving as Omschrijving, ") +
                      artikelKolom_ +
                      QStringLiteral(", art.Zoekkode, aanvart.Aktief as Aktief From art.db art "
                                     "left join aanvart.db aanvart on (art.Kode=aanvart.Kode) "
                                     "Order by Omschrijving"),
                  F(QStringLiteral("Aktief")) == QStringLiteral("J"),
                  ZoekVelden{QStringLiteral("Omschrijving"), QStringLiteral("Zoekkode")},
                  QStringLiteral("Kode"), {}, ZoekVelden{{}, {}}, {80, 150, 100, 80}, false,
                  gekozen);
    if (!gekozen.isEmpty()) {
        ord().ZetRegel(regel, ArtikelNummer, gekozen.toInt());
        // Treats the choice as typed text: regelTekst empties the line, sets the number again and
        // fetches the description.
        regelTekst(regel, ArtikelNummer, QString::number(gekozen.toInt()));
    }
}

void TOnderhoudOrdersBasis::regelEnter(int regel, const QString& veld)
{
    if (!bewerken())
        return;
    // regel numbers a line of the order, rij its row in the window; ord() takes the first, GaNaar
    // and Edit the second.
    const int rij = rijVan(regel);
    // Line step 1: an empty line left behind goes, unless a text line was just asked for.
    const auto& regels = ord().Regels();
    if (regels.contains(regel) && LeegVeld(regels[regel].value(ArtikelNummer)) &&
        LeegVeld(regels[regel].value(IsTekst)) && laatsteToets_.toUpper() != u'T' &&
        laatsteToets_.toUpper() != u'P')
        ord().VerwijderRegel(regel);
    // Follows the removal, which would otherwise delete the line just entered.
    ord().Regel(regel);
    RegelnummerLabel->setText(QString::number(regel));
    // Step 5: an empty article number below another row takes the deposit of the line above.
    if (veld == ArtikelNummer && rij > 1 && LeegVeld(ord().Regels()[regel].value(ArtikelNummer)) &&
        LeegVeld(ord().Regels()[regel].value(IsTekst))) {
        vulEmballage(regel);
        RegelVenster->VernieuwRegel(regel);
    }
    // Step 7: from the article number on to the quantity or the price.
    if (veld == Omschrijving && vorigeRegel_ == regel && vorigVeld_ == ArtikelNummer) {
        // Cleared before GaNaar, which moves the focus and can bring in these handlers again, so
        // that one exit causes one jump.
        vorigeRegel_ = 0;
        const bool prijs = !LeegVeld(ord().Regels()[regel].value(Prijs));
        RegelVenster->GaNaar(rij, prijs ? Aantal : Prijs);
        // what the fill put there is typed over, as on a Tab into the field
        if (selecteerNaVullen_)
            if (QLineEdit* e = RegelVenster->Edit(rij, prijs ? Aantal : Prijs))
                e->selectAll();
    }
}

// Checks and completes the line that is left. A refused article or a missing price sends the focus
// back and returns early, so regelVerlaten and the new total are reached only when neither stops
// the exit.
void TOnderhoudOrdersBasis::regelExit(int regel, const QString& veld)
{
    if (!bewerken())
        return;
    // Remembered before the checks below, because regelEnter compares with it to see where the
    // focus came from.
    vorigeRegel_ = regel;
    vorigVeld_ = veld;
    const int rij = rijVan(regel);
    const auto& regels = ord().Regels();
    if (!regels.contains(regel))
        return;
    if (veld == ArtikelNummer && LeegVeld(regels[regel].value(IsTekst))) {
        // Step 3: fill the line when it has no price yet, then check the article.
        if (LeegVeld(regels[regel].value(Prijs)))
            vulRegel(regel, regels[regel].value(Aantal));
        const QVariant art = ord().Regels()[regel].value(ArtikelNummer);
        if (!LeegVeld(art)) {
            const OrderOpslag::Uitslag u = ord().ControleerArtikel(art.toInt());
            if (u != OrderOpslag::Uitslag::Goed) {
                RegelVenster->VernieuwRegel(regel);
                MessageDlg(u == OrderOpslag::Uitslag::Onbekend ? OrderOpslag::OnbekendArtikel
                                                               : OrderOpslag::NietAktiefArtikel,
                           MsgType::Error);
                RegelVenster->GaNaar(rij, ArtikelNummer);
                return;
            }
        }
    }
    if (veld == Prijs) {
        // Step 8: a price of 0 or none keeps the focus, unless the clerk cancels.
        const QVariant p = ord().Regels()[regel].value(Prijs);
        // The focused widget is tested because the clerk could otherwise not get out by
        // cancelling. Only a zero or empty price holds the focus, and only on a line with an
        // article: article 100 at 0.00 returns to Prijs, a negative price passes.
        if ((LeegVeld(p) || AlsGeld(p) == rix::sys::Money()) &&
            QApplication::focusWidget() != AnnulerenBitBtn &&
            !LeegVeld(ord().Regels()[regel].value(ArtikelNummer))) {
            RegelVenster->GaNaar(rij, Prijs);
            return;
        }
    }
    regelVerlaten(regel);
    RegelVenster->VernieuwRegel(regel);
    berekenOrderTotaal();
}

void TOnderhoudOrdersBasis::regelTekst(int regel, const QString& veld, const QString& tekst)
{
    if (!bewerken())
        return;
    const int rij = rijVan(regel);
    if (veld == ArtikelNummer) {
        const QString t = tekst.trimmed();
        // A single T or P, in either case, asks for a text line. When MaakTekstRegel refuses, the
        // letter goes on as an article number, which it is not, and leaves that field empty.
        if (t.size() == 1 && (t[0].toUpper() == u'T' || t[0].toUpper() == u'P')) {
            laatsteToets_ = t[0];
            if (ord().MaakTekstRegel(regel, t[0])) {
                RegelVenster->VernieuwRegel(regel);
                RegelVenster->GaNaar(rij, IsTekst);
                return;
            }
        }
        // regelEnter reads this to decide whether an empty line may go. Typing 123 leaves 3, an
        // emptied field leaves a null character.
        laatsteToets_ = t.isEmpty() ? QChar() : t.back();
        // Step 2: a changed article number empties the line, then takes the article's name.
        ord().MaakRegelLeeg(regel);
        bool getal = false;
        const int art = t.toInt(&getal);
        // Set after the line is emptied, or the number would be wiped with the rest. Input such as
        // 12a is no number and stores an empty one.
        ord().ZetRegel(regel, ArtikelNummer, getal ? QVariant(art) : QVariant());
        // An article that is known but not active still gets its name here; regelExit reports it
        // when the field is left.
        if (getal && ord().ControleerArtikel(art) != OrderOpslag::Uitslag::Onbekend) {
            const QVariant oms = Hoofddatamodule->RixDatabase->SelectValue(
                QStringLiteral("SELECT Omschrijving FROM art WHERE Kode = ?"), {art});
            ord().ZetRegel(regel, Omschrijving, oms);
        }
        RegelVenster->VernieuwRegel(regel);
        if (getal)
            artikelGetypt(art);
        return;
    }
    if (veld == Prijs) {
        // Unreadable input is stored as empty, not as 0; on leaving Prijs it holds the focus as a
        // missing price does.
        const auto bedrag = rix::sys::parseAmount(tekst);
        ord().ZetRegel(regel, Prijs, bedrag ? QVariant::fromValue(*bedrag) : QVariant());
    } else if (veld == Aantal) {
        const auto n = rix::sys::tryStrToFloat(tekst);
        ord().ZetRegel(regel, Aantal, n ? QVariant(*n) : QVariant());
    } else {
        ord().ZetRegel(regel, veld, tekst);
    }
}

void TOnderhoudOrdersBasis::regelToets(int regel, const QString& veld, int& key,
                                       Qt::KeyboardModifiers shift)
{
    if (!bewerken())
        return;
    const int rij = rijVan(regel);
    if (veld == IsTekst && key == Qt::Key_Delete) {
        // the kind letter removed: an article line again
        ord().MaakArtikelRegel(regel);
        laatsteToets_ = QChar();
        RegelVenster->VernieuwRegel(regel);
        RegelVenster->GaNaar(rij, ArtikelNummer);
        key = 0;
        return;
    }
    if (veld == ArtikelNummer && (key == Qt::Key_F2 || key == Qt::Key_F3)) {
        artikelZoeken(regel, key == Qt::Key_F3);
        key = 0;
        return;
    }
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return;
    key = 0;
    // From the quantity, Enter goes to the article number of the row below; from a filled article
    // number it jumps over description and price to the quantity; elsewhere it moves to the next
    // widget.
    if (veld == Aantal) {
        RegelVenster->GaNaar(rij + 1, ArtikelNummer);
    } else if (veld == ArtikelNummer && kolomAan(regel, Aantal)) {
        RegelVenster->GaNaar(rij, Aantal);
    } else {
        focusNextChild();
    }
    (void)shift;
}

// Saves in a fixed order: leave the line, take the head fields, voorOpslaan, then opslaan. A line
// that cannot be left or a refused save returns early, before geldigeDebiteur_ is reset and the
// window redrawn, so editing can go on.
void TOnderhoudOrdersBasis::OpslaanBitBtnClick()
{
    if (!bewerken())
        return;
    if (!verlaatRegel())
        return;
    zetKopVelden();
    voorOpslaan();
    if (!Opgeslagen<OrderGeweigerd>([this] { opslaan(); }))
        return;
    geldigeDebiteur_ = false;
    toon();
    naOpslaan();
}

// Runs PakbonRun for this one order with naarScherm off; afhalen picks the report group. When the
// run selected nothing, the clerk gets a message instead of a silent return.
void TOnderhoudOrdersBasis::pakbonAfdrukken(qint64 order, const QDate& datum, bool afhalen)
{
    rix::invoicing::PakbonRunParameters p;
    p.datum = datum;
    p.naarScherm = false;
    p.order = order;
    p.rapportGroep =
        afhalen ? QStringLiteral("PakbonnenAfhalen") : QStringLiteral("PakbonnenBezorgen");
    p.variantKode = VariantKode;
    p.bedrijf = rix::invoicing::PakbonBedrijfVanRegister(*Hoofddatamodule->RixBedrijfDatabase,
                                                         BedrijfsNummer);
    const auto r = rix::invoicing::PakbonRun(*Hoofddatamodule->RixDatabase, p, this);
    if (r.nietsGeselecteerd())
        rix::ui::MessageDlg(QStringLiteral("Er is geen pakbon afgedrukt: de leverdatum van deze "
                                           "order is niet vandaag."),
                            MsgType::Information);
}

QString TOnderhoudOrdersBasis::ContantNietGefactureerd()
{
    return QStringLiteral("De order is niet gefactureerd: de leverdatum ligt na vandaag.\r"
                          "Factureer de order met \"Afdrukken facturen\" zodra hij geleverd is.");
}

QDate TOnderhoudOrdersBasis::Vandaag()
{
    return rix::sys::Clock::today();
}

int TOnderhoudOrdersBasis::VerkoopDagboek()
{
    // Takes the lowest code when several books have this type, in upper or lower case. MIN over no
    // rows yields NULL, which becomes 0, so 0 means no such book was found.
    return Hoofddatamodule->RixDatabase
        ->SelectValue(
            QStringLiteral("SELECT MIN(Kode) AS k FROM dagbkn WHERE UPPER(Dagboektype) = ?"),
            {QStringLiteral("VERKOOP")})
        .toInt();
}
