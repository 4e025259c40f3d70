#include "entry/entry.h"

#include "dialogs/screenregistry.h"
#include "entry/inbink1.h"
#include "entry/inbvrk1.h"

namespace rix::entry
{

void registerScreens(rix::dialogs::ScreenRegistry& registry)
{
    // Connect a screen with registry.add("<menu item>", rix::dialogs::showModal(<form variable>))
    // and take its item off this list.
    registry.add("InboekenVerkoopboek1", rix::dialogs::showModal(InboekenVerkoopboek1Form));
    registry.add("InboekenInkoopboek1", rix::dialogs::showModal(InboekenInkoopboek1Form));
    registry.notBuiltYet({
        "InboekenKasboek1",
        "InboekenBankboek1",
        "InboekenGiroboek1",
        "InboekenMemoriaal1",
    });
}

} // namespace rix::entry
