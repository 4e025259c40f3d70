#include "followup/followup.h"

#include "dialogs/screenregistry.h"
#include "followup/afdhistdeb.h"
#include "followup/afdouddeb.h"
#include "followup/afdsaldideb.h"
#include "followup/rplghist.h"
#include "followup/rplgop.h"

namespace rix::followup
{

void registerScreens(rix::dialogs::ScreenRegistry& registry)
{
    using rix::dialogs::showModal;
    registry.add("SaldilijstDebiteuren1", showModal(AfdSaldiDebForm));
    registry.add("SaldilijstCrediteuren1", showModal(AfdSaldiCredForm));
    registry.add("OuderdomsanalyseDebiteuren1", showModal(AfdOudDebForm));
    registry.add("OuderdomsanalyseCrediteuren1", showModal(AfdOudCredForm));
    registry.add("Ouderdomsanalysepervertegenwoordiger1", showModal(AfdOudDebVForm));
    registry.add("RaadplegenopenstaandepostenDebiteuren1", showModal(RopdForm));
    registry.add("RaadplegenopenstaandepostenCrediteuren1", showModal(RopcForm));
    registry.add("RaadplegenhistorischepostenDebiteuren1", showModal(RHisDForm));
    registry.add("RaadplegenhistorischepostenCrediteuren1", showModal(RHisCForm));
    registry.add("Historischoverzichtdebiteuren1", showModal(AfdHistDebForm));
    registry.add("Historischoverzichtcrediteuren1", showModal(AfdHistCredForm));
    // Connect a screen with registry.add("<menu item>", rix::dialogs::showModal(<form variable>))
    // and take its item off this list.
    registry.notBuiltYet({
        "Onderhoudaanmaningsteksten1",
        "Onderhoudsluittekst1",
        "Onderhoudtalenvoordeaanmaning1",
        "AfdrukkenAanmaningen1",
    });
}

} // namespace rix::followup
