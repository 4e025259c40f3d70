#pragma once
// The test company with the ledger mutation table and terse seeding of mutations.
#include "processing/processing.h"
#include "reports/reports.h"
#include "support/proefbedrijf.h"

class RapportTest : public ProefbedrijfTest
{
protected:
    void registreerTabellen() override
    {
        rix::processing::registerTables();
        rix::reports::registerTables();
    }

    // A mutation; each gets its own document number, so any number of them may share an
    // account and a date.
    void mut(const QString& rekening, const QDate& datum, const QString& type, double bedrag,
             rix::test::Batch batch = {10, 2026, 3}, const rix::test::Velden& velden = {})
    {
        seed->mutatie(rekening, datum, ++boekstuk, batch, type, bedrag, velden);
    }

    int boekstuk = 1000;
};
