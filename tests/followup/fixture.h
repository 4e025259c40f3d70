#pragma once
// A company (number 1, "Proefbedrijf BV") selected in a fresh installation with the
// follow-up tables, the clock fixed on 15-06-2026, and terse seeding.
#include "data/fixture.h"
#include "followup/followup.h"
#include "masterdata/masterdata.h"
#include "platform/report/document.h"
#include "platform/sys/clock.h"
#include "processing/processing.h"
#include "support/bedrijf.h"

#include <memory>

// The texts an element printed on a page, trimmed, in print order.
inline QStringList tekstenOp(const rix::report::Page& p, const char* element)
{
    QStringList l;
    for (const auto* item : p.byElement(QString::fromLatin1(element)))
        l << item->text.trimmed();
    return l;
}

class OpvolgingTest : public InstallationTest
{
protected:
    void SetUp() override
    {
        // The history tables come with processing.
        rix::processing::registerTables();
        // The representatives come with the master data.
        rix::masterdata::registerTables();
        rix::followup::registerTables();
        InstallationTest::SetUp();
        addCompany(1, QStringLiteral("Proefbedrijf BV"), QStringLiteral("Utrecht"));
        openModule();
        Hoofddatamodule->SelecteerBedrijf(1, QStringLiteral("Proefbedrijf BV"));
        seed = std::make_unique<rix::test::Bedrijf>(db());
    }
    void TearDown() override
    {
        seed.reset();
        InstallationTest::TearDown();
    }

    rix::db::Database& db() { return *Hoofddatamodule->RixDatabase; }

    const QDate vandaag{2026, 6, 15};
    rix::sys::FixedClock klok{vandaag};
    std::unique_ptr<rix::test::Bedrijf> seed;
};
