#pragma once
// The test company with the invoicing tables and this folder's work tables.
#include "clients/layouts/layouts.h"
#include "invoicing/invoicing.h"
#include "masterdata/masterdata.h"
#include "support/proefbedrijf.h"

class KlantTest : public ProefbedrijfTest
{
protected:
    void registreerTabellen() override
    {
        rix::masterdata::registerTables();
        rix::invoicing::registerTables();
        rix::clients::layouts::registerTables();
    }
};
