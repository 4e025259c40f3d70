#pragma once
// A company (number 1, "Proefbedrijf BV" in Utrecht) selected in a fresh installation, the
// clock fixed on 15-06-2026, and terse seeding. A test folder derives from it and names the
// subsystems whose tables its tests need.
#include "data/fixture.h"
#include "platform/report/document.h"
#include "platform/sys/clock.h"
#include "support/bedrijf.h"
#include "support/testresponder.h"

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

class ProefbedrijfTest : public InstallationTest
{
protected:
    // Registers the subsystems' tables; the installation is made after it.
    virtual void registreerTabellen() = 0;

    void SetUp() override
    {
        registreerTabellen();
        InstallationTest::SetUp();
        openCompany(1, QStringLiteral("Proefbedrijf BV"), QStringLiteral("Utrecht"));
        seed = std::make_unique<rix::test::Bedrijf>(db());
    }
    void TearDown() override
    {
        // The windows that freed themselves go before the module they show.
        rix::ui::flushDeletes();
        seed.reset();
        InstallationTest::TearDown();
    }

    rix::db::Database& db() { return *Hoofddatamodule->RixDatabase; }

    const QDate vandaag{2026, 6, 15};
    rix::sys::FixedClock klok{vandaag};
    std::unique_ptr<rix::test::Bedrijf> seed;
};
