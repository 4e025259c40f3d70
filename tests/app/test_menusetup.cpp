// The menu per installation variant and the rule for the company dialog on activation.
#include "app/mainactivation.h"
#include "app/menusetup.h"
#include "app/menutree.h"

#include <gtest/gtest.h>

using rix::app::findMenuItem;
using rix::app::MainWindowActivation;
using rix::app::MenuItemDef;
using rix::app::MenuKind;
using rix::app::MenuSetup;
using rix::app::menuTree;

namespace
{

// Visible to the user: the item and every menu above it.
bool seen(const MenuSetup& setup, const char* item)
{
    // Climbs from the item through its parents until one has none. isVisible() answers for a
    // single item, so an item set visible under a hidden menu is caught only by this walk.
    for (const MenuItemDef* d = findMenuItem(item); d;
         d = d->parent ? findMenuItem(d->parent) : nullptr)
        if (!setup.isVisible(QString::fromLatin1(d->name)))
            return false;
    // Also reached for a name that is not in the tree, since the loop then never starts; callers
    // that need certainty check findMenuItem() first.
    return true;
}

// The invoicing menu: for which variant codes each item shows.
struct Row {
    const char* item;
    // One character per code: "17" means variant 1 or variant 7, and the order has no meaning.
    const char* variants;
};
// The expected values apply to the item together with its parent menus. Fakturering1 lists neither
// 0 nor 4, so under those codes the whole invoicing menu is hidden.
const Row InvoicingTable[] = {
    {"Fakturering1", "17238659"},
    {"OnderhoudArtikelgroepen1", "17"},
    {"OnderhoudArtikelen1", "17"},
    {"AfdrukkenArtikelgroepen1", "179"},
    {"AfdrukkenArtikelen1", "179"},
    {"Bedrijfsconstanten1", "238659"},
    {"Artikelgroepen1", "238659"},
    {"Artikelen1", "238659"},
    {"NZIkodes1", "2389"},
    {"Magazijnkodes1", "2389"},
    {"Routes1", "2389"},
    {"Assortiment1", "2389"},
    {"Verzendadressen1", "23859"},
    {"Prijsafspraken1", "23859"},
    {"PrijsafsprakenPerdebiteurperartikel1", "23859"},
    {"PrijsafsprakenPerdebiteurperartikelgroep1", "23859"},
    {"Leveringsvoorwaarden1", "5"},
    {"Urensoorten1", "5"},
    {"Werknemers1", "5"},
    {"Invoerenfaktuurregels1", "17"},
    {"Afdrukkenfakturen1", "17"},
    {"Afdrukkenfaktuurregister1", "17"},
    {"Omzetstatistieken1", "17"},
    {"Invoerenoffertes1", "5"},
    {"Invoerenorders1", "238659"},
    {"OrdersFacturenSep1", "9"},
    {"OrdersFacturen1", "9"},
    {"OrdersFacturenSep2", "9"},
    {"Pakbonnen1", "2359"},
    {"Routelijsten1", "2369"},
    {"Fakturen1", "238659"},
    {"OmzetPerdebiteurperartikelgroep1", "238659"},
    {"OmzetPerdebiteurperartikel1", "238659"},
    {"OmzetPerartikelperdebiteur1", "238659"},
    {"OmzetMargeoverzicht1", "238659"},
    {"OmzetPerartikel1", "238659"},
    {"UrenSep1", "5"},
    {"UrenInvoeren1", "5"},
    {"UrenRaadplegen1", "5"},
    {"Invoerenvoorraadcorrecties1", "9"},
    {"Raadplegenvoorraad1", "9"},
    {"Voorraadoverzicht1", "9"},
    {"Voorraadwaardeoverzicht1", "9"},
    {"Afdrukkenstatistiekenperzending1", "17"},
    {"Onderhoudzendingen1", "17"},
    {"Opschonenhistorischegegevens1", "17"},
    {"Aanpassennummering1", "17"},
    {"DiversenBedrijfsconstanten1", "17"},
    {"Onderhoudslotregelfaktuur1", "165"},
    {"Onderhoudtekstregels1", "1"},
    {"Afdrukkenbestellijstdebiteuren1", "238659"},
    {"Afdrukkenbestellijstcrediteuren1", "238659"},
    {"Opschonenhistorischegegevens2", "238659"},
    {"PrijslijstMerknaam1", "238659"},
    {"PrijslijstArtikelgroep1", "238659"},
    {"Aanpassennummering2", "238659"},
    {"Afdrukkenonderhandenwerk1", "5"},
    {"Afdrukkenoverzichtspaarpunten1", "2"},
    {"AanmakenomzetbestandFrendel1", "2"},
};

// Every code of the installation, some that are not one, and a blank that the exact
// comparison does not forgive.
const char* const Codes[] = {"", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "A", "10", " 1"};

bool listed(const char* variants, const QString& code)
{
    // The size check is needed because QString::contains() is true for an empty string, which
    // would list the empty code everywhere. It also keeps a code of two characters from matching
    // as a piece of the list.
    return code.size() == 1 && QString::fromLatin1(variants).contains(code);
}

} // namespace

