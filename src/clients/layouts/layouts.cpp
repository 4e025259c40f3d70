#include "clients/layouts/layouts.h"

#include "clients/layouts/afdfac4.h"
#include "clients/layouts/afdfacwx.h"
#include "clients/layouts/onwfac2.h"
#include "data/globals.h"
#include "dialogs/screenregistry.h"
#include "invoicing/invoicing.h"

namespace rix::clients::layouts
{

void registerTables() {}

void registerScreens(rix::dialogs::ScreenRegistry& registry)
{
    // The standard run (and the cash order's invoice) prints Tarvelo under variant "2".
    rix::invoicing::RegistreerFactuurLayout(QStringLiteral("2"), tarveloVoorFactuurRun);
    registry.add("Fakturen1", {"2"}, [] {
        if (CalvoraActief)
            rix::dialogs::showModal(FormAfdrukkenFactuurCalvora)();
        else
            rix::invoicing::OpenAfdrukkenFacturen();
    });
    registry.add("Fakturen1", {"8"}, rix::dialogs::showModal(FormAfdrukkenFactuurWexholt));
}

} // namespace rix::clients::layouts
