#pragma once
// The test company with the invoicing tables.
#include "invoicing/invoicing.h"
#include "masterdata/masterdata.h"
#include "support/proefbedrijf.h"

class FactureringTest : public ProefbedrijfTest
{
protected:
    void registreerTabellen() override
    {
        // Debtors' invoicing data and the ledger come with the master data.
        rix::masterdata::registerTables();
        rix::invoicing::registerTables();
    }
};
