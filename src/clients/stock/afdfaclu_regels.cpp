/*
 * Turns the orders of fachfdLu and their lines in facrglLu into invoices: it reads them, numbers
 * them, works out the postings and hands over the printed document. The shared run code drives
 * this through LurvaneFrame, whose methods all work on one LurvanePlan. Reading fills the plan's
 * facturen, bereken gives them numbers and dates and fills posten, rijen and fouten, and pasToe
 * writes those rows to the database. The amounts come from the stored orders and are not
 * recalculated from quantity and price. Lines are kept compactly in LurvaneRegel, with their texts
 * in a store shared by the whole run.
 */
#include "clients/stock/afdfaclu_regels.h"

#include "clients/stock/onwfaclu.h"
#include "platform/db/catalogue.h"
#include "platform/db/database.h"
#include "platform/db/dataset.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/filter.h"
#include "platform/db/statement.h"
#include "platform/db/table.h"
#include "platform/db/tablefilter.h"
#include "platform/sys/clock.h"
#include "platform/sys/formats.h"

#include <algorithm>
#include <bit>
#include <vector>

namespace rix::clients::stock
{

using rix::db::F;
using rix::invoicing::GbrPost;
using rix::sys::Money;
using rix::sys::moneyFromVariant;

namespace
{

// Null and blank text count as empty, but a number does not, even when it is 0. boekFactuur uses
// this on IsTekst to tell text lines from article lines.
bool leeg(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return true;
    // a number or an amount always has a text: no need to make it, row after row
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        return false;
    default:
        break;
    }
    // The type id of Money is only known at run time, so it cannot be a case label in the switch
    // above.
    if (v.typeId() == qMetaTypeId<Money>())
        return false;
    return v.toString().trimmed().isEmpty();
}

// Rows of a catalogue table read straight from the engine, each value as the table gives it
// (an amount as money, nothing for an empty one), with the columns in the order a QVariantMap
// keeps them: each row's map is then built from the end, without a search per field.
class RijLezer
{
public:
    // Looks up the table and its fields before any SQL is made, so an unknown name throws here and
    // not halfway through a read.
    RijLezer(const QString& tabel, const QStringList& velden)
    {
        def_ = rix::db::Catalogue::find(tabel);
        if (!def_)
            throw rix::db::TableMissingError(tabel);
        for (const QString& naam : velden) {
            const rix::db::FieldDef* veld = def_->field(naam);
            if (!veld)
                throw rix::db::FieldNotFoundError(def_->name, naam);
            velden_.push_back(veld);
            kolommen_ << rix::db::Database::quoteName(veld->name);
        }
        // volgorde_ holds the column indexes sorted by field name. With Nummer, FactuurNummer and
        // FactuurDatum as columns 0, 1 and 2 it becomes 2, 1, 0.
        for (int i = 0; i < int(velden_.size()); ++i)
            volgorde_.push_back(i);
        std::sort(volgorde_.begin(), volgorde_.end(), [&](int a, int b) {
            return velden_[size_t(a)]->name < velden_[size_t(b)]->name;
        });
    }
    const rix::db::TableDef& def() const { return *def_; }
    QString kolommen() const { return kolommen_.join(QLatin1String(", ")); }
    // The query must select kolommen() first and unchanged, since column i is taken to be
    // velden_[i]. A null column gets no key, so a caller's value() on the map then gives an
    // invalid variant.
    QVariantMap rij(const rix::db::Statement& q) const
    {
        QVariantMap r;
        for (const int i : volgorde_) {
            QVariant v = q.value(i);
            if (v.isNull())
                continue;
            const rix::db::FieldDef& veld = *velden_[size_t(i)];
            // The end is the right place for the hint only because volgorde_ goes through the
            // names in ascending order.
            r.insert(r.cend(), veld.name,
                     veld.type == rix::db::FieldType::Money ? QVariant::fromValue(q.money(i))
                                                            : std::move(v));
        }
        return r;
    }

private:
    const rix::db::TableDef* def_ = nullptr;
    std::vector<const rix::db::FieldDef*> velden_;
    QStringList kolommen_;
    std::vector<int> volgorde_;
};

// Gives the selected orders with their lines, sorted by debtor and then by order number. bereken
// hands out invoice numbers in this order, so a change of sorting changes which order gets which
// number.
QList<LurvaneFactuur> leesOrders(rix::db::Database& db, const rix::db::Filter& selectie)
{
    QList<LurvaneFactuur> l;
    {
        // The headers in FactuurIndex order, the selection as a typed predicate with bound
        // values, as a filtered table reads them.
        // The fields the invoice prints and posts (a field printed later is added here).
        const RijLezer kop(QStringLiteral("fachfdLu"),
                           {QStringLiteral("Nummer"), QStringLiteral("FactuurNummer"),
                            QStringLiteral("FactuurDatum"), QStringLiteral("DebiteurNummer"),
                            QStringLiteral("DebiteurNaam"), QStringLiteral("DebiteurAdres"),
                            QStringLiteral("DebiteurPostKode"), QStringLiteral("DebiteurPlaats"),
                            QStringLiteral("DebiteurLandOmsch"), QStringLiteral("BTWHoog"),
                            QStringLiteral("GoederenBTWhoog"), QStringLiteral("GoederenBtwLaag"),
                            QStringLiteral("GoederenBtwNul"), QStringLiteral("BedragBtwHoog"),
                            QStringLiteral("BedragBtwLaag"), QStringLiteral("DebetBedrag"),
                            QStringLiteral("CreditBedrag")});
        const rix::db::TableDef& def = kop.def();
        QVariantList binds;
        // filterSql fills binds along with the text, so both must go to the same statement. An
        // empty text means no condition, and the WHERE is then left out.
        const QString waar = rix::db::filterSql(selectie, def, binds);
        rix::db::Statement q(
            db,
            QStringLiteral("SELECT %1 FROM %2%3 ORDER BY %4, %5")
                .arg(kop.kolommen(), rix::db::Database::quoteName(def.name),
                     waar.isEmpty() ? QString() : QStringLiteral(" WHERE ") + waar,
                     rix::db::Database::quoteName(QStringLiteral("DebiteurNummer")),
                     rix::db::Database::quoteName(QStringLiteral("Nummer"))),
            def.name);
        q.exec(binds);
        while (q.next()) {
            LurvaneFactuur f;
            f.kop = kop.rij(q);
            // Of use for a copy, where the order already carries its number; bereken overwrites it
            // when it numbers new invoices.
            f.factuurNummer = f.kop.value(QStringLiteral("FactuurNummer")).toLongLong();
            l << f;
        }
        q.finish();
    }
    // Without orders there is no range of numbers to read lines for.
    if (l.isEmpty())
        return l;
    // The lines of all orders in one read, not a table opened per order.
    QHash<qint64, LurvaneFactuur*> perNummer;
    qint64 van = 0, tot = 0;
    for (LurvaneFactuur& f : l) {
        const qint64 n = f.kop.value(QStringLiteral("Nummer")).toLongLong();
        // The map points into l itself: adding to l or reordering it after this loop would leave
        // these pointers wrong.
        perNummer.insert(n, &f);
        // The first order sets both ends and later ones widen them: orders 12, 7 and 30 give 7 to
        // 30. The initial 0 must not take part, or van would stay at 0.
        van = perNummer.size() == 1 ? n : std::min(van, n);
        tot = perNummer.size() == 1 ? n : std::max(tot, n);
    }
    // The order's number, then the fields of LurvaneRegel in its order: column i + 1 fills
    // slot i.
    const rix::db::TableDef* def = rix::db::Catalogue::find(QStringLiteral("facrglLu"));
    if (!def)
        throw rix::db::TableMissingError(QStringLiteral("facrglLu"));
    QStringList kolommen{rix::db::Database::quoteName(QStringLiteral("Nummer"))};
    std::vector<bool> geldKolom;
    // The field names come from the same list that numbers the slots, so the select and the slots
    // cannot get out of step. geldKolom remembers per slot whether the column must be read as
    // money.
    for (const QString& naam : LurvaneRegel::namen()) {
        const rix::db::FieldDef* veld = def->field(naam);
        if (!veld)
            throw rix::db::FieldNotFoundError(def->name, naam);
        kolommen << rix::db::Database::quoteName(veld->name);
        geldKolom.push_back(veld->type == rix::db::FieldType::Money);
    }
    // The range can also take in lines of orders that were not selected; the loop below skips them
    // because perNummer does not know their number. The sort on Nummer keeps an order's lines
    // together, VolgNummer keeps them in sequence.
    rix::db::Statement regels(
        db,
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 >= ? AND %3 <= ? ORDER BY %3, %4")
            .arg(kolommen.join(QLatin1String(", ")), rix::db::Database::quoteName(def->name),
                 rix::db::Database::quoteName(QStringLiteral("Nummer")),
                 rix::db::Database::quoteName(QStringLiteral("VolgNummer"))),
        def->name);
    // Each order's list made at its size before its lines are read: grown line by line, the
    // lists' reallocations cost more than the read itself.
    rix::db::Statement aantallen(
        db,
        QStringLiteral("SELECT %1, COUNT(*) FROM %2 WHERE %1 >= ? AND %1 <= ? GROUP BY %1")
            .arg(rix::db::Database::quoteName(QStringLiteral("Nummer")),
                 rix::db::Database::quoteName(def->name)),
        def->name);
    std::vector<std::pair<qint64, qsizetype>> aantal;
    // The counts are gathered first and applied afterwards. An order without lines has no row here
    // and keeps an empty list.
    aantal.reserve(size_t(l.size()));
    for (aantallen.exec({van, tot}); aantallen.next();)
        aantal.emplace_back(aantallen.value(0).toLongLong(), aantallen.value(1).toLongLong());
    aantallen.finish();
    // in one go, with nothing freed in between: the allocator serves them from one stretch
    for (const auto& [nummer, n] : aantal)
        if (LurvaneFactuur* o = perNummer.value(nummer, nullptr))
            o->regels.reserve(n);
    regels.exec({van, tot});
    // one store of texts for every line of the run
    const QExplicitlySharedDataPointer<LurvaneWaarden> waarden(new LurvaneWaarden);
    LurvaneFactuur* f = nullptr;
    qint64 huidig = 0;
    while (regels.next()) {
        // the lines come per order: one look-up per order, not per line
        const qint64 n = regels.value(0).toLongLong();
        // The test on f covers the first line, when huidig does not yet stand for an order, and
        // makes each line of an unselected order look up again without harm.
        if (!f || n != huidig) {
            f = perNummer.value(n, nullptr);
            huidig = n;
        }
        if (!f)
            continue;
        LurvaneRegel& r = f->regels.emplaceBack(waarden);
        for (int i = 0; i < LurvaneRegel::AantalVelden; ++i) {
            // Column 0 is the order's number, hence i + 1. A null leaves the slot as the new line
            // made it.
            const QVariant v = regels.value(i + 1);
            if (v.isNull())
                continue;
            if (geldKolom[size_t(i)])
                r.zetGeld(LurvaneRegel::Veld(i), regels.money(i + 1));
            else
                r.zet(LurvaneRegel::Veld(i), v);
        }
    }
    regels.finish();
    return l;
}

// An article that is not found keeps these defaults: empty texts, which post then sends to the
// fallback account, and factor 0, which counts as 1 in the conversion.
struct Artikel {
    bool bestaat = false;
    QString groep, omzetRek, eenheid;
    double factor = 0;
    Money inkoopPrijs;
};

// The cache lives for one call of bereken. An article that does not exist is cached too, so it is
// not asked for again on the next line; a database error leaves the cache as it was.
Artikel leesArtikel(rix::db::Database& db, int kode, std::map<int, Artikel>& cache)
{
    auto it = cache.find(kode);
    if (it != cache.end())
        return it->second;
    Artikel a;
    // The left joins keep an article that has no row in AanvArt or LurArt; its missing values then
    // read as empty or 0.
    rix::db::Statement q(
        db,
        QStringLiteral("SELECT art.ArtikelGroepKode, v.OmzetRek, v.InkoopPrijs, l.Eenheid, "
                       "l.OmrekenFactor FROM art LEFT JOIN AanvArt v ON v.Kode = art.Kode "
                       "LEFT JOIN LurArt l ON l.Kode = art.Kode WHERE art.Kode = ?"),
        QStringLiteral("art"));
    q.exec({kode});
    if (q.next()) {
        a.bestaat = true;
        a.groep = q.value(0).toString().trimmed();
        a.omzetRek = q.value(1).toString().trimmed();
        a.inkoopPrijs = q.money(2);
        a.eenheid = q.value(3).toString().trimmed();
        a.factor = q.value(4).toDouble();
    }
    q.finish();
    cache[kode] = a;
    return a;
}

struct Debiteur {
    QString tegenRekening, kodeInk, bankInk;
};

// Read once per debtor in a run: a debtor has many orders.
Debiteur leesDebiteur(rix::db::Database& db, int debnr)
{
    Debiteur d;
    // Only the account is trimmed, as boekFactuur tests it for being empty. The other two go into
    // the debtor row as they are stored.
    d.tegenRekening =
        db.SelectValue(QStringLiteral("SELECT Tegenrekening FROM Debprs WHERE DebiteurNummer = ?"),
                       {debnr})
            .toString()
            .trimmed();
    d.kodeInk =
        db.SelectValue(QStringLiteral("SELECT Incasso FROM AanvDebp WHERE DebiteurNummer = ?"),
                       {debnr})
            .toString();
    d.bankInk = db.SelectValue(QStringLiteral("SELECT RekeningNummerIncasso FROM AanvDebp "
                                              "WHERE DebiteurNummer = ?"),
                               {debnr})
                    .toString();
    return d;
}

// Works out one invoice's rows into the plan; a row that cannot be made is a "FOUT! " text.
void boekFactuur(rix::db::Database& db, LurvanePlan& plan, const LurvaneFactuur& f,
                 std::map<int, Artikel>& artikelen, std::map<int, Debiteur>& debiteuren)
{
    const QVariantMap& k = f.kop;
    const auto& p = plan.p;
    const qint64 nr = f.factuurNummer;
    const int debnr = k.value(QStringLiteral("DebiteurNummer")).toInt();
    const Money debet = moneyFromVariant(k.value(QStringLiteral("DebetBedrag")));
    const Money credit = moneyFromVariant(k.value(QStringLiteral("CreditBedrag")));
    // The debit amount wins when it is filled, and a credit amount turns negative: DebetBedrag 0
    // with CreditBedrag 121.00 gives -121.00. With neither the total is 0.
    const Money totaal = debet != Money() ? debet : credit != Money() ? -credit : Money();
    const QString terugval = plan.terugval();

    QString tegenRekening;
    try {
        rix::invoicing::DoorbDebRij d;
        d.faktnr = nr;
        d.debnr = debnr;
        d.faktDatum = f.datum;
        d.periode = p.periode;
        d.jaar = p.boekjaar;
        d.naam = k.value(QStringLiteral("DebiteurNaam")).toString();
        d.adres = k.value(QStringLiteral("DebiteurAdres")).toString();
        d.postkode = k.value(QStringLiteral("DebiteurPostKode")).toString();
        d.woonplaats = k.value(QStringLiteral("DebiteurPlaats")).toString();
        d.bedrExclBtw = moneyFromVariant(k.value(QStringLiteral("GoederenBtwLaag"))) +
                        moneyFromVariant(k.value(QStringLiteral("GoederenBTWhoog"))) +
                        moneyFromVariant(k.value(QStringLiteral("GoederenBtwNul")));
        d.btwL = moneyFromVariant(k.value(QStringLiteral("BedragBtwLaag")));
        d.btwH = moneyFromVariant(k.value(QStringLiteral("BedragBtwHoog")));
        d.bedrInclBtw = totaal;
        d.bedrVreemdeVal = totaal;
        d.valutaKode = 1;
        d.koers = 1;
        d.koersPer = 1;
        auto deb = debiteuren.find(debnr);
        // leesDebiteur runs before the entry is made, so a failed read leaves no half-filled
        // debtor in the map for the next invoice.
        if (deb == debiteuren.end())
            deb = debiteuren.emplace(debnr, leesDebiteur(db, debnr)).first;
        tegenRekening = deb->second.tegenRekening;
        // The account is sought in three steps: the debtor's own, then the company's
        // rekeningDebiteur, then the fallback. The same account takes the total in the ledger row
        // further down, so debtor row and ledger agree.
        if (tegenRekening.isEmpty())
            tegenRekening = plan.bedrijf.rekeningDebiteur.trimmed();
        if (tegenRekening.isEmpty())
            tegenRekening = terugval;
        d.tegenRekening = tegenRekening;
        d.kodeInk = deb->second.kodeInk;
        d.bankInk = deb->second.bankInk;
        plan.rijen.debiteur(d);
    } catch (const rix::db::DatabaseError& e) {
        // Without its debtor row the invoice gets no ledger, group or article rows either. The
        // message stays in plan.fouten, and bereken goes on with the next invoice.
        plan.fouten << QStringLiteral("FOUT! in TableTempDDeb: ") + e.message();
        return;
    }

    // Fills in what the ledger rows of this invoice have in common. A blank account becomes the
    // fallback here, so callers can pass one on without testing it.
    auto post = [&](const QString& rekening, const QString& type, Money bedrag,
                    const QString& omschrijving) {
        GbrPost g;
        g.rekening = rekening.trimmed().isEmpty() ? terugval : rekening.trimmed();
        g.datum = f.datum;
        g.periode = p.periode;
        g.boekjaar = p.boekjaar;
        g.type = type;
        g.bedrag = bedrag;
        g.bedragV = bedrag;
        g.dagboekkode = p.dagboek;
        g.omschrijving = omschrijving;
        g.valuta = {1, 1, 1};
        return g;
    };
    const Money btwHoog = moneyFromVariant(k.value(QStringLiteral("BedragBtwHoog")));
    const Money btwLaag = moneyFromVariant(k.value(QStringLiteral("BedragBtwLaag")));
    const QString faktuurnummer = QStringLiteral("Faktuurnummer ") + QString::number(nr);
    // Each its own row from Volgnr 0: two invoices on one date keep two VAT rows.
    if (btwHoog != Money())
        plan.posten.grootboekApart(
            post(plan.bedrijf.gbBtwHoog, QStringLiteral("C"), btwHoog.rounded(4), faktuurnummer),
            0);
    if (btwLaag != Money())
        plan.posten.grootboekApart(
            post(plan.bedrijf.gbBtwLaag, QStringLiteral("C"), btwLaag.rounded(4), faktuurnummer),
            0);
    // Unlike the VAT, the total is posted even when it is 0. A credit invoice stays on the D side
    // with a negative amount.
    plan.posten.grootboekApart(post(tegenRekening, QStringLiteral("D"), totaal,
                                    QStringLiteral("Faktnr. ") + QString::number(nr)),
                               0);

    for (const LurvaneRegel& r : f.regels) {
        if (!leeg(r.value(LurvaneRegel::IsTekst)))
            continue;
        const int kode = r.value(LurvaneRegel::ArtikelNummer).toInt();
        Artikel a;
        try {
            a = leesArtikel(db, kode, artikelen);
        } catch (const rix::db::DatabaseError& e) {
            // A failed read costs only this line: the others are still worked out, so that one run
            // can gather several messages.
            plan.fouten << QStringLiteral("FOUT! OverzichtArt: ") + e.message();
            continue;
        }
        const double aantal = r.value(LurvaneRegel::Aantal).toDouble();
        // The units are compared as exact text, hence the trimmed line unit; leesArtikel has
        // already trimmed that of the article.
        const double statAantal = lurvaneStatistiekAantal(
            aantal, a.eenheid, r.value(LurvaneRegel::Eenheid).toString().trimmed(), a.factor);
        const Money bedrag = moneyFromVariant(r.value(LurvaneRegel::Totaalbedragregel));
        GbrPost omzet =
            post(a.omzetRek, QStringLiteral("C"), bedrag, QStringLiteral("Fakturering"));
        omzet.aantal = statAantal;
        plan.rijen.grootboek(omzet);
        plan.rijen.groep(debnr, a.groep, p.boekjaar, p.periode, bedrag, statAantal);
        // An exact comparison will do, since lurvaneStatistiekAantal returns aantal itself when
        // nothing is converted. A factor of 1 ends up here as well.
        if (statAantal == aantal) {
            plan.rijen.artikel(debnr, kode, p.boekjaar, p.periode, bedrag, aantal, a.inkoopPrijs);
        } else {
            // The margin takes the purchase price of the quantity as entered, the count the
            // converted quantity: the writer adds both parts up.
            plan.rijen.artikel(debnr, kode, p.boekjaar, p.periode, Money(), aantal, a.inkoopPrijs);
            // With 10 entered and 15 after conversion, the first call counts 10 at the purchase
            // price and this one adds 5 at no price, together with the full amount. The count
            // comes to 15 and the purchase value stays that of 10.
            plan.rijen.artikel(debnr, kode, p.boekjaar, p.periode, bedrag, statAantal - aantal,
                               Money());
        }
    }
}

} // namespace