TEST(MenuSetup, InvoicingItemsFollowTheVariantTable)
{
    for (const char* code : Codes) {
        // Activation must not change the outcome for these codes, so the same table is checked
        // with and without it.
        for (const bool activated : {false, true}) {
            MenuSetup setup;
            // The second argument is the switch for the Corvix import, which is off here; it has
            // its own test.
            setup.apply(QString::fromLatin1(code), false);
            if (activated)
                setup.activate();
            for (const Row& row : InvoicingTable) {
                // seen() returns true for an unknown name, so a misspelt row has to stop the test
                // here.
                ASSERT_NE(findMenuItem(row.item), nullptr) << row.item;
                EXPECT_EQ(seen(setup, row.item), listed(row.variants, QString::fromLatin1(code)))
                    << "variant \"" << code << "\", item " << row.item
                    << (activated ? " after activation" : "");
            }
        }
    }
}

TEST(MenuSetup, MenusOutsideInvoicingStayForEveryVariant)
{
    // Runs over the codes that are no variant as well: hiding the invoicing menu must leave the
    // rest of the tree visible.
    for (const char* code : Codes) {
        MenuSetup setup;
        setup.apply(QString::fromLatin1(code), false);
        for (const char* item : {"Selecteerbedrijf1", "Bedrijfskonstanten1", "Saldibalans1",
                                 "Medewerkers1", "Overzichtaktivapassiva1", "OverRIX1"})
            EXPECT_TRUE(seen(setup, item)) << code << " " << item;
    }
}

TEST(MenuSetup, CorvixImportOnlyWithTheSwitch)
{
    for (const char* code : {"", "1", "9"}) {
        // Two set-ups with the same code, so that the switch is the only difference between them.
        MenuSetup off, on;
        off.apply(QString::fromLatin1(code), false);
        on.apply(QString::fromLatin1(code), true);
        EXPECT_FALSE(seen(off, "InlezenCorvix1")) << code;
        EXPECT_TRUE(seen(on, "InlezenCorvix1")) << code;
        // The neighbouring import item does not depend on the switch.
        EXPECT_TRUE(seen(off, "Importerenvanuitfakturering1")) << code;
    }
    // The import is hidden even before apply() has been called.
    EXPECT_FALSE(MenuSetup().isVisible("InlezenCorvix1"));
}

TEST(MenuSetup, WorkInProgressPrintEnabledOnlyForHostrel)
{
    for (const char* code : Codes) {
        MenuSetup setup;
        setup.apply(QString::fromLatin1(code), false);
        // Enabled is a separate state from visible. The comparison gives true for "5" alone, so
        // the item must be disabled under the other codes even though it is hidden there anyway.
        EXPECT_EQ(setup.isEnabled("Afdrukkenonderhandenwerk1"), QString::fromLatin1(code) == "5")
            << code;
    }
}

