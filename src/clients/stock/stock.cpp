#include "clients/stock/stock.h"

#include "dialogs/screenregistry.h"

namespace rix::clients::stock
{

void registerTables() {}

void registerScreens(rix::dialogs::ScreenRegistry&) {}

} // namespace rix::clients::stock
