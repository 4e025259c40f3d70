/*
 * Ties menu items to the screens of the master data folder. One function walks through the whole
 * list and gives the registry, for each item, a name and an opener that showModal makes from a
 * form variable. The screens fall into address exports, maintenance windows and printed lists.
 * Nothing is opened here; the registry only receives the pairs.
 */
#include "masterdata/masterdata.h"

#include "dialogs/screenregistry.h"
#include "masterdata/afdbtw.h"
#include "masterdata/afdccat.h"
#include "masterdata/afdcred.h"
#include "masterdata/afddcat.h"
#include "masterdata/afddeb.h"
#include "masterdata/afddgb.h"
#include "masterdata/afdetcred.h"
#include "masterdata/afdetdeb.h"
#include "masterdata/afdgbr.h"
#include "masterdata/afdhfdvd.h"
#include "masterdata/afdkdr.h"
#include "masterdata/afdkpl.h"
#include "masterdata/afdland.h"
#include "masterdata/afdtaal.h"
#include "masterdata/afdval.h"
#include "masterdata/afdverd.h"
#include "masterdata/ondbtw.h"
#include "masterdata/ondccat.h"
#include "masterdata/ondcred.h"
#include "masterdata/onddcat.h"
#include "masterdata/onddeb.h"
#include "masterdata/onddgb.h"
#include "masterdata/ondgbr.h"
#include "masterdata/ondhfdvd.h"
#include "masterdata/ondkdr.h"
#include "masterdata/ondkpl.h"
#include "masterdata/ondland.h"
#include "masterdata/ondtaal.h"
#include "masterdata/ondtit.h"
#include "masterdata/ondval.h"
#include "masterdata/ondverd.h"
#include "masterdata/ondvert.h"

namespace rix::masterdata
{

// A new screen needs its header included above and one add line here. The menu item name is plain
// text, so the compiler cannot notice a misspelt one, while a wrong form variable does stop the
// build.
void registerScreens(rix::dialogs::ScreenRegistry& registry)
{
    using rix::dialogs::showModal;
    // The address export for mail merge sits under the follow-up overviews of the menu.
    registry.add("MailingDebiteuren1", showModal(AfdrukkenEtiketDebForm));
    // The two mailing items use the forms named Etiket, so the menu name and the form variable
    // cannot be derived from each other.
    registry.add("MailingCrediteuren1", showModal(AfdrukkenEtiketCredForm));
    // Debtors and creditors each have their own form variable, though both maintenance windows
    // share the base class TOnderhoudRelatieForm.
    registry.add("OnderhoudDebiteuren1", showModal(OnderhoudDebiteurenForm));
    registry.add("OnderhoudCrediteuren1", showModal(OnderhoudCrediteurenForm));
    registry.add("AfdrukkenDebiteuren1", showModal(AfDrukkenDebiteurenForm));
    // Copy the form variables exactly, since C++ tells upper from lower case: this one and three
    // others begin with AfDrukken, the rest of the printed lists with Afdrukken.
    registry.add("AfdrukkenCrediteuren1", showModal(AfDrukkenCrediteurForm));
    registry.add("OnderhoudDebiteurcategorien1", showModal(OnderhoudDebiteurcategorieForm));
    registry.add("OnderhoudCrediteurcategorien1", showModal(OnderhoudCrediteurCategorieForm));
    registry.add("OnderhoudGrootboekrekeningen1", showModal(OnderhoudGrootboekrekeningForm));
    registry.add("OnderhoudHoofdverdichtingen1", showModal(OnderhoudHoofdverdichtingenForm));
    registry.add("OnderhoudVerdichtingen1", showModal(OnderhoudVerdichtingenForm));
    registry.add("OnderhoudKostenplaatsen1", showModal(OnderhoudKostenplaatsenForm));
    registry.add("OnderhoudKostendragers1", showModal(OnderhoudKostendragerForm));
    registry.add("OnderhoudLanden1", showModal(OnderhoudLandenForm));
    registry.add("OnderhoudTalen1", showModal(OnderhoudTalenForm));
    registry.add("OnderhoudValuta1", showModal(OnderhoudValutaForm));
    registry.add("OnderhoudDagboeken1", showModal(OnderhoudDagboekenForm));
    // Titles have a maintenance screen but no Afdrukken item in this list; the same holds for the
    // representatives two lines further on.
    registry.add("OnderhoudTitulatuur1", showModal(OnderhoudTitulatuurEnAanhefForm));
    registry.add("OnderhoudBTWcodes1", showModal(OnderhoudBtwCodeForm));
    registry.add("OnderhoudVertegenwoordigers1", showModal(OnderhoudvertegenwoordigerForm));
    registry.add("AfdrukkenDebiteurcategorien1", showModal(AfdrukkenDebiteurCategorieForm));
    registry.add("AfdrukkenCrediteurcategorien1", showModal(AfdrukkenCrediteurCategorieForm));
    registry.add("AfdrukkenGrootboekrekeningen1", showModal(AfdrukkenGrootBoekRekeningForm));
    registry.add("AfdrukkenHoofdverdichtingen1", showModal(AfdrukkenHoofdverdichtingenForm));
    // The variable has a small v after Afdrukken, while the menu item has a capital.
    registry.add("AfdrukkenVerdichtingen1", showModal(AfdrukkenverdichtingenForm));
    registry.add("AfdrukkenKostenplaatsen1", showModal(AfdrukkenKostenplaatsenForm));
    registry.add("AfdrukkenKostendragers1", showModal(AfdrukkenKostendragerForm));
    registry.add("AfdrukkenLanden1", showModal(AfdrukkenLandenForm));
    registry.add("AfdrukkenTalen1", showModal(AfdrukkenTalenForm));
    registry.add("AfdrukkenValuta1", showModal(AfdrukkenValutaForm));
    registry.add("AfdrukkenDagboeken1", showModal(AfDrukkenDagBoekForm));
    registry.add("AfdrukkenBTWcodes1", showModal(AfDrukkenBTWCodes));

    // Connect a screen with registry.add("<menu item>", rix::dialogs::showModal(<form variable>))
    // and take its item off this list.
    registry.notBuiltYet({});
}

} // namespace rix::masterdata
