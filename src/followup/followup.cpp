/*
 * Ties menu item names to the functions that open this folder's screens. registerScreens hands the
 * registry one name at a time, together with what showModal makes of the form variable for that
 * screen.
 */
#include "followup/followup.h"

#include "dialogs/screenregistry.h"
#include "followup/aanmtaal.h"
#include "followup/afdaanm.h"
#include "followup/afdhistdeb.h"
#include "followup/afdouddeb.h"
#include "followup/afdsaldideb.h"
#include "followup/ondaanms.h"
#include "followup/ondaanmt.h"
#include "followup/rplghist.h"
#include "followup/rplgop.h"

namespace rix::followup
{

// The names are plain strings that the compiler does not check against the menu, so an item
// renamed there has to be renamed here too.
void registerScreens(rix::dialogs::ScreenRegistry& registry)
{
    using rix::dialogs::showModal;
    // Debtors and creditors each have a form variable and an entry of their own, even where, as
    // here, both forms share one base class.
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
    // This window and the next share the base TOnderhoudAanmTekstBasis, each over its own table.
    registry.add("Onderhoudaanmaningsteksten1", showModal(OnderhoudAanmaningTekstenForm));
    registry.add("Onderhoudsluittekst1", showModal(OnderhoudAanmaningSluitTekstenForm));
    registry.add("Onderhoudtalenvoordeaanmaning1", showModal(AanmaningTalenForm));
    registry.add("AfdrukkenAanmaningen1", showModal(AfdrukkenAanmaningenForm));
}

} // namespace rix::followup
