// Open items of debtors and creditors, and the creditor payment runs.
#include "data/tables_p.h"

namespace rix::data::tabledefs
{

void registerOpenItemTables()
{
    {
        TableDef t;
        t.name = QStringLiteral("Debop");
        t.fields = {integer("DmDebnr"),     integer("DmFaktnr"),    date("DmFaktdat"),
                    text("DmOmschr", 30),   number("DmBedr"),       number("DmBetBedr"),
                    date("DmDatLBet"),      integer("DmBtwKode"),   number("DmBTW"),
                    smallint("DmValKode"),  number("DmValBedr"),    number("DmValKoers"),
                    number("DmValBetBedr"), number("DmValPer"),     integer("Status"),
                    text("StatusOms", 60),  integer("Batchnummer"), number("DmbetOnderweg")};
        t.primaryKey = keys({"DmDebnr", "DmFaktnr"});
        // An invoice number has one open item, whatever the debtor: looked up on it alone.
        t.indexes = {index("FaktnrIndex", {"DmFaktnr"})};
        add(t);
    }
    {
        TableDef t;
        t.name = QStringLiteral("Credop");
        t.fields = {integer("CmCrednr"),     integer("CmFaktnr"),  date("CmFaktdat"),
                    text("CmOmschr", 30),    number("CmBedr"),     number("CmBetBedr"),
                    date("CmDatLBet"),       integer("CmBtwKode"), number("CmBTW"),
                    smallint("CmValKode"),   number("CmValBedr"),  number("CmValKoers"),
                    number("CmValBetBedr"),  number("CmValPer"),   integer("CmTbKode"),
                    number("CmBetOnderweg"), integer("Status"),    text("StatusOms", 60),
                    integer("Batchnummer")};
        t.primaryKey = keys({"CmCrednr", "CmFaktnr"});
        t.indexes = {index("FaktnrIndex", {"CmFaktnr"})};
        add(t);
    }
    // Payment runs: their types follow the same-named fields of the payment proposal.
    {
        TableDef t;
        t.name = QStringLiteral("BatchHfd");
        t.fields = {
            integer("BatchNr"),         date("DatumAanmaak"),         text("StatusOms", 60),
            integer("DgbKodeBankboek"), integer("DgbKodeInkoopboek"), number("MaxBedrag"),
            number("Totaalbedrag"),     integer("Aantalbet"),         integer("Valutakode")};
        t.primaryKey = keys({"BatchNr"});
        add(t);
    }
    {
        TableDef t;
        t.name = QStringLiteral("BatchRgl");
        t.fields = {integer("BatchNr"),   integer("BatchVolgnr"),     integer("Crediteurnr"),
                    integer("Factuurnr"), integer("DgbKodeBankBoek"), integer("Boekjaar"),
                    integer("Periode"),   number("Bedrag betaling"),  number("Valuta betaling")};
        t.primaryKey = keys({"BatchNr", "BatchVolgnr"});
        add(t);
    }
}

} // namespace rix::data::tabledefs
