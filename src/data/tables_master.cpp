// Code tables, ledger accounts, journals, VAT codes, debtors and creditors.
#include "data/tables_p.h"

namespace rix::data::tabledefs
{

namespace
{

// Builds a definition in one expression for tables that need just a field list, a key and perhaps
// indexes; perCompany keeps its default. The debtor and creditor tables are built in steps
// instead, because their field lists are joined from parts.
TableDef table(const char* name, QList<FieldDef> fields, QStringList key,
               QList<IndexDef> indexes = {})
{
    TableDef t;
    t.name = QString::fromUtf8(name);
    // The parameter is this function's own copy, so it can be moved out, and it must not be read
    // after this line.
    t.fields = std::move(fields);
    t.primaryKey = key;
    t.indexes = std::move(indexes);
    return t;
}

// Debtors and creditors share most of their layout; the differences are passed in.
QList<FieldDef> relationAddressFields(const char* prefix)
{
    // Only the telephone, fax, e-mail and website names take the prefix: Debiteur gives
    // DebiteurTelefoonnummer, Crediteur gives CrediteurTelefoonnummer. The other names are the
    // same in both tables, so code for either relation can use them unchanged.
    const QString p = QString::fromUtf8(prefix);
    return {
        textField("Naam1", 40, true),
        textField("Naam2", 40),
        textField("Adres1", 40),
        textField("Adres2", 40),
        textField("Adres3", 40),
        textField("PostKode", 7),
        textField("Woonplaats", 40),
        intField("LandKodeA"),
        intField("Postbus"),
        textField("PostkodePostbus", 7),
        textField("PlaatsPostbus", 40),
        intField("LandKodeB"),
        textField("Zoekveld1", 6),
        textField("Zoekveld2", 6),
        textField(p + QStringLiteral("Telefoonnummer"), 20),
        textField(p + QStringLiteral("Faxnummer"), 20),
        textField(p + QStringLiteral("EmailAdres"), 60),
        textField(p + QStringLiteral("Website"), 100),
        textField("CategorieKode", 2),
        textField("KvKNummer", 15),
        textField("KvKPlaats", 30),
        textField("KontaktNaam1", 40),
        textField("KontaktpersoonNaam2", 30),
        textField("KontaktVoorvoegsel1", 15),
        textField("KontaktVoorvoegsel2", 15),
        textField("KontaktVoorletters1", 6),
        textField("KontaktVoorletters2", 6),
        textField("Kontaktgeslacht1", 8),
        textField("KontaktGeslacht2", 8),
        textField("KontaktTitulatuurKode1", 4),
        textField("KontaktTitulatuurKode2", 4),
        textField("KontaktFunctie1", 30),
        textField("KontaktFunctie2", 30),
        textField("KontaktTelefoonNummer1", 20),
        textField("KontaktTelefoonNummer2", 20),
        textField("KontaktMobielNummer1", 20),
        textField("KontaktMobielNummer2", 20),
        textField("KontaktFaxNummer1", 20),
        textField("KontaktFaxNummer2", 20),
        textField("KontaktEmailAdres1", 60),
        textField("KontaktEmailAdres2", 60),
        textField("KontaktWebsite1", 100),
        textField("KontaktWebsite2", 100),
        textField("Banknummer", 15),
        textField("Banknaam", 20),
        textField("Bankplaats", 20),
    };
}

} // namespace

// Codes that point from one of these tables to another are plain fields; the definitions here
// state no constraint for them. The delete check covers the pairs in its own list, so a new
// referring field has to be added there as well.
void registerMasterTables()
{
    add(table("Hfdverd", {intField("Hfdvdkode"), textField("HfdvdOmschr", 30)}, {"Hfdvdkode"}));
    add(table("verd",
              {intField("Kode"), textField("Omschrijving", 40), intField("HoofdverdichtingKode")},
              {"Kode"}));
    add(table("valuta",
              {intField("Kode"), textField("Omschrijving", 45), textField("Afkorting", 10),
               floatField("KoopKoers"), floatField("VerkoopKoers"), floatField("Per"),
               dateField("Datum")},
              {"Kode"}));
    // ValutaKode holds a Kode of valuta, so the two must keep the same type.
    add(table("Landen",
              {intField("Kode"), textField("Omschrijving", 30), intField("ValutaKode"),
               textField("ISOLandKode", 2), textField("BTWKode", 2)},
              {"Kode"}));
    // The widths of the title texts and of three descriptions are ours to choose; they
    // match the widths of the fields they are copied into or printed beside.
    add(table(
        "titaan",
        {textField("Kode", 4), textField("TitulatuurTekst", 40), textField("AanhefTekst", 40)},
        {"Kode"}));
    // CategorieKode in the debtor and creditor records is two characters wide, like the key here
    // and in CredCg; widen them together, or longer codes will not fit the relation.
    add(table("DebCg", {textField("Kode", 2), textField("Omschrijving", 30)}, {"Kode"}));
    add(table("CredCg", {textField("Kode", 2), textField("Omschrijving", 30)}, {"Kode"}));
    add(table("Talen", {textField("Kode", 2), textField("Omschrijving", 30)}, {"Kode"}));
    add(table("Kostdrgr", {intField("Kode"), textField("Omschrijving", 40)}, {"Kode"}));
    add(table("Kostplts", {intField("Kode"), textField("Omschrijving", 40)}, {"Kode"}));

    // Account numbers are text of 8 characters, and the entry lines, journals, VAT codes and
    // relations refer to them with text fields of that width. Text order is not number order: 1000
    // comes before 200.
    add(table("Grtbkrk",
              {textField("RekeningNummer", 8), textField("Omschrijving", 30),
               textField("ZoekKode", 8), textField("Balanswinstverlies", 20),
               textField("SubTotaalrekening", 1), intField("VerdichtingsKode"),
               textField("Verdichten", 1), textField("Aantallen", 1),
               textField("Kostenplaatsrekening", 1), intField("Kostenplaats"),
               textField("Kostendragerrekening", 1), intField("Kostendrager"), intField("BTWKode")},
              {"RekeningNummer"},
              // The account searches order by description and search code.
              {{"OmschrijvingIndex", {"Omschrijving", "ZoekKode"}, true}}));

    // Kode is the Dagboekkode that leads the keys of the entry tables, so changing it would cut a
    // journal off from its bookings. The numbering switches and last numbers are kept per journal.
    add(table("dagbkn",
              {intField("Kode"), textField("Omschrijving", 30), textField("Afkorting", 4),
               textField("Dagboektype", 15), textField("GBRnummer", 8),
               textField("GBRvooronderweg", 8), textField("TelSoort", 30), textField("TelRek", 15),
               logicalField("AutoFaktnummer"), intField("LaatsteFaktuurnummer"),
               logicalField("Autovolgnr"), intField("Laatstevolgnr")},
              {"Kode"}));

    // One code carries two ledger accounts, one for sales and one for purchase; both are searched
    // before a Grtbkrk account is deleted.
    add(table("Btwcd",
              {intField("Kode", true), textField("Omschrijving", 30, true),
               floatField("Percentage", true), textField("Soort", 10, true),
               textField("Rekverkoop", 8), textField("Rekinkoop", 8)},
              {"Kode"}));

    {
        TableDef t;
        t.name = QStringLiteral("Debprs");
        // Streaming a list appends its elements, so the order is the number, the shared block,
        // then the rest. Names with a hyphen, such as BTW-nummer, must be quoted in SQL, where the
        // bare text reads as a subtraction.
        t.fields << intField("DebiteurNummer", true) << relationAddressFields("Debiteur")
                 << textField("Postbanknummer", 15) << textField("Betaalwijze", 10)
                 << intField("ValutaKode") << floatField("Kredietlimiet")
                 << floatField("Kortingspercentage") << textField("Aanmanen", 1)
                 << dateField("DatumLH") << textField("Tegenrekening", 8)
                 << textField("Tegenrek2", 8) << textField("BTW-nummer", 25)
                 << textField("BTW-plichtig", 1) << intField("BTW-kode")
                 << intField("Factuurdebiteur") << textField("Factuurverzamelen", 10)
                 << intField("AantalCopy") << intField("Vertegenwoordigerkode")
                 << intField("Leveringswijze");
        t.primaryKey = QStringList({"DebiteurNummer"});
        // Serves a search on Zoekveld1 alone or on both fields; a search on Zoekveld2 alone does
        // not start at the leading field.
        t.indexes << IndexDef{"ZoekveldIndex", {"Zoekveld1", "Zoekveld2"}};
        add(t);
    }
    {
        TableDef t;
        t.name = QStringLiteral("Credprs");
        // Some fields that both relations have lie outside the shared block, such as
        // Postbanknummer, ValutaKode and Tegenrekening. A change to one of those has to be made in
        // both lists.
        t.fields << intField("CrediteurNummer", true) << relationAddressFields("Crediteur")
                 << intField("LandkodeBank") << textField("SwiftAdres", 60)
                 << textField("Postbanknummer", 15) << textField("Betaalwijze", 10)
                 << intField("ValutaKode") << floatField("Kredietlimiet")
                 << textField("Auto-betalen", 1) << intField("AantalDagen")
                 << intField("DebnummerbijCred") << textField("Tegenrekening", 8)
                 << textField("Tegenrek2", 8) << textField("BTW-nummer", 25)
                 << intField("BTW-kode");
        t.primaryKey = QStringList({"CrediteurNummer"});
        t.indexes << IndexDef{"ZoekveldIndex", {"Zoekveld1", "Zoekveld2"}};
        add(t);
    }
}

} // namespace rix::data::tabledefs
