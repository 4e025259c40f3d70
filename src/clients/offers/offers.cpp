#include "clients/offers/offers.h"

#include "dialogs/screenregistry.h"

namespace rix::clients::offers
{

void registerTables() {}

void registerScreens(rix::dialogs::ScreenRegistry&) {}

} // namespace rix::clients::offers
