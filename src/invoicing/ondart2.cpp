#include "invoicing/ondart2.h"

#include "data/hoofddm.h"
#include "dialogs/zknalg.h"
#include "invoicing/artikelpaneel.h"
#include "invoicing/ondart2_regels.h"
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

using rix::ui::Button;
using rix::ui::Buttons;
using rix::ui::MessageDlg;
using rix::ui::MsgType;

TOnderhoudArtikelenForm2* OnderhoudArtikelenForm2 = nullptr;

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

void bijVerlaten(QWidget* w, std::function<void()> f)
{
    w->installEventFilter(new BijVerlatenFilter(w, std::move(f)));
}

const QStringList artVelden = {"Omschrijving", "Zoekkode", "ArtikelGroepKode"};
const QStringList eanVelden = {"EANProdKode"};
} // namespace

TOnderhoudArtikelenForm2::TOnderhoudArtikelenForm2(QWidget* parent) : MaintenanceForm(parent)
{
    setObjectName(QStringLiteral("OnderhoudArtikelenForm2"));
    setWindowTitle(QStringLiteral("Onderhoud Artikelen"));
    setDefaultCloseAction(rix::ui::CloseAction::Free);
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
    Q_UNUSED(grid);

    voegToe("Omschrijving", "Omschrijving", 30);
    ArtikelgroepComboBox = keuze("ArtikelGroepKode", "Artikelgroep", {});
    voegToe("Eenheid", "Eenheid", 20);
    voegToe("Fabrikant", "Merk", 30);
    LeverancierEdit = voegToe("LeverancierNr", "Leverancier", 9);
    rix::ui::setKeyFilter(LeverancierEdit, rix::ui::KeyFilter::Digits);
    LeverancierNaamLabel = new QLabel(GegevensPanel);
    LeverancierNaamLabel->setObjectName(QStringLiteral("LeverancierNaamLabel"));
    grid->addWidget(LeverancierNaamLabel, grid->rowCount() - 1, 3);
    auto zoekKnop = [this, grid](const QString& naam, std::function<void()> f) {
        auto* k = new QToolButton(GegevensPanel);
        k->setObjectName(naam);
        k->setText(QStringLiteral("..."));
        grid->addWidget(k, grid->rowCount() - 1, 2);
        connect(k, &QToolButton::clicked, this, [k, f] { rix::ui::guarded(k, f); });
    };
    zoekKnop("LeverancierSpeedButton", [this] { ZoekLeverancier(); });
    voegToe("VoorraadRek", "Reknr voorraad", 8);
    zoekKnop("VoorraadRekSpeedButton", [this] { ZoekRekening(QStringLiteral("VoorraadRek")); });
    voegToe("OmzetRek", "Reknr omzet", 8);
    zoekKnop("OmzetRekSpeedButton", [this] { ZoekRekening(QStringLiteral("OmzetRek")); });
    voegToe("InkoopRek", "Reknr kostprijs", 8);
    zoekKnop("InkoopRekSpeedButton", [this] { ZoekRekening(QStringLiteral("InkoopRek")); });
    voegToe("ArtKodeEmballage", "Artikel nummer embalage", 15);
    zoekKnop("EmballageSpeedButton", [this] { ZoekEmballage(); });
    for (const char* prijs : {"VerkoopPrijs", "RetourPrijs", "InkoopPrijs"}) {
        const QString veld = QString::fromLatin1(prijs);
        QString label = veld;
        label.replace(QStringLiteral("Prijs"), QStringLiteral("prijs"));
        rix::ui::setKeyFilter(voegToe(veld, label, 0), rix::ui::KeyFilter::Amount);
        prijzen_ << veld;
    }
    keuze("BTWKode", "BTW (H/L/N)", {"H", "L", "N"});
    rix::ui::setKeyFilter(voegToe("SpaarPunten", "Spaarpunten", 0), rix::ui::KeyFilter::Amount);
    prijzen_ << QStringLiteral("SpaarPunten");
    keuze("Korting", "Korting", {"J", "N"});
    keuze("BonusDragend", "Bonus dragend", {"J", "N"});
    keuze("UVOProduct", "UVO product", {"J", "N"});
    keuze("Aktief", "Aktief", {"J", "N"});
    keuze("IsEmballage", "Emballage", {"J", "N"});
    NZIKodeComboBox = keuze("NZIKode", "NZI-code", {});
    MagazijnComboBox = keuze("MagazijnLocatie", "Magazijnkode", {});
    rix::ui::setKeyFilter(voegToe("AktiePrijs", "Aktieprijs:", 0), rix::ui::KeyFilter::Amount);
    prijzen_ << QStringLiteral("AktiePrijs");
    voegToe("AktieVan", "Van/tot", 10);
    voegToe("AktieTot", "", 10);
    datums_ << QStringLiteral("AktieVan") << QStringLiteral("AktieTot");
    // The field holds 10: a longer search code would merge codes when stored.
    voegToe("Zoekkode", "Zoek kode", 10);
    voegToe("EANProdKode", "EanProdkode", 13);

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
    bijVerlaten(LeverancierEdit, [this] { LeverancierEditExit(); });
    bijVerlaten(ArtikelgroepComboBox, [this] { ArtikelgroepExit(); });
    connect(LeverancierEdit, &QLineEdit::textChanged, this, [this] {
        if (spiegelen_)
            return;
        const QString t = LeverancierEdit->text().trimmed();
        const auto naam =
            t.isEmpty() ? std::optional<QString>(QString())
                        : rix::invoicing::leverancierNaam(*ArtikelTabel->GetDatabase(), t.toInt());
        LeverancierNaamLabel->setText(naam.value_or(QString()));
    });

    vulLijsten();
    ArtikelTabel->First();
    toon();
}

