#include "entry/entry.h"

#include "dialogs/screenregistry.h"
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
    // Connect a screen with registry.add("<menu item>", rix::dialogs::showModal(<form variable>))
    // and take its item off this list.
    registry.notBuiltYet({
        "InboekenKasboek1",
        "InboekenBankboek1",
        "InboekenGiroboek1",
    });
}

} // namespace rix::entry
