#include "reports/reports.h"

#include "dialogs/screenregistry.h"
#include "reports/afdgbk.h"
#include "reports/afdkolom.h"
#include "reports/afdkplrek.h"
#include "reports/afdsaldi.h"
#include "reports/rplggbm.h"

namespace rix::reports
{

void registerScreens(rix::dialogs::ScreenRegistry& registry)
{
    // Connect a screen with registry.add("<menu item>", rix::dialogs::showModal(<form variable>))
    // and take its item off this list.
    registry.add("Saldibalans1", rix::dialogs::showModal(AfdrukkenSaldibalansForm));
    registry.add("Kolommenbalans1", rix::dialogs::showModal(AfdrukkenKolommenbalansForm));
    registry.add("Grootboekkaarten1", rix::dialogs::showModal(AfdrukkenGrootBoekkaartenForm));
    registry.add("Kostenplaatsoverzicht1",
                 rix::dialogs::showModal(AfdrukkenkostenplaatsrekeningForm));
    registry.add("Raadplegenmutaties1", rix::dialogs::showModal(RgmbForm));
    registry.notBuiltYet({
        "BTWoverzicht1",
        "Overzichtaktivapassiva1",
        "Overzichtwinstenverlies1",
        "Raadplegenhistorischemutaties1",
    });
}

} // namespace rix::reports
