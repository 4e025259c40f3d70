#include "followup/followup.h"

#include "dialogs/screenregistry.h"

namespace rix::followup
{

void registerScreens(rix::dialogs::ScreenRegistry& registry)
{
    // Connect a screen with registry.add("<menu item>", rix::dialogs::showModal(<form variable>))
    // and take its item off this list.
    registry.notBuiltYet({
        "SaldilijstDebiteuren1",
        "OuderdomsanalyseDebiteuren1",
        "Ouderdomsanalysepervertegenwoordiger1",
        "Onderhoudaanmaningsteksten1",
        "Onderhoudsluittekst1",
        "Onderhoudtalenvoordeaanmaning1",
        "AfdrukkenAanmaningen1",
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
