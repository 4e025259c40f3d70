/*
 * Links the menu items of this variant to the functions that open their screens, and supplies the
 * employees' names to the reminders. Registration only stores functions; the forms and their data
 * modules come into being when an item is opened. Two screens need a data module of this folder
 * around them, held in a global pointer for as long as the screen is open.
 */
#include "clients/offers/offers.h"

#include "clients/offers/AfdFacHo.h"
#include "clients/offers/afdonwrk.h"
#include "clients/offers/afdpbhos.h"
#include "clients/offers/hostredm.h"
#include "clients/offers/levvwdm.h"
#include "clients/offers/ondartho.h"
#include "clients/offers/ondlevw.h"
#include "clients/offers/ondofhos.h"
#include "clients/offers/ondorhos.h"
#include "clients/offers/ondupwrk.h"
#include "clients/offers/onduurs.h"
#include "clients/offers/ondwrkn.h"
#include "clients/offers/ovruren.h"
#include "clients/offers/urendm.h"
#include "dialogs/screenregistry.h"
#include "followup/followup.h"
#include "platform/db/statement.h"

namespace rix::clients::offers
{

QStringList werknemerNamen(rix::db::Database& db)
{
    QStringList namen;
    rix::db::Statement lees(db, QStringLiteral("SELECT Naam FROM wrknemer ORDER BY Kode"),
                            QStringLiteral("wrknemer"));
    // The query runs once, in the loop's first clause, and next() then steps through the rows. An
    // empty table gives an empty list.
    for (lees.exec({}); lees.next();)
        namen << lees.value(0).toString();
    return namen;
}

namespace
{
// Wraps the modal form in the lifetime of its data module. The module has to exist before open(),
// because the form takes its table from LeveringVWDM.
rix::dialogs::ScreenFunction leveringsvoorwaarden()
{
    return [open = rix::dialogs::showModal(OnderhoudLeveringsvoorwaardenForm)]() {
        LeveringVWDM = new TLeveringVWDM;
        struct Vrijgeven {
            // A local object with a destructor, so that the module is released and the pointer
            // cleared even when open() throws.
            ~Vrijgeven()
            {
                // Objects queued with deleteLater are destroyed first; after the delete below they
                // could still refer to the module's table.
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                delete LeveringVWDM;
                LeveringVWDM = nullptr;
            }
        } vrijgeven;
        open();
    };
}
// The packing slips of the made-to-measure orders, with the module's data module around them.
rix::dialogs::ScreenFunction pakbonnen()
{
    return [open = rix::dialogs::showModal(FormPakbonHostrel)]() {
        HostrelDM = new THostrelDM;
        struct Vrijgeven {
            ~Vrijgeven()
            {
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                delete HostrelDM;
                HostrelDM = nullptr;
            }
        } vrijgeven;
        open();
    };
}
} // namespace

void registerScreens(rix::dialogs::ScreenRegistry& registry)
{
    const QStringList hostrel{QStringLiteral("5")};
    registry.add("Artikelen1", hostrel, rix::dialogs::showModal(OnderhoudArtikelHosForm));
    registry.add("Urensoorten1", hostrel, metUrenDataModule(OnderhoudUrenSoortenForm));
    registry.add("Werknemers1", hostrel, metUrenDataModule(OnderhoudWerknemersForm));
    // Registered without a variant list, unlike its neighbours, but with the same form as
    // Werknemers1.
    registry.add("Medewerkers1", metUrenDataModule(OnderhoudWerknemersForm));
    registry.add("UrenInvoeren1", hostrel, metUrenDataModule(OnderhoudUrenPerWerknemerForm));
    registry.add("UrenRaadplegen1", hostrel, metUrenDataModule(UrenRaadplegenForm));
    // The call returns the opening function; no data module is made at this point.
    registry.add("Leveringsvoorwaarden1", hostrel, leveringsvoorwaarden());
    registry.add("Afdrukkenonderhandenwerk1", hostrel,
                 rix::dialogs::showModal(AfdrukkenOnderhandenWerkForm));
    registry.add("Invoerenoffertes1", hostrel,
                 rix::dialogs::showModal(OnderhoudOfferteHos,
                                         rix::dialogs::ScreenCursor::HourGlassWhileCreating));

    // the invoice run
    registry.add("Fakturen1", hostrel, rix::dialogs::showModal(AfdrukkenFactuurFormHostrel));

    registry.add("Invoerenorders1", hostrel, rix::dialogs::showModal(OnderhoudOrdersHos));
    registry.add("Pakbonnen1", hostrel, pakbonnen());

    rix::followup::RegistreerWerknemerNamen(&werknemerNamen);
}

} // namespace rix::clients::offers
