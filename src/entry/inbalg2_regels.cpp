/*
 * Holds the rules of statement entry apart from the form: functions that take a line's filled
 * cells and answer with a column, a colour or a check, and queries for balances and names.
 * AfschriftVulling reduces a line to flags, and AlgNavigeer and AlgCelKleur apply nearly the same
 * conditions to them, so a change to one usually belongs in the other. BeginSaldoVoorstel chains
 * the balance queries: previous statement first, then the journal's ledger account.
 */
#include "entry/inbalg2_regels.h"

#include "platform/db/database.h"

namespace rix::entry
{

using rix::data::Zijde;
using rix::sys::Money;

KolomOpzet AfschriftOpzet()
{
    // In these pairs the creditor side comes first and the debtor side second, the reverse of the
    // totals in the form's options. The three pairs must keep the same order.
    return {rix::data::InvoerLid::Algemeen,
            {"UitGaveV", "OntvangstV"},
            {AlgKolom::UitGaveV, AlgKolom::OntvangstV},
            {QStringLiteral("uitgavebedrag"), QStringLiteral("ontvangstbedrag")},
            true};
}

AfschriftVulling AfschriftVulling::Van(const RegelWaarde& r)
{
    AfschriftVulling v;
    v.rekening = Gevuld(r(QStringLiteral("Rekeningnummer")));
    v.debnr = Gevuld(r(QStringLiteral("Debnr")));
    v.crednr = Gevuld(r(QStringLiteral("Crednr")));
    v.ontvangst = Gevuld(r(QStringLiteral("OntvangstV")));
    v.uitgave = Gevuld(r(QStringLiteral("UitGaveV")));
    v.btwKode = Gevuld(r(QStringLiteral("BtwKode")));
    return v;
}

Sprong AlgNavigeer(const AfschriftVulling& v, int k, int vorige, bool kostenplaatsVerplicht,
                   bool opLaatsteRegel)
{
    using namespace AlgKolom;
    // A break means the column is open and the cursor stays. Otherwise vorige gives the direction,
    // so a closed column is passed on the side the user was heading for. One call makes one step:
    // the column returned can be closed itself, as BtwBedrag is without a VAT code.
    switch (k) {
    case Rekeningnummer:
        if (!v.debnr && !v.crednr)
            break;
        if (vorige > Rekeningnummer)
            return {Datum};
        if (vorige == Rekeningnummer)
            return {Faktnr};
        return {v.debnr ? Debnr : Crednr};
    case Debnr:
        // Debnr is closed when a creditor is filled, or an account without a debtor. Going left, a
        // creditor line jumps on to Datum because its account column is closed too.
        if (!v.crednr && !(v.rekening && !v.debnr))
            break;
        if (vorige <= Debnr)
            return {Faktnr};
        return {v.crednr ? Datum : Rekeningnummer};
    case Crednr:
        if (!v.debnr && !(v.rekening && !v.crednr))
            break;
        if (vorige <= Crednr)
            return {Faktnr};
        return {v.debnr ? Debnr : Rekeningnummer};
    case OntvangstV:
        if (!v.crednr && !v.uitgave)
            break;
        return {vorige <= OntvangstV ? UitGaveV : BtwKode};
    case UitGaveV:
        if (!v.debnr && !v.ontvangst)
            break;
        if (vorige <= UitGaveV)
            return {Kostenplaats};
        // A filled expense closes OntvangstV, so on a debtor line with an expense and no receipt
        // the way left goes straight to BtwKode.
        return {v.ontvangst ? OntvangstV : v.uitgave ? BtwKode : OntvangstV};
    case Kostenplaats:
        if (kostenplaatsVerplicht)
            break;
        return {vorige <= Kostenplaats ? BtwBedrag : UitGaveV};
    case BtwBedrag:
        if (v.btwKode)
            break;
        return {vorige <= BtwBedrag ? Omschrijving : Kostenplaats};
    case AfbKode:
        if (!v.grootboekRegel())
            break;
        if (opLaatsteRegel)
            return {Datum, true};
        // Applies when a later line exists; arriving from Datum or before it leads back to
        // Omschrijving instead.
        if (vorige > Datum)
            return {Datum, false, true};
        return {Omschrijving};
    default:
        break;
    }
    return {k};
}

CelKleur AlgCelKleur(int kolom, const AfschriftVulling& v, bool invoerBezig,
                     bool kostenplaatsVerplicht)
{
    // Teal marks the cells that AlgNavigeer passes over.
    auto teal = [](bool t) { return t ? CelKleur::Teal : CelKleur::Venster; };
    switch (kolom) {
    case AlgKolom::Rekeningnummer:
        // The account column is closed on a relation line, but light yellow shows that it does
        // hold an account.
        if (v.debnr || v.crednr)
            return v.rekening ? CelKleur::LichtGeel : CelKleur::Teal;
        return CelKleur::Venster;
    case AlgKolom::Debnr:
        return teal((v.rekening && !v.debnr) || v.crednr);
    case AlgKolom::Crednr:
        return teal((v.rekening && !v.crednr) || v.debnr);
    case AlgKolom::OntvangstV:
        return teal(v.crednr || v.uitgave);
    case AlgKolom::UitGaveV:
        return teal(v.debnr || v.ontvangst);
    case AlgKolom::Kostenplaats:
        return teal(!kostenplaatsVerplicht);
    case AlgKolom::BtwBedrag:
        // Unlike the jump, the colour also depends on entry being in progress.
        return teal(invoerBezig && !v.btwKode);
    case AlgKolom::AfbKode:
        return teal(v.grootboekRegel());
    default:
        return CelKleur::Grid;
    }
}

QList<RegelControle> AfschriftScans(rix::db::Database& db)
{
    // memorial's scans: relation or account, amount, debtor, VAT code, creditor, account;
    // a statement checks the VAT code second and asks for a receipt or an expense
    const QList<RegelControle> mem = MemoriaalScans(db);
    // The test returns true for a line that fails, here one with both amounts empty; either amount
    // is enough to pass.
    const RegelControle bedrag{
        [](const RegelWaarde& r) {
            return !Gevuld(r(QStringLiteral("OntvangstV"))) &&
                   !Gevuld(r(QStringLiteral("UitGaveV")));
        },
        QStringLiteral("Vul alsnog op regel %1 een ontvangs- of uitgavebedrag in !! "),
        AlgKolom::Datum};
    // Picked by position, so this relies on the order of MemoriaalScans. Its index 1, the amount
    // scan, is replaced by bedrag.
    return {mem[0], mem[3], bedrag, mem[2], mem[4], mem[5]};
}

FaktuurPass AfschriftPass(Zijde zijde)
{
    if (zijde == Zijde::Crediteur)
        return {zijde, QStringLiteral("Crednr"), QStringLiteral("UitGaveV"),
                QStringLiteral("uitgavebedrag"), AlgKolom::Faktnr};
    return {zijde, QStringLiteral("Debnr"), QStringLiteral("OntvangstV"),
            QStringLiteral("ontvangstbedrag"), AlgKolom::Faktnr};
}

std::optional<Money> VorigEindSaldo(rix::db::Database& db, const QString& hoofdTabel,
                                    const AfschriftSleutel& s)
{
    // the table name is the table set's, never typed by the user
    const QString sql =
        QStringLiteral("SELECT COALESCE(EindSaldo, 0) AS saldo FROM %1 WHERE Dagboekkode = ? AND "
                       "(Boekjaar < ? OR (Boekjaar = ? AND (Periode < ? OR (Periode = ? AND "
                       "Afschriftnr < ?)))) ORDER BY Boekjaar DESC, Periode DESC, "
                       "Afschriftnr DESC LIMIT 1")
            .arg(rix::db::Database::sqlTableName(hoofdTabel));
    // Year and period are bound twice, once for the smaller-than test and once for the equal one.
    // For period 3, statement 1, the result is the last statement of period 2, or of an earlier
    // period or year if that has none. An empty EindSaldo reads as 0 and still counts as found.
    const std::optional<Money> v = db.SelectMoney(
        sql, {s.dagboek, s.boekjaar, s.boekjaar, s.periode, s.periode, s.afschriftnr});
    if (!v)
        return std::nullopt;
    return v->rounded(2);
}

Money GrootboekSaldo(rix::db::Database& db, const QString& rekening)
{
    // A Type other than D or d counts as credit: 100,00 debit and 30,00 credit give 70,00.
    return db
        // the side as one byte of either case, not UPPER over every mutation of the account
        .SelectMoney(QStringLiteral("SELECT SUM(CASE WHEN Type IN ('D', 'd') THEN BedragNL "
                                    "ELSE -BedragNL END) AS saldo FROM gmmut WHERE "
                                    "Rekeningnummer = ?"),
                     {rekening})
        .value_or(Money())
        .rounded(2);
}

QString DagboekRekening(rix::db::Database& db, int dagboek)
{
    // Trimmed so that an account of blanks counts as none in BeginSaldoVoorstel.
    return db.SelectValue(QStringLiteral("SELECT GBRnummer FROM dagbkn WHERE Kode = ?"), {dagboek})
        .toString()
        .trimmed();
}

Money BeginSaldoVoorstel(rix::db::Database& db, const QString& hoofdTabel,
                         const AfschriftSleutel& s)
{
    // Tests whether a statement was found, not its amount: a previous closing balance of 0 is used
    // and the ledger is not consulted.
    if (const std::optional<Money> vorig = VorigEindSaldo(db, hoofdTabel, s))
        return *vorig;
    const QString rekening = DagboekRekening(db, s.dagboek);
    return rekening.isEmpty() ? Money() : GrootboekSaldo(db, rekening);
}

QString AfschriftRekeningOmschrijving(rix::db::Database& db, const QString& rekening)
{
    if (rekening.isEmpty())
        return {};
    return db
        .SelectValue(QStringLiteral("SELECT Omschrijving FROM Grtbkrk WHERE RekeningNummer = ?"),
                     {rekening})
        .toString();
}

std::optional<QString> AfschriftRelatie(rix::db::Database& db, rix::data::Zijde zijde,
                                        const QVariant& nummer)
{
    if (!Gevuld(nummer))
        return std::nullopt;
    const bool deb = zijde == rix::data::Zijde::Debiteur;
    const QString tabel = deb ? QStringLiteral("Debprs") : QStringLiteral("Credprs");
    const QString sleutel =
        deb ? QStringLiteral("DebiteurNummer") : QStringLiteral("CrediteurNummer");
    // Counting first separates an unknown number, which gives nothing, from a relation whose name
    // is empty, which gives an empty text and still counts as known in toonRelatie.
    if (db.SelectValue(
              QStringLiteral("SELECT COUNT(*) AS n FROM %1 WHERE %2 = ?").arg(tabel, sleutel),
              {nummer})
            .toInt() <= 0)
        return std::nullopt;
    return db
        .SelectValue(QStringLiteral("SELECT Naam1 FROM %1 WHERE %2 = ?").arg(tabel, sleutel),
                     {nummer})
        .toString();
}

} // namespace rix::entry
