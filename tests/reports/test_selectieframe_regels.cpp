// The selection frame's rules: range filter, date-field rule, range checks, defaults, texts.
#include "dialogs/selectieframe_regels.h"
#include "fixture.h"
#include "platform/db/table.h"
#include "reports/afdsaldi_regels.h"

#include <gtest/gtest.h>

using namespace rix::reports;
using namespace rix::dialogs;
using rix::db::CompareOp;

// voegToe returns whether the text was acceptable, not whether a clause was added. An empty field
// returns true and leaves the filter as it was, so the five calls below give three clauses.
TEST(BereikFilterRegels, ClausesInOrderEmptyFieldsAddNothingValuesConvertPerField)
{
    BereikFilter f;
    EXPECT_FALSE(f.filteren());
    EXPECT_TRUE(f.voegToe("Boekstukdatum", CompareOp::Ge, VeldSoort::Datum, "  -  -    "));
    EXPECT_TRUE(f.voegToe("Boekstukdatum", CompareOp::Le, VeldSoort::Datum, "31-12-2004"));
    EXPECT_TRUE(f.voegToe("Rekeningnummer", CompareOp::Ge, VeldSoort::Tekst, "  "));
    EXPECT_TRUE(f.voegToe("Rekeningnummer", CompareOp::Le, VeldSoort::Tekst, "0999"));
    EXPECT_TRUE(f.voegToe("Boekjaar", CompareOp::Ge, VeldSoort::Geheel, "2004"));
    ASSERT_TRUE(f.filteren());
    // With only the to-date filled, the to-date clause comes first.
    ASSERT_EQ(f.clausules().size(), 3);
    EXPECT_EQ(f.clausules()[0].veld, "Boekstukdatum");
    EXPECT_EQ(f.clausules()[0].op, CompareOp::Le);
    // Each clause holds a value of the field's own kind: a QDate, a string or an int. As a number,
    // 0999 would lose its leading zero.
    EXPECT_EQ(f.clausules()[0].waarde, QVariant(QDate(2004, 12, 31)));
    EXPECT_EQ(f.clausules()[1].waarde, QVariant(QStringLiteral("0999"))); // text stays text
    EXPECT_EQ(f.clausules()[2].waarde, QVariant(2004));

    struct Geval {
        VeldSoort soort;
        const char* tekst;
        bool aanvaard;
    };
    // A refused text must leave the filter without a clause, so the result and filteren agree in
    // each case. A date with a blank year is refused here; completing the year is the work of
    // DatumVeldRegel::verlaat, which has to come first.
    for (const Geval& g :
         {Geval{VeldSoort::Geheel, "20.4", false}, Geval{VeldSoort::Geheel, ".", false},
          Geval{VeldSoort::Geheel, "x'; DROP TABLE gmmut", false},
          Geval{VeldSoort::Datum, "31-02-2004", false},
          Geval{VeldSoort::Datum, "12-03-    ", false},
          Geval{VeldSoort::Tekst, "1' OR '1'='1", true}}) {
        // Clauses pile up within a filter, so each case needs a fresh one.
        BereikFilter h;
        EXPECT_EQ(h.voegToe("Veld", CompareOp::Eq, g.soort, g.tekst), g.aanvaard) << g.tekst;
        EXPECT_EQ(h.filteren(), g.aanvaard) << g.tekst;
    }
}

// verlaat rewrites its argument and returns the verdict. The year is filled in before the date is
// judged, so 31-02 with a blank year comes back as 31-02-2026 and is still invalid. A wholly blank
// date is left blank.
TEST(DatumVeldRegels, BlankYearIsCompletedAndDatesAreWrittenBack)
{
    using U = DatumVeldRegel::Uitkomst;
    struct Geval {
        const char* tekst;
        U uitkomst;
        const char* daarna;
    };
    for (const Geval& g :
         {Geval{"  -  -    ", U::Leeg, "  -  -    "}, Geval{"12-03-    ", U::Geldig, "12-03-2026"},
          Geval{"01-02-2004", U::Geldig, "01-02-2004"},
          Geval{" 1- 2-2004", U::Geldig, "01-02-2004"},
          Geval{"31-02-    ", U::Ongeldig, "31-02-2026"},
          Geval{"12-  -    ", U::Ongeldig, "12-  -2026"},
          Geval{"  -  -2004", U::Ongeldig, "  -  -2004"}}) {
        QString t = QString::fromLatin1(g.tekst);
        EXPECT_EQ(DatumVeldRegel::verlaat(t, 2026), g.uitkomst) << g.tekst;
        EXPECT_EQ(t, QString::fromLatin1(g.daarna)) << g.tekst;
    }
    // The same mask is empty as a date but filled as text, where its dashes count as characters.
    EXPECT_TRUE(VeldLeeg("  -  -    ", VeldSoort::Datum));
    EXPECT_FALSE(VeldLeeg("  -  -    ", VeldSoort::Tekst));
}

