#pragma once
// The NZI code list ("NZI overzicht"), one line per code in key order.
#include "platform/report/document.h"

namespace rix::db
{
class Database;
}

namespace rix::invoicing
{

rix::report::PageDocument nziOverzicht(rix::db::Database& db);

} // namespace rix::invoicing
