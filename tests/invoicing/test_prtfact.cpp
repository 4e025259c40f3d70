// The standard invoice as printed: page layout, carried totals, captions per language and the
// layout settings of the ini files.
#include "fixture.h"
#include "invoicing/prtfact.h"
#include "platform/sys/ini.h"
#include "platform/sys/paths.h"

#include <gtest/gtest.h>

using namespace rix::invoicing;
using rix::sys::Money;

namespace
{

// Prints computed invoices through the two report functions and reads the page elements back by
// name. invoer builds a complete input in memory: a header, article lines of one euro each and a
// closing text line, run through FactuurBerekening so that the totals are real. A test that needs
// settings writes them to an ini file first, because the report takes them up while it builds the
// document. The expected texts therefore depend on the values in invoer, on the date of the
// fixture and on those settings.
class PrtFact : public FactureringTest
{
protected:
    // regels counts the article lines only. The text line comes on top, so invoer(3) gives a list
    // of four.
    FactuurLayoutInvoer invoer(int regels, const QString& taal = QStringLiteral("Ned"))
    {
        FactuurKop k;
        k.nummer = 7;
        k.factuurNummer = 1001;
        k.debiteurNummer = 1200;
        k.naam = QStringLiteral("Jansen BV");
        k.adres = QStringLiteral("Dorpsstraat 1");
        k.postKode = QStringLiteral("1234 AB");
        k.plaats = QStringLiteral("Utrecht");
        k.taalKode = taal;
        k.btwPlichtig = true;
        k.btwNummer = QStringLiteral("NL001");
        k.btwHoog = 21;
        k.valutaAfkorting = QStringLiteral("EUR");
        k.titulatuur = QStringLiteral("Dhr.");
        k.kontaktNaam = QStringLiteral("Jansen");
        QList<FactuurRegel> lijst;
        for (int i = 0; i < regels; ++i) {
            FactuurRegel r;
            r.aantal = 1;
            // One piece at one euro makes the subtotal equal to regels, so expected totals can be
            // worked out from the argument alone.
            r.valutaPrijs = rix::sys::Money::fromInt(1);
            r.btwKode = QStringLiteral("H");
            r.artikelOmschrijving = QStringLiteral("Artikel %1").arg(i + 1);
            lijst << r;
        }
        FactuurRegel p;
        // A text line has no quantity, price or VAT code. It must print but add nothing: three
        // article lines with it still come to 3,00.
        p.isTekst = QStringLiteral("P");
        p.tekst = QStringLiteral("Vrije tekst");
        lijst << p;
        FactuurLayoutInvoer in;
        in.db = &db();
        in.modus = FactuurRunModus::Definitief;
        in.bedrijf.woonplaats = QStringLiteral("Utrecht");
        in.bedrijf.btwNummerEigen = QStringLiteral("NL999");
        // Goes with the section Bedr1 that the tests write in Rix5.ini; with another number the
        // closing line would have to be written under another section.
        in.bedrijfsNummer = 1;
        // vandaag comes from the fixture and has to stay 15 June 2026, since the printed date is
        // compared as text.
        in.afdrukDatum = vandaag;
        FactuurBedrijf b;
        in.facturen << FactuurBerekening::Bereken(k, lijst, b);
        return in;
    }
};

} // namespace

TEST_F(PrtFact, OnePageInvoice)
{
    rix::sys::IniFile(rix::sys::Paths::iniFile(QStringLiteral("Rix5.ini")))
        .writeString(QStringLiteral("Bedr1"), QStringLiteral("Slotregel"),
                     QStringLiteral("Betaling binnen 30 dagen"));
    const auto doc = TQuickReportFactuur(invoer(3));
    ASSERT_EQ(doc.pages.size(), 1);
    const auto& p = doc.pages[0];
    EXPECT_EQ(teksten(p, "DebiteurNaamDBText"), QStringList{"Jansen BV"});
    EXPECT_EQ(teksten(p, "PcPlaatsDBText"), QStringList{"1234 AB Utrecht"});
    EXPECT_EQ(teksten(p, "KontaktLabel"), QStringList{"T.a.v. Dhr. Jansen"});
    EXPECT_EQ(teksten(p, "BtwNummerLabel"), QStringList{"Btwnr. NL001"});
    // The two spaces on both sides of the month belong to the expected text.
    EXPECT_EQ(teksten(p, "DatumPlaatsDBText"), QStringList{"Utrecht, 15  juni  2026"});
    EXPECT_EQ(teksten(p, "FactNrLabel"), QStringList{"Factuurnummer"});
    EXPECT_EQ(teksten(p, "TekstDBText").last(), QStringLiteral("Vrije tekst"));
    // Three lines of 1,00 give 3,00; 21 % of that is 0,63 and the total is 3,63.
    EXPECT_EQ(teksten(p, "SubtotaalBedrag"), QStringList{"3,00"});
    EXPECT_EQ(teksten(p, "BtwHoogBedrag"), QStringList{"0,63"});
    EXPECT_EQ(teksten(p, "BtwHoogLabel"), QStringList{"21,0 % BTW"});
    // No line has the low rate, so the element is absent altogether rather than printed as 0,00.
    EXPECT_EQ(teksten(p, "BtwLaagBedrag"), QStringList{});
    EXPECT_EQ(teksten(p, "TotaalBedrag"), QStringList{"3,63"});
    EXPECT_EQ(teksten(p, "SlotregelLabel"), QStringList{"Betaling binnen 30 dagen"});
    // A single page has nothing to carry over.
    EXPECT_TRUE(teksten(p, "TransporterenLabel").isEmpty());
    // The name line stands where the layout has it: 10,9 cm from the left, 5,7 from the top.
    const auto naam = p.byElement(QStringLiteral("DebiteurNaamDBText"));
    ASSERT_EQ(naam.size(), 1u);
    // The rectangles are in millimetres, so 10,9 cm reads as 109 here.
    EXPECT_NEAR(naam[0]->rect.left(), 109, 0.01);
    EXPECT_NEAR(naam[0]->rect.top(), 57, 0.01);
}

