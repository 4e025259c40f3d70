// The variant-7 invoice on its page documents: the address block, concept and number, VAT rows
// blank at zero, totals as booked, transport lines over three pages.
#include "clients/layouts/onwfactv.h"
#include "support/proefbedrijf.h"

#include <gtest/gtest.h>

using namespace rix::clients::layouts;
using rix::sys::Money;

namespace
{

// One article line. With the default quantity of 1 the price is also the line amount, so the
// totals below can be added up from the prices alone.
TarvRegel regel(double prijs, const QString& btwKode, double aantal = 1)
{
    TarvRegel r;
    r.omschrijving = QStringLiteral("Artikel");
    r.aantal = aantal;
    r.valutaPrijs = Money::fromDouble(prijs);
    r.btwKode = btwKode;
    return r;
}

// A header with rates 21 and 9 and, unless plichtig is false, a debtor liable for VAT. naam2 and
// landOmsch keep their defaults, so the address block has no second name or country until a test
// fills them.
TarvKop kop(qint64 factuurNummer, QList<TarvRegel> regels, bool plichtig = true)
{
    TarvKop k;
    k.nummer = 7;
    k.factuurNummer = factuurNummer;
    k.debnr = 1200;
    k.naam = QStringLiteral("Jansen BV");
    k.adres = QStringLiteral("Dorpsstraat 1");
    k.postkode = QStringLiteral("3511 AA");
    k.plaats = QStringLiteral("Utrecht");
    k.btwNummer = QStringLiteral("NL001");
    k.btwPlichtig = plichtig;
    k.valutaAfkorting = QStringLiteral("EUR");
    k.btwHoog = 21;
    k.btwLaag = 9;
    k.regels = std::move(regels);
    return k;
}

// Lays out the invoices in one document, with the fixed date that the DatumPlaats check spells
// out. With definitief false the same headers come out as a concept.
rix::report::PageDocument druk(QList<TarvKop> facturen, bool definitief = true)
{
    return TQuickReportFactuurTarv(
        {std::move(facturen), definitief, QStringLiteral("Utrecht"), QDate(2026, 6, 15)});
}

TEST(Variant7Rapport, TotalsAsBookedAndBlankVatRows)
{
    // An empty expected string stands for an amount that is not printed.
    struct Case {
        const char* naam;
        TarvKop k;
        const char *subtotaal, *laag, *hoog, *totaal;
    };
    // VAT is rounded before it is added: in the last case 21 % of 1020,30 is 214,263, printed as
    // 214,26, which brings the total to 1.234,56.
    const Case cases[] = {
        // 2.1021 + 0.9045 rounded once would give 23.07; printed VAT adds up to 23.06.
        {"rounded per class", kop(41, {regel(10.01, "H"), regel(10.05, "L")}), "20,06", "0,90",
         "2,10", "23,06"},
        {"high only", kop(41, {regel(100, "H")}), "100,00", "", "21,00", "121,00"},
        // Classes are exact: "h" has no VAT.
        {"exact classes", kop(41, {regel(100, "h")}), "100,00", "", "", "100,00"},
        {"not liable", kop(41, {regel(100, "H"), regel(50, "L")}, false), "150,00", "", "",
         "150,00"},
        {"thousands", kop(41, {regel(1020.30, "H")}), "1.020,30", "", "214,26", "1.234,56"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.naam);
        const auto doc = druk({c.k});
        // Has to stop the test when it fails, because the first page is indexed right after it.
        ASSERT_EQ(doc.pageCount(), 1);
        const auto& p = doc.pages[0];
        // Joining all matches means an amount printed twice shows up as "20,06|20,06" and fails
        // the comparison.
        EXPECT_EQ(teksten(p, "Subtotaal").join(u'|'), QString::fromLatin1(c.subtotaal));
        EXPECT_EQ(teksten(p, "BtwLaag").join(u'|'), QString::fromLatin1(c.laag));
        EXPECT_EQ(teksten(p, "BtwHoog").join(u'|'), QString::fromLatin1(c.hoog));
        EXPECT_EQ(teksten(p, "Totaal").join(u'|'), QString::fromLatin1(c.totaal));
        // Rate, "BTW" and currency only beside a printed amount.
        EXPECT_EQ(teksten(p, "BtwHoogTarief").isEmpty(), QString(c.hoog).isEmpty());
        EXPECT_EQ(teksten(p, "BtwLaagLabel").isEmpty(), QString(c.laag).isEmpty());
        EXPECT_EQ(teksten(p, "Sterren"), QStringList{"**************************"});
    }
    const auto doc = druk({kop(41, {regel(100, "H")})});
    EXPECT_EQ(teksten(doc.pages[0], "BtwHoogTarief"), QStringList{"21,0 %"});
    EXPECT_EQ(teksten(doc.pages[0], "BtwHoogValuta"), QStringList{"EUR"});
}

TEST(Variant7Rapport, HeaderConceptNumberAndAddressBlock)
{
    // Both headers are equal but for the second name, the country and the number, so a difference
    // in position between the two pages comes from the extra address rows.
    TarvKop zonder = kop(41, {regel(1, "H")});
    TarvKop met = zonder;
    met.naam2 = QStringLiteral("Afdeling inkoop");
    met.landOmsch = QStringLiteral("BELGIE");
    met.factuurNummer = 42;

    const auto definitief = druk({zonder, met});
    ASSERT_EQ(definitief.pageCount(), 2);
    // Takes the first match, so the element has to be on the page. Subtracting the margin of 10
    // gives the position within the layout.
    const auto top = [](const rix::report::Page& p, const char* e) {
        return p.byElement(QString::fromLatin1(e))[0]->rect.top() - 10; // less the margin
    };
    const auto& p1 = definitief.pages[0];
    const auto& p2 = definitief.pages[1];
    EXPECT_TRUE(teksten(p1, "ConceptLabel").isEmpty());
    // Each invoice starts on a page of its own, in the order of the list.
    EXPECT_EQ(teksten(p1, "FactuurNummer") + teksten(p2, "FactuurNummer"),
              (QStringList{"41", "42"}));
    EXPECT_EQ(teksten(p1, "DatumPlaats"), QStringList{"Utrecht, 15  juni  2026"});
    EXPECT_EQ(teksten(p1, "RekeningVoorLabel"), QStringList{"Rekening voor"});
    // The block closes up over rows that are not there. A second name moves the address from 52.4
    // to 57.7; name and country together move the VAT number from 62.7 to 73.0, which is 5.0 below
    // the country row.
    EXPECT_NEAR(top(p1, "DebiteurAdres"), 52.4, 1e-6);
    EXPECT_NEAR(top(p1, "BtwnummerQRDBText"), 57.7 + 5.0, 1e-6);
    EXPECT_NEAR(top(p2, "DebiteurAdres"), 57.7, 1e-6);
    EXPECT_NEAR(top(p2, "DebiteurLandOmsch"), 68.0, 1e-6);
    EXPECT_NEAR(top(p2, "BtwnummerQRDBText"), 73.0, 1e-6);

    // The header still holds number 41 here: the definitief flag decides whether it is printed,
    // not the number itself.
    const auto ontwerp = druk({zonder}, false);
    EXPECT_EQ(teksten(ontwerp.pages[0], "ConceptLabel"), QStringList{"Concept"});
    EXPECT_TRUE(teksten(ontwerp.pages[0], "FactuurNummer").isEmpty());
}

TEST(Variant7Rapport, ThreePagesCarryTransportAndTotalsOnTheLast)
{
    // Sixty lines of 1,00 give 60,00 plus 12,60 VAT, the 72,60 expected on the last page. The text
    // line adds nothing to that.
    QList<TarvRegel> regels;
    for (int i = 0; i < 60; ++i)
        regels << regel(1, "H");
    TarvRegel tekst;
    tekst.isTekst = QStringLiteral("T");
    tekst.tekst = QStringLiteral("Geleverd in juni");
    regels.insert(1, tekst);
    const auto doc = druk({kop(41, regels)});
    ASSERT_EQ(doc.pageCount(), 3);
    QStringList transport, transporteren, totaal;
    for (const auto& p : doc.pages) {
        // Adds one entry per page, an empty one where the element is absent, so the position in
        // the list is the page.
        transport << teksten(p, "TransportBedrag").join(u'|');
        transporteren << teksten(p, "TransporterenBedrag").join(u'|');
        totaal << teksten(p, "Totaal").join(u'|');
    }
    // The page breaks are measured instead of fixed. As each article line is 1,00, the number of
    // printed amounts on a page is also its sum; this holds as long as the text line prints no
    // QRDBText11.
    const int n1 = teksten(doc.pages[0], "QRDBText11").size();
    const int n2 = teksten(doc.pages[1], "QRDBText11").size();
    const QString na1 = Money::fromInt(n1).toString(2);
    const QString na2 = Money::fromInt(n1 + n2).toString(2);
    // The amount carried out at the foot of a page has to come back at the head of the next; the
    // first page has nothing carried in and the last nothing carried out.
    EXPECT_EQ(transport, (QStringList{"", na1, na2}));
    EXPECT_EQ(transporteren, (QStringList{na1, na2, ""}));
    EXPECT_EQ(totaal, (QStringList{"", "", "72,60"}));
    EXPECT_EQ(teksten(doc.pages[0], "Tekst"), QStringList{"Geleverd in juni"});
}

} // namespace
