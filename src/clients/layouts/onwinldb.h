#pragma once
// "Debiteuren mutaties vanuit Corvix": the debtors of TempDeb in key order; nothing when there
// are none.
#include "platform/report/document.h"

namespace rix::db
{
class Database;
}

class TDebiteurenMutatiesQuickReport
{
public:
    explicit TDebiteurenMutatiesQuickReport(rix::db::Database& db) : db_(db) {}

    // bedrijf is the selected company's name.
    rix::report::PageDocument maak(const QString& bedrijf);

private:
    rix::db::Database& db_;
};
