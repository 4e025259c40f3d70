#pragma once
// The route list (TQuickReportRoutes): per route, every debtor of the route in route order
// with the delivery addresses of its orders, those of one delivery date or, without a date,
// every order (invoiced orders still in the order table included).
#include "platform/report/document.h"

#include <QDate>
#include <optional>

namespace rix::db
{
class Database;
}

namespace rix::invoicing
{

rix::report::PageDocument routeLijst(rix::db::Database& db, const std::optional<QDate>& datum);

} // namespace rix::invoicing
