#include "clients/stock/ondartom.h"

#include "clients/stock/ondartom_regels.h"
#include "data/hoofddm.h"
#include "dialogs/zknalg.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/sys/formats.h"
#include "platform/ui/application.h"
#include "platform/ui/datasource.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/edits.h"
#include "platform/ui/messages.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using rix::dialogs::ZoekenAlg;
using rix::dialogs::ZoekVelden;

using rix::clients::stock::OrmvaleArtikel;
using rix::clients::stock::OrmvaleArtikelRegels;
using rix::ui::Button;
using rix::ui::Buttons;
using rix::ui::MessageDlg;
using rix::ui::MsgType;

TOnderhoudArtikelOrmForm* OnderhoudArtikelOrmForm = nullptr;

namespace
{
const QStringList artVelden = {"Omschrijving", "Zoekkode", "ArtikelGroepKode"};
const QStringList ormVelden = {"OmschrExtra", "VrRdWelNiet", "MagzLocatie"};

QString artikelZoekSql()
{
    return QStringLiteral("Select art.Kode as Kode, art.Omschrijving as Omschrijving, "
                          "aanvart.Fabrikant as Merk, art.Zoekkode From art.db art left join "
                          "aanvart.db aanvart on (art.Kode=aanvart.Kode) Where "
                          "aanvart.Aktief='J' Order by Omschrijving");
}
} // namespace