// The position of a name is its slot: Veld(i) is used for name i when reading, filling and looking
// up. A new field must therefore get the same place here as in Veld.
const QStringList& LurvaneRegel::namen()
{
    static const QStringList n{
        QStringLiteral("Bondatum"),      QStringLiteral("Bonnr"),
        QStringLiteral("ArtikelNummer"), QStringLiteral("ArtikelOmschrijving"),
        QStringLiteral("Aantal"),        QStringLiteral("Eenheid"),
        QStringLiteral("ValutaPrijs"),   QStringLiteral("Totaalbedragregel"),
        QStringLiteral("IsTekst"),       QStringLiteral("Tekst")};
    return n;
}

// Returns the index of v in lijst. A text seen before gets its earlier index, so a description
// repeated on many lines is stored once; other values, null texts included, are added each time.
qsizetype LurvaneWaarden::plaats(const QVariant& v)
{
    // a null text stays apart from an empty one
    if (v.typeId() == QMetaType::QString && !static_cast<const QString*>(v.constData())->isNull()) {
        const QString& t = *static_cast<const QString*>(v.constData());
        const auto it = teksten.constFind(t);
        if (it != teksten.cend())
            return *it;
        // The size before the append below is the index that v is about to get, so the two steps
        // must stay in this order.
        teksten.insert(t, lijst.size());
    }
    lijst << v;
    return lijst.size() - 1;
}

