/*
 * Reacts to the events of the booking table and its line table while an invoice is entered, for
 * sales or purchase as lid_ says. Installeer hangs the handlers on the two tables; from then on
 * the datasets drive the code. An insert takes two steps: the BeforeInsert handler stores what it
 * needs from the existing rows in invoerStatus(), and the NewRecord handler fills the new row from
 * there. Amounts are entered in BedragV and converted to BedragNL with the rate of the booking,
 * for the booking and its lines alike. The screen is optional, so each use of scherm_ is guarded.
 */
#include "data/faktuurregels.h"

#include "data/boekberekening.h"
#include "data/hoofddm.h"
#include "data/invoerstatus.h"
#include "data/journaalteller.h"
#include "data/myerrors.h"
#include "data/opzoeken.h"
#include "platform/db/database.h"
#include "platform/db/table.h"
#include "platform/sys/clock.h"
#include "platform/ui/messages.h"

namespace rix::data
{

using rix::db::DataSet;
using rix::db::DataSetState;
using rix::db::Field;
using rix::db::Table;
using rix::sys::Money;

FaktuurRegels::FaktuurRegels(THoofddatamodule& dm, InvoerLid lid) : dm_(dm), lid_(lid) {}

Table& FaktuurRegels::hoofd() const
{
    return lid_ == InvoerLid::Verkoop ? *dm_.Inboekenverkoophoofdtabel
                                      : *dm_.Inboekeninkoophoofdtabel;
}

Table& FaktuurRegels::regels() const
{
    return lid_ == InvoerLid::Verkoop ? *dm_.InboekenverkoopRegeltabel
                                      : *dm_.InboekeninkoopRegeltabel;
}

// The column is spelled differently in the two line tables, so code for both members asks for the
// name here.
const char* FaktuurRegels::kostenplaats() const
{
    return lid_ == InvoerLid::Verkoop ? "KostenPlaats" : "Kostenplaats";
}

QDate FaktuurRegels::vandaag() const
{
    return rix::sys::Clock::today();
}

// True while the booking is being added or changed. The amount handlers test this, so amounts that
// change while the booking is only browsed leave BedragNL alone.
bool FaktuurRegels::boekingBezig() const
{
    const DataSetState s = hoofd().State();
    return s == DataSetState::Insert || s == DataSetState::Edit;
}

// The handlers keep a pointer to this object, so it has to live as long as the tables can raise
// events. Table events are set at once; the field events are set in AfterOpen, on the fields of
// the opened dataset, and so again after each opening.
void FaktuurRegels::Installeer()
{
    Table& h = hoofd();
    h.BeforeInsert = [this](DataSet& d) { HoofdBeforeInsert(d); };
    h.OnNewRecord = [this](DataSet& d) { HoofdNewRecord(d); };
    h.AfterOpen = [this](DataSet& d) {
        d.FieldByName(QStringLiteral("BedragV"))->OnChange = [this](Field&) {
            HoofdBedragVChange();
        };
        for (const char* n : {"Valutakoers", "ValutaPer", "ValutaKode"})
            d.FieldByName(QLatin1String(n))->OnChange = [this](Field&) { HoofdValutaChange(); };
        // Mutatienr is part of the key that ties lines to their booking, so a new number on the
        // booking has to reach its lines too.
        d.FieldByName(QStringLiteral("Mutatienr"))->OnChange = [this](Field& f) {
            NummerRegelsOm(regels(), lid_, f.AsInteger());
        };
    };
    Table& r = regels();
    r.BeforeInsert = [this](DataSet& d) { RegelBeforeInsert(d); };
    r.OnNewRecord = [this](DataSet& d) { RegelNewRecord(d); };
    r.AfterCancel = [this](DataSet& d) { RegelAfterCancel(d); };
    r.BeforeDelete = [this](DataSet& d) { RegelBeforeDelete(d); };
    r.AfterDelete = [this](DataSet& d) { RegelAfterDelete(d); };
    r.AfterOpen = [this](DataSet& d) {
        d.FieldByName(QStringLiteral("RekeningNummer"))->OnChange = [this](Field&) {
            RegelRekeningNummerChange();
        };
        d.FieldByName(QLatin1String(kostenplaats()))->OnValidate = [this](Field& f) {
            RegelKostenPlaatsValidate(f);
        };
        d.FieldByName(QStringLiteral("BedragV"))->OnChange = [this](Field&) {
            RegelBedragVChange();
        };
    };
}

// ---------------------------------------------------------------- booking

void FaktuurRegels::HoofdBeforeInsert(DataSet& h)
{
    const bool verkoop = lid_ == InvoerLid::Verkoop;
    // Runs while the new row does not exist yet, so row n is the last booking of the batch; the
    // rows are in key order, which makes it the highest number. An empty batch gives 0, and the
    // first booking then falls back to number 1.
    const int n = h.RecordCount();
    const int laatste =
        n > 0 ? h.ValueAt(n, h.FieldByName(QStringLiteral("Mutatienr"))->Index()).toInt() : 0;
    const QVariant datum =
        n > 0 ? h.ValueAt(n, h.FieldByName(QStringLiteral("Faktuurdatum"))->Index()) : QVariant();
    // Only the first ten characters count, so a value such as 2024-03-15T00:00:00 still reads as a
    // date. An empty or unreadable one is replaced by today.
    const QDate d = QDate::fromString(datum.toString().left(10), Qt::ISODate);
    (verkoop ? invoerStatus().LaatsteVerkoopMutatienr : invoerStatus().LaatsteInkoopMutatienr) =
        laatste;
    (verkoop ? invoerStatus().LaatsteVerkoopFaktuurdatum
             : invoerStatus().LaatsteInkoopFaktuurdatum) =
        QDateTime(d.isValid() ? d : vandaag(), QTime(0, 0));
}

void FaktuurRegels::HoofdNewRecord(DataSet& h)
{
    const int laatste = lid_ == InvoerLid::Verkoop ? invoerStatus().LaatsteVerkoopMutatienr
                                                   : invoerStatus().LaatsteInkoopMutatienr;
    rix::db::Database& db = *h.GetDatabase();
    const int dagboek = h.FieldByName(QStringLiteral("Dagboekkode"))->AsInteger();
    // The number used when the journal counter has no proposal or proposes a number already taken.
    // With 41 as the last booking and a proposal of 40 that exists, the user is warned and the
    // booking gets 42.
    int nummer = laatste + 1;
    if (const std::optional<int> n = JournaalTeller::Voorstel(db, dagboek)) {
        const QVariantList sleutel{dagboek, h.FieldByName(QStringLiteral("Boekjaar"))->AsInteger(),
                                   h.FieldByName(QStringLiteral("Periode"))->AsInteger(), *n};
        // Two places are searched because the table works with cached updates: the query sees the
        // stored bookings, the Lookup also those still held in the dataset. The query compares the
        // full key, since the same Mutatienr may occur in another period or journal.
        const bool bezet =
            db.SelectValue(
                  QStringLiteral("SELECT COUNT(*) AS n FROM %1 WHERE Dagboekkode = ? AND "
                                 "Boekjaar = ? AND Periode = ? AND Mutatienr = ?")
                      .arg(rix::db::Database::sqlTableName(static_cast<Table&>(h).TableName())),
                  sleutel)
                    .toInt() > 0 ||
            !h.Lookup(QStringLiteral("Mutatienr"), *n, QStringLiteral("Mutatienr")).isNull();
        if (bezet)
            rix::ui::MessageDlg(
                QStringLiteral("Volgnummer %1 wordt al keer eerder gebruikt!\rIn het "
                               "dagboekbestand, moet u het laatste volgnummer handmatig "
                               "aanpassen!\rRIX genereert nu zelf een nieuwe volgnummer!")
                    .arg(*n),
                rix::ui::MsgType::Warning);
        else
            nummer = *n;
    }
    h.FieldByName(QStringLiteral("Mutatienr"))->SetAsInteger(nummer);
    h.FieldByName(QStringLiteral("Faktuurdatum"))->SetAsDate(vandaag());
    h.FieldByName(QStringLiteral("Omschrijving"))
        ->SetAsString(rix::data::DagboekOmschrijving(db, dagboek));
}

// d is the booking or one of its lines, but currency, rate and unit are read from the booking in
// both cases. Without a currency code BedragNL is simply equal to BedragV.
void FaktuurRegels::zetBedragNL(DataSet& d)
{
    Table& h = hoofd();
    const Money v = Bedrag(*d.FieldByName(QStringLiteral("BedragV")));
    Money nl = v;
    if (!h.FieldByName(QStringLiteral("ValutaKode"))->isEmpty())
        nl = BoekBerekening::Omrekenen(
            v, BoekBerekening::Koers(h.FieldByName(QStringLiteral("Valutakoers"))->Value()),
            BoekBerekening::Koers(h.FieldByName(QStringLiteral("ValutaPer"))->Value()));
    d.FieldByName(QStringLiteral("BedragNL"))->SetAsCurrency(nl);
}

void FaktuurRegels::HoofdBedragVChange()
{
    if (boekingBezig())
        zetBedragNL(hoofd());
}

void FaktuurRegels::HoofdValutaChange()
{
    if (!boekingBezig())
        return;
    zetBedragNL(hoofd());
    // the lines follow the new rate, so saving only moves cents
    Table& r = regels();
    // omrekenen_ keeps a change raised during the loop below from starting a second pass over the
    // same lines.
    if (!r.Active() || omrekenen_)
        return;
    omrekenen_ = true;
    try {
        // A line still being edited is settled first, because the loop moves through the table.
        r.CheckBrowseMode();
        r.DisableControls();
        // The user's place among the lines is kept and restored after the loop, if that line can
        // still be found.
        const rix::db::Bookmark plek = r.GetBookmark();
        for (r.First(); !r.Eof(); r.Next()) {
            r.Edit();
            // Writes BedragNL only; the entered BedragV stays as it is, so the amounts on the
            // screen need no update.
            zetBedragNL(r);
            r.Post();
        }
        if (plek && r.BookmarkValid(plek))
            r.GotoBookmark(plek);
        r.EnableControls();
    } catch (...) {
        r.EnableControls();
        // Were the flag left set after a failure, later rate changes would skip the lines.
        omrekenen_ = false;
        throw;
    }
    omrekenen_ = false;
}

// ---------------------------------------------------------------- lines

void FaktuurRegels::RegelBeforeInsert(DataSet& r)
{
    // The description has to be read before the revert below, which can take the current line
    // away. RegelNewRecord copies it into the new line.
    QString& vorige = lid_ == InvoerLid::Verkoop ? invoerStatus().VorigeVerkoopRegelOmschrijving
                                                 : invoerStatus().VorigeInkoopRegelOmschrijving;
    vorige = (r.RecNo() > 0 && !r.IsEmpty())
                 ? r.FieldByName(QStringLiteral("Omschrijving"))->AsString()
                 : QString();
    // A line left without an account does not stay behind when the next one starts: its
    // unsaved changes go (an unsaved new line disappears) and the slots follow the lines.
    if (!r.IsEmpty() &&
        r.FieldByName(QStringLiteral("RekeningNummer"))->AsString().trimmed().isEmpty()) {
        r.RevertRecord();
        if (scherm_)
            scherm_->Initbedrag();
    }
    // Counted after the revert, so a dropped line does not use up a place. The exception leaves
    // before a row is added: at MaxRegels lines the next one is refused, at one fewer it is still
    // accepted.
    if (r.RecordCount() >= MaxRegels)
        throw EMyMelding(TeveelRegelsTekst);
}

void FaktuurRegels::RegelNewRecord(DataSet& r)
{
    const bool verkoop = lid_ == InvoerLid::Verkoop;
    const int aantal = r.RecordCount();
    invoerStatus().RegelToegevoegd = true;
    if (!verkoop)
        invoerStatus().InkoopRegelToegevoegd = true;
    // Set before BedragV, because the change handler of the amount uses this number to find the
    // slot. Lines run from 1 without gaps, so with three lines present the new one is 4.
    r.FieldByName(QStringLiteral("Mutatievolgnr"))->SetAsInteger(aantal + 1);
    (verkoop ? invoerStatus().VerkoopRegelTeller : invoerStatus().InkoopRegelTeller) = aantal + 1;
    // The first line takes the description of the booking, later ones that of the line the user
    // came from.
    r.FieldByName(QStringLiteral("Omschrijving"))
        ->SetAsString(aantal == 0 ? hoofd().FieldByName(QStringLiteral("Omschrijving"))->AsString()
                                  : (verkoop ? invoerStatus().VorigeVerkoopRegelOmschrijving
                                             : invoerStatus().VorigeInkoopRegelOmschrijving));
    // the amount still to divide: the invoice amount less the lines so far
    Money verdeeld;
    if (scherm_) {
        // The total is taken before LaatsteRegel moves on to the new line. For an invoice of
        // 121.00 with lines of 100.00 so far, the new line is proposed at 21.00.
        verdeeld = scherm_->Bedragen().Totaal();
        scherm_->Bedragen().LaatsteRegel = aantal + 1;
    }
    r.FieldByName(QStringLiteral("BedragV"))
        ->SetAsCurrency(Bedrag(*hoofd().FieldByName(QStringLiteral("BedragV"))) - verdeeld);
    if (scherm_)
        scherm_->Berekentotaal();
}

void FaktuurRegels::RegelAfterCancel(DataSet&)
{
    if (scherm_)
        scherm_->Initbedrag();
    // The flag is copied to its BijAnnuleren counterpart before it is cleared, so it can still be
    // seen that the cancelled line was a new one. RegelNewRecord sets RegelToegevoegd for purchase
    // as well, hence the extra reset at the end.
    bool& toegevoegd = lid_ == InvoerLid::Verkoop ? invoerStatus().RegelToegevoegd
                                                  : invoerStatus().InkoopRegelToegevoegd;
    (lid_ == InvoerLid::Verkoop ? invoerStatus().RegelToegevoegdBijAnnuleren
                                : invoerStatus().InkoopRegelToegevoegdBijAnnuleren) = toegevoegd;
    toegevoegd = false;
    invoerStatus().RegelToegevoegd = false;
}

void FaktuurRegels::RegelBeforeDelete(DataSet& r)
{
    if (scherm_)
        scherm_->VoorRegelVerwijderen(r);
}

void FaktuurRegels::RegelAfterDelete(DataSet& r)
{
    if (!dm_.BoekingVerwijderen && !(scherm_ && scherm_->RegelsWissen())) {
        HernummerRegels(r, lid_, [&](int oud, int nieuw) {
            if (scherm_)
                scherm_->RegelHernummerd(r, oud, nieuw);
        });
        if (scherm_)
            scherm_->Initbedrag();
    }
    (lid_ == InvoerLid::Verkoop ? invoerStatus().VerkoopRegelVerwijderd
                                : invoerStatus().InkoopRegelVerwijderd) = true;
}

void FaktuurRegels::RegelRekeningNummerChange()
{
    Table& r = regels();
    Field& kp = *r.FieldByName(QLatin1String(kostenplaats()));
    // One query gives three outcomes: the cost centre of the account when it exists, -1 when the
    // account wants one but its own is absent or unknown, and 0 when the account takes none. An
    // unknown account returns no row and is treated as 0, which clears the field.
    const QVariant rij = r.GetDatabase()->SelectValue(
        QStringLiteral("SELECT CASE WHEN Kostenplaatsrekening = 'J' THEN COALESCE((SELECT k.Kode "
                       "FROM Kostplts k WHERE k.Kode = g.Kostenplaats), -1) ELSE 0 END AS kp "
                       "FROM Grtbkrk g WHERE g.RekeningNummer = ?"),
        {r.FieldByName(QStringLiteral("RekeningNummer"))->AsString()});
    const int kode = rij.isNull() ? 0 : rij.toInt();
    if (kode > 0)
        kp.SetAsInteger(kode);
    else if (kode == 0)
        kp.Clear();
    // -1: a cost-centre account whose cost centre does not exist keeps the line's
}

void FaktuurRegels::RegelKostenPlaatsValidate(Field& f)
{
    // Empty is accepted, also for an account that takes cost centres, so the field can be cleared.
    if (f.isEmpty() || f.AsString().trimmed().isEmpty())
        return;
    Table& r = regels();
    rix::db::Database& db = *r.GetDatabase();
    // The exception carries only a letter: N for a cost centre that does not exist, G for an
    // account that takes none.
    if (!rix::data::Bestaat(db, QStringLiteral("Kostplts"), QStringLiteral("Kode"), f.AsInteger()))
        throw EMyErrorSecond(QStringLiteral("N"));
    const QVariant soort =
        rix::data::Opzoeken(db, QStringLiteral("Grtbkrk"), QStringLiteral("RekeningNummer"),
                            r.FieldByName(QStringLiteral("RekeningNummer"))->AsString(),
                            QStringLiteral("Kostenplaatsrekening"));
    // Only a stored N refuses; any other value, or none, lets the cost centre through.
    if (soort.toString().trimmed() == QLatin1String("N"))
        throw EMyErrorSecond(QStringLiteral("G"));
}

void FaktuurRegels::RegelBedragVChange()
{
    Table& r = regels();
    if (scherm_) {
        const int nr = r.FieldByName(QStringLiteral("Mutatievolgnr"))->AsInteger();
        scherm_->Bedragen().ZetSlot(nr - 1, Bedrag(*r.FieldByName(QStringLiteral("BedragV"))));
        scherm_->Berekentotaal();
    }
    if (boekingBezig())
        zetBedragNL(r);
}

} // namespace rix::data