TEST(MenuSetup, SlotregelMenuVisibleByVariant)
{
    struct Case {
        const char* code;
        bool before; // SlotregelMenuVisible before the set-up
        bool after;
    };
    // Codes 1, 5 and 6 switch the flag on and 7 switches it off, whatever it was before. The
    // remaining rows start from both values to show that it is kept.
    const Case cases[] = {
        {"1", false, true},
        {"7", true, false},
        {"6", false, true},
        {"5", false, true},
        // The other variants leave it as it was.
        {"2", false, false},
        {"2", true, true},
        {"9", true, true},
        {"", true, true},
        {"4", false, false},
    };
    for (const Case& c : cases) {
        MenuSetup setup;
        // Must come before apply(), which either overwrites this value or keeps it, depending on
        // the code.
        setup.setSlotregelMenuVisible(c.before);
        setup.apply(QString::fromLatin1(c.code), false);
        EXPECT_EQ(setup.slotregelMenuVisible(), c.after) << c.code << " " << c.before;
        // Asks for the item alone and not through seen(): under the empty code the invoicing menu
        // is hidden, yet the item's own state still follows the flag.
        EXPECT_EQ(setup.isVisible("Onderhoudslotregelfaktuur1"), c.after) << c.code;
    }
    // The flag starts as false, and variant 2 leaves it so. Setting it after apply() still takes
    // effect, which shows the item under a code that the invoicing table does not list for it.
    MenuSetup setup;
    EXPECT_FALSE(setup.slotregelMenuVisible());
    setup.apply("2", false);
    setup.setSlotregelMenuVisible(true);
    EXPECT_TRUE(seen(setup, "Onderhoudslotregelfaktuur1"));
}

TEST(MenuSetup, ActivationRenamesShippingCodesForOrmvale)
{
    struct Case {
        const char* code;
        const char* caption;
    };
    // The activation compares the code without its blanks, the set-up exactly.
    const Case cases[] = {
        {"9", "Ver&zendCodes"}, {" 9 ", "Ver&zendCodes"}, {"2", "&NZI kodes"}, {"", "&NZI kodes"}};
    for (const Case& c : cases) {
        MenuSetup setup;
        setup.apply(QString::fromLatin1(c.code), false);
        // The second argument is the caption from the menu tree, which comes back as long as there
        // is no other one. apply() by itself renames nothing, not even for "9".
        EXPECT_EQ(setup.caption("NZIkodes1", "&NZI kodes"), "&NZI kodes") << c.code;
        setup.activate();
        EXPECT_EQ(setup.caption("NZIkodes1", "&NZI kodes"), QString::fromLatin1(c.caption))
            << c.code;
    }
    // With " 9" the two comparisons part ways: apply() sees no known variant and hides the
    // separators, while activate() ignores the blank and shows them.
    MenuSetup blank;
    blank.apply(" 9", false);
    EXPECT_FALSE(blank.isVisible("OrdersFacturenSep1"));
    blank.activate();
    EXPECT_TRUE(blank.isVisible("OrdersFacturenSep1"));
    EXPECT_TRUE(blank.isVisible("OrdersFacturenSep2"));
    EXPECT_FALSE(seen(blank, "OrdersFacturenSep1")); // the invoicing menu itself stays hidden
}

TEST(MenuSetup, ActivationShowsHoursForHostrel)
{
    const char* hours[] = {"Uren1", "UrenSep1", "Urensoorten1", "Werknemers1"};
    MenuSetup blank;
    // The trailing blank makes apply() miss the code, so that whatever becomes visible afterwards
    // is the work of activate() alone.
    blank.apply("5 ", false);
    for (const char* item : hours)
        EXPECT_FALSE(blank.isVisible(item)) << item;
    blank.activate();
    for (const char* item : hours)
        EXPECT_TRUE(blank.isVisible(item)) << item;

    // Counterpart with another order variant: activation must not show the hours items there.
    MenuSetup other;
    other.apply("6", false);
    other.activate();
    for (const char* item : hours)
        EXPECT_FALSE(other.isVisible(item)) << item;
}

