/*
 * Loads one relation's open items from Debop or Credop into the work table TmpAfbOp and reads them
 * back for the totals and the final choice. VulTmpAfbOp chains the two steps, OpenstaandePosten
 * and SchrijfAfbRijen; AfbTotaal and LeesGekozen then start from LeesAfbRijen, so the table holds
 * the state between calls. ControleerTotaal and Spreid touch no database: they work on a list of
 * rows, and a spread counts for the totals only once it is back in the table. Spreid does not
 * check its total, so ControleerTotaal has to come first.
 */
#include "entry/afbmfakt_regels.h"

#include "data/hoofddm.h"
#include "entry/faktuurovername.h"
#include "platform/db/catalogue.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/statement.h"
#include "platform/sys/formats.h"

#include <algorithm>

namespace rix::entry
{

using rix::data::Zijde;
using rix::sys::Money;

namespace
{

const QString werkTabel = QStringLiteral("TmpAfbOp");

// The catalogue entry is dereferenced without a check, so TmpAfbOp must be registered there before
// the first read or write.
void zorgVoorWerkTabel(rix::db::Database& db)
{
    if (!db.WorkTableExists(werkTabel))
        db.CreateWorkTable(*rix::db::Catalogue::find(werkTabel));
}

// The order is a contract: the values in SchrijfAfbRijen and the column indexes in LeesAfbRijen
// follow these fourteen names by position. A new field has to be added in all three places, plus a
// placeholder in the INSERT.
const char* afbVelden = "Selecteren, Nummer, Naam, Faktnr, Faktdat, Omschr, Faktbedrag, Betaald, "
                        "Openstaand, Betaling, Valutakode, Valuta_afkorting, Valutakoers, "
                        "ValutaPer";

} // namespace

// Both queries return their columns in the same order, so the loop reads debtor and creditor rows
// with the same indexes. Only the tables, the field prefix and the selling or buying rate differ.
QList<AfbRij> OpenstaandePosten(THoofddatamodule& dm, Zijde zijde, int nummer)
{
    rix::db::Database& db = *dm.RixDatabase;
    const bool deb = zijde == Zijde::Debiteur;
    // one pass over the relation's items, each item's currency joined; the relation's name,
    // the same on every row, read once
    const QString sql =
        deb ? QStringLiteral(
                  "SELECT o.DmFaktnr, o.DmFaktdat, o.DmOmschr, o.DmBedr, o.DmBetBedr, o.DmValBedr, "
                  "o.DmValBetBedr, o.DmValKode, o.DmValKoers, o.DmValPer, v.Kode, "
                  "v.Afkorting, v.VerkoopKoers, v.Per FROM Debop o "
                  "LEFT JOIN valuta v ON v.Kode = o.DmValKode "
                  "WHERE o.DmDebnr = ? ORDER BY o.DmFaktnr")
            : QStringLiteral(
                  "SELECT o.CmFaktnr, o.CmFaktdat, o.CmOmschr, o.CmBedr, o.CmBetBedr, o.CmValBedr, "
                  "o.CmValBetBedr, o.CmValKode, o.CmValKoers, o.CmValPer, v.Kode, "
                  "v.Afkorting, v.KoopKoers, v.Per FROM Credop o "
                  "LEFT JOIN valuta v ON v.Kode = o.CmValKode "
                  "WHERE o.CmCrednr = ? ORDER BY o.CmFaktnr");
    const QString naam =
        db.SelectValue(deb ? QStringLiteral("SELECT Naam1 FROM Debprs WHERE DebiteurNummer = ?")
                           : QStringLiteral("SELECT Naam1 FROM Credprs WHERE CrediteurNummer = ?"),
                       {nummer})
            .toString();
    const QHash<int, Money> onderweg =
        deb ? dm.BowDebiteurBedragen(nummer) : dm.BowCrediteurBedragen(nummer);
    rix::db::Statement q(db, sql);
    q.exec({nummer});
    QList<AfbRij> rijen;
    while (q.next()) {
        OpenPost post;
        post.gevonden = true;
        post.valKode = q.value(7);
        // Code 0 counts as home currency for the amounts, just like null, but unlike null it still
        // gets a rate below.
        const bool vreemd = !post.valKode.isNull() && post.valKode.toInt() != 0;
        AfbRij r;
        r.nummer = nummer;
        r.faktnr = q.value(0).toInt();
        // a foreign item is listed, paid and spread in its own currency
        r.faktbedrag = q.money(vreemd ? 5 : 3);
        const Money betaald = q.money(vreemd ? 6 : 4);
        // An invoice with nothing in transit is missing from the hash and adds zero. With 100
        // invoiced, 30 paid and 20 in transit, betaald becomes 50 and openstaand 50.
        r.betaald = betaald + onderweg.value(r.faktnr);
        r.openstaand = r.faktbedrag - r.betaald;
        // Only exactly zero drops out. Credit notes and overpaid invoices have a negative amount
        // open and stay in the list.
        if (r.openstaand.isZero())
            continue;
        r.faktdat = q.value(1).toDate();
        r.omschr = q.value(2).toString();
        r.naam = naam;
        r.valutakode = post.valKode.toInt();
        r.valutaAfkorting = QStringLiteral("EURO"); // unless the item's currency is known
        // an item without a currency joins none and takes the rate of none
        if (!post.valKode.isNull()) {
            post.valKoers = q.value(8).toDouble();
            post.valPer = q.value(9).toDouble();
            // v.Kode is null when the left join found no currency row; the item then keeps the
            // label set above and falls back on its own stored rate.
            const bool valuta = !q.value(10).isNull();
            if (valuta)
                r.valutaAfkorting = q.value(11).toString();
            // The overload that takes a rate already read is used here, which saves a query on
            // valuta for every item. It looks only at the code and rate of post, so the amounts in
            // post are left unfilled.
            const OvernameKoers k = FaktuurOvername::Koers(
                post, valuta ? std::optional<OvernameKoers>(
                                   OvernameKoers{q.value(12).toDouble(), q.value(13).toDouble()})
                             : std::nullopt);
            r.valutakoers = k.koers;
            r.valutaPer = k.per;
        }
        rijen.append(std::move(r));
    }
    return rijen;
}

// Emptying and filling share one transaction: if the DELETE or anything else outside the single
// row writes fails, the rollback brings back the previous rows and the error goes on to the
// caller.
QStringList SchrijfAfbRijen(rix::db::Database& db, const QList<AfbRij>& rijen)
{
    zorgVoorWerkTabel(db);
    QStringList fouten;
    db.StartTransaction();
    try {
        db.Execute(QStringLiteral("DELETE FROM TmpAfbOp"));
        rix::db::Statement q(db,
                             QStringLiteral("INSERT INTO TmpAfbOp (%1) VALUES "
                                            "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                                 .arg(QString::fromLatin1(afbVelden)),
                             werkTabel);
        // one list of values, filled again for every row
        QVariantList waarden(14);
        for (const AfbRij& r : rijen) {
            waarden[0] = r.selecteren ? 1 : 0;
            waarden[1] = r.nummer;
            // Texts are cut before they are written, here to 40 characters, below to 30 for the
            // description and 10 for the currency.
            waarden[2] = r.naam.left(40);
            waarden[3] = r.faktnr;
            // A missing date is stored as null, which LeesAfbRijen turns back into an invalid
            // QDate.
            waarden[4] =
                r.faktdat.isValid() ? QVariant(rix::sys::dateToIso(r.faktdat)) : QVariant();
            waarden[5] = r.omschr.left(30);
            waarden[6] = QVariant::fromValue(r.faktbedrag);
            waarden[7] = QVariant::fromValue(r.betaald);
            waarden[8] = QVariant::fromValue(r.openstaand);
            waarden[9] = QVariant::fromValue(r.betaling);
            waarden[10] = r.valutakode;
            waarden[11] = r.valutaAfkorting.left(10);
            waarden[12] = r.valutakoers;
            waarden[13] = r.valutaPer;
            // The inner catch keeps a failing row from reaching the outer one, so the loop goes on
            // and the commit still takes place with the remaining rows.
            try {
                db.guardedWrite([&] { q.exec(waarden); });
            } catch (const std::exception& e) {
                fouten << QString::fromUtf8(e.what());
            }
        }
        db.Commit();
    } catch (...) {
        db.Rollback();
        throw;
    }
    return fouten;
}

QStringList VulTmpAfbOp(THoofddatamodule& dm, Zijde zijde, int nummer)
{
    return SchrijfAfbRijen(*dm.RixDatabase, OpenstaandePosten(dm, zijde, nummer));
}

QList<AfbRij> LeesAfbRijen(rix::db::Database& db, bool opDatum)
{
    zorgVoorWerkTabel(db);
    rix::db::Statement q(
        db,
        QStringLiteral("SELECT %1 FROM TmpAfbOp ORDER BY %2")
            .arg(QString::fromLatin1(afbVelden),
                 opDatum ? QStringLiteral("Faktdat, Faktnr") : QStringLiteral("Nummer, Faktnr")),
        werkTabel);
    q.exec();
    QList<AfbRij> rijen;
    while (q.next()) {
        AfbRij r;
        r.selecteren = q.value(0).toInt() != 0;
        r.nummer = q.value(1).toInt();
        r.naam = q.value(2).toString();
        r.faktnr = q.value(3).toInt();
        // Takes just the date part of the text, the first ten characters of an ISO value.
        r.faktdat = QDate::fromString(q.value(4).toString().left(10), Qt::ISODate);
        r.omschr = q.value(5).toString();
        r.faktbedrag = q.money(6);
        r.betaald = q.money(7);
        r.openstaand = q.money(8);
        r.betaling = q.money(9);
        r.valutakode = q.value(10).toInt();
        r.valutaAfkorting = q.value(11).toString();
        r.valutakoers = q.value(12).toDouble();
        r.valutaPer = q.value(13).toDouble();
        rijen << r;
    }
    return rijen;
}

// Adds up all rows, ticked or not, and adds the amounts as they stand, without converting foreign
// items.
AfbTotalen AfbTotaal(rix::db::Database& db)
{
    AfbTotalen t;
    for (const AfbRij& r : LeesAfbRijen(db)) {
        t.faktbedrag += r.faktbedrag;
        t.betaald += r.betaald;
        t.openstaand += r.openstaand;
        t.betaling += r.betaling;
    }
    t.teBetalen = t.openstaand - t.betaling;
    return t;
}

SpreidControle ControleerTotaal(const QString& tekst, const QList<AfbRij>& rijen)
{
    SpreidControle c;
    const std::optional<Money> totaal = rix::sys::parseAmount(tekst);
    if (!totaal) {
        c.fout = SpreidFout::Ongeldig;
        return c;
    }
    // Rounding comes before the comparisons, so the sign and the limit are judged on the same
    // cents the caller gets back in totaal.
    c.totaal = totaal->rounded(2);
    if (c.totaal < Money()) {
        c.fout = SpreidFout::Negatief;
        return c;
    }
    // An overpaid invoice has a negative amount open and lowers the limit: 100 open on one and -20
    // on another allow at most 80.
    Money open;
    for (const AfbRij& r : rijen)
        if (r.faktbedrag >= Money())
            open += r.openstaand;
    if (c.totaal > open.rounded(2))
        c.fout = SpreidFout::TeHoog;
    return c;
}

// Expects a total that is not negative. Sorts the caller's list in place, oldest invoice first,
// and overwrites the tick and payment of every row, so nothing of an earlier spread remains. With
// 100, 50 and 80 open and a total of 120, the payments become 100, 20 and 0, and the third row is
// left unticked.
void Spreid(QList<AfbRij>& rijen, Money totaal, bool creditnotas)
{
    std::stable_sort(rijen.begin(), rijen.end(), [](const AfbRij& a, const AfbRij& b) {
        return std::pair(a.faktdat, a.faktnr) < std::pair(b.faktdat, b.faktnr);
    });
    Money rest = totaal;
    for (AfbRij& r : rijen) {
        if (r.openstaand > Money() && r.faktbedrag >= Money()) {
            // Must be set before rest is lowered; otherwise the invoice that uses up the last of
            // the total would lose its tick.
            r.selecteren = rest > Money();
            r.betaling = std::min(r.openstaand, rest);
            rest -= r.betaling;
        } else {
            // These rows leave rest alone. A credit note of -30 is paid in full as -30 and frees
            // no extra money for the invoices, so the payments then add up to 30 less than the
            // total.
            r.selecteren = creditnotas;
            r.betaling = creditnotas ? r.openstaand : Money();
        }
    }
}

QList<AfgevinkteFaktuur> LeesGekozen(rix::db::Database& db)
{
    QList<AfgevinkteFaktuur> uit;
    // The tick alone decides: a ticked row with a zero payment is passed on as well.
    for (const AfbRij& r : LeesAfbRijen(db))
        if (r.selecteren)
            uit << AfgevinkteFaktuur{r.nummer, r.faktnr, r.valutakoers, r.valutaPer, r.betaling};
    return uit;
}

} // namespace rix::entry
