#include "clients/offers/ondartho.h"

#include "clients/offers/ondartho_regels.h"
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
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using rix::dialogs::ZoekenAlg;
using rix::dialogs::ZoekVelden;

using namespace rix::clients::offers;
using rix::ui::Button;
using rix::ui::Buttons;
using rix::ui::MessageDlg;
using rix::ui::MsgType;

TOnderhoudArtikelHosForm* OnderhoudArtikelHosForm = nullptr;

namespace
{
class BijVerlatenFilter : public QObject
{
public:
    BijVerlatenFilter(QObject* parent, std::function<void()> f) : QObject(parent), f_(std::move(f))
    {
    }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::FocusOut)
            rix::ui::guarded(o, f_);
        return false;
    }

private:
    std::function<void()> f_;
};

const QString BijVerlatenNaam = QStringLiteral("BijVerlaten");

void bijVerlaten(QWidget* w, std::function<void()> f)
{
    auto* filter = new BijVerlatenFilter(w, std::move(f));
    filter->setObjectName(BijVerlatenNaam);
    w->installEventFilter(filter);
}

const QStringList artVelden = {"Omschrijving", "Zoekkode", "ArtikelGroepKode"};
const QStringList hosVelden = {"OmschrExtra"};

// The active articles, "J" single-quoted for both engines.
const QString ArtikelZoekSql = QStringLiteral(
    "Select art.Kode as Kode, art.Omschrijving as Omschrijving, aanvart.Fabrikant as Merk, "
    "art.Zoekkode From art.db art left join aanvart.db aanvart on (art.Kode=aanvart.Kode) Where "
    "aanvart.Aktief='J' Order by Omschrijving");
} // namespace

TOnderhoudArtikelHosForm::TOnderhoudArtikelHosForm(QWidget* parent) : MaintenanceForm(parent)
{
    setObjectName(QStringLiteral("OnderhoudArtikelHosForm"));
    setWindowTitle(QStringLiteral("Onderhoud Artikelen"));
    setDefaultCloseAction(rix::ui::CloseAction::Free);
    setInstanceVariable(OnderhoudArtikelHosForm);
    ArtikelTabel = new rix::db::Table(Hoofddatamodule->RixDatabase, QStringLiteral("art"), this);
    ArtikelTabel->Open();
    auto* ds = new rix::ui::DataSource(ArtikelTabel, this);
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
    links->addWidget(GegevensPanel, 1);

    auto zoekKnop = [this, grid](const QString& naam, std::function<void()> f) {
        auto* k = new QToolButton(GegevensPanel);
        k->setObjectName(naam);
        k->setText(QStringLiteral("..."));
        grid->addWidget(k, grid->rowCount() - 1, 2);
        connect(k, &QToolButton::clicked, this, [k, f] { rix::ui::guarded(k, f); });
    };
    voegToe("Omschrijving", "Omschrijving", 30);
    voegToe("OmschrExtra", "Extra omschrijving", 30);
    ArtikelgroepComboBox = keuze("ArtikelGroepKode", "Artikelgroep", {});
    voegToe("Zoekkode", "Zoek kode", 10);
    rix::ui::setUpperCase(Edit(QStringLiteral("Zoekkode")), true);
    voegToe("Eenheid", "Eenheid", 20);
    voegToe("VoorraadRek", "Reknr voorraad", 8);
    zoekKnop("VoorraadRekSpeedButton", [this] { ZoekRekening(QStringLiteral("VoorraadRek")); });
    voegToe("OmzetRek", "Reknr omzet", 8);
    zoekKnop("OmzetRekSpeedButton", [this] { ZoekRekening(QStringLiteral("OmzetRek")); });
    voegToe("InkoopRek", "Reknr kostprijs", 8);
    zoekKnop("InkoopRekSpeedButton", [this] { ZoekRekening(QStringLiteral("InkoopRek")); });
    voegToe("ArtKodeEmballage", "Artikel nummer embalage", 15);
    zoekKnop("EmballageSpeedButton", [this] { ZoekEmballage(); });
    LeverancierEdit = voegToe("LeverancierNr", "Leverancier", 9);
    rix::ui::setKeyFilter(LeverancierEdit, rix::ui::KeyFilter::Digits);
    zoekKnop("LeverancierSpeedButton", [this] { ZoekLeverancier(); });
    LeverancierNaamLabel = new QLabel(GegevensPanel);
    LeverancierNaamLabel->setObjectName(QStringLiteral("LeverancierNaamLabel"));
    grid->addWidget(LeverancierNaamLabel, grid->rowCount() - 1, 3);
    for (const auto& [veld, label] : {std::pair{"VerkoopPrijs", "Verkoopprijs"},
                                      {"RetourPrijs", "Retourprijs"},
                                      {"InkoopPrijs", "Inkoopprijs"}}) {
        // the keypad's decimal key types ","
        rix::ui::setKeyFilter(voegToe(veld, label, 0), rix::ui::KeyFilter::Amount);
        prijzen_ << QString::fromLatin1(veld);
    }
    keuze("BTWKode", "BTW (H/L/N)", {"H", "L", "N"});
    voegToe("SpaarPunten", "Spaarpunten", 0);
    prijzen_ << QStringLiteral("SpaarPunten");
    rix::ui::setKeyFilter(voegToe("AktiePrijs", "Aktieprijs:", 0), rix::ui::KeyFilter::Amount);
    prijzen_ << QStringLiteral("AktiePrijs");
    voegToe("AktieVan", "Van/tot", 10);
    voegToe("AktieTot", "", 10);
    datums_ << QStringLiteral("AktieVan") << QStringLiteral("AktieTot");
    voegToe("Fabrikant", "Merk", 30);
    keuze("BonusDragend", "Bonus dragend", {"J", "N"});
    keuze("Korting", "Korting", {"J", "N"});
    keuze("Aktief", "Aktief", {"J", "N"});
    keuze("IsEmballage", "Emballage", {"J", "N"});
    MagazijnComboBox = keuze("MagazijnLocatie", "Magazijnkode", {});
    NZIKodeComboBox = keuze("NZIKode", "NZI-code", {});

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
    bijVerlaten(KodeEdit, [this] {
        if (!editing())
            toon();
    });
    connect(LeverancierEdit, &QLineEdit::textChanged, this,
            &TOnderhoudArtikelHosForm::LeverancierEditChange);
    bijVerlaten(LeverancierEdit, [this] { LeverancierEditExit(); });
    bijVerlaten(ArtikelgroepComboBox, [this] { ArtikelgroepExit(); });
    bijVerlaten(Edit(QStringLiteral("Zoekkode")), [this] { ZoekkodeExit(); });

    vulLijsten();
    ArtikelTabel->First();
    toon();
    knoppenNaarInhoud();
}

