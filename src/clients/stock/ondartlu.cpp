#include "clients/stock/ondartlu.h"

#include "clients/stock/ondartlu_regels.h"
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

using rix::clients::stock::LurvaneArtikelInvoer;
using rix::clients::stock::LurvaneArtikelRegels;
using rix::ui::Button;
using rix::ui::Buttons;
using rix::ui::MessageDlg;
using rix::ui::MsgType;

TOnderhoudArtikelLurForm* OnderhoudArtikelLurForm = nullptr;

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

void kies(QComboBox* c, const QString& waarde)
{
    int i = waarde.isEmpty() ? 0 : c->findData(waarde);
    if (i < 0) {
        c->addItem(waarde, waarde);
        i = c->count() - 1;
    }
    c->setCurrentIndex(i);
}
} // namespace

TOnderhoudArtikelLurForm::TOnderhoudArtikelLurForm(QWidget* parent) : MaintenanceForm(parent)
{
    setObjectName(QStringLiteral("OnderhoudArtikelLurForm"));
    setWindowTitle(QStringLiteral("Onderhoud artikelen Lurvane"));
    setDefaultCloseAction(rix::ui::CloseAction::Free);
    ArtikelTabel = new rix::db::Table(Hoofddatamodule->RixDatabase, QStringLiteral("art"), this);
    ArtikelTabel->SetIndexFieldNames(QStringLiteral("Kode"));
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
    auto regel = [&](const char* label, QWidget* w) {
        auto* l = new QLabel(QString::fromUtf8(label), GegevensPanel);
        l->setBuddy(w);
        const int rij = grid->rowCount();
        grid->addWidget(l, rij, 0);
        grid->addWidget(w, rij, 1);
    };
    auto edit = [&](const char* naam, const char* label, int lengte) {
        auto* e = new QLineEdit(GegevensPanel);
        e->setObjectName(QString::fromLatin1(naam));
        if (lengte > 0)
            e->setMaxLength(lengte);
        regel(label, e);
        return e;
    };
    auto lijst = [&](const char* naam, const char* label, const QStringList& waarden) {
        auto* c = new QComboBox(GegevensPanel);
        c->setObjectName(QString::fromLatin1(naam));
        c->addItem(QString(), QVariant());
        for (const QString& w : waarden)
            c->addItem(w, w);
        regel(label, c);
        return c;
    };
    OmschrijvingEdit = edit("OmschrijvingEdit", "Omschrijving", 40);
    ArtikelGroepComboBox = lijst("ArtikelGroepComboBox", "Artikelgroep", {});
    {
        rix::db::Query q(
            Hoofddatamodule->RixDatabase,
            QStringLiteral("SELECT Kode, Omschrijving FROM artgpn ORDER BY Omschrijving"));
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            ArtikelGroepComboBox->addItem(q.FieldByName(QStringLiteral("Omschrijving"))->AsString(),
                                          q.FieldByName(QStringLiteral("Kode"))->AsString());
    }
    ZoekkodeEdit = edit("ZoekkodeEdit", "Zoek kode", 20);
    rix::ui::setUpperCase(ZoekkodeEdit, true);
    InkoopPrijsEdit = edit("InkoopPrijsEdit", "Inkoopprijs", 0);
    VerkoopPrijsEdit = edit("VerkoopPrijsEdit", "Verkoopprijs", 0);
    EenheidComboBox = lijst("EenheidComboBox", "Eenheid",
                            {QStringLiteral("ton"), QStringLiteral("kilo"), QStringLiteral("stuks"),
                             QStringLiteral("m3"), QStringLiteral("uur")});
    OmrekenFactorEdit = edit("OmrekenFactorEdit", "Omr. factor", 20);
    for (QLineEdit* e : {InkoopPrijsEdit, VerkoopPrijsEdit, OmrekenFactorEdit})
        rix::ui::setKeyFilter(e, rix::ui::KeyFilter::Decimal);
    BTWKodeComboBox = lijst("BTWKodeComboBox", "BTW (H/L/N)", {"H", "L", "N"});
    OmzetRekEdit = edit("OmzetRekEdit", "Reknr omzet", 8);
    OmzetRekSpeedButton = new QToolButton(GegevensPanel);
    OmzetRekSpeedButton->setObjectName(QStringLiteral("OmzetRekSpeedButton"));
    OmzetRekSpeedButton->setText(QStringLiteral("..."));
    grid->addWidget(OmzetRekSpeedButton, grid->rowCount() - 1, 2);
    connect(OmzetRekSpeedButton, &QToolButton::clicked, this,
            [this] { rix::ui::guarded(OmzetRekSpeedButton, [this] { ZoekOmzetRekening(); }); });
    AktiefComboBox = lijst("AktiefComboBox", "Aktief", {"J", "N"});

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
    KodeEdit->installEventFilter(new BijVerlatenFilter(KodeEdit, [this] {
        if (mode() != rix::ui::EditMode::New)
            toon();
    }));
    connect(OmschrijvingEdit, &QLineEdit::textChanged, this,
            [this] { rix::ui::guarded(OmschrijvingEdit, [this] { OmschrijvingEditChange(); }); });
    connect(ZoekkodeEdit, &QLineEdit::textChanged, this,
            [this] { rix::ui::guarded(ZoekkodeEdit, [this] { ZoekkodeEditChange(); }); });

    ArtikelTabel->First();
    toon();
}

