#include "entry/inbmem2.h"

#include "data/boekingopslag.h"
#include "data/hoofddm.h"
#include "data/invoerstatus.h"
#include "dialogs/zknalg.h"
#include "entry/faktuurovername.h"
#include "entry/inbmem1.h"
#include "entry/stamdialogen.h"
#include "entry/zknfakt.h"
#include "entry/zknfdeb.h"
#include "masterdata/masterdata.h"
#include "platform/db/errors.h"
#include "platform/db/table.h"
#include "platform/sys/formats.h"
#include "platform/sys/shared.h"
#include "platform/ui/application.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/edits.h"
#include "platform/ui/messages.h"

#include <QApplication>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

TInboekenMemboek2Form* InboekenMemboek2Form = nullptr;
int TInboekenMemboek2Form::VorigeKolom = 0;

using rix::data::InvoerLid;
using rix::data::Zijde;
using rix::entry::MemKolom::Aantal;
using rix::sys::Money;
using rix::ui::MessageDlg;
using rix::ui::MsgType;
namespace MemKolom = rix::entry::MemKolom;

namespace
{

rix::db::Table& hoofd()
{
    return *Hoofddatamodule->InboekenMemhoofdtabel;
}

rix::db::Table& regels()
{
    return *Hoofddatamodule->InboekenMemRegeltabel;
}

rix::data::BoekingOpslag& opslag()
{
    return Hoofddatamodule->Opslag();
}

// Runs an event filter's work through the program's exception handler.
class Filter : public QObject
{
public:
    Filter(QObject* parent, std::function<bool(QObject*, QEvent*)> f)
        : QObject(parent), f_(std::move(f))
    {
    }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        bool uit = false;
        rix::ui::guarded(o, [&] { uit = f_(o, e); });
        return uit;
    }

private:
    std::function<bool(QObject*, QEvent*)> f_;
};

QLineEdit* alleenLezen(QWidget* ouder, const char* naam, bool rechts = false)
{
    auto* e = new QLineEdit(ouder);
    e->setObjectName(QString::fromLatin1(naam));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    if (rechts)
        e->setAlignment(Qt::AlignRight);
    return e;
}

} // namespace