TEST(MenuTree, NamesAreUniqueAndParentsComeFirst)
{
    // Holds the names met so far in tree order, which serves both checks: a name already in it is
    // a duplicate, and a parent not yet in it comes too late. Code that builds the menu in one
    // pass can then rely on the parent being there.
    QStringList names;
    for (const MenuItemDef& d : menuTree()) {
        const QString name = QString::fromUtf8(d.name);
        EXPECT_FALSE(names.contains(name)) << d.name;
        if (d.parent) {
            EXPECT_TRUE(names.contains(QString::fromLatin1(d.parent))) << d.name;
            EXPECT_EQ(findMenuItem(d.parent)->kind, MenuKind::Menu) << d.name;
        }
        // Added only after the checks, so an item cannot pass as its own parent.
        names << name;
    }
    // Each item that the set-up controls must exist in the tree, otherwise a misspelt name would
    // go unnoticed.
    for (const QString& item : MenuSetup::controlledItems())
        EXPECT_TRUE(names.contains(item)) << item.toStdString();
}

// --- Activation of the main window ------------------------------------------------------

TEST(MainWindowActivation, CompanyDialogOnStartAndReturnFromModelessWindow)
{
    // M: the main window becomes active; D: a modal dialog; W: a window shown without
    // being modal (a preview); A: another application; C: the active window closes and
    // no window is active for a moment. Expected per M: activation and company dialog.
    struct Case {
        const char* steps;
        bool overslaan;
        const char* expected; // per M: "1" dialog, "a" activation without dialog, "0" nothing
    };
    // After the first activation, the dialog returns only if the last step before M, leaving out
    // C, was W. In "MWDM" the modal dialog came last, so the second M gives 0; in "MWDWM" a new W
    // follows it and gives 1 again. "MWAM" gives 0 because the other application came in between.
    // The first M asks whatever went before it, as "WDCM" shows. With overslaan set, the
    // activation remains but the dialog is dropped.
    const Case cases[] = {
        {"M", false, "1"},
        {"M", true, "a"},
        {"MDM", false, "10"},
        {"MDCM", false, "10"},
        {"MWM", false, "11"},
        {"MWCM", false, "11"},
        {"MWM", true, "aa"},
        {"MAM", false, "10"},
        {"MWAM", false, "10"},
        {"MMM", false, "100"},
        {"MWDWM", false, "11"},
        {"MWDM", false, "10"},
        // The start-up window and a start-up message come before the first activation.
        {"WDCM", false, "1"},
        {"AM", false, "1"},
    };
    for (const Case& c : cases) {
        // A new object per case, because it remembers the steps and whether the first activation
        // has been.
        MainWindowActivation activation;
        QString got;
        for (const char* s = c.steps; *s; ++s) {
            switch (*s) {
            case 'M': {
                const auto r = activation.mainWindowActivated(c.overslaan);
                // The dialog is part of an activation, so it may not be reported without one.
                EXPECT_FALSE(r.companyDialog && !r.activation);
                // The dialog is tested first: activation is true in that case too and would
                // otherwise give "a".
                got += r.companyDialog ? u'1' : r.activation ? u'a' : u'0';
                break;
            }
            case 'D':
                // The argument says whether the other window is modal.
                activation.otherWindowActivated(true);
                break;
            case 'W':
                activation.otherWindowActivated(false);
                break;
            case 'A':
                // False when the focus goes to another application, true when the active window
                // closes. Only the first makes the program forget a modeless window: "MWAM" ends
                // in 0, "MWCM" in 1.
                activation.activeWindowLost(false);
                break;
            case 'C':
                activation.activeWindowLost(true);
                break;
            }
        }
        // Compares the whole sequence, so a dialog too many at a later M fails just like one that
        // stays away.
        EXPECT_EQ(got, QString::fromLatin1(c.expected)) << c.steps << " overslaan " << c.overslaan;
    }
}
