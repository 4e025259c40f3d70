// Articles, article groups and the discounts per debtor.
#include "data/tables_p.h"

namespace rix::data::tabledefs
{

// The discounts hang on the debtor in two ways, per article and per article group, each in a table
// of its own.
void registerInvoicingTables()
{
    {
        TableDef t;
        t.name = QStringLiteral("art");
        t.fields = {intField("Kode"),          textField("Omschrijving", 40),
                    textField("Zoekkode", 10), textField("ArtikelGroepKode", 10),
                    textField("BTWKode", 1),   textField("GBRKode", 8),
                    textField("KodeAlpha", 8)};
        t.primaryKey = QStringList({"Kode"});
        // KodeAlpha is a textual way to find an article beside the integer key; Kode remains what
        // identifies the record.
        t.indexes << IndexDef{"KodeAlphaIndex", {"KodeAlpha"}};
        add(t);
    }
    {
        TableDef t;
        t.name = QStringLiteral("artgpn");
        t.fields = {textField("Kode", 10), textField("Omschrijving", 40)};
        t.primaryKey = QStringList({"Kode"});
        add(t);
    }
    {
        TableDef t;
        t.name = QStringLiteral("debkrtar");
        t.fields = {intField("DebiteurNummer"), intField("ArtikelKode"), floatField("Prijs"),
                    floatField("Korting")};
        // One row per debtor and article: debtor 12 can have a price for article 40 and another
        // for article 41, but not two for article 40.
        t.primaryKey = QStringList({"DebiteurNummer", "ArtikelKode"});
        add(t);
    }
    {
        TableDef t;
        t.name = QStringLiteral("debkrtag");
        t.fields = {intField("DebiteurNummer"), textField("ArtikelgroepKode", 6),
                    floatField("Korting")};
        // A group row carries only a discount, no price as in debkrtar.
        t.primaryKey = QStringList({"DebiteurNummer", "ArtikelgroepKode"});
        add(t);
    }
}

} // namespace rix::data::tabledefs