// Keys that are not among namen() are ignored, and the spelling must match exactly, case included.
LurvaneRegel::LurvaneRegel(const QVariantMap& velden)
{
    for (auto it = velden.cbegin(); it != velden.cend(); ++it) {
        const qsizetype i = namen().indexOf(it.key());
        if (i >= 0)
            zet(Veld(i), it.value());
    }
}

// getal_ holds 64 bits whose meaning depends on soort_: a whole number, the bit pattern of a
// double, a raw amount or an index in the shared store. A kind added in zet needs its counterpart
// here, or the value comes back as an invalid variant.
QVariant LurvaneRegel::value(Veld v) const
{
    const qint64 g = getal_[v];
    switch (soort_[v]) {
    case Int:
        return QVariant(int(g));
    case LongLong:
        return QVariant(g);
    case Double:
        return QVariant(std::bit_cast<double>(g));
    case Geld:
        return QVariant::fromValue(Money::fromRaw(g));
    case Gedeeld:
        return waarden_->lijst.at(g);
    default:
        return {};
    }
}

// Searches the list of names on each call, so in a loop over many lines the overload with Veld is
// cheaper. An unknown name gives an invalid variant.
QVariant LurvaneRegel::value(const QString& naam) const
{
    const qsizetype i = namen().indexOf(naam);
    return i >= 0 ? value(Veld(i)) : QVariant();
}

