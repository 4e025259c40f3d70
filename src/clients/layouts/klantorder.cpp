#include "clients/layouts/klantorder.h"

#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/filter.h"
#include "platform/db/table.h"

#include <map>

namespace rix::clients::layouts
{

using rix::db::F;
using rix::sys::Money;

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
    // The stored fields and their names in lower case, once per table rather than per row.
    QList<const rix::db::Field*> velden;
    QStringList namen;
    for (int i = 0; i < t.FieldCount(); ++i) {
        const rix::db::Field* f = t.FieldAt(i);
        if (!f->Calculated()) {
            velden << f;
            namen << f->FieldName().toLower();
        }
    }
    for (t.First(); !t.Eof(); t.Next()) {
        KlantRij r;
        r.reserveer(velden.size());
        for (qsizetype i = 0; i < velden.size(); ++i)
            r.zetKlein(namen[i], velden[i]->Value());
        rijen << r;
    }
    return rijen;
}

// Rows by key, read once per run.
class Opzoeker
{
public:
    Opzoeker(rix::db::Database& db, QString tabel, QString sleutel)
        : db_(db), tabel_(std::move(tabel)), sleutel_(std::move(sleutel))
    {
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
    Opzoeker art(db, QStringLiteral("art"), QStringLiteral("Kode"));
    Opzoeker aanvArt(db, QStringLiteral("AanvArt"), QStringLiteral("Kode"));
    Opzoeker nzi(db, QStringLiteral("Nzi"), QStringLiteral("Kode"));
    Opzoeker debprs(db, QStringLiteral("Debprs"), QStringLiteral("DebiteurNummer"));
    Opzoeker aanvDebp(db, QStringLiteral("AanvDebp"), QStringLiteral("DebiteurNummer"));
    for (KlantOrder& o : orders) {
        const qint64 nummer = o.kop.geheel(QStringLiteral("Nummer"));
        const QList<KlantRij> eigen = historie ? leesRijen(db, regelTabel, F("Nummer") == nummer,
                                                           QStringLiteral("PakbonIndex"))
                                               : regels[nummer];
        for (const KlantRij& r : eigen) {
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
