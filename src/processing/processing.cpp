#include "processing/processing.h"

#include "dialogs/screenregistry.h"

namespace rix::processing
{

void registerScreens(rix::dialogs::ScreenRegistry& registry)
{
    // Connect a screen with registry.add("<menu item>", rix::dialogs::showModal(<form variable>))
    // and take its item off this list.
    registry.notBuiltYet({
        "AfdrukkenKasboek1",
        "AfdrukkenBankboek1",
        "AfdrukkenGiroboek1",
        "AfdrukkenMemoriaal1",
        "AfdrukkenInkoopboek1",
        "AfdrukkenVerkoopboek1",
        "VerwerkenKasboek1",
        "VerwerkenBankboek1",
        "VerwerkenGiroboek1",
        "VerwerkenMemoriaal1",
        "VerwerkenInkoopboek1",
        "VerwerkenVerkoopboek1",
        "Onderhoudincasso1",
        "Verwerkenincasso1",
        "Incassoopdrachtennaarbank1",
        "Importerenvanuitfakturering1",
        "Eindejaarsprogramma1",
    });
}

} // namespace rix::processing
