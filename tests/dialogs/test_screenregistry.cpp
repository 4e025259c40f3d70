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

    ASSERT_NE(r.find(QStringLiteral("onderhouddebiteuren1"), QStringLiteral("2")), nullptr);
    (*r.find(QStringLiteral("OnderhoudDebiteuren1"), QStringLiteral("7")))();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(r.find(QStringLiteral("OnderhoudCrediteuren1"), QStringLiteral("2")), nullptr);

    EXPECT_THROW(r.add(QStringLiteral("OnderhoudDebiteuren1"), [] {}), std::logic_error);
    EXPECT_THROW(r.add(QStringLiteral("OnderhoudCrediteuren1"), [] {}), std::logic_error);
    EXPECT_THROW(r.notBuiltYet({"OnderhoudDebiteuren1"}), std::logic_error);
    EXPECT_EQ(r.items(), QStringList({QStringLiteral("OnderhoudDebiteuren1"),
                                      QStringLiteral("OnderhoudCrediteuren1")}));
}

// Folders claim one item for the variant codes their screen serves; the menu asks with the
// installation's code and finds the one claim that holds it.
TEST(ScreenRegistry, ClaimsPerVariantCodeNeverOverlap)
{
    ScreenRegistry r;
    QString opened;
    r.add(QStringLiteral("Artikelen1"), {"2", "3", "8"}, [&] { opened = QStringLiteral("ons"); });
    r.add(QStringLiteral("Artikelen1"), {"9"}, [&] { opened = QStringLiteral("klant"); });

    struct Case {
        const char* kode;
        const char* opens; // empty: no claim holds the code, the item stays disabled
    };
    for (const Case& c :
         {Case{"2", "ons"}, Case{" 8 ", "ons"}, Case{"9", "klant"}, Case{"5", ""}, Case{"", ""}}) {
        opened.clear();
        const auto* open = r.find(QStringLiteral("artikelen1"), QString::fromLatin1(c.kode));
        if (open)
            (*open)();
        EXPECT_EQ(opened, QString::fromLatin1(c.opens)) << "code '" << c.kode << "'";
    }
    // The claim for some codes is not one for every code.
    EXPECT_EQ(r.find(QStringLiteral("Artikelen1")), nullptr);
    EXPECT_EQ(r.items(), QStringList({QStringLiteral("Artikelen1")}));

    // Overlapping sets, a plain claim beside a set (either way round), not built beside a set.
    EXPECT_THROW(r.add(QStringLiteral("Artikelen1"), {"5", "3"}, [] {}), std::logic_error);
    EXPECT_THROW(r.add(QStringLiteral("ARTIKELEN1"), {" 9"}, [] {}), std::logic_error);
    EXPECT_THROW(r.add(QStringLiteral("Artikelen1"), [] {}), std::logic_error);
    EXPECT_THROW(r.notBuiltYet({"Artikelen1"}), std::logic_error);
    r.add(QStringLiteral("NZIkodes1"), [] {});
    EXPECT_THROW(r.add(QStringLiteral("NZIkodes1"), {"9"}, [] {}), std::logic_error);
    EXPECT_THROW(r.add(QStringLiteral("Routes1"), QStringList(), [] {}), std::logic_error);

    // A disjoint set is still free.
    r.add(QStringLiteral("Artikelen1"), {"5"}, [&] { opened = QStringLiteral("hostrel"); });
    opened.clear();
    (*r.find(QStringLiteral("Artikelen1"), QStringLiteral("5")))();
    EXPECT_EQ(opened, QStringLiteral("hostrel"));
}