TInboekenMemboek2Form::TInboekenMemboek2Form(QWidget* parent)
    : rix::ui::Form(parent), controle_(*Hoofddatamodule)
{
    setWindowTitle(QStringLiteral("Inboeken memoriaal"));
    BoekingenDS = new rix::ui::DataSource(&hoofd(), this);
    RegelsDS = new rix::ui::DataSource(&regels(), this);

    // ---- header
    auto* kop = new QGridLayout;
    DagboekKodeEdit = alleenLezen(this, "DagboekKodeEdit");
    DagboekOmschrijvingEdit = alleenLezen(this, "DagboekOmschrijvingEdit");
    BoekjaarEdit = alleenLezen(this, "BoekjaarEdit");
    PeriodeEdit = alleenLezen(this, "PeriodeEdit");
    ZoekEdit = new QLineEdit(this);
    ZoekEdit->setObjectName(QStringLiteral("ZoekEdit"));
    rix::ui::setKeyFilter(ZoekEdit, rix::ui::KeyFilter::DigitsAndDot);
    kop->addWidget(new QLabel(QStringLiteral("Dagboek"), this), 0, 0);
    kop->addWidget(DagboekKodeEdit, 0, 1);
    kop->addWidget(DagboekOmschrijvingEdit, 0, 2, 1, 3);
    kop->addWidget(new QLabel(QStringLiteral("Boekjaar"), this), 1, 0);
    kop->addWidget(BoekjaarEdit, 1, 1);
    kop->addWidget(new QLabel(QStringLiteral("Periode"), this), 1, 2);
    kop->addWidget(PeriodeEdit, 1, 3);
    kop->addWidget(new QLabel(QStringLiteral("Volgnr"), this), 2, 0);
    kop->addWidget(ZoekEdit, 2, 1);
    DBNavigator1 = new rix::ui::DBNavigator(this);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    DBNavigator1->setDataSource(BoekingenDS);
    kop->addWidget(DBNavigator1, 2, 2);
    for (QLineEdit* e : {DagboekKodeEdit, BoekjaarEdit, PeriodeEdit, ZoekEdit})
        e->setMaximumWidth(90);
    DagboekOmschrijvingEdit->setMaximumWidth(300);
    kop->setColumnStretch(5, 1);

    // ---- grid
    DrawDBGrid = new rix::ui::DBGrid(this);
    DrawDBGrid->setObjectName(QStringLiteral("DrawDBGrid"));
    DrawDBGrid->setDataSource(RegelsDS);
    auto kolom = [](const char* veld, const char* titel, int breedte, bool knop = false) {
        rix::ui::Column c{QString::fromLatin1(veld), QString::fromLatin1(titel), breedte};
        c.EllipsisButton = knop;
        return c;
    };
    QList<rix::ui::Column> kolommen{kolom("Afschriftvolgnr", "Nr", 30),
                                    kolom("DatumTemp", "Datum", 76),
                                    kolom("Rekeningnummer", "Rekeningnr", 70, true),
                                    kolom("Debnr", "Debnr", 56, true),
                                    kolom("Crednr", "Crednr", 56, true),
                                    kolom("Koers", "Koers", 62),
                                    kolom("Faktnr", "Faktnr/boekst", 80, true),
                                    kolom("BtwKode", "Btwk", 36, true),
                                    kolom("DebetV", "Debet", 80),
                                    kolom("CreditV", "Credit", 80),
                                    kolom("Kostenplaats", "Kostenplaats", 70, true),
                                    kolom("BtwBedrag", "BtwBedrag", 70),
                                    kolom("Omschrijving", "Omschrijving", 200),
                                    kolom("AANTAL", "Aantal", 50)};
    kolommen[MemKolom::Nr].ReadOnly = true;
    DrawDBGrid->setColumns(kolommen);
    DrawDBGrid->OnColEnter = [this] { DrawDBGridColEnter(); };
    DrawDBGrid->OnColExit = [this] {
        VorigeKolom = DrawDBGrid->SelectedIndex();
        DrawDBGrid->viewport()->update();
    };
    DrawDBGrid->OnCellClick = [this](int k) { DrawDBGridCellClick(k); };
    DrawDBGrid->OnEditButtonClick = [this] { DrawDBGridEditButtonClick(); };
    DrawDBGrid->OnKeyDown = [this](int& key, Qt::KeyboardModifiers s) {
        DrawDBGridKeyDown(key, s);
    };
    DrawDBGrid->OnKeyPress = [this](QChar& c) { DrawDBGridKeyPress(c); };
    DrawDBGrid->OnDrawCell = [this](const rix::ui::GridRow& rij, int k, bool gekozen,
                                    rix::ui::CellColors& kleur) {
        rix::entry::RegelVulling v = rix::entry::RegelVulling::Van(
            [&rij](const QString& veld) { return QVariant(rij.text(veld)); });
        switch (rix::entry::MemCelKleur(k, v, invoerBezig())) {
        case rix::entry::CelKleur::Grid:
            return;
        case rix::entry::CelKleur::Teal:
            kleur.background = QColor(0, 128, 128);
            return;
        case rix::entry::CelKleur::LichtGeel:
            kleur.background = QColor(255, 255, 128);
            return;
        case rix::entry::CelKleur::Venster:
            break;
        }
        const bool huidig = rij.value(QStringLiteral("Afschriftvolgnr")).toInt() ==
                            rix::data::invoerStatus().HuidigeRegelnummer;
        kleur.background =
            gekozen && huidig ? QColor(189, 189, 255) : palette().color(QPalette::Base);
        kleur.font = palette().color(QPalette::Text);
    };
    DrawDBGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    PopupMenuGrid = new QMenu(this);
    PopupMenuGrid->setObjectName(QStringLiteral("PopupMenuGrid"));
    Nieuwegrootboekrekening1 = PopupMenuGrid->addAction(QStringLiteral("Nieuwe grootboekrekening"));
    Nieuwegrootboekrekening1->setObjectName(QStringLiteral("Nieuwegrootboekrekening1"));
    Leegmaken1 = PopupMenuGrid->addAction(QStringLiteral("Verwijderen"));
    Leegmaken1->setObjectName(QStringLiteral("Leegmaken1"));
    connect(DrawDBGrid, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        rix::ui::guarded(DrawDBGrid, [this] { PopupMenuGridPopup(); });
        PopupMenuGrid->popup(DrawDBGrid->viewport()->mapToGlobal(p));
    });
    connect(Nieuwegrootboekrekening1, &QAction::triggered, this,
            [this] { rix::ui::guarded(DrawDBGrid, [this] { Nieuwegrootboekrekening1Click(); }); });
    connect(Leegmaken1, &QAction::triggered, this,
            [this] { rix::ui::guarded(DrawDBGrid, [this] { Leegmaken1Click(); }); });

    // ---- totals, information, buttons
    auto* totalen = new QFormLayout;
    DebetAlignEdit = alleenLezen(this, "DebetAlignEdit", true);
    CreditAlignEdit = alleenLezen(this, "CreditAlignEdit", true);
    VerschilAlignEdit = alleenLezen(this, "VerschilAlignEdit", true);
    totalen->addRow(QStringLiteral("Debet"), DebetAlignEdit);
    totalen->addRow(QStringLiteral("Credit"), CreditAlignEdit);
    totalen->addRow(QStringLiteral("Verschil"), VerschilAlignEdit);

    InformatiePanel = new QWidget(this);
    InformatiePanel->setObjectName(QStringLiteral("InformatiePanel"));
    auto* info = new QVBoxLayout(InformatiePanel);
    auto infoLabel = [this, info](const char* naam) {
        auto* l = new QLabel(InformatiePanel);
        l->setObjectName(QString::fromLatin1(naam));
        info->addWidget(l);
        return l;
    };
    RekeningInfoLabel = infoLabel("RekeningInfoLabel");
    RelatieInfoLabel = infoLabel("RelatieInfoLabel");
    ValutaInfoLabel = infoLabel("ValutaInfoLabel");
    BtwInfoLabel = infoLabel("BtwInfoLabel");
    KostenplaatsInfoLabel = infoLabel("KostenplaatsInfoLabel");

    auto knop = [this](const char* naam, const char* tekst) {
        auto* k = new QPushButton(QString::fromUtf8(tekst), this);
        k->setObjectName(QString::fromLatin1(naam));
        k->setAutoDefault(false);
        return k;
    };
    NieuwBitBtn = knop("NieuwBitBtn", "&Nieuw");
    WijzigenBitBtn = knop("WijzigenBitBtn", "&Wijzigen");
    VerwijderenBitBtn = knop("VerwijderenBitBtn", "&Verwijderen");
    OpslaanBitBtn = knop("OpslaanBitBtn", "&Opslaan");
    OpslaanBitBtn->setToolTip(QStringLiteral("Opslaan"));
    AnnulerenBitBtn = knop("AnnulerenBitBtn", "&Annuleren");
    AnnulerenBitBtn->setToolTip(QStringLiteral("Annuleren"));
    AfsluitenBitBtn = knop("AfsluitenBitBtn", "&Afsluiten");
    auto verbind = [this](QPushButton* k, void (TInboekenMemboek2Form::*m)()) {
        connect(k, &QPushButton::clicked, this,
                [this, k, m] { rix::ui::guarded(k, [this, m] { (this->*m)(); }); });
    };
    verbind(NieuwBitBtn, &TInboekenMemboek2Form::NieuwBitBtnClick);
    verbind(WijzigenBitBtn, &TInboekenMemboek2Form::WijzigenBitBtnClick);
    verbind(VerwijderenBitBtn, &TInboekenMemboek2Form::VerwijderenBitBtnClick);
    verbind(OpslaanBitBtn, &TInboekenMemboek2Form::OpslaanBitBtnClick);
    verbind(AnnulerenBitBtn, &TInboekenMemboek2Form::AnnulerenBitBtnClick);
    verbind(AfsluitenBitBtn, &TInboekenMemboek2Form::AfsluitenBitBtnClick);

    auto* onder = new QHBoxLayout;
    onder->addWidget(InformatiePanel, 1);
    onder->addLayout(totalen);
    auto* knoppen = new QHBoxLayout;
    for (QPushButton* k : {NieuwBitBtn, WijzigenBitBtn, VerwijderenBitBtn, OpslaanBitBtn,
                           AnnulerenBitBtn, AfsluitenBitBtn})
        knoppen->addWidget(k);
    auto* hoofdLayout = new QVBoxLayout(this);
    hoofdLayout->addLayout(kop);
    hoofdLayout->addWidget(DrawDBGrid, 1);
    hoofdLayout->addLayout(onder);
    hoofdLayout->addLayout(knoppen);

    // ---- events
    connect(ZoekEdit, &QLineEdit::textChanged, this,
            [this] { rix::ui::guarded(ZoekEdit, [this] { ZoekEditChange(); }); });
    ZoekEdit->installEventFilter(new Filter(this, [this](QObject*, QEvent* e) {
        if (e->type() == QEvent::FocusOut)
            ZoekEditExit();
        return false;
    }));
    DrawDBGrid->installEventFilter(new Filter(this, [this](QObject*, QEvent* e) {
        if (e->type() == QEvent::FocusIn)
            DrawDBGridEnter();
        else if (e->type() == QEvent::FocusOut &&
                 !DrawDBGrid->isAncestorOf(QApplication::focusWidget()))
            DrawDBGridExit();
        return false;
    }));
    DrawDBGrid->viewport()->installEventFilter(new Filter(this, [this](QObject*, QEvent* e) {
        if (e->type() == QEvent::MouseButtonPress) {
            KlikInGrid = true;
            QTimer::singleShot(0, this, [this] { KlikInGrid = false; });
        }
        return false;
    }));
    connect(BoekingenDS, &rix::ui::DataSource::recordChanged, this, [this] { toonVolgnr(); });
    connect(RegelsDS, &rix::ui::DataSource::recordChanged, this, [this] { toonInformatie(); });
    connect(RegelsDS, &rix::ui::DataSource::fieldChanged, this, [this] { toonInformatie(); });
    DBNavigator1->OnClick = [this](rix::ui::DBNavigator::NavigateBtn) {
        hoofd().Refresh();
        toonVolgnr();
    };

    // ---- FormCreate
    Hoofddatamodule->RegistreerMemInvoer(this);
    if (InboekenMemboek1Form) {
        DagboekKodeEdit->setText(QString::number(InboekenMemboek1Form->GekozenDagboekkode));
        DagboekOmschrijvingEdit->setText(InboekenMemboek1Form->GekozenDagboekOmschrijving);
    }
    rix::db::Table& batch = *Hoofddatamodule->InbMemperdagboektabel;
    if (batch.Active()) {
        DagboekKodeEdit->setText(batch.FieldByName(QStringLiteral("Dagboekkode"))->AsString());
        BoekjaarEdit->setText(batch.FieldByName(QStringLiteral("Boekjaar"))->AsString());
        PeriodeEdit->setText(batch.FieldByName(QStringLiteral("Periode"))->AsString());
    }
    zetModus(false, false);
    RijGewisseld = false;
    rix::data::invoerStatus().FaktnrGewijzigd = false;
    Initbedrag();
    toonVolgnr();
    toonInformatie();
    resize(1100, 560);
}