TOnderhoudArtikelenForm2::~TOnderhoudArtikelenForm2()
{
    if (OnderhoudArtikelenForm2 == this)
        OnderhoudArtikelenForm2 = nullptr;
}

QLineEdit* TOnderhoudArtikelenForm2::voegToe(const QString& veld, const QString& label, int lengte)
{
    QLineEdit* e = rix::invoicing::PaneelVeld(GegevensPanel, veld, label, lengte);
    edits_.insert(veld, e);
    return e;
}

QComboBox* TOnderhoudArtikelenForm2::keuze(const QString& veld, const QString& label,
                                           const QStringList& waarden)
{
    QComboBox* c = rix::invoicing::PaneelKeuze(GegevensPanel, veld, label, waarden);
    keuzes_.insert(veld, c);
    return c;
}

void TOnderhoudArtikelenForm2::vulLijsten()
{
    rix::invoicing::VulArtikelKeuzes(*ArtikelTabel->GetDatabase(), ArtikelgroepComboBox,
                                     NZIKodeComboBox, MagazijnComboBox);
}

void TOnderhoudArtikelenForm2::toon()
{
    rix::invoicing::ArtikelRijen r;
    spiegelen_ = true;
    if (!ArtikelTabel->IsEmpty()) {
        const int kode = ArtikelTabel->FieldByName(QStringLiteral("Kode"))->AsInteger();
        r = rix::invoicing::leesArtikel(*ArtikelTabel->GetDatabase(), kode);
        KodeEdit->setText(QString::number(kode));
    } else {
        KodeEdit->clear();
    }
    auto waarde = [&r](const QString& veld) {
        if (artVelden.contains(veld))
            return r.art.value(veld);
        if (eanVelden.contains(veld))
            return r.artEan.value(veld);
        return r.aanvArt.value(veld);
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
    LeverancierNaamLabel->setText(r.aanvArt.value(QStringLiteral("LeverancierNaam")).toString());
    spiegelen_ = false;
}

void TOnderhoudArtikelenForm2::KodeEditChange()
{
    if (spiegelen_ || editing() || KodeEdit->text().isEmpty())
        return;
    // The record found is shown; the typed text stays as it is.
    if (const auto kode = rix::sys::tryStrToInt(KodeEdit->text()))
        if (ArtikelTabel->Locate(QStringLiteral("Kode"), *kode)) {
            const QString getypt = KodeEdit->text();
            toon();
            spiegelen_ = true;
            KodeEdit->setText(getypt);
            spiegelen_ = false;
        }
}

void TOnderhoudArtikelenForm2::RecordMoved()
{
    toon();
}

void TOnderhoudArtikelenForm2::SearchClick()
{
    QString kode;
    ZoekenAlg(QStringLiteral("Zoeken artikel"), QStringLiteral("Rix"),
              rix::invoicing::artikelZoekSql(), {},
              ZoekVelden{QStringLiteral("Omschrijving"), QStringLiteral("Zoekkode")},
              QStringLiteral("Kode"), KodeEdit->text(), ZoekVelden{QString(), QString()},
              {80, 150, 100, 80}, false, kode);
    if (!kode.isEmpty())
        KodeEdit->setText(kode);
}

void TOnderhoudArtikelenForm2::InsertClick()
{
    setMode(rix::ui::EditMode::New);
    spiegelen_ = true;
    for (QLineEdit* e : std::as_const(edits_))
        e->clear();
    for (QComboBox* c : std::as_const(keuzes_))
        c->setCurrentIndex(0);
    LeverancierNaamLabel->clear();
    KodeEdit->clear();
    spiegelen_ = false;
    KodeEdit->setFocus();
}

void TOnderhoudArtikelenForm2::ChangeClick()
{
    if (ArtikelTabel->IsEmpty()) {
        MessageDlg(rix::ui::maintenance::NoRecords, MsgType::Information);
        return;
    }
    setMode(rix::ui::EditMode::Change);
    Edit(QStringLiteral("Omschrijving"))->setFocus();
}

void TOnderhoudArtikelenForm2::SaveClick()
{
    if (!editing())
        return;
    rix::db::Database& db = *ArtikelTabel->GetDatabase();
    if (KodeEdit->text().trimmed().isEmpty()) {
        MessageDlg(QStringLiteral("U moet een kode invullen!"), MsgType::Information);
        KodeEdit->setFocus();
        return;
    }
    if (!rix::invoicing::omzetrekeningBestaat(db, Edit(QStringLiteral("OmzetRek"))->text())) {
        MessageDlg(QStringLiteral("U moet een geldige omzetrekening opgeven"), MsgType::Error);
        Edit(QStringLiteral("OmzetRek"))->setFocus();
        return;
    }
    int kode = 0;
    try {
        kode = rix::sys::strToInt(KodeEdit->text().trimmed());
        rix::invoicing::ArtikelRijen r;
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
            QVariantMap& doel = artVelden.contains(it.key())   ? r.art
                                : eanVelden.contains(it.key()) ? r.artEan
                                                               : r.aanvArt;
            doel.insert(it.key(), w);
        }
        for (auto it = keuzes_.cbegin(); it != keuzes_.cend(); ++it) {
            QVariantMap& doel = artVelden.contains(it.key()) ? r.art : r.aanvArt;
            doel.insert(it.key(), it.value()->currentData());
        }
        r.aanvArt.insert(QStringLiteral("LeverancierNaam"), LeverancierNaamLabel->text());
        std::optional<int> oud;
        if (mode() == rix::ui::EditMode::Change)
            oud = ArtikelTabel->FieldByName(QStringLiteral("Kode"))->AsInteger();
        rix::invoicing::ArtikelOpslag(db).Bewaar(kode, r, oud);
    } catch (const rix::db::AbortError&) {
        throw;
    } catch (const rix::db::KeyViolationError&) {
        MessageDlg(rix::ui::maintenance::DuplicateKey, MsgType::Error);
        return;
    } catch (const std::exception& e) {
        MessageDlg(QString::fromStdString(e.what()), MsgType::Error);
        return;
    }
    ArtikelTabel->Refresh();
    ArtikelTabel->Locate(QStringLiteral("Kode"), kode);
    setMode(rix::ui::EditMode::Browse);
    toon();
}

