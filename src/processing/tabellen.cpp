// The books: ledger mutations, relation history, the history of processed journals, and the
// year-end work table. The open items stay with the data module, which opens them.
#include "platform/db/catalogue.h"
#include "processing/processing.h"

#include <mutex>

namespace rix::processing
{

using namespace rix::db;

namespace
{

// gmmut and the year-end work table share these fields and their key; Volgnr keeps the key
// unique when one account gets two rows of one document on one date.
QList<FieldDef> mutatieVelden(bool metValuta)
{
    QList<FieldDef> f = {textField("Rekeningnummer", 8),
                         dateField("Boekstukdatum"),
                         intField("Boekstuknr"),
                         intField("Volgnr"),
                         intField("Dagboekkode"),
                         intField("Boekjaar"),
                         intField("Periode"),
                         moneyField("BedragNL"),
                         textField("Omschrijving", 30),
                         floatField("Aantal")};
    if (metValuta)
        f << intField("BTWKode");
    f << intField("VerdichtingsKode") << intField("Kostenplaats") << intField("Kostendrager")
      << textField("Boeksoort", 10);
    if (metValuta)
        f << intField("Valutakode") << floatField("Valutakoers") << floatField("ValutaPer")
          << moneyField("BedragV");
    f << textField("Type", 1);
    if (metValuta)
        f << logicalField("Afgevinkt");
    return f;
}

const QStringList mutatieSleutel = {"Rekeningnummer", "Boekstukdatum", "Boekstuknr", "Volgnr"};

// Debtor and creditor history differ only in their prefix.
TableDef historie(const QString& naam, const QString& p, const QString& relatie)
{
    return {naam,
            {intField(p + relatie), intField(p + "Faktnr"), intField(p + "VolgNr"),
             dateField(p + "Faktdat"), textField(p + "Omschr", 30), moneyField(p + "Bedr"),
             smallIntField(p + "ValKode"), moneyField(p + "ValBedr"), floatField(p + "ValKoers"),
             floatField(p + "ValPer")},
            {p + relatie, p + "Faktnr", p + "VolgNr"},
            {}};
}

// The history tables have no unique key: one index per order their readers use, by journal
// period and by processing run. Sec_idx is the one the processing runs select while writing.
QList<IndexDef> historieIndexen(const QString& nummer)
{
    // BoekingIndex: a new booking's save looks for its number here without knowing the type
    return {{"Sec_idx", {"Type", "Dagboekkode", "Boekjaar", "Periode", nummer}},
            {"BoekingIndex", {"Dagboekkode", "Boekjaar", "Periode", nummer}},
            {"VerwerkingIndex",
             {"DatumVerwerking", "TijdVerwerking", "Type", "Dagboekkode", "Boekjaar", "Periode",
              nummer}}};
}

QList<IndexDef> regelIndexen(const QString& nummer, const QString& volgnr)
{
    return {{"DagboekIndex", {"Type", "Dagboekkode", "Boekjaar", "Periode", nummer, volgnr}},
            {"VerwerkingIndex",
             {"DatumVerwerking", "TijdVerwerking", "Type", "Dagboekkode", "Boekjaar", "Periode",
              nummer, volgnr}}};
}

void addTables()
{
    Catalogue::add({"gmmut",
                    mutatieVelden(true),
                    mutatieSleutel,
                    // The ledger reports select by year and period, and by cost centre. The
                    // balances sum from SaldoIndex alone, in its order, without reading a row;
                    // readers of whole rows keep the narrow period index, whose rows follow
                    // the table's order within a period.
                    {{"PeriodeIndex", {"Boekjaar", "Periode"}},
                     {"SaldoIndex", {"Boekjaar", "Periode", "Rekeningnummer", "Type", "BedragNL"}},
                     {"KostenplaatsIndex", {"Kostenplaats", "Rekeningnummer"}}}});
    Catalogue::add(historie("DebHist", "Hd", "Debnr"));
    Catalogue::add(historie("CredHist", "Hc", "Crednr"));

    Catalogue::add(
        {"HmHFbkmg",
         {dateField("DatumVerwerking"), timeField("TijdVerwerking"), intField("Boekjaar"),
          intField("Periode"), intField("Dagboekkode"), textField("Rekeningnummer", 8),
          intField("Afschriftnr"), moneyField("BeginSaldo"), moneyField("EindSaldo"),
          textField("Type", 1), intField("Status")},
         {},
         historieIndexen("Afschriftnr")});
    Catalogue::add({"HmRGbkmg",
                    {dateField("DatumVerwerking"),
                     timeField("TijdVerwerking"),
                     textField("Type", 1),
                     intField("Dagboekkode"),
                     intField("Boekjaar"),
                     intField("Periode"),
                     intField("Afschriftnr"),
                     intField("Afschriftvolgnr"),
                     dateField("Datum"),
                     textField("RekeningNummer", 8),
                     intField("Debnr"),
                     intField("Crednr"),
                     intField("Faktnr"),
                     floatField("Koers"),
                     intField("BTWKode"),
                     moneyField("BTWBedrag"),
                     moneyField("Debet"),
                     moneyField("Credit"),
                     moneyField("DebetV"),
                     moneyField("CreditV"),
                     floatField("Aantal"),
                     moneyField("Ontvangst"),
                     moneyField("Uitgave"),
                     moneyField("OntvangstV"),
                     moneyField("UitgaveV"),
                     intField("Kostenplaats"),
                     intField("Kostendrager"),
                     textField("Omschrijving", 40),
                     intField("AfbKode"),
                     intField("Status"),
                     logicalField("WelTegenrekening"),
                     textField("DatumTemp", 10),
                     floatField("Per"),
                     textField("KostenplaatsOms", 40)},
                    {},
                    regelIndexen("Afschriftnr", "Afschriftvolgnr")});

    Catalogue::add({"HmHfVkIk",
                    {dateField("DatumVerwerking"), timeField("TijdVerwerking"),
                     intField("Boekjaar"), intField("Periode"), intField("DagBoekkode"),
                     intField("Debiteurnummer"), intField("Crediteurnummer"),
                     intField("Faktuurnummer"), dateField("Faktuurdatum"), moneyField("BedragV"),
                     intField("Mutatienr"), textField("Type", 1), textField("Omschrijving", 30),
                     moneyField("BedragNL"), intField("ValutaKode"), intField("BetConKode"),
                     floatField("Valutakoers"), floatField("ValutaPer"), intField("Status")},
                    {},
                    historieIndexen("Mutatienr")});
    Catalogue::add(
        {"HmRgVkIk",
         {dateField("DatumVerwerking"), timeField("TijdVerwerking"), textField("Type", 1),
          intField("Dagboekkode"), intField("Boekjaar"), intField("Periode"), intField("Mutatienr"),
          intField("Mutatievolgnr"), textField("RekeningNummer", 8), textField("Rekoms", 30),
          textField("Omschrijving", 30), intField("BTWKode"), moneyField("BTWBedrag"),
          moneyField("BedragNL"), moneyField("BedragV"), floatField("Aantal"), intField("Status"),
          intField("KostenPlaats"), textField("KostenPlaatsOms", 40)},
         {},
         regelIndexen("Mutatienr", "Mutatievolgnr")});

    TableDef tempGbr{"TempGbr", mutatieVelden(false), mutatieSleutel, {}};
    tempGbr.workTable = true;
    Catalogue::add(tempGbr);
}

} // namespace

void registerTables()
{
    static std::once_flag once;
    std::call_once(once, addTables);
}

} // namespace rix::processing