// Stores by the variant's own type, so that value() gives the same type back. Numbers and amounts
// fit in the slot itself; the rest goes to the store.
void LurvaneRegel::zet(Veld v, const QVariant& waarde)
{
    switch (waarde.typeId()) {
    case QMetaType::UnknownType:
        soort_[v] = Leeg;
        return;
    case QMetaType::Int:
        soort_[v] = Int;
        getal_[v] = *static_cast<const int*>(waarde.constData());
        return;
    case QMetaType::LongLong:
        soort_[v] = LongLong;
        getal_[v] = *static_cast<const qlonglong*>(waarde.constData());
        return;
    case QMetaType::Double:
        soort_[v] = Double;
        getal_[v] = std::bit_cast<qint64>(*static_cast<const double*>(waarde.constData()));
        return;
    default:
        break;
    }
    if (waarde.typeId() == qMetaTypeId<Money>()) {
        zetGeld(v, waarde.value<Money>());
        return;
    }
    // A line built on its own, as from a map, has no store until its first text. Lines read by
    // leesOrders already share one, and adding to it leaves the indexes of other lines valid.
    if (!waarden_)
        waarden_ = new LurvaneWaarden;
    soort_[v] = Gedeeld;
    getal_[v] = waarden_->plaats(waarde);
}

