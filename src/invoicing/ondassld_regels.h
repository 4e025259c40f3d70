#pragma once
// The rules of a debtor's assortment (assld) without a screen: the clean-up of the articles not
// sold since a date, and the list.
#include "platform/db/filter.h"
#include "platform/report/document.h"

#include <QDate>

namespace rix::db
{
class Database;
class DataSet;
} // namespace rix::db

namespace rix::invoicing
{

class AssortimentOpschonen
{
public:
    // The default "t/m datum": 100 days before today.
    static QDate StandaardDatum();
    // The debtor's rows last sold on or before tm; a row without a date never matches.
    static rix::db::Filter Selectie(int debnr, const QDate& tm);
    // Deletes the selected rows of the debtor through the data set, which keeps them pending
    // when it has cached updates; the data set's own filter is restored afterwards. The number
    // of rows deleted.
    static int Opschonen(rix::db::DataSet& assld, int debnr, const QDate& tm);
};

// The list "Assortiment per debiteur" (TQuickReportAssld) over the whole table.
rix::report::PageDocument assortimentLijst(rix::db::Database& db);

} // namespace rix::invoicing