TOnderhoudArtikelHosForm::~TOnderhoudArtikelHosForm()
{
    // the focus leaving an edit while the window goes must not run this window's handlers
    for (QObject* filter : findChildren<QObject*>(BijVerlatenNaam))
        delete filter;
}

QLineEdit* TOnderhoudArtikelHosForm::voegToe(const QString& veld, const QString& label, int lengte)
{
    QLineEdit* e = rix::invoicing::PaneelVeld(GegevensPanel, veld, label, lengte);
    edits_.insert(veld, e);
    return e;
}

QComboBox* TOnderhoudArtikelHosForm::keuze(const QString& veld, const QString& label,
                                           const QStringList& waarden)
{
    QComboBox* c = rix::invoicing::PaneelKeuze(GegevensPanel, veld, label, waarden);
    keuzes_.insert(veld, c);
    return c;
}

void TOnderhoudArtikelHosForm::vulLijsten()
{
    rix::invoicing::VulArtikelKeuzes(*ArtikelTabel->GetDatabase(), ArtikelgroepComboBox,
                                     NZIKodeComboBox, MagazijnComboBox);
}

void TOnderhoudArtikelHosForm::knoppenNaarInhoud()
{
    if (editing())
        return;
    const bool artikelen = !ArtikelTabel->IsEmpty();
    for (QPushButton* b : {ZoekenBitBtn, WijzigenBitbtn, VerwijderenBitBtn})
        b->setEnabled(artikelen);
}

void TOnderhoudArtikelHosForm::ModeChanged()
{
    knoppenNaarInhoud();
}

void TOnderhoudArtikelHosForm::toon()
{
    HostrelArtikel a;
    spiegelen_ = true;
    if (!ArtikelTabel->IsEmpty()) {
        const int kode = ArtikelTabel->FieldByName(QStringLiteral("Kode"))->AsInteger();
        a = leesHostrelArtikel(*ArtikelTabel->GetDatabase(), kode);
        KodeEdit->setText(QString::number(kode));
    } else {
        KodeEdit->clear();
    }
    auto waarde = [&a](const QString& veld) {
        if (artVelden.contains(veld))
            return a.rijen.art.value(veld);
        if (hosVelden.contains(veld))
            return a.hosArt.value(veld);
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
        int i = w.isNull() ? 0 : it.value()->findData(w.toString());
        if (i < 0) {
            it.value()->addItem(w.toString(), w);
            i = it.value()->count() - 1;
        }
        it.value()->setCurrentIndex(i);
    }
    LeverancierNaamLabel->setText(
        a.rijen.aanvArt.value(QStringLiteral("LeverancierNaam")).toString());
    spiegelen_ = false;
}