// An empty side is an open end and equal bounds are in order. Filled text that is not a whole
// number is reported by side, so the caller can tell which field is wrong.
TEST(BereikControle, PairsAreComparedOnlyWhenBothAreFilledAndFilledTextMustBeANumber)
{
    struct Geval {
        const char* van;
        const char* tot;
        PaarUitkomst uitkomst;
    };
    for (const Geval& g :
         {Geval{"2004", "2005", PaarUitkomst::InOrde}, Geval{"2004", "2004", PaarUitkomst::InOrde},
          Geval{"2005", "2004", PaarUitkomst::Omgekeerd},
          Geval{"9", "10", PaarUitkomst::InOrde}, // as numbers, not text
          Geval{"", "2004", PaarUitkomst::InOrde}, Geval{"2004", "", PaarUitkomst::InOrde},
          Geval{"", "", PaarUitkomst::InOrde}, Geval{".", "2004", PaarUitkomst::VanOngeldig},
          Geval{"2004", "20.5", PaarUitkomst::TotOngeldig}})
        EXPECT_EQ(ControleerPaar(g.van, g.tot), g.uitkomst) << g.van << " " << g.tot;
}

TEST(RapportTeksten, SqlDateCompanyHeadingZeroSuppressionAndAmounts)
{
    EXPECT_EQ(DateToSqlDate("31-12-2004"), "12/31/2004");
    // Both parts could be a month here, so this case shows that day and month really change
    // places.
    EXPECT_EQ(DateToSqlDate("01-02-2004"), "02/01/2004");
    // The heading has two blanks around the number by default and single blanks when the third
    // argument is true.
    EXPECT_EQ(BedrijfKopTekst(3, "Jansen BV"), "Bedrijf  3  Jansen BV");
    EXPECT_EQ(BedrijfKopTekst(3, "Jansen BV", true), "Bedrijf 3 Jansen BV");
    // Zero is recognised with or without decimals, leading blanks or the T of a general total.
    // Amounts that are not zero come back unchanged, sign included.
    for (const char* nul : {"0,00", "0", "0,00T", "        0,00"})
        EXPECT_EQ(ZonderNul(nul), QString()) << nul;
    for (const char* niet : {"0,01", "10", "0,01T", "-0,01"})
        EXPECT_EQ(ZonderNul(niet), QString::fromLatin1(niet)) << niet;
    using rix::sys::Money;
    EXPECT_EQ(BedragTekst(Money::fromRaw(1250)), "0,13");
    // Rounding half away from zero works on both signs; rounding half up would give -0,12.
    EXPECT_EQ(BedragTekst(Money::fromRaw(-1250)), "-0,13");
    EXPECT_EQ(BedragTekst(Money::fromCents(12345678912)), "123456789,12");
}

class StandaardTest : public RapportTest
{
};

