#include "invoicing/orderstanden.h"

#include "platform/db/backend.h"
#include "platform/db/catalogue.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/statement.h"
#include "platform/db/tablefilter.h"

#include <QSet>

#include <algorithm>

namespace rix::invoicing
{

namespace
{

// Orders to a statement; a shorter last slice binds nulls, which match no order, so each
// statement is one text.
constexpr int Per = 100;

const rix::db::TableDef& definitie(const QString& tabel)
{
    const rix::db::TableDef* def = rix::db::Catalogue::find(tabel);
    if (!def)
        throw rix::db::TableMissingError(tabel);
    return *def;
}

QString kolommen(const rix::db::TableDef& def)
{
    QStringList l;
    for (const rix::db::FieldDef& veld : def.fields)
        l << rix::db::Database::quoteName(veld.name);
    return l.join(QLatin1String(", "));
}

QString plaatsen()
{
    return QStringList(Per, QStringLiteral("?")).join(QLatin1String(", "));
}

QVariantList deel(const QList<qint64>& nummers, qsizetype van)
{
    QVariantList binds;
    binds.reserve(Per);
    for (qsizetype i = van; i < van + Per; ++i)
        binds << (i < nummers.size() ? QVariant(nummers[i]) : QVariant());
    return binds;
}

} // namespace

QString OrderGewijzigd::Tekst(qint64 nummer)
{
    return QStringLiteral("Order %1 is intussen op een ander werkstation gewijzigd of "
                          "gefactureerd. De facturen zijn NIET verwerkt.")
        .arg(nummer);
}

OrderStanden::OrderStanden(QString kopTabel, QString regelTabel)
    : kopTabel_(std::move(kopTabel)), regelTabel_(std::move(regelTabel))
{
}

void OrderStanden::houdVast(rix::db::Database& db, QList<qint64> nummers) const
{
    if (nummers.isEmpty())
        return;
    // in number order: two runs holding some of the same orders take them in one order
    std::sort(nummers.begin(), nummers.end());
    const rix::db::TableDef& def = definitie(kopTabel_);
    const QString tabel = rix::db::Database::quoteName(def.name);
    // The server's update takes its rows in the order it finds them, not the order asked for,
    // so two runs could each hold what the other waits for: it locks them in number order.
    // SQLite's writers take turns, and its update takes the database.
    const bool server = rix::db::Backend::onServer();
    rix::db::Statement houd(
        db,
        server ? QStringLiteral("SELECT Nummer FROM %1 WHERE Nummer IN (%2) ORDER BY Nummer "
                                "FOR UPDATE")
                     .arg(tabel, plaatsen())
               : QStringLiteral("UPDATE %1 SET Status = Status WHERE Nummer IN (%2)")
                     .arg(tabel, plaatsen()),
        def.name);
    for (qsizetype van = 0; van < nummers.size(); van += Per) {
        houd.exec(deel(nummers, van));
        if (server)
            while (houd.next()) {
            }
    }
    houd.finish();
}

QHash<qint64, QByteArray> OrderStanden::stand(rix::db::Database& db,
                                              const QList<qint64>& nummers) const
{
    QHash<qint64, QByteArray> uit;
    if (nummers.isEmpty())
        return uit;
    uit.reserve(nummers.size());
    const rix::db::TableDef& kop = definitie(kopTabel_);
    const rix::db::TableDef& regel = definitie(regelTabel_);
    // The engine reduces each order's header and lines to a digest of every field: only the
    // digests come back, not the rows.
    const bool server = rix::db::Backend::onServer();
    const auto sql = [&](const rix::db::TableDef& def, const QString& volgorde) {
        const QString digest =
            server
                ? QStringLiteral("md5(string_agg(CAST(ROW(%1) AS TEXT), chr(30)%2))")
                      .arg(kolommen(def),
                           volgorde.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + volgorde)
                : QStringLiteral("rix_rows_digest(%1)").arg(kolommen(def));
        return QStringLiteral("SELECT Nummer, %1 FROM %2 WHERE Nummer IN (%3) GROUP BY Nummer")
            .arg(digest, rix::db::Database::quoteName(def.name), plaatsen());
    };
    rix::db::Statement koppen(db, sql(kop, {}), kop.name);
    rix::db::Statement regels(db, sql(regel, QStringLiteral("VolgNummer")), regel.name);
    for (qsizetype van = 0; van < nummers.size(); van += Per) {
        const QVariantList binds = deel(nummers, van);
        for (koppen.exec(binds); koppen.next();)
            uit.insert(koppen.value(0).toLongLong(), koppen.value(1).toByteArray());
        // the header's digest has one length: header and lines never run into each other
        for (regels.exec(binds); regels.next();) {
            const auto it = uit.find(regels.value(0).toLongLong());
            if (it != uit.end())
                *it += regels.value(1).toByteArray();
        }
    }
    koppen.finish();
    regels.finish();
    return uit;
}

QList<qint64> OrderStanden::geselecteerd(rix::db::Database& db,
                                         const rix::db::Filter& selectie) const
{
    // Only the numbers, with the selection as a filtered table reads it.
    const rix::db::TableDef& def = definitie(kopTabel_);
    QVariantList binds;
    const QString waar = selectie.IsEmpty() ? QString() : rix::db::filterSql(selectie, def, binds);
    rix::db::Statement q(db,
                         QStringLiteral("SELECT Nummer FROM %1%2")
                             .arg(rix::db::Database::quoteName(def.name),
                                  waar.isEmpty() ? QString() : QStringLiteral(" WHERE ") + waar),
                         def.name);
    QList<qint64> nummers;
    for (q.exec(binds); q.next();)
        nummers << q.value(0).toLongLong();
    q.finish();
    return nummers;
}

void OrderStanden::Lees(rix::db::Database& db, const rix::db::Filter& selectie,
                        const std::function<void()>& lees)
{
    // Nothing is written here: a read the server broke off to end a wait of two runs on each
    // other (an order that came into the selection later is held out of number order) is
    // simply read again, unless it is part of a caller's transaction, which went with it.
    const bool eigen = !db.InTransaction();
    for (int poging = 1;; ++poging) {
        try {
            leesEenmaal(db, selectie, lees);
            return;
        } catch (const rix::db::TransactionConflictError&) {
            if (!eigen || poging >= 5)
                throw;
        }
    }
}

void OrderStanden::leesEenmaal(rix::db::Database& db, const rix::db::Filter& selectie,
                               const std::function<void()>& lees)
{
    stand_.clear();
    rix::db::Transaction t(db);
    QList<qint64> vast;
    QSet<qint64> gehouden;
    QList<qint64> nummers = geselecteerd(db, selectie);
    for (int poging = 0;; ++poging) {
        QList<qint64> nieuw;
        for (qint64 n : nummers)
            if (!gehouden.contains(n))
                nieuw << n;
        houdVast(db, nieuw);
        vast << nieuw;
        for (qint64 n : nieuw)
            gehouden.insert(n);
        stand_ = stand(db, vast);
        lees();
        // An order that came into the selection meanwhile (a new one saved ready) was read
        // without being held: read again, holding it too. One still not held after that is
        // refused by Controleer.
        nummers = geselecteerd(db, selectie);
        bool alle = true;
        for (qint64 n : nummers)
            alle = alle && stand_.contains(n);
        if (alle || poging >= 3)
            break;
    }
    t.Commit();
}

void OrderStanden::Controleer(rix::db::Database& db, const QList<qint64>& nummers) const
{
    houdVast(db, nummers);
    const QHash<qint64, QByteArray> nu = stand(db, nummers);
    for (qint64 n : nummers) {
        const auto gelezen = stand_.constFind(n);
        const auto opgeslagen = nu.constFind(n);
        if (gelezen == stand_.cend() || opgeslagen == nu.cend() || *gelezen != *opgeslagen)
            throw OrderGewijzigd(n);
    }
}

} // namespace rix::invoicing
