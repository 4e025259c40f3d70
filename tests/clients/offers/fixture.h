#pragma once
// The test company with the invoicing tables and the made-to-measure module's own.
#include "clients/offers/offers.h"
#include "invoicing/invoicing.h"
#include "masterdata/masterdata.h"
#include "support/proefbedrijf.h"

class HostrelTest : public ProefbedrijfTest
{
protected:
    void registreerTabellen() override
    {
        rix::masterdata::registerTables();
        rix::invoicing::registerTables();
        rix::clients::offers::registerTables();
    }
    void SetUp() override
    {
        ProefbedrijfTest::SetUp();
        VariantKode = QStringLiteral("5");
    }
};