TEST_F(StandaardTest, DefaultsComeFromTheMutationsOrTheEmptyTableValues)
{
    // Without mutations the account and period ranges are wide open, while both dates and both
    // years fall on one day and one year.
    MutatieGrenzen leeg = MutatieStandaarden(db());
    EXPECT_TRUE(leeg.leeg);
    EXPECT_EQ(leeg.vanDatum, "15-06-2026");
    EXPECT_EQ(leeg.totDatum, "15-06-2026");
    EXPECT_EQ(leeg.vanJaar, "2026");
    EXPECT_EQ(leeg.totJaar, "2026");
    EXPECT_EQ(leeg.vanPeriode, "0");
    EXPECT_EQ(leeg.totPeriode, "9999");
    EXPECT_EQ(leeg.vanRekening, "00000000");
    EXPECT_EQ(leeg.totRekening, "99999999");

    mut("8000", QDate(2024, 3, 5), "C", 10, {10, 2024, 3});
    mut("1100", QDate(2025, 11, 30), "D", 10, {10, 2025, 11});
    mut("12", QDate(2025, 1, 2), "D", 10, {10, 2025, 1});
    // Each bound is taken per field over all mutations, so a pair need not come from one row: the
    // earliest date belongs to period 3, the lowest period to a row of 2025.
    const MutatieGrenzen g = MutatieStandaarden(db());
    EXPECT_FALSE(g.leeg);
    EXPECT_EQ(g.vanDatum, "05-03-2024");
    EXPECT_EQ(g.totDatum, "30-11-2025");
    EXPECT_EQ(g.vanJaar, "2024");
    EXPECT_EQ(g.totJaar, "2025");
    EXPECT_EQ(g.vanPeriode, "1");
    // Periods compare as numbers; as text, 3 would be higher than 11.
    EXPECT_EQ(g.totPeriode, "11");
    // Accounts compare as text, so 1100 comes before 12: the second character decides.
    EXPECT_EQ(g.vanRekening, "1100");
    EXPECT_EQ(g.totRekening, "8000");
}

TEST_F(StandaardTest, RangeFilterSelectsRowsAsTextForAccountsAndAsNumbersForYears)
{
    // The amounts are powers of two, so each sum tells exactly which rows were selected: 24 can
    // only be 8 + 16.
    mut("1000", QDate(2026, 1, 5), "D", 1, {10, 2026, 1});
    mut("12", QDate(2026, 1, 5), "D", 2, {10, 2026, 1});
    mut("2000", QDate(2026, 1, 5), "D", 4, {10, 2026, 1});
    mut("1500", QDate(2025, 1, 5), "D", 8, {10, 2025, 9});
    mut("1500", QDate(2026, 2, 5), "D", 16, {20, 2026, 10});

    auto rekeningen = [this](const BereikFilter& f) {
        QStringList uit;
        for (const SaldiRekening& s : SaldiPerRekening(db(), f))
            uit << s.rekening + u'=' + s.debet.toString(0);
        return uit;
    };
    BereikFilter alles;
    EXPECT_EQ(rekeningen(alles), (QStringList{"1000=1", "12=2", "1500=24", "2000=4"}));

    BereikFilter f;
    f.voegToe("Rekeningnummer", CompareOp::Ge, VeldSoort::Tekst, "1000");
    f.voegToe("Rekeningnummer", CompareOp::Le, VeldSoort::Tekst, "1999");
    EXPECT_EQ(rekeningen(f), (QStringList{"1000=1", "12=2", "1500=24"})); // "12" as text
    // The clauses join the account range already in f, and a row must meet all four. Accounts 1000
    // and 12 drop out because their rows are in period 1.
    f.voegToe("Periode", CompareOp::Ge, VeldSoort::Geheel, "2");
    f.voegToe("Periode", CompareOp::Le, VeldSoort::Geheel, "10");
    EXPECT_EQ(rekeningen(f), (QStringList{"1500=24"})); // period 9 and 10, not "10" < "2"

    BereikFilter g;
    g.voegToe("Rekeningnummer", CompareOp::Ge, VeldSoort::Tekst, "1000");
    g.voegToe("Rekeningnummer", CompareOp::Le, VeldSoort::Tekst, "1999");
    g.voegToe("Boekstukdatum", CompareOp::Le, VeldSoort::Datum, "31-12-2025");
    g.voegToe("Dagboekkode", CompareOp::Le, VeldSoort::Geheel, "10");
    // Of the two rows of 1500, the one of 16 fails on both its date and its journal 20, which
    // leaves 8.
    EXPECT_EQ(rekeningen(g), (QStringList{"1500=8"}));

    // The same filter narrows a table of the data layer.
    rix::db::Table t(&db(), "gmmut");
    t.SetFilter(f.filter());
    t.SetFiltered(f.filteren());
    t.Open();
    // This counts rows, not accounts: both mutations of 1500 lie in the account range and in
    // periods 2 to 10.
    EXPECT_EQ(t.RecordCount(), 2);
}
