// Open items of debtors and creditors, and the creditor payment runs.
#include "data/tables_p.h"

namespace rix::data::tabledefs
{

// Debop and Credop hold one row per relation and invoice; BatchHfd and BatchRgl hold a payment run
// and its lines.
void registerOpenItemTables()
{
    {
        TableDef t;
        t.name = QStringLiteral("Debop");
        // The invoiced and the paid amount exist twice, DmBedr beside DmValBedr and DmBetBedr
        // beside DmValBetBedr. Code that books a payment on one has to carry the other along, or
        // the two balances drift apart.
        t.fields = {
            intField("DmDebnr"),        intField("DmFaktnr"),    dateField("DmFaktdat"),
            textField("DmOmschr", 30),  floatField("DmBedr"),    floatField("DmBetBedr"),
            dateField("DmDatLBet"),     intField("DmBtwKode"),   floatField("DmBTW"),
            smallIntField("DmValKode"), floatField("DmValBedr"), floatField("DmValKoers"),
            floatField("DmValBetBedr"), floatField("DmValPer"),  intField("Status"),
            textField("StatusOms", 60), intField("Batchnummer"), floatField("DmbetOnderweg")};
        t.primaryKey = QStringList({"DmDebnr", "DmFaktnr"});
        // An invoice number has one open item, whatever the debtor: looked up on it alone.
        t.indexes = {IndexDef{"FaktnrIndex", {"DmFaktnr"}}};
        add(t);
    }
    {
        TableDef t;
        t.name = QStringLiteral("Credop");
        // The Cm names mirror the Dm names of Debop, but the order differs after CmValPer and
        // CmTbKode has no counterpart there. Match the two tables by name, not by position.
        t.fields = {
            intField("CmCrednr"),        intField("CmFaktnr"),    dateField("CmFaktdat"),
            textField("CmOmschr", 30),   floatField("CmBedr"),    floatField("CmBetBedr"),
            dateField("CmDatLBet"),      intField("CmBtwKode"),   floatField("CmBTW"),
            smallIntField("CmValKode"),  floatField("CmValBedr"), floatField("CmValKoers"),
            floatField("CmValBetBedr"),  floatField("CmValPer"),  intField("CmTbKode"),
            floatField("CmBetOnderweg"), intField("Status"),      textField("StatusOms", 60),
            intField("Batchnummer")};
        t.primaryKey = QStringList({"CmCrednr", "CmFaktnr"});
        t.indexes = {IndexDef{"FaktnrIndex", {"CmFaktnr"}}};
        add(t);
    }
    // Payment runs: their types follow the same-named fields of the payment proposal.
    {
        TableDef t;
        t.name = QStringLiteral("BatchHfd");
        t.fields = {
            intField("BatchNr"),         dateField("DatumAanmaak"),     textField("StatusOms", 60),
            intField("DgbKodeBankboek"), intField("DgbKodeInkoopboek"), floatField("MaxBedrag"),
            floatField("Totaalbedrag"),  intField("Aantalbet"),         intField("Valutakode")};
        t.primaryKey = QStringList({"BatchNr"});
        add(t);
    }
    {
        TableDef t;
        t.name = QStringLiteral("BatchRgl");
        // Crediteurnr and Factuurnr together correspond to the key of Credop. Bedrag betaling and
        // Valuta betaling contain a space, so SQL has to quote them.
        t.fields = {
            intField("BatchNr"),   intField("BatchVolgnr"),       intField("Crediteurnr"),
            intField("Factuurnr"), intField("DgbKodeBankBoek"),   intField("Boekjaar"),
            intField("Periode"),   floatField("Bedrag betaling"), floatField("Valuta betaling")};
        t.primaryKey = QStringList({"BatchNr", "BatchVolgnr"});
        add(t);
    }
}

} // namespace rix::data::tabledefs
