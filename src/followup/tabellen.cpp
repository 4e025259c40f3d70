// This folder's own tables: the reminder texts and languages, and the payment proposal.
#include "followup/afdaanm_regels.h"
#include "followup/followup.h"
#include "masterdata/masterdata.h"
#include "platform/db/catalogue.h"

#include <mutex>

namespace rix::followup
{

using namespace rix::db;

namespace
{

// Describes this folder's tables to the catalogue: two text tables of the same shape, the captions
// per language, the reminders' work table and the payment proposal. registerTables is the way in;
// it has master data register first and then runs this list once per process. In the tables
// spelled out here, the columns flagged true are the ones named again in the key list, so the two
// have to change together. Other code finds tables and columns by these literal names: the text
// searches open AanMText and AanMSTxt, and the payment dialog looks up proposal columns such as
// "Valuta betaling", space included.
void addTables()
{
    // Opening and closing texts of the reminder letter.
    for (const char* naam : {"AanMText", "AanMSTxt"})
        Catalogue::add({QString::fromLatin1(naam),
                        {intField("TekstKode", true), memoField("Tekst")},
                        {"TekstKode"},
                        {}});

    // The letter's captions per language; TaalKode is a Kode of Talen.
    Catalogue::add({"AanmTL",
                    {textField("TaalKode", 2, true), textField("TaalOmschrijving", 30),
                     textField("RekeningoverzichtText", 40), textField("DebiteurnrText", 30),
                     textField("Aanhef", 60), intField("AanmaningsDefaultkode"),
                     intField("SluitTextDefaultkode"), textField("FaktuurnrText", 20),
                     textField("DatumFaktuurText", 20), textField("BedragText", 20),
                     textField("DeelbetalingText", 20), textField("SaldoText", 20),
                     textField("TotaalText", 20)},
                    {"TaalKode"},
                    {}});

    // The reminders' work table, in the layout of the selection overview.
    Catalogue::add(AanmWerktabel(true));

    // The payment proposal to creditors. A company table, not a work table: the proposal
    // is kept from one run of the selection to the next.
    Catalogue::add({"TempBtrg",
                    {intField("BatchNr", true),
                     intField("BatchVolgnr", true),
                     intField("CrediteurNr"),
                     textField("Crednaam", 100),
                     textField("CredAdres", 100),
                     textField("CredPostKode", 15),
                     textField("CredWoonplaats", 100),
                     intField("CredLandKodeA"),
                     textField("CredLandA", 100),
                     intField("CredPostbus"),
                     textField("CredPostkodePostbus", 15),
                     textField("CredPlaatsPostbus", 100),
                     intField("CredLandKodeB"),
                     textField("CredLandB", 100),
                     textField("CredAutobetalen", 1),
                     intField("CredValutaKode"),
                     textField("CredValuta", 10),
                     floatField("CredKredietLimit"),
                     intField("FactuurNr"),
                     intField("ValutaKodeFactuur"),
                     textField("ValutaFactuur", 10),
                     dateField("FactuurDatum"),
                     intField("CredAantalDagen"),
                     dateField("Vervaldatumfactuur"),
                     floatField("FactuurBedrag"),
                     floatField("FactuurDeelBetalingW"),
                     floatField("FactuurDeelBetalingO"),
                     floatField("FactuurDeelBetalingT"),
                     floatField("FactuurBedragVal"),
                     floatField("FactuurDeelBetalingValW"),
                     floatField("FactuurDeelBetalingValO"),
                     floatField("FactuurDeelBetalingValT"),
                     floatField("FactuurKoers"),
                     floatField("FactuurPer"),
                     textField("Betalingreferentie", 100),
                     textField("Bankrekcred", 100),
                     textField("NaamBankCred", 100),
                     intField("Landkode"),
                     textField("LandBank", 100),
                     textField("PlaatsBank", 100),
                     textField("SwiftAdres", 100),
                     dateField("DatumVerwerking"),
                     logicalField("Verzamelen"),
                     floatField("Valuta betaling"),
                     floatField("Bedrag betaling"),
                     textField("ExtraBetgeg1", 255),
                     textField("ExtraBetGeg2", 255),
                     intField("DgbKodeBankboek"),
                     intField("Periode"),
                     intField("Boekjaar"),
                     intField("AfboekKode"),
                     logicalField("Storneren"),
                     logicalField("Betalen"),
                     intField("DGBKB"),
                     textField("DGBKBOms", 100),
                     textField("DGBKIOms", 100),
                     intField("DGBKI"),
                     textField("Postbanknummer", 15),
                     textField("BuitenlandseBanknummer", 20),
                     textField("BetalingAan", 20)},
                    {"BatchNr", "BatchVolgnr"},
                    {}});
}

} // namespace

// Can be called repeatedly. The master data call stands outside the once-guard, so it is made on
// each call and has returned before this folder's own list is added. The own tables are added on
// the first call alone: a second call goes through master data again and then finds the flag set,
// so AanMText, for example, is not offered to the catalogue twice.
void registerTables()
{
    // The reminders read AanvDebp, which master data defines.
    rix::masterdata::registerTables();
    // Static, so that all calls share one flag for the life of the process. As an ordinary local
    // it would be new on each call and addTables would run every time.
    static std::once_flag once;
    // Callers arriving together on several threads wait here until the one running addTables is
    // done, so none returns while the list is half added. Should addTables throw, the flag stays
    // unset and the next call starts the list again from its first table.
    std::call_once(once, addTables);
}

} // namespace rix::followup
