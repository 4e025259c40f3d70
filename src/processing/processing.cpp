#include "processing/processing.h"

#include "dialogs/screenregistry.h"
#include "processing/afdink.h"
#include "processing/afdvrk.h"
#include "processing/verwink.h"
#include "processing/verwvrk.h"

namespace rix::processing
{

void registerScreens(rix::dialogs::ScreenRegistry& registry)
{
    using rix::dialogs::showModal;
    registry.add("AfdrukkenInkoopboek1", showModal(AfdrukkenInkoopMutatiesForm));
    registry.add("AfdrukkenVerkoopboek1", showModal(AfdrukkenVerkoopMutatiesForm));
    registry.add("VerwerkenInkoopboek1", showModal(VerwerkenInkoopForm));
    registry.add("VerwerkenVerkoopboek1", showModal(VerwerkenVerkoopboekForm));
    // Connect a screen with registry.add("<menu item>", rix::dialogs::showModal(<form variable>))
    // and take its item off this list.
    registry.notBuiltYet({
        "AfdrukkenKasboek1",
        "AfdrukkenBankboek1",
        "AfdrukkenGiroboek1",
        "AfdrukkenMemoriaal1",
        "VerwerkenKasboek1",
        "VerwerkenBankboek1",
        "VerwerkenGiroboek1",
        "VerwerkenMemoriaal1",
        "Onderhoudincasso1",
        "Verwerkenincasso1",
        "Incassoopdrachtennaarbank1",
        "Importerenvanuitfakturering1",
        "Eindejaarsprogramma1",
    });
}

} // namespace rix::processing
