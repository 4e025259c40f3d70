// The arithmetic of booking entry and the journal counters.
#include "data/boekberekening.h"
#include "data/journaalteller.h"
#include "invoer_fixture.h"

#include <gtest/gtest.h>

using rix::data::BoekBerekening;
using rix::data::BtwSoort;
using rix::data::JournaalTeller;
using rix::data::Zijde;
using rix::sys::Money;

// Checks the money arithmetic behind booking entry and the counters that number bookings. The
// first tests run tables of input and expected values through functions that need no database:
// currency conversion, VAT splitting, the value of a line and the completion of typed dates. The
// last two use the database of InvoerTest: they store journals and bookings, let JournaalTeller
// propose, raise or follow numbers, and read the counter back from the journal.
TEST(BoekBerekening, OmrekenenRondtOpCentenAf)
{
    // The home amount is amount x rate / unit, rounded to cents: 1000 x 2.5 / 100 = 25. Cut to
    // four decimals, the rate 1.23456 would give 1234.60 instead of 1234.56. An empty rate or unit
    // counts as 1.
    struct Geval {
        const char* bedrag;
        QVariant koers, per;
        const char* thuis;
    } gevallen[] = {
        {"1000", 1.23456, 1, "1234,56"}, // five-decimal rate: never through four decimals
        {"1000", 2.5, 100, "25"},
        {"1000", 2.5, 0, "2500"}, // per 0 reads as 1
        {"10", 0, 1, "10"},       // rate 0 reads as 1
        {"10", QVariant(), QVariant(), "10"},
        {"0,01", 0.5, 1, "0,01"}, // half a cent rounds away from zero
        {"-0,01", 0.5, 1, "-0,01"},
        {"33,33", 1, 3, "11,11"},
    };
    for (const auto& g : gevallen) {
        const Money thuis = BoekBerekening::Omrekenen(
            geld(g.bedrag), BoekBerekening::Koers(g.koers), BoekBerekening::Koers(g.per));
        EXPECT_EQ(thuis, geld(g.thuis)) << g.bedrag << " " << g.koers.toString().toStdString();
    }
}

TEST(BoekBerekening, BtwSplitsingPerZijde)
{
    // Exclusive VAT comes on top of the amount, and inclusive VAT is taken out of it: 10 at 9 %
    // gives 10 x 9 / 109 = 0.83 and leaves 9.17. The debtor side turns the sign of the VAT only,
    // not that of the net amount. VAT under half a cent, such as 21 % of 0.02, becomes 0.
    struct Geval {
        const char* soort;
        double pct;
        const char* v;
        Zijde zijde;
        const char* btw;
        const char* vreemd;
    } gevallen[] = {
        {"Exclusief", 21, "100", Zijde::Crediteur, "21", "100"},
        {"Exclusief", 21, "100", Zijde::Debiteur, "-21", "100"},
        {" inclusief ", 21, "121", Zijde::Crediteur, "21", "100"},
        {"INCLUSIEF", 21, "121", Zijde::Debiteur, "-21", "100"},
        {"Inclusief", 9, "10", Zijde::Crediteur, "0,83", "9,17"},
        {"Inclusief", 21, "121,004", Zijde::Crediteur, "21", "100"}, // gross taken in cents
        {"Exclusief", 0, "100", Zijde::Crediteur, "0", "100"},
        {"Exclusief", 21, "0,02", Zijde::Crediteur, "0", "0,02"},
        {"Verlegd", 21, "100", Zijde::Crediteur, "0", "100"},
        {"Exclusief", 21, "-100", Zijde::Crediteur, "-21", "-100"},
    };
    for (const auto& g : gevallen) {
        // SoortVan ignores case and surrounding spaces. A word it does not know, such as Verlegd,
        // leads to no VAT and an unchanged amount.
        const auto s = BoekBerekening::SplitsBtw(
            BoekBerekening::SoortVan(QString::fromUtf8(g.soort)), g.pct, geld(g.v), g.zijde);
        EXPECT_EQ(s.btw, geld(g.btw)) << g.soort << " " << g.v;
        EXPECT_EQ(s.vreemd, geld(g.vreemd)) << g.soort << " " << g.v;
    }
    EXPECT_EQ(BoekBerekening::SoortVan(QString()), BtwSoort::Geen);
}

TEST(BoekBerekening, SlotWaardeTeltDeBtwInThuisvalutaInCenten)
{
    // rate 2,5 per 1 on 10 with 21 % exclusive: home 25, slot 25 + 2,1 x 2,5
    EXPECT_EQ(BoekBerekening::SlotWaarde(geld("25"), geld("2,1"), 2.5, 1, Zijde::Crediteur),
              geld("30,25"));
    // On the debtor side the VAT comes in negative, as SplitsBtw returns it, yet it must raise the
    // value just the same: 25 + 2.1 x 2.5 = 30.25.
    EXPECT_EQ(BoekBerekening::SlotWaarde(geld("25"), geld("-2,1"), 2.5, 1, Zijde::Debiteur),
              geld("30,25"));
    // the VAT part is whole cents: 0,03 x 1,23456 = 0,0370368 -> 0,04
    EXPECT_EQ(BoekBerekening::SlotWaarde(geld("1"), geld("0,03"), 1.23456, 1, Zijde::Crediteur),
              geld("1,04"));
}

