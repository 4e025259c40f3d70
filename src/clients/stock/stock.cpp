/*
 * Binds two customer variants to this folder's own tables and forms. registerTables fills the
 * table catalogue, and registerScreens gives the registry entries of a menu item name, the variant
 * codes it holds for and a showModal opener. The same item name may be entered for both variants
 * with different forms: "Artikelen1" opens OnderhoudArtikelOrmForm for "9" and
 * OnderhoudArtikelLurForm for "6".
 */
#include "clients/stock/stock.h"

#include "clients/stock/AfdFacOm.h"
#include "clients/stock/OnwRaVor.h"
#include "clients/stock/afdfaclu.h"
#include "clients/stock/afdwaard.h"
#include "clients/stock/lurvanetabellen.h"
#include "clients/stock/ondVerZp.h"
#include "clients/stock/ondVoOv.h"
#include "clients/stock/ondartlu.h"
#include "clients/stock/ondartom.h"
#include "clients/stock/ondorOrm.h"
#include "clients/stock/ondordlu.h"
#include "clients/stock/ondvoko.h"
#include "clients/stock/ormvaletabellen.h"
#include "dialogs/screenregistry.h"

#include <mutex>

namespace rix::clients::stock
{

void registerTables()
{
    // Variant "9": the wholesaler's order module.
    registerOrmvaleTabellen();
    // This flag guards addLurvaneTables alone. registerOrmvaleTabellen above is entered on every
    // call and keeps a flag of its own, so a second call adds nothing there either.
    static std::once_flag once;
    std::call_once(once, [] {
        // the bulk-goods supplier (variant "6")
        addLurvaneTables();
    });
}

void registerScreens(rix::dialogs::ScreenRegistry& registry)
{
    using rix::dialogs::showModal;
    // Variant "9": the wholesaler keeps its shipping codes under the NZI entry, and its stock.
    const QStringList ormvale{"9"};
    registry.add("NZIkodes1", ormvale, showModal(OnderhoudVerzendwijzeForm));
    registry.add("Artikelen1", ormvale, showModal(OnderhoudArtikelOrmForm));
    registry.add("Invoerenvoorraadcorrecties1", ormvale, showModal(onderhoudVoorraadForm));
    registry.add("Raadplegenvoorraad1", ormvale, showModal(RaadplegenVoorraadForm));
    registry.add("Voorraadoverzicht1", ormvale, showModal(OnderhoudVoorraadOverZicht));
    registry.add("Voorraadwaardeoverzicht1", ormvale, showModal(AfdrukkenWaardeOverzichtForm));
    // the bulk-goods supplier (variant "6")
    registry.add("Artikelen1", {"6"}, showModal(OnderhoudArtikelLurForm));
    registry.add("Invoerenorders1", {"6"}, showModal(OnderhoudOrdersFormLurvane));
    // Variant "6" reaches one invoice form through two menu items; variant "9" gets only
    // "Fakturen1" here.
    registry.add("Fakturen1", {"6"}, showModal(FormAfdrukkenFactuurLurvane));
    registry.add("Afdrukkenfakturen1", {"6"}, showModal(FormAfdrukkenFactuurLurvane));
    // the wholesaler's orders and its collective invoice run (variant "9")
    registry.add("Invoerenorders1", ormvale, showModal(OnderhoudOrdersOrm));
    registry.add("Fakturen1", ormvale, showModal(FormAfdrukkenFactuurOrmvale));
}

} // namespace rix::clients::stock
