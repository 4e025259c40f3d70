#include "clients/stock/stock.h"

#include "clients/stock/OnwRaVor.h"
#include "clients/stock/afdwaard.h"
#include "clients/stock/ondVerZp.h"
#include "clients/stock/ondVoOv.h"
#include "clients/stock/ondartom.h"
#include "clients/stock/ondvoko.h"
#include "clients/stock/ormvaletabellen.h"
#include "dialogs/screenregistry.h"

namespace rix::clients::stock
{

void registerTables()
{
    // Variant "9": the wholesaler's order module.
    registerOrmvaleTabellen();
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
}

} // namespace rix::clients::stock