TOnderhoudArtikelLurForm::~TOnderhoudArtikelLurForm()
{
    if (OnderhoudArtikelLurForm == this)
        OnderhoudArtikelLurForm = nullptr;
}

void TOnderhoudArtikelLurForm::leeg()
{
    for (QLineEdit* e : {OmschrijvingEdit, ZoekkodeEdit, InkoopPrijsEdit, VerkoopPrijsEdit,
                         OmrekenFactorEdit, OmzetRekEdit})
        e->clear();
    for (QComboBox* c : {ArtikelGroepComboBox, EenheidComboBox, BTWKodeComboBox, AktiefComboBox})
        c->setCurrentIndex(0);
}

void TOnderhoudArtikelLurForm::toon()
{
    spiegelen_ = true;
    leeg();
    if (ArtikelTabel->IsEmpty()) {
        KodeEdit->clear();
        spiegelen_ = false;
        return;
    }
    const int kode = ArtikelTabel->FieldByName(QStringLiteral("Kode"))->AsInteger();
    const auto a = LurvaneArtikelRegels::Lees(*ArtikelTabel->GetDatabase(), kode);
    KodeEdit->setText(QString::number(kode));
    if (a) {
        OmschrijvingEdit->setText(a->omschrijving);
        kies(ArtikelGroepComboBox, a->groep);
        ZoekkodeEdit->setText(a->zoekkode);
        InkoopPrijsEdit->setText(a->inkoopPrijs);
        VerkoopPrijsEdit->setText(a->verkoopPrijs);
        kies(EenheidComboBox, a->eenheid);
        OmrekenFactorEdit->setText(a->omrekenFactor);
        kies(BTWKodeComboBox, a->btwKode);
        OmzetRekEdit->setText(a->omzetRek);
        kies(AktiefComboBox, a->aktief);
    }
    spiegelen_ = false;
}

void TOnderhoudArtikelLurForm::KodeEditChange()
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

void TOnderhoudArtikelLurForm::OmschrijvingEditChange()
{
    if (spiegelen_ || mode() != rix::ui::EditMode::New)
        return;
    ZoekkodeEdit->setText(LurvaneArtikelRegels::ZoekkodeBijOmschrijving(OmschrijvingEdit->text()));
}

void TOnderhoudArtikelLurForm::ZoekkodeEditChange()
{
    if (spiegelen_ || !editing() || !ZoekkodeEdit->text().isEmpty())
        return;
    spiegelen_ = true;
    ZoekkodeEdit->setText(LurvaneArtikelRegels::ZoekkodeBijLeeg(OmschrijvingEdit->text()));
    spiegelen_ = false;
}

void TOnderhoudArtikelLurForm::RecordMoved()
{
    toon();
}

void TOnderhoudArtikelLurForm::SearchClick()
{
    QString kode;
    ZoekenAlg(QStringLiteral("Zoeken artikel"), QStringLiteral("Rix"),
              QStringLiteral("Select art.Kode as Kode, art.Omschrijving as Omschrijving, "
                             "aanvart.Fabrikant as Merk, art.Zoekkode From art art left join "
                             "AanvArt aanvart on (art.Kode=aanvart.Kode) Where "
                             "aanvart.Aktief='J' Order by Omschrijving"),
              {}, ZoekVelden{QStringLiteral("Omschrijving"), QStringLiteral("Zoekkode")},
              QStringLiteral("Kode"), KodeEdit->text(), ZoekVelden{QString(), QString()},
              {80, 150, 100, 80}, false, kode);
    if (!kode.isEmpty())
        KodeEdit->setText(kode);
    KodeEdit->setFocus();
}

void TOnderhoudArtikelLurForm::InsertClick()
{
    setMode(rix::ui::EditMode::New);
    spiegelen_ = true;
    leeg();
    kies(AktiefComboBox, QStringLiteral("J"));
    kies(BTWKodeComboBox, QStringLiteral("H"));
    KodeEdit->clear();
    spiegelen_ = false;
    KodeEdit->setEnabled(true);
    KodeEdit->setFocus();
}

