/*
 * Links the names of menu items to the code that opens their screens. The shell's own items get a
 * row in menuScreens, whose openers receive the main window; the subsystems add theirs to one
 * shared registry. Both tables are built at the first call and then kept, so the references handed
 * out stay valid and later calls repeat no registration.
 */
#include "app/menutable.h"

#include "app/hoofdmenu.h"
#include "app/laden.h"
#include "app/ondbedr.h"
#include "app/selbedr.h"
#include "clients/layouts/layouts.h"
#include "clients/offers/offers.h"
#include "clients/stock/stock.h"
#include "data/globals.h"
#include "data/hoofddm.h"
#include "entry/entry.h"
#include "followup/followup.h"
#include "invoicing/invoicing.h"
#include "maintenance/maintenance.h"
#include "masterdata/masterdata.h"
#include "platform/report/printersselect.h"
#include "processing/processing.h"
#include "reports/reports.h"

namespace rix::app
{

namespace
{

// The register form shows the selected company; the register table is left as it was found.
void openBedrijfskonstanten(THoofdmenu&)
{
    if (!Hoofddatamodule)
        return;
    rix::db::Table* tabel = Hoofddatamodule->BedrijfsKonstantenTabel;
    // Remembered before opening, so that the end of the function closes the table only if it was
    // opened here.
    const bool wasOpen = tabel->Active();
    if (!wasOpen)
        tabel->Open();
    auto* form = rix::ui::createForm(OnderhoudBedrijfskonstantenForm);
    form->setDefaultCloseAction(rix::ui::CloseAction::Free);
    // Done after the form is created and just before it runs, so the record is chosen last.
    tabel->Locate(QStringLiteral("Nummer"), BedrijfsNummer);
    form->exec();
    if (!wasOpen && tabel->Active())
        tabel->Close();
}

ScreenOpener screen(rix::dialogs::ScreenFunction open)
{
    // Wraps a screen function that takes no arguments as an opener and ignores the main window.
    // The lambda owns the moved function, so the opener can be stored in the table.
    return [open = std::move(open)](THoofdmenu&) { open(); };
}

// The turnover statistics preview: the main window asks for no company when it becomes active
// again meanwhile, however the preview ends.
void omzetStatistieken(THoofdmenu&)
{
    // The destructor clears the flag on a normal return and on an exception alike. It sets false,
    // not the earlier value, so these calls are not meant to nest.
    struct Overslaan {
        Overslaan() { BedrijfKeuzeOverslaan = true; }
        ~Overslaan() { BedrijfKeuzeOverslaan = false; }
    } overslaan;
    rix::invoicing::omzetStatistiekTonen();
}

} // namespace

const rix::dialogs::ScreenRegistry& subsystemScreens()
{
    static const rix::dialogs::ScreenRegistry registry = [] {
        rix::dialogs::ScreenRegistry r;
        rix::masterdata::registerScreens(r);
        rix::entry::registerScreens(r);
        rix::processing::registerScreens(r);
        rix::reports::registerScreens(r);
        rix::followup::registerScreens(r);
        rix::invoicing::registerScreens(r);
        rix::clients::layouts::registerScreens(r);
        rix::clients::stock::registerScreens(r);
        rix::clients::offers::registerScreens(r);
        rix::maintenance::registerScreens(r);
        return r;
    }();
    return registry;
}

const QStringList& shellItemsNotBuiltYet()
{
    static const QStringList items = {
        "Help2",
    };
    return items;
}

const std::vector<MenuScreen>& menuScreens()
{
    using rix::dialogs::ScreenCursor;
    using rix::dialogs::showModal;
    // The rows capture no window but get it with each call, so the table does not depend on the
    // life of one THoofdmenu.
    static const std::vector<MenuScreen> screens = [] {
        // clang-format off
        std::vector<MenuScreen> s = {
            {"Printerinstellingen1", [](THoofdmenu& m) { m.Printerinstellingen1Click(); }},
            {"Formulierenprinters1", screen(showModal(PrintersSelectForm, ScreenCursor::HourGlassWhileCreating))},
            {"Configuratiescherm1", [](THoofdmenu& m) { m.Configuratiescherm1Click(); }},
            {"Einde1", [](THoofdmenu& m) { m.Einde1Click(); }},
            {"Selecteerbedrijf1", screen(showModal(SelectBedrijfForm))},
            {"Bedrijfskonstanten1", openBedrijfskonstanten},
            {"OverRIX1", screen(showModal(LadenForm))},
            {"Omzetstatistieken1", omzetStatistieken},
        };
        // clang-format on
        return s;
    }();
    return screens;
}

} // namespace rix::app
