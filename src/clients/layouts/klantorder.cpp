/*
 * Reads the selected order headers with their lines, articles, NZI codes and debtors in a few
 * statements, and joins them in memory. leesKlantOrders first reads headers, then lines per block
 * of order numbers, noting for a line the places of its article and code in lists of distinct
 * values. Those lists go through one Opzoeker per table, which keeps rows by key text, and a last
 * pass hangs the rows on the orders. RijLezer does the reading underneath, with SQL built from the
 * catalogue definition. The line amounts and the company settings stand apart from this path.
 */
#include "clients/layouts/klantorder.h"

#include "platform/db/backend.h"
#include "platform/db/catalogue.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/filter.h"
#include "platform/db/statement.h"
#include "platform/db/table.h"

#include <QSet>

#include <cmath>
#include <optional>

#include <vector>

namespace rix::clients::layouts
{

using rix::db::F;
using rix::sys::Money;

namespace
{

// Rows of one table read through a prepared statement rather than a dataset: a run reads tens
// of thousands of lines, which a dataset would buffer, bookmark and key one by one. Each value
// comes in the form a Table's field gives it (money as Money, dates as ISO text), the rows in
// the order a Table would give them.
class RijLezer
{
public:
    // The column list is built from the definition once, in its field order. Column i of a result
    // therefore has type typen_[i] and the name that namen_ maps to i; leesWaar relies on the
    // three staying in step.
    RijLezer(rix::db::Database& db, const QString& tabel) : db_(db)
    {
        def_ = rix::db::Catalogue::find(tabel);
        if (!def_)
            throw rix::db::TableMissingError(tabel);
        auto namen = QSharedPointer<KlantRij::Namen>::create();
        QStringList kolommen;
        for (const rix::db::FieldDef& f : def_->fields) {
            // typen_.size() before the push_back is this column's position. The name goes in
            // twice, as spelled and in lower case, both with that position.
            namen->insert(f.name, typen_.size());
            namen->insert(f.name.toLower(), typen_.size());
            typen_.push_back(f.type);
            kolommen << rix::db::Database::quoteName(f.name);
        }
        namen_ = namen;
        select_ =
            QStringLiteral("SELECT %1 FROM %2")
                .arg(kolommen.join(QStringLiteral(", ")), rix::db::Database::quoteName(def_->name));
    }

    // The stored form of a key value, as a filter on the field binds it.
    QVariant opslag(const QString& veld, const QVariant& waarde) const
    {
        const rix::db::FieldDef* f = def_->field(veld);
        if (!f)
            throw rix::db::FieldNotFoundError(def_->name, veld);
        return rix::db::Field::toStorage(*f, waarde);
    }

    // veld IN (the values), in the order of the given index (the primary key when none).
    QList<KlantRij> lees(const QString& veld, const QVariantList& waarden,
                         const QString& index = {})
    {
        // Without this an empty list would give "IN ()" and no values to bind.
        if (waarden.isEmpty())
            return {};
        QVariantList binds;
        binds.reserve(waarden.size());
        for (const QVariant& w : waarden)
            binds << opslag(veld, w);
        // Three values give "IN (?,?,?)" with three binds in the same order. The caller keeps the
        // list within the engine's limit on bound values; nothing here cuts it up.
        return leesWaar(
            QStringLiteral("%1 IN (%2)")
                .arg(kolom(veld), QStringList(waarden.size(), QStringLiteral("?")).join(u',')),
            binds, index);
    }

    // The rows the filter passes, as a Table with that filter and index reads them.
    QList<KlantRij> lees(const rix::db::Filter& filter, const QString& index)
    {
        QVariantList binds;
        // toSql fills binds while it builds the text, so the placeholders and the values come from
        // the same walk over the filter. An empty filter leaves the text empty, and leesWaar then
        // reads the whole table.
        const QString where =
            filter.IsEmpty()
                ? QString()
                : filter.toSql([this](const QString& f) { return kolom(f); },
                               [this](const QString& f, const QVariant& v) { return opslag(f, v); },
                               binds,
                               [this](const QString& f) {
                                   // Tells the filter whether a field holds text. An unknown name
                                   // answers yes here; the error for it comes from kolom or
                                   // opslag.
                                   const rix::db::FieldDef* fd = def_->field(f);
                                   return !fd || fd->type == rix::db::FieldType::Text ||
                                          fd->type == rix::db::FieldType::Memo;
                               });
        return leesWaar(where, binds, index);
    }

private:
    QString kolom(const QString& veld) const
    {
        const rix::db::FieldDef* f = def_->field(veld);
        if (!f)
            throw rix::db::FieldNotFoundError(def_->name, veld);
        return rix::db::Database::quoteName(f->name);
    }

