#pragma once
// The test company of the bulk-goods supplier (variant "6"): the invoicing tables and this
// folder's own.
#include "clients/stock/stock.h"
#include "invoicing/invoicing.h"
#include "masterdata/masterdata.h"
#include "support/proefbedrijf.h"

class LurvaneTest : public ProefbedrijfTest
{
protected:
    void registreerTabellen() override
    {
        rix::masterdata::registerTables();
        rix::invoicing::registerTables();
        rix::clients::stock::registerTables();
    }
};
