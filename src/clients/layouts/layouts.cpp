#include "clients/layouts/layouts.h"

#include "clients/layouts/afdfac3.h"
#include "clients/layouts/afdfac4.h"
#include "clients/layouts/afdfactv.h"
#include "clients/layouts/afdfacwx.h"
#include "clients/layouts/afdomzart2.h"
#include "clients/layouts/afdomzfd.h"
#include "clients/layouts/afdomzfd_regels.h"
#include "clients/layouts/afdosdar2.h"
#include "clients/layouts/afdsppt.h"
#include "clients/layouts/afdsppt_regels.h"
#include "clients/layouts/collectieverun.h"
#include "clients/layouts/inlcorvx.h"
#include "clients/layouts/inlcorvx_regels.h"
#include "clients/layouts/onwfac2.h"
#include "data/globals.h"
#include "dialogs/screenregistry.h"
#include "invoicing/invoicing.h"
#include "platform/db/catalogue.h"

#include <mutex>

namespace rix::clients::layouts
{

void registerTables()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // savings points, turnover file, Corvix import and turnover by manufacturer
        rix::db::Catalogue::add(SpaarpuntenWerktabel());
        rix::db::Catalogue::add(FrendelWerktabel());
        rix::db::Catalogue::add(TempDebWerktabel());
        rix::db::Catalogue::add(TempDbmWerktabel());
        rix::db::Catalogue::add(TempGrmWerktabel());
    });
}

void registerScreens(rix::dialogs::ScreenRegistry& registry)
{
    // Under variant "2" the standard run (and the cash order's invoice) is the collective run
    // of Calvora printing Tarvelo: one invoice per debtor, the same rows and history.
    rix::invoicing::RegistreerFactuurRun(QStringLiteral("2"), tarveloFactuurRun);
    registry.add("Fakturen1", {"2"}, [] {
        if (CalvoraActief)
            rix::dialogs::showModal(FormAfdrukkenFactuurCalvora)();
        else
            rix::invoicing::OpenAfdrukkenFacturen();
    });

    using rix::dialogs::showModal;
    // savings points, turnover file, Corvix import and turnover by manufacturer
    registry.add("Afdrukkenoverzichtspaarpunten1", {"2"}, showModal(AfdrukkenSpaarpuntenForm));
    registry.add("AanmakenomzetbestandFrendel1", {"2"}, showModal(AanmakenOmzetFrendelForm));
    // shown by the Corvix switch, whatever the variant
    registry.add("InlezenCorvix1", showModal(InlezenCorvixForm));
    // with Calvora on, variant "2" keeps the standard turnover selections
    registry.add("OmzetPerdebiteurperartikel1", {"2"}, [] {
        if (CalvoraActief)
            rix::invoicing::toonOmzetPerDebiteurPerArtikel();
        else
            showModal(AfdOsDaRForm2)();
    });
    registry.add("OmzetPerartikel1", {"2"}, [] {
        if (CalvoraActief)
            rix::invoicing::toonOmzetPerArtikel();
        else
            showModal(AfdrukkenOmzetStatistiekenForm2)();
    });
    registry.add("Fakturen1", {"8"}, rix::dialogs::showModal(FormAfdrukkenFactuurWexholt));
    // Nobrand's run and the variant-7 run (the standard run claims "Afdrukkenfakturen1" for "1")
    registry.add("Fakturen1", {"3"}, rix::dialogs::showModal(FormAfdrukkenFactuurNobrand));
    registry.add("Afdrukkenfakturen1", {"7"}, rix::dialogs::showModal(FormAfdrukkenFactuurTarv));
}

} // namespace rix::clients::layouts
