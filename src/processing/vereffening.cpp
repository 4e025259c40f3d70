/*
 * Settles payment lines against the open items of debtors and creditors and works out the bookings
 * that follow. SettleOpenItem finds its item through OpenPosten, changes it in memory and adds
 * ledger mutations, history rows and messages to the caller's lists, with VAT accounts from
 * BtwCodes and analysis codes from the account cache. Changed items reach the database when
 * schrijf runs; until then herstel can take back what was touched. laadVooraf, where used, has to
 * come before the first settlement, since it overwrites items already in memory.
 */
#include "processing/vereffening.h"

#include "platform/db/backend.h"
#include "platform/db/errors.h"
#include "platform/sys/formats.h"

#include <algorithm>

namespace rix::processing
{

using rix::db::Database;
using rix::sys::Money;

namespace
{

// A rate or unit that is zero counts as 1; a NULL read as a double arrives here as zero as well.
double eenAlsNul(double d)
{
    return d == 0 ? 1.0 : d;
}

Money abs(Money m)
{
    return m < Money() ? -m : m;
}

QVariant geld(Money m)
{
    return m.toDouble();
}

// OpenPosten::lees reads these eight by position, 0 to 7, and laadVooraf puts relation and invoice
// number behind them at 8 and 9. A field added or moved here has to be followed there.
QString openPostVelden(Relatiekant kant)
{
    return QStringLiteral("%1Bedr, %1BetBedr, %1ValBedr, %1ValBetBedr, %1ValKode, %1ValKoers, "
                          "%1ValPer, %1DatLBet")
        .arg(kant == Relatiekant::Debiteur ? QStringLiteral("Dm") : QStringLiteral("Cm"));
}

QString openPostSql(Relatiekant kant)
{
    const bool deb = kant == Relatiekant::Debiteur;
    return QStringLiteral("SELECT %4 FROM %2 WHERE %1%3 = ? AND %1Faktnr = ?")
        .arg(deb ? QStringLiteral("Dm") : QStringLiteral("Cm"),
             tabel(deb ? QStringLiteral("Debop") : QStringLiteral("Credop")),
             deb ? QStringLiteral("Debnr") : QStringLiteral("Crednr"), openPostVelden(kant));
}

} // namespace

Money opKoers(Money bedrag, double koers, double per)
{
    return rix::sys::convertForeign(bedrag, eenAlsNul(koers), eenAlsNul(per));
}

Money opKoers(Money bedrag, const QVariant& koers, const QVariant& per)
{
    return opKoers(bedrag, koers.toDouble(), per.toDouble());
}

double Betaalregel::lijnKoers() const
{
    return eenAlsNul(koers);
}

double Betaalregel::lijnPer() const
{
    return eenAlsNul(per);
}

// A company number without a row gives the structure back as constructed; there is no other sign
// of the failure.
Bedrijfsrekeningen Bedrijfsrekeningen::lees(Database& register_, int bedrijfsnummer)
{
    Opdracht q(register_,
               QStringLiteral("SELECT RekeningDebiteur, RekeningCrediteur, RekeningBetKort, "
                              "RekeningKoersVerschil FROM %1 WHERE Nummer = ?")
                   .arg(tabel(QStringLiteral("bdrksn"))));
    rix::db::Statement& r = q.voerUit({bedrijfsnummer});
    Bedrijfsrekeningen b;
    if (r.next()) {
        b.debiteur = getrimd(r.value(0));
        b.crediteur = getrimd(r.value(1));
        b.betalingskorting = getrimd(r.value(2));
        b.koersverschil = getrimd(r.value(3));
    }
    return b;
}

// ---------------------------------------------------------------- BtwCodes

BtwCodes::BtwCodes(Database& db)
    : lees_(db, QStringLiteral("SELECT Rekinkoop, Rekverkoop FROM %1 WHERE Kode = ?")
                    .arg(tabel(QStringLiteral("Btwcd"))))
{
}

// Looks an account up once per code and keeps the answer, also the empty one for an unknown code,
// so a later change in the table isn't seen by this object. The sales account fills in when the
// purchase account is blank.
QString BtwCodes::rekening(const QVariant& kode)
{
    const qint64 k = kode.toLongLong();
    auto it = rekeningen_.find(k);
    if (it != rekeningen_.end())
        return *it;
    QString rek;
    rix::db::Statement& q = lees_.voerUit({kode});
    if (q.next()) {
        rek = getrimd(q.value(0));
        if (rek.isEmpty())
            rek = getrimd(q.value(1));
    }
    q.finish();
    return *rekeningen_.insert(k, rek);
}

// ---------------------------------------------------------------- OpenPosten

OpenPosten::OpenPosten(Database& db)
    : db_(db), leesDeb_(db, openPostSql(Relatiekant::Debiteur)),
      leesCred_(db, openPostSql(Relatiekant::Crediteur))
{
}

OpenPosten::Post OpenPosten::lees(rix::db::Statement& q) const
{
    Post p;
    p.bestaat = true;
    p.bedr = q.money(0);
    p.betBedr = q.money(1);
    p.valBedr = q.money(2);
    p.valBetBedr = q.money(3);
    p.valKode = q.value(4);
    p.valKoers = q.value(5);
    p.valPer = q.value(6);
    p.datLBet = QDate::fromString(q.value(7).toString(), Qt::ISODate);
    return p;
}

// Fetches the items named by one journal period's lines in a single query, which saves zoek a
// query per item. periode binds journal, year and period in that order. Entries already in the map
// are replaced, so changes not yet written would be lost.
void OpenPosten::laadVooraf(Relatiekant kant, const QString& regelTabel, const QString& relatieVeld,
                            const QVariantList& periode)
{
    const bool deb = kant == Relatiekant::Debiteur;
    const QString p = deb ? QStringLiteral("Dm") : QStringLiteral("Cm");
    const QString rel = p + (deb ? QStringLiteral("Debnr") : QStringLiteral("Crednr"));
    // driven by the period's lines, each item found through its key: a line naming an item
    // twice reads it twice, which the map absorbs
    Opdracht q(db_, QStringLiteral("SELECT %1, o.%2, o.%3Faktnr FROM %5 r JOIN %4 o ON o.%2 = "
                                   "r.%6 AND o.%3Faktnr = COALESCE(r.Faktnr, 0) WHERE "
                                   "r.Dagboekkode = ? AND r.Boekjaar = ? AND r.Periode = ?")
                        .arg(openPostVelden(kant), rel, p,
                             tabel(deb ? QStringLiteral("Debop") : QStringLiteral("Credop")),
                             tabel(regelTabel), relatieVeld));
    rix::db::Statement& r = q.voerUit(periode);
    while (r.next())
        posten_.insert({kant, r.value(8).toLongLong(), r.value(9).toLongLong()}, lees(r));
    // From here a miss on this side counts as not open, and zoek no longer asks the database. That
    // holds as long as lookups stay within the lines loaded.
    vooraf_[deb ? 0 : 1] = true;
}

// Gives the item for changing in place, or nullptr when it isn't open, be it settled earlier in
// memory or without a row. The pointer leads into posten_, so use it before the next call that
// alters the map.
OpenPosten::Post* OpenPosten::zoek(Relatiekant kant, const QVariant& relatie, qint64 faktnr)
{
    const Sleutel k{kant, relatie.toLongLong(), faktnr};
    auto it = posten_.find(k);
    // Keeps the state before the first touch; later lookups of the same key must not overwrite it.
    // nullopt means the map had no entry yet, so herstel removes the key.
    if (!terug_.contains(k))
        terug_.insert(k, it == posten_.end() ? std::nullopt : std::optional<Post>(*it));
    if (it == posten_.end()) {
        Post p;
        if (!vooraf_[kant == Relatiekant::Debiteur ? 0 : 1]) {
            rix::db::Statement& q =
                (kant == Relatiekant::Debiteur ? leesDeb_ : leesCred_).voerUit({relatie, faktnr});
            if (q.next())
                p = lees(q);
            q.finish();
        }
        // A miss is stored too, as a Post that doesn't exist, so the next line with this key needs
        // no query.
        it = posten_.insert(k, p);
    }
    return it->bestaat ? &*it : nullptr;
}

// Puts items back as they were at their first zoek since terug_ was last emptied. An item with 20
// paid that took payments of 30 and 10 returns to 20, not to 50.
void OpenPosten::herstel()
{
    for (auto it = terug_.cbegin(); it != terug_.cend(); ++it) {
        if (it.value())
            posten_.insert(it.key(), *it.value());
        else
            posten_.remove(it.key());
    }
    terug_.clear();
}

// Items still open get their new paid totals and last payment date, items settled in full are
// deleted. The totals are set, not added, so they rest on the amounts read earlier still being
// current.
void OpenPosten::schrijf()
{
    std::unique_ptr<Opdracht> wis[2], bij[2];
    // the items paid in full, per side: on a server WisGroep keys to a delete (a round trip
    // each); SQLite deletes one a statement, its search of many keys (as a list of ORs or of
    // VALUES) costing more than the statements saved
    const int groep = rix::db::Backend::onServer() ? WisGroep : 1;
    QList<std::pair<qint64, qint64>> betaald[2];
    for (int i = 0; i < 2; ++i) {
        const bool deb = i == 0;
        const QString p = deb ? QStringLiteral("Dm") : QStringLiteral("Cm");
        const QString t = tabel(deb ? QStringLiteral("Debop") : QStringLiteral("Credop"));
        const QString een = QStringLiteral("%1%2 = ? AND %1Faktnr = ?")
                                .arg(p, deb ? QStringLiteral("Debnr") : QStringLiteral("Crednr"));
        wis[i] = std::make_unique<Opdracht>(
            db_, QStringLiteral("DELETE FROM %1 WHERE (").arg(t) +
                     QStringList(groep, een).join(QLatin1String(") OR (")) + u')');
        bij[i] = std::make_unique<Opdracht>(
            db_, QStringLiteral("UPDATE %1 SET %2BetBedr = ?, %2ValBetBedr = ?, %2DatLBet = ? "
                                "WHERE ")
                         .arg(t, p) +
                     een);
    }
    for (auto it = posten_.cbegin(); it != posten_.cend(); ++it) {
        if (!it->gewijzigd)
            continue;
        const int i = it.key().kant == Relatiekant::Debiteur ? 0 : 1;
        if (!it->bestaat)
            betaald[i].append({it.key().relatie, it.key().faktnr});
        else
            bij[i]->voerUit(QVariantList{geld(it->betBedr), geld(it->valBetBedr),
                                         it->datLBet.toString(Qt::ISODate), it.key().relatie,
                                         it.key().faktnr});
    }
    for (int i = 0; i < 2; ++i) {
        // in key order, not the map's: each delete finds its item next to the one before
        std::sort(betaald[i].begin(), betaald[i].end());
        for (qsizetype van = 0; van < betaald[i].size(); van += groep) {
            // a short last group repeats its last key: one prepared delete serves every group
            QVariantList binds;
            binds.reserve(2 * groep);
            // With groep 4 and six paid items, the second group starts at 4 and takes the indexes
            // 4, 5, 5, 5; naming a key twice in one delete has no further effect.
            for (qsizetype j = van; j < van + groep; ++j) {
                const auto& [relatie, faktnr] = betaald[i][qMin(j, betaald[i].size() - 1)];
                binds << relatie << faktnr;
            }
            wis[i]->voerUit(binds);
        }
    }
}

// ---------------------------------------------------------------- Vereffening

Vereffening::Vereffening(RekeningCache& rekeningen, BtwCodes& btw, OpenPosten& posten,
                         Opties opties)
    : rekeningen_(rekeningen), btw_(btw), posten_(posten), opties_(std::move(opties))
{
}

QString Vereffening::nietOpenMelding(qint64 faktnr)
{
    return QStringLiteral("Factuurnummer ") + QString::number(faktnr) +
           QStringLiteral(" is al betaald!");
}

// Fills what a line's ledger rows have in common; amounts, side and rates are left to the caller.
// The description is cut to the 30 characters of gmmut's Omschrijving, and a line without an
// invoice number gets document number 0.
Grootboekmutatie Vereffening::mutatie(const Betaalregel& r, const QString& rekening)
{
    Grootboekmutatie m;
    m.rekeningnummer = rekening;
    m.boekstukdatum = r.datum;
    m.boekstuknr = r.faktnr.value_or(0);
    m.dagboekkode = r.dagboekkode;
    m.boekjaar = r.boekjaar;
    m.periode = r.periode;
    m.omschrijving = r.omschrijving.left(30);
    m.aantal = opties_.memoriaal ? r.aantal.value_or(0.0) : 0.0;
    m.btwKode = geheelOfLeeg(r.btwKode);
    // the account looked up once for its three analysis codes
    const RekeningCache::Rekening& rek = rekeningen_.rekening(rekening);
    m.verdichtingsKode = RekeningCache::AccountAnalysisCode(rek, 2);
    m.kostenplaats = RekeningCache::AccountAnalysisCode(rek, 1);
    m.kostendrager = RekeningCache::AccountAnalysisCode(rek, 0);
    m.boeksoort = opties_.afkorting;
    return m;
}

// Adds the VAT row, or a message and false when the amount is zero or the code has no account.
// thuis is the home amount, already converted. Amounts are stored unsigned and the side carries
// the sign: VAT of -21 gives 21 on C.
bool Vereffening::btwMutatie(const Betaalregel& r, Money thuis, const QString& wie, Boekingen& uit,
                             QList<Melding>& meldingen)
{
    const Money btw = r.btwBedrag;
    if (btw.isZero()) {
        meldingen.append({wie + QStringLiteral(" in het ") + opties_.boekNaam +
                              QStringLiteral(" is BTW-Kode ") + r.btwKode.toString() +
                              QStringLiteral(" opgegeven, maar het btwbedrag is nul!"),
                          false});
        return false;
    }
    const QString rekening = btw_.rekening(r.btwKode);
    if (rekening.isEmpty()) {
        meldingen.append({QStringLiteral("BTW-Kode ") + r.btwKode.toString() +
                              QStringLiteral(" heeft geen rekeningnummer !"),
                          false});
        return false;
    }
    Grootboekmutatie m = mutatie(r, rekening);
    m.bedragNL = abs(thuis);
    m.bedragV = abs(btw);
    m.type = btw > Money() ? QStringLiteral("D") : QStringLiteral("C");
    uit.mutaties.append(std::move(m));
    return true;
}

// The sign of x picks the side and the amount is stored unsigned: with kantBijPositief D, a
// difference of -2.50 becomes 2.50 on C. Zero gives no row.
void Vereffening::koersverschil(const Betaalregel& r, Money x, const QString& kantBijPositief,
                                bool metKoers, Boekingen& uit)
{
    if (x.isZero())
        return;
    Grootboekmutatie m = mutatie(r, opties_.rekeningen.koersverschil);
    m.bedragNL = abs(x);
    const QString ander =
        kantBijPositief == QLatin1String("D") ? QStringLiteral("C") : QStringLiteral("D");
    m.type = x >= Money() ? kantBijPositief : ander;
    if (metKoers) {
        m.valutakoers = r.lijnKoers();
        m.valutaPer = r.lijnPer();
    }
    uit.mutaties.append(std::move(m));
}

// Returns false, with uit, meldingen and verzameld untouched, when the item isn't open. Otherwise
// VAT, payment and counter side are booked in that order and the item changes in memory.
bool Vereffening::SettleOpenItem(const Betaalregel& r, Relatiekant kant, Boekingen& uit,
                                 QList<Melding>& meldingen, Money& verzameld)
{
    const bool deb = kant == Relatiekant::Debiteur;
    const bool memo = opties_.memoriaal;
    const std::optional<qint64>& kantRelatie = deb ? r.debnr : r.crednr;
    const QVariant relatie = kantRelatie ? QVariant(*kantRelatie) : QVariant();
    const qint64 faktnr = r.faktnr.value_or(0);
    OpenPosten::Post* o = posten_.zoek(kant, relatie, faktnr);
    if (!o)
        return false;

    // what pays the invoice, taken signed: the other side counts against it
    const Money in = r.in.value_or(Money()), uitg = r.uit.value_or(Money());
    const Money inV = r.inV.value_or(Money()), uitV = r.uitV.value_or(Money());
    // A creditor line with 100 out and 0 in gives P = 100; 100 coming back in gives -100.
    const Money P = deb ? in - uitg : uitg - in;
    const Money PV = deb ? inV - uitV : uitV - inV;
    // opLijn converts at the payment line's rate, opPost at the item's own; the exchange
    // differences below are the second minus the first.
    const auto opLijn = [&](Money x) { return opKoers(x, r.koers, r.per); };
    const auto opPost = [&](Money x) { return opKoers(x, o->valKoers, o->valPer); };
    const QString schrijfKant = deb ? QStringLiteral("D") : QStringLiteral("C");
    const QString tegenKant = deb ? QStringLiteral("C") : QStringLiteral("D");
    // memorial: the rate on every exchange difference of a debtor line, never on a creditor's
    const bool kvKoersMemo = memo && deb;
    Money A;

    // 4. the VAT part, revalued at the invoice's rate
    if (!r.btwKode.isNull()) {
        const Money btw = r.btwBedrag;
        const Money opLijnBtw = opLijn(btw).rounded(2);
        const Money opPostBtw = opPost(btw).rounded(2);
        const QString wie = (deb ? QStringLiteral("Voor debiteurnummer ")
                                 : QStringLiteral("Voor crediteurnummer ")) +
                            relatie.toString();
        // A separate list lets the exchange difference land in uit ahead of the VAT row, and drop
        // out when there is no VAT row. Neither is added to A, and a refusal doesn't stop the
        // payment from being booked.
        Boekingen btwRijen;
        if (btwMutatie(r, opPostBtw, wie, btwRijen, meldingen)) {
            koersverschil(r, opPostBtw - opLijnBtw, QStringLiteral("C"), memo ? kvKoersMemo : true,
                          uit);
            uit.mutaties.append(btwRijen.mutaties);
        }
    }

    // 5. the payment on the item
    const HistorieSchrijver::Soort hist =
        deb ? HistorieSchrijver::Debiteur : HistorieSchrijver::Crediteur;
    // History holds a payment with its sign turned: P = 100 is stored as -100. The currency code
    // comes from the item, the rates from the caller.
    const auto betaalrij = [&](Money thuis, Money vreemd, const QString& omschrijving,
                               const QVariant& koers, const QVariant& per) {
        uit.historie.append(
            {hist,
             Historieregel{relatie, faktnr, rix::sys::dateToIso(r.datum),
                           omschrijving.isNull() ? QVariant() : QVariant(omschrijving.left(30)),
                           geld(-thuis), o->valKode, geld(-vreemd), koers, per}});
    };
    const QVariant lijnKoers = r.lijnKoers(), lijnPer = r.lijnPer();
    const bool valuta = !o->valKode.isNull();
    // The whole invoice, not what is left of it: a last instalment therefore counts as a part
    // payment below.
    const Money IV = o->valBedr;

    if (IV != PV && !memo && r.afbKode == 1) {
        // write-off of the unpaid rest as payment discount
        betaalrij(P, PV, r.omschrijving, lijnKoers, lijnPer);
        // Invoice 100, 20 paid before, 75 now: W = (100 - 20) - 75 = 5 is written off.
        const Money W = (IV - o->valBetBedr) - PV;
        const Money Wl = opLijn(W);
        Grootboekmutatie m = mutatie(r, opties_.rekeningen.betalingskorting);
        m.bedragNL = Wl;
        m.bedragV = W;
        m.type = schrijfKant;
        if (!(deb && !r.welTegenrekening)) {
            m.valutakoers = getalOfLeeg(lijnKoers);
            m.valutaPer = getalOfLeeg(lijnPer);
        }
        uit.mutaties.append(std::move(m));
        A += Wl;
        betaalrij(Wl, W, QStringLiteral("Betalingskorting"), lijnKoers, lijnPer);
        // Taken over payment and discount together, in the example opPost(80) - (opLijn(75) +
        // opLijn(5)). Where P equals opLijn(75), P + A then comes to opPost(80).
        const Money X = opPost(PV + W) - (opLijn(PV) + Wl);
        koersverschil(r, X, schrijfKant, deb && r.welTegenrekening, uit);
        A += X;
        o->bestaat = false;
    } else {
        // part or full payment; the memorial's payment row rates follow the line kind
        const bool deel = IV != PV;
        QVariant koers = lijnKoers, per = lijnPer;
        if (memo) {
            // A debtor's full payment is logged at the item's rates, a part payment at the line's.
            // For a creditor the counter account decides: with one the line's rates, without one
            // the item's.
            const bool postKoers = deb ? !deel : !r.welTegenrekening;
            if (postKoers) {
                koers = o->valKoers;
                per = o->valPer;
            }
        }
        betaalrij(P, PV, r.omschrijving, koers, per);
        if (valuta || memo) {
            // If opLijn(PV) is 90 and opPost(PV) 95, X = 5 is booked as the difference and lifts
            // the counter side from 90 to 95.
            const Money X = opPost(PV) - opLijn(PV);
            koersverschil(r, X, schrijfKant, kvKoersMemo, uit);
            A += X;
        }
        if (deel) {
            o->betBedr += P;
            o->valBetBedr += PV;
            o->datLBet = r.datum;
            const bool opThuisbedrag = !r.welTegenrekening && (deb || memo);
            // Instalments of 60 and 40 close an invoice of 100 at the second. The test is for
            // equality, on home or foreign totals depending on the line; with another total the
            // item stays open.
            if (opThuisbedrag ? o->betBedr == o->bedr : o->valBetBedr == IV)
                o->bestaat = false;
        } else {
            o->bestaat = false;
        }
    }
    // schrijf skips items without this flag, so a deletion needs it as well.
    o->gewijzigd = true;

    // 6. the counter side
    const Money tegen = P + A;
    if (memo || r.welTegenrekening) {
        Grootboekmutatie m = mutatie(r, r.rekeningnummer);
        // The side is fixed and the amount keeps its sign, so a negative payment shows as a
        // negative amount on the same side.
        m.bedragNL = tegen;
        m.bedragV = PV;
        m.type = tegenKant;
        if (memo)
            m.kostenplaats = r.kostenplaats;
        else {
            // Replaces the cost centre mutatie took from the account: the line's own if the
            // account is marked for it, otherwise empty.
            m.kostenplaats = rekeningen_.rekening(r.rekeningnummer).kostenplaatsrekening
                                 ? r.kostenplaats
                                 : std::nullopt;
            m.valutakoers = getalOfLeeg(lijnKoers);
            m.valutaPer = getalOfLeeg(lijnPer);
        }
        uit.mutaties.append(std::move(m));
    } else {
        // No counter row here: the amount joins the caller's running total, which is left to the
        // caller to book.
        verzameld += tegen;
    }
    return true;
}

} // namespace rix::processing
