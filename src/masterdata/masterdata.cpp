#include "masterdata/masterdata.h"

#include "dialogs/screenregistry.h"
#include "masterdata/afdetcred.h"
#include "masterdata/afdetdeb.h"

namespace rix::masterdata
{

void registerScreens(rix::dialogs::ScreenRegistry& registry)
{
    // The address export for mail merge sits under the follow-up overviews of the menu.
    registry.add("MailingDebiteuren1", rix::dialogs::showModal(AfdrukkenEtiketDebForm));
    registry.add("MailingCrediteuren1", rix::dialogs::showModal(AfdrukkenEtiketCredForm));
    // Connect a screen with registry.add("<menu item>", rix::dialogs::showModal(<form variable>))
    // and take its item off this list.
    registry.notBuiltYet({
        "OnderhoudDebiteuren1",
        "OnderhoudDebiteurcategorien1",
        "OnderhoudCrediteuren1",
        "OnderhoudCrediteurcategorien1",
        "OnderhoudGrootboekrekeningen1",
        "OnderhoudHoofdverdichtingen1",
        "OnderhoudVerdichtingen1",
        "OnderhoudKostenplaatsen1",
        "OnderhoudKostendragers1",
        "OnderhoudLanden1",
        "OnderhoudTalen1",
        "OnderhoudValuta1",
        "OnderhoudDagboeken1",
        "OnderhoudTitulatuur1",
        "OnderhoudBTWcodes1",
        "Btwanalyse1",
        "OnderhoudVertegenwoordigers1",
        "AfdrukkenDebiteuren1",
        "AfdrukkenDebiteurcategorien1",
        "AfdrukkenCrediteuren1",
        "AfdrukkenCrediteurcategorien1",
        "AfdrukkenGrootboekrekeningen1",
        "AfdrukkenHoofdverdichtingen1",
        "AfdrukkenVerdichtingen1",
        "AfdrukkenKostenplaatsen1",
        "AfdrukkenKostendragers1",
        "AfdrukkenLanden1",
        "AfdrukkenTalen1",
        "AfdrukkenValuta1",
        "AfdrukkenDagboeken1",
        "AfdrukkenBTWcodes1",
    });
}

} // namespace rix::masterdata
