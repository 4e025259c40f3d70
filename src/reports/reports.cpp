#include "reports/reports.h"

#include "dialogs/screenregistry.h"

namespace rix::reports
{

void registerScreens(rix::dialogs::ScreenRegistry& registry)
{
    // Connect a screen with registry.add("<menu item>", rix::dialogs::showModal(<form variable>))
    // and take its item off this list.
    registry.notBuiltYet({
        "Saldibalans1",
        "Kolommenbalans1",
        "Grootboekkaarten1",
        "Kostenplaatsoverzicht1",
        "Raadplegenmutaties1",
        "BTWoverzicht1",
        "Overzichtaktivapassiva1",
        "Overzichtwinstenverlies1",
        "Raadplegenhistorischemutaties1",
    });
}

} // namespace rix::reports
