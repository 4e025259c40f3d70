#pragma once
// The test company with the follow-up tables.
#include "followup/followup.h"
#include "masterdata/masterdata.h"
#include "processing/processing.h"
#include "support/proefbedrijf.h"

class OpvolgingTest : public ProefbedrijfTest
{
protected:
    void registreerTabellen() override
    {
        // The history tables come with processing.
        rix::processing::registerTables();
        // The representatives come with the master data.
        rix::masterdata::registerTables();
        rix::followup::registerTables();
    }
};
