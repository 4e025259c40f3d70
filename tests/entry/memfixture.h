/*
 * Builds, for each test, a company in which a memorial entry can be made. SetUp works from the
 * outside in: installation, table definitions, company, data module, selected company, and then
 * the builder b, which writes the journals, accounts and relations. Tests share the global
 * Hoofddatamodule and BedrijfsNummer with the code they test, and add their own open items through
 * debop and credop.
 */
#pragma once
// A company with the data module on it, ready for memorial entry: a memorial journal, the
// control accounts, ledger accounts, VAT codes, relations and their open items.
#include "data/fixture.h"
#include "data/hoofddm.h"
#include "data/invoerstatus.h"
#include "entry/entry.h"
#include "platform/db/table.h"
#include "support/bedrijf.h"

#include <memory>

class MemoriaalTest : public InstallationTest
{
protected:
    void SetUp() override
    {
        InstallationTest::SetUp();
        // The entry tables are registered before the company is added and opened, so that their
        // definitions are known by then.
        rix::entry::registerTables();
        addCompany(1, QStringLiteral("Proef BV"));
        openModule();
        Hoofddatamodule->SelecteerBedrijf(1, QStringLiteral("Proef BV"));
        BedrijfsNummer = 1;
        // The builder needs an open data module, because db() dereferences it.
        b = std::make_unique<rix::test::Bedrijf>(db());
        // The control accounts are stored in the company database, in the row of company 1,
        // whereas b writes to the database from db(). The accounts 1300 and 1600 themselves follow
        // below; debtor 1300 is a relation that merely shares the number.
        Hoofddatamodule->RixBedrijfDatabase->Execute(
            QStringLiteral("UPDATE bdrksn SET RekeningDebiteur = '1300', RekeningCrediteur = "
                           "'1600' WHERE Nummer = 1"));
        b->dagboek(30, QStringLiteral("Memoriaal"), rix::test::DagboekSoort::Memoriaal,
                   {{"Autovolgnr", true}, {"Laatstevolgnr", 0}})
            .dagboek(31, QStringLiteral("Memoriaal met tel"), rix::test::DagboekSoort::Memoriaal,
                     {{"TelRek", "1000"}})
            .dagboek(10, QStringLiteral("Verkoop"), rix::test::DagboekSoort::Verkoop)
            .balansrekening("1300", "Debiteuren")
            .balansrekening("1600", "Crediteuren")
            .grootboek("4000", "Kosten")
            .grootboek("8000", "Omzet")
            .btwKode(1, "Hoog", 21, "Exclusief")
            .kostenplaats(5, "Kantoor")
            .valuta(2, "Dollar", 0.9, {{"KoopKoers", 0.8}, {"Per", 1}})
            .debiteur(1200, "Jansen BV")
            .debiteur(1300, "Pietersen")
            .crediteur(500, "Smit");
    }

    rix::db::Database& db() { return *Hoofddatamodule->RixDatabase; }

    // An open item with its foreign amounts equal to the home amounts unless given.
    void debop(int debnr, int faktnr, double bedrag, double betaald = 0,
               const rix::test::Velden& velden = {})
    {
        // By default the item is in home currency: the foreign amounts copy bedrag and betaald.
        rix::test::Velden v{{"DmValBedr", bedrag},
                            {"DmBetBedr", betaald},
                            {"DmValBetBedr", betaald},
                            {"DmOmschr", "Factuur"}};
        // insert replaces the value of a key that is already there, so what the caller gives wins
        // over the defaults. With bedrag 900 and DmValBedr 1000 the item is 900 at home and 1000
        // in its own currency.
        for (auto it = velden.begin(); it != velden.end(); ++it)
            v.insert(it.key(), it.value());
        // The date is the same for all items, so tests have to tell them apart by invoice number.
        b->openPostDebiteur(debnr, faktnr, QDate(2026, 1, 5), bedrag, v);
    }
    // The creditor side of debop, with the same defaults in the Cm fields.
    void credop(int crednr, int faktnr, double bedrag, double betaald = 0,
                const rix::test::Velden& velden = {})
    {
        rix::test::Velden v{{"CmValBedr", bedrag},
                            {"CmBetBedr", betaald},
                            {"CmValBetBedr", betaald},
                            {"CmOmschr", "Inkoop"}};
        for (auto it = velden.begin(); it != velden.end(); ++it)
            v.insert(it.key(), it.value());
        b->openPostCrediteur(crednr, faktnr, QDate(2026, 1, 5), bedrag, v);
    }

    std::unique_ptr<rix::test::Bedrijf> b;
};
