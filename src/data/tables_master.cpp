// Code tables, ledger accounts, journals, VAT codes, debtors and creditors.
#include "data/tables_p.h"

namespace rix::data::tabledefs
{

namespace
{

TableDef table(const char* name, QList<FieldDef> fields, std::initializer_list<const char*> key,
               QList<IndexDef> indexes = {})
{
    TableDef t;
    t.name = QString::fromUtf8(name);
    t.fields = std::move(fields);
    t.primaryKey = keys(key);
    t.indexes = std::move(indexes);
    return t;
}

// Debtors and creditors share most of their layout; the differences are passed in.
QList<FieldDef> relationAddressFields(const char* prefix)
{
    const QString p = QString::fromUtf8(prefix);
    auto t = [](const QString& n, int size) { return FieldDef{n, FieldType::Text, size, false}; };
    return {
        text("Naam1", 40, true),
        text("Naam2", 40),
        text("Adres1", 40),
        text("Adres2", 40),
        text("Adres3", 40),
        text("PostKode", 7),
        text("Woonplaats", 40),
        integer("LandKodeA"),
        integer("Postbus"),
        text("PostkodePostbus", 7),
        text("PlaatsPostbus", 40),
        integer("LandKodeB"),
        text("Zoekveld1", 6),
        text("Zoekveld2", 6),
        t(p + QStringLiteral("Telefoonnummer"), 20),
        t(p + QStringLiteral("Faxnummer"), 20),
        t(p + QStringLiteral("EmailAdres"), 60),
        t(p + QStringLiteral("Website"), 100),
        text("CategorieKode", 2),
        text("KvKNummer", 15),
        text("KvKPlaats", 30),
        text("KontaktNaam1", 40),
        text("KontaktpersoonNaam2", 30),
        text("KontaktVoorvoegsel1", 15),
        text("KontaktVoorvoegsel2", 15),
        text("KontaktVoorletters1", 6),
        text("KontaktVoorletters2", 6),
        text("Kontaktgeslacht1", 8),
        text("KontaktGeslacht2", 8),
        text("KontaktTitulatuurKode1", 4),
        text("KontaktTitulatuurKode2", 4),
        text("KontaktFunctie1", 30),
        text("KontaktFunctie2", 30),
        text("KontaktTelefoonNummer1", 20),
        text("KontaktTelefoonNummer2", 20),
        text("KontaktMobielNummer1", 20),
        text("KontaktMobielNummer2", 20),
        text("KontaktFaxNummer1", 20),
        text("KontaktFaxNummer2", 20),
        text("KontaktEmailAdres1", 60),
        text("KontaktEmailAdres2", 60),
        text("KontaktWebsite1", 100),
        text("KontaktWebsite2", 100),
        text("Banknummer", 15),
        text("Banknaam", 20),
        text("Bankplaats", 20),
    };
}

} // namespace

void registerMasterTables()
{
    add(table("Hfdverd", {integer("Hfdvdkode"), text("HfdvdOmschr", 30)}, {"Hfdvdkode"}));
    add(table("verd", {integer("Kode"), text("Omschrijving", 40), integer("HoofdverdichtingKode")},
              {"Kode"}));
    add(table("valuta",
              {integer("Kode"), text("Omschrijving", 45), text("Afkorting", 10),
               number("KoopKoers"), number("VerkoopKoers"), number("Per"), date("Datum")},
              {"Kode"}));
    add(table("Landen",
              {integer("Kode"), text("Omschrijving", 30), integer("ValutaKode"),
               text("ISOLandKode", 2), text("BTWKode", 2)},
              {"Kode"}));
    // The widths of the title texts and of three descriptions are ours to choose; they
    // match the widths of the fields they are copied into or printed beside.
    add(table("titaan", {text("Kode", 4), text("TitulatuurTekst", 40), text("AanhefTekst", 40)},
              {"Kode"}));
    add(table("DebCg", {text("Kode", 2), text("Omschrijving", 30)}, {"Kode"}));
    add(table("CredCg", {text("Kode", 2), text("Omschrijving", 30)}, {"Kode"}));
    add(table("Talen", {text("Kode", 2), text("Omschrijving", 30)}, {"Kode"}));
    add(table("Kostdrgr", {integer("Kode"), text("Omschrijving", 40)}, {"Kode"}));
    add(table("Kostplts", {integer("Kode"), text("Omschrijving", 40)}, {"Kode"}));

    add(table("Grtbkrk",
              {text("RekeningNummer", 8), text("Omschrijving", 30), text("ZoekKode", 8),
               text("Balanswinstverlies", 20), text("SubTotaalrekening", 1),
               integer("VerdichtingsKode"), text("Verdichten", 1), text("Aantallen", 1),
               text("Kostenplaatsrekening", 1), integer("Kostenplaats"),
               text("Kostendragerrekening", 1), integer("Kostendrager"), integer("BTWKode")},
              {"RekeningNummer"},
              // The account searches order by description and search code.
              {{"OmschrijvingIndex", {"Omschrijving", "ZoekKode"}, true}}));

    add(table("dagbkn",
              {integer("Kode"), text("Omschrijving", 30), text("Afkorting", 4),
               text("Dagboektype", 15), text("GBRnummer", 8), text("GBRvooronderweg", 8),
               text("TelSoort", 30), text("TelRek", 15), logical("AutoFaktnummer"),
               integer("LaatsteFaktuurnummer"), logical("Autovolgnr"), integer("Laatstevolgnr")},
              {"Kode"}));

    add(table("Btwcd",
              {integer("Kode", true), text("Omschrijving", 30, true), number("Percentage", true),
               text("Soort", 10, true), text("Rekverkoop", 8), text("Rekinkoop", 8)},
              {"Kode"}));

    {
        TableDef t;
        t.name = QStringLiteral("Debprs");
        t.fields << integer("DebiteurNummer", true) << relationAddressFields("Debiteur")
                 << text("Postbanknummer", 15) << text("Betaalwijze", 10) << integer("ValutaKode")
                 << number("Kredietlimiet") << number("Kortingspercentage") << text("Aanmanen", 1)
                 << date("DatumLH") << text("Tegenrekening", 8) << text("Tegenrek2", 8)
                 << text("BTW-nummer", 25) << text("BTW-plichtig", 1) << integer("BTW-kode")
                 << integer("Factuurdebiteur") << text("Factuurverzamelen", 10)
                 << integer("AantalCopy") << integer("Vertegenwoordigerkode")
                 << integer("Leveringswijze");
        t.primaryKey = keys({"DebiteurNummer"});
        t.indexes << index("ZoekveldIndex", {"Zoekveld1", "Zoekveld2"});
        add(t);
    }
    {
        TableDef t;
        t.name = QStringLiteral("Credprs");
        t.fields << integer("CrediteurNummer", true) << relationAddressFields("Crediteur")
                 << integer("LandkodeBank") << text("SwiftAdres", 60) << text("Postbanknummer", 15)
                 << text("Betaalwijze", 10) << integer("ValutaKode") << number("Kredietlimiet")
                 << text("Auto-betalen", 1) << integer("AantalDagen") << integer("DebnummerbijCred")
                 << text("Tegenrekening", 8) << text("Tegenrek2", 8) << text("BTW-nummer", 25)
                 << integer("BTW-kode");
        t.primaryKey = keys({"CrediteurNummer"});
        t.indexes << index("ZoekveldIndex", {"Zoekveld1", "Zoekveld2"});
        add(t);
    }
}

} // namespace rix::data::tabledefs
