// Journal-entry tables (sales, purchase, memorial, bank, cash, giro) and the payments in transit.
#include "data/tables_p.h"

namespace rix::data::tabledefs
{

namespace
{

// The booking and statement keys below start with these same three fields, so the bookings of a
// batch are found through this prefix.
const QStringList batchKey = {"Dagboekkode", "Boekjaar", "Periode"};

// The batch layout is the same for all six entry kinds, only the table name varies. One row stands
// for one journal in one period: journal 3 with periods 1 and 2 of a year gives two rows.
TableDef batchTable(const char* name)
{
    TableDef t;
    t.name = QString::fromUtf8(name);
    t.fields = {intField("Dagboekkode"), intField("Boekjaar"), intField("Periode"),
                textField("Afgedrukt", 1)};
    t.primaryKey = batchKey;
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
    // The relation field has its own name per journal, Debiteurnummer for sales and
    // Crediteurnummer for purchase, so code that serves both has to choose the field name by
    // journal kind.
    b.fields = {intField("Dagboekkode"),   intField("Boekjaar"),
                intField("Periode"),       intField("Mutatienr"),
                intField(relation),        intField("Faktuurnummer"),
                dateField("Faktuurdatum"), textField("Omschrijving", 30),
                floatField("BedragV"),     floatField("BedragNL"),
                intField("BetConKode"),    intField("ValutaKode"),
                floatField("Valutakoers"), floatField("ValutaPer"),
                intField("Status")};
    // Mutatienr is unique only within its journal, year and period: booking 5 may exist in period
    // 1 and again in period 2, so a lookup needs all four values.
    b.primaryKey = QStringList({"Dagboekkode", "Boekjaar", "Periode", "Mutatienr"});
    // Entry warns about an invoice number that is already booked, in any journal period.
    // processing's clean-up selects the processed bookings (status 20) through StatusIndex
    b.indexes = {IndexDef{"FaktuurnummerIndex", {"Faktuurnummer"}},
                 IndexDef{"StatusIndex", {"Status"}}};
    add(b);

    TableDef l;
    l.name = QString::fromUtf8(lines);
    l.fields = {intField("Dagboekkode"),
                intField("Boekjaar"),
                intField("Periode"),
                intField("Mutatienr"),
                intField("Mutatievolgnr"),
                textField("RekeningNummer", 8),
                textField("Rekoms", 30),
                textField("Omschrijving", 30),
                floatField("BedragV"),
                floatField("BedragNL"),
                floatField("Aantal"),
                intField("BTWKode"),
                floatField("BTWBedrag"),
                intField(costCentre),
                textField(costCentreDescription, 40),
                intField("Status")};
    // The booking's four key fields come first, so its lines lie together in key order and
    // Mutatievolgnr orders them within the booking.
    l.primaryKey =
        QStringList({"Dagboekkode", "Boekjaar", "Periode", "Mutatienr", "Mutatievolgnr"});
    add(l);
}

// Bank, cash and giro share one layout and differ only in their table names. Each gets a batch
// table, a statement table with opening and closing balance, and a line table.
void addStatementJournal(const char* period, const char* statement, const char* lines)
{
    add(batchTable(period));

    TableDef s;
    s.name = QString::fromUtf8(statement);
    s.fields = {intField("Dagboekkode"),  intField("Boekjaar"),           intField("Periode"),
                intField("Afschriftnr"),  textField("Rekeningnummer", 8), intField("Status"),
                moneyField("BeginSaldo"), moneyField("EindSaldo")};
    s.primaryKey = QStringList({"Dagboekkode", "Boekjaar", "Periode", "Afschriftnr"});
    add(s);

    TableDef l;
    l.name = QString::fromUtf8(lines);
    // Koers and Per are stored on the line itself, so a later change of the valuta record leaves
    // entered lines as they were. DatumTemp is a text field beside the real date in Datum.
    l.fields = {intField("Dagboekkode"),
                intField("Boekjaar"),
                intField("Periode"),
                intField("Afschriftnr"),
                intField("Afschriftvolgnr"),
                dateField("Datum"),
                textField("DatumTemp", 10),
                textField("Rekeningnummer", 8),
                logicalField("WelTegenrekening"),
                intField("Debnr"),
                intField("Crednr"),
                intField("Faktnr"),
                floatField("Koers"),
                floatField("Per"),
                intField("BtwKode"),
                moneyField("BtwBedrag"),
                moneyField("OntvangstV"),
                moneyField("UitGaveV"),
                moneyField("Ontvangst"),
                moneyField("Uitgave"),
                intField("Kostenplaats"),
                textField("KostenplaatsOms", 40),
                intField("Kostendrager"),
                textField("Omschrijving", 40),
                intField("AfbKode"),
                intField("Status")};
    // Afschriftvolgnr is part of the key, so renumbering lines changes their keys; rows in BowDeb
    // and BowCred that belong to those lines have to move along.
    l.primaryKey =
        QStringList({"Dagboekkode", "Boekjaar", "Periode", "Afschriftnr", "Afschriftvolgnr"});
    add(l);
}

} // namespace

// Sales and purchase go through one builder and bank, cash and giro through another; the memorial
// is spelled out because its layout fits neither.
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
        // Unlike a bank, cash or giro statement, the memorial booking has no opening or closing
        // balance.
        b.fields = {intField("Dagboekkode"), intField("Boekjaar"),           intField("Periode"),
                    intField("Afschriftnr"), textField("Rekeningnummer", 8), intField("Status")};
        b.primaryKey = QStringList({"Dagboekkode", "Boekjaar", "Periode", "Afschriftnr"});
        add(b);
    }
    {
        TableDef l;
        l.name = QStringLiteral("Memrg");
        // Amounts are named Debet and Credit here, with DebetV and CreditV, where statement lines
        // have Ontvangst and Uitgave. Code that serves both has to pick the field name per side,
        // and AANTAL exists only on the memorial line.
        l.fields = {intField("Dagboekkode"),
                    intField("Boekjaar"),
                    intField("Periode"),
                    intField("Afschriftnr"),
                    intField("Afschriftvolgnr"),
                    dateField("Datum"),
                    textField("Rekeningnummer", 8),
                    intField("Debnr"),
                    intField("Crednr"),
                    intField("Faktnr"),
                    floatField("Koers"),
                    intField("BtwKode"),
                    floatField("Debet"),
                    floatField("Credit"),
                    floatField("BtwBedrag"),
                    intField("Kostenplaats"),
                    intField("Kostendrager"),
                    textField("Omschrijving", 40),
                    intField("AfbKode"),
                    intField("Status"),
                    logicalField("WelTegenrekening"),
                    textField("DatumTemp", 10),
                    textField("KostenplaatsOms", 40),
                    floatField("Per"),
                    floatField("DebetV"),
                    floatField("CreditV"),
                    floatField("AANTAL")};
        l.primaryKey =
            QStringList({"Dagboekkode", "Boekjaar", "Periode", "Afschriftnr", "Afschriftvolgnr"});
        add(l);
    }

    addStatementJournal("bnkhfd", "bnkboek", "bnkbkrg");
    addStatementJournal("kashfd", "Kasboek", "kasrg");
    addStatementJournal("Girohfd", "Giroboek", "Girorg");

    // Equal to the key of a memorial or statement line, so one line has at most one row in each
    // in-transit table. Dagboekkode leads it, which lets lines of different journals share the two
    // tables.
    const QStringList lineKey = {"Dagboekkode", "Boekjaar", "Periode", "Afschriftnr",
                                 "Afschriftvolgnr"};
    {
        TableDef t;
        t.name = QStringLiteral("BowDeb");
        t.fields = {intField("Dagboekkode"), intField("Boekjaar"),        intField("Periode"),
                    intField("Afschriftnr"), intField("Afschriftvolgnr"), intField("DmDebnr"),
                    intField("DmFaktnr"),    floatField("DmBedr"),        floatField("DmValBedr")};
        t.primaryKey = lineKey;
        // Several lines may pay the same invoice, so invoice and debtor are indexed and not made
        // the key.
        t.indexes << IndexDef{"FakDeb_index", {"DmFaktnr", "DmDebnr"}};
        add(t);
    }
    {
        TableDef t;
        t.name = QStringLiteral("BowCred");
        t.fields = {intField("Dagboekkode"), intField("Boekjaar"),        intField("Periode"),
                    intField("Afschriftnr"), intField("Afschriftvolgnr"), intField("CmCrednr"),
                    intField("CmFaktnr"),    floatField("CmBedr"),        floatField("CmValBedr")};
        t.primaryKey = lineKey;
        // A composite index serves searches on its leading field: the first one helps a search by
        // invoice, the second a search by creditor.
        t.indexes << IndexDef{"FakCred_index", {"CmFaktnr", "CmCrednr"}}
                  << IndexDef{"CredFak_Index", {"CmCrednr", "CmFaktnr"}};
        add(t);
    }
}

} // namespace rix::data::tabledefs
