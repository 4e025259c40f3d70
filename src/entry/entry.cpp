#include "entry/entry.h"

#include "data/algemeentabelset.h"
#include "dialogs/screenregistry.h"
#include "entry/inbalg1.h"
#include "entry/inbink1.h"
#include "entry/inbmem1.h"
#include "entry/inbvrk1.h"

namespace rix::entry
{

void registerScreens(rix::dialogs::ScreenRegistry& registry)
{
    registry.add("InboekenMemoriaal1", rix::dialogs::showModal(InboekenMemboek1Form));
    registry.add("InboekenVerkoopboek1", rix::dialogs::showModal(InboekenVerkoopboek1Form));
    registry.add("InboekenInkoopboek1", rix::dialogs::showModal(InboekenInkoopboek1Form));
    // statement entry: the menu item chooses the table set before the selection opens
    auto algemeen = [](rix::data::AlgemeenBoek boek) {
        return [boek, open = rix::dialogs::showModal(InboekenAlgemeen1Form)] {
            rix::data::kiesAlgemeenTabelSet(boek, false);
            open();
        };
    };
    registry.add("InboekenBankboek1", algemeen(rix::data::AlgemeenBoek::Bank));
    registry.add("InboekenKasboek1", algemeen(rix::data::AlgemeenBoek::Kas));
    registry.add("InboekenGiroboek1", algemeen(rix::data::AlgemeenBoek::Giro));
    // Connect a screen with registry.add("<menu item>", rix::dialogs::showModal(<form variable>))
    // and take its item off this list.
    registry.notBuiltYet({});
}

} // namespace rix::entry