TOnderhoudArtikelOrmForm::TOnderhoudArtikelOrmForm(QWidget* parent) : MaintenanceForm(parent)
{
    setObjectName(QStringLiteral("OnderhoudArtikelOrmForm"));
    setWindowTitle(QStringLiteral("Onderhoud Artikelen"));
    setDefaultCloseAction(rix::ui::CloseAction::Free);
    setCloseBox(false);
    ArtikelTable = new rix::db::Table(Hoofddatamodule->RixDatabase, QStringLiteral("art"), this);
    ArtikelTable->SetIndexFieldNames(QStringLiteral("Kode"));
    ArtikelTable->Open();
    auto* ds = new rix::ui::DataSource(ArtikelTable, this);
    ds->AutoEdit = false;

    auto* hoofd = new QHBoxLayout(this);
    auto* links = new QVBoxLayout;
    hoofd->addLayout(links, 1);
    auto* zoek = new QHBoxLayout;
    KodeEdit = new QLineEdit(this);
    KodeEdit->setObjectName(QStringLiteral("KodeEdit"));
    KodeEdit->setMaxLength(8);
    rix::ui::setUpperCase(KodeEdit, true);
    auto* kodeLabel = new QLabel(QStringLiteral("Kode"), this);
    kodeLabel->setBuddy(KodeEdit);
    zoek->addWidget(kodeLabel);
    zoek->addWidget(KodeEdit, 1);
    links->addLayout(zoek);

    GegevensPanel = new QWidget(this);
    GegevensPanel->setObjectName(QStringLiteral("GegevensPanel"));
    auto* grid = new QGridLayout(GegevensPanel);
    Q_UNUSED(grid);
    links->addWidget(GegevensPanel, 1);

    voegToe("Omschrijving", "Omschrijving", 40);
    voegToe("OmschrExtra", "Extra omschrijving", 40);
    ArtikelgroepComboBox = keuze("ArtikelGroepKode", "Artikelgroep", {});
    voegToe("Eenheid", "Eenheid", 20);
    auto* zoekkode = voegToe("Zoekkode", "Zoek kode", 20);
    rix::ui::setUpperCase(zoekkode, true);
    voegToe("VoorraadRek", "Reknr voorraad", 8);
    zoekKnop("VoorraadRekSpeedButton", [this] { ZoekRekening(QStringLiteral("VoorraadRek")); });
    voegToe("OmzetRek", "Reknr omzet", 8);
    zoekKnop("OmzetRekSpeedButton", [this] { ZoekRekening(QStringLiteral("OmzetRek")); });
    voegToe("InkoopRek", "Reknr kostprijs", 8);
    zoekKnop("InkoopRekSpeedButton", [this] { ZoekRekening(QStringLiteral("InkoopRek")); });
    MagazijnComboBox = keuze("MagazijnLocatie", "Magazijnkode", {});
    keuze("Aktief", "Aktief", {"J", "N"});
    keuze("IsEmballage", "Emballage", {"J", "N"});
    voegToe("Fabrikant", "Merk", 30);
    voegToe("ArtKodeEmballage", "Artikel nummer embalage", 15);
    zoekKnop("EmballageSpeedButton", [this] { ZoekEmballage(); });
    LeverancierEdit = voegToe("LeverancierNr", "Leverancier", 9);
    rix::ui::setKeyFilter(LeverancierEdit, rix::ui::KeyFilter::Digits);
    zoekKnop("LeverancierSpeedButton", [this] { ZoekLeverancier(); });
    LeverancierNaamLabel = new QLabel(GegevensPanel);
    LeverancierNaamLabel->setObjectName(QStringLiteral("LeverancierNaamLabel"));
    grid->addWidget(LeverancierNaamLabel, grid->rowCount() - 1, 3);
    for (const char* prijs : {"VerkoopPrijs", "RetourPrijs", "InkoopPrijs"}) {
        const QString veld = QString::fromLatin1(prijs);
        QString label = veld;
        label.replace(QStringLiteral("Prijs"), QStringLiteral("prijs"));
        rix::ui::setKeyFilter(voegToe(veld, label, 0), rix::ui::KeyFilter::Amount);
        prijzen_ << veld;
    }
    keuze("BTWKode", "BTW (H/L/N)", {"H", "L", "N"});
    rix::ui::setKeyFilter(voegToe("SpaarPunten", "Spaarpunten", 0), rix::ui::KeyFilter::Decimal);
    prijzen_ << QStringLiteral("SpaarPunten");
    keuze("Korting", "Korting", {"J", "N"});
    keuze("BonusDragend", "Bonus dragend", {"J", "N"});
    voegToe("AktieVan", "Aktieprijs: Van/tot", 10);
    voegToe("AktieTot", "", 10);
    datums_ << QStringLiteral("AktieVan") << QStringLiteral("AktieTot");
    rix::ui::setKeyFilter(voegToe("AktiePrijs", "Prijs", 0), rix::ui::KeyFilter::Amount);
    prijzen_ << QStringLiteral("AktiePrijs");
    NZIKodeComboBox = keuze("NZIKode", "NZI-code", {});
    keuze("VrRdWelNiet", "Voorraad bijhouden", {"J", "N"});
    MagzLocatieEdit = new rix::ui::MaskEdit(QStringLiteral("00\\.00\\.00;1;_"), GegevensPanel);
    MagzLocatieEdit->setObjectName(QStringLiteral("MagzLocatieEdit"));
    {
        const int rij = grid->rowCount();
        auto* l = new QLabel(QStringLiteral("Magazijnlocatie"), GegevensPanel);
        l->setBuddy(MagzLocatieEdit);
        grid->addWidget(l, rij, 0);
        grid->addWidget(MagzLocatieEdit, rij, 1);
    }

    auto* knoppen = new QVBoxLayout;
    hoofd->addLayout(knoppen);
    auto knop = [&](const char* naam, const char* tekst) {
        auto* b = new QPushButton(QString::fromUtf8(tekst), this);
        b->setObjectName(QString::fromUtf8(naam));
        b->setAutoDefault(false);
        knoppen->addWidget(b);
        return b;
    };
    ZoekenBitBtn = knop("ZoekenBitBtn", "&Zoeken");
    InvoegenBitBtn = knop("InvoegenBitBtn", "&Nieuw");
    WijzigenBitbtn = knop("WijzigenBitbtn", "&Wijzigen");
    VerwijderenBitBtn = knop("VerwijderenBitBtn", "&Verwijderen");
    OpslaanBitBtn = knop("OpslaanBitBtn", "&Opslaan");
    AnnulerenBitBtn = knop("AnnulerenBitBtn", "&Annuleren");
    AfsluitenBitBtn = knop("AfsluitenBitBtn", "&Afsluiten");
    DBNavigator1 = new rix::ui::DBNavigator(this);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    DBNavigator1->setDataSource(ds);
    knoppen->addWidget(DBNavigator1);
    knoppen->addStretch();

    setMaintainedSource(ds);
    rix::ui::MaintenanceControls c;
    c.searchEdit = KodeEdit;
    c.dataWidgets = {GegevensPanel};
    c.search = ZoekenBitBtn;
    c.insert = InvoegenBitBtn;
    c.change = WijzigenBitbtn;
    c.remove = VerwijderenBitBtn;
    c.save = OpslaanBitBtn;
    c.cancel = AnnulerenBitBtn;
    c.close = AfsluitenBitBtn;
    c.navigator = DBNavigator1;
    setControls(c);

    connect(KodeEdit, &QLineEdit::textChanged, this,
            [this] { rix::ui::guarded(KodeEdit, [this] { KodeEditChange(); }); });
    rix::ui::onExit(KodeEdit, [this] {
        if (mode() != rix::ui::EditMode::New)
            toon();
    });
    rix::ui::onExit(LeverancierEdit, [this] { LeverancierEditExit(); });
    rix::ui::onExit(ArtikelgroepComboBox, [this] { ArtikelgroepExit(); });
    connect(LeverancierEdit, &QLineEdit::textChanged, this, [this] {
        if (spiegelen_)
            return;
        const QString t = LeverancierEdit->text().trimmed();
        const auto naam =
            t.isEmpty()
                ? std::optional<QString>(QString())
                : OrmvaleArtikelRegels::LeverancierNaam(*ArtikelTable->GetDatabase(), t.toInt());
        if (naam)
            LeverancierNaamLabel->setText(*naam);
    });
    for (const char* veld : {"Zoekkode", "Omschrijving"})
        rix::ui::onExit(Edit(QString::fromLatin1(veld)), [this] { vulZoekkode(); });

    vulLijsten();
    ArtikelTable->First();
    toon();
    ModeChanged();
}

