#include "invoicing/invoicing.h"

#include "dialogs/screenregistry.h"
#include "invoicing/afdart.h"
#include "invoicing/afdfact.h"
#include "invoicing/afdfreg.h"
#include "invoicing/afdomzart.h"
#include "invoicing/afdos.h"
#include "invoicing/afdprl.h"
#include "invoicing/afdzen.h"
#include "invoicing/ondart.h"
#include "invoicing/ondart2.h"
#include "invoicing/ondartg.h"
#include "invoicing/ondmagz.h"
#include "invoicing/ondnzi.h"
#include "invoicing/ondtkst.h"
#include "invoicing/ondvkkn.h"
#include "invoicing/ondzen.h"
#include "invoicing/prtomzst.h"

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

    // The standard invoice run; the client folders claim the other codes.
    registry.add("Afdrukkenfakturen1", {"1"}, showModal(FormAfdrukkenFactuurTarvelo));

    // The invoice register serves these variants; the turnover statistics per debtor and
    // article and per article go to variant 2's own forms (they open ours with Calvora on).
    registry.add("Afdrukkenfaktuurregister1", {"1", "7"}, showModal(AfdrukkenFactuurRegForm));
    registry.add("OmzetPerdebiteurperartikelgroep1", {"2", "3", "5", "6", "8", "9"},
                 showModal(AfdOsDaGForm));
    registry.add("OmzetPerartikelperdebiteur1", {"2", "3", "5", "6", "8", "9"},
                 showModal(AfdOsArtDForm));
    registry.add("OmzetMargeoverzicht1", {"2", "3", "5", "6", "8", "9"}, showModal(AfdOsMDAForm));
    registry.add("OmzetPerdebiteurperartikel1", {"3", "5", "6", "8", "9"}, showModal(AfdOsDaRForm));
    registry.add("OmzetPerartikel1", {"3", "5", "6", "8", "9"},
                 showModal(AfdrukkenOmzetStatistiekenForm));
    registry.add("Afdrukkenstatistiekenperzending1", showModal(FormZending));
    registry.add("Onderhoudzendingen1", showModal(OndZenForm));

    // Connect a screen with registry.add("<menu item>", rix::dialogs::showModal(<form variable>))
    // and take its item off this list.
    registry.notBuiltYet({
        "Routes1",
        "Verzendadressen1",
        "Assortiment1",
        "PrijsafsprakenPerdebiteurperartikel1",
        "PrijsafsprakenPerdebiteurperartikelgroep1",
        "Leveringsvoorwaarden1",
        "Urensoorten1",
        "Werknemers1",
        "Invoerenfaktuurregels1",
        "Invoerenoffertes1",
        "Invoerenorders1",
        "OrdersFacturen1",
        "Pakbonnen1",
        "Routelijsten1",
        "Fakturen1",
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

void omzetStatistiekTonen()
{
    TQuickReportOmzetStatistiek::Tonen();
}

void toonOmzetPerDebiteurPerArtikel()
{
    rix::dialogs::showModal(AfdOsDaRForm)();
}

void toonOmzetPerArtikel()
{
    rix::dialogs::showModal(AfdrukkenOmzetStatistiekenForm)();
}

} // namespace rix::invoicing
