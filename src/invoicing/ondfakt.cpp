#include "invoicing/ondfakt.h"

#include "data/globals.h"
#include "data/hoofddm.h"
#include "dialogs/zknalg.h"
#include "invoicing/orderstatus.h"
#include "invoicing/zkntkst.h"
#include "masterdata/masterdata.h"
#include "platform/db/database.h"
#include "platform/db/filter.h"
#include "platform/db/statement.h"
#include "platform/sys/formats.h"
#include "platform/ui/application.h"
#include "platform/ui/edits.h"
#include "platform/ui/messages.h"
#include "platform/ui/orderregelvenster.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using rix::dialogs::ZoekenAlg;
using rix::dialogs::ZoekVelden;

using rix::invoicing::FactuurInvoer;
using rix::invoicing::OrderGeweigerd;
using rix::invoicing::OrderOpslag;
using rix::ui::Button;
using rix::ui::Buttons;
using rix::ui::MessageDlg;
using rix::ui::MsgType;

TOnderhoudFactuurForm* OnderhoudFactuurForm = nullptr;

namespace
{

const QString Zending = QStringLiteral("ZendingNummer");
const QString ArtAlpha = QStringLiteral("ArtNrAlpha");
const QString Omschrijving = QStringLiteral("ArtikelOmschrijving");
const QString Prijs = QStringLiteral("ValutaPrijs");
const QString Aantal = QStringLiteral("Aantal");
const QString Korting = QStringLiteral("KortingsPercentage");
const QString IsTekst = QStringLiteral("IsTekst");
const QString Tekst = QStringLiteral("Tekst");

bool leeg(const QVariant& v)
{
    return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
}

rix::sys::Money alsGeld(const QVariant& v)
{
    if (v.typeId() == qMetaTypeId<rix::sys::Money>())
        return v.value<rix::sys::Money>();
    return rix::sys::Money::fromDouble(v.toDouble());
}

} // namespace

