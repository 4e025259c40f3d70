#include "invoicing/invoicing.h"

#include "dialogs/screenregistry.h"
#include "invoicing/afdart.h"
#include "invoicing/afdfact.h"
#include "invoicing/afdprl.h"
#include "invoicing/ondart.h"
#include "invoicing/ondart2.h"
#include "invoicing/ondartg.h"
#include "invoicing/ondassld.h"
#include "invoicing/ondkrtag.h"
#include "invoicing/ondkrtar.h"
#include "invoicing/ondmagz.h"
#include "invoicing/ondnzi.h"
#include "invoicing/ondrts.h"
#include "invoicing/ondtkst.h"
#include "invoicing/ondverz.h"
#include "invoicing/ondvkkn.h"

namespace rix::invoicing
{

void registerScreens(rix::dialogs::ScreenRegistry& registry)
{
    using rix::dialogs::showModal;
    // Both group entries open the one group form.
    registry.add("OnderhoudArtikelgroepen1", showModal(OnderhoudArtikelgroepenForm));
    registry.add("Artikelgroepen1", showModal(OnderhoudArtikelgroepenForm));
    registry.add("OnderhoudArtikelen1", showModal(OnderhoudArtikelForm));
    registry.add("Magazijnkodes1", showModal(OnderhoudMagazijnForm));
    // Variant 9 keeps its shipping codes there (a client module).
    registry.add("NZIkodes1", {"2", "3", "8"}, showModal(OnderhoudNZiForm));
    registry.add("AfdrukkenArtikelen1", showModal(AfdrukkenArtikelForm));
    registry.add("AfdrukkenArtikelgroepen1", showModal(AfdrukkenArtikelgroepForm));
    registry.add("PrijslijstMerknaam1", showModal(AfdrukkenPrijslijstPerMerknaamForm));
    registry.add("PrijslijstArtikelgroep1",
                 showModal(AfdrukkenPrijslijstPerArtikelGroepMerknaamForm));
    // Variants 9, 5 and 6 keep their articles in their own modules.
    registry.add("Artikelen1", {"2", "3", "8"}, showModal(OnderhoudArtikelenForm2));
    // Variant 6 opens its invoice layout settings there.
    registry.add("Bedrijfsconstanten1", {"2", "3", "8", "9", "5"},
                 showModal(OnderhoudVerkoopkonstantenForm));
    // Only variant 1's invoice entry offers the standard text lines.
    registry.add("Onderhoudtekstregels1", {"1"}, showModal(OnderhoudTekstForm));
    registry.add("PrijsafsprakenPerdebiteurperartikel1",
                 showModal(OnderhoudKortingPerKlantPerArtikelForm));
    registry.add("PrijsafsprakenPerdebiteurperartikelgroep1",
                 showModal(OnderhoudKortingPerKlantPerArtikelgroepForm));
    registry.add("Routes1", showModal(OnderhoudRoutesForm));
    registry.add("Assortiment1", showModal(OnderhoudAssortimentPerDebiteurForm));
    registry.add("Verzendadressen1", showModal(OnderhoudVerzendAdressenForm));

    // The standard invoice run; the client folders claim the other codes.
    registry.add("Afdrukkenfakturen1", {"1"}, showModal(FormAfdrukkenFactuurTarvelo));

    // Connect a screen with registry.add("<menu item>", rix::dialogs::showModal(<form variable>))
    // and take its item off this list.
    registry.notBuiltYet({
        "Leveringsvoorwaarden1",
        "Urensoorten1",
        "Werknemers1",
        "Invoerenfaktuurregels1",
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
        "Afdrukkenbestellijstdebiteuren1",
        "Afdrukkenbestellijstcrediteuren1",
        "Opschonenhistorischegegevens2",
        "Aanpassennummering2",
        "Afdrukkenonderhandenwerk1",
        "Afdrukkenoverzichtspaarpunten1",
        "AanmakenomzetbestandFrendel1",
    });
}

void OpenAfdrukkenFacturen()
{
    rix::dialogs::showModal(FormAfdrukkenFactuurTarvelo)();
}

} // namespace rix::invoicing