void TOnderhoudArtikelenForm2::CancelClick()
{
    setMode(rix::ui::EditMode::Browse);
    toon();
}

void TOnderhoudArtikelenForm2::DeleteClick()
{
    if (ArtikelTabel->IsEmpty()) {
        MessageDlg(rix::ui::maintenance::NoRecords, MsgType::Information);
        return;
    }
    if (MessageDlg(QStringLiteral("Weet u zeker dat u dit artikel wilt verwijderen?"),
                   MsgType::Warning, Buttons::YesNo) != Button::Yes)
        return;
    rix::invoicing::ArtikelOpslag(*ArtikelTabel->GetDatabase())
        .Verwijder(ArtikelTabel->FieldByName(QStringLiteral("Kode"))->AsInteger());
    ArtikelTabel->Refresh();
    ArtikelTabel->First();
    toon();
}

void TOnderhoudArtikelenForm2::LeverancierEditExit()
{
    if (!editing())
        return;
    const QString t = LeverancierEdit->text().trimmed();
    if (t.isEmpty())
        return;
    if (!rix::invoicing::leverancierNaam(*ArtikelTabel->GetDatabase(), t.toInt())) {
        LeverancierNaamLabel->clear();
        MessageDlg(QStringLiteral("U heeft een ongeldige leveracier ingevuld!"), MsgType::Error);
        LeverancierEdit->setFocus();
    }
}