TOnderhoudFactuurForm::TOnderhoudFactuurForm(QWidget* parent)
    : rix::ui::Form(parent), opslag_(std::make_unique<OrderOpslag>(*Hoofddatamodule->RixDatabase)),
      invoer_(std::make_unique<FactuurInvoer>(*opslag_))
{
    setObjectName(QStringLiteral("OnderhoudFactuurForm"));
    setWindowTitle(QStringLiteral("Invoeren van facturen"));
    setCloseBox(false);
    auto* hoofd = new QVBoxLayout(this);
    auto knop = [this](const char* naam, const QString& tekst, const QString& hint = {}) {
        auto* b = new QPushButton(tekst, this);
        b->setObjectName(QString::fromLatin1(naam));
        b->setToolTip(hint);
        return b;
    };
    KopPanel = new QWidget(this);
    KopPanel->setObjectName(QStringLiteral("KopPanel"));
    auto* velden = new QFormLayout(KopPanel);
    NummerEdit = new QLineEdit(KopPanel);
    NummerEdit->setObjectName(QStringLiteral("NummerEdit"));
    NummerEdit->setReadOnly(true);
    NummerEdit->setFocusPolicy(Qt::NoFocus);
    velden->addRow(QStringLiteral("Ordernummer"), NummerEdit);
    OrderdatumEdit = new rix::ui::DateEdit(KopPanel);
    OrderdatumEdit->setObjectName(QStringLiteral("OrderdatumEdit"));
    velden->addRow(QStringLiteral("Orderdatum"), OrderdatumEdit);
    DebiteurEdit = new QLineEdit(KopPanel);
    DebiteurEdit->setObjectName(QStringLiteral("DebiteurEdit"));
    rix::ui::setKeyFilter(DebiteurEdit, rix::ui::KeyFilter::Digits);
    DebiteurZoekBitBtn =
        knop("DebiteurZoekBitBtn", QStringLiteral("..."), QStringLiteral("Een debiteur zoeken"));
    DebiteurZoekBitBtn->setFocusPolicy(Qt::NoFocus);
    auto* deb = new QHBoxLayout;
    deb->addWidget(DebiteurEdit);
    deb->addWidget(DebiteurZoekBitBtn);
    velden->addRow(QStringLiteral("Debiteur"), deb);
    AdresLabel = new QLabel(KopPanel);
    AdresLabel->setObjectName(QStringLiteral("AdresLabel"));
    velden->addRow(QString(), AdresLabel);
    ValutaComboBox = new QComboBox(KopPanel);
    ValutaComboBox->setObjectName(QStringLiteral("ValutaComboBox"));
    velden->addRow(QStringLiteral("Valuta"), ValutaComboBox);
    TaalComboBox = new QComboBox(KopPanel);
    TaalComboBox->setObjectName(QStringLiteral("TaalComboBox"));
    TaalComboBox->addItems({QStringLiteral("Ned"), QStringLiteral("Eng")});
    velden->addRow(QStringLiteral("Taal"), TaalComboBox);
    hoofd->addWidget(KopPanel);
    AlleFacturenCheckBox = new QCheckBox(QStringLiteral("Alle facturen laten zien"), this);
    AlleFacturenCheckBox->setObjectName(QStringLiteral("AlleFacturenCheckBox"));
    hoofd->addWidget(AlleFacturenCheckBox);

    RegelVenster = new rix::ui::OrderRegelVenster(this);
    using rix::ui::KeyFilter;
    using rix::ui::RegelKolom;
    RegelVenster->setKolommen(
        {RegelKolom{Zending, QStringLiteral("Zend\nnr"), 40, false, KeyFilter::None, 3},
         RegelKolom{ArtAlpha, QStringLiteral("Artikel\nnr"), 80, false, KeyFilter::None, 8},
         RegelKolom{Omschrijving, QStringLiteral("Artikel omschrijving"), 220},
         RegelKolom{Prijs, QStringLiteral("Prijs"), 90, false, KeyFilter::Decimal},
         RegelKolom{Aantal, QStringLiteral("Aantal"), 70, false, KeyFilter::Decimal},
         RegelKolom{Korting, QStringLiteral("Kortings\n%"), 60, false, KeyFilter::Decimal}},
        0);
    RegelVenster->setHomeEndVenster(true);
    for (int r = 1; r <= rix::ui::OrderRegelVenster::Rijen; ++r)
        RegelVenster->Edit(r, Zending)->setToolTip(QStringLiteral("Type 'T' voor een tekst regel"));
    RegelVenster->Tekst = [this](int regel, const QString& veld) { return celTekst(regel, veld); };
    RegelVenster->IsTekstRegel = [this](int regel) {
        return !leeg(opslag_->Regels().value(regel).value(IsTekst));
    };
    RegelVenster->KolomAan = [this](int regel, const QString& veld) {
        return kolomAan(regel, veld);
    };
    RegelVenster->OnEnter = [this](int regel, const QString& veld) { regelEnter(regel, veld); };
    RegelVenster->OnExit = [this](int regel, const QString& veld) { regelExit(regel, veld); };
    RegelVenster->OnTextEdited = [this](int regel, const QString& veld, const QString& t) {
        regelTekst(regel, veld, t);
    };
    RegelVenster->OnKeyDown = [this](int regel, const QString& veld, int& key,
                                     Qt::KeyboardModifiers s) { regelToets(regel, veld, key, s); };
    RegelVenster->OnKeyPress = [](int, const QString& veld, QChar& ch) {
        // a full stop is a decimal comma outside the text, the code and the description
        if (ch == u'.' && veld != Tekst && veld != ArtAlpha && veld != Omschrijving)
            ch = u',';
    };
    hoofd->addWidget(RegelVenster, 1);

    auto* regelKnoppen = new QHBoxLayout;
    EersteRegelBtn = knop("EersteRegelBtn", QStringLiteral("Naar eerste regel"));
    Omhoog12Btn = knop("Omhoog12Btn", QStringLiteral("12 regels omhoog"));
    Omhoog1Btn = knop("Omhoog1Btn", QStringLiteral("1 regel omhoog"));
    Omlaag1Btn = knop("Omlaag1Btn", QStringLiteral("1 regel omlaag"));
    Omlaag12Btn = knop("Omlaag12Btn", QStringLiteral("12 regels omlaag"));
    LaatsteRegelBtn = knop("LaatsteRegelBtn", QStringLiteral("Naar laatste regel"));
    const std::pair<QPushButton*, std::function<void()>> bewegingen[] = {
        {EersteRegelBtn, [this] { RegelVenster->NaarEersteRegel(); }},
        {Omhoog12Btn, [this] { RegelVenster->Omhoog12(); }},
        {Omhoog1Btn, [this] { RegelVenster->Omhoog1(); }},
        {Omlaag1Btn, [this] { RegelVenster->Omlaag1(); }},
        {Omlaag12Btn, [this] { RegelVenster->Omlaag12(); }},
        {LaatsteRegelBtn, [this] { RegelVenster->NaarLaatsteRegel(); }}};
    for (const auto& [b, f] : bewegingen) {
        b->setFocusPolicy(Qt::NoFocus);
        regelKnoppen->addWidget(b);
        connect(b, &QPushButton::clicked, this, f);
    }
    hoofd->addLayout(regelKnoppen);
    auto* balk = new QHBoxLayout;
    TotaalLabel = new QLabel(this);
    TotaalLabel->setObjectName(QStringLiteral("TotaalLabel"));
    RegelnummerLabel = new QLabel(this);
    RegelnummerLabel->setObjectName(QStringLiteral("RegelnummerLabel"));
    balk->addWidget(TotaalLabel);
    balk->addStretch();
    balk->addWidget(RegelnummerLabel);
    hoofd->addLayout(balk);

    auto* knoppen = new QHBoxLayout;
    ZoekenBitBtn =
        knop("ZoekenBitBtn", QStringLiteral("  &Zoeken"), QStringLiteral("Een order zoeken"));
    NieuwBitBtn = knop("NieuwBitBtn", QStringLiteral("&Nieuw"), QStringLiteral("Nieuwe order"));
    WijzigenBitBtn =
        knop("WijzigenBitBtn", QStringLiteral("&Wijzigen"), QStringLiteral("Deze order wijzigen"));
    VerwijderenBitBtn = knop("VerwijderenBitBtn", QStringLiteral("&Verwijderen"),
                             QStringLiteral("Deze order verwijderen"));
    OpslaanBitBtn =
        knop("OpslaanBitBtn", QStringLiteral("&Opslaan"), QStringLiteral("De order opslaan"));
    AnnulerenBitBtn = knop("AnnulerenBitBtn", QStringLiteral("&Annuleren"),
                           QStringLiteral("Wijzigingen annuleren"));
    AfsluitenBitBtn = knop("AfsluitenBitBtn", QStringLiteral("&Afsluiten"),
                           QStringLiteral("Onderhoud orders afsluiten"));
    VorigeOrderBtn = knop("VorigeOrderBtn", QStringLiteral("<"));
    VolgendeOrderBtn = knop("VolgendeOrderBtn", QStringLiteral(">"));
    for (QPushButton* b :
         {ZoekenBitBtn, NieuwBitBtn, WijzigenBitBtn, VerwijderenBitBtn, OpslaanBitBtn,
          AnnulerenBitBtn, AfsluitenBitBtn, VorigeOrderBtn, VolgendeOrderBtn})
        knoppen->addWidget(b);
    hoofd->addLayout(knoppen);
    auto klik = [this](QPushButton* b, void (TOnderhoudFactuurForm::*f)()) {
        connect(b, &QPushButton::clicked, this,
                [this, b, f] { rix::ui::guarded(b, [this, f] { (this->*f)(); }); });
    };
    klik(ZoekenBitBtn, &TOnderhoudFactuurForm::ZoekenBitBtnClick);
    klik(NieuwBitBtn, &TOnderhoudFactuurForm::NieuwBitBtnClick);
    klik(WijzigenBitBtn, &TOnderhoudFactuurForm::WijzigenBitBtnClick);
    klik(VerwijderenBitBtn, &TOnderhoudFactuurForm::VerwijderenBitBtnClick);
    klik(OpslaanBitBtn, &TOnderhoudFactuurForm::OpslaanBitBtnClick);
    klik(AnnulerenBitBtn, &TOnderhoudFactuurForm::AnnulerenBitBtnClick);
    klik(DebiteurZoekBitBtn, &TOnderhoudFactuurForm::DebiteurZoekBitBtnClick);
    connect(AfsluitenBitBtn, &QPushButton::clicked, this, [this] { close(); });
    connect(VorigeOrderBtn, &QPushButton::clicked, this, [this] { naarOrder(false); });
    connect(VolgendeOrderBtn, &QPushButton::clicked, this, [this] { naarOrder(true); });
    connect(AlleFacturenCheckBox, &QCheckBox::toggled, this, [this] { naarOrder(false, true); });
    rix::ui::onExit(DebiteurEdit, [this] { DebiteurEditExit(); });
    rix::ui::onExit(OrderdatumEdit, [this] {
        if (bewerken() && OrderdatumEdit->date())
            opslag_->ZetKop(QStringLiteral("FactuurDatum"), *OrderdatumEdit->date());
    });
    connect(ValutaComboBox, &QComboBox::activated, this, [this] {
        rix::ui::guarded(this, [this] {
            if (bewerken())
                invoer_->ZetValuta(ValutaComboBox->currentData().toInt());
        });
    });
    connect(TaalComboBox, &QComboBox::activated, this, [this] {
        if (bewerken())
            opslag_->ZetKop(QStringLiteral("TaalKode"), TaalComboBox->currentText());
    });

    rix::db::Database& db = *Hoofddatamodule->RixDatabase;
    rix::db::Statement valuta(db,
                              QStringLiteral("SELECT Kode, Omschrijving FROM valuta ORDER BY Kode"),
                              QStringLiteral("valuta"));
    for (valuta.exec(); valuta.next();)
        ValutaComboBox->addItem(valuta.value(0).toString() + QStringLiteral(" ") +
                                    valuta.value(1).toString(),
                                valuta.value(0));
    naarOrder(false, true);
}