TOnderhoudArtikelOrmForm::~TOnderhoudArtikelOrmForm()
{
    if (OnderhoudArtikelOrmForm == this)
        OnderhoudArtikelOrmForm = nullptr;
}

QLineEdit* TOnderhoudArtikelOrmForm::voegToe(const QString& veld, const QString& label, int lengte)
{
    QLineEdit* e = rix::invoicing::PaneelVeld(GegevensPanel, veld, label, lengte);
    edits_.insert(veld, e);
    return e;
}

QComboBox* TOnderhoudArtikelOrmForm::keuze(const QString& veld, const QString& label,
                                           const QStringList& waarden)
{
    QComboBox* c = rix::invoicing::PaneelKeuze(GegevensPanel, veld, label, waarden);
    keuzes_.insert(veld, c);
    return c;
}

void TOnderhoudArtikelOrmForm::zoekKnop(const QString& naam, std::function<void()> f)
{
    auto* grid = static_cast<QGridLayout*>(GegevensPanel->layout());
    auto* k = new QToolButton(GegevensPanel);
    k->setObjectName(naam);
    k->setText(QStringLiteral("..."));
    grid->addWidget(k, grid->rowCount() - 1, 2);
    connect(k, &QToolButton::clicked, this, [k, f] { rix::ui::guarded(k, f); });
}

void TOnderhoudArtikelOrmForm::vulLijsten()
{
    rix::invoicing::VulArtikelKeuzes(*ArtikelTable->GetDatabase(), ArtikelgroepComboBox,
                                     NZIKodeComboBox, MagazijnComboBox);
}

void TOnderhoudArtikelOrmForm::toon()
{
    OrmvaleArtikel a;
    spiegelen_ = true;
    if (!ArtikelTable->IsEmpty()) {
        const int kode = ArtikelTable->FieldByName(QStringLiteral("Kode"))->AsInteger();
        a = OrmvaleArtikelRegels::Lees(*ArtikelTable->GetDatabase(), kode);
        KodeEdit->setText(QString::number(kode));
    } else {
        KodeEdit->clear();
    }
    auto waarde = [&a](const QString& veld) {
        if (artVelden.contains(veld))
            return a.rijen.art.value(veld);
        if (ormVelden.contains(veld))
            return a.ormArt.value(veld);
        return a.rijen.aanvArt.value(veld);
    };
    for (auto it = edits_.cbegin(); it != edits_.cend(); ++it) {
        const QVariant w = waarde(it.key());
        if (prijzen_.contains(it.key()))
            it.value()->setText(w.isNull()
                                    ? QString()
                                    : rix::sys::formatFloat(QStringLiteral("0.00"), w.toDouble()));
        else if (datums_.contains(it.key()))
            it.value()->setText(w.isNull() ? QString() : rix::sys::dateToStr(w.toDate()));
        else
            it.value()->setText(w.toString());
    }
    for (auto it = keuzes_.cbegin(); it != keuzes_.cend(); ++it) {
        const QVariant w = waarde(it.key());
        int i = w.isNull() || w.toString().isEmpty() ? 0 : it.value()->findData(w.toString());
        if (i < 0) {
            it.value()->addItem(w.toString(), w);
            i = it.value()->count() - 1;
        }
        it.value()->setCurrentIndex(i);
    }
    const QString locatie = waarde(QStringLiteral("MagzLocatie")).toString();
    if (locatie.isEmpty())
        MagzLocatieEdit->clear();
    else
        MagzLocatieEdit->setText(locatie);
    LeverancierNaamLabel->setText(
        a.rijen.aanvArt.value(QStringLiteral("LeverancierNaam")).toString());
    spiegelen_ = false;
}

