// The bulk-goods supplier's stationery: the measures of Rix.ini [Layout] in pixels, an invoice
// over two pages with its transport lines and totals, a credit order, moved positions.
#include "clients/stock/afdfaclu_regels.h"
#include "clients/stock/onwfaclu.h"
#include "lurvanefixture.h"
#include "platform/sys/formats.h"
#include "platform/sys/ini.h"
#include "platform/sys/money.h"
#include "platform/sys/paths.h"

#include <gtest/gtest.h>

using rix::clients::stock::LeesLurvaneLayout;
using rix::clients::stock::LurvaneFactuur;
using rix::clients::stock::lurvaneFactuurDocument;
using rix::clients::stock::LurvaneLayout;
using rix::clients::stock::LurvanePlan;

namespace
{

// Builds invoices in memory, turns them into a print document with lurvaneFactuurDocument and
// checks the texts and positions of the items on its pages. The fixture's helpers make the input
// (factuur, plan), write settings (zet) and find a printed item (item). The first test follows a
// setting from text to pixels and through the ini files; the others fill a LurvaneLayout directly,
// so what they print does not depend on those files. Positions are compared in millimetres,
// settings in pixels of 1/96 inch.
class LurvaneBriefpapier : public LurvaneTest
{
protected:
    // Writes one setting to the ini file that Paths gives for this name. LeesLurvaneLayout has to
    // be called after it to see the value.
    static void zet(const char* bestand, const QString& sectie, const char* sleutel,
                    const char* waarde)
    {
        rix::sys::IniFile(rix::sys::Paths::iniFile(QString::fromLatin1(bestand)))
            .writeString(sectie, QString::fromLatin1(sleutel), QString::fromLatin1(waarde));
    }