TEST(BoekBerekening, DatumAanvulling)
{
    // Day and month alone get the year passed in, here 2024. A two-digit year falls in this
    // century, so 99 becomes 2099. Underscores left over from an input mask count as not typed.
    // Seven digits fit no pattern and come back unchanged, as does empty input.
    struct Geval {
        const char* getypt;
        const char* datum;
    } gevallen[] = {
        {"0302", "03-02-2024"},     {"03-02", "03-02-2024"},      {"030223", "03-02-2023"},
        {"03-02-", "03-02-2024"},   {"03-02-__", "03-02-2024"},   {"03022023", "03-02-2023"},
        {"03-02-23", "03-02-2023"}, {"030299", "03-02-2099"},     {" 0302 ", "03-02-2024"},
        {"0302202", "0302202"},     {"03-02-2023", "03-02-2023"}, {"", ""},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(BoekBerekening::VulDatumAan(QString::fromUtf8(g.getypt), 2024),
                  QString::fromUtf8(g.datum))
            << g.getypt;
}

TEST_F(InvoerTest, JournaalTellerStelVoorEnVerhoogtAlleenMetEen)
{
    // Journal 10 numbers automatically from 41, journal 11 does so with an empty counter, and
    // journal 12 has a counter but does not number automatically. Journal 99 does not exist.
    dagboek(10, true, 41);
    dagboek(11, true, QVariant());
    dagboek(12, false, 7);

    EXPECT_EQ(JournaalTeller::Voorstel(db(), 10), 42);
    EXPECT_EQ(JournaalTeller::Voorstel(db(), 11), 1); // empty counts as 0
    // No value, rather than 0 or 1, tells the caller that there is nothing to propose, for a
    // journal without automatic numbering as well as for an unknown one.
    EXPECT_EQ(JournaalTeller::Voorstel(db(), 12), std::nullopt);
    EXPECT_EQ(JournaalTeller::Voorstel(db(), 99), std::nullopt);

    // Verhoog moves the counter only when the number is exactly one higher: from 41 it refuses 50
    // and 41 and accepts 42. The result tells whether it moved.
    EXPECT_FALSE(JournaalTeller::Verhoog(db(), 10, 50)); // typed ahead
    EXPECT_EQ(teller(10), 41);
    EXPECT_FALSE(JournaalTeller::Verhoog(db(), 10, 41)); // behind
    EXPECT_TRUE(JournaalTeller::Verhoog(db(), 10, 42));
    EXPECT_EQ(teller(10), 42);
    // The counter already stands at 42 and would now take only 43, so two workstations that both
    // used 42 raise it once.
    EXPECT_FALSE(JournaalTeller::Verhoog(db(), 10, 42)); // a second workstation's 42
    EXPECT_EQ(teller(10), 42);
    EXPECT_TRUE(JournaalTeller::Verhoog(db(), 11, 1));
    EXPECT_EQ(teller(11), 1);
    EXPECT_FALSE(JournaalTeller::Verhoog(db(), 12, 8)); // not numbering automatically
    EXPECT_EQ(teller(12), 7);

    // The invoice counter is a separate field of the journal, and raising it does not touch the
    // booking counter.
    EXPECT_TRUE(JournaalTeller::Verhoog(db(), 10, 42, JournaalTeller::Soort::Faktuur));
    EXPECT_EQ(teller(10, "LaatsteFaktuurnummer"), 42);
    EXPECT_EQ(teller(10), 42);
}

// After a save the booking counter follows the numbers of the booking's batch that come after
// it without a gap, whoever stored them; a number past a gap, a number behind it and another
// period's numbers move nothing.
TEST_F(InvoerTest, JournaalTellerVolgtDeNummersVanDeBatch)
{
    struct Geval {
        const char* naam;
        QVariant teller;
        QList<int> batch;  // booking numbers in (10, 2024, 3)
        QList<int> anders; // in (10, 2024, 4)
        int daarna;
    };
    // Worked example for the gap: from 41 the numbers 42 and 43 are found, 44 is not, so the
    // counter stops at 43 although 45 exists. With the counter at 50 a stored 42 does not pull it
    // back.
    const QList<Geval> gevallen{
        {"de volgende", 41, {42}, {}, 42},         {"vooruit getypt", 41, {50}, {}, 41},
        {"tot het gat", 41, {42, 43, 45}, {}, 43}, {"achter de teller", 41, {40, 41}, {}, 41},
        {"andere periode", 41, {}, {42, 43}, 41},  {"leeg telt als 0", QVariant(), {1, 2}, {}, 2},
        {"nooit terug", 50, {42}, {}, 50},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        // The cases share journal numbers and booking numbers, so the rows of an earlier case
        // would count in the next one.
        db().Execute(QStringLiteral("DELETE FROM vrkpboek"));
        db().Execute(QStringLiteral("DELETE FROM dagbkn"));
        dagboek(10, true, g.teller);
        dagboek(12, false, 7);
        for (int n : g.batch)
            b->verkoopfactuur({10, 2024, 3}, n, 1200, n, QDate(2024, 3, 1), 10.00);
        for (int n : g.anders)
            b->verkoopfactuur({10, 2024, 4}, n, 1200, n, QDate(2024, 4, 1), 10.00);
        // The return value is the counter after following, which must equal the value stored in
        // the journal.
        EXPECT_EQ(JournaalTeller::VolgBoekingnummers(db(), 10, 2024, 3, QStringLiteral("vrkpboek"),
                                                     QStringLiteral("Mutatienr")),
                  g.daarna);
        EXPECT_EQ(teller(10), g.daarna);
        // a journal that does not number automatically keeps its counter
        b->verkoopfactuur({12, 2024, 3}, 8, 1200, 8, QDate(2024, 3, 1), 10.00);
        // Booking 8 directly follows counter 7, so only the missing automatic numbering can keep
        // the counter where it is.
        JournaalTeller::VolgBoekingnummers(db(), 12, 2024, 3, QStringLiteral("vrkpboek"),
                                           QStringLiteral("Mutatienr"));
        EXPECT_EQ(teller(12), 7);
    }
}