void TOnderhoudArtikelHosForm::KodeEditChange()
{
    if (spiegelen_ || editing() || KodeEdit->text().isEmpty())
        return;
    if (const auto kode = rix::sys::tryStrToInt(KodeEdit->text()))
        if (ArtikelTabel->Locate(QStringLiteral("Kode"), *kode)) {
            const QString getypt = KodeEdit->text();
            toon();
            spiegelen_ = true;
            KodeEdit->setText(getypt);
            spiegelen_ = false;
        }
}

void TOnderhoudArtikelHosForm::RecordMoved()
{
    toon();
}

void TOnderhoudArtikelHosForm::SearchClick()
{
    QString kode;
    ZoekenAlg(QStringLiteral("Zoeken artikel"), QStringLiteral("Rix"), ArtikelZoekSql, {},
              ZoekVelden{QStringLiteral("Omschrijving"), QStringLiteral("Zoekkode")},
              QStringLiteral("Kode"), KodeEdit->text(), ZoekVelden{QString(), QString()},
              {80, 150, 100, 80}, false, kode);
    if (!kode.isEmpty())
        KodeEdit->setText(kode);
}

void TOnderhoudArtikelHosForm::InsertClick()
{
    setMode(rix::ui::EditMode::New);
    spiegelen_ = true;
    for (QLineEdit* e : std::as_const(edits_))
        e->clear();
    for (QComboBox* c : std::as_const(keuzes_))
        c->setCurrentIndex(0);
    const QVariantMap standaard = nieuweAanvArt();
    for (auto it = standaard.cbegin(); it != standaard.cend(); ++it)
        Keuze(it.key())->setCurrentIndex(Keuze(it.key())->findData(it.value().toString()));
    LeverancierNaamLabel->clear();
    KodeEdit->clear();
    spiegelen_ = false;
    KodeEdit->setFocus();
}

void TOnderhoudArtikelHosForm::ChangeClick()
{
    if (ArtikelTabel->IsEmpty()) {
        MessageDlg(rix::ui::maintenance::NoRecords, MsgType::Information);
        return;
    }
    setMode(rix::ui::EditMode::Change);
    Edit(QStringLiteral("Omschrijving"))->setFocus();
}

void TOnderhoudArtikelHosForm::SaveClick()
{
    if (!editing())
        return;
    rix::db::Database& db = *ArtikelTabel->GetDatabase();
    ZoekkodeExit();
    if (const auto weigering =
            artikelWeigering(db, KodeEdit->text(), Edit(QStringLiteral("OmzetRek"))->text(),
                             ArtikelgroepComboBox->currentData().toString())) {
        MessageDlg(weigering->melding, weigering->fout ? MsgType::Error : MsgType::Information);
        if (weigering->veld == u"Kode")
            KodeEdit->setFocus();
        else if (weigering->veld == u"OmzetRek")
            Edit(QStringLiteral("OmzetRek"))->setFocus();
        else
            ArtikelgroepComboBox->setFocus();
        return;
    }
    int kode = 0;
    try {
        kode = rix::sys::strToInt(KodeEdit->text().trimmed());
        HostrelArtikel a;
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
                                : hosVelden.contains(it.key()) ? a.hosArt
                                                               : a.rijen.aanvArt;
            doel.insert(it.key(), w);
        }
        for (auto it = keuzes_.cbegin(); it != keuzes_.cend(); ++it) {
            QVariantMap& doel = artVelden.contains(it.key()) ? a.rijen.art : a.rijen.aanvArt;
            doel.insert(it.key(), it.value()->currentData());
        }
        a.rijen.aanvArt.insert(QStringLiteral("LeverancierNaam"), LeverancierNaamLabel->text());
        std::optional<int> oud;
        if (mode() == rix::ui::EditMode::Change)
            oud = ArtikelTabel->FieldByName(QStringLiteral("Kode"))->AsInteger();
        bewaarHostrelArtikel(db, kode, a, oud);
    } catch (const rix::db::AbortError&) {
        throw;
    } catch (const rix::db::KeyViolationError&) {
        MessageDlg(rix::ui::maintenance::DuplicateKey, MsgType::Error);
        KodeEdit->setFocus();
        return;
    } catch (const rix::db::DatabaseError& e) {
        MessageDlg(e.message(), MsgType::Error);
        KodeEdit->setFocus();
        return;
    } catch (const std::exception& e) {
        MessageDlg(QString::fromStdString(e.what()), MsgType::Error);
        KodeEdit->setFocus();
        return;
    }
    ArtikelTabel->Refresh();
    ArtikelTabel->Locate(QStringLiteral("Kode"), kode);
    setMode(rix::ui::EditMode::Browse);
    toon();
}

