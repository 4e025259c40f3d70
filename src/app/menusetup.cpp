/*
 * Decides per variant code which menu items are visible, enabled or renamed, and keeps the answers
 * in hashes keyed by item name. The hashes start with the controlled items hidden; apply then
 * fills them from the rule table, and activate adds its changes on top. Because apply writes every
 * rule item again, it has to run before activate, or it would undo the separators and items that
 * activate switched on.
 */
#include "app/menusetup.h"

#include <cstring>

namespace rix::app
{

namespace
{

// The invoicing menu per variant: an item is visible for the variant codes listed beside it.
// Submenus are listed as well, so a menu whose items are all hidden is hidden too.
struct VariantRule {
    const char* item;
    const char* variants;
};

// Each digit is one variant code and their order has no meaning, since listed looks for a single
// character. This list also decides in apply whether there is an invoicing menu, so a new code
// must be added here as well as in the rules.
constexpr const char* AllVariants = "17238659";
constexpr const char* OrderVariants = "238659";

// clang-format off
constexpr VariantRule FaktureringRules[] = {
    {"FaktAlgemeen1", AllVariants},
    {"FaktOnderhoud1", "17"},
    {"OnderhoudArtikelgroepen1", "17"},
    {"OnderhoudArtikelen1", "17"},
    {"FaktAfdrukken1", "179"},
    {"AfdrukkenArtikelgroepen1", "179"},
    {"AfdrukkenArtikelen1", "179"},
    {"Bedrijfsconstanten1", OrderVariants},
    {"Artikelgroepen1", OrderVariants},
    {"Artikelen1", OrderVariants},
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

    {"FaktVerkoop1", AllVariants},
    {"Invoerenfaktuurregels1", "17"},
    {"Afdrukkenfakturen1", "17"},
    {"Afdrukkenfaktuurregister1", "17"},
    {"Omzetstatistieken1", "17"},
    {"Invoerenoffertes1", "5"},
    {"Invoerenorders1", OrderVariants},
    {"OrdersFacturenSep1", "9"},
    {"OrdersFacturen1", "9"},
    {"OrdersFacturenSep2", "9"},
    {"FaktVerkoopAfdrukken1", OrderVariants},
    {"Pakbonnen1", "2359"},
    {"Routelijsten1", "2369"},
    {"Fakturen1", OrderVariants},
    {"FaktOmzetstatistieken1", OrderVariants},
    {"OmzetPerdebiteurperartikelgroep1", OrderVariants},
    {"OmzetPerdebiteurperartikel1", OrderVariants},
    {"OmzetPerartikelperdebiteur1", OrderVariants},
    {"OmzetMargeoverzicht1", OrderVariants},
    {"OmzetPerartikel1", OrderVariants},

    {"UrenSep1", "5"},
    {"Uren1", "5"},
    {"UrenInvoeren1", "5"},
    {"UrenRaadplegen1", "5"},
    {"Voorraad1", "9"},
    {"Invoerenvoorraadcorrecties1", "9"},
    {"Raadplegenvoorraad1", "9"},
    {"Voorraadoverzicht1", "9"},
    {"Voorraadwaardeoverzicht1", "9"},

    {"FaktDiversen1", AllVariants},
    {"Afdrukkenstatistiekenperzending1", "17"},
    {"Onderhoudzendingen1", "17"},
    {"Opschonenhistorischegegevens1", "17"},
    {"Aanpassennummering1", "17"},
    {"DiversenBedrijfsconstanten1", "17"},
    {"Onderhoudtekstregels1", "1"},
    {"Afdrukkenbestellijstdebiteuren1", OrderVariants},
    {"Afdrukkenbestellijstcrediteuren1", OrderVariants},
    {"Opschonenhistorischegegevens2", OrderVariants},
    {"Prijslijst1", OrderVariants},
    {"PrijslijstMerknaam1", OrderVariants},
    {"PrijslijstArtikelgroep1", OrderVariants},
    {"Aanpassennummering2", OrderVariants},
    {"Afdrukkenonderhandenwerk1", "5"},
    {"Afdrukkenoverzichtspaarpunten1", "2"},
    {"AanmakenomzetbestandFrendel1", "2"},
};
// clang-format on

const QString Fakturering = QStringLiteral("Fakturering1");
const QString InlezenCorvix = QStringLiteral("InlezenCorvix1");
const QString Slotregel = QStringLiteral("Onderhoudslotregelfaktuur1");
const QString OnderhandenWerk = QStringLiteral("Afdrukkenonderhandenwerk1");
const QString NZIkodes = QStringLiteral("NZIkodes1");

bool listed(const char* variants, const QString& code)
{
    // The length test keeps "17" from counting as a code. A character outside Latin-1 would become
    // a null, which strchr finds at the end of any list, so the limit of 128 is tested first.
    return code.size() == 1 && code.at(0).unicode() < 128 &&
           std::strchr(variants, code.at(0).toLatin1()) != nullptr;
}

} // namespace

QHash<QString, bool> MenuSetup::initialVisible()
{
    // Until the set-up has run: no invoicing menu, no Corvix import, no closing-line item.
    QHash<QString, bool> v;
    // The false entries are needed because isVisible answers true for a name it does not find.
    for (const VariantRule& r : FaktureringRules)
        v.insert(QString::fromLatin1(r.item), false);
    v.insert(Fakturering, false);
    v.insert(InlezenCorvix, false);
    v.insert(Slotregel, false);
    return v;
}

QHash<QString, bool> MenuSetup::initialEnabled()
{
    return {{OnderhandenWerk, false}};
}

QStringList MenuSetup::controlledItems()
{
    // The items that get another caption or enabled state, NZIkodes1 and
    // Afdrukkenonderhandenwerk1, are in the rules and so come along with the loop.
    QStringList items{Fakturering, InlezenCorvix, Slotregel};
    for (const VariantRule& r : FaktureringRules)
        items << QString::fromLatin1(r.item);
    return items;
}

void MenuSetup::apply(const QString& variantKode, bool corvixActief)
{
    variantKode_ = variantKode;
    visible_[InlezenCorvix] = corvixActief;

    // Only the codes of the table have an invoicing menu: empty, "0", "4" and anything else
    // (" 1" with a blank too, the comparison is exact) hide it.
    const bool invoicing = listed(AllVariants, variantKode);
    visible_[Fakturering] = invoicing;
    // For "2", Pakbonnen1 with "2359" is shown and Leveringsvoorwaarden1 with "5" is hidden.
    for (const VariantRule& r : FaktureringRules)
        visible_[QString::fromLatin1(r.item)] = invoicing && listed(r.variants, variantKode);

    // "1", "5" and "6" switch the closing-line item on and "7" switches it off. Any other code
    // keeps the present value, so one set earlier through setSlotregelMenuVisible survives.
    if (variantKode == u"1" || variantKode == u"7")
        slotregel_ = variantKode == u"1";
    else if (variantKode == u"6" || variantKode == u"5")
        slotregel_ = true;
    visible_[Slotregel] = slotregel_;

    enabled_[OnderhandenWerk] = variantKode == u"5";
}

void MenuSetup::activate()
{
    // Trimming makes " 5" count here although apply compares exactly. Uren1 then becomes visible
    // while Fakturering1 above it stays hidden.
    const QString code = variantKode_.trimmed();
    if (code == u"9") {
        captions_[NZIkodes] = QStringLiteral("Ver&zendCodes");
        visible_[QStringLiteral("OrdersFacturenSep1")] = true;
        visible_[QStringLiteral("OrdersFacturenSep2")] = true;
    }
    if (code == u"5") {
        for (const char* item : {"Uren1", "UrenSep1", "Urensoorten1", "Werknemers1"})
            visible_[QString::fromLatin1(item)] = true;
    }
}

void MenuSetup::setSlotregelMenuVisible(bool value)
{
    // Both are set together, because a later apply copies slotregel_ back into visible_.
    slotregel_ = value;
    visible_[Slotregel] = value;
}

} // namespace rix::app
