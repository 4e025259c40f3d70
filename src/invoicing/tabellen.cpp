// The tables of invoicing: orders and invoices with their history and counters, the article
// extensions and code tables, the rows an invoice run leaves for processing and the statistics,
// and the invoicing constants.
#include "invoicing/invoicing.h"
#include "platform/db/catalogue.h"

#include <mutex>

namespace rix::invoicing
{

using namespace rix::db;

// Has external linkage, unlike the builders in the unnamed namespace below, so other code can use
// the same field list. A field added here lands in both facthfd and HFacthfd through orderKop. The
// debtor's name and address, the exchange rates and the VAT percentages have columns of their own
// beside DebiteurNummer and ValutaKode, so an order can hold values that differ from what those
// codes refer to now.
QList<FieldDef> orderKopVelden()
{
    return {intField("Nummer"),
            intField("FactuurNummer"),
            dateField("FactuurDatum"),
            textField("ZoekKodeDebiteur", 6),
            intField("DebiteurNummer"),
            textField("DebiteurNaam", 40),
            textField("DebiteurAdres", 40),
            textField("DebiteurPostKode", 7),
            textField("DebiteurPlaats", 40),
            intField("DebiteurLandKode"),
            textField("DebiteurLandOmsch", 30),
            textField("DebiteurTelefoon", 20),
            textField("VerzendNaam", 40),
            textField("VerzendAdres", 40),
            textField("VerzendPostKode", 7),
            textField("VerzendPlaats", 40),
            intField("VerzendLandKode"),
            textField("VerzendLandOmsch", 30),
            floatField("KortingFactuur"),
            intField("ValutaKode"),
            textField("ValutaOmschrijving", 45),
            textField("ValutaAfkorting", 10),
            floatField("ValutaKoopKoers"),
            floatField("ValutaVerkoopKoers"),
            floatField("ValutaPer"),
            memoField("KopTekst"),
            memoField("TotaalTekst"),
            memoField("SluitTekst"),
            textField("TaalKode", 3),
            floatField("BTWHoog"),
            floatField("BTWLaag"),
            dateField("Afleverdatum"),
            intField("Aflevercondities"),
            intField("VerzendAdresNummer"),
            intField("Status"),
            intField("PakbonNummer"),
            memoField("NZILijst")};
}

namespace
{

// The order header and lines; the history pair has the same fields and indexes, since moving
// an invoice copies it field by field by name.
TableDef orderKop(const QString& naam)
{
    // Nummer alone is the key, so an order number occurs once per table, while the same number may
    // stand in both the current and the history table. leesFacturen reads in FactuurIndex order:
    // debtor 5 with order 12, then debtor 5 with order 30, then debtor 7 with order 3.
    return {naam,
            orderKopVelden(),
            {"Nummer"},
            // FactuurNummer repeats and is written by the run that reads in this order, so the
            // run's order stays debtor and order number.
            {{"DebiteurIndex", {"DebiteurNummer", "Nummer"}},
             {"PakbonNummerIndex", {"PakbonNummer"}},
             {"FactuurIndex", {"DebiteurNummer", "Nummer"}},
             {"AfleverDebIdx", {"Afleverdatum", "DebiteurNummer", "Nummer"}}}};
}

// Article lines and text lines share this table, and IsTekst tells them apart: empty for an
// article line, "T" or "P" for a text line, which gets no amount. Nummer ties a line to its header
// and VolgNummer places it within that order, so the same VolgNummer can recur under another
// Nummer.
TableDef orderRegels(const QString& naam)
{
    // The line amount has no column, because it is computed from three that do: a ValutaPrijs of
    // 2.50, an Aantal of 4 and a KortingsPercentage of 10 give 9.00. A line missing its price or
    // quantity has no amount.
    return {naam,
            {intField("Nummer"), intField("VolgNummer"), intField("ZendingNummer"),
             intField("ArtikelNummer"), textField("ArtikelOmschrijving", 40),
             moneyField("ValutaPrijs"), floatField("Aantal"), floatField("KortingsPercentage"),
             textField("IsTekst", 1), textField("Tekst", 132), textField("BTWKode", 1),
             intField("MagazijnLocatie"), textField("Fabrikant", 30), textField("NZIKode", 15),
             textField("IsEmballage", 1), textField("ArtNrAlpha", 8), floatField("SpaarPunten")},
            {"Nummer", "VolgNummer"},
            {{"PakbonIndex", {"Nummer", "VolgNummer"}}}};
}

// The current and history tables come from the same two builders, which keeps their columns equal.
// The other definitions are locals, so their templateRows are filled in before the add hands them
// over.
void addOrderTables()
{
    Catalogue::add(orderKop("facthfd"));
    Catalogue::add(orderRegels("factrgl"));
    Catalogue::add(orderKop("HFacthfd"));
    Catalogue::add(orderRegels("HFactrgl"));

    // Both counters share one row that starts at 0. There is no key, so the table itself would not
    // refuse a second row.
    TableDef lstNum{"LstNum", {intField("LaatsteFactNr"), intField("LaatsteOrdNr")}, {}, {}};
    lstNum.templateRows = {{{"LaatsteFactNr", 0}, {"LaatsteOrdNr", 0}}};
    Catalogue::add(lstNum);

    // 1, 2, 8 and 9 have their effect in the order entry, the packing slips and the runs.
    TableDef aflCond{
        "AflCond", {intField("Nummer"), textField("Omschrijving", 20)}, {"Nummer"}, {}};
    // The numbers are not consecutive and carry the meaning, so renumbering them would change what
    // existing orders say in Aflevercondities. Descriptions must fit in 20 characters; the longest
    // here, "Contante verkoop", takes 16.
    aflCond.templateRows = {{{"Nummer", 1}, {"Omschrijving", "Bezorgen"}},
                            {{"Nummer", 2}, {"Omschrijving", "Afhalen"}},
                            {{"Nummer", 8}, {"Omschrijving", "Contante verkoop"}},
                            {{"Nummer", 9}, {"Omschrijving", "Geen pakbon"}}};
    Catalogue::add(aflCond);

    // The invoice's printed captions per language.
    const QStringList teksten = {"FactVoor", "DebNr",   "FactNr", "OrderNr",   "Aantal", "Omschr",
                                 "Prijs",    "Korting", "Bedrag", "Subtotaal", "BTW",    "Totaal"};
    // Runs parallel to teksten: position 1 pairs "DebNr" with "Debiteurnummer". A caption added to
    // one list must be added at the same place in the other, since the loop below counts by
    // teksten and would read past the end of a shorter list.
    const QStringList nederlands = {
        "Factuur voor", "Debiteurnummer", "Factuurnummer", "Ordernummer", "Aantal", "Omschrijving",
        "Prijs",        "Korting",        "Bedrag",        "Subtotaal",   "BTW",    "Totaal"};
    // A language is a row and a caption is a column, so a new language needs only a row, while a
    // new caption changes the table. Only the key column is given here; the loop appends the
    // others.
    TableDef factText{"FactText", {textField("Taal", 3)}, {"Taal"}, {}};
    QVariantMap ned{{"Taal", "Ned"}};
    // Each pass adds a column and its Dutch value under the same name, so the template row cannot
    // name a column the table lacks.
    for (qsizetype i = 0; i < teksten.size(); ++i) {
        factText.fields << textField(teksten[i], 30);
        ned.insert(teksten[i], nederlands[i]);
    }
    factText.templateRows = {ned};
    Catalogue::add(factText);
}

// The extension tables have a single code as their key, which allows at most one row per code: an
// article can have one EAN code in ArtEan, and an article group one NZIKode in AanvAgn.
void addArticleTables()
{
    // BTWKode is a class and not a percentage: "L" and "H" are the two VAT classes, and another
    // value means no VAT. The three ledger accounts are text of 8, the same width as
    // Rekeningnummer in DoorbGbr.
    Catalogue::add({"AanvArt",
                    {intField("Kode"),
                     textField("Eenheid", 20),
                     textField("Fabrikant", 30),
                     intField("LeverancierNr"),
                     textField("LeverancierNaam", 40),
                     textField("ArtKodeLev", 15),
                     moneyField("VerkoopPrijs"),
                     moneyField("InkoopPrijs"),
                     moneyField("RetourPrijs"),
                     textField("BTWKode", 1),
                     floatField("SpaarPunten"),
                     textField("ArtKodeEmballage", 15),
                     textField("Korting", 1),
                     textField("BonusDragend", 1),
                     textField("NZIKode", 15),
                     dateField("AktieVan"),
                     dateField("AktieTot"),
                     moneyField("AktiePrijs"),
                     textField("OmzetRek", 8),
                     textField("InkoopRek", 8),
                     textField("VoorraadRek", 8),
                     textField("Aktief", 1),
                     intField("MagazijnLocatie"),
                     textField("IsEmballage", 1),
                     textField("UVOProduct", 1)},
                    {"Kode"},
                    {}});
    Catalogue::add({"ArtEan", {intField("Kode"), textField("EANProdKode", 13)}, {"Kode"}, {}});
    Catalogue::add(
        {"AanvAgn", {textField("ArtGrKode", 10), textField("NZIKode", 15)}, {"ArtGrKode"}, {}});
    Catalogue::add({"Nzi", {textField("Kode", 15), textField("Omschrijving", 40)}, {"Kode"}, {}});
    Catalogue::add({"magz", {intField("Kode"), textField("Omschrijving", 40)}, {"Kode"}, {}});
}

// Routes, assortments, delivery addresses and standard text lines.
void addDebtorTables()
{
    Catalogue::add({"rts", {intField("Kode"), textField("Omschrijving", 40)}, {"Kode"}, {}});
    // The article's description is looked up when shown, not kept.
    Catalogue::add(
        {"assld",
         {intField("DebiteurNummer"), intField("ArtikelKode"), dateField("LaatsteVerkoopDatum")},
         {"DebiteurNummer", "ArtikelKode"},
         {}});
    // VerzendAdresNummer counts within a debtor, so it identifies an address only together with
    // DebiteurNummer. Name, address, postcode and town are as wide as the Verzend columns of the
    // order header, so they fit there uncut.
    Catalogue::add({"verzadr",
                    {intField("DebiteurNummer"), intField("VerzendAdresNummer"),
                     textField("Naam", 40), textField("Adres", 40), textField("Pc", 7),
                     textField("Plaats", 40), textField("Telefoon", 20), textField("Fax", 20),
                     textField("EMail", 20), textField("Kontaktpersoon", 40)},
                    {"DebiteurNummer", "VerzendAdresNummer"},
                    {{"Debiteur", {"DebiteurNummer"}}}});
    // Tekstregel is as wide as Tekst in the order lines, so a standard line fits there whole.
    // TekstIdx gives the lines in order of their text instead of their code.
    Catalogue::add({"tekstrgl",
                    {textField("Kode", 2), textField("Tekstregel", 132)},
                    {"Kode"},
                    {{"TekstIdx", {"Tekstregel"}}}});
}

void addTables()
{
    addOrderTables();
    addArticleTables();
    addDebtorTables();

    // The key allows one row per invoice number and debtor; DebiteurIndex turns the pair round to
    // walk through a debtor's invoices. The name and address are kept in the row itself, next to
    // the debtor number.
    Catalogue::add({"DoorbDeb",
                    {intField("Faktnr"),
                     intField("Debnr"),
                     dateField("FaktDatum"),
                     intField("Periode"),
                     intField("Jaar"),
                     textField("Naam", 40),
                     textField("Adres", 40),
                     textField("Postkode", 7),
                     textField("Woonplaats", 40),
                     moneyField("BedrExclBtw"),
                     moneyField("BtwL"),
                     moneyField("BtwH"),
                     moneyField("BedrInclBtw"),
                     moneyField("BedrVreemdeVal"),
                     intField("ValutaKode"),
                     floatField("Koers"),
                     floatField("KoersPer"),
                     textField("TegenRekening", 8),
                     textField("KodeInk", 1),
                     textField("BankInk", 15),
                     textField("Omschrijving", 40)},
                    {"Faktnr", "Debnr"},
                    {{"DebiteurIndex", {"Debnr", "Faktnr"}}}});
    // Volgnr keeps postings apart that agree in account, date, period and year: two such postings
    // need, for example, 1 and 2, or the second breaks the key. Omschrijving holds 30 characters
    // here against 40 in DoorbDeb, so a text that fits there can be too long here.
    Catalogue::add({"DoorbGbr",
                    {textField("Rekeningnummer", 8), dateField("Faktdatum"), intField("Periode"),
                     intField("Boekjaar"), intField("Volgnr"), textField("Omschrijving", 30),
                     intField("Dagboekkode"), textField("DagboekSoort", 4), moneyField("Bedrag"),
                     intField("Valutakode"), floatField("Valutakoers"), floatField("ValutaPer"),
                     moneyField("BedragV"), textField("Type", 1), floatField("Aantal")},
                    {"Rekeningnummer", "Faktdatum", "Periode", "Boekjaar", "Volgnr"},
                    {}});
    // Holds totals, not separate sales: the key leaves room for one row per debtor, article, year
    // and period. Sales of 4 and 6 pieces within one such combination therefore have to end up as
    // an Aantal of 10 in the same row. ArtIndex finds an article's rows across debtors, which the
    // key cannot do since it starts with the debtor.
    Catalogue::add(
        {"OSDEBAR",
         {intField("Debnr"), intField("BoekJaar"), intField("Periode"), moneyField("Bedrag"),
          floatField("Aantal"), intField("ArtKode"), moneyField("MargeBedrag")},
         {"Debnr", "ArtKode", "BoekJaar", "Periode"},
         {{"ArtIndex", {"ArtKode"}}}});
    // The same kind of totals by article group instead of article, without a margin. The group
    // code is as wide as ArtGrKode in AanvAgn.
    Catalogue::add({"OSDEBAG",
                    {intField("Debnr"), textField("ArtGprKode", 10), intField("BoekJaar"),
                     intField("Periode"), moneyField("Bedrag"), floatField("Aantal")},
                    {"Debnr", "ArtGprKode", "BoekJaar", "Periode"},
                    {}});

    // Everything but the amount is in the key, so a shipment number may return in another year, on
    // the other side of InkoopVerkoop, or with another invoice of the same shipment.
    Catalogue::add({"zending",
                    {intField("Jaartal"), intField("ZendingNr"), textField("InkoopVerkoop", 1),
                     intField("Faktuurnr"), intField("DebnrCrednr"), moneyField("Bedrag")},
                    {"Jaartal", "ZendingNr", "InkoopVerkoop", "Faktuurnr", "DebnrCrednr"},
                    {}});

    // One row, no key. The direct debit also needs the ordering party's name and the file's
    // description, kept per company beside the collecting account; invoices in another
    // language print the company's own VAT number.
    Catalogue::add({"AanvBkn",
                    {floatField("Korting1"), floatField("Korting2"), floatField("Korting3"),
                     textField("RekeningNrInc", 25), textField("IncassoOpdrachtgever", 35),
                     textField("IncassoOmschrijving", 32), textField("BTWNummerEigen", 20)},
                    {},
                    {}});
}

} // namespace

// May be called repeatedly and from several threads: the first call fills the catalogue, and calls
// arriving meanwhile wait until it is done. If addTables throws, the flag stays unset and the next
// call starts again from the first table.
void registerTables()
{
    static std::once_flag once;
    std::call_once(once, addTables);
}

} // namespace rix::invoicing
