#include "entry/entry.h"

#include "dialogs/screenregistry.h"

namespace rix::entry
{

void registerScreens(rix::dialogs::ScreenRegistry& registry)
{
    // Connect a screen with registry.add("<menu item>", rix::dialogs::showModal(<form variable>))
    // and take its item off this list.
    registry.notBuiltYet({
        "InboekenKasboek1",
        "InboekenBankboek1",
        "InboekenGiroboek1",
        "InboekenMemoriaal1",
        "InboekenInkoopboek1",
        "InboekenVerkoopboek1",
    });
}

} // namespace rix::entry