void LurvaneRegel::zetGeld(Veld v, Money m)
{
    // The raw value keeps the amount exact, without a detour through double; value() turns it back
    // with fromRaw.
    soort_[v] = Geld;
    getal_[v] = m.raw();
}

// The account for postings that have none of their own: rekeningKoersVerschil, or 9999 when that
// is blank.
QString LurvanePlan::terugval() const
{
    const QString r = bedrijf.rekeningKoersVerschil.trimmed();
    return r.isEmpty() ? QStringLiteral("9999") : r;
}

// Converts only when the article is kept in ton or m3 and the line has another unit. An article in
// ton with factor 0.001 turns a line of 2500 kg into 2.5. A line without a unit also counts as
// different, and a factor of 0 counts as 1, which leaves the quantity as entered.
double lurvaneStatistiekAantal(double aantal, const QString& artikelEenheid,
                               const QString& regelEenheid, double omrekenFactor)
{
    if ((artikelEenheid == QLatin1String("ton") || artikelEenheid == QLatin1String("m3")) &&
        artikelEenheid != regelEenheid)
        return aantal * (omrekenFactor == 0 ? 1.0 : omrekenFactor);
    return aantal;
}

namespace
{

// Lurvane's invoices on the run frame: one per order of fachfdLu, posted from the amounts the
// order save stored.
class LurvaneFrame : public rix::invoicing::FactuurRunVariant
{
public:
    // Keeps a reference, so the plan must outlive the frame, and what the frame works out is found
    // in the caller's plan.
    explicit LurvaneFrame(LurvanePlan& plan) : plan_(plan) {}
    QString kopTabel() const override { return QStringLiteral("fachfdLu"); }
    QString regelTabel() const override { return QStringLiteral("facrglLu"); }
    rix::db::Filter selectie(rix::db::Database&,
                             const rix::invoicing::FactuurRunParameters& p) override
    {
        // Takes orders with Status 2, up to and including ordersTm when it is given. p.extra can
        // only narrow this further, as it is joined with "and".
        rix::db::Filter s = F(QStringLiteral("Status")) == 2;
        if (p.ordersTm)
            s = s && F(QStringLiteral("FactuurDatum")) <= *p.ordersTm;
        if (!p.extra.IsEmpty())
            s = s && p.extra;
        return s;
    }
    void lees(rix::db::Database& db, const rix::db::Filter& selectie) override
    {
        plan_.facturen = leesOrders(db, selectie);
    }
    void leesKopie(rix::db::Database& db, const rix::invoicing::FactuurRunParameters& p) override
    {
        plan_.facturen = leesOrders(db, F(QStringLiteral("Status")) >= 3 &&
                                            F(QStringLiteral("FactuurNummer")) == p.kopieNummer);
        // A copy carries the date stored in the order, not the invoice date of this run.
        for (LurvaneFactuur& f : plan_.facturen)
            f.datum = f.kop.value(QStringLiteral("FactuurDatum")).toDate();
    }
    bool leeg() const override { return plan_.facturen.isEmpty(); }
    // These are order numbers, not invoice numbers.
    QList<qint64> gelezen() const override
    {
        QList<qint64> l;
        for (const LurvaneFactuur& f : plan_.facturen)
            l << f.kop.value(QStringLiteral("Nummer")).toLongLong();
        return l;
    }
    // teller is the last number in use: with 500 the first invoice gets 501. Without nummeren the
    // invoices only get their date, and nothing is posted.
    QStringList bereken(rix::db::Database& db, qint64 teller, bool nummeren) override
    {
        plan_.teller = teller;
        qint64 nummer = teller;
        std::map<int, Artikel> artikelen;
        std::map<int, Debiteur> debiteuren;
        for (LurvaneFactuur& f : plan_.facturen) {
            // Date and number have to be set before boekFactuur, which copies both into the rows
            // it makes.
            f.datum = plan_.p.factuurDatum;
            if (!nummeren)
                continue;
            f.factuurNummer = ++nummer;
            boekFactuur(db, plan_, f, artikelen, debiteuren);
        }
        return nummeren ? plan_.fouten : QStringList();
    }
    rix::report::PageDocument document() override
    {
        return lurvaneFactuurDocument(plan_, LeesLurvaneLayout());
    }
    QList<rix::invoicing::OrderNummering> nummering() const override
    {
        QList<rix::invoicing::OrderNummering> l;
        // A plan that does not number has nothing to record on the orders. Otherwise each order is
        // paired with the invoice number that bereken gave it.
        if (!plan_.nummeren())
            return l;
        for (const LurvaneFactuur& f : plan_.facturen)
            l << rix::invoicing::OrderNummering{
                f.kop.value(QStringLiteral("Nummer")).toLongLong(), f.factuurNummer, 2, {}};
        return l;
    }
    std::optional<QDate> factuurDatum() const override { return plan_.p.factuurDatum; }
    // The VAT and debtor rows first: a debit on a revenue account keeps its number and revenue
    // takes the next.
    void pasToe(rix::db::Database& db) override
    {
        // Both sets are written from copies, so the rows in the plan stay as bereken left them.
        rix::invoicing::DoorboekRijen posten = plan_.posten;
        posten.pasToe(db);
        rix::invoicing::DoorboekRijen rijen = plan_.rijen;
        rijen.pasToe(db);
    }
    // A run that selects nothing ends without a word.
    rix::invoicing::ZonderOrders zonderOrders(rix::db::Database&, QString&) override
    {
        return rix::invoicing::ZonderOrders::Stoppen;
    }
    QString afgebroken(const QString& fouten) const override
    {
        return fouten + u'\r' + QStringLiteral("Verwerken procedure wordt afgebroken!!");
    }
    QString nietToegepast(const QString& fout) const override
    {
        return fout + u'\r' + rix::invoicing::nietVerwerktTekst();
    }
    QString geweigerd(const QString& weigeringen) const override
    {
        return weigeringen + u'\r' + rix::invoicing::nietVerwerktTekst();
    }

private:
    LurvanePlan& plan_;
};

// Without company data the plan gets a default FactuurBedrijf.
LurvanePlan nieuwPlan(const rix::invoicing::FactuurRunParameters& p)
{
    LurvanePlan plan;
    plan.p = p;
    plan.bedrijf = p.bedrijf.value_or(rix::invoicing::FactuurBedrijf());
    // One date for print and postings: the typed invoice date, else today.
    if (!plan.p.factuurDatum.isValid())
        plan.p.factuurDatum = rix::sys::Clock::today();
    return plan;
}

} // namespace

// Works the plan out through the same frame as a full run and returns it, so that its rows can be
// looked at or passed to pasLurvanePlanToe.
LurvanePlan LurvaneFactuurPlan(rix::db::Database& db, const rix::invoicing::FactuurRunParameters& p)
{
    return rix::invoicing::leesPlan<LurvaneFrame>(db, nieuwPlan(p));
}

void pasLurvanePlanToe(rix::db::Database& db, const LurvanePlan& plan)
{
    rix::invoicing::pasPlanToe<LurvaneFrame>(db, plan);
}

QList<qint64> LurvaneFactuurRun(rix::db::Database& db,
                                const rix::invoicing::FactuurRunParameters& p,
                                const rix::invoicing::RunVragen& vragen)
{
    // The plan is declared before the frame that refers to it, and both last until the run
    // returns. The frame takes its date from plan.p, where nieuwPlan has filled in today if none
    // was typed.
    LurvanePlan plan = nieuwPlan(p);
    LurvaneFrame frame(plan);
    return rix::invoicing::voerFactuurRunUit(db, p, frame, vragen);
}

} // namespace rix::clients::stock