TOnderhoudFactuurForm::~TOnderhoudFactuurForm() = default;

bool TOnderhoudFactuurForm::bewerken() const
{
    return opslag_->toestand() != OrderOpslag::Toestand::Bladeren;
}

int TOnderhoudFactuurForm::status() const
{
    return rix::invoicing::OrderStatus::Waarde(opslag_->Kop().value("Status"));
}

void TOnderhoudFactuurForm::toonOrder(qint64 nummer)
{
    opslag_->Lees(nummer);
    RegelVenster->NaarEersteRegel();
    toon();
}

void TOnderhoudFactuurForm::naarOrder(bool volgende, bool laatste)
{
    const qint64 nu = opslag_->Kop().value(QStringLiteral("Nummer")).toLongLong();
    // unticked, only what is not yet invoiced
    const QString open = AlleFacturenCheckBox->isChecked()
                             ? QStringLiteral("1 = 1")
                             : QStringLiteral("COALESCE(Status, 0) < 3");
    QString sql;
    QVariantList binds;
    if (laatste) {
        sql = QStringLiteral("SELECT MAX(Nummer) AS n FROM facthfd WHERE ") + open;
    } else {
        sql = volgende
                  ? QStringLiteral("SELECT MIN(Nummer) AS n FROM facthfd WHERE Nummer > ? AND ")
                  : QStringLiteral("SELECT MAX(Nummer) AS n FROM facthfd WHERE Nummer < ? AND ");
        sql += open;
        binds << nu;
    }
    const QVariant n = Hoofddatamodule->RixDatabase->SelectValue(sql, binds);
    if (!n.isNull() && n.isValid())
        toonOrder(n.toLongLong());
    else if (laatste)
        toonOrder(0);
}

