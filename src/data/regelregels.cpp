/*
 * Holds the rules of booking entry for one of two journals: handlers on a header table, a line
 * table and the line's fields, where one entered value fills in the others. Installeer sets the
 * dataset events, and opening the line table attaches the field events, so it must run before the
 * tables open. Handlers often work by assigning to another field, which starts that field's
 * handler in turn; a new amount or VAT code leads this way to the split, the home amount, the
 * screen's slot and the total. kodeBijBtw_ and btwVanRelatie_ remember between handlers how the
 * line's VAT came about. While RegelsHernummeren is set, posting a line writes nothing through
 * bow_.
 */
#include "data/regelregels.h"

#include "data/boekberekening.h"
#include "data/bow.h"
#include "data/hoofddm.h"
#include "data/invoerstatus.h"
#include "data/journaalteller.h"
#include "data/myerrors.h"
#include "data/opzoeken.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/table.h"
#include "platform/sys/clock.h"
#include "platform/sys/errors.h"
#include "platform/sys/formats.h"
#include "platform/ui/messages.h"

namespace rix::data
{

using rix::db::DataSet;
using rix::db::DataSetState;
using rix::db::Field;
using rix::db::Table;
using rix::sys::Money;

namespace
{

QString naam(const char* n)
{
    return QString::fromLatin1(n);
}

// Text of spaces alone counts as empty.
bool gevuld(const Field& f)
{
    return !f.isEmpty() && !f.AsString().trimmed().isEmpty();
}

// A relation or invoice number: neither empty nor 0.
bool nummerGevuld(const Field& f)
{
    return gevuld(f) && f.AsLargeInt() != 0;
}

// The defaults stand for an unknown code: not found, no VAT, 0 percent. BtwKodeChange also uses
// them for a line that had no earlier code.
struct BtwKode {
    bool gevonden = false;
    BtwSoort soort = BtwSoort::Geen;
    double percentage = 0;
};

} // namespace

RegelRegels::RegelRegels(THoofddatamodule& dm, InvoerLid lid, Bow& bow)
    : dm_(dm), lid_(lid), bow_(bow)
{
}

Table& RegelRegels::hoofd() const
{
    return lid_ == InvoerLid::Memoriaal ? *dm_.InboekenMemhoofdtabel
                                        : *dm_.InboekenAlgemeenhoofdtabel;
}

Table& RegelRegels::regels() const
{
    return lid_ == InvoerLid::Memoriaal ? *dm_.InboekenMemRegeltabel
                                        : *dm_.InboekenAlgemeenRegeltabel;
}

Field& RegelRegels::veld(const char* n) const
{
    return *regels().FieldByName(naam(n));
}

// Passing nullptr signs the screen off: the open flag of this journal goes down, and the handlers
// skip what they would do on the screen.
void RegelRegels::Registreer(RegelInvoerScherm* scherm)
{
    scherm_ = scherm;
    (lid_ == InvoerLid::Memoriaal ? invoerStatus().MemInvoerOpen
                                  : invoerStatus().AlgemeenInvoerOpen) = scherm != nullptr;
}

// False without a registered screen, so the handlers that test this leave the other fields alone
// when code, rather than a user, fills a line.
bool RegelRegels::invoerBezig() const
{
    return scherm_ && (scherm_->InvoegModus() || scherm_->WijzigModus());
}

QDate RegelRegels::vandaag() const
{
    return rix::sys::Clock::today();
}

void RegelRegels::berekentotaal()
{
    if (scherm_)
        scherm_->Berekentotaal();
}

void RegelRegels::initbedrag()
{
    if (scherm_)
        scherm_->Initbedrag();
}

// Call this before the tables are opened: the field handlers are attached in AfterOpen, which a
// table that is already open would not run.
void RegelRegels::Installeer()
{
    Table& h = hoofd();
    h.BeforeInsert = [this](DataSet& d) { HoofdBeforeInsert(d); };
    h.OnNewRecord = [this](DataSet& d) { HoofdNewRecord(d); };
    h.AfterScroll = [this](DataSet& d) { HoofdAfterScroll(d); };
    h.AfterOpen = [this](DataSet& d) {
        d.FieldByName(QStringLiteral("Afschriftnr"))->OnChange = [this](Field& f) {
            HoofdNummerChange(f);
        };
    };
    Table& r = regels();
    r.AfterOpen = [this](DataSet& d) { RegelAfterOpen(d); };
    r.BeforeInsert = [this](DataSet& d) { RegelBeforeInsert(d); };
    r.OnNewRecord = [this](DataSet& d) { RegelNewRecord(d); };
    r.AfterCancel = [this](DataSet& d) { RegelAfterCancel(d); };
    r.BeforePost = [this](DataSet& d) { RegelBeforePost(d); };
    r.BeforeDelete = [this](DataSet& d) { RegelBeforeDelete(d); };
    r.AfterDelete = [this](DataSet& d) { RegelAfterDelete(d); };
    // On arriving at a line, its stored code is taken as the one its VAT amount was worked out
    // with. Whether that code once came from the relation is not stored, so it counts as the
    // user's own.
    r.AfterScroll = [this](DataSet& d) {
        kodeBijBtw_ = d.FieldByName("BtwKode")->Value();
        btwVanRelatie_ = false;
    };
    r.AfterPost = [this](DataSet& d) { kodeBijBtw_ = d.FieldByName("BtwKode")->Value(); };
    // the screens keep the data sources: the current line number follows the dataset itself
    auto volg = [this] {
        Table& t = regels();
        if (t.Active() && t.FindField(QStringLiteral("Afschriftvolgnr")))
            invoerStatus().HuidigeRegelnummer = t.FieldByName("Afschriftvolgnr")->AsInteger();
    };
    // Both signals are needed: scrolled follows a move to another line, recordChanged a new number
    // on the same line. With dm_ as context the connections end when the data module is destroyed.
    QObject::connect(&r, &DataSet::scrolled, &dm_, volg);
    QObject::connect(&r, &DataSet::recordChanged, &dm_, volg);
}

// ---------------------------------------------------------------- header

void RegelRegels::HoofdBeforeInsert(DataSet& h)
{
    // Reads the number from the last row by position, without moving the cursor, and before the
    // new row exists. An empty table gives 0, which makes 1 the fallback number in HoofdNewRecord.
    const int n = h.RecordCount();
    invoerStatus().LaatsteAfschriftnr =
        n > 0 ? h.ValueAt(n, h.FieldByName(QStringLiteral("Afschriftnr"))->Index()).toInt() : 0;
}

void RegelRegels::HoofdNewRecord(DataSet& h)
{
    const int dagboek = h.FieldByName(QStringLiteral("Dagboekkode"))->AsInteger();
    const std::optional<int> voorstel = JournaalTeller::Voorstel(*h.GetDatabase(), dagboek);
    // Without a proposal for this journal the number follows the last one: after 41 comes 42.
    h.FieldByName(QStringLiteral("Afschriftnr"))
        ->SetAsInteger(voorstel ? *voorstel : invoerStatus().LaatsteAfschriftnr + 1);
}

void RegelRegels::HoofdAfterScroll(DataSet&)
{
    initbedrag();
}

void RegelRegels::HoofdNummerChange(Field& nummer)
{
    // the lines' payments in transit move with the booking below, not line by line
    invoerStatus().RegelsHernummeren = true;
    int oud = 0;
    try {
        oud = NummerRegelsOm(regels(), lid_, nummer.AsInteger());
    } catch (...) {
        // The flag is lowered on failure too; left up, every later post of a line would skip its
        // rows in bow_.
        invoerStatus().RegelsHernummeren = false;
        throw;
    }
    invoerStatus().RegelsHernummeren = false;
    // A result of 0 means there is no old number to move the booking from.
    if (oud != 0)
        bow_.HernummerBoeking(regels(), lid_, oud);
}

// ---------------------------------------------------------------- lines

void RegelRegels::RegelAfterOpen(DataSet& r)
{
    invoerStatus().HuidigeRegelnummer = r.RecNo();
    kodeBijBtw_ = r.FieldByName(QStringLiteral("BtwKode"))->Value();
    const LidVelden& v = VeldenVan(lid_);
    veld("Debnr").OnChange = [this](Field&) { RelatieChange(Zijde::Debiteur); };
    veld("Crednr").OnChange = [this](Field&) { RelatieChange(Zijde::Crediteur); };
    veld("Faktnr").OnChange = [this](Field&) { FaktnrChange(); };
    veld("Rekeningnummer").OnChange = [this](Field&) { RekeningnummerChange(); };
    veld("DatumTemp").OnChange = [this](Field& f) { DatumTempChange(f); };
    // The underscores of the edit mask are left out for measuring only; the field gets the text as
    // it was typed.
    veld("DatumTemp").OnSetText = [](Field& f, const QString& tekst) {
        // a date longer than its text would be cut to another date: refused as typed
        QString t = tekst;
        t.remove(u'_');
        if (t.trimmed().size() > f.Size())
            throw rix::db::ConversionError(
                QStringLiteral("'%1' is geen geldige datum").arg(t.trimmed()));
        f.SetAsString(tekst);
    };
    // The cost centre is checked against its table in this journal only.
    if (lid_ == InvoerLid::Algemeen)
        veld("Kostenplaats").OnValidate = [this](Field& f) { KostenplaatsValidate(f); };
    // The side is captured by value, so each handler keeps its own after the loop has ended.
    for (Zijde z : {Zijde::Crediteur, Zijde::Debiteur}) {
        Field& f = veld(v.vreemd[size_t(z)]);
        f.OnValidate = [this, z](Field& g) { VreemdValidate(g, z); };
        f.OnChange = [this, z](Field&) { VreemdChange(z); };
    }
    veld("BtwKode").OnChange = [this](Field&) { BtwKodeChange(); };
    veld("BtwBedrag").OnChange = [this](Field&) { BtwBedragChange(); };
    veld("Koers").OnChange = [this](Field&) { KoersChange(); };
}

// Runs while the cursor is still on the old line, the last moment to read its date for the new
// one. A booking that already holds MaxRegels lines refuses the insert by the exception.
void RegelRegels::RegelBeforeInsert(DataSet& r)
{
    if (r.RecordCount() >= MaxRegels)
        throw EMyMelding(TeveelRegelsTekst);
    invoerStatus().VorigeRegelDatum = (r.RecNo() > 0 && !r.IsEmpty())
                                          ? r.FieldByName(QStringLiteral("Datum"))->AsString()
                                          : QString();
}

void RegelRegels::RegelNewRecord(DataSet& r)
{
    // Counting on from the number of lines gives a free number only while the lines are numbered 1
    // to n without gaps; RegelAfterDelete renumbers to keep it so.
    const int nummer = r.RecordCount() + 1;
    veld("Koers").SetAsFloat(1);
    veld("Per").SetAsFloat(1);
    veld("Afschriftvolgnr").SetAsInteger(nummer);
    // The first line of a booking, or one after a line without a date, starts at today.
    if (invoerStatus().VorigeRegelDatum.trimmed().isEmpty())
        invoerStatus().VorigeRegelDatum = rix::sys::dateToStr(vandaag());
    veld("DatumTemp").SetAsString(invoerStatus().VorigeRegelDatum);
    // DatumTempChange fills Datum only while the user is entering a line. In other cases it is set
    // here, and a text that does not convert leaves it empty.
    if (veld("Datum").isEmpty())
        if (auto d = rix::sys::tryStrToDate(invoerStatus().VorigeRegelDatum))
            veld("Datum").SetAsDate(*d);
    veld("Omschrijving")
        .SetAsString(
            rix::data::DagboekOmschrijving(*r.GetDatabase(), veld("Dagboekkode").AsInteger()));
    veld("AfbKode").SetAsInteger(0);
    if (scherm_) {
        // The new line has no amounts yet, so both its slots start at zero and the total can be
        // drawn at once.
        scherm_->Bedragen().LaatsteRegel = nummer;
        zetSlot(Zijde::Crediteur);
        zetSlot(Zijde::Debiteur);
        berekentotaal();
    }
    kodeBijBtw_.clear();
    btwVanRelatie_ = false;
    invoerStatus().RegelToegevoegd = true;
}

// The cancel has put the stored values back, so the remembered code and the screen's amounts are
// taken from the line again.
void RegelRegels::RegelAfterCancel(DataSet& r)
{
    kodeBijBtw_ = r.FieldByName(QStringLiteral("BtwKode"))->Value();
    initbedrag();
    invoerStatus().RegelToegevoegd = false;
}

void RegelRegels::RegelBeforePost(DataSet& r)
{
    const bool relatie = nummerGevuld(veld("Debnr")) || nummerGevuld(veld("Crednr"));
    // A booking straight to an account, without debtor or creditor, carries no AfbKode;
    // RegelNewRecord had started it at 0.
    if (gevuld(veld("Rekeningnummer")) && !relatie)
        veld("AfbKode").Clear();

    // a date that does not convert is refused here, never stored with another line's date;
    // with no text typed the line keeps the date it has (a cleared text cleared it already)
    const QString datum = veld("DatumTemp").AsString().trimmed();
    if (!datum.isEmpty())
        veld("Datum").SetAsDate(rix::sys::strToDate(datum));

    // the counter account: the relation's own, else the company's control account
    rix::db::Database& db = *r.GetDatabase();
    struct Tegen {
        const char* regelVeld;
        const char* tabel;
        const char* sleutel;
        const char* beheer;
    };
    // When a line has both a debtor and a creditor, the creditor comes last and its account is the
    // one that stays.
    for (const Tegen& t : {Tegen{"Debnr", "Debprs", "DebiteurNummer", "RekeningDebiteur"},
                           Tegen{"Crednr", "Credprs", "CrediteurNummer", "RekeningCrediteur"}}) {
        if (!nummerGevuld(veld(t.regelVeld)))
            continue;
        // COALESCE keeps two cases apart: an empty text is a relation without an account of its
        // own, a null means that no such relation exists.
        const QVariant eigen = db.SelectValue(
            QStringLiteral("SELECT COALESCE(Tegenrekening, '') AS t FROM %1 WHERE %2 = ?")
                .arg(naam(t.tabel), naam(t.sleutel)),
            {veld(t.regelVeld).AsInteger()});
        if (eigen.isNull())
            continue; // an unknown relation leaves the account as it is
        if (!eigen.toString().trimmed().isEmpty()) {
            veld("Rekeningnummer").SetAsString(eigen.toString());
            veld("WelTegenrekening").SetAsBoolean(true);
        } else {
            veld("WelTegenrekening").SetAsBoolean(false);
            veld("Rekeningnummer")
                .SetValue(rix::data::BedrijfsGegeven(*dm_.RixBedrijfDatabase, BedrijfsNummer,
                                                     naam(t.beheer)));
        }
    }
    // Comes last, when date and counter account are final, because the rows are written from this
    // line. During renumbering the caller moves the existing rows itself.
    if (!invoerStatus().RegelsHernummeren)
        bow_.SchrijfRij(r, lid_);
}

void RegelRegels::RegelBeforeDelete(DataSet& r)
{
    // kept in the change sets: cancelling the booking brings line and rows back; a whole
    // booking's rows went before its lines
    if (dm_.BoekingVerwijderen)
        return;
    bow_.VerwijderRijen(r);
}

void RegelRegels::RegelAfterDelete(DataSet& r)
{
    if (dm_.BoekingVerwijderen)
        return;
    invoerStatus().RegelsHernummeren = true;
    try {
        HernummerRegels(r, lid_, [&](int oud, int nieuw) { bow_.Hernummer(r, oud, nieuw); });
    } catch (...) {
        invoerStatus().RegelsHernummeren = false;
        throw;
    }
    invoerStatus().RegelsHernummeren = false;
    initbedrag();
}

// ---------------------------------------------------------------- line fields

void RegelRegels::zetBtwKode(const QVariant& kode)
{
    // assigning the same code again would split an inclusive amount twice
    Field& f = veld("BtwKode");
    // Compared as text, so the number 2 and the text "2" are the same code, and null equals an
    // empty field.
    if (f.Value().toString() == kode.toString())
        return;
    f.SetValue(kode);
}

// Acts only during entry. A relation that is filled in brings its default VAT code; one that is
// emptied takes its amounts, rate, invoice, VAT and its row in bow_ with it.
void RegelRegels::RelatieChange(Zijde zijde)
{
    if (!invoerBezig())
        return;
    const bool deb = zijde == Zijde::Debiteur;
    Field& relatie = veld(deb ? "Debnr" : "Crednr");
    if (nummerGevuld(relatie)) {
        // the VAT was booked with the invoice: a line that settles one takes no default
        if (nummerGevuld(veld("Faktnr")))
            return;
        const QVariant kode = rix::data::Opzoeken(
            *regels().GetDatabase(), deb ? QStringLiteral("Debprs") : QStringLiteral("Credprs"),
            deb ? QStringLiteral("DebiteurNummer") : QStringLiteral("CrediteurNummer"),
            relatie.AsInteger(), QStringLiteral("BTW-kode"));
        // A relation without a code empties a code that is on the line, but an empty field is not
        // assigned again.
        if (kode.isValid() && !(kode.isNull() && veld("BtwKode").isEmpty())) {
            zetBtwKode(kode);
            // Must follow the assignment: BtwKodeChange, which that starts, sets the flag to
            // false.
            btwVanRelatie_ = !kode.isNull();
        }
        return;
    }
    const LidVelden& v = VeldenVan(lid_);
    veld(v.thuis[size_t(zijde)]).Clear();
    veld(v.vreemd[size_t(zijde)]).Clear();
    veld("Koers").SetAsFloat(1);
    veld("Faktnr").Clear();
    veld("BtwBedrag").Clear();
    veld("BtwKode").Clear();
    // The account stays while the relation on the other side still needs it.
    if (!nummerGevuld(veld(deb ? "Crednr" : "Debnr")))
        veld("Rekeningnummer").Clear();
    bow_.VerwijderRij(regels(), zijde);
}

void RegelRegels::FaktnrChange()
{
    invoerStatus().FaktnrGewijzigd = true;
    if (btwVanRelatie_ && nummerGevuld(veld("Faktnr")) && invoerBezig())
        veld("BtwKode").Clear(); // a code the user typed stays
}

// Outside entry the Algemeen journal still runs this, which keeps KostenplaatsVerplicht in step
// with the account; the other journal stops at once.
void RegelRegels::RekeningnummerChange()
{
    const bool algemeen = lid_ == InvoerLid::Algemeen;
    const bool bezig = invoerBezig();
    if (!bezig && !algemeen)
        return;
    const bool relatie = nummerGevuld(veld("Debnr")) || nummerGevuld(veld("Crednr"));
    const QString rekening = veld("Rekeningnummer").AsString().trimmed();
    QVariantList rij;
    if (!rekening.isEmpty()) {
        // SelectValue gives one value, so three columns travel as one text: "2/J/40" is VAT code
        // 2, cost centre required, cost centre 40. An account with none of them gives "//", still
        // three parts, so an existing account always fills rij[0] to rij[2].
        const QVariant r = regels().GetDatabase()->SelectValue(
            // numbers as text first: the server does not take '' for a number
            QStringLiteral("SELECT COALESCE(CAST(BTWKode AS VARCHAR(20)), '') || '/' || "
                           "COALESCE(CAST(Kostenplaatsrekening AS VARCHAR(20)), '') || '/' || "
                           "COALESCE(CAST(Kostenplaats AS VARCHAR(20)), '') AS r FROM Grtbkrk "
                           "WHERE RekeningNummer = ?"),
            {rekening});
        if (!r.isNull())
            for (const QString& d : r.toString().split(u'/'))
                rij << (d.isEmpty() ? QVariant() : QVariant(d));
    }
    const bool bestaat = !rij.isEmpty();
    // With a relation on the line the account's code is not taken; the counter account that
    // RegelBeforePost fills in therefore leaves the VAT alone.
    if (bezig && !relatie && bestaat)
        zetBtwKode(rij[0]);
    // Lowered first, so that an empty or unknown account requires no cost centre.
    KostenplaatsVerplicht = false;
    if (bestaat) {
        const bool kp = rij[1].toString().trimmed() == QLatin1String("J");
        KostenplaatsVerplicht = kp;
        if (bezig) {
            if (kp)
                veld("Kostenplaats").SetValue(rij[2]);
            else
                veld("Kostenplaats").Clear();
        }
    }
    // With neither account nor relation left, the amounts belong to nothing and both sides are
    // emptied.
    if (rekening.isEmpty() && !relatie) {
        const LidVelden& v = VeldenVan(lid_);
        for (Zijde z : {Zijde::Crediteur, Zijde::Debiteur}) {
            veld(v.thuis[size_t(z)]).Clear();
            veld(v.vreemd[size_t(z)]).Clear();
        }
        veld("Koers").SetAsFloat(1);
        veld("Faktnr").Clear();
        veld("BtwBedrag").Clear();
        veld("BtwKode").Clear();
    }
}

// Completes the typed text and derives Datum from it. Each correction is assigned to the same
// field and ends this run; the run it starts goes on with the better text, until nothing changes
// any more.
void RegelRegels::DatumTempChange(Field& f)
{
    if (!invoerBezig())
        return;
    const QString tekst = f.AsString();
    const QString aangevuld = BoekBerekening::VulDatumAan(tekst, vandaag().year());
    if (aangevuld != tekst) {
        f.SetAsString(aangevuld); // runs this rule again on the completed text
        return;
    }
    if (aangevuld.isEmpty()) {
        veld("Datum").Clear();
        return;
    }
    // Only a full dd-mm-yyyy text has its year at position 6. With "31-12-2023" in book year 2024,
    // Yes gives "31-12-2024" and a new run in which the years agree; No keeps the date as typed.
    if (aangevuld.size() == 10) {
        const int boekjaar = veld("Boekjaar").AsInteger();
        if (aangevuld.mid(6, 4).toInt() != boekjaar &&
            rix::ui::MessageDlg(
                QStringLiteral("Het boekingsdatum komt niet overeen met de opgegeven boekjaar!\r"
                               "Zal ik dit automatisch corrigeren?"),
                rix::ui::MsgType::Warning, rix::ui::Buttons::YesNo) == rix::ui::Button::Yes) {
            f.SetAsString(aangevuld.left(6) + QString::number(boekjaar));
            return;
        }
    }
    // a text that does not convert leaves no stale date behind; the post refuses it
    veld("Datum").Clear();
    veld("Datum").SetAsDate(rix::sys::strToDate(aangevuld));
}

// An empty cost centre passes here, and a filled one must exist in Kostplts. The "K" tells the
// exception which message applies.
void RegelRegels::KostenplaatsValidate(Field& f)
{
    if (!gevuld(f))
        return;
    if (!rix::data::Bestaat(*regels().GetDatabase(), QStringLiteral("Kostplts"),
                            QStringLiteral("Kode"), f.AsInteger()))
        throw EMyErrorInboekenAlgemeen(QStringLiteral("K"));
}

// Refuses a zero amount on a line that settles an invoice of a relation. The invoice number is
// cleared before the exception, so entering zero a second time finds no invoice and is accepted.
void RegelRegels::VreemdValidate(Field& f, Zijde zijde)
{
    const bool deb = zijde == Zijde::Debiteur;
    if (!Bedrag(f).isZero() || !nummerGevuld(veld(deb ? "Debnr" : "Crednr")) ||
        !nummerGevuld(veld("Faktnr")))
        return;
    veld("Faktnr").Clear();
    throw EMyIsAfgeboekt(deb ? QStringLiteral("D") : QStringLiteral("C"));
}

namespace
{

// Kind and percentage come back as one text, split at the slash; a missing percentage counts as 0.
// A null result can only mean that the code does not exist.
BtwKode zoekBtwKode(rix::db::Database& db, const QVariant& kode)
{
    BtwKode k;
    const QVariant r = db.SelectValue(
        QStringLiteral("SELECT COALESCE(Soort, '') || '/' || COALESCE(Percentage, 0) AS r FROM "
                       "Btwcd WHERE Kode = ?"),
        {kode.toLongLong()});
    if (r.isNull())
        return k;
    const QStringList d = r.toString().split(u'/');
    k.gevonden = true;
    k.soort = BoekBerekening::SoortVan(d.value(0));
    k.percentage = d.value(1).toDouble();
    return k;
}

} // namespace

// Writes the home amount of one side from its foreign amount, Koers and Per. The home fields have
// no handler of their own, so this starts no further rule.
void RegelRegels::berekenThuis(Zijde zijde)
{
    const LidVelden& v = VeldenVan(lid_);
    Field& vreemd = veld(v.vreemd[size_t(zijde)]);
    const double k = BoekBerekening::Koers(veld("Koers").Value());
    const double p = BoekBerekening::Koers(veld("Per").Value());
    veld(v.thuis[size_t(zijde)]).SetAsCurrency(BoekBerekening::Omrekenen(Bedrag(vreemd), k, p));
}

// Puts the line's share in the screen's amounts, under its line number. It reads the home amount,
// so berekenThuis has to run first after a change; a side without a foreign amount gets zero.
void RegelRegels::zetSlot(Zijde zijde)
{
    if (!scherm_)
        return;
    const LidVelden& v = VeldenVan(lid_);
    const int nr = veld("Afschriftvolgnr").AsInteger();
    Money slot;
    if (!Bedrag(veld(v.vreemd[size_t(zijde)])).isZero())
        slot = BoekBerekening::SlotWaarde(Bedrag(veld(v.thuis[size_t(zijde)])),
                                          Bedrag(veld("BtwBedrag")),
                                          BoekBerekening::Koers(veld("Koers").Value()),
                                          BoekBerekening::Koers(veld("Per").Value()), zijde);
    scherm_->Bedragen().ZetSlot(nr, slot, zijde);
}

void RegelRegels::VreemdChange(Zijde zijde)
{
    const LidVelden& v = VeldenVan(lid_);
    Field& vreemd = veld(v.vreemd[size_t(zijde)]);
    // Only an amount entered while the VAT is still empty is split. A VAT amount that is already
    // there, typed or computed, is kept when the amount changes.
    if (gevuld(veld("BtwKode")) && veld("BtwBedrag").isEmpty()) {
        const BtwKode k = zoekBtwKode(*regels().GetDatabase(), veld("BtwKode").Value());
        if (k.gevonden && k.soort != BtwSoort::Geen) {
            const BtwSplitsing s =
                BoekBerekening::SplitsBtw(k.soort, k.percentage, Bedrag(vreemd), zijde);
            kodeBijBtw_ = veld("BtwKode").Value();
            if (s.btw.isZero()) {
                // the statement keeps an exclusive zero; an inclusive zero is no VAT
                if (lid_ == InvoerLid::Algemeen && k.soort == BtwSoort::Exclusief &&
                    k.percentage == 0)
                    veld("BtwBedrag").SetAsCurrency(Money());
                else
                    veld("BtwBedrag").Clear();
            } else {
                // The VAT must be set before the amount. The second assignment runs this rule
                // again, and the filled VAT field then stops it from splitting the net amount once
                // more: 121.00 including 21% becomes 21.00 VAT and 100.00, and stays so.
                veld("BtwBedrag").SetAsCurrency(s.btw);
                if (k.soort == BtwSoort::Inclusief && !s.vreemd.isZero())
                    vreemd.SetAsCurrency(s.vreemd); // runs this rule again: home and slot
            }
        }
    }
    berekenThuis(zijde);
    zetSlot(zijde);
    berekentotaal();
}

// Splits the amount on the line anew for another code. Without an amount there is nothing to split
// yet, and VreemdChange does it once one is entered.
void RegelRegels::BtwKodeChange()
{
    btwVanRelatie_ = false;
    Field& btw = veld("BtwBedrag");
    if (!gevuld(veld("BtwKode"))) {
        btw.Clear();
        kodeBijBtw_.clear();
        return;
    }
    const BtwKode k = zoekBtwKode(*regels().GetDatabase(), veld("BtwKode").Value());
    // An unknown code leaves the amount and the VAT as they are.
    if (!k.gevonden)
        return;
    const LidVelden& v = VeldenVan(lid_);
    // Index 0 is the creditor side and 1 the debtor side, the order of Zijde. The creditor side is
    // used when it has an amount, otherwise the debtor side.
    Field& cred = veld(v.vreemd[0]);
    Field& deb = veld(v.vreemd[1]);
    const Zijde zijde = !Bedrag(cred).isZero() ? Zijde::Crediteur : Zijde::Debiteur;
    Field& vreemd = zijde == Zijde::Crediteur ? cred : deb;
    Money bedrag = Bedrag(vreemd);
    if (bedrag.isZero())
        return;
    // an inclusive code made the amount net: a new code starts from the gross amount
    const BtwKode vorige =
        kodeBijBtw_.isNull() ? BtwKode{} : zoekBtwKode(*regels().GetDatabase(), kodeBijBtw_);
    if (vorige.soort == BtwSoort::Inclusief && !btw.isEmpty()) {
        const Money b = Bedrag(btw);
        // VAT on the debtor side has the opposite sign, hence the minus. A creditor amount of
        // 100.00 with VAT 21.00, and a debtor amount of 100.00 with VAT -21.00, both go back to
        // 121.00.
        bedrag += zijde == Zijde::Crediteur ? b : -b;
    }
    const BtwSplitsing s = BoekBerekening::SplitsBtw(k.soort, k.percentage, bedrag, zijde);
    // Set only now, since the step above still needed the previous code.
    kodeBijBtw_ = veld("BtwKode").Value();
    if (k.soort == BtwSoort::Geen)
        btw.Clear();
    else
        btw.SetAsCurrency(s.btw);
    // Comes after the VAT for the same reason as in VreemdChange: the handler this starts finds
    // the VAT filled in, or a code without VAT, and does not split again.
    if (s.vreemd != Bedrag(vreemd))
        vreemd.SetAsCurrency(s.vreemd);
}

// The slot contains the VAT, so a changed VAT amount has to reach the screen. A side whose home
// amount is zero or empty is passed over.
void RegelRegels::BtwBedragChange()
{
    const LidVelden& v = VeldenVan(lid_);
    for (Zijde z : {Zijde::Debiteur, Zijde::Crediteur}) {
        if (Bedrag(veld(v.thuis[size_t(z)])).isZero())
            continue;
        berekenThuis(z);
        zetSlot(z);
        berekentotaal();
    }
}

// A new rate recomputes the home amount from the foreign one, which itself stays as entered. The
// VAT amount is not converted here; zetSlot takes it into account together with the rate.
void RegelRegels::KoersChange()
{
    const LidVelden& v = VeldenVan(lid_);
    for (Zijde z : {Zijde::Crediteur, Zijde::Debiteur}) {
        if (!Bedrag(veld(v.vreemd[size_t(z)])).isZero())
            berekenThuis(z);
        else
            veld(v.thuis[size_t(z)]).Clear();
        zetSlot(z); // a side without amount gets 0, in both members
    }
    berekentotaal();
}

} // namespace rix::data
