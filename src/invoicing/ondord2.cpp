#include "invoicing/ondord2.h"

#include "data/globals.h"
#include "data/hoofddm.h"
#include "dialogs/zknalg.h"
#include "invoicing/afdfact_regels.h"
#include "invoicing/debiteurfaktuurgegevens.h"
#include "invoicing/orderstatus.h"
#include "invoicing/pakbonrun.h"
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
#include <QComboBox>
#include <QFormLayout>
#include <QKeyEvent>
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
using rix::ui::Button;
using rix::ui::Buttons;
using rix::ui::MessageDlg;
using rix::ui::MsgType;
using Toestand = OrderOpslag::Toestand;

TOnderhoudOrdersForm2* OnderhoudOrdersForm2 = nullptr;

namespace
{

rix::dialogs::OrderInvoerInstelling instelling()
{
    rix::dialogs::OrderInvoerInstelling o;
    o.zoeken.hint = QStringLiteral("Een order zoeken");
    o.tabel = QStringLiteral("facthfd");
    return o;
}
} // namespace

TOnderhoudOrdersForm2::TOnderhoudOrdersForm2(QWidget* parent)
    : TOrderInvoerForm(instelling(), parent),
      opslag_(std::make_unique<OrderOpslag>(*Hoofddatamodule->RixDatabase))
{
    setObjectName(QStringLiteral("OnderhoudOrdersForm2"));
    setWindowTitle(QStringLiteral("Invoeren van orders"));
    setCloseBox(false);
    auto* hoofd = new QVBoxLayout(this);

    KopPanel = new QWidget(this);
    KopPanel->setObjectName(QStringLiteral("KopPanel"));
    auto* kop = new QHBoxLayout(KopPanel);
    auto* velden = new QFormLayout;
    kop->addLayout(velden);
    NummerEdit = maakNummerVeld(KopPanel);
    velden->addRow(QStringLiteral("Ordernummer"), NummerEdit);
    DebiteurEdit = maakDebiteurVeld(KopPanel);
    DebiteurZoekBitBtn =
        maakZoekKnop(KopPanel, "DebiteurZoekBitBtn", QStringLiteral("Een debiteur zoeken"));
    auto* deb = new QHBoxLayout;
    deb->addWidget(DebiteurEdit);
    deb->addWidget(DebiteurZoekBitBtn);
    velden->addRow(QStringLiteral("Debiteur"), deb);
    OrderdatumEdit = new rix::ui::DateEdit(KopPanel);
    OrderdatumEdit->setObjectName(QStringLiteral("OrderdatumEdit"));
    velden->addRow(QStringLiteral("Orderdatum"), OrderdatumEdit);
    LeverdatumEdit = new rix::ui::DateEdit(KopPanel);
    LeverdatumEdit->setObjectName(QStringLiteral("LeverdatumEdit"));
    velden->addRow(QStringLiteral("Leverdatum"), LeverdatumEdit);
    AfleverconditiesComboBox = new QComboBox(KopPanel);
    AfleverconditiesComboBox->setObjectName(QStringLiteral("AfleverconditiesComboBox"));
    velden->addRow(QStringLiteral("Afleveringscondities"), AfleverconditiesComboBox);
    StatusLabel = new QLabel(KopPanel);
    StatusLabel->setObjectName(QStringLiteral("StatusLabel"));
    velden->addRow(QStringLiteral("Order status: "), StatusLabel);

    maakAdresPaneel(KopPanel, DebiteurPanel, DebiteurLabel, VerzendLabel, VerzendVorigeBtn,
                    VerzendVolgendeBtn);
    kop->addWidget(DebiteurPanel, 1);
    hoofd->addWidget(KopPanel);

    maakRegelVenster(this, [](rix::ui::OrderRegelVenster* venster) {
        using rix::ui::KeyFilter;
        using rix::ui::RegelKolom;
        venster->setKolommen(
            {RegelKolom{ArtikelNummer, QStringLiteral("Artikel"), 80, false, KeyFilter::None, 9},
             RegelKolom{Omschrijving, QStringLiteral("Omschrijving"), 220},
             RegelKolom{QStringLiteral("Fabrikant"), QStringLiteral("Merk"), 120, true},
             RegelKolom{Prijs, QStringLiteral("Prijs"), 80, false, KeyFilter::Decimal},
             RegelKolom{Aantal, QStringLiteral("Aantal"), 70, false, KeyFilter::Decimal},
             RegelKolom{Korting, QStringLiteral("%"), 50, true}},
            0);
        for (int r = 1; r <= rix::ui::OrderRegelVenster::Rijen; ++r)
            venster->Edit(r, ArtikelNummer)
                ->setToolTip(QStringLiteral("F2 = zoeken artikel; F3 = zoeken assortiment"));
    });
    hoofd->addWidget(RegelVenster, 1);

    hoofd->addLayout(maakRegelKnoppen(this));
    hoofd->addLayout(maakTotaalBalk(this, QStringLiteral("Totaalbedrag van de order"),
                                    QStringLiteral("Regelnummer")));
    maakKnoppen(this);
    hoofd->addLayout(knoppenRij());

    auto klik = [this](QPushButton* b, void (TOnderhoudOrdersForm2::*f)()) {
        connect(b, &QPushButton::clicked, this,
                [this, b, f] { rix::ui::guarded(b, [this, f] { (this->*f)(); }); });
    };
    klik(DebiteurZoekBitBtn, &TOnderhoudOrdersForm2::DebiteurZoekBitBtnClick);
    connect(VerzendVorigeBtn, &QPushButton::clicked, this, [this] {
        if (bewerken() && adres_ > 0) {
            opslag_->KiesVerzendAdres(adressen_.value(--adres_));
            toonKop();
        }
    });
    connect(VerzendVolgendeBtn, &QPushButton::clicked, this, [this] {
        if (bewerken() && adres_ + 1 < adressen_.size()) {
            opslag_->KiesVerzendAdres(adressen_.value(++adres_));
            toonKop();
        }
    });
    rix::ui::onExit(DebiteurEdit, [this] { DebiteurEditExit(); });
    for (rix::ui::DateEdit* d : {OrderdatumEdit, LeverdatumEdit})
        rix::ui::onExit(d, [this] { zetKopVelden(); });
    connect(AfleverconditiesComboBox, &QComboBox::activated, this, [this] { zetKopVelden(); });
    zetKopPanelen({KopPanel});
    zetDebiteurVeld(DebiteurEdit);

    FormCreate();
}

