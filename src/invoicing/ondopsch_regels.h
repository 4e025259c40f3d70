#pragma once
// Cleaning old invoices: the invoiced orders dated before a day, with their lines, from the
// invoice tables of the installation's variant, in one transaction.
#include <QDate>
#include <QString>

namespace rix::db
{
class Database;
}

namespace rix::invoicing
{

struct OpschoonTabellen {
    QString kop, regels;
};
// 2, 3 and 9 the history; 5 the client module's tables; any other number the current orders.
OpschoonTabellen opschoonTabellen(int variantNummer);
// The orders the cleaning would delete: Status 3 or higher, FactuurDatum before tot.
int OpschonenAantal(rix::db::Database& db, const OpschoonTabellen& t, const QDate& tot);
// Deletes them with their lines, all or none; the number of orders deleted.
int Opschonen(rix::db::Database& db, const OpschoonTabellen& t, const QDate& tot);

} // namespace rix::invoicing
