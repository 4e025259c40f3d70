#include "clients/stock/ondorOrm.h"

#include "clients/stock/AfdFacOm_regels.h"
#include "data/globals.h"
#include "data/hoofddm.h"
#include "dialogs/zknalg.h"
#include "invoicing/invoicing.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/filter.h"
#include "platform/db/statement.h"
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

using rix::clients::stock::OrmvaleOrderOpslag;
using rix::db::F;
using rix::invoicing::OrderGeweigerd;
using rix::invoicing::OrderOpslag;
using rix::ui::Button;
using rix::ui::Buttons;
using rix::ui::MessageDlg;
using rix::ui::MsgType;
using Toestand = OrderOpslag::Toestand;

TOnderhoudOrdersOrm* OnderhoudOrdersOrm = nullptr;

namespace
{

rix::dialogs::OrderInvoerInstelling instelling()
{
    rix::dialogs::OrderInvoerInstelling o;
    o.zoeken.hint = QStringLiteral("Een order zoeken");
    o.tabel = QStringLiteral("facthfd");
    // a cash sale (status 3) stays in view
    o.open = QStringLiteral("COALESCE(Status, 0) < 4");
    return o;
}
} // namespace

TOnderhoudOrdersOrm::TOnderhoudOrdersOrm(QWidget* parent)
    : TOrderInvoerForm(instelling(), parent),
      opslag_(
          std::make_unique<rix::clients::stock::OrmvaleOrderOpslag>(*Hoofddatamodule->RixDatabase))
{
    setObjectName(QStringLiteral("OnderhoudOrdersOrm"));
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
    VerzendwijzeComboBox = new QComboBox(KopPanel);
    VerzendwijzeComboBox->setObjectName(QStringLiteral("DBLookupComboBox1"));
    velden->addRow(QStringLiteral("Verzendwijze"), VerzendwijzeComboBox);
    StatusLabel = new QLabel(KopPanel);
    StatusLabel->setObjectName(QStringLiteral("StatusLabel"));
    velden->addRow(QStringLiteral("Order status: "), StatusLabel);

    maakAdresPaneel(KopPanel, DebiteurPanel, DebiteurLabel, VerzendLabel, VerzendVorigeBtn,
                    VerzendVolgendeBtn);
    kop->addWidget(DebiteurPanel, 1);
    PassantPanel = new QWidget(KopPanel);
    PassantPanel->setObjectName(QStringLiteral("PassantPanel"));
    auto* pp = new QFormLayout(PassantPanel);
    auto passantVeld = [&](const char* naam, const char* label, int lengte) {
        auto* e = new QLineEdit(PassantPanel);
        e->setObjectName(QString::fromLatin1(naam));
        e->setMaxLength(lengte);
        pp->addRow(QString::fromUtf8(label), e);
        rix::ui::onExit(e, [this] { passantVeldVerlaten(); });
        return e;
    };
    PassantNaamEdit = passantVeld("PassantNaamEdit", "Naam", 40);
    PassantAdresEdit = passantVeld("PassantAdresEdit", "Adres", 40);
    PassantPostKodeEdit = passantVeld("PassantPostKodeEdit", "Postcode", 7);
    PassantPlaatsEdit = passantVeld("PassantPlaatsEdit", "Plaats", 40);
    PassantTelefoonEdit = passantVeld("PassantTelefoonEdit", "Telefoon", 20);
    PassantLandEdit = passantVeld("PassantLandEdit", "Land", 30);
    PassantPanel->hide();
    kop->addWidget(PassantPanel, 1);
    hoofd->addWidget(KopPanel);

    maakRegelVenster(this, [](rix::ui::OrderRegelVenster* venster) {
        using rix::ui::KeyFilter;
        using rix::ui::RegelKolom;
        venster->setKolommen(
            {RegelKolom{ArtikelNummer, QStringLiteral("Artikel"), 80, false, KeyFilter::None, 9},
             RegelKolom{Omschrijving, QStringLiteral("Artikel omschrijving"), 220},
             RegelKolom{QStringLiteral("Fabrikant"), QStringLiteral("Eenheid"), 80, true},
             RegelKolom{Prijs, QStringLiteral("Prijs"), 80, false, KeyFilter::Decimal},
             RegelKolom{Aantal, QStringLiteral("Aantal"), 70, false, KeyFilter::Decimal},
             RegelKolom{Korting, QStringLiteral("Kortings %"), 60, false, KeyFilter::Decimal}},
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

    auto klik = [this](QPushButton* b, void (TOnderhoudOrdersOrm::*f)()) {
        connect(b, &QPushButton::clicked, this,
                [this, b, f] { rix::ui::guarded(b, [this, f] { (this->*f)(); }); });
    };
    klik(DebiteurZoekBitBtn, &TOnderhoudOrdersOrm::DebiteurZoekBitBtnClick);
    connect(VerzendVorigeBtn, &QPushButton::clicked, this, [this] {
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
    rix::ui::onExit(DebiteurEdit, [this] { DebiteurEditExit(); });
    for (rix::ui::DateEdit* d : {OrderdatumEdit, LeverdatumEdit})
        rix::ui::onExit(d, [this] { zetKopVelden(); });
    connect(AfleverconditiesComboBox, &QComboBox::activated, this, [this] { zetKopVelden(); });
    // The shipping code is written at once, so a cancel keeps it.
    connect(VerzendwijzeComboBox, &QComboBox::activated, this, [this] {
        if (bewerken() && VerzendwijzeComboBox->currentIndex() >= 0)
            rix::ui::guarded(VerzendwijzeComboBox, [this] {
                opslag_->ZetVerzendkode(VerzendwijzeComboBox->currentData().toInt());
            });
    });
    zetKopPanelen({KopPanel});
    zetDebiteurVeld(DebiteurEdit);

    FormCreate();
}

TOnderhoudOrdersOrm::~TOnderhoudOrdersOrm() = default;

void TOnderhoudOrdersOrm::FormCreate()
{
    rix::db::Database& db = *Hoofddatamodule->RixDatabase;
    AfleverconditiesComboBox->clear();
    VerzendwijzeComboBox->clear();
    {
        rix::db::Statement q(db,
                             QStringLiteral("SELECT Kode, Omschrijving FROM OrmVerZC ORDER BY "
                                            "Kode"),
                             QStringLiteral("OrmVerZC"));
        for (q.exec(); q.next();)
            VerzendwijzeComboBox->addItem(
                q.value(0).toString() + QStringLiteral(" ") + q.value(1).toString(), q.value(0));
    }
    {
        // Every condition of the table; 1, 2 and 3 are the ones a save acts on.
        rix::db::Statement q(db,
                             QStringLiteral("SELECT Nummer, Omschrijving FROM AflCond ORDER BY "
                                            "Nummer"),
                             QStringLiteral("AflCond"));
        for (q.exec(); q.next();)
            AfleverconditiesComboBox->addItem(q.value(0).toString() + QStringLiteral(" ") +
                                                  q.value(1).toString(),
                                              q.value(0).toInt());
    }
    blader(Richting::Laatste);
}

bool TOnderhoudOrdersOrm::bewerken() const
{
    return ord().toestand() != Toestand::Bladeren;
}

void TOnderhoudOrdersOrm::toonNummer(qint64 nummer)
{
    if (nummer <= 0 || !ord().Lees(nummer)) {
        ord().Lees(0);
    }
    RegelVenster->NaarEersteRegel();
    toon();
}

qint64 TOnderhoudOrdersOrm::huidigNummer() const
{
    return ord().Kop().value(QStringLiteral("Nummer")).toLongLong();
}

void TOnderhoudOrdersOrm::opslagAnnuleren()
{
    ord().Annuleren();
}

bool TOnderhoudOrdersOrm::isTekstRegel(int regel) const
{
    return !LeegVeld(ord().Regels().value(regel).value(IsTekst));
}

QString TOnderhoudOrdersOrm::celTekst(int regel, const QString& veld) const
{
    const auto& regels = ord().Regels();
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

bool TOnderhoudOrdersOrm::kolomAan(int regel, const QString& veld) const
{
    if (veld == Omschrijving || veld == Prijs || veld == Aantal)
        return !LeegVeld(ord().Regels().value(regel).value(ArtikelNummer));
    return true;
}

void TOnderhoudOrdersOrm::toonKop()
{
    const auto& k = ord().Kop();
    ToonNummerEnDebiteur(k, NummerEdit, DebiteurEdit);
    ToonDatum(OrderdatumEdit, k.value("FactuurDatum"));
    ToonDatum(LeverdatumEdit, k.value("Afleverdatum"));
    AfleverconditiesComboBox->setCurrentIndex(
        AfleverconditiesComboBox->findData(k.value("Aflevercondities").toInt()));
    const QString status = OrmvaleOrderOpslag::StatusTekst(k.value("Status").toInt());
    if (!status.isEmpty() || k.isEmpty())
        StatusLabel->setText(status);
    if (!VerzendwijzeComboBox->hasFocus())
        VerzendwijzeComboBox->setCurrentIndex(
            k.isEmpty() ? -1 : VerzendwijzeComboBox->findData(opslag_->Verzendkode()));
    // A passer-by's name and address are typed on the order.
    passant_ = bewerken() && !k.value("DebiteurNummer").toString().isEmpty() &&
               opslag_->IsPassant(k.value("DebiteurNummer").toInt());
    PassantPanel->setVisible(passant_);
    for (auto [edit, veld] :
         {std::pair{PassantNaamEdit, "DebiteurNaam"}, std::pair{PassantAdresEdit, "DebiteurAdres"},
          std::pair{PassantPostKodeEdit, "DebiteurPostKode"},
          std::pair{PassantPlaatsEdit, "DebiteurPlaats"},
          std::pair{PassantTelefoonEdit, "DebiteurTelefoon"},
          std::pair{PassantLandEdit, "DebiteurLandOmsch"}})
        if (!edit->hasFocus())
            edit->setText(k.value(QLatin1String(veld)).toString());
    DebiteurLabel->setText(rix::dialogs::AdresRegels(k, QStringLiteral("Debiteur"), true));
    VerzendLabel->setText(rix::dialogs::AdresRegels(k, QStringLiteral("Verzend"), false));
    DebiteurPanel->setVisible(!passant_ && !k.value("DebiteurNaam").toString().isEmpty() &&
                              (!bewerken() || geldigeDebiteur_));
}

void TOnderhoudOrdersOrm::berekenOrderTotaal()
{
    TotaalLabel->setText(
        rix::sys::formatMoney(QStringLiteral("#,##0.00"), ord().BerekenOrderTotaal()));
}

void TOnderhoudOrdersOrm::toon()
{
    toonKop();
    naarStaat();
    RegelVenster->Vernieuw();
    berekenOrderTotaal();
}

void TOnderhoudOrdersOrm::naarStaat()
{
    const bool b = bewerken();
    const bool regels = b && (ord().toestand() == Toestand::Wijzigen || geldigeDebiteur_);
    zetModus(b, regels, !ord().Kop().isEmpty() && ord().Kop().value("Status").toInt() <= 2);
}

void TOnderhoudOrdersOrm::debiteurGeldig(bool geldig)
{
    geldigeDebiteur_ = geldig;
    if (geldig) {
        adressen_ = ord().VerzendAdressen();
        adres_ = 0;
    }
    toonKop();
    naarStaat();
}

void TOnderhoudOrdersOrm::NieuwBitBtnClick()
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

void TOnderhoudOrdersOrm::WijzigenBitBtnClick()
{
    try {
        ord().BeginWijzigen();
    } catch (const rix::db::RecordLockedError& e) {
        SchermInGebruik(e);
        return;
    } catch (const OrderGeweigerd& e) {
        MessageDlg(e.code(), MsgType::Warning);
        return;
    }
    geldigeDebiteur_ = true;
    adressen_ = ord().VerzendAdressen();
    adres_ = 0;
    RegelVenster->NaarEersteRegel();
    toon();
    RegelVenster->GaNaar(1, ArtikelNummer);
}

void TOnderhoudOrdersOrm::AnnulerenBitBtnClick()
{
    ord().Annuleren();
    geldigeDebiteur_ = false;
    if (ord().Kop().isEmpty())
        blader(Richting::Laatste);
    else
        toon();
}

void TOnderhoudOrdersOrm::VerwijderenBitBtnClick()
{
    if (!rix::dialogs::OrderVerwijderVraag())
        return;
    try {
        ord().Verwijderen();
    } catch (const rix::db::RecordLockedError& e) {
        SchermInGebruik(e);
        return;
    } catch (const OrderGeweigerd& e) {
        MessageDlg(e.code(), MsgType::Warning);
        return;
    }
    blader(Richting::Laatste);
}

void TOnderhoudOrdersOrm::zetKopVelden()
{
    if (!bewerken())
        return;
    if (const auto d = OrderdatumEdit->date())
        ord().ZetKop(QStringLiteral("FactuurDatum"), *d);
    if (const auto d = LeverdatumEdit->date())
        ord().ZetKop(QStringLiteral("Afleverdatum"), *d);
    if (AfleverconditiesComboBox->currentIndex() >= 0)
        ord().ZetKop(QStringLiteral("Aflevercondities"), AfleverconditiesComboBox->currentData());
}

void TOnderhoudOrdersOrm::DebiteurEditExit()
{
    if (!bewerken())
        return;
    const QString tekst = DebiteurEdit->text().trimmed();
    if (tekst.isEmpty() && QApplication::focusWidget() == AnnulerenBitBtn)
        return;
    const OrderOpslag::Uitslag u = ord().ZetDebiteur(tekst.toInt());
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

void TOnderhoudOrdersOrm::DebiteurZoekBitBtnClick()
{
    if (!bewerken())
        return;
    const QString gekozen = rix::dialogs::ZoekActieveDebiteur(
        DebiteurEdit->text(), F(QStringLiteral("Aktief")) == QStringLiteral("J"));
    if (!gekozen.isEmpty())
        DebiteurEdit->setText(gekozen);
    DebiteurEditExit();
    DebiteurEdit->setFocus();
}

void TOnderhoudOrdersOrm::ZoekenBitBtnClick()
{
    QString gekozen;
    ZoekenAlg(QStringLiteral("Zoeken order"), QStringLiteral("Rix"),
              QStringLiteral("Select Nummer, Debiteurnaam, Status From facthfd.db Order by "
                             "Debiteurnaam"),
              F(QStringLiteral("Status")) <= 2,
              ZoekVelden{QStringLiteral("Nummer"), QStringLiteral("Debiteurnaam")},
              QStringLiteral("Nummer"), NummerEdit->text(), ZoekVelden{{}, {}}, {100, 250}, false,
              gekozen);
    if (!gekozen.isEmpty())
        toonNummer(gekozen.toLongLong());
}

void TOnderhoudOrdersOrm::artikelZoeken(int regel, bool assortiment)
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
        ZoekenAlg(
            QStringLiteral("Zoeken artikel"), QStringLiteral("Rix"),
            QStringLiteral("Select art.Kode as Kode, art.Omschrijving as Omschrijving, "
                           "aanvart.Eenheid as Eenheid, art.Zoekkode, aanvart.Aktief as Aktief "
                           "From art.db art left join aanvart.db aanvart on "
                           "(art.Kode=aanvart.Kode) Order by Omschrijving"),
            F(QStringLiteral("Aktief")) == QStringLiteral("J"),
            ZoekVelden{QStringLiteral("Omschrijving"), QStringLiteral("Zoekkode")},
            QStringLiteral("Kode"), {}, ZoekVelden{{}, {}}, {80, 150, 100, 80}, false, gekozen);
    if (!gekozen.isEmpty())
        artikelGekozen(regel, gekozen.toInt());
}

void TOnderhoudOrdersOrm::artikelGekozen(int regel, int artikel)
{
    ord().ZetRegel(regel, ArtikelNummer, artikel);
    regelTekst(regel, ArtikelNummer, QString::number(artikel));
}

void TOnderhoudOrdersOrm::regelEnter(int regel, const QString& veld)
{
    if (!bewerken())
        return;
    const int rij = regel - RegelVenster->BovensteRegel() + 1;
    // Line step 1: an empty line left behind goes, unless a text line was just asked for.
    const auto& regels = ord().Regels();
    if (regels.contains(regel) && LeegVeld(regels[regel].value(ArtikelNummer)) &&
        LeegVeld(regels[regel].value(IsTekst)) && laatsteToets_.toUpper() != u'T' &&
        laatsteToets_.toUpper() != u'P')
        ord().VerwijderRegel(regel);
    ord().Regel(regel);
    RegelnummerLabel->setText(QString::number(regel));
    // Step 5: an empty article number below another row takes the deposit of the line above.
    if (veld == ArtikelNummer && rij > 1 && LeegVeld(ord().Regels()[regel].value(ArtikelNummer)) &&
        LeegVeld(ord().Regels()[regel].value(IsTekst))) {
        opslag_->VulEmballage(regel);
        RegelVenster->VernieuwRegel(regel);
    }
    // Step 7: from the article number on to the quantity or the price.
    if (veld == Omschrijving && vorigeRegel_ == regel && vorigVeld_ == ArtikelNummer) {
        vorigeRegel_ = 0;
        const bool prijs = !LeegVeld(ord().Regels()[regel].value(Prijs));
        RegelVenster->GaNaar(rij, prijs ? Aantal : Prijs);
        // what the fill put there is typed over, as on a Tab into the field
        if (QLineEdit* e = RegelVenster->Edit(rij, prijs ? Aantal : Prijs))
            e->selectAll();
    }
}

void TOnderhoudOrdersOrm::regelExit(int regel, const QString& veld)
{
    if (!bewerken())
        return;
    vorigeRegel_ = regel;
    vorigVeld_ = veld;
    const int rij = regel - RegelVenster->BovensteRegel() + 1;
    const auto& regels = ord().Regels();
    if (!regels.contains(regel))
        return;
    if (veld == ArtikelNummer && LeegVeld(regels[regel].value(IsTekst))) {
        // Step 3: fill the line when it has no price yet, then check the article.
        if (LeegVeld(regels[regel].value(Prijs))) {
            const QVariant aantal = regels[regel].value(Aantal);
            opslag_->VulRegelUitArtikel(regel, LeegVeld(aantal) ? 1.0 : aantal.toDouble());
        }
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
        if ((LeegVeld(p) || AlsGeld(p) == rix::sys::Money()) &&
            QApplication::focusWidget() != AnnulerenBitBtn &&
            !LeegVeld(ord().Regels()[regel].value(ArtikelNummer))) {
            RegelVenster->GaNaar(rij, Prijs);
            return;
        }
    }
    opslag_->RegelVerlaten(regel);
    RegelVenster->VernieuwRegel(regel);
    berekenOrderTotaal();
}

void TOnderhoudOrdersOrm::regelTekst(int regel, const QString& veld, const QString& tekst)
{
    if (!bewerken())
        return;
    const int rij = regel - RegelVenster->BovensteRegel() + 1;
    if (veld == ArtikelNummer) {
        const QString t = tekst.trimmed();
        if (t.size() == 1 && (t[0].toUpper() == u'T' || t[0].toUpper() == u'P')) {
            laatsteToets_ = t[0];
            if (ord().MaakTekstRegel(regel, t[0])) {
                RegelVenster->VernieuwRegel(regel);
                RegelVenster->GaNaar(rij, IsTekst);
                return;
            }
        }
        laatsteToets_ = t.isEmpty() ? QChar() : t.back();
        // Step 2: a changed article number empties the line, then takes the article's name.
        ord().MaakRegelLeeg(regel);
        bool getal = false;
        const int art = t.toInt(&getal);
        ord().ZetRegel(regel, ArtikelNummer, getal ? QVariant(art) : QVariant());
        if (getal && ord().ControleerArtikel(art) != OrderOpslag::Uitslag::Onbekend) {
            const QVariant oms = Hoofddatamodule->RixDatabase->SelectValue(
                QStringLiteral("SELECT Omschrijving FROM art WHERE Kode = ?"), {art});
            ord().ZetRegel(regel, Omschrijving, oms);
        }
        RegelVenster->VernieuwRegel(regel);
        if (getal) {
            const QString waarschuwing =
                rix::clients::stock::OrmvalePrijsRegel::VoorraadWaarschuwing(
                    *Hoofddatamodule->RixDatabase, art);
            if (!waarschuwing.isEmpty())
                MessageDlg(waarschuwing, MsgType::Information);
        }
        return;
    }
    if (veld == Prijs) {
        const auto bedrag = rix::sys::parseAmount(tekst);
        ord().ZetRegel(regel, Prijs, bedrag ? QVariant::fromValue(*bedrag) : QVariant());
    } else if (veld == Aantal) {
        const auto n = rix::sys::tryStrToFloat(tekst);
        ord().ZetRegel(regel, Aantal, n ? QVariant(*n) : QVariant());
    } else {
        ord().ZetRegel(regel, veld, tekst);
    }
}

void TOnderhoudOrdersOrm::regelToets(int regel, const QString& veld, int& key,
                                     Qt::KeyboardModifiers shift)
{
    if (!bewerken())
        return;
    const int rij = regel - RegelVenster->BovensteRegel() + 1;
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
    if (veld == Aantal) {
        RegelVenster->GaNaar(rij + 1, ArtikelNummer);
    } else if (veld == ArtikelNummer && kolomAan(regel, Aantal)) {
        RegelVenster->GaNaar(rij, Aantal);
    } else {
        focusNextChild();
    }
    (void)shift;
}

void TOnderhoudOrdersOrm::OpslaanBitBtnClick()
{
    if (!bewerken())
        return;
    // the row being typed in is left first
    if (RegelVenster->isAncestorOf(focusWidget()) && RegelVenster->HuidigeRegel() > 0)
        regelExit(RegelVenster->HuidigeRegel(), RegelVenster->HuidigVeld());
    zetKopVelden();
    passantVeldVerlaten();
    OrmvaleOrderOpslag::Opgeslagen uit;
    try {
        uit = opslag_->Opslaan();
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
    using Vervolg = OrmvaleOrderOpslag::Vervolg;
    if ((uit.vervolg == Vervolg::PakbonBezorgen || uit.vervolg == Vervolg::PakbonAfhalen) &&
        MessageDlg(QStringLiteral("Wilt u nu de pakbon afdrukken?"), MsgType::Confirmation,
                   Buttons::YesNo) == Button::Yes)
        pakbonAfdrukken(uit);
    if (uit.vervolg == Vervolg::ContanteFactuur)
        contanteFactuur(uit);
    toonNummer(uit.nummer);
    if (ord().Kop().isEmpty())
        blader(Richting::Laatste);
}

void TOnderhoudOrdersOrm::pakbonAfdrukken(const OrmvaleOrderOpslag::Opgeslagen& uit)
{
    const bool afhalen = uit.vervolg == OrmvaleOrderOpslag::Vervolg::PakbonAfhalen;
    rix::invoicing::PakbonRunParameters p;
    // A delivery's slip goes by its delivery date, a pick-up's only when that is today.
    p.datum = afhalen ? rix::sys::Clock::today() : uit.leverdatum;
    p.naarScherm = false;
    p.order = uit.nummer;
    p.rapportGroep =
        afhalen ? QStringLiteral("PakbonnenAfhalen") : QStringLiteral("PakbonnenBezorgen");
    p.variantKode = VariantKode;
    p.bedrijf = rix::invoicing::PakbonBedrijfVanRegister(*Hoofddatamodule->RixBedrijfDatabase,
                                                         BedrijfsNummer);
    const auto r = rix::invoicing::PakbonRun(*Hoofddatamodule->RixDatabase, p, this);
    if (r.nietsGeselecteerd())
        MessageDlg(QStringLiteral("Er is geen pakbon afgedrukt: de leverdatum van deze order is "
                                  "niet vandaag."),
                   MsgType::Information);
}

void TOnderhoudOrdersOrm::contanteFactuur(const OrmvaleOrderOpslag::Opgeslagen& uit)
{
    // The Ormvale run for this order alone on the cash printer; copies follow only of the
    // number it applied.
    rix::db::Database& db = *Hoofddatamodule->RixDatabase;
    const QDate vandaag = rix::sys::Clock::today();
    rix::clients::stock::OrmvaleFactuurParameters p;
    p.run.modus = rix::invoicing::FactuurRunModus::Definitief;
    p.run.factuurDatum = vandaag;
    p.run.ordersTm = vandaag;
    p.run.periode = (uit.orderdatum.isValid() ? uit.orderdatum : vandaag).month();
    p.run.boekjaar = vandaag.year();
    p.run.dagboek = db.SelectValue(QStringLiteral("SELECT MIN(Kode) AS k FROM dagbkn WHERE "
                                                  "Dagboektype = ?"),
                                   {QStringLiteral("Verkoop")})
                        .toInt();
    p.run.rapportGroep = QStringLiteral("Faktuurcontant");
    p.order = uit.nummer;
    const QList<qint64> nummers = rix::clients::stock::OrmvaleFactuurRun(db, p);
    const int kopieen =
        db.SelectValue(QStringLiteral("SELECT AantalKopieFacturen FROM AanvDebp WHERE "
                                      "DebiteurNummer = ?"),
                       {uit.debiteur})
            .toInt();
    if (nummers.isEmpty() || kopieen <= 0)
        return;
    p.run.kopie = true;
    p.run.kopieNummer = nummers.first();
    p.run.aantalKopien = kopieen;
    rix::clients::stock::OrmvaleFactuurRun(db, p);
}

void TOnderhoudOrdersOrm::passantVeldVerlaten()
{
    if (!bewerken() || !passant_)
        return;
    // What is typed for a passer-by is also the shipping data; the telephone is not.
    const std::pair<QLineEdit*, std::pair<const char*, const char*>> velden[] = {
        {PassantNaamEdit, {"DebiteurNaam", "VerzendNaam"}},
        {PassantAdresEdit, {"DebiteurAdres", "VerzendAdres"}},
        {PassantPostKodeEdit, {"DebiteurPostKode", "VerzendPostKode"}},
        {PassantPlaatsEdit, {"DebiteurPlaats", "VerzendPlaats"}},
        {PassantTelefoonEdit, {"DebiteurTelefoon", nullptr}},
        {PassantLandEdit, {"DebiteurLandOmsch", "VerzendLandOmsch"}}};
    for (const auto& [edit, doel] : velden) {
        ord().ZetKop(QLatin1String(doel.first), edit->text());
        if (doel.second)
            ord().ZetKop(QLatin1String(doel.second), edit->text());
    }
    toonKop();
}
