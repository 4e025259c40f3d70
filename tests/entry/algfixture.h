#pragma once
// A company ready for bank, cash and giro statement entry: the memorial company with the
// exchange-difference account, bank and giro journals on their ledger accounts, and the
// ledger mutations table for opening balances.
#include "data/algemeentabelset.h"
#include "memfixture.h"
#include "processing/processing.h"

class AfschriftTest : public MemoriaalTest
{
protected:
    void SetUp() override
    {
        rix::processing::registerTables(); // gmmut
        MemoriaalTest::SetUp();
        Hoofddatamodule->RixBedrijfDatabase->Execute(
            QStringLiteral("UPDATE bdrksn SET RekeningKoersVerschil = '8900', RekeningBetKort = "
                           "'8900' WHERE Nummer = 1"));
        b->grootboek("8900", "Koersverschillen")
            .balansrekening("1100", "Bank")
            .balansrekening("1200", "Giro")
            .dagboek(20, QStringLiteral("ABN bank"), rix::test::DagboekSoort::Bank,
                     {{"GBRnummer", "1100"}})
            .dagboek(21, QStringLiteral("Bank met tel"), rix::test::DagboekSoort::Bank,
                     {{"GBRnummer", "1100"}, {"TelRek", "123"}})
            .dagboek(22, QStringLiteral("Bank zonder rekening"), rix::test::DagboekSoort::Bank)
            .dagboek(40, QStringLiteral("Giro"), rix::test::DagboekSoort::Postbank,
                     {{"GBRnummer", "1200"}})
            .dagboek(50, QStringLiteral("Kas"), rix::test::DagboekSoort::Kas);
        rix::data::kiesAlgemeenTabelSet(rix::data::AlgemeenBoek::Bank, false);
    }
    void TearDown() override
    {
        AlgemeenHoofdPerDagboekTabel.clear();
        AlgemeenHoofdTabel.clear();
        AlgemeenRegelTabel.clear();
        MemoriaalTest::TearDown();
    }
};
