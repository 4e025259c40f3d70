#include "invoicing/invoicing.h"

#include "data/hoofddm.h"
#include "dialogs/screenregistry.h"
#include "followup/followup.h"
#include "invoicing/afdart.h"
#include "invoicing/afdbest.h"
#include "invoicing/afdfact.h"
#include "invoicing/afdfreg.h"
#include "invoicing/afdhist_regels.h"
#include "invoicing/afdomzart.h"
#include "invoicing/afdos.h"
#include "invoicing/afdpakb.h"
#include "invoicing/afdprl.h"
#include "invoicing/afdroute.h"
#include "invoicing/afdzen.h"
#include "invoicing/ondart.h"
#include "invoicing/ondart2.h"
#include "invoicing/ondartg.h"
#include "invoicing/ondassld.h"
#include "invoicing/ondfakt.h"
#include "invoicing/ondkrtag.h"
#include "invoicing/ondkrtar.h"
#include "invoicing/ondmagz.h"
#include "invoicing/ondnum.h"
#include "invoicing/ondnzi.h"
#include "invoicing/ondopsch.h"
#include "invoicing/ondord2.h"
#include "invoicing/ondrts.h"
#include "invoicing/ondslot.h"
#include "invoicing/ondtkst.h"
#include "invoicing/ondverz.h"
#include "invoicing/ondvkkn.h"
#include "invoicing/ondzen.h"
#include "invoicing/onwlay.h"
#include "invoicing/ordfakt.h"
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
    registry.add("PrijsafsprakenPerdebiteurperartikel1",
                 showModal(OnderhoudKortingPerKlantPerArtikelForm));
    registry.add("PrijsafsprakenPerdebiteurperartikelgroep1",
                 showModal(OnderhoudKortingPerKlantPerArtikelgroepForm));
    registry.add("Routes1", showModal(OnderhoudRoutesForm));
    registry.add("Assortiment1", showModal(OnderhoudAssortimentPerDebiteurForm));
    registry.add("Verzendadressen1", showModal(OnderhoudVerzendAdressenForm));

    // The debtors' open items show the copy of a standard invoice.
    rix::followup::SetFactuurKopieTonen([](qint64 nummer, QWidget* parent) {
        ToonFactuurKopie(*Hoofddatamodule->RixDatabase, nummer, parent);
    });

    // The standard invoice run; the client folders claim the other codes.
    registry.add("Afdrukkenfakturen1", {"1"}, showModal(FormAfdrukkenFactuur));
    // Numbering, cleaning and the layout settings serve every code; the cleaning picks its
    // tables by the variant number.
    const QStringList standaard{"1", "7"};
    const QStringList orders{"2", "3", "8", "6", "5", "9"};
    registry.add("Aanpassennummering1", standaard, showModal(FormOndNum));
    registry.add("Aanpassennummering2", orders, showModal(FormOndNum));
    registry.add("Opschonenhistorischegegevens1", standaard, showModal(FormOpschonenHistGeg));
    registry.add("Opschonenhistorischegegevens2", orders, showModal(FormOpschonenHistGeg));
    registry.add("DiversenBedrijfsconstanten1", standaard, showModal(AanvullendBKNForm2));
    registry.add("Onderhoudslotregelfaktuur1", showModal(OnderhoudslotregelopfaktuurForm));
    registry.add("Bedrijfsconstanten1", {"6"}, showModal(AanvullendBKNForm));

    // Orders, packing slips and the lists of orders. Variants 9, 6 and 5 take their own order
    // modules; variant 5 its own slips, and variant 8 prints none.
    registry.add("Invoerenorders1", {"2", "3", "8"}, showModal(OnderhoudOrdersForm2));
    registry.add("Pakbonnen1", {"2", "3", "9"}, showModal(FormPakbon));
    registry.add("Routelijsten1", showModal(FormAfdrukkenRoutelijst));
    registry.add("Afdrukkenbestellijstdebiteuren1", showModal(FormBestellijstDebiteur));
    registry.add("Afdrukkenbestellijstcrediteuren1", showModal(FormBestellijstCrediteuren));
    registry.add("OrdersFacturen1", showModal(OrdersFacturenForm));
    registry.add("Invoerenfaktuurregels1", showModal(OnderhoudFactuurForm));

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
    registry.notBuiltYet({});
}

void OpenAfdrukkenFacturen()
{
    rix::dialogs::showModal(FormAfdrukkenFactuur)();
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