TInboekenMemboek2Form::~TInboekenMemboek2Form()
{
    if (Hoofddatamodule)
        Hoofddatamodule->RegistreerMemInvoer(nullptr);
}

rix::db::Field* TInboekenMemboek2Form::veld(const char* naam) const
{
    return regels().FieldByName(QString::fromLatin1(naam));
}

// ---------------------------------------------------------------- totals

void TInboekenMemboek2Form::Initbedrag()
{
    rix::db::Table& r = regels();
    if (!r.Active()) {
        bedragen_.Wis();
        Berekentotaal();
        return;
    }
    r.DisableControls();
    try {
        rix::data::HerlaadRegelBedragen(r, InvoerLid::Memoriaal, bedragen_);
    } catch (...) {
        r.EnableControls();
        throw;
    }
    r.EnableControls();
    Berekentotaal();
}

void TInboekenMemboek2Form::Berekentotaal()
{
    const Money d = bedragen_.Totaal(Zijde::Crediteur);
    const Money c = bedragen_.Totaal(Zijde::Debiteur);
    CreditAlignEdit->setText(rix::entry::TotaalTekst(c));
    DebetAlignEdit->setText(rix::entry::TotaalTekst(d));
    VerschilAlignEdit->setText(rix::entry::TotaalTekst(d - c));
}

