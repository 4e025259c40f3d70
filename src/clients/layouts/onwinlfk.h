#pragma once
// "Facturen vanuit Corvix": the invoices of TempDbm in key order with the total of their
// amounts; nothing when there are none.
#include "platform/report/document.h"

namespace rix::db
{
class Database;
}

class TFakturenCorvixQuickReport
{
public:
    explicit TFakturenCorvixQuickReport(rix::db::Database& db) : db_(db) {}

    // bedrijf is the selected company's name.
    rix::report::PageDocument maak(const QString& bedrijf);

private:
    rix::db::Database& db_;
};
