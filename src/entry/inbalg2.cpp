#include "entry/inbalg2.h"

#include "data/boekingopslag.h"
#include "data/hoofddm.h"
#include "data/invoerstatus.h"
#include "dialogs/zknalg.h"
#include "entry/afbmfakt.h"
#include "entry/faktuurovername.h"
#include "entry/inbalg1.h"
#include "entry/inbalg2_regels.h"
#include "entry/stamdialogen.h"
#include "entry/zknfakt.h"
#include "entry/zknfdeb.h"
#include "masterdata/masterdata.h"
#include "platform/db/database.h"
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
#include <QStatusBar>
#include <QTimer>

TInboekenAlgemeen2Form* InboekenAlgemeen2Form = nullptr;

using rix::data::InvoerLid;
using rix::data::Zijde;
using rix::sys::Money;
using rix::ui::MessageDlg;
using rix::ui::MsgType;
namespace AlgKolom = rix::entry::AlgKolom;

namespace
{

rix::db::Table& hoofd()
{
    return *Hoofddatamodule->InboekenAlgemeenhoofdtabel;
}

rix::db::Table& regels()
{
    return *Hoofddatamodule->InboekenAlgemeenRegeltabel;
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

QLabel* label(QWidget* ouder, const char* naam)
{
    auto* l = new QLabel(ouder);
    l->setObjectName(QString::fromLatin1(naam));
    return l;
}

const QString nulTekst = QStringLiteral("0,00");

} // namespace

TInboekenAlgemeen2Form::TInboekenAlgemeen2Form(QWidget* parent)
    : rix::ui::Form(parent), controle_(*Hoofddatamodule, rix::entry::AfschriftOpzet())
{
    setWindowTitle(QStringLiteral("Inboeken ") + AlgemeenBoekNaam);
    setCloseBox(false);
    AfschriftenDS = new rix::ui::DataSource(&hoofd(), this);
    RegelsDS = new rix::ui::DataSource(&regels(), this);

    // ---- header
    auto* kop = new QGridLayout;
    DagboekKodeEdit = alleenLezen(this, "DagboekKodeEdit");
    DagboekOmschrijvingEdit = alleenLezen(this, "DagboekOmschrijvingEdit");
    BoekjaarEdit = alleenLezen(this, "BoekjaarEdit");
    PeriodeEdit = alleenLezen(this, "PeriodeEdit");
    ReknrEdit = alleenLezen(this, "ReknrEdit");
    RekOmschrijvingEdit = alleenLezen(this, "RekOmschrijvingEdit");
    auto saldo = [this](const char* naam, const char* veldnaam) {
        auto* e = new rix::ui::DBEdit(this);
        e->setObjectName(QString::fromLatin1(naam));
        e->setDataSource(AfschriftenDS);
        e->setDataField(QString::fromLatin1(veldnaam));
        e->setAlignment(Qt::AlignRight);
        rix::ui::setKeyFilter(e, rix::ui::KeyFilter::Amount);
        return e;
    };
    BeginsaldoDBEdit = saldo("BeginsaldoDBEdit", "BeginSaldo");
    EindsaldoDBEdit = saldo("EindsaldoDBEdit", "EindSaldo");
    ZoekEdit = new QLineEdit(this);
    ZoekEdit->setObjectName(QStringLiteral("ZoekEdit"));
    rix::ui::setKeyFilter(ZoekEdit, rix::ui::KeyFilter::DigitsAndDot);
    kop->addWidget(new QLabel(QStringLiteral("Dagboek"), this), 0, 0);
    kop->addWidget(DagboekKodeEdit, 0, 1);
    kop->addWidget(DagboekOmschrijvingEdit, 0, 2, 1, 2);
    kop->addWidget(new QLabel(QStringLiteral("Reknr"), this), 0, 4);
    kop->addWidget(ReknrEdit, 0, 5);
    kop->addWidget(RekOmschrijvingEdit, 0, 6);
    kop->addWidget(new QLabel(QStringLiteral("Boekjaar"), this), 1, 0);
    kop->addWidget(BoekjaarEdit, 1, 1);
    kop->addWidget(new QLabel(QStringLiteral("Periode"), this), 1, 2);
    kop->addWidget(PeriodeEdit, 1, 3);
    kop->addWidget(new QLabel(QStringLiteral("Beginsaldo"), this), 1, 4);
    kop->addWidget(BeginsaldoDBEdit, 1, 5);
    kop->addWidget(new QLabel(QStringLiteral("Volgnr"), this), 2, 0);
    kop->addWidget(ZoekEdit, 2, 1);
    DBNavigator1 = new rix::ui::DBNavigator(this);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    DBNavigator1->setDataSource(AfschriftenDS);
    kop->addWidget(DBNavigator1, 2, 2, 1, 2);
    kop->addWidget(new QLabel(QStringLiteral("Eindsaldo"), this), 2, 4);
    kop->addWidget(EindsaldoDBEdit, 2, 5);
    for (QLineEdit* e : {DagboekKodeEdit, BoekjaarEdit, PeriodeEdit, ZoekEdit, ReknrEdit})
        e->setMaximumWidth(90);
    for (QLineEdit* e : {BeginsaldoDBEdit, EindsaldoDBEdit})
        e->setMaximumWidth(120);
    kop->setColumnStretch(7, 1);

    // ---- grid
    DrawDBGrid = new rix::ui::DBGrid(this);
    DrawDBGrid->setObjectName(QStringLiteral("DrawDBGrid"));
    DrawDBGrid->setDataSource(RegelsDS);
    auto kolom = [](const char* veld, const char* titel, int breedte, bool knop = false) {
        rix::ui::Column c{QString::fromLatin1(veld), QString::fromLatin1(titel), breedte};
        c.EllipsisButton = knop;
        return c;
    };
    QList<rix::ui::Column> kolommen{kolom("Afschriftvolgnr", "Nr", 46),
                                    kolom("DatumTemp", "Datum", 76),
                                    kolom("Rekeningnummer", "Rekeningnr", 0, true),
                                    kolom("Debnr", "Debnr", 51, true),
                                    kolom("Crednr", "Crednr", 51, true),
                                    kolom("Koers", "Koers", 84),
                                    kolom("Faktnr", "Faktnr/boekst", 90, true),
                                    kolom("BtwKode", "Btwk", 49, true),
                                    kolom("OntvangstV", "Ontvangst", 81),
                                    kolom("UitGaveV", "UitGave", 81),
                                    kolom("Kostenplaats", "Kostenplaats", 90, true),
                                    kolom("BtwBedrag", "BtwBedrag", 0),
                                    kolom("Omschrijving", "Omschrijving", 200),
                                    kolom("AfbKode", "AfbKode", 0)};
    kolommen[AlgKolom::Nr].ReadOnly = true;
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
        const rix::entry::AfschriftVulling v = rix::entry::AfschriftVulling::Van(
            [&rij](const QString& veld) { return QVariant(rij.text(veld)); });
        switch (rix::entry::AlgCelKleur(k, v, invoerBezig(), KostenplaatsVerplicht)) {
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

    // ---- information and totals
    auto* info = new QFormLayout;
    RekeningInfoLabel = label(this, "RekeningInfoLabel");
    info->addRow(QStringLiteral("Rekeningnummer"), RekeningInfoLabel);
    // one row: the debtor's panel or the creditor's shows
    auto* relatieRij = new QHBoxLayout;
    auto relatiePanel = [this, relatieRij](const char* paneel, const char* naam, QLabel*& l) {
        auto* p = new QWidget(this);
        p->setObjectName(QString::fromLatin1(paneel));
        auto* lay = new QHBoxLayout(p);
        lay->setContentsMargins(0, 0, 0, 0);
        l = label(p, naam);
        lay->addWidget(l);
        relatieRij->addWidget(p);
        return p;
    };
    DebiteurPanel = relatiePanel("DebiteurPanel", "DebiteurInfoLabel", DebiteurInfoLabel);
    CrediteurPanel = relatiePanel("CrediteurPanel", "CrediteurInfoLabel", CrediteurInfoLabel);
    info->addRow(QStringLiteral("Debiteur / Crediteur"), relatieRij);
    ValutaInfoLabel = label(this, "ValutaInfoLabel");
    info->addRow(QStringLiteral("Valuta / Koers / Per"), ValutaInfoLabel);
    KostenplaatsInfoLabel = label(this, "KostenplaatsInfoLabel");
    info->addRow(QStringLiteral("Kostenplaats"), KostenplaatsInfoLabel);
    BtwInfoLabel = label(this, "BtwInfoLabel");
    info->addRow(QStringLiteral("BTW"), BtwInfoLabel);

    auto* totalen = new QFormLayout;
    OntvangstAlignEdit = alleenLezen(this, "OntvangstAlignEdit", true);
    UitgaveAlignEdit = alleenLezen(this, "UitgaveAlignEdit", true);
    VerschilAlignEdit = alleenLezen(this, "VerschilAlignEdit", true);
    EindsaldoLabel = label(this, "EindsaldoLabel");
    EindsaldoLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    EindsaldoLabel->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    totalen->addRow(QStringLiteral("Ontvangst"), OntvangstAlignEdit);
    totalen->addRow(QStringLiteral("Uitgave"), UitgaveAlignEdit);
    totalen->addRow(QStringLiteral("Verschil"), VerschilAlignEdit);
    auto* eindTitel = new QLabel(QStringLiteral("Eindsaldo"), this);
    eindTitel->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    totalen->addRow(eindTitel, EindsaldoLabel);

    // ---- buttons
    auto knop = [this](const char* naam, const char* tekst) {
        auto* k = new QPushButton(QString::fromUtf8(tekst), this);
        k->setObjectName(QString::fromLatin1(naam));
        k->setAutoDefault(false);
        return k;
    };
    InvoegenBitBtn = knop("InvoegenBitBtn", "&Nieuw");
    WijzigenBitbtn = knop("WijzigenBitbtn", "&Wijzigen");
    VerwijderenBitBtn = knop("VerwijderenBitBtn", "&Verwijderen");
    OpslaanBitBtn = knop("OpslaanBitBtn", "&Opslaan");
    OpslaanBitBtn->setToolTip(QStringLiteral("Opslaan"));
    AnnulerenBitBtn = knop("AnnulerenBitBtn", "&Annuleren");
    AnnulerenBitBtn->setToolTip(QStringLiteral("Annuleren"));
    AfsluitenBitBtn = knop("AfsluitenBitBtn", "&Afsluiten");
    auto verbind = [this](QPushButton* k, void (TInboekenAlgemeen2Form::*m)()) {
        connect(k, &QPushButton::clicked, this,
                [this, k, m] { rix::ui::guarded(k, [this, m] { (this->*m)(); }); });
    };
    verbind(InvoegenBitBtn, &TInboekenAlgemeen2Form::InvoegenBitBtnClick);
    verbind(WijzigenBitbtn, &TInboekenAlgemeen2Form::WijzigenBitbtnClick);
    verbind(VerwijderenBitBtn, &TInboekenAlgemeen2Form::VerwijderenBitBtnClick);
    verbind(OpslaanBitBtn, &TInboekenAlgemeen2Form::OpslaanBitBtnClick);
    verbind(AnnulerenBitBtn, &TInboekenAlgemeen2Form::AnnulerenBitBtnClick);
    verbind(AfsluitenBitBtn, &TInboekenAlgemeen2Form::AfsluitenBitBtnClick);

    auto* onder = new QHBoxLayout;
    onder->addLayout(info, 1);
    onder->addLayout(totalen);
    auto* knoppen = new QHBoxLayout;
    for (QPushButton* k : {InvoegenBitBtn, WijzigenBitbtn, VerwijderenBitBtn, OpslaanBitBtn,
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
    EindsaldoDBEdit->installEventFilter(new Filter(this, [this](QObject*, QEvent* e) {
        if (e->type() == QEvent::FocusIn)
            DrawDBGrid->SetSelectedIndex(AlgKolom::Datum);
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
    connect(AfschriftenDS, &rix::ui::DataSource::recordChanged, this, [this] {
        toonVolgnr();
        toonSaldi();
    });
    connect(AfschriftenDS, &rix::ui::DataSource::fieldChanged, this, [this] { toonSaldi(); });
    connect(RegelsDS, &rix::ui::DataSource::recordChanged, this, [this] { toonInformatie(); });
    connect(RegelsDS, &rix::ui::DataSource::fieldChanged, this, [this] { toonInformatie(); });
    connect(BeginsaldoDBEdit, &QLineEdit::textEdited, this,
            [this] { rix::ui::guarded(BeginsaldoDBEdit, [this] { Berekentotaal(); }); });
    DBNavigator1->OnClick = [this](rix::ui::DBNavigator::NavigateBtn) {
        hoofd().Refresh();
        toonVolgnr();
    };

    // ---- FormCreate
    Hoofddatamodule->RegistreerAlgemeenInvoer(this);
    rix::db::Database& db = *Hoofddatamodule->RixDatabase;
    if (InboekenAlgemeen1Form) {
        DagboekKodeEdit->setText(QString::number(InboekenAlgemeen1Form->GekozenDagboekkode));
        DagboekOmschrijvingEdit->setText(InboekenAlgemeen1Form->GekozenDagboekOmschrijving);
    }
    rix::db::Table& periode = *Hoofddatamodule->InbAlgemeenperdagboektabel;
    if (periode.Active() && !periode.IsEmpty()) {
        DagboekKodeEdit->setText(periode.FieldByName(QStringLiteral("Dagboekkode"))->AsString());
        BoekjaarEdit->setText(periode.FieldByName(QStringLiteral("Boekjaar"))->AsString());
        PeriodeEdit->setText(periode.FieldByName(QStringLiteral("Periode"))->AsString());
        const QString rek = rix::entry::DagboekRekening(
            db, periode.FieldByName(QStringLiteral("Dagboekkode"))->AsInteger());
        ReknrEdit->setText(rek);
        if (!rek.isEmpty())
            RekOmschrijvingEdit->setText(
                db.SelectValue(
                      QStringLiteral("SELECT Omschrijving FROM Grtbkrk WHERE RekeningNummer = ?"),
                      {rek})
                    .toString());
    }
    zetModus(false, false);
    RijGewisseld = false;
    rix::data::invoerStatus().FaktnrGewijzigd = false;
    Initbedrag();
    toonVolgnr();
    toonInformatie();
    resize(1150, 600);
}

TInboekenAlgemeen2Form::~TInboekenAlgemeen2Form()
{
    if (Hoofddatamodule)
        Hoofddatamodule->RegistreerAlgemeenInvoer(nullptr);
}

rix::db::Field* TInboekenAlgemeen2Form::veld(const char* naam) const
{
    return regels().FieldByName(QString::fromLatin1(naam));
}

// ---------------------------------------------------------------- totals

void TInboekenAlgemeen2Form::Initbedrag()
{
    rix::db::Table& r = regels();
    if (!r.Active()) {
        bedragen_.Wis();
        Berekentotaal();
        return;
    }
    r.DisableControls();
    try {
        rix::data::HerlaadRegelBedragen(r, InvoerLid::Algemeen, bedragen_);
    } catch (...) {
        r.EnableControls();
        throw;
    }
    r.EnableControls();
    Berekentotaal();
}

void TInboekenAlgemeen2Form::Berekentotaal()
{
    const Money ontvangst = bedragen_.Totaal(Zijde::Debiteur);
    const Money uitgave = bedragen_.Totaal(Zijde::Crediteur);
    const Money verschil = ontvangst - uitgave;
    OntvangstAlignEdit->setText(rix::entry::TotaalTekst(ontvangst));
    UitgaveAlignEdit->setText(rix::entry::TotaalTekst(uitgave));
    VerschilAlignEdit->setText(rix::entry::TotaalTekst(verschil));
    const QString begin = BeginsaldoDBEdit->text().trimmed();
    EindsaldoLabel->setText(
        begin.isEmpty() ? nulTekst
                        : rix::entry::TotaalTekst(rix::sys::StrToCurrZero(begin) + verschil));
}

void TInboekenAlgemeen2Form::ClearAlignEdits()
{
    for (QLineEdit* e : {OntvangstAlignEdit, UitgaveAlignEdit, VerschilAlignEdit})
        e->setText(nulTekst);
    EindsaldoLabel->setText(nulTekst);
}

void TInboekenAlgemeen2Form::toonSaldi()
{
    if (!saldoBezig_)
        Berekentotaal();
}

// ---------------------------------------------------------------- modes

void TInboekenAlgemeen2Form::GridAAn()
{
    DrawDBGrid->setEditing(true);
}

void TInboekenAlgemeen2Form::GridUit()
{
    DrawDBGrid->setEditing(false);
}

void TInboekenAlgemeen2Form::zetModus(bool invoeg, bool wijzig)
{
    invoegModus_ = invoeg;
    wijzigModus_ = wijzig;
    const bool bezig = invoeg || wijzig;
    bezig ? GridAAn() : GridUit();
    for (QPushButton* k : {InvoegenBitBtn, WijzigenBitbtn, VerwijderenBitBtn, AfsluitenBitBtn})
        k->setEnabled(!bezig);
    OpslaanBitBtn->setEnabled(bezig);
    AnnulerenBitBtn->setEnabled(bezig);
    DBNavigator1->setEnabled(!bezig);
    BeginsaldoDBEdit->setReadOnly(!bezig);
    EindsaldoDBEdit->setReadOnly(!bezig);
    ZoekEdit->setReadOnly(wijzig);
}

void TInboekenAlgemeen2Form::toonVolgnr()
{
    if (volgnrBezig_ || (ZoekEdit->hasFocus() && !invoegModus_))
        return;
    volgnrBezig_ = true;
    ZoekEdit->setText(hoofd().Active() && !hoofd().IsEmpty()
                          ? hoofd().FieldByName(QStringLiteral("Afschriftnr"))->AsString()
                          : QString());
    volgnrBezig_ = false;
}

void TInboekenAlgemeen2Form::toonInformatie()
{
    rix::db::Table& r = regels();
    rix::db::Database& db = *Hoofddatamodule->RixDatabase;
    const QList<QLabel*> labels{RekeningInfoLabel, DebiteurInfoLabel, CrediteurInfoLabel,
                                ValutaInfoLabel,   BtwInfoLabel,      KostenplaatsInfoLabel};
    if (!r.Active() || (r.IsEmpty() && r.State() == rix::db::DataSetState::Browse)) {
        for (QLabel* l : labels)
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
    // one of the two relation panels shows: the debtor's when the line has a known debtor
    const QVariant deb = veld("Debnr")->Value();
    const QVariant cred = veld("Crednr")->Value();
    const QString debNaam = waarde("SELECT Naam1 FROM Debprs WHERE DebiteurNummer = ?", deb);
    const QString credNaam = waarde("SELECT Naam1 FROM Credprs WHERE CrediteurNummer = ?", cred);
    const bool debBekend = rix::entry::Gevuld(deb) &&
                           db.SelectValue(QStringLiteral("SELECT COUNT(*) AS n FROM Debprs WHERE "
                                                         "DebiteurNummer = ?"),
                                          {deb})
                                   .toInt() > 0;
    DebiteurInfoLabel->setText(debBekend ? deb.toString() + u' ' + debNaam : QString());
    CrediteurInfoLabel->setText(rix::entry::Gevuld(cred) ? cred.toString() + u' ' + credNaam
                                                         : QString());
    DebiteurPanel->setVisible(debBekend || !rix::entry::Gevuld(cred));
    CrediteurPanel->setVisible(!DebiteurPanel->isVisibleTo(this));

    QString valuta;
    const qint64 faktnr = veld("Faktnr")->AsLargeInt();
    if (faktnr != 0) {
        const Zijde zijde = debBekend ? Zijde::Debiteur : Zijde::Crediteur;
        const rix::entry::OpenPost p = rix::entry::FaktuurOvername::Zoek(
            db, zijde, veld(debBekend ? "Debnr" : "Crednr")->AsLargeInt(), faktnr);
        if (p.gevonden && rix::entry::Gevuld(p.valKode))
            valuta = p.valKode.toString() + u' ' +
                     waarde("SELECT Omschrijving FROM valuta WHERE Kode = ?", p.valKode) + u' ' +
                     rix::sys::formatFloat(QStringLiteral("0.00000"), p.valKoers) + u' ' +
                     rix::sys::formatFloat(QStringLiteral("0.00000"), p.valPer);
    }
    ValutaInfoLabel->setText(valuta);
    const QVariant btw = veld("BtwKode")->Value();
    BtwInfoLabel->setText(rix::entry::Gevuld(btw)
                              ? btw.toString() + u' ' +
                                    waarde("SELECT Soort FROM Btwcd WHERE Kode = ?", btw) + u' ' +
                                    waarde("SELECT Omschrijving FROM Btwcd WHERE Kode = ?", btw)
                              : QString());
    KostenplaatsInfoLabel->setText(
        waarde("SELECT Omschrijving FROM Kostplts WHERE Kode = ?", veld("Kostenplaats")->Value()));
}

// ---------------------------------------------------------------- buttons

void TInboekenAlgemeen2Form::InvoegenBitBtnClick()
{
    bedragen_.Wis();
    zetModus(true, false);
    saldoBezig_ = true;
    try {
        hoofd().Append();
        const rix::entry::AfschriftSleutel sleutel{
            hoofd().FieldByName(QStringLiteral("Dagboekkode"))->AsInteger(),
            hoofd().FieldByName(QStringLiteral("Boekjaar"))->AsInteger(),
            hoofd().FieldByName(QStringLiteral("Periode"))->AsInteger(),
            hoofd().FieldByName(QStringLiteral("Afschriftnr"))->AsInteger()};
        hoofd()
            .FieldByName(QStringLiteral("BeginSaldo"))
            ->SetAsCurrency(rix::entry::BeginSaldoVoorstel(*Hoofddatamodule->RixDatabase,
                                                           hoofd().TableName(), sleutel));
        hoofd().Post();
    } catch (...) {
        saldoBezig_ = false;
        throw;
    }
    saldoBezig_ = false;
    ClearAlignEdits();
    volgnrBezig_ = true;
    ZoekEdit->setText(hoofd().FieldByName(QStringLiteral("Afschriftnr"))->AsString());
    volgnrBezig_ = false;
    ZoekEdit->setFocus();
}

void TInboekenAlgemeen2Form::WijzigenBitbtnClick()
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

void TInboekenAlgemeen2Form::VerwijderenBitBtnClick()
{
    if (hoofd().IsEmpty()) {
        MessageDlg(QStringLiteral("Er zijn geen gegevens ingevoerd"), MsgType::Information);
        return;
    }
    const QString vraag = QStringLiteral("Weet U zeker dat u volgnr %1 wilt verwijderen ?")
                              .arg(hoofd().FieldByName(QStringLiteral("Afschriftnr"))->AsString());
    if (MessageDlg(vraag, MsgType::Information, rix::ui::Buttons::YesNo) != rix::ui::Button::Yes)
        return;
    opslag().Verwijderen(InvoerLid::Algemeen);
    if (!hoofd().IsEmpty())
        hoofd().Last();
    Initbedrag();
    toonVolgnr();
    if (hoofd().IsEmpty())
        ClearAlignEdits();
}

void TInboekenAlgemeen2Form::AnnulerenBitBtnClick()
{
    opslag().Annuleren(InvoerLid::Algemeen);
    for (rix::db::Table* t :
         {&regels(), &hoofd(), Hoofddatamodule->BowCredTable, Hoofddatamodule->BowDebTable})
        if (t->Active())
            t->Refresh();
    zetModus(false, false);
    Initbedrag();
    toonVolgnr();
    if (hoofd().IsEmpty())
        ClearAlignEdits();
}

void TInboekenAlgemeen2Form::AfsluitenBitBtnClick()
{
    if (InboekenAlgemeen1Form)
        InboekenAlgemeen1Form->hide();
    Hoofddatamodule->RegistreerAlgemeenInvoer(nullptr);
    afsluiten_ = true;
    close();
}

bool TInboekenAlgemeen2Form::FormCloseQuery()
{
    // a statement being entered or changed is saved or cancelled first
    return afsluiten_ || !invoerBezig();
}

void TInboekenAlgemeen2Form::FormClose(rix::ui::CloseAction& action)
{
    Hoofddatamodule->RegistreerAlgemeenInvoer(nullptr);
    action = rix::ui::CloseAction::Free;
}

void TInboekenAlgemeen2Form::naarRegel(int regel, int kolom)
{
    DrawDBGrid->setFocus();
    regels().SetRecNo(regel);
    DrawDBGrid->SetSelectedIndex(kolom);
}

void TInboekenAlgemeen2Form::OpslaanBitBtnClick()
{
    rix::ui::HourGlass wacht;
    rix::db::Table& r = regels();
    RegelsDS->UpdateRecord();
    AfschriftenDS->UpdateRecord();
    DrawDBGrid->UpdateData();
    r.CheckBrowseMode(); // the pending line goes through the rules first
    hoofd().CheckBrowseMode();
    const QString nummer = hoofd().FieldByName(QStringLiteral("Afschriftnr"))->AsString();

    // the closing balance typed against the one the lines give
    const Money begin = rix::data::Bedrag(*hoofd().FieldByName(QStringLiteral("BeginSaldo")));
    const Money eind = rix::data::Bedrag(*hoofd().FieldByName(QStringLiteral("EindSaldo")));
    const Money berekend = begin + rix::sys::StrToCurrZero(VerschilAlignEdit->text().trimmed());
    if (eind != berekend) {
        if (MessageDlg(QStringLiteral("Eindsaldo komt niet overeen met ingave !\rAanpassen?"),
                       MsgType::Warning, rix::ui::Buttons::OKCancel) != rix::ui::Button::OK) {
            DrawDBGrid->setFocus();
            DrawDBGrid->SetSelectedIndex(AlgKolom::Datum);
            return;
        }
        hoofd().Edit();
        hoofd().FieldByName(QStringLiteral("EindSaldo"))->SetAsCurrency(berekend);
        hoofd().Post();
    }
    if (r.IsEmpty()) {
        MessageDlg(QStringLiteral("Voor volgnr %1 zijn er geen regels ingevuld!").arg(nummer) +
                       rix::entry::KanNietOpslaan,
                   MsgType::Warning);
        Initbedrag();
        return;
    }
    auto weiger = [this](const rix::entry::ScanWeigering& w) {
        MessageDlg(w.melding, MsgType::Warning);
        naarRegel(w.regel, w.kolom);
        Initbedrag();
    };
    rix::db::Database& db = *Hoofddatamodule->RixDatabase;
    if (const auto w = rix::entry::ScanRegels(r, rix::entry::AfschriftScans(db))) {
        weiger(*w);
        return;
    }
    for (Zijde zijde : {Zijde::Crediteur, Zijde::Debiteur}) {
        const rix::entry::PassUitkomst p =
            rix::entry::ControleerFakturen(db, r, rix::entry::AfschriftPass(zijde));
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
        melding = opslag().Opslaan(InvoerLid::Algemeen);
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

// ---------------------------------------------------------------- statement number

void TInboekenAlgemeen2Form::zetAfschriftnummer(int nummer)
{
    // the rules carry a changed number to the statement's lines and payments in transit
    rix::db::Field* f = hoofd().FieldByName(QStringLiteral("Afschriftnr"));
    if (f->AsInteger() == nummer)
        return;
    if (hoofd().State() == rix::db::DataSetState::Browse)
        hoofd().Edit();
    f->SetAsInteger(nummer);
    hoofd().Post();
}

void TInboekenAlgemeen2Form::ZoekEditChange()
{
    if (volgnrBezig_)
        return;
    const std::optional<int> n = rix::sys::tryStrToInt(ZoekEdit->text().trimmed());
    if (invoegModus_) {
        if (n)
            zetAfschriftnummer(*n);
        return;
    }
    if (wijzigModus_ || !n)
        return;
    volgnrBezig_ = true;
    hoofd().Locate(QStringLiteral("Afschriftnr"), QVariant(*n));
    volgnrBezig_ = false;
}

void TInboekenAlgemeen2Form::ZoekEditExit()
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
    // the table name is the table set's
    const int gebruikt =
        Hoofddatamodule->RixDatabase
            ->SelectValue(QStringLiteral("SELECT COUNT(*) AS n FROM %1 WHERE Dagboekkode = ? "
                                         "AND Boekjaar = ? AND Periode = ? AND Afschriftnr = ?")
                              .arg(rix::db::Database::sqlTableName(hoofd().TableName())),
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
    zetAfschriftnummer(*n);
}

// ---------------------------------------------------------------- grid

void TInboekenAlgemeen2Form::DrawDBGridEnter()
{
    if (ZoekEdit->text().trimmed().isEmpty()) {
        MessageDlg(QStringLiteral("Vul eerst een volgnr in!"), MsgType::Warning);
        ZoekEdit->setFocus();
        return;
    }
    ZoekEdit->setReadOnly(true);
}

void TInboekenAlgemeen2Form::DrawDBGridExit()
{
    if (!invoerBezig())
        ZoekEdit->setReadOnly(false);
}

void TInboekenAlgemeen2Form::DrawDBGridColEnter()
{
    const int kolom = DrawDBGrid->SelectedIndex();
    rix::db::Table& r = regels();
    if (invoerBezig() && r.Active()) {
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
    if (!r.Active())
        return;
    const rix::entry::AfschriftVulling v = rix::entry::AfschriftVulling::Van(
        [&r](const QString& n) { return QVariant(r.FieldByName(n)->AsString()); });
    const bool laatste =
        r.IsEmpty() || r.RecNo() >= r.RecordCount() || r.State() == rix::db::DataSetState::Insert;
    const rix::entry::Sprong s =
        rix::entry::AlgNavigeer(v, kolom, VorigeKolom, KostenplaatsVerplicht, laatste);
    if (s.nieuweRegel) {
        if (invoerBezig()) {
            r.CheckBrowseMode();
            r.Append();
        }
    } else if (s.volgendeRegel) {
        r.CheckBrowseMode();
        r.Next();
    }
    if (s.kolom != kolom)
        DrawDBGrid->SetSelectedIndex(s.kolom);
}

void TInboekenAlgemeen2Form::DrawDBGridCellClick(int)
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

void TInboekenAlgemeen2Form::DrawDBGridKeyDown(int& key, Qt::KeyboardModifiers shift)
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
        if (invoerBezig() && DrawDBGrid->SelectedIndex() == AlgKolom::Datum &&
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

void TInboekenAlgemeen2Form::DrawDBGridKeyPress(QChar& key)
{
    const int kolom = DrawDBGrid->SelectedIndex();
    if (key == u'.' && (kolom == AlgKolom::Koers || kolom == AlgKolom::OntvangstV ||
                        kolom == AlgKolom::UitGaveV || kolom == AlgKolom::BtwBedrag)) {
        key = u',';
        return;
    }
    if (invoerBezig() && kolom == AlgKolom::Omschrijving && key != u'\b' && key != u'.') {
        const QLineEdit* e = DrawDBGrid->InplaceEditor();
        if (e && e->text().size() > 29)
            key = QChar();
    }
}

void TInboekenAlgemeen2Form::regelInEdit()
{
    if (regels().State() == rix::db::DataSetState::Browse)
        regels().IsEmpty() ? regels().Append() : regels().Edit();
}

void TInboekenAlgemeen2Form::DrawDBGridEditButtonClick()
{
    if (!invoerBezig())
        return;
    auto zetVeld = [this](const char* naam, const QVariant& waarde) {
        regelInEdit();
        veld(naam)->SetValue(waarde);
        DrawDBGridColEnter();
    };
    QString resultaat;
    switch (DrawDBGrid->SelectedIndex()) {
    case AlgKolom::Rekeningnummer: {
        auto* zoek = new TZoekenGrootboekrekeningForm2(this);
        zoek->exec();
        if (zoek->Geselecteerd)
            zetVeld("Rekeningnummer", zoek->Rekeningnummer);
        return;
    }
    case AlgKolom::Faktnr:
        zoekFaktuur();
        return;
    case AlgKolom::BtwKode:
        ZoekenAlg(QStringLiteral("Zoeken btwkode"), QStringLiteral("Rix"),
                  QStringLiteral("Select Kode, Omschrijving From Btwcd.DB Order by omschrijving"),
                  {}, ZoekVelden{QStringLiteral("Omschrijving")}, QStringLiteral("Kode"),
                  DrawDBGrid->SelectedField() ? DrawDBGrid->SelectedField()->AsString() : QString(),
                  ZoekVelden{QString()}, {100, 250}, false, resultaat);
        if (!resultaat.isEmpty())
            zetVeld("BtwKode", resultaat);
        return;
    case AlgKolom::Kostenplaats:
        ZoekenAlg(
            QStringLiteral("Zoeken kostenplaats"), QStringLiteral("Rix"),
            QStringLiteral("Select Kode, Omschrijving From Kostplts.db Order by omschrijving"), {},
            ZoekVelden{QStringLiteral("Omschrijving")}, QStringLiteral("Kode"),
            DrawDBGrid->SelectedField() ? DrawDBGrid->SelectedField()->AsString() : QString(),
            ZoekVelden{QString()}, {100, 250}, false, resultaat);
        if (!resultaat.isEmpty())
            zetVeld("Kostenplaats", resultaat);
        return;
    case AlgKolom::Debnr:
    case AlgKolom::Crednr: {
        const bool deb = DrawDBGrid->SelectedIndex() == AlgKolom::Debnr;
        if (const std::optional<int> nr =
                rix::entry::ZoekRelatie(deb ? Zijde::Debiteur : Zijde::Crediteur, this))
            zetVeld(deb ? "Debnr" : "Crednr", *nr);
        return;
    }
    default:
        return;
    }
}

void TInboekenAlgemeen2Form::zoekFaktuur()
{
    rix::db::Database& db = *Hoofddatamodule->RixDatabase;
    auto zetRegel = [&](Zijde zijde, int relatie, int faktnr, double open, const QString& kode) {
        regelInEdit();
        const bool deb = zijde == Zijde::Debiteur;
        if (relatie != 0)
            veld(deb ? "Debnr" : "Crednr")->SetAsInteger(relatie);
        veld("Faktnr")->SetAsInteger(faktnr);
        veld(deb ? "OntvangstV" : "UitGaveV")->SetAsFloat(open);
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

void TInboekenAlgemeen2Form::PopupMenuGridPopup()
{
    const int kolom = DrawDBGrid->SelectedIndex();
    const bool bezig = invoerBezig();
    Nieuwegrootboekrekening1->setEnabled(bezig && kolom == AlgKolom::Rekeningnummer);
    Leegmaken1->setEnabled(bezig && kolom != AlgKolom::Nr && kolom != AlgKolom::Datum);
}

void TInboekenAlgemeen2Form::Nieuwegrootboekrekening1Click()
{
    if (!invoerBezig())
        return;
    const std::optional<QString> rek = rix::entry::NieuweGrootboekrekening(this);
    if (!rek)
        return;
    regelInEdit();
    veld("Rekeningnummer")->SetAsString(*rek);
}

void TInboekenAlgemeen2Form::Leegmaken1Click()
{
    if (!invoerBezig())
        return;
    const int kolom = DrawDBGrid->SelectedIndex();
    if (kolom == AlgKolom::Datum || kolom == AlgKolom::Nr)
        return;
    regelInEdit();
    rix::db::Field* f = DrawDBGrid->SelectedField();
    if (!f)
        return;
    if (kolom == AlgKolom::OntvangstV || kolom == AlgKolom::UitGaveV)
        f->SetAsCurrency(Money());
    else
        f->Clear();
}

// ---------------------------------------------------------------- several invoices (F4)

void TInboekenAlgemeen2Form::VerwerkAfboekenMeerdereFakturen()
{
    if (!invoerBezig() || DrawDBGrid->SelectedIndex() != AlgKolom::Faktnr)
        return;
    rix::db::Table& r = regels();
    if (!r.Active())
        return;
    const bool deb = rix::entry::Gevuld(veld("Debnr")->Value());
    if (!deb && !rix::entry::Gevuld(veld("Crednr")->Value()))
        return;
    const Zijde zijde = deb ? Zijde::Debiteur : Zijde::Crediteur;
    rix::db::Database& db = *Hoofddatamodule->RixDatabase;
    // the relation the information panel shows: 0 when it is not known
    const qint64 getypt = veld(deb ? "Debnr" : "Crednr")->AsLargeInt();
    const QVariant naam =
        db.SelectValue(deb ? QStringLiteral("SELECT Naam1 FROM Debprs WHERE DebiteurNummer = ?")
                           : QStringLiteral("SELECT Naam1 FROM Credprs WHERE CrediteurNummer = ?"),
                       {getypt});
    const int nummer = naam.isValid() ? int(getypt) : 0;

    QList<rix::entry::GekozenFaktuur> gekozen;
    {
        std::optional<rix::ui::HourGlass> wacht(std::in_place);
        auto* afb = rix::ui::createForm(AfboekenmeerderefakturenForm, this);
        afb->VulOpenstaandePosten(deb ? 0 : 1, nummer);
        afb->RelatieSoort = deb ? 0 : 1;
        afb->ZetStatus(deb ? QStringLiteral("Debiteur") : QStringLiteral("Crediteur"),
                       QStringLiteral("%1  %2").arg(nummer).arg(naam.toString()));
        wacht.reset();
        afb->exec();
        if (!afb->Bevestigd) {
            GekozenFakturen.clear();
            return;
        }
        gekozen = GekozenFakturen;
        GekozenFakturen.clear();
    }

    rix::ui::HourGlass wacht;
    const int huidig = std::max(r.RecNo(), 1);
    r.DisableControls();
    auto herstel = [&] {
        r.EnableControls();
        if (!r.IsEmpty())
            r.SetRecNo(std::min(huidig, r.RecordCount()));
    };
    try {
        for (int i = 0; i < gekozen.size(); ++i) {
            const rix::entry::GekozenFaktuur& g = gekozen[i];
            if (i == 0) {
                regelInEdit();
            } else {
                r.CheckBrowseMode();
                r.Append(); // numbered after the last line by the rules
            }
            veld(deb ? "Debnr" : "Crednr")->SetAsInteger(g.nummer);
            veld("Faktnr")->SetAsInteger(g.faktnr);
            veld("Koers")->SetAsFloat(g.valutakoers);
            veld("Per")->SetAsFloat(g.valutaPer);
            veld(deb ? "OntvangstV" : "UitGaveV")->SetAsCurrency(g.betaling);
            r.Post();
        }
    } catch (...) {
        if (r.State() != rix::db::DataSetState::Browse)
            r.Cancel();
        herstel();
        rix::data::invoerStatus().FaktnrGewijzigd = false;
        throw;
    }
    herstel();
    rix::data::invoerStatus().FaktnrGewijzigd = false;
    (void)zijde;
    Initbedrag();
}

void TInboekenAlgemeen2Form::FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers)
{
    const bool inGrid =
        sender == DrawDBGrid || DrawDBGrid->isAncestorOf(qobject_cast<QWidget*>(sender));
    if (!invoerBezig()) {
        if (key == Qt::Key_Insert) {
            key = 0;
            InvoegenBitBtnClick();
        } else if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !inGrid) {
            key = 0;
            WijzigenBitbtnClick();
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
    if (key == Qt::Key_F4 && inGrid) {
        key = 0;
        VerwerkAfboekenMeerdereFakturen();
        return;
    }
    if (key == Qt::Key_F2 && inGrid) {
        const int k = DrawDBGrid->SelectedIndex();
        if (k == AlgKolom::Rekeningnummer || k == AlgKolom::Debnr || k == AlgKolom::Crednr ||
            k == AlgKolom::Faktnr || k == AlgKolom::BtwKode || k == AlgKolom::Kostenplaats) {
            key = 0;
            DrawDBGridEditButtonClick();
        }
    }
}