void TOnderhoudArtikelOrmForm::NaarArtikel(int kode)
{
    if (ArtikelTable->Locate(QStringLiteral("Kode"), kode))
        toon();
}

void TOnderhoudArtikelOrmForm::KodeEditChange()
{
    if (spiegelen_ || editing() || KodeEdit->text().isEmpty())
        return;
    // The record found is shown; the typed text stays as it is.
    if (const auto kode = rix::sys::tryStrToInt(KodeEdit->text()))
        if (ArtikelTable->Locate(QStringLiteral("Kode"), *kode)) {
            const QString getypt = KodeEdit->text();
            toon();
            spiegelen_ = true;
            KodeEdit->setText(getypt);
            spiegelen_ = false;
        }
}

void TOnderhoudArtikelOrmForm::vulZoekkode()
{
    if (spiegelen_ || !editing())
        return;
    QLineEdit* zoek = Edit(QStringLiteral("Zoekkode"));
    const QString nieuw =
        OrmvaleArtikelRegels::Zoekkode(zoek->text(), Edit(QStringLiteral("Omschrijving"))->text());
    if (nieuw != zoek->text()) {
        spiegelen_ = true;
        zoek->setText(nieuw);
        spiegelen_ = false;
    }
}

void TOnderhoudArtikelOrmForm::RecordMoved()
{
    toon();
}

void TOnderhoudArtikelOrmForm::ModeChanged()
{
    // Nothing to find, change or delete in an empty table.
    if (!editing()) {
        const bool leeg = ArtikelTable->IsEmpty();
        ZoekenBitBtn->setEnabled(!leeg);
        WijzigenBitbtn->setEnabled(!leeg);
        VerwijderenBitBtn->setEnabled(!leeg);
    }
}

void TOnderhoudArtikelOrmForm::SearchClick()
{
    QString kode;
    ZoekenAlg(QStringLiteral("Zoeken artikel"), QStringLiteral("Rix"), artikelZoekSql(), {},
              ZoekVelden{QStringLiteral("Omschrijving"), QStringLiteral("Zoekkode")},
              QStringLiteral("Kode"), KodeEdit->text(), ZoekVelden{QString(), QString()},
              {80, 150, 100, 80}, false, kode);
    if (!kode.isEmpty()) {
        KodeEdit->setText(kode);
        KodeEdit->setFocus();
    }
}

void TOnderhoudArtikelOrmForm::InsertClick()
{
    setMode(rix::ui::EditMode::New);
    spiegelen_ = true;
    for (QLineEdit* e : std::as_const(edits_))
        e->clear();
    QVariantMap standaard;
    OrmvaleArtikelRegels::NieuweStandaarden(standaard);
    for (auto it = keuzes_.cbegin(); it != keuzes_.cend(); ++it)
        it.value()->setCurrentIndex(
            std::max(0, it.value()->findData(standaard.value(it.key()).toString())));
    MagzLocatieEdit->clear();
    LeverancierNaamLabel->clear();
    KodeEdit->clear();
    spiegelen_ = false;
    KodeEdit->setFocus();
}

void TOnderhoudArtikelOrmForm::ChangeClick()
{
    if (ArtikelTable->IsEmpty())
        return;
    setMode(rix::ui::EditMode::Change);
    KodeEdit->setEnabled(false);
    Edit(QStringLiteral("Omschrijving"))->setFocus();
}

