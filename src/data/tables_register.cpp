// The company register: the one table of the installation that is not per company.
#include "data/tables_p.h"

namespace rix::data::tabledefs
{

void registerRegisterTables()
{
    TableDef t;
    t.name = QStringLiteral("bdrksn");
    t.perCompany = false;
    t.fields = {
        integer("Nummer"),
        text("Naam", 30, true),
        text("Adres", 30),
        text("Postcode", 7),
        text("Woonplaats", 30),
        text("TelefoonNummer", 11),
        text("FaxNummer", 11),
        text("VEKDirectory", 60, true),
        text("StdBackupDriveletter", 1),
        number("BTWHoog"),
        number("BTWLaag"),
        integer("GBNummerBTWHoog"),
        integer("GBNummerBTWLaag"),
        text("ReklameTekst1", 80),
        text("ReklameTekst2", 80),
        text("FaktuurTekst1", 80),
        text("FaktuurTekst2", 80),
        text("FaktuurBlanco", 1),
        text("FaktuurBankGiro", 25),
        text("FaktuurGiroBank", 25),
        text("FaktuurKvK", 25),
    };
    for (int i = 1; i <= 10; ++i)
        t.fields << FieldDef{QStringLiteral("DebSelectieOmschrijving%1").arg(i), FieldType::Text,
                             25, false};
    t.fields << text("PrijsExclusiefBTWKeuze", 1) << text("DatabaseDirectory", 80)
             << text("DatabaseAlias", 40) << number("LinksLogo") << number("BovenLogo")
             << number("LinksDebiteur") << number("BovenDebiteur") << text("RekeningDebiteur", 8)
             << text("RekeningCrediteur", 8) << text("RekeningKoersVerschil", 8)
             << text("RekeningBetKort", 8);
    t.primaryKey = keys({"Nummer"});
    add(t);
}

} // namespace rix::data::tabledefs
