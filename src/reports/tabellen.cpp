// This folder's own tables: the list of VAT accounts of the VAT overview.
#include "platform/db/catalogue.h"
#include "reports/reports.h"

#include <mutex>

namespace rix::reports
{

void registerTables()
{
    static std::once_flag once;
    std::call_once(once, [] {
        using namespace rix::db;
        Catalogue::add({"BtwA", {textField("BtwRek", 8)}, {"BtwRek"}, {}});
    });
}

} // namespace rix::reports
