#pragma once
// A company (number 1, "Proefbedrijf BV") selected in a fresh installation with the ledger
// mutation table, the clock fixed on 15-06-2026, and terse seeding of mutations.
#include "data/fixture.h"
#include "platform/report/document.h"
#include "platform/sys/clock.h"
#include "processing/processing.h"
#include "reports/reports.h"
#include "support/bedrijf.h"

#include <memory>

// The texts an element printed on a page, or on all pages, trimmed, in print order.
inline QStringList teksten(const rix::report::Page& p, const QString& element)
{
    QStringList l;
    for (const auto* item : p.byElement(element))
        l << item->text.trimmed();
    return l;
}

inline QStringList teksten(const rix::report::PageDocument& d, const QString& element)
{
    QStringList l;
    for (const auto& p : d.pages)
        l << teksten(p, element);
    return l;
}

class RapportTest : public InstallationTest
{
protected:
    void SetUp() override
    {
        rix::processing::registerTables();
        rix::reports::registerTables();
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

    // A mutation; each gets its own document number, so any number of them may share an
    // account and a date.
    void mut(const QString& rekening, const QDate& datum, const QString& type, double bedrag,
             rix::test::Batch batch = {10, 2026, 3}, const rix::test::Velden& velden = {})
    {
        seed->mutatie(rekening, datum, ++boekstuk, batch, type, bedrag, velden);
    }

    rix::sys::FixedClock klok{QDate(2026, 6, 15)};
    std::unique_ptr<rix::test::Bedrijf> seed;
    int boekstuk = 1000;
};
