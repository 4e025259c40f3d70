#pragma once
// What an invoice run read of its orders, so that its confirmation invoices nothing another
// workstation changed meanwhile. The run reads its orders in one transaction that holds their
// headers first (on a server a row lock: an order save, which takes its header's row first,
// waits), and notes what each header and its lines hold. At "&Ja" the apply's transaction holds
// the headers again and compares: an order gone, invoiced or changed refuses the whole apply.
#include "platform/db/errors.h"
#include "platform/db/filter.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <functional>

namespace rix::db
{
class Database;
}

namespace rix::invoicing
{

// An order of the run was changed or invoiced on another workstation between the run's read and
// its confirmation; nothing was written.
class OrderGewijzigd : public rix::db::DatabaseError
{
public:
    explicit OrderGewijzigd(qint64 nummer) : rix::db::DatabaseError(Tekst(nummer)) {}
    static QString Tekst(qint64 nummer);
};

class OrderStanden
{
public:
    OrderStanden() = default;
    OrderStanden(QString kopTabel, QString regelTabel);

    // The run's read: in one transaction, the headers `selectie` holds now are held, what each
    // of them and its lines hold is noted, then `lees` reads what the run prints.
    void Lees(rix::db::Database& db, const rix::db::Filter& selectie,
              const std::function<void()>& lees);
    // In the apply's transaction, before the run writes: holds the headers of these orders and
    // throws OrderGewijzigd for the first one that is gone or not stored as the run read it.
    void Controleer(rix::db::Database& db, const QList<qint64>& nummers) const;

    bool Gelezen(qint64 nummer) const { return stand_.contains(nummer); }

private:
    void leesEenmaal(rix::db::Database& db, const rix::db::Filter& selectie,
                     const std::function<void()>& lees);
    // The orders the selection holds now.
    QList<qint64> geselecteerd(rix::db::Database& db, const rix::db::Filter& selectie) const;
    // Holds the headers of these orders: an update that changes nothing.
    void houdVast(rix::db::Database& db, QList<qint64> nummers) const;
    // What each of these orders holds now, header and lines, as a digest.
    QHash<qint64, QByteArray> stand(rix::db::Database& db, const QList<qint64>& nummers) const;

    QString kopTabel_;
    QString regelTabel_;
    QHash<qint64, QByteArray> stand_;
};

} // namespace rix::invoicing