QString TOnderhoudFactuurForm::celTekst(int regel, const QString& veld) const
{
    const auto& regels = opslag_->Regels();
    if (!regels.contains(regel))
        return {};
    const QVariant v = regels.value(regel).value(veld);
    if (leeg(v))
        return {};
    if (veld == Zending)
        return QStringLiteral("%1").arg(v.toInt(), 3, 10, QLatin1Char('0'));
    if (veld == Prijs)
        return rix::sys::formatMoney(QStringLiteral("#,###,###,##0.000"), alsGeld(v));
    if (veld == Korting)
        return rix::sys::formatFloat(QStringLiteral("0.00"), v.toDouble());
    if (veld == Aantal)
        return rix::sys::floatToStr(v.toDouble());
    return v.toString();
}

bool TOnderhoudFactuurForm::kolomAan(int regel, const QString& veld) const
{
    if (veld == Omschrijving || veld == Prijs || veld == Aantal)
        return invoer_->ArtikelVeldAan(regel);
    if (veld == Korting)
        return invoer_->ArtikelVeldAan(regel) && invoer_->KortingAan();
    return true;
}

void TOnderhoudFactuurForm::berekenTotaal()
{
    TotaalLabel->setText(
        rix::sys::formatMoney(QStringLiteral("#,##0.00"), opslag_->BerekenOrderTotaal()));
}