void TOnderhoudArtikelLurForm::ChangeClick()
{
    const QString getypt = KodeEdit->text().trimmed();
    if (getypt.isEmpty()) {
        MessageDlg(LurvaneArtikelRegels::GeenKode, MsgType::Information);
        return;
    }
    const auto kode = rix::sys::tryStrToInt(getypt);
    if (!kode || !ArtikelTabel->Locate(QStringLiteral("Kode"), *kode)) {
        // an unknown code starts a new article under it
        InsertClick();
        KodeEdit->setText(getypt);
        OmschrijvingEdit->setFocus();
        return;
    }
    toon();
    setMode(rix::ui::EditMode::Change);
    KodeEdit->setEnabled(false);
    OmschrijvingEdit->setFocus();
}

void TOnderhoudArtikelLurForm::SaveClick()
{
    if (!editing())
        return;
    rix::db::Database& db = *ArtikelTabel->GetDatabase();
    LurvaneArtikelInvoer in;
    in.kode = KodeEdit->text();
    in.omschrijving = OmschrijvingEdit->text();
    in.groep = ArtikelGroepComboBox->currentData().toString();
    in.zoekkode = ZoekkodeEdit->text();
    in.inkoopPrijs = InkoopPrijsEdit->text();
    in.verkoopPrijs = VerkoopPrijsEdit->text();
    in.eenheid = EenheidComboBox->currentData().toString();
    in.omrekenFactor = OmrekenFactorEdit->text();
    in.btwKode = BTWKodeComboBox->currentData().toString();
    in.omzetRek = OmzetRekEdit->text();
    in.aktief = AktiefComboBox->currentData().toString();
    if (const auto w = LurvaneArtikelRegels::Controleer(db, in)) {
        MessageDlg(w->melding, w->fout ? MsgType::Error : MsgType::Information);
        if (auto* doel = findChild<QWidget*>(w->veld)) {
            doel->setFocus();
            if (auto* lijst = qobject_cast<QComboBox*>(doel))
                lijst->showPopup();
        }
        return;
    }
    std::optional<int> oud;
    if (mode() == rix::ui::EditMode::Change)
        oud = ArtikelTabel->FieldByName(QStringLiteral("Kode"))->AsInteger();
    try {
        LurvaneArtikelRegels::Bewaar(db, in, oud);
    } catch (const rix::db::AbortError&) {
        throw;
    } catch (const rix::db::KeyViolationError&) {
        MessageDlg(LurvaneArtikelRegels::KodeBestaat, MsgType::Error);
        KodeEdit->setEnabled(true);
        KodeEdit->setFocus();
        return;
    } catch (const rix::db::DatabaseError& e) {
        MessageDlg(e.message(), MsgType::Error);
        KodeEdit->setEnabled(true);
        KodeEdit->setFocus();
        return;
    }
    ArtikelTabel->Refresh();
    ArtikelTabel->Locate(QStringLiteral("Kode"), in.kode.trimmed().toInt());
    setMode(rix::ui::EditMode::Browse);
    KodeEdit->setEnabled(true);
    toon();
}

void TOnderhoudArtikelLurForm::CancelClick()
{
    setMode(rix::ui::EditMode::Browse);
    KodeEdit->setEnabled(true);
    toon();
}

void TOnderhoudArtikelLurForm::DeleteClick()
{
    if (ArtikelTabel->IsEmpty()) {
        MessageDlg(rix::ui::maintenance::NoRecords, MsgType::Information);
        return;
    }
    if (MessageDlg(QStringLiteral("Weet u zeker dat u dit artikel wilt verwijderen?"),
                   MsgType::Warning, Buttons::YesNo) == Button::No)
        return;
    LurvaneArtikelRegels::Verwijder(*ArtikelTabel->GetDatabase(),
                                    ArtikelTabel->FieldByName(QStringLiteral("Kode"))->AsInteger());
    ArtikelTabel->Refresh();
    ArtikelTabel->First();
    setMode(rix::ui::EditMode::Browse);
    toon();
}

void TOnderhoudArtikelLurForm::ZoekOmzetRekening()
{
    OmzetRekEdit->setFocus();
    QString nummer;
    ZoekenAlg(QStringLiteral("Zoeken omzetrekening nummer"), QStringLiteral("Rix"),
              QStringLiteral("Select Rekeningnummer, Omschrijving, ZoekKode From Grtbkrk"), {},
              ZoekVelden{QStringLiteral("Rekeningnummer"), QStringLiteral("ZoekKode")},
              QStringLiteral("Rekeningnummer"), OmzetRekEdit->text(),
              ZoekVelden{QString(), QString()}, {80, 250, 80}, false, nummer);
    if (!nummer.isEmpty() && editing())
        OmzetRekEdit->setText(nummer);
}

void TOnderhoudArtikelLurForm::FormClose(rix::ui::CloseAction& action)
{
    ArtikelTabel->Close();
    action = rix::ui::CloseAction::Free;
}
