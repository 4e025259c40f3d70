// Articles, article groups and the discounts per debtor.
#include "data/tables_p.h"

namespace rix::data::tabledefs
{

void registerInvoicingTables()
{
    {
        TableDef t;
        t.name = QStringLiteral("art");
        t.fields = {integer("Kode"),      text("Omschrijving", 40),
                    text("Zoekkode", 10), text("ArtikelGroepKode", 10),
                    text("BTWKode", 1),   text("GBRKode", 8),
                    text("KodeAlpha", 8)};
        t.primaryKey = keys({"Kode"});
        t.indexes << index("KodeAlphaIndex", {"KodeAlpha"});
        add(t);
    }
    {
        TableDef t;
        t.name = QStringLiteral("artgpn");
        t.fields = {text("Kode", 10), text("Omschrijving", 40)};
        t.primaryKey = keys({"Kode"});
        add(t);
    }
    {
        TableDef t;
        t.name = QStringLiteral("debkrtar");
        t.fields = {integer("DebiteurNummer"), integer("ArtikelKode"), number("Prijs"),
                    number("Korting")};
        t.primaryKey = keys({"DebiteurNummer", "ArtikelKode"});
        add(t);
    }
    {
        TableDef t;
        t.name = QStringLiteral("debkrtag");
        t.fields = {integer("DebiteurNummer"), text("ArtikelgroepKode", 6), number("Korting")};
        t.primaryKey = keys({"DebiteurNummer", "ArtikelgroepKode"});
        add(t);
    }
}

} // namespace rix::data::tabledefs