void TOnderhoudFactuurForm::toon()
{
    const auto& k = opslag_->Kop();
    NummerEdit->setText(k.contains("Nummer") ? k.value("Nummer").toString() : QString());
    if (!DebiteurEdit->hasFocus())
        DebiteurEdit->setText(k.value("DebiteurNummer").toString());
    if (k.value("FactuurDatum").toDate().isValid())
        OrderdatumEdit->setDate(k.value("FactuurDatum").toDate());
    else
        OrderdatumEdit->clearDate();
    AdresLabel->setText(QStringList{k.value("DebiteurNaam").toString(),
                                    k.value("DebiteurAdres").toString(),
                                    k.value("DebiteurPostKode").toString() + QStringLiteral(" ") +
                                        k.value("DebiteurPlaats").toString(),
                                    k.value("DebiteurLandOmsch").toString()}
                            .join(u'\n'));
    ValutaComboBox->setCurrentIndex(ValutaComboBox->findData(k.value("ValutaKode").toInt()));
    TaalComboBox->setCurrentIndex(TaalComboBox->findText(k.value("TaalKode").toString()));
    naarStaat();
    RegelVenster->Vernieuw();
    berekenTotaal();
}

void TOnderhoudFactuurForm::naarStaat()
{
    const bool b = bewerken();
    const bool order = !opslag_->Kop().isEmpty();
    for (QPushButton* k :
         {ZoekenBitBtn, NieuwBitBtn, AfsluitenBitBtn, VorigeOrderBtn, VolgendeOrderBtn})
        k->setEnabled(!b);
    WijzigenBitBtn->setEnabled(!b && order);
    VerwijderenBitBtn->setEnabled(!b && order);
    OpslaanBitBtn->setEnabled(b);
    AnnulerenBitBtn->setEnabled(b);
    KopPanel->setEnabled(b);
    AlleFacturenCheckBox->setVisible(!b);
    RegelVenster->setEnabled(b);
    RegelVenster->setBewerken(b);
}

void TOnderhoudFactuurForm::NieuwBitBtnClick()
{
    rix::db::Database& reg = *Hoofddatamodule->RixBedrijfDatabase;
    const double hoog =
        reg.SelectValue(QStringLiteral("SELECT BTWHoog FROM bdrksn WHERE Nummer = ?"),
                        {BedrijfsNummer})
            .toDouble();
    const double laag =
        reg.SelectValue(QStringLiteral("SELECT BTWLaag FROM bdrksn WHERE Nummer = ?"),
                        {BedrijfsNummer})
            .toDouble();
    AlleFacturenCheckBox->setChecked(false);
    invoer_->Nieuw(hoog, laag);
    RegelnummerLabel->clear();
    RegelVenster->NaarEersteRegel();
    DebiteurEdit->clear();
    toon();
    DebiteurEdit->setFocus();
}

void TOnderhoudFactuurForm::WijzigenBitBtnClick()
{
    if (opslag_->Kop().isEmpty()) {
        MessageDlg(QStringLiteral("Er zijn geen gegevens die gewijzigd kunnen worden!"),
                   MsgType::Warning);
        return;
    }
    if (status() >= 3) {
        MessageDlg(OrderOpslag::WijzigenGeweigerd, MsgType::Warning);
        return;
    }
    try {
        opslag_->BeginWijzigen(); // a held lock goes to the exception handler
    } catch (const OrderGeweigerd& e) {
        MessageDlg(e.code(), MsgType::Warning);
        return;
    }
    toon();
}