void TOnderhoudArtikelOrmForm::SaveClick()
{
    if (!editing())
        return;
    vulZoekkode();
    rix::db::Database& db = *ArtikelTable->GetDatabase();
    const auto weigering =
        OrmvaleArtikelRegels::Controleer(db, ArtikelgroepComboBox->currentText(), KodeEdit->text(),
                                         Edit(QStringLiteral("OmzetRek"))->text().trimmed());
    switch (weigering) {
    case OrmvaleArtikelRegels::Weigering::Artikelgroep:
        MessageDlg(OrmvaleArtikelRegels::WeigeringTekst(weigering), MsgType::Information);
        ArtikelgroepComboBox->setFocus();
        ArtikelgroepComboBox->showPopup();
        return;
    case OrmvaleArtikelRegels::Weigering::Kode:
        MessageDlg(OrmvaleArtikelRegels::WeigeringTekst(weigering), MsgType::Information);
        KodeEdit->setFocus();
        return;
    case OrmvaleArtikelRegels::Weigering::Omzetrekening:
        MessageDlg(OrmvaleArtikelRegels::WeigeringTekst(weigering), MsgType::Error);
        Edit(QStringLiteral("OmzetRek"))->setFocus();
        return;
    case OrmvaleArtikelRegels::Weigering::Geen:
        break;
    }
    int kode = 0;
    try {
        kode = rix::sys::strToInt(KodeEdit->text().trimmed());
        OrmvaleArtikel a;
        for (auto it = edits_.cbegin(); it != edits_.cend(); ++it) {
            const QString tekst = it.value()->text().trimmed();
            QVariant w = tekst;
            if (tekst.isEmpty())
                w = QVariant();
            else if (prijzen_.contains(it.key()))
                w = rix::sys::strToFloat(tekst);
            else if (datums_.contains(it.key()))
                w = rix::sys::strToDate(tekst);
            else if (it.key() == QLatin1String("LeverancierNr"))
                w = rix::sys::strToInt(tekst);
            QVariantMap& doel = artVelden.contains(it.key())   ? a.rijen.art
                                : ormVelden.contains(it.key()) ? a.ormArt
                                                               : a.rijen.aanvArt;
            doel.insert(it.key(), w);
        }
        for (auto it = keuzes_.cbegin(); it != keuzes_.cend(); ++it) {
            QVariantMap& doel = artVelden.contains(it.key())   ? a.rijen.art
                                : ormVelden.contains(it.key()) ? a.ormArt
                                                               : a.rijen.aanvArt;
            doel.insert(it.key(), it.value()->currentData());
        }
        a.ormArt.insert(QStringLiteral("MagzLocatie"),
                        OrmvaleArtikelRegels::MagzLocatie(MagzLocatieEdit->text()));
        a.rijen.aanvArt.insert(QStringLiteral("LeverancierNaam"), LeverancierNaamLabel->text());
        std::optional<int> oud;
        if (mode() == rix::ui::EditMode::Change)
            oud = ArtikelTable->FieldByName(QStringLiteral("Kode"))->AsInteger();
        OrmvaleArtikelRegels::Bewaar(db, kode, a, oud);
    } catch (const rix::db::AbortError&) {
        throw;
    } catch (const rix::db::KeyViolationError&) {
        MessageDlg(rix::ui::maintenance::DuplicateKey, MsgType::Error);
        KodeEdit->setFocus();
        return;
    } catch (const std::exception& e) {
        MessageDlg(QString::fromStdString(e.what()), MsgType::Error);
        KodeEdit->setFocus();
        return;
    }
    ArtikelTable->Refresh();
    ArtikelTable->Locate(QStringLiteral("Kode"), kode);
    setMode(rix::ui::EditMode::Browse);
    toon();
}

void TOnderhoudArtikelOrmForm::CancelClick()
{
    setMode(rix::ui::EditMode::Browse);
    toon();
}

