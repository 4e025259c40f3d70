#include "followup/followup.h"

#include "dialogs/screenregistry.h"
#include "followup/aanmtaal.h"
#include "followup/afdaanm.h"
#include "followup/ondaanms.h"
#include "followup/ondaanmt.h"

namespace rix::followup
{

void registerScreens(rix::dialogs::ScreenRegistry& registry)
{
    registry.add("Onderhoudaanmaningsteksten1",
                 rix::dialogs::showModal(OnderhoudAanmaningTekstenForm));
    registry.add("Onderhoudsluittekst1",
                 rix::dialogs::showModal(OnderhoudAanmaningSluitTekstenForm));
    registry.add("Onderhoudtalenvoordeaanmaning1", rix::dialogs::showModal(AanmaningTalenForm));
    registry.add("AfdrukkenAanmaningen1", rix::dialogs::showModal(AfdrukkenAanmaningenForm));
    // Connect a screen with registry.add("<menu item>", rix::dialogs::showModal(<form variable>))
    // and take its item off this list.
    registry.notBuiltYet({
        "SaldilijstDebiteuren1",
        "OuderdomsanalyseDebiteuren1",
        "Ouderdomsanalysepervertegenwoordiger1",
        "RaadplegenopenstaandepostenDebiteuren1",
        "RaadplegenhistorischepostenDebiteuren1",
        "Historischoverzichtdebiteuren1",
        "SaldilijstCrediteuren1",
        "OuderdomsanalyseCrediteuren1",
        "RaadplegenopenstaandepostenCrediteuren1",
        "RaadplegenhistorischepostenCrediteuren1",
        "Historischoverzichtcrediteuren1",
    });
}

} // namespace rix::followup
