// Sums of ledger mutations beyond what a double holds to the ten-thousandth: every report that
// lets the engine add the amounts reads the sum exactly.
#include "dialogs/selectieframe_regels.h"
#include "fixture.h"
#include "reports/afdactpas_regels.h"
#include "reports/afdbtw_regels.h"
#include "reports/afdkplrek_regels.h"
#include "reports/rplggbm_regels.h"

#include <gtest/gtest.h>

using namespace rix::reports;
using namespace rix::dialogs;
using rix::sys::Money;

class GroteSommenTest : public RapportTest
{
protected:
    void SetUp() override
    {
        RapportTest::SetUp();
        seed->dagboek(10, "Memoriaal", rix::test::DagboekSoort::Memoriaal)
            .balansrekening("1520", "Btw verlegd");
        seed->rij("BtwA", {{"BtwRek", "1520"}});
        seed->rij("verd", {{"Kode", 12000}, {"Omschrijving", "Vaste activa"}});
        seed->grootboek("0100", "Inventaris", {{"VerdichtingsKode", 12000}});
        seed->kostenplaats(1, "Kantine");
    }

    // `keer` rows of 400.000.000.000,00 and one of `rest` on the account: each row exact in
    // the column on both engines, the sum beyond 2^53 ten-thousandths.
    void rijen(const QString& rekening, int keer, const char* rest,
               const rix::test::Velden& velden = {})
    {
        auto bedrag = [&](const QString& tekst) {
            rix::test::Velden v = velden;
            v.insert("BedragNL", QVariant::fromValue(*Money::parse(tekst)));
            mut(rekening, QDate(2026, 2, 10), "D", 0, {10, 2026, 2}, v);
        };
        for (int i = 0; i < keer; ++i)
            bedrag("400000000000");
        bedrag(QString::fromLatin1(rest));
    }
};

TEST_F(GroteSommenTest, LedgerCardAndConsolidationTotalsKeepAnOddTenThousandth)
{
    // 1.200.000.000.000,0001: a double has no odd ten-thousandth at this size.
    rijen("0100", 3, "0,0001");
    const Money verwacht = Money::fromRaw(12'000'000'000'000'001);
    EXPECT_EQ(MutatieTotaal(db(), "0100", QDate(2026, 1, 1), QDate(2026, 12, 31)), verwacht);
    const VerdichtingUitkomst u =
        VerdichtingTotalen(db(), BereikFilter(), Jaaroverzicht::AktivaPassiva);
    ASSERT_EQ(u.totalen.size(), 1);
    EXPECT_EQ(u.totalen[0].saldo, verwacht);
}

TEST_F(GroteSommenTest, VatPeriodSumJustBelowAHalfRoundsDown)
{
    // 2.000.000.000.001,4999 is whole 2.000.000.000.001; through a double it became ,5000 and
    // rounded to the even 2.000.000.000.002.
    rijen("1520", 5, "1,4999");
    const BtwOverzicht o = BtwOverzichtBerekenen(db(), {2, 2026, {}, {}, true, {}});
    ASSERT_EQ(o.regels.size(), 1);
    EXPECT_EQ(o.regels[0].bedragPeriodeRound, 2'000'000'000'001);
    EXPECT_EQ(o.regels[0].bedragPeriode, Money::fromRaw(20'000'000'000'015'000));
}

TEST_F(GroteSommenTest, CostCentreAccountSumJustBelowAHalfCentRoundsDown)
{
    // 16.000.000.000.000,0049 prints ,00; through a double it became ,0064 and printed ,01.
    rijen("0100", 40, "0,0049", {{"Kostenplaats", 1}});
    BereikFilter f;
    f.voegToe("Kostenplaats", rix::db::CompareOp::Ge, VeldSoort::Geheel, "1");
    const rix::report::PageDocument d =
        KostenplaatsRapport(db(), f, {BedrijfKop(), "februari", QDate(2026, 2, 10)}, false);
    EXPECT_EQ(teksten(d, "Subtotaal"), QStringList{"16000000000000,00"});
    EXPECT_EQ(teksten(d, "Totaal"), QStringList{"16000000000000,00"});
}
