/*
 * Lets one test body run for sales or for purchases, chosen by the bool test parameter. SetUp
 * fills the company with data for both sides and sets lid to the chosen member; from then on the
 * helpers ask lid for the tables and names, so a test need not branch itself. A test calls
 * openBatch before it uses the fields through h and r, which work on the tables that call has
 * opened.
 */
#pragma once
// A company for sales and purchase entry: a journal of each kind, accounts, a VAT code, a
// currency and a relation of each kind, the data module on it.
#include "data/invoer_fixture.h"
#include "entry/faktuurlid.h"
#include "platform/sys/clock.h"

#include <gtest/gtest.h>

using namespace rix::entry;

class FaktuurTest : public InvoerTest, public ::testing::WithParamInterface<bool>
{
protected:
    // The base class goes first, because Hoofddatamodule and the builder b are used directly after
    // it.
    void SetUp() override
    {
        InvoerTest::SetUp();
        dm = Hoofddatamodule;
        lid = GetParam() ? &VerkoopLid() : &InkoopLid();
        using rix::test::DagboekSoort;
        // Both sides are filled whatever the parameter, and with the same relation numbers: 1200
        // and 1300 exist as debtor and as creditor. Only 1200 has a contra account, and VAT code 4
        // has no ledger accounts, which gives tests a case with and one without.
        b->dagboek(10, QStringLiteral("Verkopen"), DagboekSoort::Verkoop,
                   {{"AutoFaktnummer", true}, {"LaatsteFaktuurnummer", 120}})
            .dagboek(20, QStringLiteral("Inkopen"), DagboekSoort::Inkoop,
                     {{"AutoFaktnummer", true}, {"LaatsteFaktuurnummer", 120}})
            .grootboek("8000", "Omzet")
            .grootboek("4000", "Kosten")
            .balansrekening("1600", "Btw")
            .btwKode(2, "Hoog", 19, "Exclusief", {{"Rekverkoop", "1600"}, {"Rekinkoop", "1600"}})
            .btwKode(3, "Hoog in", 19, "Inclusief", {{"Rekverkoop", "1600"}, {"Rekinkoop", "1600"}})
            .btwKode(4, "Zonder rekening", 6, "Exclusief")
            .valuta(1, "Dollar", 1.95)
            .debiteur(1200, "Jansen BV", {{"Tegenrek2", "8000"}, {"Zoekveld1", "JANSEN"}})
            .debiteur(1300, "Pieters", {{"Zoekveld1", "PIET"}})
            .crediteur(1200, "Jansen BV", {{"Tegenrek2", "4000"}, {"Zoekveld1", "JANSEN"}})
            .crediteur(1300, "Pieters", {{"Zoekveld1", "PIET"}});
        dagboekkode = lid->verkoop ? 10 : 20;
    }

    // The module's components of the member on the batch (dagboek, 2024, 3).
    void openBatch()
    {
        // The batch row is written before the tables are opened, with the journal that SetUp chose
        // for this side.
        rij(lid->verkoop ? "vrkphfd" : "inkphfd",
            {{"Dagboekkode", dagboekkode}, {"Boekjaar", 2024}, {"Periode", 3}});
        batch().Open();
        hoofd().Open();
        regels().Open();
    }
    rix::db::Table& batch() { return lid->Batch(*dm); }
    rix::db::Table& hoofd() { return lid->Hoofd(*dm); }
    rix::db::Table& regels() { return lid->Regels(*dm); }
    // n has to be a field of the table, since the pointer is dereferenced at once.
    rix::db::Field& h(const char* n) { return *hoofd().FieldByName(QLatin1String(n)); }
    rix::db::Field& r(const char* n) { return *regels().FieldByName(QLatin1String(n)); }
    QString relatieVeld() const { return QLatin1String(lid->relatieVeld); }
    // For tables that lid has no accessor for: the caller names both and gets the one of the side
    // under test.
    QString tabel(const char* verkoop, const char* inkoop) const
    {
        return QLatin1String(lid->verkoop ? verkoop : inkoop);
    }
    int rijen(const char* verkoop, const char* inkoop) { return b->aantal(tabel(verkoop, inkoop)); }

    // Not owned: SetUp borrows the global data module, so this is null until then.
    THoofddatamodule* dm = nullptr;
    const FaktuurLid* lid = nullptr;
    int dagboekkode = 0;
};
