#include "clients/layouts/layouts.h"

#include "dialogs/screenregistry.h"

namespace rix::clients::layouts
{

void registerTables() {}

void registerScreens(rix::dialogs::ScreenRegistry&) {}

} // namespace rix::clients::layouts
