// Journal-entry tables (sales, purchase, memorial, bank, cash, giro) and the payments in transit.
#include "data/tables_p.h"

namespace rix::data::tabledefs
{

namespace
{

const std::initializer_list<const char*> batchKey = {"Dagboekkode", "Boekjaar", "Periode"};

TableDef batchTable(const char* name)
{
    TableDef t;
    t.name = QString::fromUtf8(name);
    t.fields = {integer("Dagboekkode"), integer("Boekjaar"), integer("Periode"),
                text("Afgedrukt", 1)};
    t.primaryKey = keys(batchKey);
    return t;
}

// Sales and purchase differ only in the relation field and the case of the cost-centre fields.
void addInvoiceJournal(const char* batch, const char* booking, const char* lines,
                       const char* relation, const char* costCentre,
                       const char* costCentreDescription)
{
    add(batchTable(batch));

    TableDef b;
    b.name = QString::fromUtf8(booking);
    b.fields = {integer("Dagboekkode"), integer("Boekjaar"),      integer("Periode"),
                integer("Mutatienr"),   integer(relation),        integer("Faktuurnummer"),
                date("Faktuurdatum"),   text("Omschrijving", 30), number("BedragV"),
                number("BedragNL"),     integer("BetConKode"),    integer("ValutaKode"),
                number("Valutakoers"),  number("ValutaPer"),      integer("Status")};
    b.primaryKey = keys({"Dagboekkode", "Boekjaar", "Periode", "Mutatienr"});
    // Entry warns about an invoice number that is already booked, in any journal period.
    b.indexes = {index("FaktuurnummerIndex", {"Faktuurnummer"})};
    add(b);

    TableDef l;
    l.name = QString::fromUtf8(lines);
    l.fields = {integer("Dagboekkode"), integer("Boekjaar"),      integer("Periode"),
                integer("Mutatienr"),   integer("Mutatievolgnr"), text("RekeningNummer", 8),
                text("Rekoms", 30),     text("Omschrijving", 30), number("BedragV"),
                number("BedragNL"),     number("Aantal"),         integer("BTWKode"),
                number("BTWBedrag"),    integer(costCentre),      text(costCentreDescription, 40),
                integer("Status")};
    l.primaryKey = keys({"Dagboekkode", "Boekjaar", "Periode", "Mutatienr", "Mutatievolgnr"});
    add(l);
}

void addStatementJournal(const char* period, const char* statement, const char* lines)
{
    add(batchTable(period));

    TableDef s;
    s.name = QString::fromUtf8(statement);
    s.fields = {integer("Dagboekkode"), integer("Boekjaar"),       integer("Periode"),
                integer("Afschriftnr"), text("Rekeningnummer", 8), integer("Status"),
                money("BeginSaldo"),    money("EindSaldo")};
    s.primaryKey = keys({"Dagboekkode", "Boekjaar", "Periode", "Afschriftnr"});
    add(s);

    TableDef l;
    l.name = QString::fromUtf8(lines);
    l.fields = {integer("Dagboekkode"),
                integer("Boekjaar"),
                integer("Periode"),
                integer("Afschriftnr"),
                integer("Afschriftvolgnr"),
                date("Datum"),
                text("DatumTemp", 10),
                text("Rekeningnummer", 8),
                logical("WelTegenrekening"),
                integer("Debnr"),
                integer("Crednr"),
                integer("Faktnr"),
                number("Koers"),
                number("Per"),
                integer("BtwKode"),
                money("BtwBedrag"),
                money("OntvangstV"),
                money("UitGaveV"),
                money("Ontvangst"),
                money("Uitgave"),
                integer("Kostenplaats"),
                text("KostenplaatsOms", 40),
                integer("Kostendrager"),
                text("Omschrijving", 40),
                integer("AfbKode"),
                integer("Status")};
    l.primaryKey = keys({"Dagboekkode", "Boekjaar", "Periode", "Afschriftnr", "Afschriftvolgnr"});
    add(l);
}

} // namespace

void registerEntryTables()
{
    addInvoiceJournal("vrkphfd", "vrkpboek", "vrkpbkrg", "Debiteurnummer", "KostenPlaats",
                      "KostenPlaatsOms");
    addInvoiceJournal("inkphfd", "inkpboek", "inkpbkrg", "Crediteurnummer", "Kostenplaats",
                      "KostenplaatsOms");

    add(batchTable("Memhfd"));
    {
        TableDef b;
        b.name = QStringLiteral("Memboek");
        b.fields = {integer("Dagboekkode"), integer("Boekjaar"),       integer("Periode"),
                    integer("Afschriftnr"), text("Rekeningnummer", 8), integer("Status")};
        b.primaryKey = keys({"Dagboekkode", "Boekjaar", "Periode", "Afschriftnr"});
        add(b);
    }
    {
        TableDef l;
        l.name = QStringLiteral("Memrg");
        l.fields = {integer("Dagboekkode"),
                    integer("Boekjaar"),
                    integer("Periode"),
                    integer("Afschriftnr"),
                    integer("Afschriftvolgnr"),
                    date("Datum"),
                    text("Rekeningnummer", 8),
                    integer("Debnr"),
                    integer("Crednr"),
                    integer("Faktnr"),
                    number("Koers"),
                    integer("BtwKode"),
                    number("Debet"),
                    number("Credit"),
                    number("BtwBedrag"),
                    integer("Kostenplaats"),
                    integer("Kostendrager"),
                    text("Omschrijving", 40),
                    integer("AfbKode"),
                    integer("Status"),
                    logical("WelTegenrekening"),
                    text("DatumTemp", 10),
                    text("KostenplaatsOms", 40),
                    number("Per"),
                    number("DebetV"),
                    number("CreditV"),
                    number("AANTAL")};
        l.primaryKey =
            keys({"Dagboekkode", "Boekjaar", "Periode", "Afschriftnr", "Afschriftvolgnr"});
        add(l);
    }

    addStatementJournal("bnkhfd", "bnkboek", "bnkbkrg");
    addStatementJournal("kashfd", "Kasboek", "kasrg");
    addStatementJournal("Girohfd", "Giroboek", "Girorg");

    const auto lineKey = {"Dagboekkode", "Boekjaar", "Periode", "Afschriftnr", "Afschriftvolgnr"};
    {
        TableDef t;
        t.name = QStringLiteral("BowDeb");
        t.fields = {integer("Dagboekkode"), integer("Boekjaar"),        integer("Periode"),
                    integer("Afschriftnr"), integer("Afschriftvolgnr"), integer("DmDebnr"),
                    integer("DmFaktnr"),    number("DmBedr"),           number("DmValBedr")};
        t.primaryKey = keys(lineKey);
        t.indexes << index("FakDeb_index", {"DmFaktnr", "DmDebnr"});
        add(t);
    }
    {
        TableDef t;
        t.name = QStringLiteral("BowCred");
        t.fields = {integer("Dagboekkode"), integer("Boekjaar"),        integer("Periode"),
                    integer("Afschriftnr"), integer("Afschriftvolgnr"), integer("CmCrednr"),
                    integer("CmFaktnr"),    number("CmBedr"),           number("CmValBedr")};
        t.primaryKey = keys(lineKey);
        t.indexes << index("FakCred_index", {"CmFaktnr", "CmCrednr"})
                  << index("CredFak_Index", {"CmCrednr", "CmFaktnr"});
        add(t);
    }
}

} // namespace rix::data::tabledefs
