#include "clients/layouts/klantorder.h"

#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/filter.h"
#include "platform/db/table.h"

#include <QSet>

#include <algorithm>
#include <map>
#include <vector>

namespace rix::clients::layouts
{

using rix::db::F;
using rix::sys::Money;

QVariant KlantRij::waarde(const QString& veld) const
{
    if (namen_) {
        const auto it = namen_->constFind(veld);
        if (it != namen_->cend())
            return waarden_.at(*it);
    } else if (eigen_.isEmpty()) {
        return {};
    }
    const QString klein = veld.toLower();
    if (namen_) {
        const auto it = namen_->constFind(klein);
        if (it != namen_->cend())
            return waarden_.at(*it);
    }
    return eigen_.value(klein);
}

qsizetype KlantVeld::plaats(const QSharedPointer<const KlantRij::Namen>& namen) const
{
    if (namen_ != namen) {
        namen_ = namen;
        auto it = namen->constFind(naam_);
        if (it == namen->cend())
            it = namen->constFind(klein_);
        plaats_ = it == namen->cend() ? -1 : *it;
    }
    return plaats_;
}

QVariant KlantRij::waarde(const KlantVeld& veld) const
{
    if (namen_) {
        const qsizetype i = veld.plaats(namen_);
        if (i >= 0)
            return waarden_.at(i);
    }
    if (eigen_.isEmpty())
        return {};
    return eigen_.value(veld.klein_);
}

rix::sys::Money KlantRij::bedrag(const KlantVeld& veld) const
{
    const QVariant v = waarde(veld);
    if (v.isNull())
        return {};
    return Money::fromDouble(v.toDouble());
}

bool KlantRij::leeg(const KlantVeld& veld) const
{
    const QVariant v = waarde(veld);
    return v.isNull() || v.toString().trimmed().isEmpty();
}

void KlantRij::zetKlein(const QString& kleinVeld, const QVariant& waarde)
{
    if (namen_) {
        const auto it = namen_->constFind(kleinVeld);
        if (it != namen_->cend()) {
            waarden_[*it] = waarde;
            return;
        }
    }
    eigen_.insert(kleinVeld, waarde);
}

rix::sys::Money KlantRij::bedrag(const QString& veld) const
{
    const QVariant v = waarde(veld);
    if (v.isNull())
        return {};
    return Money::fromDouble(v.toDouble());
}

QDate KlantRij::datum(const QString& veld) const
{
    const QVariant v = waarde(veld);
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

bool KlantRij::leeg(const QString& veld) const
{
    const QVariant v = waarde(veld);
    return v.isNull() || v.toString().trimmed().isEmpty();
}

namespace
{

QList<KlantRij> leesRijen(rix::db::Database& db, const QString& tabel,
                          const rix::db::Filter& filter, const QString& index = {})
{
    QList<KlantRij> rijen;
    rix::db::Table t(&db, tabel);
    if (!index.isEmpty())
        t.SetIndexName(index);
    if (!filter.IsEmpty()) {
        t.SetFilter(filter);
        t.SetFiltered(true);
    }
    t.Open();
    // The stored fields and their names, once per table rather than per row.
    QList<const rix::db::Field*> velden;
    auto namen = QSharedPointer<KlantRij::Namen>::create();
    for (int i = 0; i < t.FieldCount(); ++i) {
        const rix::db::Field* f = t.FieldAt(i);
        if (!f->Calculated()) {
            namen->insert(f->FieldName(), velden.size());
            namen->insert(f->FieldName().toLower(), velden.size());
            velden << f;
        }
    }
    const QSharedPointer<const KlantRij::Namen> gedeeld = namen;
    for (t.First(); !t.Eof(); t.Next()) {
        QList<QVariant> waarden;
        waarden.reserve(velden.size());
        for (const rix::db::Field* f : velden)
            waarden << f->Value();
        rijen << KlantRij(gedeeld, std::move(waarden));
    }
    return rijen;
}

// key == w1 or key == w2 ..., nested in halves so the expression stays shallow.
rix::db::Filter eenVan(const QString& veld, const QList<QVariant>& waarden, qsizetype van,
                       qsizetype tot)
{
    if (tot - van == 1)
        return F(veld) == waarden.at(van);
    const qsizetype midden = van + (tot - van) / 2;
    return eenVan(veld, waarden, van, midden) || eenVan(veld, waarden, midden, tot);
}

// Rows by key, read once per run.
class Opzoeker
{
public:
    Opzoeker(rix::db::Database& db, QString tabel, QString sleutel)
        : db_(db), tabel_(std::move(tabel)), sleutel_(std::move(sleutel))
    {
    }
    // Reads the rows of many keys in a few queries rather than one per key. A key whose row
    // is not among them is left to rij(), which looks it up on its own as before.
    void laad(const QList<QVariant>& waarden)
    {
        QList<QVariant> nieuw;
        QStringList kodes;
        QSet<QString> gezien;
        for (const QVariant& w : waarden) {
            const QString k = w.toString().trimmed();
            if (k.isEmpty() || cache_.count(k) || gezien.contains(k))
                continue;
            gezien.insert(k);
            nieuw << w;
            kodes << k;
        }
        // Well below the bound-value limits of both engines.
        constexpr qsizetype Deel = 400;
        for (qsizetype van = 0; van < nieuw.size(); van += Deel) {
            const qsizetype tot = std::min(nieuw.size(), van + Deel);
            const QList<KlantRij> rijen = leesRijen(db_, tabel_, eenVan(sleutel_, nieuw, van, tot));
            QHash<QString, qsizetype> eerste;
            for (qsizetype i = 0; i < rijen.size(); ++i) {
                const QString k = rijen[i].tekst(sleutel_);
                if (!eerste.contains(k))
                    eerste.insert(k, i);
            }
            for (qsizetype i = van; i < tot; ++i) {
                const auto it = eerste.constFind(kodes.at(i));
                if (it != eerste.cend())
                    cache_.emplace(kodes.at(i), rijen.at(*it));
            }
        }
    }
    const KlantRij& rij(const QVariant& waarde)
    {
        const QString k = waarde.toString().trimmed();
        auto it = cache_.find(k);
        if (it != cache_.end())
            return it->second;
        KlantRij r;
        if (!k.isEmpty()) {
            const QList<KlantRij> l = leesRijen(db_, tabel_, F(sleutel_) == waarde);
            if (!l.isEmpty())
                r = l.first();
        }
        return cache_.emplace(k, r).first->second;
    }

private:
    rix::db::Database& db_;
    QString tabel_, sleutel_;
    std::map<QString, KlantRij> cache_;
};

} // namespace

KlantBedrijf KlantBedrijf::Lees(rix::db::Database& bedrijven, int bedrijfsNummer)
{
    KlantBedrijf b;
    const QList<KlantRij> l =
        leesRijen(bedrijven, QStringLiteral("bdrksn"), F("Nummer") == bedrijfsNummer);
    if (l.isEmpty())
        return b;
    const KlantRij& r = l.first();
    b.btwHoog = r.getal(QStringLiteral("BTWHoog"));
    b.btwLaag = r.getal(QStringLiteral("BTWLaag"));
    // Integers in the register; a ledger account is text.
    if (!r.leeg(QStringLiteral("GBNummerBTWHoog")))
        b.gbBtwHoog = QString::number(r.geheel(QStringLiteral("GBNummerBTWHoog")));
    if (!r.leeg(QStringLiteral("GBNummerBTWLaag")))
        b.gbBtwLaag = QString::number(r.geheel(QStringLiteral("GBNummerBTWLaag")));
    b.rekeningDebiteur = r.tekst(QStringLiteral("RekeningDebiteur"));
    b.rekeningKoersVerschil = r.tekst(QStringLiteral("RekeningKoersVerschil"));
    b.naam = r.tekst(QStringLiteral("Naam"));
    b.woonplaats = r.tekst(QStringLiteral("Woonplaats"));
    b.faktuurTekst1 = r.waarde(QStringLiteral("FaktuurTekst1")).toString();
    b.faktuurTekst2 = r.waarde(QStringLiteral("FaktuurTekst2")).toString();
    return b;
}

QList<KlantOrder> leesKlantOrders(rix::db::Database& db, const rix::db::Filter& selectie,
                                  bool historie)
{
    const QString kopTabel = historie ? QStringLiteral("HFacthfd") : QStringLiteral("facthfd");
    const QString regelTabel = historie ? QStringLiteral("HFactrgl") : QStringLiteral("factrgl");
    QList<KlantOrder> orders;
    for (const KlantRij& k : leesRijen(db, kopTabel, selectie, QStringLiteral("FactuurIndex")))
        orders << KlantOrder{k, {}, {}, {}};
    if (orders.isEmpty())
        return orders;

    // The current lines are read at once; the history only per order.
    std::map<qint64, QList<KlantRij>> regels;
    if (!historie) {
        for (const KlantRij& r : leesRijen(db, regelTabel, {}, QStringLiteral("PakbonIndex")))
            regels[r.geheel(QStringLiteral("Nummer"))] << r;
    }
    // Every order's lines first, so the articles, codes and debtors they name are read at once.
    std::vector<QList<KlantRij>> eigen;
    eigen.reserve(size_t(orders.size()));
    QList<QVariant> artikelen, kodes, debiteuren;
    for (const KlantOrder& o : std::as_const(orders)) {
        const qint64 nummer = o.kop.geheel(QStringLiteral("Nummer"));
        eigen.push_back(historie ? leesRijen(db, regelTabel, F("Nummer") == nummer,
                                             QStringLiteral("PakbonIndex"))
                                 : regels[nummer]);
        for (const KlantRij& r : eigen.back()) {
            const QVariant artikel = r.waarde(QStringLiteral("ArtikelNummer"));
            if (!artikel.isNull())
                artikelen << artikel;
            if (!r.leeg(QStringLiteral("NZIKode")))
                kodes << r.tekst(QStringLiteral("NZIKode"));
        }
        debiteuren << o.kop.waarde(QStringLiteral("DebiteurNummer"));
    }
    Opzoeker art(db, QStringLiteral("art"), QStringLiteral("Kode"));
    Opzoeker aanvArt(db, QStringLiteral("AanvArt"), QStringLiteral("Kode"));
    Opzoeker nzi(db, QStringLiteral("Nzi"), QStringLiteral("Kode"));
    Opzoeker debprs(db, QStringLiteral("Debprs"), QStringLiteral("DebiteurNummer"));
    Opzoeker aanvDebp(db, QStringLiteral("AanvDebp"), QStringLiteral("DebiteurNummer"));
    art.laad(artikelen);
    aanvArt.laad(artikelen);
    nzi.laad(kodes);
    debprs.laad(debiteuren);
    aanvDebp.laad(debiteuren);
    for (qsizetype n = 0; n < orders.size(); ++n) {
        KlantOrder& o = orders[n];
        for (const KlantRij& r : eigen[size_t(n)]) {
            KlantRegel regel;
            regel.rij = r;
            const QVariant artikel = r.waarde(QStringLiteral("ArtikelNummer"));
            if (!artikel.isNull()) {
                regel.art = art.rij(artikel);
                regel.aanvArt = aanvArt.rij(artikel);
            }
            if (!r.leeg(QStringLiteral("NZIKode")))
                regel.nziOmschrijving = nzi.rij(r.tekst(QStringLiteral("NZIKode")))
                                            .waarde(QStringLiteral("Omschrijving"))
                                            .toString();
            o.regels << regel;
        }
        const QVariant deb = o.kop.waarde(QStringLiteral("DebiteurNummer"));
        o.debiteur = debprs.rij(deb);
        o.aanvDebp = aanvDebp.rij(deb);
    }
    return orders;
}

} // namespace rix::clients::layouts
