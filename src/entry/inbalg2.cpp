/*
 * Edits bank, cash and giro statements: a header row with an opening and a closing balance, and a
 * grid of receipt and expense lines. The base class runs the entry; this class gives it an options
 * record and overrides that pass the current line to the rule functions for jumps and colours.
 * Record and field events lead to Berekentotaal, which derives the closing balance from the
 * opening one and the lines, and eersteControle compares that result with the stored closing
 * balance. F4 in the invoice column turns the invoices ticked in a second form into lines.
 */
#include "entry/inbalg2.h"

#include "data/hoofddm.h"
#include "data/invoerstatus.h"
#include "entry/afbmfakt.h"
#include "entry/inbalg1.h"
#include "entry/inbalg2_regels.h"
#include "platform/db/database.h"
#include "platform/db/table.h"
#include "platform/sys/formats.h"
#include "platform/sys/shared.h"
#include "platform/ui/application.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/edits.h"
#include "platform/ui/messages.h"

#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

using namespace rix::entry;

TInboekenAlgemeen2Form* InboekenAlgemeen2Form = nullptr;

using rix::data::Zijde;
using rix::sys::Money;
using rix::ui::MessageDlg;
using rix::ui::MsgType;
namespace AlgKolom = rix::entry::AlgKolom;

namespace
{

RegelInvoerOpzet afschrift()
{
    const auto kolom = [](const char* veld, const char* titel, int breedte, bool knop = false) {
        return TInboekenRegel2Form::gridKolom(veld, titel, breedte, knop);
    };
    // The position in kolommen is the column number used elsewhere: OntvangstV stands at index 8,
    // UitGaveV at 9 and AfbKode at 13, as in AlgKolom. Inserting or moving a column here means
    // changing those constants too. The three totaal lists also belong together by position:
    // receipts with debtors first, expenses with creditors second.
    RegelInvoerOpzet o{
        .kolomOpzet = rix::entry::AfschriftOpzet(),
        .caption = QStringLiteral("Inboeken ") + AlgemeenBoekNaam,
        .kolommen = {kolom("Afschriftvolgnr", "Nr", 46), kolom("DatumTemp", "Datum", 84),
                     kolom("Rekeningnummer", "Rekeningnr", 0, true),
                     kolom("Debnr", "Debnr", 51, true), kolom("Crednr", "Crednr", 51, true),
                     kolom("Koers", "Koers", 84), kolom("Faktnr", "Faktnr/boekst", 90, true),
                     kolom("BtwKode", "Btwk", 49, true), kolom("OntvangstV", "Ontvangst", 81),
                     kolom("UitGaveV", "UitGave", 81),
                     kolom("Kostenplaats", "Kostenplaats", 90, true),
                     kolom("BtwBedrag", "BtwBedrag", 0), kolom("Omschrijving", "Omschrijving", 200),
                     kolom("AfbKode", "AfbKode", 0)},
        .kommaKolommen = {AlgKolom::Koers, AlgKolom::OntvangstV, AlgKolom::UitGaveV,
                          AlgKolom::BtwBedrag},
        .nieuwNaam = "InvoegenBitBtn",
        .wijzigNaam = "WijzigenBitbtn",
        .totaalNaam = {"OntvangstAlignEdit", "UitgaveAlignEdit"},
        .totaalTitel = {"Ontvangst", "Uitgave"},
        .totaalZijde = {Zijde::Debiteur, Zijde::Crediteur},
        .kostenplaatsZoekenMetF2 = true,
        .zoekenMetCelTekst = true,
        .controleNaZoeken = true,
        .btwSoortVoorOmschrijving = true,
        .volgnrLeegGewoon = true,
        .scans = rix::entry::AfschriftScans,
        .pass = rix::entry::AfschriftPass};
    o.kolommen[AlgKolom::Nr].ReadOnly = true;
    return o;
}

const QString nulTekst = QStringLiteral("0,00");

} // namespace