    // One invoice of `regels` lines of 10,00 (every fifth a text line), or a credit order.
    static LurvaneFactuur factuur(int regels, double debet, double credit = 0)
    {
        // `debet` includes 19 % VAT and is split back into goods and VAT: 571,20 / 1,19 = 480,00
        // goods and 91,20 VAT. For a credit order `debet` is 0, so both high-rate amounts are 0
        // and the amount goes, negative, into the goods without VAT: a credit of 50,00 gives
        // -50,00. The header amounts come from the arguments and are not added up from the lines,
        // so a test has to pass a total that suits its number of lines.
        LurvaneFactuur f;
        f.factuurNummer = 701;
        f.datum = QDate(2026, 6, 20);
        f.kop = {{"Nummer", 1},
                 {"DebiteurNummer", 1200},
                 {"DebiteurNaam", "Jansen BV"},
                 {"DebiteurAdres", "Dorpsstraat 1"},
                 {"DebiteurPostKode", "6711 AA"},
                 {"DebiteurPlaats", "Ede"},
                 {"BTWHoog", 19.0},
                 {"GoederenBTWhoog", debet > 0 ? debet / 1.19 : 0.0},
                 {"BedragBtwHoog", debet > 0 ? debet - debet / 1.19 : 0.0},
                 {"GoederenBtwNul", -credit},
                 {"DebetBedrag", debet},
                 {"CreditBedrag", credit}};
        for (int i = 1; i <= regels; ++i) {
            if (i % 5 == 0) {
                f.regels << QVariantMap{{"IsTekst", "T"},
                                        {"Tekst", QStringLiteral("tekst %1").arg(i)}};
                continue;
            }
            // Two at 5,00 make the 10,00 of the line, which lets a test work out a page's total
            // from its number of article lines.
            f.regels << QVariantMap{{"Bondatum", QDate(2026, 6, 2)},
                                    {"Bonnr", 5000 + i},
                                    {"ArtikelNummer", 10},
                                    {"Aantal", 2.0},
                                    {"Eenheid", "ton"},
                                    {"ArtikelOmschrijving", "Zand"},
                                    {"ValutaPrijs", 5.0},
                                    {"Totaalbedragregel", 10.0}};
        }
        return f;
    }
    static LurvanePlan plan(std::initializer_list<LurvaneFactuur> facturen)
    {
        LurvanePlan p;
        p.facturen = facturen;
        return p;
    }
    // Gives the first item of that name on the page, or null when the page has none. A test that
    // uses the result directly relies on the element being printed.
    static const rix::report::Item* item(const rix::report::Page& p, const char* element)
    {
        const auto items = p.byElement(QString::fromLatin1(element));
        return items.empty() ? nullptr : items.front();
    }
};

TEST_F(LurvaneBriefpapier, SettingsInCentimetresBecomePixels)
{
    // The expected pixels follow (centimetres - 1 + extra) x 39. For "4,5" that is 3,5 x 39 =
    // 136,5, which becomes 136; "3,5" gives 97,5, which becomes 98; "1" gives 0. For "5" with 3
    // extra it is 7 x 39 = 273. An empty or unreadable value takes the default, and spaces around
    // a number do not matter.
    struct Geval {
        const char *waarde, *standaard;
        int extra, pixels;
    } gevallen[] = {
        {"", "4,5", 0, 136},    // 136.5: the half to the even pixel
        {"4,5", "4,5", 0, 136}, //
        {"3,5", "4,5", 0, 98},  // 97.5
        {"5", "5", 3, 273},     // the footer's 3 cm more
        {"2", "2", 0, 39},      //
        {"13", "13", 0, 468},   //
        {"1", "2", 0, 0},       //
        {"geen", "2", 0, 39},   // not a number: the default
        {" 2,25 ", "2", 0, 49}, // 48.75
    };
    for (const Geval& g : gevallen)
        EXPECT_EQ(LurvaneLayout::pixels(QString::fromLatin1(g.waarde),
                                        QString::fromLatin1(g.standaard), g.extra),
                  g.pixels)
            << g.waarde;

    // Read before the test writes a setting, so these are the defaults: 4,5 above, 5 with 3 extra
    // below, 2 for the window and 13 for the reference line.
    LurvaneLayout standaard = LeesLurvaneLayout();
    EXPECT_EQ(standaard.letterType, QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(standaard.bovenmarge, 136);
    EXPECT_EQ(standaard.ondermarge, 273);
    EXPECT_EQ(standaard.vensterLinks, 39);
    EXPECT_EQ(standaard.faktuurhoofdLinks, 468);
    EXPECT_TRUE(standaard.slotregel.isEmpty());

    const QString layout = QStringLiteral("Layout");
    zet("Rix.ini", layout, "LetterType", "Arial");
    zet("Rix.ini", layout, "Bovenmarge", "3");
    zet("Rix.ini", layout, "Ondermarge", "2,5");
    zet("Rix.ini", layout, "VensterLinks", "4");
    zet("Rix.ini", layout, "FaktuurhoofdLinks", "11,5");
    // The closing line is kept per company, in another file and section than the measures.
    zet("Rix5.ini", QStringLiteral("Bedr1"), "Slotregel", "Betaling binnen 30 dagen");
    const LurvaneLayout l = LeesLurvaneLayout();
    EXPECT_EQ(l.letterType, QStringLiteral("Arial"));
    EXPECT_EQ(l.bovenmarge, 78);
    // The footer's extra 3 cm also count for a value from the file: (2,5 - 1 + 3) x 39.
    EXPECT_EQ(l.ondermarge, 176); // 175.5
    EXPECT_EQ(l.vensterLinks, 117);
    EXPECT_EQ(l.faktuurhoofdLinks, 410); // 409.5
    EXPECT_EQ(l.slotregel, QStringLiteral("Betaling binnen 30 dagen"));
}

TEST_F(LurvaneBriefpapier, TwoPagesCarryTheAmountOverAndTheLastHasTheTotals)
{
    LurvaneLayout layout;
    layout.slotregel = QStringLiteral("Betaling binnen 30 dagen");
    // 60 lines: 48 article lines of 10,00 and 12 text lines
    const auto doc = lurvaneFactuurDocument(plan({factuur(60, 571.20)}), layout);
    // The pages are taken by index below, so the test has to stop here when their number differs.
    ASSERT_EQ(doc.pages.size(), 2);
    const auto& een = doc.pages[0];
    const auto& twee = doc.pages[1];

    EXPECT_EQ(teksten(een, "DebiteurNaamDBText"), QStringList{"Jansen BV"});
    EXPECT_EQ(teksten(een, "PcWpDBText"), QStringList{"6711 AA Ede"});
    EXPECT_TRUE(teksten(een, "VervolgLabel").isEmpty());
    EXPECT_TRUE(teksten(twee, "DebiteurNaamDBText").isEmpty());
    EXPECT_EQ(teksten(twee, "VervolgLabel"), QStringList{"Vervolg - Faktuur"});
    // The number and date are repeated on the second page, unlike the debtor's name and address.
    for (const auto* p : {&een, &twee}) {
        EXPECT_EQ(teksten(*p, "FactuurNummerDBText"), QStringList{"701"});
        EXPECT_EQ(teksten(*p, "DatumDBText"), QStringList{"20-06-2026"});
    }

    // what page 1 carries over is what page 2 starts with, and the lines of page 1 add up to it
    const int opEen = int(een.byElement(QStringLiteral("TotaalbedragregelDBText")).size());
    // Without an article line on page 1 the amount carried over would be 0,00 and the comparison
    // would show little.
    ASSERT_GT(opEen, 0);
    // The expected amount is worked out from the lines found on page 1, so the test does not fix
    // where the page breaks: 30 lines would give 300,00.
    const QString over = rix::sys::formatMoney(QStringLiteral("##,###,##0.00"),
                                               rix::sys::Money::fromDouble(10.0 * opEen));
    EXPECT_EQ(teksten(een, "TransporterenBedrag"), QStringList{over});
    EXPECT_EQ(teksten(een, "TransporterenLabel"), QStringList{"Transporteren"});
    EXPECT_TRUE(teksten(een, "TransportLabel").isEmpty());
    EXPECT_EQ(teksten(twee, "TransportLabel"), QStringList{"Transport"});
    EXPECT_EQ(teksten(twee, "TransportBedrag"), QStringList{over});
    EXPECT_TRUE(item(twee, "TransportLabel")->font.bold);
    // Both pages together hold the 48 article lines, so none is lost or printed twice at the page
    // break. The 12 text lines are counted over the whole document.
    EXPECT_EQ(opEen + int(twee.byElement(QStringLiteral("TotaalbedragregelDBText")).size()), 48);
    EXPECT_EQ(teksten(doc, "TekstDBText").size(), 12);

    // the totals and the closing line on the last page only
    EXPECT_TRUE(teksten(een, "DebetBedragDBText").isEmpty());
    EXPECT_TRUE(teksten(een, "SlotregelLabel").isEmpty());
    EXPECT_TRUE(teksten(twee, "TransporterenLabel").isEmpty());
    EXPECT_EQ(teksten(twee, "DebetBedragDBText"), QStringList{"571,20"});
    // 480,00 is also 48 lines of 10,00, so lines and totals agree.
    EXPECT_EQ(teksten(twee, "GoederenBTWhoogDBText"), QStringList{"480,00"});
    EXPECT_EQ(teksten(twee, "BedragBtwHoogDBText"), QStringList{"91,20"});
    EXPECT_EQ(teksten(twee, "BTWHoogDBText"), QStringList{"19,0"});
    // An amount of zero leaves its place empty instead of printing 0,00.
    EXPECT_TRUE(teksten(twee, "CreditBedragDBText").isEmpty());
    EXPECT_TRUE(teksten(twee, "GoederenBtwNulDBText").isEmpty());
    EXPECT_EQ(teksten(twee, "SlotregelLabel"), QStringList{"Betaling binnen 30 dagen"});
}

TEST_F(LurvaneBriefpapier, ACreditOrderPrintsInTheCreditPosition)
{
    const auto doc = lurvaneFactuurDocument(plan({factuur(1, 0, 50.00)}), LurvaneLayout());
    ASSERT_EQ(doc.pages.size(), 1);
    const auto& p = doc.pages[0];
    EXPECT_EQ(teksten(p, "CreditBedragDBText"), QStringList{"50,00"});
    EXPECT_TRUE(teksten(p, "DebetBedragDBText").isEmpty());
    EXPECT_TRUE(teksten(p, "BedragBtwHoogDBText").isEmpty());
    // The rate is printed even though this order has no VAT amount.
    EXPECT_EQ(teksten(p, "BTWHoogDBText"), QStringList{"19,0"});
    EXPECT_EQ(teksten(p, "GoederenBtwNulDBText"), QStringList{"-50,00"});
    // both right-aligned: the credit ends 30,7 mm right of where a debit ends
    const auto debetDoc = lurvaneFactuurDocument(plan({factuur(1, 11.90)}), LurvaneLayout());
    const auto* credit = item(p, "CreditBedragDBText");
    const auto* debet = item(debetDoc.pages[0], "DebetBedragDBText");
    ASSERT_TRUE(credit && debet);
    // With right alignment the right edges are what has to be compared; the left edges say nothing
    // about where the digits end.
    EXPECT_TRUE(credit->alignment & Qt::AlignRight);
    EXPECT_NEAR(credit->rect.right() - debet->rect.right(), 183.9 - 153.2, 0.01);
    EXPECT_NEAR(credit->rect.top(), debet->rect.top(), 0.01);
    EXPECT_TRUE(teksten(p, "TransporterenLabel").isEmpty());
}

TEST_F(LurvaneBriefpapier, TheSettingsMoveTheWindowAndTheReferenceLine)
{
    LurvaneLayout verschoven;
    // The results are 117, 390 and 39 pixels, against 39, 468 and 136 in the standard layout.
    verschoven.vensterLinks = LurvaneLayout::pixels(QStringLiteral("4"), QStringLiteral("2"));
    verschoven.faktuurhoofdLinks =
        LurvaneLayout::pixels(QStringLiteral("11"), QStringLiteral("13"));
    verschoven.bovenmarge = LurvaneLayout::pixels(QStringLiteral("2"), QStringLiteral("4,5"));
    verschoven.letterType = QStringLiteral("Arial");
    // The same invoice is printed with both layouts, so a difference in position can come only
    // from the settings.
    const auto standaard = lurvaneFactuurDocument(plan({factuur(1, 11.90)}), LurvaneLayout());
    const auto ander = lurvaneFactuurDocument(plan({factuur(1, 11.90)}), verschoven);
    const auto& s = standaard.pages[0];
    const auto& a = ander.pages[0];
    // Moved minus standard, in millimetres: a positive value is further right here, and lower on
    // the page in dy.
    const auto dx = [&](const char* element) {
        return item(a, element)->rect.left() - item(s, element)->rect.left();
    };
    const auto dy = [&](const char* element) {
        return item(a, element)->rect.top() - item(s, element)->rect.top();
    };
    // (4 - 2) x 39 pixels right; (11 - 13) x 39 left; the header 2,5 x 39 pixels lower
    // less (4,5 - 2) x 39: 97,5 pixels higher (the header of 39 against 136 pixels)
    const double px = 25.4 / 96;
    // 78 pixels are about 20,6 mm. The name follows VensterLinks; the three fields after it follow
    // FaktuurhoofdLinks and go as far to the left.
    EXPECT_NEAR(dx("DebiteurNaamDBText"), 78 * px, 0.01);
    EXPECT_NEAR(dx("DebiteurNummerDBText"), -78 * px, 0.01);
    EXPECT_NEAR(dx("FactuurNummerDBText"), -78 * px, 0.01);
    EXPECT_NEAR(dx("DatumDBText"), -78 * px, 0.01);
    // The rounded 136 counts here, not 136,5: 97 pixels, about 25,7 mm higher. The invoice lines
    // move up with the header.
    EXPECT_NEAR(dy("DebiteurNaamDBText"), (39 - 136) * px, 0.01);
    EXPECT_NEAR(dy("BondatumDBText"), (39 - 136) * px, 0.01);
    // columns of the lines stay where the stationery has them
    EXPECT_NEAR(dx("BondatumDBText"), 0, 0.01);
    // From the left edge of the date column to the right edge of the amounts is 180,0 mm.
    EXPECT_NEAR(item(s, "TotaalbedragregelDBText")->rect.right() -
                    item(s, "BondatumDBText")->rect.left(),
                168.8 + 18.3 - 7.1, 0.01);
    EXPECT_EQ(item(a, "BondatumDBText")->font.family, QStringLiteral("Arial"));
    EXPECT_EQ(item(s, "BondatumDBText")->font.family, QStringLiteral("MS Sans Serif"));
}

} // namespace
