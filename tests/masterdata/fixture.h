#pragma once
// A company (number 1) selected in a fresh installation, with the data module open on it.
#include "data/bedrijfsmappen.h"
#include "data/fixture.h"
#include "data/tables.h"
#include "platform/db/table.h"

class CompanyTest : public InstallationTest
{
protected:
    void SetUp() override
    {
        InstallationTest::SetUp();
        openCompany(1, QStringLiteral("Proefbedrijf BV"), QStringLiteral("Utrecht"));
    }

    rix::db::Database& db() { return *Hoofddatamodule->RixDatabase; }
};