void TOnderhoudFactuurForm::VerwijderenBitBtnClick()
{
    if (status() >= 3) {
        MessageDlg(OrderOpslag::VerwijderenGeweigerd, MsgType::Warning);
        return;
    }
    if (MessageDlg(QStringLiteral("Weet u zeker dat u deze order wilt verwijderen?"),
                   MsgType::Warning, Buttons::YesNo) != Button::Yes)
        return;
    try {
        opslag_->Verwijderen();
    } catch (const OrderGeweigerd& e) {
        MessageDlg(e.code(), MsgType::Warning);
        return;
    }
    naarOrder(false, true);
}

void TOnderhoudFactuurForm::OpslaanBitBtnClick()
{
    if (!bewerken())
        return;
    if (RegelVenster->isAncestorOf(focusWidget()) && RegelVenster->HuidigeRegel() > 0)
        regelExit(RegelVenster->HuidigeRegel(), RegelVenster->HuidigVeld());
    if (OrderdatumEdit->date())
        opslag_->ZetKop(QStringLiteral("FactuurDatum"), *OrderdatumEdit->date());
    OrderOpslag::Opgeslagen uit;
    try {
        uit = invoer_->Opslaan();
    } catch (const OrderGeweigerd& e) {
        MessageDlg(e.code(), MsgType::Warning);
        return;
    } catch (const rix::db::DatabaseError& e) {
        MessageDlg(e.message(), MsgType::Error);
        return;
    }
    toonOrder(uit.nummer);
}

void TOnderhoudFactuurForm::AnnulerenBitBtnClick()
{
    opslag_->Annuleren();
    if (opslag_->Kop().isEmpty())
        naarOrder(false, true);
    else
        toon();
}

void TOnderhoudFactuurForm::DebiteurEditExit()
{
    if (!bewerken())
        return;
    const QString tekst = DebiteurEdit->text().trimmed();
    if (tekst.isEmpty()) {
        opslag_->ZetKop(QStringLiteral("KortingFactuur"), 0.0);
        return;
    }
    if (invoer_->ZetDebiteur(tekst.toInt()) != OrderOpslag::Uitslag::Goed) {
        MessageDlg(OrderOpslag::OnbekendeDebiteur, MsgType::Error);
        DebiteurEdit->setFocus();
        return;
    }
    toon();
}

void TOnderhoudFactuurForm::DebiteurZoekBitBtnClick()
{
    if (!bewerken())
        return;
    auto* z = new TZoekenDebiteurenForm(this);
    z->exec();
    if (z->Geselecteerd)
        DebiteurEdit->setText(QString::number(z->Debiteurnummer));
    DebiteurEditExit();
}

void TOnderhoudFactuurForm::ZoekenBitBtnClick()
{
    QString gekozen;
    ZoekenAlg(QStringLiteral("Zoeken order"), QStringLiteral("Rix"),
              QStringLiteral("Select Nummer, Debiteurnaam, Status From facthfd.db Order by "
                             "Debiteurnaam"),
              AlleFacturenCheckBox->isChecked() ? rix::db::Filter()
                                                : (rix::db::F(QStringLiteral("Status")) == 2),
              ZoekVelden{QStringLiteral("Nummer"), QStringLiteral("Debiteurnaam")},
              QStringLiteral("Nummer"), NummerEdit->text(), ZoekVelden{{}, {}}, {100, 250}, false,
              gekozen);
    if (!gekozen.isEmpty())
        toonOrder(gekozen.toLongLong());
}

void TOnderhoudFactuurForm::regelEnter(int regel, const QString& veld)
{
    if (!bewerken())
        return;
    if (opslag_->toestand() == OrderOpslag::Toestand::Nieuw &&
        leeg(opslag_->Kop().value("DebiteurNummer"))) {
        MessageDlg(FactuurInvoer::EerstDebiteur, MsgType::Information);
        DebiteurEdit->setFocus();
        return;
    }
    opslag_->Regel(regel);
    RegelnummerLabel->setText(QString::number(regel));
    (void)veld;
}