// ---------------------------------------------------------------- modes

void TInboekenMemboek2Form::zetModus(bool invoeg, bool wijzig)
{
    invoegModus_ = invoeg;
    wijzigModus_ = wijzig;
    const bool bezig = invoeg || wijzig;
    DrawDBGrid->setEditing(bezig);
    for (QPushButton* k : {NieuwBitBtn, WijzigenBitBtn, VerwijderenBitBtn, AfsluitenBitBtn})
        k->setEnabled(!bezig);
    OpslaanBitBtn->setEnabled(bezig);
    AnnulerenBitBtn->setEnabled(bezig);
    DBNavigator1->setEnabled(!bezig);
    ZoekEdit->setReadOnly(wijzig);
}

void TInboekenMemboek2Form::toonVolgnr()
{
    if (volgnrBezig_ || (ZoekEdit->hasFocus() && !invoegModus_))
        return;
    volgnrBezig_ = true;
    ZoekEdit->setText(hoofd().Active() && !hoofd().IsEmpty()
                          ? hoofd().FieldByName(QStringLiteral("Afschriftnr"))->AsString()
                          : QString());
    volgnrBezig_ = false;
}

void TInboekenMemboek2Form::toonInformatie()
{
    rix::db::Table& r = regels();
    rix::db::Database& db = *Hoofddatamodule->RixDatabase;
    if (!r.Active() || (r.IsEmpty() && r.State() == rix::db::DataSetState::Browse)) {
        for (QLabel* l : {RekeningInfoLabel, RelatieInfoLabel, ValutaInfoLabel, BtwInfoLabel,
                          KostenplaatsInfoLabel})
            l->clear();
        return;
    }
    auto waarde = [&db](const char* sql, const QVariant& sleutel) {
        return rix::entry::Gevuld(sleutel)
                   ? db.SelectValue(QString::fromLatin1(sql), {sleutel}).toString()
                   : QString();
    };
    const QVariant rek = veld("Rekeningnummer")->Value();
    RekeningInfoLabel->setText(
        rix::entry::Gevuld(rek)
            ? rek.toString() + u' ' +
                  waarde("SELECT Omschrijving FROM Grtbkrk WHERE RekeningNummer = ?", rek)
            : QString());
    const QVariant deb = veld("Debnr")->Value();
    const QVariant cred = veld("Crednr")->Value();
    RelatieInfoLabel->setText(
        rix::entry::Gevuld(deb)
            ? deb.toString() + u' ' +
                  waarde("SELECT Naam1 FROM Debprs WHERE DebiteurNummer = ?", deb)
        : rix::entry::Gevuld(cred)
            ? cred.toString() + u' ' +
                  waarde("SELECT Naam1 FROM Credprs WHERE CrediteurNummer = ?", cred)
            : QString());
    QString valuta;
    const qint64 faktnr = veld("Faktnr")->AsLargeInt();
    if (faktnr != 0) {
        rix::entry::OpenPost p = rix::entry::FaktuurOvername::Zoek(
            db, Zijde::Debiteur, veld("Debnr")->AsLargeInt(), faktnr);
        Zijde zijde = Zijde::Debiteur;
        if (!p.gevonden || !rix::entry::Gevuld(p.valKode)) {
            p = rix::entry::FaktuurOvername::Zoek(db, Zijde::Crediteur,
                                                  veld("Crednr")->AsLargeInt(), faktnr);
            zijde = Zijde::Crediteur;
        }
        if (p.gevonden && rix::entry::Gevuld(p.valKode))
            valuta = p.valKode.toString() + u' ' +
                     waarde("SELECT Omschrijving FROM valuta WHERE Kode = ?", p.valKode) + u' ' +
                     rix::sys::formatFloat(QStringLiteral("0.00000"), p.valKoers) + u' ' +
                     rix::sys::floatToStr(p.valPer);
        (void)zijde;
    }
    ValutaInfoLabel->setText(valuta);
    const QVariant btw = veld("BtwKode")->Value();
    BtwInfoLabel->setText(rix::entry::Gevuld(btw)
                              ? btw.toString() + u' ' +
                                    waarde("SELECT Omschrijving FROM Btwcd WHERE Kode = ?", btw) +
                                    u' ' + waarde("SELECT Soort FROM Btwcd WHERE Kode = ?", btw)
                              : QString());
    KostenplaatsInfoLabel->setText(
        waarde("SELECT Omschrijving FROM Kostplts WHERE Kode = ?", veld("Kostenplaats")->Value()));
}