TInboekenAlgemeen2Form::TInboekenAlgemeen2Form(QWidget* parent)
    : TInboekenRegel2Form(afschrift(), InboekenAlgemeen1Form, nullptr, parent)
{
    setCloseBox(false);
    InvoegenBitBtn = nieuwKnop();
    WijzigenBitbtn = wijzigKnop();
    OntvangstAlignEdit = totaal_[0];
    UitgaveAlignEdit = totaal_[1];
    AfschriftenDS = hoofdDS_;

    // ---- the journal's account and the balances, shown as money
    for (const char* n : {"BeginSaldo", "EindSaldo"})
        if (rix::db::Field* f = hoofd().FindField(QLatin1String(n)))
            f->DisplayFormat = QStringLiteral("0.00");
    ReknrEdit = alleenLezen(this, "ReknrEdit");
    RekOmschrijvingEdit = alleenLezen(this, "RekOmschrijvingEdit");
    // Builds an edit bound to one field of the statement row; the key filter limits typing to what
    // an amount can contain.
    auto saldo = [this](const char* naam, const char* veldnaam) {
        auto* e = new rix::ui::DBEdit(this);
        e->setObjectName(QString::fromLatin1(naam));
        e->setDataSource(AfschriftenDS);
        e->setDataField(QString::fromLatin1(veldnaam));
        e->setAlignment(Qt::AlignRight);
        e->setMaximumWidth(120);
        rix::ui::setKeyFilter(e, rix::ui::KeyFilter::Amount);
        return e;
    };
    BeginsaldoDBEdit = saldo("BeginsaldoDBEdit", "BeginSaldo");
    EindsaldoDBEdit = saldo("EindsaldoDBEdit", "EindSaldo");
    ReknrEdit->setMaximumWidth(90);
    kop_->addWidget(new QLabel(QStringLiteral("Reknr"), this), 0, 4);
    kop_->addWidget(ReknrEdit, 0, 5);
    kop_->addWidget(RekOmschrijvingEdit, 0, 6);
    kop_->addWidget(new QLabel(QStringLiteral("Beginsaldo"), this), 1, 4);
    kop_->addWidget(BeginsaldoDBEdit, 1, 5);
    kop_->addWidget(new QLabel(QStringLiteral("Eindsaldo"), this), 2, 4);
    kop_->addWidget(EindsaldoDBEdit, 2, 5);

    // ---- one of the relation panels shows: the debtor's or the creditor's
    auto relatiePanel = [this](const char* paneel, const char* naam, QLabel*& l) {
        auto* p = new QWidget(InformatiePanel);
        p->setObjectName(QString::fromLatin1(paneel));
        auto* lay = new QHBoxLayout(p);
        lay->setContentsMargins(0, 0, 0, 0);
        l = infoLabel(p, naam);
        lay->addWidget(l);
        relatieRij_->addWidget(p);
        return p;
    };
    DebiteurPanel = relatiePanel("DebiteurPanel", "DebiteurInfoLabel", DebiteurInfoLabel);
    CrediteurPanel = relatiePanel("CrediteurPanel", "CrediteurInfoLabel", CrediteurInfoLabel);

    EindsaldoLabel = infoLabel(this, "EindsaldoLabel");
    EindsaldoLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    EindsaldoLabel->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    auto* eindTitel = new QLabel(QStringLiteral("Eindsaldo"), this);
    eindTitel->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    totalen_->addRow(eindTitel, EindsaldoLabel);

    bijBinnenkomen(EindsaldoDBEdit, [this] { DrawDBGrid->SetSelectedIndex(AlgKolom::Datum); });
    // The flag keeps the recalculation out while nieuweBoeking is still filling a new header row,
    // when the opening balance is not settled yet.
    auto toonSaldi = [this] {
        if (!saldoBezig_)
            Berekentotaal();
    };
    connect(AfschriftenDS, &rix::ui::DataSource::recordChanged, this, toonSaldi);
    connect(AfschriftenDS, &rix::ui::DataSource::fieldChanged, this, toonSaldi);
    // textEdited fires for typing and not for setText, so this covers an amount still being typed,
    // while the two connections above cover changes that come from the data.
    connect(BeginsaldoDBEdit, &QLineEdit::textEdited, this,
            [this] { rix::ui::guarded(BeginsaldoDBEdit, [this] { Berekentotaal(); }); });

    rix::db::Table& periode = *Hoofddatamodule->InbAlgemeenperdagboektabel;
    // The account is looked up once, for the period row that is current when the form is built.
    // Without an open period row both account edits stay empty.
    if (periode.Active() && !periode.IsEmpty()) {
        const QString rek = rix::entry::DagboekRekening(
            *Hoofddatamodule->RixDatabase,
            periode.FieldByName(QStringLiteral("Dagboekkode"))->AsInteger());
        ReknrEdit->setText(rek);
        if (!rek.isEmpty())
            RekOmschrijvingEdit->setText(
                rix::entry::AfschriftRekeningOmschrijving(*Hoofddatamodule->RixDatabase, rek));
    }
    // Comes after the widgets are built, because overrides such as ClearAlignEdits, modusGewijzigd
    // and toonRelatie use the balance edits, labels and panels through pointers that are set
    // above.
    FormCreate();
    resize(1150, 600);
}