void TOnderhoudArtikelenForm2::ArtikelgroepExit()
{
    if (!editing() || NZIKodeComboBox->currentIndex() > 0)
        return;
    const QString nzi = rix::invoicing::nziVanGroep(*ArtikelTabel->GetDatabase(),
                                                    ArtikelgroepComboBox->currentData().toString());
    if (nzi.isEmpty())
        return;
    int i = NZIKodeComboBox->findData(nzi);
    if (i < 0) {
        NZIKodeComboBox->addItem(nzi, nzi);
        i = NZIKodeComboBox->count() - 1;
    }
    NZIKodeComboBox->setCurrentIndex(i);
}

void TOnderhoudArtikelenForm2::ZoekRekening(const QString& veld)
{
    QString nummer;
    ZoekenAlg(veld == QLatin1String("OmzetRek") ? QStringLiteral("Zoeken omzetrekening nummer")
                                                : QStringLiteral("Zoeken voorraadrekening nummer"),
              QStringLiteral("Rix"),
              QStringLiteral("Select Rekeningnummer, Omschrijving, ZoekKode From Grtbkrk.DB"), {},
              ZoekVelden{QStringLiteral("Rekeningnummer"), QStringLiteral("ZoekKode")},
              QStringLiteral("Rekeningnummer"), Edit(veld)->text(),
              ZoekVelden{QString(), QString()}, {80, 250, 80}, false, nummer);
    if (!nummer.isEmpty() && editing())
        Edit(veld)->setText(nummer);
}

void TOnderhoudArtikelenForm2::ZoekEmballage()
{
    QString kode;
    ZoekenAlg(QStringLiteral("Zoeken artikelenemballage"), QStringLiteral("Rix"),
              rix::invoicing::artikelZoekSql(), {}, QStringLiteral("Zoekkode"),
              QStringLiteral("Kode"), {}, {}, {80, 150, 100, 80}, false, kode);
    if (!kode.isEmpty() && editing())
        Edit(QStringLiteral("ArtKodeEmballage"))->setText(kode);
}

void TOnderhoudArtikelenForm2::ZoekLeverancier()
{
    QString nummer;
    ZoekenAlg(QStringLiteral("Zoeken fabrikant"), QStringLiteral("Rix"),
              QStringLiteral("Select Naam1 as Leverancier, Zoekveld1, Zoekveld2, CrediteurNummer "
                             "From Credprs.DB"),
              {}, ZoekVelden{QStringLiteral("Zoekveld1"), QStringLiteral("Zoekveld2")},
              QStringLiteral("CrediteurNummer"), {}, ZoekVelden{QString(), QString()},
              {250, 80, 80}, false, nummer);
    if (!nummer.isEmpty() && editing())
        LeverancierEdit->setText(nummer);
}

void TOnderhoudArtikelenForm2::FormClose(rix::ui::CloseAction& action)
{
    ArtikelTabel->Close();
    action = rix::ui::CloseAction::Free;
}