// ---------------------------------------------------------------- buttons

void TInboekenMemboek2Form::NieuwBitBtnClick()
{
    bedragen_.Wis();
    zetModus(true, false);
    hoofd().Append();
    hoofd().Post();
    Berekentotaal();
    volgnrBezig_ = true;
    ZoekEdit->setText(hoofd().FieldByName(QStringLiteral("Afschriftnr"))->AsString());
    volgnrBezig_ = false;
    ZoekEdit->setFocus();
}

void TInboekenMemboek2Form::WijzigenBitBtnClick()
{
    if (hoofd().IsEmpty()) {
        MessageDlg(QStringLiteral("Er valt niks te wijzigen!"), MsgType::Information);
        return;
    }
    zetModus(false, true);
    if (!regels().IsEmpty())
        regels().Edit();
    bedragen_.LaatsteRegel = regels().RecordCount() + 1;
    DrawDBGrid->setFocus();
}

void TInboekenMemboek2Form::VerwijderenBitBtnClick()
{
    if (hoofd().IsEmpty()) {
        MessageDlg(QStringLiteral("Er zijn geen gegevens ingevoerd"), MsgType::Information);
        return;
    }
    const QString vraag = QStringLiteral("Weet U zeker dat u volgnr %1 wilt verwijderen ?")
                              .arg(hoofd().FieldByName(QStringLiteral("Afschriftnr"))->AsString());
    if (MessageDlg(vraag, MsgType::Information, rix::ui::Buttons::YesNo) != rix::ui::Button::Yes)
        return;
    opslag().Verwijderen(InvoerLid::Memoriaal);
    if (!hoofd().IsEmpty())
        hoofd().Last();
    Initbedrag();
    toonVolgnr();
}

void TInboekenMemboek2Form::AnnulerenBitBtnClick()
{
    opslag().Annuleren(InvoerLid::Memoriaal);
    for (rix::db::Table* t :
         {&regels(), &hoofd(), Hoofddatamodule->BowCredTable, Hoofddatamodule->BowDebTable})
        if (t->Active())
            t->Refresh();
    zetModus(false, false);
    Initbedrag();
    toonVolgnr();
}

void TInboekenMemboek2Form::AfsluitenBitBtnClick()
{
    if (InboekenMemboek1Form)
        InboekenMemboek1Form->hide();
    Hoofddatamodule->RegistreerMemInvoer(nullptr);
    afsluiten_ = true;
    close();
}

bool TInboekenMemboek2Form::FormCloseQuery()
{
    // a booking being entered or changed is saved or cancelled first
    return afsluiten_ || !invoerBezig();
}

void TInboekenMemboek2Form::FormClose(rix::ui::CloseAction& action)
{
    Hoofddatamodule->RegistreerMemInvoer(nullptr);
    action = rix::ui::CloseAction::Free;
}

void TInboekenMemboek2Form::naarRegel(int regel, int kolom)
{
    DrawDBGrid->setFocus();
    regels().SetRecNo(regel);
    DrawDBGrid->SetSelectedIndex(kolom);
}