void TOnderhoudFactuurForm::regelExit(int regel, const QString& veld)
{
    if (!bewerken() || !opslag_->HeeftRegel(regel))
        return;
    const int rij = regel - RegelVenster->BovensteRegel() + 1;
    if (veld == ArtAlpha) {
        const QString fout = invoer_->ArtikelVerlaten(regel);
        if (!fout.isEmpty()) {
            MessageDlg(fout, MsgType::Error);
            RegelVenster->GaNaar(rij, ArtAlpha);
            return;
        }
    }
    invoer_->RegelVerlaten(regel);
    RegelVenster->VernieuwRegel(regel);
    berekenTotaal();
}

void TOnderhoudFactuurForm::regelTekst(int regel, const QString& veld, const QString& tekst)
{
    if (!bewerken())
        return;
    const int rij = regel - RegelVenster->BovensteRegel() + 1;
    if (veld == Zending) {
        if (invoer_->ZendingGetypt(regel, tekst)) {
            RegelVenster->VernieuwRegel(regel);
            RegelVenster->GaNaar(rij, IsTekst);
        } else {
            RegelVenster->VernieuwRegel(regel);
        }
        return;
    }
    if (veld == ArtAlpha) {
        invoer_->ArtikelGetypt(regel, tekst);
        RegelVenster->VernieuwRegel(regel);
        return;
    }
    if (veld == Prijs) {
        const auto bedrag = rix::sys::parseAmount(tekst);
        opslag_->ZetRegel(regel, Prijs, bedrag ? QVariant::fromValue(*bedrag) : QVariant());
    } else if (veld == Aantal || veld == Korting) {
        const auto n = rix::sys::tryStrToFloat(tekst);
        opslag_->ZetRegel(regel, veld, n ? QVariant(*n) : QVariant());
    } else if (veld == Tekst) {
        opslag_->ZetRegel(regel, Tekst, tekst);
        // variant 1 completes the text from the standard text lines, the added part selected
        const bool wissen = laatsteToets_ == Qt::Key_Backspace || laatsteToets_ == Qt::Key_Delete;
        if (VariantNummer == 1 && !wissen && !tekst.isEmpty()) {
            const QString aanvulling =
                FactuurInvoer::TekstAanvulling(*Hoofddatamodule->RixDatabase, tekst);
            if (aanvulling.size() > tekst.size()) {
                opslag_->ZetRegel(regel, Tekst, aanvulling);
                QLineEdit* e = RegelVenster->Edit(rij, Tekst);
                e->setText(aanvulling);
                e->setSelection(int(tekst.size()), int(aanvulling.size() - tekst.size()));
            }
        }
    } else {
        opslag_->ZetRegel(regel, veld, tekst);
    }
}

void TOnderhoudFactuurForm::regelToets(int regel, const QString& veld, int& key,
                                       Qt::KeyboardModifiers shift)
{
    laatsteToets_ = key;
    if (!bewerken())
        return;
    const int rij = regel - RegelVenster->BovensteRegel() + 1;
    if (veld == IsTekst && (key == Qt::Key_Backspace || key == Qt::Key_Delete)) {
        // the "T" emptied: an article line again
        opslag_->MaakArtikelRegel(regel);
        RegelVenster->VernieuwRegel(regel);
        RegelVenster->GaNaar(rij, Zending);
        key = 0;
        return;
    }
    if (veld == Tekst && key == Qt::Key_F2) {
        key = 0;
        // variant 1 picks a standard text line; elsewhere F2 does nothing here
        if (VariantNummer != 1)
            return;
        auto* z = new TZoekenTekstRegelForm(this);
        z->exec();
        if (z->Geselecteerd) {
            opslag_->ZetRegel(regel, Tekst, z->Tekstregel);
            RegelVenster->VernieuwRegel(regel);
        }
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        key = 0;
        focusNextChild();
    }
    (void)shift;
}

void TOnderhoudFactuurForm::FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift)
{
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && KopPanel->isAncestorOf(focusWidget())) {
        key = 0;
        focusNextChild();
        return;
    }
    if (key == Qt::Key_F2 && focusWidget() == DebiteurEdit) {
        key = 0;
        DebiteurZoekBitBtnClick();
        return;
    }
    rix::ui::Form::FormKeyDown(sender, key, shift);
}

bool TOnderhoudFactuurForm::FormCloseQuery()
{
    if (bewerken())
        opslag_->Annuleren();
    return true;
}
