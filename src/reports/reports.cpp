/*
 * Links the menu items for the reports to their screens. Each entry pairs the name of a menu item
 * with the opening function that showModal makes for a form variable. The screens are selections,
 * consultations and one maintenance form, and they are registered in the same way.
 */
#include "reports/reports.h"

#include "dialogs/screenregistry.h"
#include "reports/afdactpas.h"
#include "reports/afdbtw.h"
#include "reports/afdgbk.h"
#include "reports/afdkolom.h"
#include "reports/afdkplrek.h"
#include "reports/afdsaldi.h"
#include "reports/afdwinver.h"
#include "reports/ondbtwa.h"
#include "reports/rplggbm.h"
#include "reports/rplghist.h"

namespace rix::reports
{

// The caller supplies the registry, and nothing about the entries is kept here. An item name has
// to be spelled exactly as the menu knows it.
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
    // The VAT account list is kept beside the overview that reads it.
    registry.add("Btwanalyse1", rix::dialogs::showModal(OnderhoudBtwAnalyseForm));
    registry.add("BTWoverzicht1", rix::dialogs::showModal(AfdrukkenbtwoverzichtForm));
    registry.add("Overzichtaktivapassiva1", rix::dialogs::showModal(OverzichtAktivaPassivaForm));
    // Opens the same selection class as the balance sheet, derived with
    // Jaaroverzicht::WinstVerlies as its kind.
    registry.add("Overzichtwinstenverlies1", rix::dialogs::showModal(OverzichtWinstVerliesForm));
    registry.add("Raadplegenhistorischemutaties1",
                 rix::dialogs::showModal(RaadplegenHistorischeMutatiesForm));
}

} // namespace rix::reports