void TInboekenMemboek2Form::OpslaanBitBtnClick()
{
    rix::ui::HourGlass wacht;
    rix::db::Table& r = regels();
    RegelsDS->UpdateRecord();
    DrawDBGrid->UpdateData();
    r.CheckBrowseMode(); // the pending line goes through the rules first
    const QString nummer = hoofd().FieldByName(QStringLiteral("Afschriftnr"))->AsString();

    auto weiger = [this](const rix::entry::ScanWeigering& w) {
        MessageDlg(w.melding, MsgType::Warning);
        naarRegel(w.regel, w.kolom);
        Initbedrag();
    };
    if (!rix::sys::StrToCurrZero(VerschilAlignEdit->text().trimmed()).isZero()) {
        MessageDlg(QStringLiteral("Het verschil tussen debet en credit moet nul zijn!"),
                   MsgType::Warning);
        DrawDBGrid->setFocus();
        DrawDBGrid->SetSelectedIndex(MemKolom::Datum);
        return;
    }
    if (r.IsEmpty()) {
        MessageDlg(QStringLiteral("Voor volgnr %1 zijn er geen regels ingevuld!").arg(nummer) +
                       rix::entry::KanNietOpslaan,
                   MsgType::Warning);
        Initbedrag();
        return;
    }
    rix::db::Database& db = *Hoofddatamodule->RixDatabase;
    if (const auto w = rix::entry::ScanRegels(r, rix::entry::MemoriaalScans(db))) {
        weiger(*w);
        return;
    }
    for (Zijde zijde : {Zijde::Crediteur, Zijde::Debiteur}) {
        const rix::entry::PassUitkomst p =
            rix::entry::ControleerFakturen(db, r, rix::entry::MemoriaalPass(zijde));
        if (!p.waarschuwing.isEmpty())
            MessageDlg(p.waarschuwing, MsgType::Warning);
        if (p.weigering) {
            weiger(*p.weigering);
            return;
        }
    }
    const bool nieuw = invoegModus_;
    QString melding;
    try {
        melding = opslag().Opslaan(InvoerLid::Memoriaal);
    } catch (const rix::db::KeyViolationError&) {
        // stored meanwhile elsewhere: nothing written, a free number is typed and saved again
        MessageDlg(QStringLiteral("Volgnr bestaat al!!! Probeer een andere volgnr."),
                   MsgType::Warning);
        ZoekEdit->setReadOnly(false);
        ZoekEdit->setFocus();
        return;
    }
    if (nieuw)
        hoofd().Last();
    zetModus(false, false);
    Initbedrag();
    toonVolgnr();
    if (!melding.isEmpty())
        MessageDlg(melding, MsgType::Error);
}

// ---------------------------------------------------------------- booking number

void TInboekenMemboek2Form::zetBoekingnummer(int nummer)
{
    // the rules carry a changed number to the booking's lines and payments in transit
    rix::db::Field* f = hoofd().FieldByName(QStringLiteral("Afschriftnr"));
    if (f->AsInteger() == nummer)
        return;
    if (hoofd().State() == rix::db::DataSetState::Browse)
        hoofd().Edit();
    f->SetAsInteger(nummer);
    hoofd().Post();
}

void TInboekenMemboek2Form::ZoekEditChange()
{
    if (volgnrBezig_)
        return;
    const std::optional<int> n = rix::sys::tryStrToInt(ZoekEdit->text().trimmed());
    if (invoegModus_) {
        if (n)
            zetBoekingnummer(*n);
        return;
    }
    if (wijzigModus_ || !n)
        return;
    volgnrBezig_ = true;
    hoofd().Locate(QStringLiteral("Afschriftnr"), QVariant(*n));
    volgnrBezig_ = false;
}

void TInboekenMemboek2Form::ZoekEditExit()
{
    if (!invoegModus_) {
        if (!wijzigModus_)
            toonVolgnr();
        return;
    }
    const QString tekst = ZoekEdit->text().trimmed();
    if (tekst.isEmpty()) {
        MessageDlg(QStringLiteral("Vul eerst een volgnr in!"), MsgType::Warning);
        ZoekEdit->setFocus();
        return;
    }
    const std::optional<int> n = rix::sys::tryStrToInt(tekst);
    if (!n)
        return;
    const int gebruikt =
        Hoofddatamodule->RixDatabase
            ->SelectValue(QStringLiteral("SELECT COUNT(*) AS n FROM Memboek WHERE "
                                         "Dagboekkode = ? AND Boekjaar = ? AND "
                                         "Periode = ? AND Afschriftnr = ?"),
                          {hoofd().FieldByName(QStringLiteral("Dagboekkode"))->Value(),
                           hoofd().FieldByName(QStringLiteral("Boekjaar"))->Value(),
                           hoofd().FieldByName(QStringLiteral("Periode"))->Value(), *n})
            .toInt();
    if (gebruikt > 0) {
        MessageDlg(QStringLiteral("Volgnr bestaat al!!! Probeer een andere volgnr."),
                   MsgType::Warning);
        ZoekEdit->setFocus();
        return;
    }
    zetBoekingnummer(*n);
}

// ---------------------------------------------------------------- grid

void TInboekenMemboek2Form::DrawDBGridEnter()
{
    if (ZoekEdit->text().trimmed().isEmpty()) {
        MessageDlg(QStringLiteral("Vul eerst een volgnr in!"), MsgType::Warning);
        ZoekEdit->setFocus();
        return;
    }
    ZoekEdit->setReadOnly(true);
    DrawDBGrid->SetSelectedIndex(MemKolom::Datum);
}

void TInboekenMemboek2Form::DrawDBGridExit()
{
    if (!invoerBezig())
        ZoekEdit->setReadOnly(false);
}

