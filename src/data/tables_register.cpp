// The company register: the one table of the installation that is not per company.
#include "data/tables_p.h"

namespace rix::data::tabledefs
{

// The field list is built in three parts, because ten numbered fields come from a loop in the
// middle and the field order has to be kept.
void registerRegisterTables()
{
    TableDef t;
    t.name = QStringLiteral("bdrksn");
    // Sets the table apart from the per-company ones: a company is a row here, picked by its
    // Nummer.
    t.perCompany = false;
    t.fields = {
        intField("Nummer"),
        textField("Naam", 30, true),
        textField("Adres", 30),
        textField("Postcode", 7),
        textField("Woonplaats", 30),
        textField("TelefoonNummer", 11),
        textField("FaxNummer", 11),
        textField("VEKDirectory", 60, true),
        textField("StdBackupDriveletter", 1),
        floatField("BTWHoog"),
        floatField("BTWLaag"),
        intField("GBNummerBTWHoog"),
        intField("GBNummerBTWLaag"),
        textField("ReklameTekst1", 80),
        textField("ReklameTekst2", 80),
        textField("FaktuurTekst1", 80),
        textField("FaktuurTekst2", 80),
        textField("FaktuurBlanco", 1),
        textField("FaktuurBankGiro", 25),
        textField("FaktuurGiroBank", 25),
        textField("FaktuurKvK", 25),
    };
    // Yields DebSelectieOmschrijving1 up to and including DebSelectieOmschrijving10.
    for (int i = 1; i <= 10; ++i)
        t.fields << FieldDef{QStringLiteral("DebSelectieOmschrijving%1").arg(i), FieldType::Text,
                             25, false};
    // The four Rekening fields at the end have the width of the Grtbkrk key. The delete check
    // looks them up by name, so renaming one means changing its list too.
    t.fields << textField("PrijsExclusiefBTWKeuze", 1) << textField("DatabaseDirectory", 80)
             << textField("DatabaseAlias", 40) << floatField("LinksLogo") << floatField("BovenLogo")
             << floatField("LinksDebiteur") << floatField("BovenDebiteur")
             << textField("RekeningDebiteur", 8) << textField("RekeningCrediteur", 8)
             << textField("RekeningKoersVerschil", 8) << textField("RekeningBetKort", 8);
    t.primaryKey = QStringList({"Nummer"});
    add(t);
}

} // namespace rix::data::tabledefs
