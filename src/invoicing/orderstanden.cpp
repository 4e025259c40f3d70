#include "invoicing/orderstanden.h"

#include "platform/db/backend.h"
#include "platform/db/catalogue.h"
#include "platform/db/database.h"
#include "platform/db/directreader.h"
#include "platform/db/field.h"
#include "platform/db/statement.h"
#include "platform/db/table.h"

#include <QCryptographicHash>
#include <QSet>

#include <algorithm>
#include <optional>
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

// The rows of a slice of orders, each as stored. On SQLite every column straight from the
// engine, a repeated text shared with the rows before and no value converted; a server gives
// every value through its driver, so it makes a digest of each row's text itself.
class RijLezer
{
public:
    RijLezer(rix::db::Database& db, const rix::db::TableDef& def, const QString& volgorde)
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
        const QString sql =
            QStringLiteral("SELECT standrij.Nummer, %1 FROM %2 standrij WHERE "
                           "standrij.Nummer IN (%3)%4")
                .arg(rij, rix::db::Database::quoteName(def.name), plaatsen(), volgorde);
        if (!rix::db::Backend::onServer()) {
            db.connection();
            direct_ = rix::db::DirectReader::prepare(db, rix::db::Backend::current().adaptSql(sql),
                                                     def.name);
        }
        if (direct_)
            recent_.resize(size_t(direct_->columnCount()));
        else
            statement_.emplace(db, sql, def.name);
    }
    ~RijLezer()
    {
        if (direct_)
            direct_->finish();
    }
    RijLezer(const RijLezer&) = delete;
    RijLezer& operator=(const RijLezer&) = delete;

    // Each row's columns after the number, appended to the text `naar` gives for its order
    // (none: the row is passed by).
    void lees(const QVariantList& binds, const std::function<QByteArray*(qint64)>& naar)
    {
        if (!direct_) {
            rix::db::Statement& s = *statement_;
            for (s.exec(binds); s.next();)
                if (QByteArray* t = naar(s.value(0).toLongLong()))
                    for (int i = 1, n = s.columnCount(); i < n; ++i)
                        voegToe(*t, s.value(i));
            s.finish();
            return;
        }
        rix::db::DirectReader& r = *direct_;
        for (int i = 0; i < binds.size(); ++i)
            r.bind(i, binds[i]);
        r.exec();
        while (r.next()) {
            QByteArray* t = naar(r.int64Value(0));
            if (!t)
                continue;
            for (int i = 1, n = r.columnCount(); i < n; ++i)
                voegToe(*t, r.value(i, recent_[size_t(i)]));
        }
        r.finish();
    }

private:
    // A value with its kind, a text with its length: no two rows give one text.
    static void voegToe(QByteArray& t, const QVariant& v)
    {
        auto bytes = [&t](const void* p, qsizetype n) { t.append(static_cast<const char*>(p), n); };
        switch (v.typeId()) {
        case QMetaType::LongLong: {
            const qint64 n = v.toLongLong();
            t += 'i';
            bytes(&n, sizeof n);
            return;
        }
        case QMetaType::Double: {
            const double d = v.toDouble();
            t += 'f';
            bytes(&d, sizeof d);
            return;
        }
        case QMetaType::QString: {
            if (v.isNull())
                break;
            const QString& s = *static_cast<const QString*>(v.constData());
            const quint32 n = quint32(s.size());
            t += 't';
            bytes(&n, sizeof n);
            bytes(s.constData(), s.size() * qsizetype(sizeof(QChar)));
            return;
        }
        case QMetaType::QByteArray: {
            const QByteArray b = v.toByteArray();
            const quint32 n = quint32(b.size());
            t += 'b';
            bytes(&n, sizeof n);
            t += b;
            return;
        }
        default:
            if (v.isValid() && !v.isNull()) {
                const QString s = v.toString();
                const quint32 n = quint32(s.size());
                t += 't';
                bytes(&n, sizeof n);
                bytes(s.constData(), s.size() * qsizetype(sizeof(QChar)));
                return;
            }
            break;
        }
        t += 'n';
    }

    std::unique_ptr<rix::db::DirectReader> direct_;
    std::vector<rix::db::DirectReader::RecentTexts> recent_;
    std::optional<rix::db::Statement> statement_;
};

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
    RijLezer koppen(db, kop, QString());
    RijLezer regels(db, regel, QStringLiteral(" ORDER BY Nummer, VolgNummer"));
    // The texts of one slice of orders at a time, in buffers used again for the next slice:
    // a run of thousands of orders holds only their hashes.
    std::vector<QByteArray> tekst(Per);
    QHash<qint64, int> plek;
    plek.reserve(Per);
    for (qsizetype van = 0; van < nummers.size(); van += Per) {
        const QVariantList binds = deel(nummers, van);
        plek.clear();
        koppen.lees(binds, [&](qint64 n) -> QByteArray* {
            auto it = plek.constFind(n);
            if (it == plek.cend()) {
                it = plek.insert(n, int(plek.size()));
                tekst[size_t(*it)].resize(0);
            }
            QByteArray* t = &tekst[size_t(*it)];
            *t += '\x1d';
            return t;
        });
        regels.lees(binds, [&](qint64 n) -> QByteArray* {
            const auto it = plek.constFind(n);
            if (it == plek.cend())
                return nullptr;
            QByteArray* t = &tekst[size_t(*it)];
            *t += '\x1e';
            return t;
        });
        for (auto it = plek.cbegin(); it != plek.cend(); ++it)
            uit.insert(it.key(), QCryptographicHash::hash(tekst[size_t(it.value())],
                                                          QCryptographicHash::Sha1));
    }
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