void TInboekenMemboek2Form::DrawDBGridColEnter()
{
    const int kolom = DrawDBGrid->SelectedIndex();
    if (invoerBezig() && regels().Active()) {
        rix::entry::KolomUitkomst uit;
        try {
            uit = controle_.Voer(kolom, VorigeKolom, KlikInGrid);
        } catch (...) {
            if (const auto k = controle_.KolomBijFout)
                DrawDBGrid->SetSelectedIndex(*k);
            throw;
        }
        for (const QString& m : uit.meldingen)
            MessageDlg(m, MsgType::Warning);
        if (uit.stop) {
            DrawDBGrid->SetSelectedIndex(*uit.stop);
            return;
        }
    }
    rix::db::Table& r = regels();
    if (!r.Active())
        return;
    const rix::entry::RegelVulling v = rix::entry::RegelVulling::Van(
        [&r](const QString& n) { return QVariant(r.FieldByName(n)->AsString()); });
    const int doel = rix::entry::MemNavigeer(v, kolom, VorigeKolom);
    if (doel != kolom)
        DrawDBGrid->SetSelectedIndex(doel);
}

void TInboekenMemboek2Form::DrawDBGridCellClick(int)
{
    KlikInGrid = true;
    try {
        DrawDBGridColEnter();
    } catch (...) {
        KlikInGrid = false;
        throw;
    }
    KlikInGrid = false;
}

void TInboekenMemboek2Form::DrawDBGridKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
        RijGewisseld = true;
        return;
    }
    if (key == Qt::Key_Delete && (shift & Qt::ControlModifier) && !invoerBezig()) {
        key = 0; // lines are deleted only while entering or changing
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (invoerBezig() && DrawDBGrid->SelectedIndex() == MemKolom::Datum &&
            regels().State() == rix::db::DataSetState::Browse && !regels().IsEmpty())
            regels().Edit();
        DrawDBGridColEnter();
        return;
    }
    if (RijGewisseld) {
        RijGewisseld = false;
        DrawDBGridColEnter();
    }
}

void TInboekenMemboek2Form::DrawDBGridKeyPress(QChar& key)
{
    const int kolom = DrawDBGrid->SelectedIndex();
    if (key == u'.' &&
        (kolom == MemKolom::Koers || kolom == MemKolom::DebetV || kolom == MemKolom::CreditV ||
         kolom == MemKolom::BtwBedrag || kolom == Aantal)) {
        key = u',';
        return;
    }
    if (invoerBezig() && kolom == MemKolom::Omschrijving && key != u'\b' && key != u'.') {
        const QLineEdit* e = DrawDBGrid->InplaceEditor();
        if (e && e->text().size() >= 30)
            key = QChar();
    }
}

void TInboekenMemboek2Form::DrawDBGridEditButtonClick()
{
    if (!invoerBezig())
        return;
    auto zetVeld = [this](const char* naam, const QVariant& waarde) {
        regelInEdit();
        veld(naam)->SetValue(waarde);
    };
    QString resultaat;
    switch (DrawDBGrid->SelectedIndex()) {
    case MemKolom::Rekeningnummer: {
        auto* zoek = new TZoekenGrootboekrekeningForm2(this);
        zoek->exec();
        if (zoek->Geselecteerd)
            zetVeld("Rekeningnummer", zoek->Rekeningnummer);
        return;
    }
    case MemKolom::Faktnr:
        zoekFaktuur();
        return;
    case MemKolom::BtwKode:
        ZoekenAlg(QStringLiteral("Zoeken btwkode"), QStringLiteral("Rix"),
                  QStringLiteral("Select Kode, Omschrijving From Btwcd.DB Order by omschrijving"),
                  {}, ZoekVelden{QStringLiteral("Omschrijving")}, QStringLiteral("Kode"), {},
                  ZoekVelden{QString()}, {100, 250}, false, resultaat);
        if (!resultaat.isEmpty())
            zetVeld("BtwKode", resultaat);
        return;
    case MemKolom::Kostenplaats:
        ZoekenAlg(
            QStringLiteral("Zoeken kostenplaats"), QStringLiteral("Rix"),
            QStringLiteral("Select Kode, Omschrijving From Kostplts.db Order by omschrijving"), {},
            ZoekVelden{QStringLiteral("Omschrijving")}, QStringLiteral("Kode"), {},
            ZoekVelden{QString()}, {100, 250}, false, resultaat);
        if (!resultaat.isEmpty())
            zetVeld("Kostenplaats", resultaat);
        return;
    case MemKolom::Debnr:
    case MemKolom::Crednr: {
        const bool deb = DrawDBGrid->SelectedIndex() == MemKolom::Debnr;
        if (const std::optional<int> nr =
                rix::entry::ZoekRelatie(deb ? Zijde::Debiteur : Zijde::Crediteur, this))
            zetVeld(deb ? "Debnr" : "Crednr", *nr);
        return;
    }
    default:
        return;
    }
}

void TInboekenMemboek2Form::regelInEdit()
{
    if (regels().State() == rix::db::DataSetState::Browse)
        regels().IsEmpty() ? regels().Append() : regels().Edit();
}

