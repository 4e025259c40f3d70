// Nobrand's invoice on continuous stationery: amounts per class, the giro slip, text lines
// and the address block, asserted on the page documents.
#include "clients/layouts/onwfactnb.h"
#include "support/printcapture.h"
#include "support/proefbedrijf.h"

#include <gtest/gtest.h>

using namespace rix::clients::layouts;
using rix::sys::Money;

namespace
{

// Checks the Nobrand invoice from hand-made input, without a database. regel() and afdruk() build
// lines and a header with fixed rates of 21% and 9%, the layout turns them into pages, and voet()
// reduces the footer of a page to one string for comparison. Only the last test goes on to the
// printer, which is captured to read the paper size.
NobrandRegel regel(double aantal, double prijs, const QString& btwKode, double korting = 0,
                   const QString& isTekst = {})
{
    NobrandRegel r;
    r.omschrijving = QStringLiteral("Artikel");
    r.aantal = aantal;
    r.valutaPrijs = Money::fromDouble(prijs);
    r.btwKode = btwKode;
    r.kortingsPercentage = korting;
    r.isTekst = isTekst;
    r.tekst = QStringLiteral("Tekst %1").arg(isTekst);
    return r;
}

// The printed number stays outside the header, whose own nummer is always 1, so the two cannot be
// confused in a check.
NobrandAfdruk afdruk(qint64 nummer, QList<NobrandRegel> regels, bool plichtig = true)
{
    NobrandAfdruk a;
    a.nummer = nummer;
    a.kop.nummer = 1;
    a.kop.status = 2;
    a.kop.debnr = 1200;
    a.kop.factuurDatum = QDate(2026, 6, 1);
    a.kop.naam = QStringLiteral("Jansen BV");
    a.kop.adres = QStringLiteral("Dorpsstraat 1");
    a.kop.postkode = QStringLiteral("3511 AA");
    a.kop.plaats = QStringLiteral("Utrecht");
    a.kop.btwNummer = QStringLiteral("NL001");
    a.kop.btwHoog = 21;
    a.kop.btwLaag = 9;
    a.kop.btwPlichtig = plichtig;
    a.kop.regels = std::move(regels);
    return a;
}

// Joins six footer amounts with five spaces, in fixed order. A missing amount leaves its place
// empty, so "  100,00 21,00  121,00" means nothing at the low or zero rate. An element printed
// twice would show as a "|".
QString voet(const rix::report::Page& p)
{
    QStringList l;
    for (const char* e : {"QRLabelGoederenLaag", "QRLabelBTWLaag", "QRLabelGoederenHoog",
                          "QRLabelBTWHoog", "QRLabelGoederenNul", "TotaalPrijsQRLabel"})
        l << teksten(p, QString::fromLatin1(e)).join(u'|');
    return l.join(u' ');
}

TEST(NobrandRapport, FooterAmountsPerClassLiableOrNot)
{
    struct Case {
        const char* naam;
        NobrandAfdruk a;
        const char* voet;
    };
    // Low: 2 x 50 = 100,00 with 9,00 VAT; with the other classes that makes 240,00. A debtor not
    // liable for VAT gets only the bare total, without amounts per class. 21% of 1.020,30 is
    // 214,263, rounded to 214,26.
    const Case cases[] = {
        {"liable, all classes",
         afdruk(101, {regel(1, 100, "H"), regel(2, 50, "L"), regel(1, 10, "N")}),
         "100,00 9,00 100,00 21,00 10,00 240,00"},
        {"liable, high only", afdruk(101, {regel(1, 100, "H")}), "  100,00 21,00  121,00"},
        {"not liable", afdruk(101, {regel(1, 100, "H"), regel(1, 50, "L")}, false), "     150,00"},
        {"thousands", afdruk(101, {regel(1, 1020.30, "H")}), "  1.020,30 214,26  1.234,56"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.naam);
        const auto doc = TQuickReportFactuurNobrand({c.a});
        ASSERT_EQ(doc.pageCount(), 1);
        EXPECT_EQ(voet(doc.pages[0]), QString::fromLatin1(c.voet));
    }
}

TEST(NobrandRapport, GiroSlipOrDirectDebitNote)
{
    NobrandAfdruk a = afdruk(101, {regel(1, 1020.30, "H")});
    auto doc = TQuickReportFactuurNobrand({a});
    const auto& p = doc.pages[0];
    // The slip splits the total of 1.234,56 into whole amount and cents, each printed in two
    // places.
    EXPECT_EQ(teksten(p, "QRLabelAcceptGulden") + teksten(p, "QRLabelAcceptGulden2"),
              (QStringList{"1.234", "1.234"}));
    EXPECT_EQ(teksten(p, "QRLabelAcceptCent") + teksten(p, "QRLabelAcceptCent2"),
              (QStringList{"56", "56"}));
    EXPECT_EQ(teksten(p, "QRLabelAcceptGiroPCPlaats"), QStringList{"3511 AA Utrecht"});
    EXPECT_TRUE(teksten(p, "IncassoQRLabel").isEmpty());

    a.kop.betaalwijze = QStringLiteral("incasso");
    // This replaces the pages that p refers to, so p must not be used from here on; q is taken
    // from the new document.
    doc = TQuickReportFactuurNobrand({a});
    const auto& q = doc.pages[0];
    EXPECT_EQ(teksten(q, "IncassoQRLabel"),
              QStringList{"Het bedrag wordt automatisch afgeschreven."});
    for (const char* e :
         {"QRLabelAcceptGulden", "QRLabelAcceptGulden2", "QRLabelAcceptCent", "QRLabelAcceptCent2",
          "QRLabelAcceptGiroNaam", "QRLabelAcceptGiroAdres", "QRLabelAcceptGiroPCPlaats"})
        EXPECT_TRUE(teksten(q, QString::fromLatin1(e)).isEmpty()) << e;
    // Direct debit removes the slip, not the amount due in the footer.
    EXPECT_EQ(teksten(q, "TotaalPrijsQRLabel"), QStringList{"1.234,56"});
}

TEST(NobrandRapport, LinesTextsMasksAndPagesBeforeTheLastShowNoAmounts)
{
    // The marks decide: "t" prints its text, "P" prints nothing, and "X" is treated as an article
    // line.
    QList<NobrandRegel> regels{regel(3, 1.255, "H", 0), regel(1, 10, "H", 12.5),
                               regel(0, 0, "", 0, "t"), regel(0, 0, "", 0, "P"),
                               regel(2, 5, "L", 0, "X")};
    const auto doc = TQuickReportFactuurNobrand({afdruk(0, regels)});
    ASSERT_EQ(doc.pageCount(), 1);
    const auto& p = doc.pages[0];
    EXPECT_EQ(teksten(p, "ValutaPrijs"), (QStringList{"1,255", "10,00", "5,00"}));
    EXPECT_EQ(teksten(p, "KortingsPercentage"), QStringList{"12,5%"});
    // 3 x 1,255 = 3,765 becomes 3,77, and 10,00 less 12,5% is 8,75. The price itself keeps its
    // third decimal.
    EXPECT_EQ(teksten(p, "TotPrijs"), (QStringList{"3,77", "8,75", "10,00"}));
    EXPECT_EQ(teksten(p, "Tekst"), QStringList{"Tekst t"});
    // An unknown mark prints and counts as an article line; no number without one.
    EXPECT_EQ(teksten(p, "TotaalPrijsQRLabel"), QStringList{"26,05"});
    EXPECT_TRUE(teksten(p, "FactuurNummerLabel").isEmpty());
    EXPECT_EQ(teksten(p, "FactuurDatum"), QStringList{"01-06-2026"});

    QList<NobrandRegel> veel;
    for (int i = 0; i < 20; ++i)
        veel << regel(1, 1, "H");
    const auto lang =
        TQuickReportFactuurNobrand({afdruk(102, veel), afdruk(103, {regel(1, 2, "H")})});
    ASSERT_EQ(lang.pageCount(), 3);
    // Five separators and no amounts: a page that is continued has an empty footer. The full 20 x
    // 1,00 plus 21%, 24,20, follows on the next page.
    EXPECT_EQ(voet(lang.pages[0]), "     ");
    EXPECT_TRUE(teksten(lang.pages[0], "QRLabelAcceptGulden").isEmpty());
    EXPECT_EQ(teksten(lang.pages[1], "TotaalPrijsQRLabel"), QStringList{"24,20"});
    EXPECT_EQ(teksten(lang.pages[2], "FactuurNummerLabel"), QStringList{"103"});
    EXPECT_EQ(teksten(lang.pages[2], "TotaalPrijsQRLabel"), QStringList{"2,42"});
}

TEST(NobrandRapport, CountryLineMovesTheVatNumberDown)
{
    NobrandAfdruk zonder = afdruk(101, {regel(1, 1, "H")});
    // A copy that differs only in its country, so any shift on the second page comes from that
    // line.
    NobrandAfdruk met = zonder;
    met.kop.landOmsch = QStringLiteral("BELGIE");
    const auto doc = TQuickReportFactuurNobrand({zonder, met});
    ASSERT_EQ(doc.pageCount(), 2);
    const auto top = [](const rix::report::Page& p, const char* e) {
        return p.byElement(QString::fromLatin1(e))[0]->rect.top();
    };
    // Lines in the address block are 5 apart. Without a country the VAT number takes the first
    // place under the town; with one it moves to the second, leaving no gap and no overlap.
    EXPECT_DOUBLE_EQ(top(doc.pages[0], "BtwnumerQRDBText"), top(doc.pages[0], "PcPlaats") + 5);
    EXPECT_DOUBLE_EQ(top(doc.pages[1], "DebiteurLandOmsch"), top(doc.pages[1], "PcPlaats") + 5);
    EXPECT_DOUBLE_EQ(top(doc.pages[1], "BtwnumerQRDBText"), top(doc.pages[1], "PcPlaats") + 10);
    EXPECT_EQ(teksten(doc.pages[1], "BtwnumerQRDBText"), QStringList{"Btwnr. NL001"});
}

TEST(NobrandRapport, PrintsOnItsOwnPaper)
{
    const auto doc = TQuickReportFactuurNobrand({afdruk(101, {regel(1, 1, "H")})});
    // The capture must exist before printDocument is called, or the job would not be recorded.
    rix::test::PrintCapture prints;
    ASSERT_EQ(rix::report::printDocument(doc, rix::report::PrintOptions{}),
              rix::report::PrintResult::Printed);
    ASSERT_EQ(prints.jobs().size(), 1);
    EXPECT_EQ(prints.jobs()[0].paper[0].pageSize().size(QPageSize::Millimeter),
              QSizeF(206.4, 304.8));
    // The size must stay custom: a standard format of nearly the same size would not fit the
    // continuous stationery.
    EXPECT_EQ(prints.jobs()[0].paper[0].pageSize().id(), QPageSize::Custom);
}

} // namespace