// Another language prints our VAT number in the reference area; the settings move the window.
TEST_F(PrtFact, ForeignLanguageAndLayoutSettings)
{
    rix::sys::IniFile ini(rix::sys::Paths::iniFile(QStringLiteral("Rix.ini")));
    // The setting is in centimetres: 12 puts the name at 120 mm instead of the 109 mm of the
    // design.
    ini.writeString(QStringLiteral("Layout"), QStringLiteral("VensterLinks"), QStringLiteral("12"));
    ini.writeString(QStringLiteral("Layout"), QStringLiteral("Bovenmarge"), QStringLiteral("0"));
    ini.writeString(QStringLiteral("Layout"), QStringLiteral("LetterType"),
                    QStringLiteral("Arial"));
    const auto doc = TQuickReportFactuur(invoer(1, QStringLiteral("Eng")));
    const auto& p = doc.pages[0];
    // In Dutch the debtor's number stands alone under this element; here it moves into the
    // combined line, which also takes NL999 from the company data.
    EXPECT_EQ(teksten(p, "BtwNummerLabel"), QStringList{});
    EXPECT_EQ(teksten(p, "EngelsBtwLabel"),
              QStringList{"Our VAT number: NL999 , Your VAT number: NL001"});
    const auto naam = p.byElement(QStringLiteral("DebiteurNaamDBText"));
    EXPECT_NEAR(naam[0]->rect.left(), 120, 0.01);
    EXPECT_NEAR(naam[0]->rect.top(), 57, 0.01); // 0 keeps the design
    EXPECT_EQ(naam[0]->font.family, QStringLiteral("Arial"));
}

// A two-page invoice carries its amount over; the closing line prints under the last page only.
TEST_F(PrtFact, TwoPagesCarryTheAmountOver)
{
    rix::sys::IniFile(rix::sys::Paths::iniFile(QStringLiteral("Rix5.ini")))
        .writeString(QStringLiteral("Bedr1"), QStringLiteral("Slotregel"), QStringLiteral("Slot"));
    const auto doc = TQuickReportFactuur(invoer(40));
    ASSERT_EQ(doc.pages.size(), 2);
    const QStringList over = teksten(doc.pages[0], "TransporterenBedrag");
    // The amount itself is not fixed here, only that there is one. Page two must repeat it, so the
    // test holds however many lines fit on page one.
    ASSERT_EQ(over.size(), 1);
    EXPECT_EQ(teksten(doc.pages[0], "TransporterenLabel"), QStringList{"Transporteren"});
    EXPECT_EQ(teksten(doc.pages[1], "TransportBedrag"), over);
    EXPECT_TRUE(teksten(doc.pages[0], "TransportBedrag").isEmpty());
    EXPECT_TRUE(teksten(doc.pages[0], "SlotregelLabel").isEmpty());
    EXPECT_EQ(teksten(doc.pages[1], "SlotregelLabel"), QStringList{"Slot"});
    // Forty lines give 40,00, and 21 % VAT adds 8,40.
    EXPECT_EQ(teksten(doc.pages[1], "TotaalBedrag"), QStringList{"48,40"});
}

// The copy: the title code itself, the concept mark and the number, no settings.
TEST_F(PrtFact, TheCopy)
{
    FactuurLayoutInvoer in = invoer(1);
    // The header still holds the title "Dhr." from invoer, so the expected "DHR" can only come
    // from this code.
    in.facturen[0].kop.titulatuurKode = QStringLiteral("DHR");
    const auto doc = TQuickReportFactuurKopie(in);
    const auto& p = doc.pages[0];
    EXPECT_EQ(teksten(p, "KontaktLabel"), QStringList{"T.a.v. DHR Jansen"});
    // The input still says Definitief; the copy prints its concept mark regardless of that mode.
    EXPECT_EQ(teksten(p, "ConceptLabel"), QStringList{"Concept"});
    EXPECT_EQ(teksten(p, "FactuurNummerDBText"), QStringList{"1001"});
    EXPECT_TRUE(teksten(p, "SlotregelLabel").isEmpty());
}