void TInboekenMemboek2Form::zoekFaktuur()
{
    rix::db::Database& db = *Hoofddatamodule->RixDatabase;
    auto zetRegel = [&](Zijde zijde, int relatie, int faktnr, double open, const QString& kode) {
        regelInEdit();
        const bool deb = zijde == Zijde::Debiteur;
        if (relatie != 0)
            veld(deb ? "Debnr" : "Crednr")->SetAsInteger(relatie);
        veld("Faktnr")->SetAsInteger(faktnr);
        veld(deb ? "CreditV" : "DebetV")->SetAsFloat(open);
        DrawDBGridColEnter();
        if (!kode.trimmed().isEmpty()) {
            const rix::entry::OvernameKoers k = rix::entry::FaktuurOvername::Koers(
                db, zijde,
                rix::entry::FaktuurOvername::Zoek(
                    db, zijde, veld(deb ? "Debnr" : "Crednr")->AsLargeInt(), faktnr));
            veld("Koers")->SetAsFloat(k.koers);
            veld("Per")->SetAsFloat(k.per);
        }
    };
    const bool deb = rix::entry::Gevuld(veld("Debnr")->Value());
    const bool cred = rix::entry::Gevuld(veld("Crednr")->Value());
    if (deb || cred) {
        const Zijde zijde = deb ? Zijde::Debiteur : Zijde::Crediteur;
        auto* zoek = rix::ui::createForm(ZoekenFaktuurDebiteurenForm, this);
        zoek->ZetRelatie(zijde, veld(deb ? "Debnr" : "Crednr")->AsLargeInt());
        zoek->exec();
        if (zoek->Geselecteerd)
            zetRegel(zijde, 0, zoek->GekozenFaktuurnummer, zoek->OpenstaandBedragV,
                     zoek->GekozenValutakode);
        return;
    }
    if (rix::entry::Gevuld(veld("Rekeningnummer")->Value()))
        return;
    std::unique_ptr<TZoekenFaktuurForm> zoek(new TZoekenFaktuurForm(this));
    ZoekenFaktuurForm = zoek.get();
    zoek->exec();
    ZoekenFaktuurForm = nullptr;
    if (zoek->DebiteurGeselecteerd)
        zetRegel(Zijde::Debiteur, zoek->GekozenDebiteurnummer, zoek->GekozenFaktuurnummer,
                 zoek->OpenstaandBedragV, zoek->GekozenValutakode);
    else if (zoek->CrediteurGeselecteerd)
        zetRegel(Zijde::Crediteur, zoek->GekozenCrediteurnummer, zoek->GekozenFaktuurnummer,
                 zoek->OpenstaandBedragV, zoek->GekozenValutakode);
}

void TInboekenMemboek2Form::PopupMenuGridPopup()
{
    const int kolom = DrawDBGrid->SelectedIndex();
    const bool bezig = invoerBezig();
    Nieuwegrootboekrekening1->setEnabled(bezig && kolom == MemKolom::Rekeningnummer);
    Leegmaken1->setEnabled(bezig && kolom != MemKolom::Nr && kolom != MemKolom::Datum);
}

void TInboekenMemboek2Form::Nieuwegrootboekrekening1Click()
{
    if (!invoerBezig())
        return;
    const std::optional<QString> rek = rix::entry::NieuweGrootboekrekening(this);
    if (!rek)
        return;
    regelInEdit();
    veld("Rekeningnummer")->SetAsString(*rek);
}

void TInboekenMemboek2Form::Leegmaken1Click()
{
    if (!invoerBezig())
        return;
    if (regels().State() == rix::db::DataSetState::Browse && !regels().IsEmpty())
        regels().Edit();
    const int kolom = DrawDBGrid->SelectedIndex();
    if (kolom == MemKolom::Datum || kolom == MemKolom::Nr)
        return;
    rix::db::Field* f = DrawDBGrid->SelectedField();
    if (!f)
        return;
    if (kolom == MemKolom::DebetV || kolom == MemKolom::CreditV)
        f->SetAsCurrency(Money());
    else
        f->Clear();
}

void TInboekenMemboek2Form::FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers)
{
    const bool inGrid =
        sender == DrawDBGrid || DrawDBGrid->isAncestorOf(qobject_cast<QWidget*>(sender));
    if (!invoerBezig()) {
        if (key == Qt::Key_Insert) {
            key = 0;
            NieuwBitBtnClick();
        } else if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !inGrid) {
            key = 0;
            WijzigenBitBtnClick();
        } else if ((key == Qt::Key_Up || key == Qt::Key_Down) && sender == ZoekEdit) {
            key == Qt::Key_Up ? hoofd().Prior() : hoofd().Next();
            key = 0;
        }
        return;
    }
    if (key == Qt::Key_Escape) {
        key = 0;
        if (MessageDlg(QStringLiteral("Wilt u de door u gemaakte wijzigingen annuleren ?"),
                       MsgType::Warning, rix::ui::Buttons::YesNo) == rix::ui::Button::Yes)
            AnnulerenBitBtnClick();
        return;
    }
    if (key == Qt::Key_F2 && inGrid) {
        const int k = DrawDBGrid->SelectedIndex();
        if (k == MemKolom::Rekeningnummer || k == MemKolom::Debnr || k == MemKolom::Crednr ||
            k == MemKolom::Faktnr || k == MemKolom::BtwKode) {
            key = 0;
            DrawDBGridEditButtonClick();
        }
    }
}
