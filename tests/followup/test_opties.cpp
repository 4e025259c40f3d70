/*
 * Checks the four print offsets of the reminder options as the user types them: their ranges, the
 * messages for wrong values, the conversion to millimetres and the storage in an ini file. The
 * values stay text throughout and become numbers only when checked or converted.
 */
#include "followup/optaanm_regels.h"
#include "support/testsupport.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace rix::followup;

// Both ends of the range are valid and the decimal sign is a comma. Empty text is refused, not
// read as 0, and so is 1e1, although as a number it would be 10 and within range.
TEST(AanmaningOpties, OffsetRanges)
{
    const struct {
        const char* tekst;
        double max;
        bool geldig;
    } gevallen[] = {
        {"10", 10, true},    {"20", 20, true},   {"0", 10, true}, {"2,5", 10, true},
        {"10,5", 10, false}, {"-1", 20, false},  {"", 10, false}, {"abc", 10, false},
        {"20,1", 20, false}, {"1e1", 20, false},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(GeldigeAfstand(QString::fromLatin1(g.tekst), g.max), g.geldig) << g.tekst;
}

TEST(AanmaningOpties, ChecksAllFourInOrderAndReadsBadValuesAsZero)
{
    AanmaningOpties o;
    o.adresBoven = QStringLiteral("11");
    o.bedrijfLinks = QStringLiteral("");
    const QList<OptieFout> f = ControleerAanmaningOpties(o);
    // The two untouched fields hold valid defaults, so just the two changed ones are reported,
    // each naming its edit and its own upper limit of 10 or 20.
    ASSERT_EQ(f.size(), 2);
    EXPECT_EQ(f[0].edit, QStringLiteral("AdresgegevensBovenEdit"));
    EXPECT_EQ(f[0].melding, QStringLiteral("Waarde moet in [0..10] zitten!"));
    EXPECT_EQ(f[1].edit, QStringLiteral("BedrijfsGegevensLinksEdit"));
    EXPECT_EQ(f[1].melding, QStringLiteral("Waarde moet in [0..20] zitten!"));
    EXPECT_TRUE(ControleerAanmaningOpties({}).isEmpty());

    // The typed value is in centimetres, so 2,5 becomes 25 mm. Text that is no number gives 0,
    // which lets printing go on without an offset.
    EXPECT_DOUBLE_EQ(AfstandMm(QStringLiteral("2,5")), 25);
    EXPECT_DOUBLE_EQ(AfstandMm(QStringLiteral("x")), 0);
}

TEST(AanmaningOpties, IniRoundTripWithDefaults)
{
    rix::test::TempFolder dir;
    const QString pad = dir.file(QStringLiteral("Rix5.ini"));
    // Nothing has been written to this path yet, so the defaults come back.
    const AanmaningOpties leeg = LeesAanmaningOpties(pad);
    EXPECT_EQ(leeg.adresBoven, QStringLiteral("0"));
    EXPECT_EQ(leeg.bedrijfLinks, QStringLiteral("0"));
    AanmaningOpties o;
    o.adresBoven = QStringLiteral("2,5");
    o.bedrijfLinks = QStringLiteral("12");
    ASSERT_TRUE(SchrijfAanmaningOpties(pad, o));
    const AanmaningOpties terug = LeesAanmaningOpties(pad);
    EXPECT_EQ(terug.adresBoven, QStringLiteral("2,5"));
    // A field that was never set is saved with its default and reads back as 0.
    EXPECT_EQ(terug.adresLinks, QStringLiteral("0"));
    EXPECT_EQ(terug.bedrijfLinks, QStringLiteral("12"));
}