TOnderhoudOrdersForm2::~TOnderhoudOrdersForm2() = default;

void TOnderhoudOrdersForm2::FormCreate()
{
    rix::db::Database& db = *Hoofddatamodule->RixDatabase;
    AfleverconditiesComboBox->clear();
    for (int n : {1, 2, 8, 9}) {
        const QVariant oms = db.SelectValue(
            QStringLiteral("SELECT Omschrijving FROM AflCond WHERE Nummer = ?"), {n});
        if (oms.isValid())
            AfleverconditiesComboBox->addItem(
                QString::number(n) + QStringLiteral(" ") + oms.toString(), n);
    }
    blader(Richting::Laatste);
}

bool TOnderhoudOrdersForm2::bewerken() const
{
    return opslag_->toestand() != Toestand::Bladeren;
}

void TOnderhoudOrdersForm2::toonNummer(qint64 nummer)
{
    if (nummer <= 0 || !opslag_->Lees(nummer)) {
        opslag_->Lees(0);
    }
    RegelVenster->NaarEersteRegel();
    toon();
}

qint64 TOnderhoudOrdersForm2::huidigNummer() const
{
    return opslag_->Kop().value(QStringLiteral("Nummer")).toLongLong();
}

void TOnderhoudOrdersForm2::opslagAnnuleren()
{
    opslag_->Annuleren();
}

bool TOnderhoudOrdersForm2::isTekstRegel(int regel) const
{
    return !LeegVeld(opslag_->Regels().value(regel).value(IsTekst));
}

