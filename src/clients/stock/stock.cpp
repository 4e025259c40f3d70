#include "clients/stock/stock.h"

#include "clients/stock/lurvanetabellen.h"
#include "clients/stock/ondartlu.h"
#include "clients/stock/ondordlu.h"
#include "dialogs/screenregistry.h"

#include <mutex>

namespace rix::clients::stock
{

void registerTables()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // the bulk-goods supplier (variant "6")
        addLurvaneTables();
    });
}

void registerScreens(rix::dialogs::ScreenRegistry& registry)
{
    using rix::dialogs::showModal;
    // the bulk-goods supplier (variant "6")
    registry.add("Artikelen1", {"6"}, showModal(OnderhoudArtikelLurForm));
    registry.add("Invoerenorders1", {"6"}, showModal(OnderhoudOrdersFormLurvane));
}

} // namespace rix::clients::stock
