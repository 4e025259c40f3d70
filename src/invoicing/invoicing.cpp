#include "invoicing/invoicing.h"

#include "dialogs/screenregistry.h"

namespace rix::invoicing
{

void registerScreens(rix::dialogs::ScreenRegistry& registry)
{
    // Connect a screen with registry.add("<menu item>", rix::dialogs::showModal(<form variable>))
    // and take its item off this list.
    registry.notBuiltYet({
        "OnderhoudArtikelgroepen1",
        "OnderhoudArtikelen1",
        "AfdrukkenArtikelgroepen1",
        "AfdrukkenArtikelen1",
        "Bedrijfsconstanten1",
        "Artikelgroepen1",
        "Artikelen1",
        "NZIkodes1",
        "Magazijnkodes1",
        "Routes1",
        "Verzendadressen1",
        "Assortiment1",
        "PrijsafsprakenPerdebiteurperartikel1",
        "PrijsafsprakenPerdebiteurperartikelgroep1",
        "Leveringsvoorwaarden1",
        "Urensoorten1",
        "Werknemers1",
        "Invoerenfaktuurregels1",
        "Afdrukkenfakturen1",
        "Afdrukkenfaktuurregister1",
        "Omzetstatistieken1",
        "Invoerenoffertes1",
        "Invoerenorders1",
        "OrdersFacturen1",
        "Pakbonnen1",
        "Routelijsten1",
        "Fakturen1",
        "OmzetPerdebiteurperartikelgroep1",
        "OmzetPerdebiteurperartikel1",
        "OmzetPerartikelperdebiteur1",
        "OmzetMargeoverzicht1",
        "OmzetPerartikel1",
        "Afdrukkenstatistiekenperzending1",
        "Onderhoudzendingen1",
        "Opschonenhistorischegegevens1",
        "Aanpassennummering1",
        "DiversenBedrijfsconstanten1",
        "Onderhoudslotregelfaktuur1",
        "Onderhoudtekstregels1",
        "Afdrukkenbestellijstdebiteuren1",
        "Afdrukkenbestellijstcrediteuren1",
        "Opschonenhistorischegegevens2",
        "PrijslijstMerknaam1",
        "PrijslijstArtikelgroep1",
        "Aanpassennummering2",
        "Afdrukkenonderhandenwerk1",
        "Afdrukkenoverzichtspaarpunten1",
        "AanmakenomzetbestandFrendel1",
    });
}

} // namespace rix::invoicing