// ---------------------------------------------------------------- totals

void TInboekenAlgemeen2Form::Berekentotaal()
{
    // The base goes first, so that verschil() below is read after the line totals have been
    // renewed.
    TInboekenRegel2Form::Berekentotaal();
    const QString begin = BeginsaldoDBEdit->text().trimmed();
    // Works from the text in the edit, so an opening balance that is typed but not yet stored
    // already counts. With 100,00 typed and a difference of 25,50 the label shows 125,50; with an
    // empty edit it shows 0,00, whatever the lines add up to.
    EindsaldoLabel->setText(
        begin.isEmpty() ? nulTekst
                        : rix::entry::TotaalTekst(rix::sys::StrToCurrZero(begin) + verschil()));
}

void TInboekenAlgemeen2Form::ClearAlignEdits()
{
    TInboekenRegel2Form::ClearAlignEdits();
    EindsaldoLabel->setText(nulTekst);
}

void TInboekenAlgemeen2Form::modusGewijzigd(bool bezig)
{
    BeginsaldoDBEdit->setReadOnly(!bezig);
    EindsaldoDBEdit->setReadOnly(!bezig);
}

// ---------------------------------------------------------------- what statements do

void TInboekenAlgemeen2Form::nieuweBoeking()
{
    rix::db::Table& h = hoofd();
    // Append, the field assignment and Post can all raise data events. The flag has to be lowered
    // on the failing path as well, or toonSaldi would stay switched off for the rest of the form's
    // life.
    saldoBezig_ = true;
    try {
        h.Append();
        // The key is read from the row just appended, so its four fields must have their values by
        // the time Append returns; they decide which earlier statement supplies the opening
        // balance.
        const rix::entry::AfschriftSleutel sleutel{
            h.FieldByName(QStringLiteral("Dagboekkode"))->AsInteger(),
            h.FieldByName(QStringLiteral("Boekjaar"))->AsInteger(),
            h.FieldByName(QStringLiteral("Periode"))->AsInteger(),
            h.FieldByName(QStringLiteral("Afschriftnr"))->AsInteger()};
        h.FieldByName(QStringLiteral("BeginSaldo"))
            ->SetAsCurrency(rix::entry::BeginSaldoVoorstel(*Hoofddatamodule->RixDatabase,
                                                           h.TableName(), sleutel));
        h.Post();
    } catch (...) {
        saldoBezig_ = false;
        throw;
    }
    saldoBezig_ = false;
}