void TOnderhoudArtikelHosForm::CancelClick()
{
    setMode(rix::ui::EditMode::Browse);
    toon();
}

void TOnderhoudArtikelHosForm::DeleteClick()
{
    if (ArtikelTabel->IsEmpty()) {
        MessageDlg(rix::ui::maintenance::NoRecords, MsgType::Information);
        return;
    }
    if (MessageDlg(QStringLiteral("Weet u zeker dat u dit artikel wilt verwijderen?"),
                   MsgType::Warning, Buttons::YesNo) != Button::Yes)
        return;
    verwijderHostrelArtikel(*ArtikelTabel->GetDatabase(),
                            ArtikelTabel->FieldByName(QStringLiteral("Kode"))->AsInteger());
    ArtikelTabel->Refresh();
    ArtikelTabel->First();
    toon();
    knoppenNaarInhoud();
}

void TOnderhoudArtikelHosForm::LeverancierEditChange()
{
    if (spiegelen_)
        return;
    const QString t = LeverancierEdit->text().trimmed();
    if (t.isEmpty()) {
        LeverancierNaamLabel->clear();
        return;
    }
    if (const auto naam = leverancierNaam(*ArtikelTabel->GetDatabase(), t.toInt()))
        LeverancierNaamLabel->setText(*naam);
}

void TOnderhoudArtikelHosForm::LeverancierEditExit()
{
    if (!editing())
        return;
    const QString t = LeverancierEdit->text().trimmed();
    if (t.isEmpty())
        return;
    if (!leverancierNaam(*ArtikelTabel->GetDatabase(), t.toInt())) {
        LeverancierNaamLabel->clear();
        MessageDlg(QStringLiteral("U heeft een ongeldige leverancier ingevuld!"), MsgType::Error);
        LeverancierEdit->setFocus();
    }
}

void TOnderhoudArtikelHosForm::ArtikelgroepExit()
{
    if (!editing() || NZIKodeComboBox->currentIndex() > 0)
        return;
    const QString nzi =
        nziVanGroep(*ArtikelTabel->GetDatabase(), ArtikelgroepComboBox->currentData().toString());
    if (nzi.isEmpty())
        return;
    int i = NZIKodeComboBox->findData(nzi);
    if (i < 0) {
        NZIKodeComboBox->addItem(nzi, nzi);
        i = NZIKodeComboBox->count() - 1;
    }
    NZIKodeComboBox->setCurrentIndex(i);
}

void TOnderhoudArtikelHosForm::ZoekkodeExit()
{
    if (!editing())
        return;
    QLineEdit* zoekkode = Edit(QStringLiteral("Zoekkode"));
    zoekkode->setText(zoekkodeVoor(zoekkode->text(), Edit(QStringLiteral("Omschrijving"))->text()));
}

void TOnderhoudArtikelHosForm::ZoekRekening(const QString& veld)
{
    QString nummer;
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

void TOnderhoudArtikelHosForm::ZoekEmballage()
{
    QString kode;
    ZoekenAlg(QStringLiteral("Zoeken artikelenemballage"), QStringLiteral("Rix"), ArtikelZoekSql,
              {}, ZoekVelden{QStringLiteral("Omschrijving"), QStringLiteral("Zoekkode")},
              QStringLiteral("Kode"), Edit(QStringLiteral("ArtKodeEmballage"))->text(),
              ZoekVelden{QString(), QString()}, {80, 150, 100, 80}, false, kode);
    if (!kode.isEmpty() && editing()) {
        Edit(QStringLiteral("ArtKodeEmballage"))->setText(kode);
        Edit(QStringLiteral("ArtKodeEmballage"))->setFocus();
    }
}

void TOnderhoudArtikelHosForm::ZoekLeverancier()
{
    QString nummer;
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

void TOnderhoudArtikelHosForm::FormClose(rix::ui::CloseAction& action)
{
    ArtikelTabel->Close();
    action = rix::ui::CloseAction::Free;
}