void TOnderhoudArtikelOrmForm::DeleteClick()
{
    if (ArtikelTable->IsEmpty())
        return;
    if (MessageDlg(QStringLiteral("Weet u zeker dat u dit artikel wilt verwijderen?"),
                   MsgType::Warning, Buttons::YesNo) == Button::No)
        return;
    OrmvaleArtikelRegels::Verwijder(*ArtikelTable->GetDatabase(),
                                    ArtikelTable->FieldByName(QStringLiteral("Kode"))->AsInteger());
    ArtikelTable->Refresh();
    ArtikelTable->First();
    toon();
    ModeChanged();
}

void TOnderhoudArtikelOrmForm::LeverancierEditExit()
{
    if (!editing())
        return;
    const QString t = LeverancierEdit->text().trimmed();
    if (t.isEmpty()) {
        LeverancierNaamLabel->clear();
        return;
    }
    if (!OrmvaleArtikelRegels::LeverancierNaam(*ArtikelTable->GetDatabase(), t.toInt())) {
        LeverancierNaamLabel->clear();
        MessageDlg(QStringLiteral("U heeft een ongeldige leverancier ingevuld!"), MsgType::Error);
        LeverancierEdit->setFocus();
    }
}

void TOnderhoudArtikelOrmForm::ArtikelgroepExit()
{
    if (!editing() || NZIKodeComboBox->currentIndex() > 0)
        return;
    const QString nzi = OrmvaleArtikelRegels::NziVanGroep(
        *ArtikelTable->GetDatabase(), ArtikelgroepComboBox->currentData().toString());
    if (nzi.isEmpty())
        return;
    int i = NZIKodeComboBox->findData(nzi);
    if (i < 0) {
        NZIKodeComboBox->addItem(nzi, nzi);
        i = NZIKodeComboBox->count() - 1;
    }
    NZIKodeComboBox->setCurrentIndex(i);
}

void TOnderhoudArtikelOrmForm::ZoekRekening(const QString& veld)
{
    QString nummer;
    Edit(veld)->setFocus();
    ZoekenAlg(veld == QLatin1String("OmzetRek") ? QStringLiteral("Zoeken omzetrekening nummer")
                                                : QStringLiteral("Zoeken voorraadrekening nummer"),
              QStringLiteral("Rix"),
              QStringLiteral("Select Rekeningnummer, Omschrijving, ZoekKode From Grtbkrk.DB"), {},
              ZoekVelden{QStringLiteral("Rekeningnummer"), QStringLiteral("ZoekKode")},
              QStringLiteral("Rekeningnummer"), Edit(veld)->text(),
              ZoekVelden{QString(), QString()}, {80, 250, 80}, false, nummer);
    if (!nummer.isEmpty() && editing()) {
        Edit(veld)->setText(nummer);
        Edit(veld)->setFocus();
    }
}

void TOnderhoudArtikelOrmForm::ZoekEmballage()
{
    QString kode;
    QLineEdit* edit = Edit(QStringLiteral("ArtKodeEmballage"));
    edit->setFocus();
    ZoekenAlg(QStringLiteral("Zoeken artikelenemballage"), QStringLiteral("Rix"), artikelZoekSql(),
              {}, QStringLiteral("Zoekkode"), QStringLiteral("Kode"), edit->text(), {},
              {80, 150, 100, 80}, false, kode);
    if (!kode.isEmpty() && editing()) {
        edit->setText(kode);
        edit->setFocus();
    }
}

void TOnderhoudArtikelOrmForm::ZoekLeverancier()
{
    QString nummer;
    LeverancierEdit->setFocus();
    ZoekenAlg(QStringLiteral("Zoeken fabrikant"), QStringLiteral("Rix"),
              QStringLiteral("Select Naam1 as Leverancier, Zoekveld1, Zoekveld2, CrediteurNummer "
                             "From Credprs.DB"),
              {}, ZoekVelden{QStringLiteral("Zoekveld1"), QStringLiteral("Zoekveld2")},
              QStringLiteral("CrediteurNummer"), LeverancierEdit->text(),
              ZoekVelden{QString(), QString()}, {250, 80, 80, 0}, false, nummer);
    if (!nummer.isEmpty() && editing()) {
        LeverancierEdit->setText(nummer);
        LeverancierEdit->setFocus();
    }
}

void TOnderhoudArtikelOrmForm::FormClose(rix::ui::CloseAction& action)
{
    ArtikelTable->Close();
    action = rix::ui::CloseAction::Free;
}