bool TInboekenAlgemeen2Form::eersteControle()
{
    // the closing balance typed against the one the lines give
    rix::db::Table& h = hoofd();
    const Money begin = rix::data::Bedrag(*h.FieldByName(QStringLiteral("BeginSaldo")));
    const Money eind = rix::data::Bedrag(*h.FieldByName(QStringLiteral("EindSaldo")));
    // The difference is taken from the text of VerschilAlignEdit, so the totals must be up to date
    // before this check. An opening balance of 100,00 and a difference of 25,50 require exactly
    // 125,50; there is no tolerance.
    const Money berekend = begin + rix::sys::StrToCurrZero(VerschilAlignEdit->text().trimmed());
    if (eind == berekend)
        return true;
    // An answer other than OK leaves the closing balance as it is, returns to the date column of
    // the grid and reports false to the caller.
    if (MessageDlg(QStringLiteral("Eindsaldo komt niet overeen met ingave !\rAanpassen?"),
                   MsgType::Warning, rix::ui::Buttons::OKCancel) != rix::ui::Button::OK) {
        DrawDBGrid->setFocus();
        DrawDBGrid->SetSelectedIndex(AlgKolom::Datum);
        return false;
    }
    h.Edit();
    h.FieldByName(QStringLiteral("EindSaldo"))->SetAsCurrency(berekend);
    h.Post();
    return true;
}

rix::entry::Sprong TInboekenAlgemeen2Form::navigeer(int kolom, int vorigeKolom)
{
    rix::db::Table& r = regels();
    const rix::entry::AfschriftVulling v = rix::entry::AfschriftVulling::Van(
        [&r](const QString& n) { return QVariant(r.FieldByName(n)->AsString()); });
    // An empty table counts as standing on the last line, and so does a line still being inserted,
    // whatever its record number. AlgNavigeer uses this solely for the AfbKode column.
    const bool laatste =
        r.IsEmpty() || r.RecNo() >= r.RecordCount() || r.State() == rix::db::DataSetState::Insert;
    return rix::entry::AlgNavigeer(v, kolom, vorigeKolom, KostenplaatsVerplicht, laatste);
}

rix::entry::CelKleur TInboekenAlgemeen2Form::celKleur(int kolom, const rix::ui::GridRow& rij)
{
    // Colours are asked for a given grid row, which need not be the current record, so the values
    // come from that row's text and not from the table as in navigeer. Both go through
    // AfschriftVulling, which keeps jumps and colours on the same view of a line.
    return rix::entry::AlgCelKleur(kolom,
                                   rix::entry::AfschriftVulling::Van([&rij](const QString& veld) {
                                       return QVariant(rij.text(veld));
                                   }),
                                   invoerBezig(), KostenplaatsVerplicht);
}

void TInboekenAlgemeen2Form::toonRelatie(const QVariant& deb, const QVariant& cred)
{
    rix::db::Database& db = *Hoofddatamodule->RixDatabase;
    // the pair of the line's known relation; the debtor's when it has neither
    const auto debNaam = rix::entry::AfschriftRelatie(db, Zijde::Debiteur, deb);
    const auto credNaam = rix::entry::AfschriftRelatie(db, Zijde::Crediteur, cred);
    const bool debBekend = debNaam.has_value();
    const bool credBekend = credNaam.has_value();
    DebiteurInfoLabel->setText(debBekend ? deb.toString() + u' ' + *debNaam : QString());
    CrediteurInfoLabel->setText(credBekend ? cred.toString() + u' ' + *credNaam : QString());
    // The debtor panel shows when the debtor is known or neither is, in the latter case with an
    // empty label. The creditor panel shows when the creditor alone is known.
    DebiteurPanel->setVisible(debBekend || !credBekend);
    // isVisibleTo gives the state the panel will have once the form is shown. isVisible would be
    // false for a panel on a form not yet on screen, and the creditor panel would then be switched
    // on as well.
    CrediteurPanel->setVisible(!DebiteurPanel->isVisibleTo(this));
}

void TInboekenAlgemeen2Form::FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift)
{
    // The key may arrive from the grid itself or from a widget inside it, such as a cell editor.
    const bool inGrid =
        sender == DrawDBGrid || DrawDBGrid->isAncestorOf(qobject_cast<QWidget*>(sender));
    if (key == Qt::Key_F4 && inGrid && invoerBezig()) {
        // The key is consumed before the column is looked at, so F4 in another grid column during
        // entry does nothing and does not reach the base class.
        key = 0;
        VerwerkAfboekenMeerdereFakturen();
        return;
    }
    TInboekenRegel2Form::FormKeyDown(sender, key, shift);
}

