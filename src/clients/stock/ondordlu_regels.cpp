/*
 * Holds the pricing, unit and amount rules of the bulk-goods order and the store that applies
 * them. ArtikelGetypt fills a line from its article through LurvanePrijsRegel::Lees, the clerk
 * edits it, and Opslaan turns the lines into amounts and header totals for SchrijfOrder.
 * RegelBedrag is the one place where a line becomes an amount, so the total on screen, Bereken and
 * the save agree to the cent. Amounts are computed in whole numbers with four decimals and rounded
 * once per line. The header and lines in memory belong to the base class, and the two VAT rates
 * are fixed when the store is made.
 */
#include "clients/stock/ondordlu_regels.h"

#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "platform/sys/clock.h"

#include <QHash>

namespace rix::clients::stock
{

using rix::invoicing::OrderOpslag;
using rix::sys::Money;

namespace
{

// One test of "empty" for the whole file, so the price lookup, the running total and the save
// cannot disagree about which lines and fields count as filled.
bool leeg(const QVariant& v)
{
    return OrderOpslag::IsLeeg(v, true);
}

Money geld(const QVariant& v)
{
    return rix::sys::moneyFromVariant(v);
}

QVariant w(const QVariantMap& r, const char* veld)
{
    return OrderOpslag::W(r, veld);
}

// a / b to whole units, halves away from zero
__int128 deelAfgerond(__int128 a, __int128 b)
{
    // The sign is noted first and the division done on positive numbers, because integer division
    // in C++ cuts toward zero and the test for a half needs a positive remainder. So 24 / 10 gives
    // 2, 25 / 10 gives 3 and -25 / 10 gives -3. The divisor must not be 0; the callers here pass
    // fixed positive ones.
    const bool negatief = (a < 0) != (b < 0);
    if (a < 0)
        a = -a;
    if (b < 0)
        b = -b;
    __int128 q = a / b;
    // Doubling the remainder compares it with half of b without dividing b, which would lose a
    // half when b is odd.
    if ((a % b) * 2 >= b)
        ++q;
    return negatief ? -q : q;
}

// The raw value (four decimals) of a quantity or percentage as typed.
__int128 vierDecimalen(double d)
{
    return Money::fromDouble(d).raw();
}

} // namespace

// ---- price

Money LurvanePrijsRegel::prijs() const
{
    // An agreed price is tested for being present, not for its value, so an agreed price of 0 is
    // used as it stands. An agreement that holds only a discount falls through to the sale price.
    if (afspraak && afspraak->prijs)
        return Money::fromDouble(*afspraak->prijs);
    return verkoopPrijs;
}

// An agreement settles the discount by itself: with its own price the discount is 0, so nothing is
// taken off the agreed price, and without one its percentage counts. The group's discount is
// looked at only when there is no agreement at all. An agreement without a price and with discount
// 0 therefore still shuts out a group discount of 10.
double LurvanePrijsRegel::korting() const
{
    if (afspraak)
        return afspraak->prijs ? 0 : afspraak->korting;
    return groepKorting.value_or(0);
}

// Reads from specific to general and stops at the first that applies. The sale price is read first
// because it is needed in both cases: by an agreement with only a discount and by the group's
// discount.
LurvanePrijsRegel LurvanePrijsRegel::Lees(rix::db::Database& db, int debiteur, int artikel)
{
    LurvanePrijsRegel r;
    r.verkoopPrijs = geld(db.SelectValue(
        QStringLiteral("SELECT VerkoopPrijs FROM AanvArt WHERE Kode = ?"), {artikel}));
    const QVariantMap afspraak = OrderOpslag::EenRij(
        db,
        QStringLiteral("SELECT Prijs, Korting FROM debkrtar WHERE DebiteurNummer = :p0 "
                       "AND ArtikelKode = :p1"),
        {debiteur, artikel});
    if (!afspraak.isEmpty()) {
        Afspraak a;
        // An empty price must stay absent and not become 0, since prijs() and korting() both
        // branch on whether the agreement has one.
        if (!leeg(w(afspraak, "Prijs")))
            a.prijs = w(afspraak, "Prijs").toDouble();
        a.korting = w(afspraak, "Korting").toDouble();
        r.afspraak = a;
        return r;
    }
    // Only the first six characters of the article's group are used to look up the group discount.
    // An article without a group skips that query and gets no group discount.
    const QString groep =
        db.SelectValue(QStringLiteral("SELECT ArtikelGroepKode FROM art WHERE Kode = ?"), {artikel})
            .toString()
            .left(6);
    if (groep.isEmpty())
        return r;
    const QVariantMap g = OrderOpslag::EenRij(
        db,
        QStringLiteral("SELECT Korting FROM debkrtag WHERE DebiteurNummer = :p0 AND "
                       "ArtikelgroepKode = :p1"),
        {debiteur, groep});
    if (!g.isEmpty())
        r.groepKorting = w(g, "Korting").toDouble();
    return r;
}

// The order of the list matters, because the window offers the first entry for an empty unit. The
// same list supplies the choices of the unit column and the check when the clerk leaves it.
QStringList lurvaneEenheden()
{
    return {QStringLiteral("ton"), QStringLiteral("kilo"), QStringLiteral("stuks"),
            QStringLiteral("m3"), QStringLiteral("uur")};
}

// Restricts only articles kept in m3 or ton, whose lines may not be in stuks, uur or kilo. For
// base unit "ton" a line in "m3" passes and one in "kilo" does not; for base unit "stuks"
// everything passes, and so does an empty line unit. The comparison is exact in case, so callers
// trim and use the spelling of lurvaneEenheden.
bool lurvaneEenheidPast(const QString& basisEenheid, const QString& regelEenheid)
{
    if (basisEenheid != QLatin1String("m3") && basisEenheid != QLatin1String("ton"))
        return true;
    return regelEenheid != QLatin1String("stuks") && regelEenheid != QLatin1String("uur") &&
           regelEenheid != QLatin1String("kilo");
}

// ---- the order

namespace
{

// Tells the shared store which tables this entry uses. The header table must match the one the
// window browses and searches.
rix::invoicing::OrderSoort lurvaneSoort()
{
    rix::invoicing::OrderSoort s;
    s.kopTabel = QStringLiteral("fachfdLu");
    s.regelTabel = QStringLiteral("facrglLu");
    s.artikelVelden = rix::invoicing::OrderSoort::ArtikelVelden();
    s.blancoIsLeeg = true;
    s.statusVoorLezen = false;
    // a full order has hundreds of lines
    s.direktLezen = true;
    s.direktSchrijven = true;
    return s;
}

} // namespace

// The rates given here go into the header of a new order and into the VAT that Opslaan adds up.
LurvaneOrderOpslag::LurvaneOrderOpslag(rix::db::Database& db, double btwHoog, double btwLaag)
    : Basis(db, lurvaneSoort()), btwHoog_(btwHoog), btwLaag_(btwLaag)
{
}

// Turns a refusal into an exception of this entry's own type, so the action under way stops here
// and a caller can tell it from a database error.
void LurvaneOrderOpslag::Weiger(const QString& tekst) const
{
    throw LurvaneOrderGeweigerd(tekst);
}

QString LurvaneOrderOpslag::VastTekst(qint64 nummer, bool) const
{
    return AlGefactureerd(nummer);
}

qint64 LurvaneOrderOpslag::Nieuw()
{
    return BeginNieuw(Rij{{QStringLiteral("FactuurDatum"), rix::sys::Clock::today()},
                          {QStringLiteral("BTWHoog"), btwHoog_},
                          {QStringLiteral("BTWLaag"), btwLaag_}});
}

LurvaneOrderOpslag::Uitslag LurvaneOrderOpslag::ZetDebiteur(int debnr)
{
    return VulDebiteur(debnr, false);
}

// Without bonOok the receipt date and number survive, so a mistyped article does not cost the
// clerk the receipt already entered. MaakTekstRegel passes true, since a text line has no receipt
// of its own.
void LurvaneOrderOpslag::MaakRegelLeeg(int volgnr, bool bonOok)
{
    WisArtikelVelden(volgnr);
    Rij& r = Regel(volgnr);
    if (bonOok) {
        r.remove(QStringLiteral("Bondatum"));
        r.remove(QStringLiteral("Bonnr"));
    }
}

// Returns true only when the line was filled from an active article. In the other cases the
// article's fields are cleared, so the line never shows the description or price of an earlier
// number.
bool LurvaneOrderOpslag::ArtikelGetypt(int volgnr, const QString& tekst)
{
    bool ok = false;
    const int artikel = tekst.trimmed().toInt(&ok);
    if (!ok || ControleerArtikel(artikel) == Uitslag::Onbekend) {
        MaakRegelLeeg(volgnr);
        // Written after the clearing so that it stays on the line. An unknown but numeric entry
        // remains visible, which lets the clerk type on and lets the window report it on leaving
        // the cell; text that is no number leaves the field empty.
        ZetRegel(volgnr, QStringLiteral("ArtikelNummer"), ok ? QVariant(artikel) : QVariant());
        return false;
    }
    ZetRegel(volgnr, QStringLiteral("ArtikelNummer"), artikel);
    if (ControleerArtikel(artikel) == Uitslag::NietAktief) {
        MaakRegelLeeg(volgnr);
        return false;
    }
    // The left join lets an article without an AanvArt row still deliver its description, with the
    // other fields empty.
    const QVariantMap a =
        EenRij(QStringLiteral("SELECT art.Omschrijving AS omschrijving, a.BTWKode AS btwkode, "
                              "a.MagazijnLocatie AS magazijnlocatie, a.Fabrikant AS fabrikant, "
                              "a.NZIKode AS nzikode, a.IsEmballage AS isemballage FROM art "
                              "LEFT JOIN AanvArt a ON a.Kode = art.Kode WHERE art.Kode = :p0"),
               {artikel});
    // The price depends on the debtor in the header at this moment, so the debtor has to be known
    // before lines are typed. Without one the lookup runs for number 0.
    const LurvanePrijsRegel prijs =
        LurvanePrijsRegel::Lees(db_, kop_.value(QStringLiteral("DebiteurNummer")).toInt(), artikel);
    ZetRegel(volgnr, QStringLiteral("ArtikelOmschrijving"), w(a, "Omschrijving"));
    // Price and discount come from the same lookup and are replaced together; mixing a new agreed
    // price with an old discount would give a wrong amount.
    ZetRegel(volgnr, QStringLiteral("ValutaPrijs"), QVariant::fromValue(prijs.prijs()));
    ZetRegel(volgnr, QStringLiteral("KortingsPercentage"), prijs.korting());
    ZetRegel(volgnr, QStringLiteral("BTWKode"), w(a, "BTWKode"));
    ZetRegel(volgnr, QStringLiteral("MagazijnLocatie"), w(a, "MagazijnLocatie"));
    ZetRegel(volgnr, QStringLiteral("Fabrikant"), w(a, "Fabrikant"));
    ZetRegel(volgnr, QStringLiteral("NZIKode"), w(a, "NZIKode"));
    ZetRegel(volgnr, QStringLiteral("IsEmballage"), w(a, "IsEmballage"));
    ZetRegel(volgnr, QStringLiteral("IsTekst"), QVariant());
    ZetRegel(volgnr, QStringLiteral("Tekst"), QVariant());
    // Starts the line in the article's own unit, which always passes lurvaneEenheidPast, so only a
    // unit changed by the clerk can be refused for not suiting the article.
    ZetRegel(volgnr, QStringLiteral("Eenheid"), BasisEenheid(artikel));
    return true;
}

bool LurvaneOrderOpslag::MaakTekstRegel(int volgnr)
{
    if (volgnr <= 1)
        return false;
    const QVariant artikel = regels_.value(volgnr - 1).value(QStringLiteral("ArtikelNummer"));
    MaakRegelLeeg(volgnr, true);
    ZetRegel(volgnr, QStringLiteral("ArtikelNummer"), artikel);
    ZetRegel(volgnr, QStringLiteral("IsTekst"), QStringLiteral("T"));
    return true;
}

// Acts only on a line with neither article nor kind letter. Such a line is also dropped by the
// save, so what is removed here would not have been stored, but it would stay on screen as if it
// counted.
void LurvaneOrderOpslag::RegelVerlaten(int volgnr)
{
    Rij& r = Regel(volgnr);
    if (!leeg(r.value(QStringLiteral("IsTekst"))) ||
        !leeg(r.value(QStringLiteral("ArtikelNummer"))))
        return;
    r.remove(QStringLiteral("ValutaPrijs"));
    r.remove(QStringLiteral("Aantal"));
    r.remove(QStringLiteral("KortingsPercentage"));
}

QString LurvaneOrderOpslag::BasisEenheid(int artikel) const
{
    return db_.SelectValue(QStringLiteral("SELECT Eenheid FROM LurArt WHERE Kode = ?"), {artikel})
        .toString()
        .trimmed();
}

bool LurvaneOrderOpslag::EenheidPast(int volgnr) const
{
    const Rij r = regels_.value(volgnr);
    // Lines without an article and text lines have no unit to judge, so they pass without a query.
    if (leeg(r.value(QStringLiteral("ArtikelNummer"))) || !leeg(r.value(QStringLiteral("IsTekst"))))
        return true;
    return lurvaneEenheidPast(BasisEenheid(r.value(QStringLiteral("ArtikelNummer")).toInt()),
                              r.value(QStringLiteral("Eenheid")).toString().trimmed());
}

Money LurvaneOrderOpslag::RegelBedrag(const Rij& regel)
{
    // Worked through: price 12.50 is 125000, quantity 3 is 30000, and a discount of 10 leaves a
    // factor of 1000000 - 100000 = 900000. Their product is 3375000000000000, and divided by 10^12
    // that is 3375 cents, or 33.75. The product needs 128 bits: a price of 10000 with quantity
    // 1000 already gives 10^21, beyond what 64 bits hold.
    const __int128 prijs = geld(regel.value(QStringLiteral("ValutaPrijs"))).raw();
    __int128 aantal = vierDecimalen(regel.value(QStringLiteral("Aantal")).toDouble());
    // An empty quantity or one of 0 counts as one piece, so a line with only a price still has
    // that price as its amount. A negative quantity stays negative and lowers the total.
    if (aantal == 0)
        aantal = Money::Scale;
    const __int128 factor =
        100 * Money::Scale -
        vierDecimalen(regel.value(QStringLiteral("KortingsPercentage")).toDouble());
    // price x quantity x (1 - discount) carries 4 + 4 + 6 decimals; to cents in
    // one rounding
    const __int128 centen = deelAfgerond(prijs * aantal * factor, __int128(1'000'000'000'000));
    return Money::fromCents(static_cast<int64_t>(centen));
}

// The running total for the screen, without VAT. It adds amounts already rounded per line, and
// text lines and lines without an article or price stay out.
Money LurvaneOrderOpslag::BerekenOrderTotaal() const
{
    Money totaal;
    for (const Rij& r : regels_)
        if (leeg(r.value(QStringLiteral("IsTekst"))) &&
            !leeg(r.value(QStringLiteral("ArtikelNummer"))) &&
            !leeg(r.value(QStringLiteral("ValutaPrijs"))))
            totaal += RegelBedrag(r);
    return totaal;
}

namespace
{

// A kept line: it has an article number or a kind letter.
bool blijft(const OrderOpslag::Rij& r)
{
    return !leeg(r.value(QStringLiteral("ArtikelNummer"))) ||
           !leeg(r.value(QStringLiteral("IsTekst")));
}

// Sums the amounts of the kept lines as a save stores them, line by line.
class Optelling
{
public:
    // The rates are converted once to whole numbers with four decimals, so 21 percent becomes
    // 210000 and each line needs no further conversion.
    Optelling(double btwHoog, double btwLaag)
        : hoog_(vierDecimalen(btwHoog)), laag_(vierDecimalen(btwLaag))
    {
    }
    // A line of this amount and VAT class.
    void tel(const Money& bedrag, const QVariant& btwKode)
    {
        // The class as every module reads it: a stored "h" is high VAT. (Read without a copy:
        // a full order adds up hundreds of lines.)
        const QString tekst = btwKode.toString();
        // A view into tekst, so tekst must stay alive as long as this is used; that is why the
        // text is held in a variable of its own.
        const QStringView kern = QStringView(tekst).trimmed();
        // Only a single letter is a class. An empty or longer text becomes the null character,
        // which matches neither L nor H, so its amount lands with the goods without VAT.
        const QChar kode = kern.size() == 1 ? kern.front().toUpper() : QChar();
        // VAT per line, to the cent: amount (4 decimals) x rate (4) / 100 -> cents
        auto btw = [&](__int128 tarief) {
            // An amount of 33.75 at 21 percent gives 337500 x 210000 = 70875000000, and divided by
            // 10^8 that is 708.75, rounded to 709 cents. Because each line is rounded, the order's
            // VAT can differ by some cents from VAT taken over the summed goods.
            return Money::fromCents(static_cast<int64_t>(
                deelAfgerond(__int128(bedrag.raw()) * tarief, __int128(Money::Scale) * 100 * 100)));
        };
        if (kode == u'L') {
            b_.goederenLaag += bedrag;
            b_.btwLaag += btw(laag_);
        } else if (kode == u'H') {
            b_.goederenHoog += bedrag;
            b_.btwHoog += btw(hoog_);
        } else {
            b_.goederenNul += bedrag;
        }
    }
    LurvaneOrderBedragen bedragen() const
    {
        LurvaneOrderBedragen b = b_;
        const Money totaal = b.totaal();
        // Exactly one side is filled. A total of -50 is stored as a credit of 50, so both fields
        // hold positive amounts, and a total of 0 goes to debit.
        if (totaal >= Money()) {
            b.debet = totaal;
        } else {
            b.credit = -totaal;
        }
        return b;
    }

private:
    __int128 hoog_, laag_;
    LurvaneOrderBedragen b_;
};

} // namespace

// Changes the caller's list: lines that are not kept disappear and the rest are numbered from 1
// without gaps. It takes the VAT class as it stands on each line, where Opslaan looks it up from
// the article again.
LurvaneOrderBedragen LurvaneOrderOpslag::Bereken(QList<Rij>& regels, double btwHoog, double btwLaag)
{
    QList<Rij> blijven;
    // moved, not shared: the numbering below then changes each line without
    // copying it
    for (Rij& r : regels)
        if (blijft(r))
            blijven << std::move(r);
    Optelling som(btwHoog, btwLaag);
    int volgnr = 0;
    for (Rij& r : blijven) {
        r[QStringLiteral("VolgNummer")] = ++volgnr;
        const Money bedrag = RegelBedrag(r);
        r[QStringLiteral("Totaalbedragregel")] = QVariant::fromValue(bedrag);
        som.tel(bedrag, r.value(QStringLiteral("BTWKode")));
    }
    regels = blijven;
    return som.bedragen();
}

qint64 LurvaneOrderOpslag::Opslaan()
{
    // What the save sets on each kept line, beside the lines: they change only once
    // it committed, so a failed save leaves them as the clerk left them.
    RegelZetting zetting;
    zetting.velden = {QStringLiteral("VolgNummer"), QStringLiteral("BTWKode"),
                      QStringLiteral("Totaalbedragregel")};
    zetting.regels.reserve(size_t(regels_.size()));
    zetting.waarden.reserve(size_t(regels_.size()) * 3);
    Optelling som(btwHoog_, btwLaag_);
    // a full order names the same few articles on many lines: each is looked up
    // once
    QHash<QString, QVariant> btwKodes;
    // prepared once for the whole order, and read in one transaction: each read of its own
    // would take and leave the file's read lock again
    std::optional<rix::db::Transaction> lezen;
    // Declared after the transaction so that an exception destroys the statement first, the same
    // order as on the normal path below.
    std::optional<rix::db::Statement> btwVan;
    int volgnr = 0;
    for (auto r = regels_.cbegin(); r != regels_.cend(); ++r) {
        // kept as blijft() keeps it, the article number read once
        const QVariant artikel = r->value(QStringLiteral("ArtikelNummer"));
        const bool metArtikel = !leeg(artikel);
        if (!metArtikel && leeg(r->value(QStringLiteral("IsTekst"))))
            continue;
        // the VAT class is the article's now, text lines included
        QVariant kode;
        if (metArtikel) {
            const QString sleutel = artikel.toString();
            auto it = btwKodes.constFind(sleutel);
            if (it == btwKodes.cend()) {
                // The transaction and the statement start at the first article that needs them, so
                // an order without article numbers opens neither.
                if (!btwVan) {
                    lezen.emplace(db_);
                    btwVan.emplace(db_,
                                   QStringLiteral("SELECT BTWKode FROM AanvArt WHERE Kode = ?"),
                                   QStringLiteral("AanvArt"));
                }
                // An article without a row is remembered as empty as well, so it is not queried
                // again for its other lines.
                it = btwKodes.insert(sleutel, btwVan->exec({artikel}).next() ? btwVan->value(0)
                                                                             : QVariant());
            }
            // A blank class is stored as empty, and its amount is counted with the goods without
            // VAT.
            if (!leeg(*it))
                kode = *it;
        }
        const Money bedrag = RegelBedrag(*r);
        som.tel(bedrag, kode);
        zetting.regels.push_back(r.key());
        zetting.waarden.emplace_back(++volgnr);
        zetting.waarden.push_back(std::move(kode));
        zetting.waarden.push_back(QVariant::fromValue(bedrag));
    }
    // The statement is ended before its transaction is committed, and both are finished before
    // SchrijfOrder begins to write.
    btwVan.reset();
    if (lezen)
        lezen->Commit();
    const LurvaneOrderBedragen b = som.bedragen();
    // The totals go into a copy, so if the write fails the header in memory still holds what the
    // clerk entered, as the lines do.
    Rij kop = kop_;
    if (leeg(kop.value(QStringLiteral("FactuurDatum"))))
        kop[QStringLiteral("FactuurDatum")] = rix::sys::Clock::today();
    // The status the window shows as "Te factureren", set at each save, also when an order with
    // status 1 was opened and changed.
    kop[QStringLiteral("Status")] = 2;
    kop[QStringLiteral("GoederenBTWhoog")] = QVariant::fromValue(b.goederenHoog);
    kop[QStringLiteral("GoederenBtwLaag")] = QVariant::fromValue(b.goederenLaag);
    kop[QStringLiteral("GoederenBtwNul")] = QVariant::fromValue(b.goederenNul);
    kop[QStringLiteral("BedragBtwHoog")] = QVariant::fromValue(b.btwHoog);
    kop[QStringLiteral("BedragBtwLaag")] = QVariant::fromValue(b.btwLaag);
    kop[QStringLiteral("DebetBedrag")] = QVariant::fromValue(b.debet);
    kop[QStringLiteral("CreditBedrag")] = QVariant::fromValue(b.credit);
    return SchrijfOrder(std::move(kop), zetting);
}

} // namespace rix::clients::stock
