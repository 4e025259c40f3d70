/*
 * Builds the payment proposal to creditors in the work table TempBtrg, marks and totals it, and
 * deletes finished runs. VulBetaalVoorstel must run first: it copies the open items with creditor,
 * currency and account data into the table. MarkeerBetaalVoorstel then walks the rows that
 * BetaalVoorstelFilter lets through and writes the payment flag and amounts, which TotaalBetaling
 * adds up. Filling and marking both use TeBetalenValuta, so an item is taken and paid on the same
 * remainder. ControleerBetaalInvoer stands apart from the database and judges only the typed
 * texts.
 */
#include "followup/selbetcred_regels.h"

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/sys/formats.h"

using rix::sys::Money;

namespace rix::followup
{

// An invoice of 1000 with 400 paid and 100 in transit leaves 500. All three amounts must be in the
// invoice currency.
Money TeBetalenValuta(Money valBedr, Money valBetBedr, Money valOnderweg)
{
    return valBedr - valBetBedr - valOnderweg;
}

// Tests for unequal to zero, not for greater than zero: an invoice of 100 with 120 paid leaves -20
// and is taken, as is an open credit note of -50.
bool InBetaalVoorstel(Money valBedr, Money valBetBedr, Money valOnderweg)
{
    return TeBetalenValuta(valBedr, valBetBedr, valOnderweg) != Money();
}

// A payment of 200 at a rate of 110 per 100 becomes 220.
Money BedragBetaling(Money valutaBetaling, double koers, double per)
{
    return rix::sys::convertForeign(valutaBetaling, koers, per);
}

// " 12345 " becomes "P12345". The empty result for a blank or "0" matters, because HeeftRekening
// takes any remaining text for an account.
QString PostbankRekening(const QString& postbanknummer)
{
    const QString nr = postbanknummer.trimmed();
    if (nr.isEmpty() || nr == QStringLiteral("0"))
        return {};
    return QStringLiteral("P") + nr;
}

namespace
{

// Treats "0" as no account, like PostbankRekening, but adds no prefix.
QString bankNummer(const QString& nummer)
{
    const QString nr = nummer.trimmed();
    return nr == QStringLiteral("0") ? QString() : nr;
}

} // namespace

namespace
{

// Strips the separators of a date mask, so "  -  -    " is empty. A half-filled "01-  -    " is
// not, and therefore has to convert to a date or be reported.
bool leegDatum(const QString& tekst)
{
    QString t = tekst;
    return t.remove(u'-').remove(u'/').trimmed().isEmpty();
}

} // namespace

// Stops at the first failing check and names the field for the focus, so the order of the checks
// decides which message the user sees. The comparisons between dates come after the checks on each
// date by itself.
std::optional<InvoerFout> ControleerBetaalInvoer(const BetaalInvoer& in)
{
    using rix::sys::tryStrToDate;
    auto fout = [](const char* melding, const char* veld) {
        return InvoerFout{QString::fromUtf8(melding), QString::fromLatin1(veld)};
    };
    if (in.selektief) {
        if (in.vanCrediteur.trimmed().isEmpty())
            return fout("Onjuiste selektie", "VanCrediteurEdit");
        if (in.totCrediteur.trimmed().isEmpty())
            return fout("Onjuiste selektie", "TotCrediteurEdit");
        // Compared as numbers, since as text "9" would sort after "10". Equal bounds are allowed
        // and select one creditor.
        if (in.vanCrediteur.trimmed().toLongLong() > in.totCrediteur.trimmed().toLongLong())
            return fout("Ongeldige selektie", "VanCrediteurEdit");
    }
    const auto peil = tryStrToDate(in.peildatum);
    // leegDatum separates a blank field from a wrong one: neither converts, but only filled text
    // is reported here.
    if (!leegDatum(in.peildatum) && !peil)
        return fout("Onjuiste datum", "PeildatumEdit");
    // vervaldatumNegeren only lifts the duty to fill in the peildatum. Dates that are filled in
    // are still checked, also against each other.
    if (leegDatum(in.peildatum) && !in.vervaldatumNegeren)
        return fout("Peildatum invullen!", "PeildatumEdit");
    const auto vanaf = tryStrToDate(in.vervaldatumVanaf);
    if (!leegDatum(in.vervaldatumVanaf) && !vanaf)
        return fout("Onjuiste datum", "VervaldatumVanafEdit");
    const auto tm = tryStrToDate(in.vervaldatumTm);
    if (!leegDatum(in.vervaldatumTm) && !tm)
        return fout("Onjuiste datum", "VervaldatumTmEdit");
    // A date that does not convert passes these.
    if (vanaf && peil && *vanaf > *peil)
        return fout("Vervaldatum vanaf is groter dan het peildatum!", "VervaldatumVanafEdit");
    if (tm && peil && *tm > *peil)
        return fout("Vervaldatum t/m is groter dan het peildatum!", "VervaldatumTmEdit");
    // Equal dates pass, which gives a range of one day.
    if (vanaf && tm && *vanaf > *tm)
        return fout("Vervaldatum vanaf is groter dan het vervaldatum t/m!", "VervaldatumVanafEdit");
    if (in.dagboekBank.trimmed().isEmpty())
        return fout("U heeft nog geen dagboekkode ingevuld.", "DgbBankEdit");
    if (in.dagboekInkoop.trimmed().isEmpty())
        return fout("U heeft nog geen dagboekkode ingevuld.", "DgbInkoopEdit");
    return std::nullopt;
}

// Reads the open items with one query and appends a TempBtrg row for each item with something left
// to settle. The in-transit amounts come from subqueries, because a join on BowCred would repeat
// an item for each of its rows there. The LEFT JOINs keep an item whose creditor, country or
// currency record is absent; those columns are then NULL.
int VulBetaalVoorstel(rix::db::Database& db, const BetaalSelectie& sel)
{
    using rix::db::FieldType;
    // Emptying and refilling are committed together, by the Commit at the end.
    rix::db::Transaction tr(db);
    db.Execute(QStringLiteral("DELETE FROM TempBtrg"));
    rix::db::Query q(
        &db, QStringLiteral(
                 "SELECT o.CmCrednr AS crednr, o.CmFaktnr AS faktnr, o.CmFaktdat AS faktdat, "
                 "o.CmBedr AS bedr, o.CmBetBedr AS betbedr, o.CmValBedr AS valbedr, "
                 "o.CmValBetBedr AS valbetbedr, o.CmValKode AS valkode, o.CmValKoers AS koers, "
                 "o.CmValPer AS per, "
                 "(SELECT SUM(b.CmBedr) FROM BowCred b WHERE b.CmCrednr = o.CmCrednr "
                 "AND b.CmFaktnr = o.CmFaktnr) AS ond, "
                 "(SELECT SUM(b.CmValBedr) FROM BowCred b WHERE b.CmCrednr = o.CmCrednr "
                 "AND b.CmFaktnr = o.CmFaktnr) AS ondval, "
                 "c.Naam1 AS naam, c.Adres1 AS adres, c.PostKode AS postkode, "
                 "c.Woonplaats AS woonplaats, c.LandKodeA AS landkode, l1.Omschrijving AS land, "
                 "c.ValutaKode AS credvalkode, v2.Afkorting AS credvaluta, "
                 "c.Kredietlimiet AS limiet, c.AantalDagen AS dagen, c.\"Auto-betalen\" AS auto, "
                 "c.Banknummer AS banknr, c.Postbanknummer AS postbanknr, c.Banknaam AS banknaam, "
                 "c.LandkodeBank AS landbankkode, l2.Omschrijving AS landbank, "
                 "c.SwiftAdres AS swift, v1.Afkorting AS faktvaluta "
                 "FROM Credop o LEFT JOIN Credprs c ON c.CrediteurNummer = o.CmCrednr "
                 "LEFT JOIN Landen l1 ON l1.Kode = c.LandKodeA "
                 "LEFT JOIN Landen l2 ON l2.Kode = c.LandkodeBank "
                 "LEFT JOIN valuta v1 ON v1.Kode = o.CmValKode "
                 "LEFT JOIN valuta v2 ON v2.Kode = c.ValutaKode "
                 "ORDER BY o.CmCrednr, o.CmFaktnr"));
    // ond and ondval are computed sums rather than table columns, and faktdat is read as a date
    // below, so their types are set before Open.
    q.SetFieldType(QStringLiteral("ond"), FieldType::Money);
    q.SetFieldType(QStringLiteral("ondval"), FieldType::Money);
    q.SetFieldType(QStringLiteral("faktdat"), FieldType::Date);
    q.Open();
    rix::db::Table t(&db, QStringLiteral("TempBtrg"));
    t.Open();
    int volgnr = 0;
    for (q.First(); !q.Eof(); q.Next()) {
        auto v = [&q](const char* n) { return q.FieldByName(QString::fromLatin1(n)); };
        // An item without BowCred rows has NULL as its sum; the calculation counts on AsCurrency
        // reading that as 0.
        const Money ond = v("ond")->AsCurrency(), ondVal = v("ondval")->AsCurrency();
        const Money valBedr = v("valbedr")->AsCurrency(), valBet = v("valbetbedr")->AsCurrency();
        // Skipped before volgnr is raised, so BatchVolgnr runs 1, 2, 3 without gaps and its last
        // value is the number of rows returned.
        if (!InBetaalVoorstel(valBedr, valBet, ondVal))
            continue;
        t.Append();
        auto set = [&t](const char* n, const QVariant& w) {
            t.FieldByName(QString::fromLatin1(n))->SetValue(w);
        };
        auto geld = [&t](const char* n, Money m) {
            t.FieldByName(QString::fromLatin1(n))->SetAsCurrency(m);
        };
        set("BatchNr", 1);
        set("BatchVolgnr", ++volgnr);
        set("CrediteurNr", v("crednr")->Value());
        set("Crednaam", v("naam")->Value());
        set("CredAdres", v("adres")->Value());
        set("CredPostKode", v("postkode")->Value());
        set("CredWoonplaats", v("woonplaats")->Value());
        set("CredLandKodeA", v("landkode")->Value());
        set("CredLandA", v("land")->Value());
        set("CredAutobetalen", v("auto")->Value());
        set("CredValutaKode", v("credvalkode")->Value());
        set("CredValuta", v("credvaluta")->Value());
        set("CredKredietLimit", v("limiet")->Value());
        set("FactuurNr", v("faktnr")->Value());
        set("ValutaKodeFactuur", v("valkode")->Value());
        set("ValutaFactuur", v("faktvaluta")->Value());
        // The due date is the invoice date plus the creditor's days: 20 January with 30 days gives
        // 19 February. Without a number of days the invoice date itself is the due date.
        // BetaalVoorstelFilter selects on this stored date.
        const QDate faktdat = v("faktdat")->AsDateTime().date();
        set("FactuurDatum", faktdat);
        set("CredAantalDagen", v("dagen")->Value());
        set("Vervaldatumfactuur",
            v("dagen")->IsNull() ? faktdat : faktdat.addDays(v("dagen")->AsInteger()));
        // The field endings hold the same split twice: W is the amount paid, O the amount in
        // transit and T their sum, first from the CmBedr amounts and then, in the Val fields, in
        // the invoice currency. MarkeerBetaalVoorstel calculates with the Val fields.
        const Money bet = v("betbedr")->AsCurrency();
        geld("FactuurBedrag", v("bedr")->AsCurrency());
        geld("FactuurDeelBetalingW", bet);
        geld("FactuurDeelBetalingO", ond);
        geld("FactuurDeelBetalingT", bet + ond);
        geld("FactuurBedragVal", valBedr);
        geld("FactuurDeelBetalingValW", valBet);
        geld("FactuurDeelBetalingValO", ondVal);
        geld("FactuurDeelBetalingValT", valBet + ondVal);
        set("FactuurKoers", v("koers")->Value());
        set("FactuurPer", v("per")->Value());
        const QString banknr = bankNummer(v("banknr")->AsString());
        set("Bankrekcred", banknr);
        set("NaamBankCred", v("banknaam")->Value());
        set("Landkode", v("landbankkode")->Value());
        set("LandBank", v("landbank")->Value());
        // A SWIFT address makes the bank number a foreign one as well: it is then also stored in
        // BuitenlandseBanknummer, which otherwise stays empty.
        const QString swift = v("swift")->AsString();
        set("SwiftAdres", swift);
        set("Postbanknummer", PostbankRekening(v("postbanknr")->AsString()));
        set("BuitenlandseBanknummer",
            swift.trimmed().isEmpty() ? QString() : v("banknr")->AsString());
        set("DGBKB", sel.dagboekBank);
        set("DGBKBOms", sel.dagboekBankOms);
        set("DGBKI", sel.dagboekInkoop);
        set("DGBKIOms", sel.dagboekInkoopOms);
        t.Post();
    }
    t.Close();
    tr.Commit();
    return volgnr;
}

// Joins the chosen conditions with AND; with nothing chosen the filter stays empty. Bounds are
// inclusive: a peildatum of 31 March with vervaldatumVanaf 1 March keeps due dates from 1 up to
// and including 31 March. The creditor range is not part of it; MarkeerBetaalVoorstel tests that
// per row.
rix::db::Filter BetaalVoorstelFilter(const BetaalSelectie& sel)
{
    using rix::db::F;
    rix::db::Filter f;
    // The first condition replaces the empty filter instead of being combined with it.
    auto en = [&f](const rix::db::Filter& g) { f = f.IsEmpty() ? g : (f && g); };
    if (sel.alleenAutomatisch)
        en(F("CredAutobetalen") == QStringLiteral("J"));
    if (!sel.vervaldatumNegeren) {
        if (sel.peildatum.isValid())
            en(F("Vervaldatumfactuur") <= sel.peildatum);
        if (sel.vervaldatumVanaf.isValid())
            en(F("Vervaldatumfactuur") >= sel.vervaldatumVanaf);
        if (sel.vervaldatumTm.isValid())
            en(F("Vervaldatumfactuur") <= sel.vervaldatumTm);
    }
    return f;
}

// Only blanks count as not filled, so a "0" that stands for no account has to be emptied before it
// gets here.
bool HeeftRekening(const QString& postbanknummer, const QString& buitenlandsNummer,
                   const QString& bankrekening)
{
    return !postbanknummer.trimmed().isEmpty() || !buitenlandsNummer.trimmed().isEmpty() ||
           !bankrekening.trimmed().isEmpty();
}

// The order sets the priority: a missing account overrides both flags, and betalen wins when both
// are set.
QString BetOfVerzStr(bool betalen, bool verzamelen, bool heeftRekening)
{
    if (!heeftRekening)
        return QStringLiteral("Onvolledig");
    if (betalen)
        return QStringLiteral("Betalen");
    return verzamelen ? QStringLiteral("Verzamelen") : QString();
}

// The walk writes Betalen and the two payment amounts, none of which the filter tests, so posting
// a row cannot make it drop out of the filtered set halfway.
void MarkeerBetaalVoorstel(rix::db::Database& db, const BetaalSelectie& sel)
{
    rix::db::Transaction tr(db);
    rix::db::Table t(&db, QStringLiteral("TempBtrg"));
    t.SetFilter(BetaalVoorstelFilter(sel));
    t.SetFiltered(true);
    t.Open();
    for (t.First(); !t.Eof(); t.Next()) {
        auto s = [&t](const char* n) { return t.FieldByName(QString::fromLatin1(n))->AsString(); };
        auto m = [&t](const char* n) {
            return t.FieldByName(QString::fromLatin1(n))->AsCurrency();
        };
        const qint64 cred = t.FieldByName(QStringLiteral("CrediteurNr"))->AsInteger();
        // Both bounds belong to the range. Rows outside it are passed over before Edit and keep
        // the values they had.
        if (sel.selektief && (cred < sel.vanCrediteur || cred > sel.totCrediteur))
            continue;
        t.Edit();
        const bool rekening =
            HeeftRekening(s("Postbanknummer"), s("BuitenlandseBanknummer"), s("Bankrekcred"));
        // Without an account only this flag is written, as false; the payment amounts of the row
        // are not touched.
        t.FieldByName(QStringLiteral("Betalen"))->SetAsBoolean(rekening);
        if (rekening) {
            // What remains to be paid, not the full invoice.
            const Money rest = TeBetalenValuta(m("FactuurBedragVal"), m("FactuurDeelBetalingValW"),
                                               m("FactuurDeelBetalingValO"));
            t.FieldByName(QStringLiteral("Valuta betaling"))->SetAsCurrency(rest);
            // Converts at the invoice's own rate, stored when the proposal was filled. An invoice
            // of 800 with 300 paid and 100 in transit leaves 400, which at 110 per 100 gives 440.
            t.FieldByName(QStringLiteral("Bedrag betaling"))
                ->SetAsCurrency(
                    BedragBetaling(rest, t.FieldByName(QStringLiteral("FactuurKoers"))->AsFloat(),
                                   t.FieldByName(QStringLiteral("FactuurPer"))->AsFloat()));
        }
        t.Post();
    }
    t.Close();
    tr.Commit();
}

// Follows whatever filter is active on the data set and leaves it past its last row, so a caller
// that needs a current row must move it again. Without rows the total is zero.
Money TotaalBetaling(rix::db::DataSet& rijen)
{
    Money totaal;
    for (rijen.First(); !rijen.Eof(); rijen.Next())
        totaal += rijen.FieldByName(QStringLiteral("Bedrag betaling"))->AsCurrency();
    return totaal;
}

// The lines go before the head, so at no step do lines exist without their run. A number that does
// not occur deletes nothing.
void VerwijderBetaalRun(rix::db::Database& db, qint64 batchNr)
{
    rix::db::Transaction tr(db);
    db.Execute(QStringLiteral("DELETE FROM BatchRgl WHERE BatchNr = ?"), {batchNr});
    db.Execute(QStringLiteral("DELETE FROM BatchHfd WHERE BatchNr = ?"), {batchNr});
    tr.Commit();
}

} // namespace rix::followup