// ---------------------------------------------------------------- several invoices (F4)

void TInboekenAlgemeen2Form::VerwerkAfboekenMeerdereFakturen()
{
    if (!invoerBezig() || DrawDBGrid->SelectedIndex() != AlgKolom::Faktnr)
        return;
    rix::db::Table& r = regels();
    if (!r.Active())
        return;
    // A filled debtor number decides the side; the creditor number counts when the debtor is
    // empty, and a line with neither has no invoices to offer.
    const bool deb = rix::entry::Gevuld(veld("Debnr")->Value());
    if (!deb && !rix::entry::Gevuld(veld("Crednr")->Value()))
        return;
    rix::db::Database& db = *Hoofddatamodule->RixDatabase;
    // the relation the information panel shows: 0 when it is not known
    const qint64 getypt = veld(deb ? "Debnr" : "Crednr")->AsLargeInt();
    const std::optional<QString> naam =
        rix::entry::AfschriftRelatie(db, deb ? Zijde::Debiteur : Zijde::Crediteur, getypt);
    const int nummer = naam ? int(getypt) : 0;

    QList<rix::entry::AfgevinkteFaktuur> gekozen;
    {
        // Held in an optional so that the wait cursor can end before exec; with plain scope it
        // would last for as long as the user works in the form.
        std::optional<rix::ui::HourGlass> wacht(std::in_place);
        auto* afb = rix::ui::createForm(AfboekenmeerderefakturenForm, this);
        afb->VulOpenstaandePosten(deb ? 0 : 1, nummer);
        afb->RelatieSoort = deb ? 0 : 1;
        afb->ZetStatus(deb ? QStringLiteral("Debiteur") : QStringLiteral("Crediteur"),
                       QStringLiteral("%1  %2").arg(nummer).arg(naam.value_or(QString())));
        wacht.reset();
        afb->exec();
        if (!afb->Bevestigd) {
            GekozenFakturen.clear();
            return;
        }
        // The chosen invoices come back through a shared list. It is copied and emptied here, and
        // emptied on cancel too, so that a later call does not start from an old choice.
        gekozen = GekozenFakturen;
        GekozenFakturen.clear();
    }

    rix::ui::HourGlass wacht;
    const int huidig = std::max(r.RecNo(), 1);
    r.DisableControls();
    // Runs on success and on failure, since DisableControls needs its matching EnableControls. The
    // record number is capped at the current count, which may be lower after a cancelled line.
    auto herstel = [&] {
        r.EnableControls();
        if (!r.IsEmpty())
            r.SetRecNo(std::min(huidig, r.RecordCount()));
    };
    try {
        for (int i = 0; i < gekozen.size(); ++i) {
            const rix::entry::AfgevinkteFaktuur& g = gekozen[i];
            if (i == 0) {
                // The first invoice goes into the line where F4 was pressed; the others get new
                // lines.
                regelInEdit();
            } else {
                r.CheckBrowseMode();
                r.Append(); // numbered after the last line by the rules
            }
            veld(deb ? "Debnr" : "Crednr")->SetAsInteger(g.nummer);
            veld("Faktnr")->SetAsInteger(g.faktnr);
            // Rate, unit and amount follow the relation and invoice, so the chosen invoice's
            // values replace whatever the earlier assignments may have filled in.
            veld("Koers")->SetAsFloat(g.valutakoers);
            veld("Per")->SetAsFloat(g.valutaPer);
            veld(deb ? "OntvangstV" : "UitGaveV")->SetAsCurrency(g.betaling);
            r.Post();
        }
    } catch (...) {
        // Drops just the line being filled. If the third invoice fails, the lines of the first two
        // stay posted in the line table, and the error goes on to the caller.
        if (r.State() != rix::db::DataSetState::Browse)
            r.Cancel();
        herstel();
        rix::data::invoerStatus().FaktnrGewijzigd = false;
        throw;
    }
    herstel();
    rix::data::invoerStatus().FaktnrGewijzigd = false;
    Initbedrag();
}
