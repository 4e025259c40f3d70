// The registry through which the subsystems offer their screens to the main menu.
#include "dialogs/screenregistry.h"

#include <gtest/gtest.h>
#include <stdexcept>

using rix::dialogs::ScreenRegistry;

TEST(ScreenRegistry, AnItemIsClaimedOnceWhetherBuiltOrNot)
{
    ScreenRegistry r;
    int opened = 0;
    r.add(QStringLiteral("OnderhoudDebiteuren1"), [&] { ++opened; });
    r.notBuiltYet({"OnderhoudCrediteuren1"});

    ASSERT_NE(r.find(QStringLiteral("onderhouddebiteuren1")), nullptr);
    (*r.find(QStringLiteral("OnderhoudDebiteuren1")))();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(r.find(QStringLiteral("OnderhoudCrediteuren1")), nullptr);

    EXPECT_THROW(r.add(QStringLiteral("OnderhoudDebiteuren1"), [] {}), std::logic_error);
    EXPECT_THROW(r.add(QStringLiteral("OnderhoudCrediteuren1"), [] {}), std::logic_error);
    EXPECT_THROW(r.notBuiltYet({"OnderhoudDebiteuren1"}), std::logic_error);
}
