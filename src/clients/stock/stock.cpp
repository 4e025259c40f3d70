#include "clients/stock/stock.h"

#include "clients/stock/lurvanetabellen.h"
#include "dialogs/screenregistry.h"

#include <mutex>

namespace rix::clients::stock
{

void registerTables()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // the bulk-goods supplier (variant "6")
        addLurvaneTables();
    });
}

void registerScreens(rix::dialogs::ScreenRegistry&) {}

} // namespace rix::clients::stock
