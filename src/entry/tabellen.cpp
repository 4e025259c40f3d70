// Links between booking lines and the receipts of the till product, the till's own receipt
// and category tables (in its folder, never created by this program), and the write-off work
// table.
#include "entry/entry.h"
#include "platform/db/catalogue.h"

#include <mutex>

namespace rix::entry
{

using namespace rix::db;

namespace
{

const QStringList bonSleutel = {"Dagboekkode", "Boekjaar",      "Periode",
                                "Mutatienr",   "Mutatievolgnr", "VolgnrBon"};

// The booking line the link belongs to, its running number and the receipt.
QList<FieldDef> bonRegel()
{
    return {intField("Dagboekkode"), intField("Boekjaar"),      intField("Periode"),
            intField("Mutatienr"),   intField("Mutatievolgnr"), intField("VolgnrBon"),
            intField("Bonnummer")};
}

void addTables()
{
    Catalogue::add({"InvBnVrk",
                    bonRegel() << intField("DebCatKod") << textField("DEbCatOms", 40)
                               << moneyField("DebBedNLW") << moneyField("DebBedNL")
                               << intField("DebBoekstuk") << moneyField("DebValBed")
                               << moneyField("DebValBedW") << intField("Debnr")
                               << intField("ProjectNr") << intField("DebRekNr"),
                    bonSleutel,
                    {}});
    Catalogue::add({"InvBnInk",
                    bonRegel() << intField("CredCatKod") << moneyField("CredBedNLW")
                               << moneyField("CredBedNL") << intField("CredBoekstuk")
                               << textField("CredCatOms", 40) << moneyField("CredValBed")
                               << moneyField("CredValBedW") << intField("ProjectNr")
                               << intField("CredNr") << textField("CredRekNr", 8),
                    bonSleutel,
                    {}});
    Catalogue::add({"InvBnGr",
                    bonRegel() << moneyField("BedragNLWerkelijk") << moneyField("BedragNl")
                               << intField("Boekstuk") << moneyField("ValutaBedrag")
                               << moneyField("ValutaBedragWerkelijk") << intField("CreNr")
                               << intField("ProjectNr") << textField("RekeningNr", 8),
                    bonSleutel,
                    {}});

    // The open items of one relation while a payment is spread over them; ValutaPer carries
    // the currency's unit beside its rate into the statement line.
    TableDef afb{"TmpAfbOp",
                 {logicalField("Selecteren"), intField("Nummer"), textField("Naam", 40),
                  intField("Faktnr"), dateField("Faktdat"), textField("Omschr", 30),
                  moneyField("Faktbedrag"), moneyField("Betaald"), moneyField("Openstaand"),
                  moneyField("Betaling"), smallIntField("Valutakode"),
                  textField("Valuta_afkorting", 10), floatField("Valutakoers"),
                  floatField("ValutaPer")},
                 {"Nummer", "Faktnr"},
                 {IndexDef{"AfbDat_idx", {"Faktdat", "Faktnr"}}}};
    afb.workTable = true;
    Catalogue::add(afb);
    // The till's tables: only the fields the links read and mark.
    TableDef wit{"WiBon",
                 {intField("Bonnummer", true), intField("DebCatKod"), moneyField("DebBedNL"),
                  moneyField("DebValBed"), intField("DebNr"), intField("ProjectNr"),
                  intField("DebRekNr"), moneyField("DebBedNLW"), moneyField("DebValBedW"),
                  intField("DebBoekStuk"), intField("CreCatKod"), moneyField("CreBedNL"),
                  moneyField("CreValBed"), intField("CreNr"), textField("CreRekNr", 8),
                  moneyField("CreBedNLW"), moneyField("CreValBedW"), intField("CreBoekStuk")},
                 {"Bonnummer"},
                 {}};
    TableDef groen{"GrBon",
                   {intField("Bonnummer", true), moneyField("BedragNl"), moneyField("ValutaBedrag"),
                    intField("CreNr"), intField("ProjectNr"), textField("RekeningNr", 8),
                    moneyField("BedragNlWerkelijk"), moneyField("ValutaBedragWerkelijk"),
                    intField("BoekStuk")},
                   {"Bonnummer"},
                   {}};
    TableDef categorie{
        "CTGR", {intField("Kode", true), textField("omschrijving", 40)}, {"Kode"}, {}};
    for (TableDef* t : {&wit, &groen, &categorie}) {
        t->perCompany = false;
        Catalogue::add(*t);
    }
}

} // namespace

void registerTables()
{
    static std::once_flag once;
    std::call_once(once, addTables);
}

} // namespace rix::entry
