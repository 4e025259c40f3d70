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
    // Deletes the selected rows among those the data set shows into its change set (it has
    // cached updates), so they stay pending until it applies them; the cursor goes to the
    // first row. The number of rows deleted.
    static int Opschonen(rix::db::DataSet& assld, int debnr, const QDate& tm);
};

// The list "Assortiment per debiteur" (TQuickReportAssld) over the whole table.
rix::report::PageDocument assortimentLijst(rix::db::Database& db);

} // namespace rix::invoicing
