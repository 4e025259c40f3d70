#include "invoicing/orderstanden.h"

#include "platform/db/backend.h"
#include "platform/db/catalogue.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/statement.h"
#include "platform/db/table.h"

#include <QCryptographicHash>
#include <QSet>

#include <algorithm>
#include <vector>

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

// The rows of these orders, each to be read as stored: every column on SQLite, read without a
// value per column; on a server, which gives every value through the driver, a digest of the
// row's text made there.
QString leesStand(const rix::db::TableDef& def, const QString& volgorde)
{
    QString rij;
    if (rix::db::Backend::onServer()) {
        rij = QStringLiteral("md5(CAST(standrij AS TEXT))");
    } else {
        QStringList l;
        for (const rix::db::FieldDef& veld : def.fields)
            l << QStringLiteral("standrij.%1").arg(rix::db::Database::quoteName(veld.name));
        rij = l.join(QLatin1String(", "));
    }
    return QStringLiteral("SELECT standrij.Nummer, %1 FROM %2 standrij WHERE standrij.Nummer IN "
                          "(%3)%4")
        .arg(rij, rix::db::Database::quoteName(def.name), plaatsen(), volgorde);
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
    rix::db::Statement koppen(db, leesStand(kop, QString()), kop.name);
    rix::db::Statement regels(db, leesStand(regel, QStringLiteral(" ORDER BY Nummer, VolgNummer")),
                              regel.name);
    // The texts of one slice of orders at a time, in buffers used again for the next slice:
    // a run of thousands of orders holds only their hashes.
    std::vector<QByteArray> tekst(Per);
    QHash<qint64, int> plek;
    plek.reserve(Per);
    for (qsizetype van = 0; van < nummers.size(); van += Per) {
        const QVariantList binds = deel(nummers, van);
        plek.clear();
        for (koppen.exec(binds); koppen.next();) {
            const qint64 n = koppen.value(0).toLongLong();
            auto it = plek.constFind(n);
            if (it == plek.cend()) {
                it = plek.insert(n, int(plek.size()));
                tekst[size_t(*it)].resize(0);
            }
            QByteArray& t = tekst[size_t(*it)];
            koppen.appendStored(t, 1);
            t += '\x1d';
        }
        for (regels.exec(binds); regels.next();) {
            const auto it = plek.constFind(regels.value(0).toLongLong());
            if (it == plek.cend())
                continue;
            QByteArray& t = tekst[size_t(*it)];
            regels.appendStored(t, 1);
            t += '\x1e';
        }
        for (auto it = plek.cbegin(); it != plek.cend(); ++it)
            uit.insert(it.key(), QCryptographicHash::hash(tekst[size_t(it.value())],
                                                          QCryptographicHash::Sha1));
    }
    koppen.finish();
    regels.finish();
    return uit;
}

QList<qint64> OrderStanden::geselecteerd(rix::db::Database& db,
                                         const rix::db::Filter& selectie) const
{
    // the numbers only, as the table's own filter selects them
    const rix::db::TableDef& def = definitie(kopTabel_);
    QVariantList binds;
    QString sql =
        QStringLiteral("SELECT Nummer FROM %1").arg(rix::db::Database::quoteName(def.name));
    if (!selectie.IsEmpty())
        sql += QStringLiteral(" WHERE ") +
               selectie.toSql(
                   [&def](const QString& f) {
                       const rix::db::FieldDef* fd = def.field(f);
                       if (!fd)
                           throw rix::db::FieldNotFoundError(def.name, f);
                       return rix::db::Database::quoteName(fd->name);
                   },
                   [&def](const QString& f, const QVariant& v) {
                       const rix::db::FieldDef* fd = def.field(f);
                       if (!fd)
                           throw rix::db::FieldNotFoundError(def.name, f);
                       return rix::db::Field::toStorage(*fd, v);
                   },
                   binds,
                   [&def](const QString& f) {
                       const rix::db::FieldDef* fd = def.field(f);
                       return !fd || fd->type == rix::db::FieldType::Text ||
                              fd->type == rix::db::FieldType::Memo;
                   });
    QList<qint64> nummers;
    rix::db::Statement lees(db, sql, def.name);
    for (lees.exec(binds); lees.next();)
        nummers << lees.value(0).toLongLong();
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
