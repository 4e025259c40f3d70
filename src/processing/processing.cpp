/*
 * Ties the menu items for journal processing and year-end to the functions that open their
 * screens. Most entries show a form modally; the bank, cash and giro runs first select their
 * tables, and the collection order for the bank calls a function directly.
 */
#include "processing/processing.h"

#include "data/algemeentabelset.h"
#include "dialogs/screenregistry.h"
#include "processing/afdbnk.h"
#include "processing/afdgiro.h"
#include "processing/afdink.h"
#include "processing/afdkas.h"
#include "processing/afdmem.h"
#include "processing/afdvrk.h"
#include "processing/eindjaar.h"
#include "processing/ondinc.h"
#include "processing/syncbow.h"
#include "processing/verwalg.h"
#include "processing/verwfakt.h"
#include "processing/verwinc.h"
#include "processing/verwink.h"
#include "processing/verwmem.h"
#include "processing/verwvrk.h"

namespace rix::processing
{

// The item names are the keys under which the registry holds the functions, so a renamed menu item
// needs the same change here.
void registerScreens(rix::dialogs::ScreenRegistry& registry)
{
    using rix::dialogs::showModal;
    registry.add("AfdrukkenInkoopboek1", showModal(AfdrukkenInkoopMutatiesForm));
    registry.add("AfdrukkenVerkoopboek1", showModal(AfdrukkenVerkoopMutatiesForm));
    registry.add("VerwerkenInkoopboek1", showModal(VerwerkenInkoopForm));
    registry.add("VerwerkenVerkoopboek1", showModal(VerwerkenVerkoopboekForm));
    registry.add("AfdrukkenBankboek1", showModal(AfdrukkenBankBoekForm));
    registry.add("AfdrukkenKasboek1", showModal(AfdrukkenKasBoekForm));
    registry.add("AfdrukkenGiroboek1", showModal(AfdrukkenGiroBoekForm));
    registry.add("AfdrukkenMemoriaal1", showModal(AfdrukkenMemBoekForm));
    // the statement items choose their journal's tables before the form opens
    const auto verwerkAlgemeen = [](rix::data::AlgemeenBoek boek) {
        // Bank, Kas and Giro share one form, so the tables are chosen at each opening and not once
        // at registration. The journal and the opener are captured by value, because the returned
        // function outlives this call.
        return [boek, open = showModal(VerwerkenAlgemeenForm)] {
            rix::data::kiesAlgemeenTabelSet(boek, true);
            open();
        };
    };
    registry.add("VerwerkenBankboek1", verwerkAlgemeen(rix::data::AlgemeenBoek::Bank));
    registry.add("VerwerkenKasboek1", verwerkAlgemeen(rix::data::AlgemeenBoek::Kas));
    registry.add("VerwerkenGiroboek1", verwerkAlgemeen(rix::data::AlgemeenBoek::Giro));
    // The memorial has a processing form of its own and needs no choice of tables.
    registry.add("VerwerkenMemoriaal1", showModal(VerwerkenMemBoekForm));
    registry.add("Synchronisatiebetalingenonderweg1",
                 showModal(SynchronisatiebetalingenonderwegForm));
    registry.add("Onderhoudincasso1", showModal(OnderhoudincassoForm));
    registry.add("Verwerkenincasso1", showModal(FormVerwIncasso));
    // No form variable here: the click function itself is called.
    registry.add("Incassoopdrachtennaarbank1", [] { Incassoopdrachtennaarbankdiskette1Click(); });
    registry.add("Eindejaarsprogramma1", showModal(EindeJaarsProgrammaForm));
    registry.add("Importerenvanuitfakturering1", showModal(DoorBoekenForm));
    // Connect a screen with registry.add("<menu item>", rix::dialogs::showModal(<form variable>))
    // and take its item off this list.
    registry.notBuiltYet({});
}

} // namespace rix::processing