    QList<KlantRij> leesWaar(const QString& where, const QVariantList& binds, const QString& index)
    {
        QList<KlantRij> rijen;
        // A copy, so that select_ stays bare and one reader can serve many reads with other
        // conditions.
        QString sql = select_;
        if (!where.isEmpty())
            sql += QStringLiteral(" WHERE ") + where;
        sql += orderBy(index);
        rix::db::Statement st(db_, sql, def_->name);
        st.exec(binds);
        const bool server = rix::db::Backend::onServer();
        const int n = int(typen_.size());
        while (st.next()) {
            QList<QVariant> rij;
            rij.reserve(n);
            for (int i = 0; i < n; ++i) {
                const rix::db::FieldType type = typen_[size_t(i)];
                QVariant v = st.value(i);
                // Tested before the types, so that a null amount stays empty and does not pass
                // through a money conversion.
                if (v.isNull())
                    rij << QVariant(); // empty, of no type, as a field holds it
                else if (type == rix::db::FieldType::Money && server)
                    rij << QVariant::fromValue(st.money(i)); // the server's numeric, exactly
                else if (type == rix::db::FieldType::Money || type == rix::db::FieldType::Float)
                    rij << rix::db::Backend::fromDriver(std::move(v), type);
                else
                    rij << std::move(v); // the statement gives the stored form already
            }
            rijen << KlantRij(namen_, std::move(rij));
        }
        return rijen;
    }

    // The order a Table gives on this index: its fields with their case and direction, then
    // the row id.
    QString orderBy(const QString& index) const
    {
        QStringList velden = def_->primaryKey;
        bool noCase = false, desc = false;
        if (!index.isEmpty()) {
            // An index name the definition lacks is an error; falling back on the primary key
            // would silently change the order of the rows.
            const rix::db::IndexDef* ix = def_->index(index);
            if (!ix)
                throw rix::db::DatabaseError(
                    QStringLiteral("%1: Index '%2' not found").arg(def_->name, index));
            velden = ix->fields;
            noCase = ix->caseInsensitive;
            desc = ix->descending;
        }
        const rix::db::Backend& b = rix::db::Backend::current();
        QStringList delen;
        for (const QString& v : velden) {
            const rix::db::FieldDef* f = def_->field(v);
            if (!f)
                throw rix::db::FieldNotFoundError(def_->name, v);
            // The parts must be added in this sequence: the column, wrapped when case is ignored,
            // then the direction, then the place of the nulls. Case folding applies to text and
            // memo fields, even when the index as a whole ignores case.
            QString deel = rix::db::Database::quoteName(f->name);
            if (noCase &&
                (f->type == rix::db::FieldType::Text || f->type == rix::db::FieldType::Memo))
                deel = b.noCaseColumn(deel);
            if (desc)
                deel += QStringLiteral(" DESC");
            if (def_->nullable(f->name))
                deel += b.nullsOrder(desc);
            delen << deel;
        }
        // The row id settles ties between equal index values, in the same direction as the index.
        // Opzoeker needs this: it takes the first row of a key, which would otherwise be arbitrary
        // when a key occurs twice.
        delen << rix::db::Database::rowIdColumn() + (desc ? QStringLiteral(" DESC") : QString());
        return QStringLiteral(" ORDER BY ") + delen.join(QStringLiteral(", "));
    }