QString TOnderhoudOrdersForm2::celTekst(int regel, const QString& veld) const
{
    const auto& regels = opslag_->Regels();
    if (!regels.contains(regel))
        return {};
    const QVariant v = regels.value(regel).value(veld);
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

bool TOnderhoudOrdersForm2::kolomAan(int regel, const QString& veld) const
{
    if (veld == Omschrijving || veld == Prijs || veld == Aantal)
        return !LeegVeld(opslag_->Regels().value(regel).value(ArtikelNummer));
    return true;
}

void TOnderhoudOrdersForm2::toonKop()
{
    const auto& k = opslag_->Kop();
    ToonNummerEnDebiteur(k, NummerEdit, DebiteurEdit);
    ToonDatum(OrderdatumEdit, k.value("FactuurDatum"));
    ToonDatum(LeverdatumEdit, k.value("Afleverdatum"));
    AfleverconditiesComboBox->setCurrentIndex(
        AfleverconditiesComboBox->findData(k.value("Aflevercondities").toInt()));
    StatusLabel->setText(rix::invoicing::OrderStatus::Naam(k.value("Status"), VariantKode));
    DebiteurLabel->setText(rix::dialogs::AdresRegels(k, QStringLiteral("Debiteur"), true));
    VerzendLabel->setText(rix::dialogs::AdresRegels(k, QStringLiteral("Verzend"), false));
    DebiteurPanel->setVisible(!k.value("DebiteurNaam").toString().isEmpty() &&
                              (!bewerken() || geldigeDebiteur_));
}

void TOnderhoudOrdersForm2::berekenOrderTotaal()
{
    TotaalLabel->setText(
        rix::sys::formatMoney(QStringLiteral("#,##0.00"), opslag_->BerekenOrderTotaal()));
}

void TOnderhoudOrdersForm2::toon()
{
    toonKop();
    naarStaat();
    RegelVenster->Vernieuw();
    berekenOrderTotaal();
}

void TOnderhoudOrdersForm2::naarStaat()
{
    const bool b = bewerken();
    const bool regels = b && (opslag_->toestand() == Toestand::Wijzigen || geldigeDebiteur_);
    const bool mag = !opslag_->Kop().isEmpty() &&
                     rix::invoicing::OrderStatus::IsOrder(opslag_->Kop().value("Status"));
    zetModus(b, regels, mag);
}

void TOnderhoudOrdersForm2::debiteurGeldig(bool geldig)
{
    geldigeDebiteur_ = geldig;
    if (geldig) {
        adressen_ = opslag_->VerzendAdressen();
        adres_ = 0;
    }
    toonKop();
    naarStaat();
}

void TOnderhoudOrdersForm2::NieuwBitBtnClick()
{
    // The company's VAT rates, from the register's row of the selected company.
    const double hoog = rix::dialogs::BedrijfsTarief("BTWHoog");
    const double laag = rix::dialogs::BedrijfsTarief("BTWLaag");
    opslag_->Nieuw(hoog, laag);
    geldigeDebiteur_ = false;
    adressen_.clear();
    RegelVenster->NaarEersteRegel();
    DebiteurEdit->clear();
    toon();
    DebiteurEdit->setFocus();
}

void TOnderhoudOrdersForm2::WijzigenBitBtnClick()
{
    opslag_->BeginWijzigen(); // a held lock goes to the exception handler
    geldigeDebiteur_ = true;
    adressen_ = opslag_->VerzendAdressen();
    adres_ = 0;
    RegelVenster->NaarEersteRegel();
    toon();
    RegelVenster->GaNaar(1, ArtikelNummer);
}

void TOnderhoudOrdersForm2::AnnulerenBitBtnClick()
{
    opslag_->Annuleren();
    geldigeDebiteur_ = false;
    if (opslag_->Kop().isEmpty())
        blader(Richting::Laatste);
    else
        toon();
}

void TOnderhoudOrdersForm2::VerwijderenBitBtnClick()
{
    if (!rix::dialogs::OrderVerwijderVraag())
        return;
    try {
        opslag_->Verwijderen();
    } catch (const OrderGeweigerd& e) {
        MessageDlg(e.code(), MsgType::Warning);
        return;
    }
    blader(Richting::Laatste);
}

void TOnderhoudOrdersForm2::zetKopVelden()
{
    if (!bewerken())
        return;
    if (const auto d = OrderdatumEdit->date())
        opslag_->ZetKop(QStringLiteral("FactuurDatum"), *d);
    if (const auto d = LeverdatumEdit->date())
        opslag_->ZetKop(QStringLiteral("Afleverdatum"), *d);
    if (AfleverconditiesComboBox->currentIndex() >= 0)
        opslag_->ZetKop(QStringLiteral("Aflevercondities"),
                        AfleverconditiesComboBox->currentData());
}

void TOnderhoudOrdersForm2::DebiteurEditExit()
{
    if (!bewerken())
        return;
    const QString tekst = DebiteurEdit->text().trimmed();
    if (tekst.isEmpty() && QApplication::focusWidget() == AnnulerenBitBtn)
        return;
    const OrderOpslag::Uitslag u = opslag_->ZetDebiteur(tekst.toInt());
    if (u == OrderOpslag::Uitslag::Goed) {
        debiteurGeldig(true);
        return;
    }
    debiteurGeldig(false);
    MessageDlg(u == OrderOpslag::Uitslag::NietAktief ? OrderOpslag::NietAktieveDebiteur
                                                     : OrderOpslag::OnbekendeDebiteur,
               MsgType::Error);
    DebiteurEdit->setFocus();
}

void TOnderhoudOrdersForm2::DebiteurZoekBitBtnClick()
{
    if (!bewerken())
        return;
    // The invoicing data's own rule: active unless Aktief is "N", a debtor without a row too.
    const QString gekozen = rix::dialogs::ZoekActieveDebiteur(
        DebiteurEdit->text(), rix::invoicing::DebiteurFaktuurGegevens::ActiefFilter());
    if (!gekozen.isEmpty())
        DebiteurEdit->setText(gekozen);
    DebiteurEditExit();
    DebiteurEdit->setFocus();
}

void TOnderhoudOrdersForm2::ZoekenBitBtnClick()
{
    QString gekozen;
    ZoekenAlg(
        QStringLiteral("Zoeken order"), QStringLiteral("Rix"),
        QStringLiteral("Select Nummer, Debiteurnaam, ZoekKodeDebiteur as Zoekveld, Status From "
                       "facthfd.db Order by Zoekveld"),
        rix::invoicing::OrderStatus::Onder(3),
        ZoekVelden{QStringLiteral("Nummer"), QStringLiteral("Zoekveld")}, QStringLiteral("Nummer"),
        NummerEdit->text(), ZoekVelden{{}, {}}, {100, 100}, false, gekozen);
    if (!gekozen.isEmpty())
        toonNummer(gekozen.toLongLong());
}

void TOnderhoudOrdersForm2::artikelZoeken(int regel, bool assortiment)
{
    QString gekozen;
    if (assortiment)
        ZoekenAlg(QStringLiteral("Zoeken assortiment"), QStringLiteral("Rix"),
                  QStringLiteral("SELECT assld.Artikelkode, art.Omschrijving, art.Zoekkode, "
                                 "assld.DebiteurNummer FROM assld.db assld LEFT JOIN Art.db art on "
                                 "(assld.ArtikelKode=art.Kode)"),
                  F(QStringLiteral("DebiteurNummer")) == opslag_->Kop().value("DebiteurNummer"),
                  ZoekVelden{QStringLiteral("Omschrijving"), QStringLiteral("Zoekkode")},
                  QStringLiteral("Artikelkode"), {}, ZoekVelden{{}, {}}, {80, 150, 80}, false,
                  gekozen);
    else
        ZoekenAlg(
            QStringLiteral("Zoeken artikel"), QStringLiteral("Rix"),
            QStringLiteral("Select art.Kode as Kode, art.Omschrijving as Omschrijving, "
                           "aanvart.Fabrikant as Merk, art.Zoekkode, aanvart.Aktief as Aktief "
                           "From art.db art left join aanvart.db aanvart on "
                           "(art.Kode=aanvart.Kode) Order by Omschrijving"),
            F(QStringLiteral("Aktief")) == QStringLiteral("J"),
            ZoekVelden{QStringLiteral("Omschrijving"), QStringLiteral("Zoekkode")},
            QStringLiteral("Kode"), {}, ZoekVelden{{}, {}}, {80, 150, 100, 80}, false, gekozen);
    if (!gekozen.isEmpty())
        artikelGekozen(regel, gekozen.toInt());
}

void TOnderhoudOrdersForm2::artikelGekozen(int regel, int artikel)
{
    opslag_->ZetRegel(regel, ArtikelNummer, artikel);
    regelTekst(regel, ArtikelNummer, QString::number(artikel));
}

void TOnderhoudOrdersForm2::regelEnter(int regel, const QString& veld)
{
    if (!bewerken())
        return;
    const int rij = regel - RegelVenster->BovensteRegel() + 1;
    // Line step 1: an empty line left behind goes, unless a text line was just asked for.
    const auto& regels = opslag_->Regels();
    if (regels.contains(regel) && LeegVeld(regels[regel].value(ArtikelNummer)) &&
        LeegVeld(regels[regel].value(IsTekst)) && laatsteToets_.toUpper() != u'T' &&
        laatsteToets_.toUpper() != u'P')
        opslag_->VerwijderRegel(regel);
    opslag_->Regel(regel);
    RegelnummerLabel->setText(QString::number(regel));
    // Step 5: an empty article number below another row takes the deposit of the line above.
    if (veld == ArtikelNummer && rij > 1 &&
        LeegVeld(opslag_->Regels()[regel].value(ArtikelNummer)) &&
        LeegVeld(opslag_->Regels()[regel].value(IsTekst))) {
        opslag_->VulEmballage(regel);
        RegelVenster->VernieuwRegel(regel);
    }
    // Step 7: from the article number on to the quantity or the price.
    if (veld == Omschrijving && vorigeRegel_ == regel && vorigVeld_ == ArtikelNummer) {
        vorigeRegel_ = 0;
        const bool prijs = !LeegVeld(opslag_->Regels()[regel].value(Prijs));
        RegelVenster->GaNaar(rij, prijs ? Aantal : Prijs);
    }
}

void TOnderhoudOrdersForm2::regelExit(int regel, const QString& veld)
{
    if (!bewerken())
        return;
    vorigeRegel_ = regel;
    vorigVeld_ = veld;
    const int rij = regel - RegelVenster->BovensteRegel() + 1;
    const auto& regels = opslag_->Regels();
    if (!regels.contains(regel))
        return;
    if (veld == ArtikelNummer && LeegVeld(regels[regel].value(IsTekst))) {
        // Step 3: fill the line when it has no price yet, then check the article.
        if (LeegVeld(regels[regel].value(Prijs))) {
            const QVariant aantal = regels[regel].value(Aantal);
            opslag_->VulRegelUitArtikel(
                regel, LeegVeld(aantal) ? 1.0 : double(qRound64(aantal.toDouble())));
        }
        const QVariant art = opslag_->Regels()[regel].value(ArtikelNummer);
        if (!LeegVeld(art)) {
            const OrderOpslag::Uitslag u = opslag_->ControleerArtikel(art.toInt());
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
        const QVariant p = opslag_->Regels()[regel].value(Prijs);
        if ((LeegVeld(p) || AlsGeld(p) == rix::sys::Money()) &&
            QApplication::focusWidget() != AnnulerenBitBtn &&
            !LeegVeld(opslag_->Regels()[regel].value(ArtikelNummer))) {
            RegelVenster->GaNaar(rij, Prijs);
            return;
        }
    }
    opslag_->RegelVerlaten(regel);
    RegelVenster->VernieuwRegel(regel);
    berekenOrderTotaal();
}

void TOnderhoudOrdersForm2::regelTekst(int regel, const QString& veld, const QString& tekst)
{
    if (!bewerken())
        return;
    const int rij = regel - RegelVenster->BovensteRegel() + 1;
    if (veld == ArtikelNummer) {
        const QString t = tekst.trimmed();
        if (t.size() == 1 && (t[0].toUpper() == u'T' || t[0].toUpper() == u'P')) {
            laatsteToets_ = t[0];
            if (opslag_->MaakTekstRegel(regel, t[0])) {
                RegelVenster->VernieuwRegel(regel);
                RegelVenster->GaNaar(rij, IsTekst);
                return;
            }
        }
        laatsteToets_ = t.isEmpty() ? QChar() : t.back();
        // Step 2: a changed article number empties the line, then takes the article's name.
        opslag_->MaakRegelLeeg(regel);
        bool getal = false;
        const int art = t.toInt(&getal);
        opslag_->ZetRegel(regel, ArtikelNummer, getal ? QVariant(art) : QVariant());
        if (getal && opslag_->ControleerArtikel(art) != OrderOpslag::Uitslag::Onbekend) {
            const QVariant oms = Hoofddatamodule->RixDatabase->SelectValue(
                QStringLiteral("SELECT Omschrijving FROM art WHERE Kode = ?"), {art});
            opslag_->ZetRegel(regel, Omschrijving, oms);
        }
        RegelVenster->VernieuwRegel(regel);
        return;
    }
    if (veld == Prijs) {
        const auto bedrag = rix::sys::parseAmount(tekst);
        opslag_->ZetRegel(regel, Prijs, bedrag ? QVariant::fromValue(*bedrag) : QVariant());
    } else if (veld == Aantal) {
        const auto n = rix::sys::tryStrToFloat(tekst);
        opslag_->ZetRegel(regel, Aantal, n ? QVariant(*n) : QVariant());
    } else {
        opslag_->ZetRegel(regel, veld, tekst);
    }
}

void TOnderhoudOrdersForm2::regelToets(int regel, const QString& veld, int& key,
                                       Qt::KeyboardModifiers shift)
{
    if (!bewerken())
        return;
    const int rij = regel - RegelVenster->BovensteRegel() + 1;
    if (veld == IsTekst && key == Qt::Key_Delete) {
        // the kind letter removed: an article line again
        opslag_->MaakArtikelRegel(regel);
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
    if (veld == Aantal) {
        RegelVenster->GaNaar(rij + 1, ArtikelNummer);
    } else if (veld == ArtikelNummer && kolomAan(regel, Aantal)) {
        RegelVenster->GaNaar(rij, Aantal);
    } else {
        focusNextChild();
    }
    (void)shift;
}

void TOnderhoudOrdersForm2::OpslaanBitBtnClick()
{
    if (!bewerken())
        return;
    // the row being typed in is left first
    if (RegelVenster->isAncestorOf(focusWidget()) && RegelVenster->HuidigeRegel() > 0)
        regelExit(RegelVenster->HuidigeRegel(), RegelVenster->HuidigVeld());
    zetKopVelden();
    OrderOpslag::Opgeslagen uit;
    try {
        uit = opslag_->Opslaan(VariantKode, VariantKode259);
    } catch (const OrderGeweigerd& e) {
        MessageDlg(e.code(), MsgType::Warning);
        return;
    } catch (const rix::db::DatabaseError& e) {
        // nothing was written; the order stays as typed
        MessageDlg(e.message(), MsgType::Error);
        return;
    }
    geldigeDebiteur_ = false;
    toon();
    if (uit.vervolg == OrderOpslag::Vervolg::PakbonVraag &&
        MessageDlg(QStringLiteral("Wilt u nu de pakbon afdrukken?"), MsgType::Confirmation,
                   Buttons::YesNo) == Button::Yes)
        pakbonAfdrukken(uit);
    if (uit.vervolg == OrderOpslag::Vervolg::ContanteFactuur)
        contanteFactuur(uit);
    toonNummer(uit.nummer);
}

void TOnderhoudOrdersForm2::pakbonAfdrukken(const OrderOpslag::Opgeslagen& uit)
{
    rix::invoicing::PakbonRunParameters p;
    p.datum = rix::sys::Clock::today();
    p.naarScherm = false;
    p.order = uit.nummer;
    p.rapportGroep = opslag_->Kop().value("Aflevercondities").toInt() == 2
                         ? QStringLiteral("PakbonnenAfhalen")
                         : QStringLiteral("PakbonnenBezorgen");
    p.variantKode = VariantKode;
    p.bedrijf = rix::invoicing::PakbonBedrijfVanRegister(*Hoofddatamodule->RixBedrijfDatabase,
                                                         BedrijfsNummer);
    const auto r = rix::invoicing::PakbonRun(*Hoofddatamodule->RixDatabase, p, this);
    if (r.nietsGeselecteerd())
        MessageDlg(QStringLiteral("Er is geen pakbon afgedrukt: de leverdatum van deze order is "
                                  "niet vandaag."),
                   MsgType::Information);
}

void TOnderhoudOrdersForm2::contanteFactuur(const OrderOpslag::Opgeslagen& uit)
{
    // The standard run for this order alone; it takes the order only when it is delivered by
    // today, and says itself why it invoiced nothing.
    rix::db::Database& db = *Hoofddatamodule->RixDatabase;
    const QDate vandaag = rix::sys::Clock::today();
    const QDate orderDatum = opslag_->Kop().value("FactuurDatum").toDate();
    rix::invoicing::FactuurRunParameters p;
    p.modus = rix::invoicing::FactuurRunModus::Definitief;
    p.factuurDatum = vandaag;
    p.ordersTm = vandaag;
    p.periode = (orderDatum.isValid() ? orderDatum : vandaag).month();
    p.boekjaar = vandaag.year();
    p.dagboek = db.SelectValue(QStringLiteral("SELECT MIN(Kode) AS k FROM dagbkn WHERE "
                                              "Dagboektype = ?"),
                               {QStringLiteral("Verkoop")})
                    .toInt();
    p.extra = F(QStringLiteral("Nummer")) == uit.nummer;
    p.rapportGroep = QStringLiteral("Faktuurcontant");
    const QList<qint64> nummers = rix::invoicing::FactuurRun(db, p);
    const int kopieen = rix::invoicing::DebiteurFaktuurGegevens::Lees(
                            db, opslag_->Kop().value("DebiteurNummer").toInt())
                            .aantalKopieFacturen;
    // Copies only of the invoice this run made for this order, never of another one.
    if (nummers.isEmpty() || kopieen <= 0)
        return;
    p.kopie = true;
    p.kopieNummer = nummers.first();
    p.aantalKopien = kopieen;
    rix::invoicing::FactuurRun(db, p);
}
