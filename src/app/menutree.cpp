/*
 * Describes the main menu as a constant table with one row for each menu, item and separator, and
 * hands it out whole or finds one row by name. Three small helpers make the rows, and each row
 * names its parent, so the flat table holds a tree up to four levels deep. The rows say what
 * exists, not what a user sees: MenuSetup decides visibility per variant and menuScreens holds the
 * openers of the shell's items. Those tables refer to the rows by name, so a name changed here
 * must be changed there too.
 */
#include "app/menutree.h"

#include <cstring>

namespace rix::app
{

namespace
{

// Makes the row of a menu or submenu. A null parent puts it at the top level, as for Systeem1 and
// Help1; otherwise parent is the name of another menu row, and a misspelt one still compiles. In
// the table a parent comes before its children, so the menus can be built in one pass; keep that
// order when moving rows. The parent cannot be taken from the menu row above: after the four items
// of Betalingsherinneringen1 the table goes on with items of OverzichtenDebiteuren1.
constexpr MenuItemDef M(const char* parent, const char* name, const char* caption, int help = 0)
{
    // The values fill the row by position, and parent, name and caption have the same type, so two
    // of them swapped would compile. A menu opens no screen and gets an empty text there, not a
    // null pointer, so the text can be read without a null test. A call without a help number
    // gives 0, as for Boeken1, while Algemeen1 passes 11.
    return {MenuKind::Menu, parent, name, caption, help, ""};
}
// Makes the row of an item that can be chosen. Unlike a menu row it has no default for help, so an
// item without a number states 0 itself. Tell items apart by name and not by caption: two rows
// under FaktDiversen1 read "&Opschonen historische gegevens". Opschonenhistorischegegevens1 is
// shown for the variants 1 and 7 and Opschonenhistorischegegevens2 for 2, 3, 5, 6, 8 and 9, so no
// variant shows both. Help numbers repeat as well: 145 stands at Raadplegenhistorischemutaties1
// and at Help2.
constexpr MenuItemDef I(const char* parent, const char* name, const char* caption, int help,
                        const char* screen)
{
    // The screen text is a description and does not work as a key. It may name one form, list
    // several by variant, as for Artikelen1, join two with a plus, as for Urensoorten1, or be
    // plain words, as for Einde1. One form can also stand in more than one row, such as
    // TFormOndNum at Aanpassennummering1 and Aanpassennummering2. The opener of a shell item is
    // set in menuScreens under the item's name, so a change there needs this text brought along.
    return {MenuKind::Item, parent, name, caption, help, screen};
}
// Makes a separator row. It takes a name because MenuSetup shows and hides separators like items:
// OrdersFacturenSep1 and OrdersFacturenSep2 go with OrdersFacturen1 for variant 9, and UrenSep1
// goes with Uren1 for variant 5. A separator without a rule counts as visible there and would
// leave a line beside hidden items. A new one within a variant's group therefore needs its own
// name here and a row in FaktureringRules.
constexpr MenuItemDef S(const char* parent, const char* name)
{
    // The kind is what marks the row as a separator; the "-" fills the caption. Help is 0 and the
    // screen text is empty rather than null, so a loop over the table can read the same fields of
    // a separator as of an item.
    return {MenuKind::Separator, parent, name, "-", 0, ""};
}

// clang-format off
constexpr MenuItemDef Tree[] = {
    M(nullptr, "Systeem1", "&Systeem", 1),
    I("Systeem1", "Selecteerbedrijf1", "&Selecteer bedrijf", 98, "TSelectBedrijfForm"),
    I("Systeem1", "Printerinstellingen1", "&Printerinstellingen", 87, "printer set-up dialog"),
    I("Systeem1", "Formulierenprinters1", "&Formulierenprinters", 48, "TPrintersSelectForm"),
    I("Systeem1", "Configuratiescherm1", "&Configuratiescherm", 28, "desktop printer settings"),
    I("Systeem1", "Backupmaken1", "&Back-up &maken", 94, "TBackupMakenForm"),
    I("Systeem1", "Backupteruglezen1", "&Back-up &teruglezen", 93, "TBackupOphalenForm"),
    I("Systeem1", "Synchronisatiebetalingenonderweg1", "Synchronisatie betalingen onderweg bestand", 100, "TSynchronisatiebetalingenonderwegForm"),
    I("Systeem1", "Consistentiecontrole1", "Consistentie contr&ole", 29, "TConsistentiecontroleForm"),
    I("Systeem1", "Updatetabellen1", "Update tabellen", 106, "table update"),
    I("Systeem1", "Conversie1", "Con&versie ", 0, "TConversieForm"),
    I("Systeem1", "Bedrijfkopieren1", "Bedrijf kopiëren", 0, "TCopyBedrijfForm"),
    I("Systeem1", "Einde1", "&Einde", 0, "close the main window"),

    M(nullptr, "Algemeen1", "&Algemeen", 11),
    M("Algemeen1", "Onderhoud1", "&Onderhoud", 13),
    I("Onderhoud1", "OnderhoudDebiteuren1", "&Debiteuren", 77, "TOnderhoudDebiteurenForm"),
    I("Onderhoud1", "OnderhoudDebiteurcategorien1", "Deb&iteuren categoriën", 40, "TOnderhoudDebiteurcategorieForm"),
    I("Onderhoud1", "OnderhoudCrediteuren1", "&Crediteuren", 30, "TOnderhoudCrediteurenForm"),
    I("Onderhoud1", "OnderhoudCrediteurcategorien1", "Credi&teuren categoriën", 32, "TOnderhoudCrediteurCategorieForm"),
    I("Onderhoud1", "OnderhoudGrootboekrekeningen1", "&Grootboekrekeningen", 50, "TOnderhoudGrootboekrekeningForm"),
    I("Onderhoud1", "OnderhoudHoofdverdichtingen1", "&Hoofdverdichtingen", 57, "TOnderhoudHoofdverdichtingenForm"),
    I("Onderhoud1", "OnderhoudVerdichtingen1", "&Verdichtingen", 110, "TOnderhoudVerdichtingenForm"),
    I("Onderhoud1", "OnderhoudKostenplaatsen1", "&Kostenplaatsen", 65, "TOnderhoudKostenplaatsenForm"),
    I("Onderhoud1", "OnderhoudKostendragers1", "K&ostendragers", 62, "TOnderhoudKostendragerForm"),
    I("Onderhoud1", "OnderhoudLanden1", "&Landen", 69, "TOnderhoudLandenForm"),
    I("Onderhoud1", "OnderhoudTalen1", "&Talen", 101, "TOnderhoudTalenForm"),
    I("Onderhoud1", "Medewerkers1", "&medewerkers", 75, "TUrenDataModule + TOnderhoudWerknemersForm"),
    I("Onderhoud1", "OnderhoudValuta1", "&Valuta's", 107, "TOnderhoudValutaForm"),
    I("Onderhoud1", "OnderhoudDagboeken1", "D&agboeken", 36, "TOnderhoudDagboekenForm"),
    I("Onderhoud1", "OnderhoudTitulatuur1", "&Titulatuur", 104, "TOnderhoudTitulatuurEnAanhefForm"),
    I("Onderhoud1", "OnderhoudBTWcodes1", "BTW-c&odes", 26, "TOnderhoudBtwCodeForm"),
    I("Onderhoud1", "Btwanalyse1", "Btw-analyse", 23, "TOnderhoudBtwAnalyseForm"),
    I("Onderhoud1", "OnderhoudVertegenwoordigers1", "&Vertegenwoordigers", 113, "TOnderhoudvertegenwoordigerForm"),
    I("Onderhoud1", "Bedrijfskonstanten1", "&Bedrijfskonstanten...", 15, "TOnderhoudBedrijfskonstantenForm"),
    M("Algemeen1", "Afdrukken1", "&Afdrukken", 12),
    I("Afdrukken1", "AfdrukkenDebiteuren1", "&Debiteuren", 39, "TAfDrukkenDebiteurenForm"),
    I("Afdrukken1", "AfdrukkenDebiteurcategorien1", "Deb&iteuren categoriën", 41, "TAfdrukkenDebiteurCategorieForm"),
    I("Afdrukken1", "AfdrukkenCrediteuren1", "&Crediteuren", 31, "TAfDrukkenCrediteurForm"),
    I("Afdrukken1", "AfdrukkenCrediteurcategorien1", "Cred&iteuren categoriën", 33, "TAfdrukkenCrediteurCategorieForm"),
    I("Afdrukken1", "AfdrukkenGrootboekrekeningen1", "&Grootboekrekeningen", 51, "TAfdrukkenGrootBoekRekeningForm"),
    I("Afdrukken1", "AfdrukkenHoofdverdichtingen1", "&Hoofdverdichtingen", 58, "TAfdrukkenHoofdverdichtingenForm"),
    I("Afdrukken1", "AfdrukkenVerdichtingen1", "&Verdichtingen", 111, "TAfdrukkenverdichtingenForm"),
    I("Afdrukken1", "AfdrukkenKostenplaatsen1", "&Kostenplaatsen", 66, "TAfdrukkenKostenplaatsenForm"),
    I("Afdrukken1", "AfdrukkenKostendragers1", "K&ostendragers", 63, "TAfdrukkenKostendragerForm"),
    I("Afdrukken1", "AfdrukkenLanden1", "&Landen", 70, "TAfdrukkenLandenForm"),
    I("Afdrukken1", "AfdrukkenTalen1", "&Talen", 102, "TAfdrukkenTalenForm"),
    I("Afdrukken1", "AfdrukkenValuta1", "&Valuta's", 108, "TAfdrukkenValutaForm"),
    I("Afdrukken1", "AfdrukkenDagboeken1", "D&agboeken", 0, "TAfDrukkenDagBoekForm"),
    I("Afdrukken1", "AfdrukkenBTWcodes1", "BTW-c&odes", 24, "TAfDrukkenBTWCodes"),

    M(nullptr, "Boeken1", "&Boeken"),
    M("Boeken1", "Inboekenmutaties1", "Inboeken mutaties", 17),
    I("Inboekenmutaties1", "InboekenKasboek1", "Kasboek", 20, "TInboekenAlgemeen1Form (kas)"),
    I("Inboekenmutaties1", "InboekenBankboek1", "Bankboek", 16, "TInboekenAlgemeen1Form (bank)"),
    I("Inboekenmutaties1", "InboekenGiroboek1", "Giroboek", 18, "TInboekenAlgemeen1Form (giro)"),
    I("Inboekenmutaties1", "InboekenMemoriaal1", "Memoriaal", 21, "TInboekenMemboek1Form"),
    I("Inboekenmutaties1", "InboekenInkoopboek1", "Inkoopboek", 19, "TInboekenInkoopboek1Form"),
    I("Inboekenmutaties1", "InboekenVerkoopboek1", "Verkoopboek", 22, "TInboekenVerkoopboek1Form"),
    M("Boeken1", "Afdrukkenmutaties1", "Afdrukken mutaties", 17),
    I("Afdrukkenmutaties1", "AfdrukkenKasboek1", "Kasboek", 8, "TAfdrukkenKasBoekForm"),
    I("Afdrukkenmutaties1", "AfdrukkenBankboek1", "Bankboek", 5, "TAfdrukkenBankBoekForm"),
    I("Afdrukkenmutaties1", "AfdrukkenGiroboek1", "Giroboek", 6, "TAfdrukkenGiroBoekForm"),
    I("Afdrukkenmutaties1", "AfdrukkenMemoriaal1", "Memoriaal", 9, "TAfdrukkenMemBoekForm"),
    I("Afdrukkenmutaties1", "AfdrukkenInkoopboek1", "Inkoopboek", 7, "TAfdrukkenInkoopMutatiesForm"),
    I("Afdrukkenmutaties1", "AfdrukkenVerkoopboek1", "Verkoopboek", 10, "TAfdrukkenVerkoopMutatiesForm"),
    M("Boeken1", "Verwerkenmutaties1", "Verwerken mutaties", 17),
    I("Verwerkenmutaties1", "VerwerkenKasboek1", "&Kasboek", 118, "TVerwerkenAlgemeenForm (kas)"),
    I("Verwerkenmutaties1", "VerwerkenBankboek1", "&Bankboek", 115, "TVerwerkenAlgemeenForm (bank)"),
    I("Verwerkenmutaties1", "VerwerkenGiroboek1", "&Giroboek", 116, "TVerwerkenAlgemeenForm (giro)"),
    I("Verwerkenmutaties1", "VerwerkenMemoriaal1", "&Memoriaal", 119, "TVerwerkenMemBoekForm"),
    I("Verwerkenmutaties1", "VerwerkenInkoopboek1", "&Inkoopboek", 117, "TVerwerkenInkoopForm"),
    I("Verwerkenmutaties1", "VerwerkenVerkoopboek1", "Verkoopboek", 120, "TVerwerkenVerkoopboekForm"),
    I("Boeken1", "Raadplegenhistorischemutaties1", "Raadplegen &historische mutaties", 145, "TRaadplegenHistorischeMutatiesForm"),

    M(nullptr, "Overzichten1", "&Overzichten", 83),
    M("Overzichten1", "OverzichtenGrootboek1", "Grootboek", 86),
    I("OverzichtenGrootboek1", "Saldibalans1", "&Saldibalans", 95, "TAfdrukkenSaldibalansForm"),
    I("OverzichtenGrootboek1", "Kolommenbalans1", "&Kolommenbalans", 61, "TAfdrukkenKolommenbalansForm"),
    I("OverzichtenGrootboek1", "Grootboekkaarten1", "&Grootboekkaarten", 49, "TAfdrukkenGrootBoekkaartenForm"),
    I("OverzichtenGrootboek1", "Kostenplaatsoverzicht1", "&Kosten&plaatsoverzicht", 68, "TAfdrukkenkostenplaatsrekeningForm"),
    I("OverzichtenGrootboek1", "Raadplegenmutaties1", "&Raadplegen mutaties", 88, "TRgmbForm"),
    I("OverzichtenGrootboek1", "BTWoverzicht1", "BT&W-overzicht", 25, "TAfdrukkenbtwoverzichtForm"),
    M("Overzichten1", "OverzichtenDebiteuren1", "Debiteuren", 85),
    I("OverzichtenDebiteuren1", "SaldilijstDebiteuren1", "&Saldilijst", 97, "TAfdSaldiDebForm"),
    I("OverzichtenDebiteuren1", "OuderdomsanalyseDebiteuren1", "&Ouderdomsanalyse", 80, "TAfdOudDebForm"),
    I("OverzichtenDebiteuren1", "Ouderdomsanalysepervertegenwoordiger1", "Ouderdomsanalyse per &vertegenwoordiger", 81, "TAfdOudDebVForm"),
    M("OverzichtenDebiteuren1", "Betalingsherinneringen1", "&Betalingsherinneringen", 4),
    I("Betalingsherinneringen1", "Onderhoudaanmaningsteksten1", "Onderhoud aanmanings &teksten", 3, "TOnderhoudAanmaningTekstenForm"),
    I("Betalingsherinneringen1", "Onderhoudsluittekst1", "Onderhoud sluittekst", 99, "TOnderhoudAanmaningSluitTekstenForm"),
    I("Betalingsherinneringen1", "Onderhoudtalenvoordeaanmaning1", "Onderhoud talen voor de aanmaning", 2, "TAanmaningTalenForm"),
    I("Betalingsherinneringen1", "AfdrukkenAanmaningen1", "Afdrukken", 4, "TAfdrukkenAanmaningenForm"),
    I("OverzichtenDebiteuren1", "RaadplegenopenstaandepostenDebiteuren1", "&Raadplegen openstaande posten", 92, "TRopdForm"),
    I("OverzichtenDebiteuren1", "RaadplegenhistorischepostenDebiteuren1", "Raadplegen &historische posten", 90, "TRHisDForm"),
    I("OverzichtenDebiteuren1", "Historischoverzichtdebiteuren1", "&Historisch overzicht debiteuren", 56, "TAfdHistDebForm"),
    I("OverzichtenDebiteuren1", "MailingDebiteuren1", "&Mailing", 74, "TAfdrukkenEtiketDebForm"),
    M("Overzichten1", "OverzichtenCrediteuren1", "Crediteuren", 84),
    I("OverzichtenCrediteuren1", "SaldilijstCrediteuren1", "&Saldilijst", 96, "TAfdSaldiCredForm"),
    I("OverzichtenCrediteuren1", "OuderdomsanalyseCrediteuren1", "O&uderdomsanalyse", 79, "TAfdOudCredForm"),
    I("OverzichtenCrediteuren1", "RaadplegenopenstaandepostenCrediteuren1", "&Raadplegen openstaande posten", 91, "TRopcForm"),
    I("OverzichtenCrediteuren1", "RaadplegenhistorischepostenCrediteuren1", "Raadplegen &historische  posten", 89, "TRHisCForm"),
    I("OverzichtenCrediteuren1", "Historischoverzichtcrediteuren1", "&Historisch overzicht crediteuren", 55, "TAfdHistCredForm"),
    I("OverzichtenCrediteuren1", "MailingCrediteuren1", "&Mailing", 73, "TAfdrukkenEtiketCredForm"),

    M(nullptr, "Diversen1", "&Diversen", 45),
    M("Diversen1", "Incasso1", "I&ncasso"),
    I("Incasso1", "Onderhoudincasso1", "Onderhoud incasso", 0, "TOnderhoudincassoForm"),
    I("Incasso1", "Verwerkenincasso1", "Verwerken incasso", 0, "TFormVerwIncasso"),
    I("Incasso1", "Incassoopdrachtennaarbank1", "Incasso opdrachten naar bank (diskette)", 0, "direct-debit diskette copy"),
    M("Diversen1", "Importeren1", "&Importeren"),
    I("Importeren1", "InlezenCorvix1", "Inlezen Corvix", 0, "TInlezenCorvixForm"),
    I("Importeren1", "Importerenvanuitfakturering1", "Importeren vanuit fakturering", 0, "TDoorBoekenForm"),
    I("Diversen1", "Eindejaarsprogramma1", "Eindejaars-programma", 46, "TEindeJaarsProgrammaForm"),
    I("Diversen1", "Opschonenhistorischebestanden1", "&Opschonen historische bestanden", 78, "TOpschonenhistorischebestandenForm"),

    M(nullptr, "Jaarrapportage1", "&Jaarrapportage", 60),
    I("Jaarrapportage1", "Overzichtaktivapassiva1", "Overzicht aktiva / passiva", 0, "TOverzichtAktivaPassivaForm"),
    I("Jaarrapportage1", "Overzichtwinstenverlies1", "Overzicht winst en verlies", 0, "TOverzichtWinstVerliesForm"),

    M(nullptr, "Fakturering1", "&Fakturering", 47),
    M("Fakturering1", "FaktAlgemeen1", "Algemeen"),
    M("FaktAlgemeen1", "FaktOnderhoud1", "Onderhoud"),
    I("FaktOnderhoud1", "OnderhoudArtikelgroepen1", "Artikel&groepen", 0, "TOnderhoudArtikelgroepenForm"),
    I("FaktOnderhoud1", "OnderhoudArtikelen1", "&Artikelen", 0, "TOnderhoudArtikelForm"),
    M("FaktAlgemeen1", "FaktAfdrukken1", "Afdrukken"),
    I("FaktAfdrukken1", "AfdrukkenArtikelgroepen1", "Artikel&groepen", 0, "TAfdrukkenArtikelgroepForm"),
    I("FaktAfdrukken1", "AfdrukkenArtikelen1", "&Artikelen", 0, "TAfdrukkenArtikelForm"),
    I("FaktAlgemeen1", "Bedrijfsconstanten1", "&Bedrijfsconstanten", 0, "TAanvullendBKNForm (6) / TOnderhoudVerkoopkonstantenForm"),
    I("FaktAlgemeen1", "Artikelgroepen1", "Artikel&groepen", 0, "TOnderhoudArtikelgroepenForm"),
    I("FaktAlgemeen1", "Artikelen1", "&Artikelen", 0, "by variant: TOnderhoudArtikelOrmForm, ...HosForm, ...LurForm, TOnderhoudArtikelenForm2"),
    I("FaktAlgemeen1", "NZIkodes1", "&NZI kodes", 0, "TOnderhoudVerzendwijzeForm (9) / TOnderhoudNZiForm"),
    I("FaktAlgemeen1", "Magazijnkodes1", "&Magazijnkodes", 0, "TOnderhoudMagazijnForm"),
    I("FaktAlgemeen1", "Routes1", "&Routes", 0, "TOnderhoudRoutesForm"),
    I("FaktAlgemeen1", "Verzendadressen1", "&Verzendadressen", 0, "TOnderhoudVerzendAdressenForm"),
    I("FaktAlgemeen1", "Assortiment1", "A&ssortiment", 0, "TOnderhoudAssortimentPerDebiteurForm"),
    M("FaktAlgemeen1", "Prijsafspraken1", "&Prijsafspraken"),
    I("Prijsafspraken1", "PrijsafsprakenPerdebiteurperartikel1", "Per debiteur per &artikel", 0, "TOnderhoudKortingPerKlantPerArtikelForm"),
    I("Prijsafspraken1", "PrijsafsprakenPerdebiteurperartikelgroep1", "Per debiteur per artikel&groep", 0, "TOnderhoudKortingPerKlantPerArtikelgroepForm"),
    I("FaktAlgemeen1", "Leveringsvoorwaarden1", "&Leveringsvoorwaarden", 0, "TLeveringVWDM + TOnderhoudLeveringsvoorwaardenForm"),
    I("FaktAlgemeen1", "Urensoorten1", "&Urensoorten", 0, "TUrenDataModule + TOnderhoudUrenSoortenForm"),
    I("FaktAlgemeen1", "Werknemers1", "&Werknemers", 0, "TUrenDataModule + TOnderhoudWerknemersForm"),
    M("Fakturering1", "FaktVerkoop1", "Verkoop"),
    I("FaktVerkoop1", "Invoerenfaktuurregels1", "&Invoeren faktuurregels", 0, "TOnderhoudFactuurForm"),
    I("FaktVerkoop1", "Afdrukkenfakturen1", "Afdrukken &fakturen", 0, "TFormAfdrukkenFactuur (1) / TFormAfdrukkenFactuurTarv (7)"),
    I("FaktVerkoop1", "Afdrukkenfaktuurregister1", "Afdrukken faktuu&rregister", 0, "TAfdrukkenFactuurRegForm"),
    I("FaktVerkoop1", "Omzetstatistieken1", "&Omzetstatistieken", 0, "turnover statistics report"),
    I("FaktVerkoop1", "Invoerenoffertes1", "I&nvoeren offertes", 0, "TOnderhoudOfferteHos"),
    I("FaktVerkoop1", "Invoerenorders1", "&Invoeren orders", 0, "by variant: TOnderhoudOrdersOrm, ...Hos, TOnderhoudOrdersFormLurvane, TOnderhoudOrdersForm2"),
    S("FaktVerkoop1", "OrdersFacturenSep1"),
    I("FaktVerkoop1", "OrdersFacturen1", "Orders --> Facturen", 0, "TOrdersFacturenForm"),
    S("FaktVerkoop1", "OrdersFacturenSep2"),
    M("FaktVerkoop1", "FaktVerkoopAfdrukken1", "Afdrukken"),
    I("FaktVerkoopAfdrukken1", "Pakbonnen1", "&Pakbonnen", 0, "THostrelDM + TFormPakbonHostrel (5) / TFormPakbon"),
    I("FaktVerkoopAfdrukken1", "Routelijsten1", "&Routelijsten", 0, "TFormAfdrukkenRoutelijst"),
    I("FaktVerkoopAfdrukken1", "Fakturen1", "&Fakturen", 0, "the invoice run of the variant"),
    M("FaktVerkoop1", "FaktOmzetstatistieken1", "Omzetstatistieken"),
    I("FaktOmzetstatistieken1", "OmzetPerdebiteurperartikelgroep1", "Per debiteur per artikel&groep", 0, "TAfdOsDaGForm"),
    I("FaktOmzetstatistieken1", "OmzetPerdebiteurperartikel1", "Per debiteur per &artikel", 0, "TAfdOsDaRForm2 (2 without Calvora) / TAfdOsDaRForm"),
    I("FaktOmzetstatistieken1", "OmzetPerartikelperdebiteur1", "Per artikel per &debiteur", 0, "TAfdOsArtDForm"),
    I("FaktOmzetstatistieken1", "OmzetMargeoverzicht1", "&Marge overzicht per debiteur per artikel", 0, "TAfdOsMDAForm"),
    I("FaktOmzetstatistieken1", "OmzetPerartikel1", "&Per artikel ", 0, "TAfdrukkenOmzetStatistiekenForm2 (2 without Calvora) / TAfdrukkenOmzetStatistiekenForm"),
    S("Fakturering1", "UrenSep1"),
    M("Fakturering1", "Uren1", "Uren"),
    I("Uren1", "UrenInvoeren1", "Invoeren", 0, "TUrenDataModule + TOnderhoudUrenPerWerknemerForm"),
    I("Uren1", "UrenRaadplegen1", "Raadplegen", 0, "TUrenDataModule + TUrenRaadplegenForm"),
    M("Fakturering1", "Voorraad1", "&Voorraad"),
    I("Voorraad1", "Invoerenvoorraadcorrecties1", "&Invoeren voorraadcorrecties", 0, "TOnderhoudVoorraadForm"),
    I("Voorraad1", "Raadplegenvoorraad1", "&Raadplegen voorraad", 0, "TRaadplegenVoorraadForm"),
    I("Voorraad1", "Voorraadoverzicht1", "Voorraad &overzicht", 0, "TOnderhoudVoorraadOverZicht"),
    I("Voorraad1", "Voorraadwaardeoverzicht1", "Voorraad &waardeoverzicht", 0, "TAfdrukkenWaardeOverzichtForm"),
    M("Fakturering1", "FaktDiversen1", "Diversen"),
    I("FaktDiversen1", "Afdrukkenstatistiekenperzending1", "&Afdrukken statistieken per zending", 0, "TFormZending"),
    I("FaktDiversen1", "Onderhoudzendingen1", "Onderhoud &zendingen", 0, "TOndZenForm"),
    I("FaktDiversen1", "Opschonenhistorischegegevens1", "&Opschonen historische gegevens", 0, "TFormOpschonenHistGeg"),
    I("FaktDiversen1", "Aanpassennummering1", "Aanpassen &nummering", 0, "TFormOndNum"),
    I("FaktDiversen1", "DiversenBedrijfsconstanten1", "&Bedrijfsconstanten", 0, "TAanvullendBKNForm2"),
    I("FaktDiversen1", "Onderhoudslotregelfaktuur1", "Onderhoud slotregel faktuur", 0, "TOnderhoudslotregelopfaktuurForm"),
    I("FaktDiversen1", "Onderhoudtekstregels1", "Onderhoud &tekstregels", 0, "TOnderhoudTekstForm"),
    I("FaktDiversen1", "Afdrukkenbestellijstdebiteuren1", "Afdrukken bestellijst &debiteuren", 0, "TFormBestellijstDebiteur"),
    I("FaktDiversen1", "Afdrukkenbestellijstcrediteuren1", "Afdrukken bestellijst &crediteuren", 0, "TFormBestellijstCrediteuren"),
    I("FaktDiversen1", "Opschonenhistorischegegevens2", "&Opschonen historische gegevens", 0, "TFormOpschonenHistGeg"),
    M("FaktDiversen1", "Prijslijst1", "&Prijslijst"),
    I("Prijslijst1", "PrijslijstMerknaam1", "Afdrukken op &merknaam / alf. volgorde", 0, "TAfdrukkenPrijslijstPerMerknaamForm"),
    I("Prijslijst1", "PrijslijstArtikelgroep1", "Afdrukken op &artikelgroep / merknaam / alf. volgorde", 0, "TAfdrukkenPrijslijstPerArtikelGroepMerknaamForm"),
    I("FaktDiversen1", "Aanpassennummering2", "Aanpassen &nummering", 0, "TFormOndNum"),
    I("FaktDiversen1", "Afdrukkenonderhandenwerk1", "Afdrukken onderhanden werk", 0, "TAfdrukkenOnderhandenWerkForm"),
    I("FaktDiversen1", "Afdrukkenoverzichtspaarpunten1", "Afdrukken overzicht s&paarpunten", 0, "TAfdrukkenSpaarpuntenForm"),
    I("FaktDiversen1", "AanmakenomzetbestandFrendel1", "Aanmaken omzetbestand Frendel", 0, "TAanmakenOmzetFrendelForm"),

    M(nullptr, "Help1", "&Help", 53),
    I("Help1", "Help2", "&Help", 145, "help file"),
    I("Help1", "OverRIX1", "&Over RIX", 82, "TLadenForm"),
};
// clang-format on

} // namespace

// Gives access to the table without copying it. The array is constant and lives as long as the
// program, so pointers to its rows and texts may be kept. What differs per variant is held in
// MenuSetup under the item's name. If Routes1 were renamed here but not in FaktureringRules,
// isVisible would not find the new name and would answer true. The item would then count as
// visible for variant 1 too, although its rule lists 2, 3, 8 and 9.
std::span<const MenuItemDef> menuTree()
{
    // The span takes its length from the array, so rows can be added or removed without a count to
    // adjust. The order of the rows matters to the separators: OrdersFacturenSep1 stands just
    // before OrdersFacturen1 and OrdersFacturenSep2 just after it. Captions such as "Bedrijf
    // kopiëren" hold characters outside ASCII and must be decoded in the encoding the compiler
    // gives to string literals; the names are plain ASCII.
    return Tree;
}

// Finds a row by its exact name, capitals included. One letter can decide: "Bedrijfskonstanten1"
// is the item under Onderhoud1 and "Bedrijfsconstanten1" the one under FaktAlgemeen1. The path of
// an item follows by looking up its parent again: AfdrukkenAanmaningen1 leads to
// Betalingsherinneringen1, then OverzichtenDebiteuren1, then Overzichten1, whose parent is null.
// Stop there, because name itself must not be null. The pointer returned leads into the constant
// table, so the caller does not own it and must not delete it.
const MenuItemDef* findMenuItem(const char* name)
{
    // The table gives each row a name, separators included, so strcmp can meet a null pointer only
    // through the argument. Names have to stay unique: with two equal ones the first row would be
    // returned and the second could not be reached. The loop variable is a reference, so its
    // address is that of the row in Tree; with a copy the pointer would dangle once the function
    // returns.
    for (const MenuItemDef& d : Tree)
        if (std::strcmp(d.name, name) == 0)
            return &d;
    // An unknown name, an empty one included, ends here after the whole table has been compared,
    // so test the result before reading from it. A null can also mean that a name elsewhere, such
    // as "Help2" in shellItemsNotBuiltYet, no longer matches a row: the names are plain text and
    // the compiler does not compare them.
    return nullptr;
}

} // namespace rix::app