    // Held by reference: the database must outlive the reader.
    rix::db::Database& db_;
    const rix::db::TableDef* def_ = nullptr;
    // Shared, because the rows are built with it and are used after the reader is gone, as with
    // the headers in leesKlantOrders.
    QSharedPointer<const KlantRij::Namen> namen_;
    std::vector<rix::db::FieldType> typen_;
    QString select_;
};

// Well below the bound-value limits of both engines.
constexpr qsizetype Deel = 400;

// Rows by key, read once per run.
class Opzoeker
{
public:
    Opzoeker(rix::db::Database& db, const QString& tabel, QString sleutel)
        : lezer_(db, tabel), sleutel_(std::move(sleutel))
    {
    }
    // Reads the rows of many keys in a few statements rather than one per key; the first row
    // of a key in key order is its row.
    void laad(const QList<QVariant>& waarden)
    {
        // nieuw keeps the values as they came, for binding by the field's type; gezien keeps their
        // trimmed text, which is the form of the cache's keys.
        QList<QVariant> nieuw;
        QSet<QString> gezien;
        for (const QVariant& w : waarden) {
            const QString k = w.toString().trimmed();
            // Drops blanks, keys already cached and repeats within this call: the number 12, the
            // text "12" and an empty value together ask for one key.
            if (k.isEmpty() || cache_.contains(k) || gezien.contains(k))
                continue;
            gezien.insert(k);
            nieuw << w;
        }
        // With 950 new keys this runs three statements, of 400, 400 and 150 values.
        for (qsizetype van = 0; van < nieuw.size(); van += Deel)
            for (const KlantRij& r : lezer_.lees(sleutel_, nieuw.mid(van, Deel))) {
                // Matched on exact text: a row the database returns under another spelling of the
                // key, in case for instance, is passed over. Since rows come in key order with the
                // row id last, the first one wins and later duplicates are ignored.
                const QString k = r.tekst(sleutel_);
                if (gezien.contains(k) && !cache_.contains(k))
                    cache_.insert(k, r);
            }
        // a key without a row reads as an empty row without asking again
        for (const QString& k : std::as_const(gezien))
            if (!cache_.contains(k))
                cache_.insert(k, KlantRij());
    }
    // Trims as laad does, so that both meet the same cache entry. The overload on text below does
    // not trim and expects a key in that form.
    KlantRij rij(const QVariant& waarde) { return rij(waarde.toString().trimmed()); }
    KlantRij rij(const QString& k)
    {
        auto it = cache_.constFind(k);
        if (it != cache_.cend())
            return *it;
        KlantRij r;
        // An empty key is never looked up and gives an empty row. Another key not loaded before
        // costs one statement, and its result is cached even when no row was found.
        if (!k.isEmpty()) {
            const QList<KlantRij> l = lezer_.lees(sleutel_, {k});
            if (!l.isEmpty())
                r = l.first();
        }
        cache_.insert(k, r);
        return r;
    }

private:
    RijLezer lezer_;
    QString sleutel_;
    QHash<QString, KlantRij> cache_;
};

} // namespace

rix::sys::Money klantRegelBedrag(rix::sys::Money prijs, double aantal, double korting)
{
    // Totprijs signals an amount out of range by returning nothing; here that becomes an
    // exception, whereas klantRegelBedragVier hands the caller an empty optional.
    if (const auto l = rix::invoicing::FactuurBerekening::Totprijs(prijs, aantal, korting))
        return *l;
    throw rix::sys::MoneyRangeError();
}

std::optional<rix::sys::Money> klantRegelBedragVier(rix::sys::Money prijs, double aantal,
                                                    double korting)
{
    using rix::sys::Money;
    // Covers the conversion of quantity and discount as well as that of the result: a range error
    // in any of them gives no amount.
    try {
        // A price of 12.50, quantity 3 and discount 10 give 125000 x 30000 x 900000 = 3.375e15,
        // divided by 1e10 is 337500, so 33.75. The single rounding is in the division: 0.0005 x
        // 0.5 without discount comes to 2.5 ten-thousandths and becomes 0.0003.
        const __int128 p = prijs.raw();
        const __int128 a = Money::fromDouble(aantal).raw();
        const __int128 k = Money::fromDouble(korting).raw();
        // p and a in ten-thousandths, (1 - k/100) in millionths: 1e14 per unit, to 1e4.
        return Money::fromWide(rix::sys::divRoundAway(p * a * (1000000 - k), 10000000000LL));
    } catch (const rix::sys::MoneyRangeError&) {
        return std::nullopt;
    }
}

KlantBedrijf KlantBedrijf::Lees(rix::db::Database& bedrijven, int bedrijfsNummer)
{
    rix::invoicing::RunBedrijf b;
    // Goes through the base type and Van, so that settings read here and settings taken over from
    // another run get their extra texts in the same way.
    b.neemOver(leesRij(bedrijven, bedrijfsNummer));
    return Van(b);
}

KlantBedrijf KlantBedrijf::Van(const rix::invoicing::RunBedrijf& bedrijf)
{
    KlantBedrijf b;
    // Assigned through the base, which fills the inherited settings and leaves the two texts to be
    // taken from the row. That row must therefore still be in bedrijf.rij.
    static_cast<rix::invoicing::RunBedrijf&>(b) = bedrijf;
    b.faktuurTekst1 = bedrijf.rij.waarde(QStringLiteral("FaktuurTekst1")).toString();
    b.faktuurTekst2 = bedrijf.rij.waarde(QStringLiteral("FaktuurTekst2")).toString();
    return b;
}

QList<KlantOrder> leesKlantOrders(rix::db::Database& db, const rix::db::Filter& selectie,
                                  bool historie)
{
    const QString kopTabel = historie ? QStringLiteral("HFacthfd") : QStringLiteral("facthfd");
    const QString regelTabel = historie ? QStringLiteral("HFactrgl") : QStringLiteral("factrgl");
    QList<KlantOrder> orders;
    for (KlantRij& k : RijLezer(db, kopTabel).lees(selectie, QStringLiteral("FactuurIndex")))
        orders << KlantOrder{std::move(k), {}, {}, {}};
    // Stops before the line and lookup tables are touched.
    if (orders.isEmpty())
        return orders;

    // Only the selected orders' lines, in a few statements of order numbers.
    const KlantVeld kopNummer(QStringLiteral("Nummer")),
        kopDebiteur(QStringLiteral("DebiteurNummer"));
    // Order number to index in orders. Indexes stay valid because no order is added or removed
    // after this point.
    QHash<qint64, qsizetype> plaats;
    plaats.reserve(orders.size());
    QVariantList nummers, debiteuren;
    QSet<QString> debiteurKodes;
    for (qsizetype n = 0; n < orders.size(); ++n) {
        const QVariant nummer = orders[n].kop.waarde(kopNummer);
        plaats.insert(nummer.toLongLong(), n);
        nummers << nummer;
        const QVariant deb = orders[n].kop.waarde(kopDebiteur);
        const QString k = deb.toString().trimmed();
        if (!k.isEmpty() && !debiteurKodes.contains(k)) {
            debiteurKodes.insert(k);
            debiteuren << deb;
        }
    }
    // Each article and NZI code the lines name once; per order, per line its place among them
    // (-1: none).
    QVariantList artikelen, kodes;
    QStringList artikelKodes;
    QHash<qint64, int> artikelGetal;
    QHash<QString, int> artikelTekst, nziPlaats;
    // Gives an article its place in artikelen and artikelKodes, which grow together: the first new
    // one gets 0, the next 1, and a repeat gets its earlier place. Numbers are tried in their own
    // table first, which saves making a text for each line; the text table decides on a miss, so
    // the number 7 and the text "7" share one place.
    const auto artikelOp = [&](const QVariant& a) -> int {
        if (a.isNull())
            return -1;
        const bool getal = a.typeId() == QMetaType::LongLong || a.typeId() == QMetaType::Int;
        if (getal) {
            const auto it = artikelGetal.constFind(a.toLongLong());
            if (it != artikelGetal.cend())
                return *it;
        }
        const QString k = a.toString().trimmed();
        if (k.isEmpty())
            return -1;
        auto it = artikelTekst.constFind(k);
        if (it == artikelTekst.cend()) {
            it = artikelTekst.insert(k, int(artikelen.size()));
            artikelen << a;
            artikelKodes << k;
        }
        if (getal)
            artikelGetal.insert(a.toLongLong(), *it);
        return *it;
    };
    std::vector<std::vector<std::pair<int, int>>> verwijst(size_t(orders.size()));
    RijLezer regelLezer(db, regelTabel);
    const KlantVeld regelNummer(QStringLiteral("Nummer")),
        artikelVeld(QStringLiteral("ArtikelNummer")), nziVeld(QStringLiteral("NZIKode"));
    // An order's number falls in one block, so its lines arrive from one statement and appending
    // them keeps their PakbonIndex order, provided the number occurs once among the headers.
    for (qsizetype van = 0; van < nummers.size(); van += Deel)
        for (KlantRij& r : regelLezer.lees(QStringLiteral("Nummer"), nummers.mid(van, Deel),
                                           QStringLiteral("PakbonIndex"))) {
            const auto it = plaats.constFind(r.geheel(regelNummer));
            if (it == plaats.cend())
                continue;
            const int artikel = artikelOp(r.plek(artikelVeld));
            int nzi = -1;
            if (const QString k = r.leeg(nziVeld) ? QString() : r.tekst(nziVeld); !k.isEmpty()) {
                auto n = nziPlaats.constFind(k);
                if (n == nziPlaats.cend()) {
                    n = nziPlaats.insert(k, int(kodes.size()));
                    kodes << k;
                }
                nzi = *n;
            }
            // Added in step with regels, so that pair i belongs to line i of the same order. The
            // article and code are read out of the row before it is moved away below.
            verwijst[size_t(*it)].emplace_back(artikel, nzi);
            orders[*it].regels << KlantRegel{std::move(r), {}, {}, {}};
        }

    // The articles, codes and debtors the lines name, read at once.
    Opzoeker art(db, QStringLiteral("art"), QStringLiteral("Kode"));
    // Loaded with the same article keys as art, because an article may have a row in either table,
    // in both or in neither.
    Opzoeker aanvArt(db, QStringLiteral("AanvArt"), QStringLiteral("Kode"));
    Opzoeker nzi(db, QStringLiteral("Nzi"), QStringLiteral("Kode"));
    Opzoeker debprs(db, QStringLiteral("Debprs"), QStringLiteral("DebiteurNummer"));
    Opzoeker aanvDebp(db, QStringLiteral("AanvDebp"), QStringLiteral("DebiteurNummer"));
    art.laad(artikelen);
    aanvArt.laad(artikelen);
    nzi.laad(kodes);
    debprs.laad(debiteuren);
    aanvDebp.laad(debiteuren);
    // One pair of rows per distinct article, at the place artikelOp gave it. The lines can then
    // pick theirs by index, without a search by text for each.
    std::vector<std::pair<KlantRij, KlantRij>> artikelRijen;
    artikelRijen.reserve(size_t(artikelKodes.size()));
    for (const QString& k : std::as_const(artikelKodes))
        artikelRijen.emplace_back(art.rij(k), aanvArt.rij(k));
    const KlantVeld omschrijving(QStringLiteral("Omschrijving"));
    QStringList nziOmschrijvingen;
    for (const QVariant& k : std::as_const(kodes))
        nziOmschrijvingen << nzi.rij(k.toString()).waarde(omschrijving).toString();
    for (qsizetype n = 0; n < orders.size(); ++n) {
        KlantOrder& o = orders[n];
        for (qsizetype i = 0; i < o.regels.size(); ++i) {
            KlantRegel& regel = o.regels[i];
            // A place of -1 means the line names no article or no code; the line then keeps the
            // empty rows or empty text it was made with.
            const auto [artikel, kode] = verwijst[size_t(n)][size_t(i)];
            if (artikel >= 0) {
                regel.art = artikelRijen[size_t(artikel)].first;
                regel.aanvArt = artikelRijen[size_t(artikel)].second;
            }
            if (kode >= 0)
                regel.nziOmschrijving = nziOmschrijvingen.at(kode);
        }
        // Answered from the cache, since laad stored a row, possibly empty, for each debtor code
        // of the headers. A blank debtor gives empty rows without a statement.
        const QVariant deb = o.kop.waarde(kopDebiteur);
        o.debiteur = debprs.rij(deb);
        o.aanvDebp = aanvDebp.rij(deb);
    }
    return orders;
}

} // namespace rix::clients::layouts
