// Wexholt's invoice on its page documents: transport lines, totals with blank zero VAT, the
// transfer form on the invoice's last page only.
#include "clients/layouts/onwfacwx.h"
#include "platform/sys/formats.h"
#include "support/proefbedrijf.h"

#include <gtest/gtest.h>

using namespace rix::clients::layouts;
using rix::sys::Money;

namespace
{

// One invoice of equal lines, with amounts computed by the invoicing code itself. A test that
// changes the lines afterwards has to compute factuur again, or the totals still belong to the old
// lines.
WexholtAfdruk afdruk(qint64 nummer, int regels, double prijs, const QString& btwKode)
{
    WexholtAfdruk a;
    a.order.nummer = 1;
    a.order.debnr = 1200;
    a.order.naam = QStringLiteral("Jansen BV");
    a.order.adres = QStringLiteral("Dorpsstraat 1");
    a.order.postkode = QStringLiteral("3511 AA");
    a.order.plaats = QStringLiteral("Utrecht");
    a.order.btwHoog = 21;
    a.order.btwLaag = 9;
    for (int i = 0; i < regels; ++i) {
        WexholtRegel r;
        r.artikelNummer = QString::number(100 + i);
        r.omschrijving = QStringLiteral("Artikel %1").arg(i + 1);
        r.aantal = 1;
        r.valutaPrijs = Money::fromDouble(prijs);
        r.btwKode = btwKode;
        a.order.regels << r;
    }
    // The assignment replaces the whole of factuur, so the invoice number can only be filled in
    // after it.
    a.factuur = VerwerkFacturen::bedragen(a.order);
    a.factuur.factuurNummer = nummer;
    a.datum = QDate(2026, 6, 15);
    return a;
}

// The form has separate boxes for whole units and cents: the units carry no thousands separator
// (1234), an amount below one keeps its 0, and the cents are two digits, so 0,07 gives "0" and
// "07".
TEST(WexholtRapport, GiroAmountSplitAtTheComma)
{
    const struct {
        double bedrag;
        const char *eenheden, *centen;
    } cases[] = {{1234.56, "1234", "56"}, {5.00, "5", "00"}, {0.07, "0", "07"}};
    for (const auto& c : cases) {
        const auto [e, ct] = wexholtGiroBedrag(Money::fromDouble(c.bedrag));
        EXPECT_EQ(e, QString::fromLatin1(c.eenheden));
        EXPECT_EQ(ct, QString::fromLatin1(c.centen));
    }
}

TEST(WexholtRapport, OnePageInvoiceWithTotalsAndTransferForm)
{
    // 3 x 100.00 low: no high VAT printed; a line without a code counts at rate nul.
    WexholtAfdruk a = afdruk(501, 3, 100.00, QStringLiteral("L"));
    // Two lines stay at the low rate: 9 % of 200,00 is 18,00. The third counts in the 300,00
    // without VAT, hence 318,00. Clearing the code comes after afdruk did its sums, so amounts and
    // number are set once more.
    a.order.regels[2].btwKode.clear();
    a.factuur = VerwerkFacturen::bedragen(a.order);
    a.factuur.factuurNummer = 501;
    const auto doc = TWexholtFaktuurQuickReport({a});
    ASSERT_EQ(doc.pageCount(), 1);
    const auto& p = doc.pages[0];
    EXPECT_EQ(p.size, QSizeF(210, 297));
    // No margins: positions from the sheet's corner.
    EXPECT_DOUBLE_EQ(p.byElement("DebiteurNaam")[0]->rect.left(), 109.0);
    EXPECT_DOUBLE_EQ(p.byElement("DebiteurNaam")[0]->rect.top(), 55.3);
    EXPECT_EQ(teksten(p, "FactuurNummer"), QStringList{"501"});
    EXPECT_EQ(teksten(p, "FactuurDatum"), QStringList{"15-06-2026"});
    EXPECT_EQ(teksten(p, "QRDBText10"), (QStringList{"100,00", "100,00", "100,00"}));
    EXPECT_EQ(teksten(p, "ExclBtw"), QStringList{"300,00"});
    EXPECT_TRUE(teksten(p, "BtwHbedr").isEmpty());
    EXPECT_EQ(teksten(p, "BtwLbedr"), QStringList{"18,00"});
    EXPECT_EQ(teksten(p, "Totaal"), QStringList{"318,00"});
    // With a single page there is nothing to carry over, so both transport lines stay away, labels
    // included.
    EXPECT_TRUE(teksten(p, "TransportLabel").isEmpty());
    EXPECT_TRUE(teksten(p, "TransporterenLabel").isEmpty());
    // The spaces in "Faktuurnr.   :" bring its colon to the same character position as the one in
    // "Debiteurennr.:".
    EXPECT_EQ(teksten(p, "GiroDebiteurLabel"), QStringList{"Debiteurennr.: 1200"});
    EXPECT_EQ(teksten(p, "GiroFaktuurLabel"), QStringList{"Faktuurnr.   : 501"});
    // The form holds the amount twice, and both places have to show the same units and cents.
    EXPECT_EQ(teksten(p, "GiroEenheden1") + teksten(p, "GiroEenheden2"),
              (QStringList{"318", "318"}));
    EXPECT_EQ(teksten(p, "GiroCenten1") + teksten(p, "GiroCenten2"), (QStringList{"00", "00"}));
    EXPECT_EQ(teksten(p, "GiroPcWp"), QStringList{"3511 AA Utrecht"});
    // The transfer form stands at the foot: 297 - 90.5.
    EXPECT_DOUBLE_EQ(p.byElement("GiroNaam")[0]->rect.top(), 297 - 90.5 + 37.6);
}

TEST(WexholtRapport, ThreePagesCarryTheRunningTotalAndTheNextInvoiceStartsAfresh)
{
    // The first invoice is 38,00 plus 7,98 VAT, or 45,98, and takes three pages. The second is
    // 2,50 plus 0,525, rounded to 0,53, or 3,03, and takes the fourth.
    const auto doc = TWexholtFaktuurQuickReport(
        {afdruk(501, 38, 1.00, QStringLiteral("H")), afdruk(502, 1, 2.50, QStringLiteral("H"))});
    ASSERT_EQ(doc.pageCount(), 4);
    // Lines stop above the foot's 95.5 mm on every page.
    for (const auto& p : doc.pages)
        for (const auto* it : p.byElement("QRDBText10"))
            EXPECT_LE(it->rect.bottom(), 297 - 95.5 + 1e-6);
    QStringList transport, transporteren, giro, totaal;
    for (const auto& p : doc.pages) {
        transport << teksten(p, "TransportBedrag").join(u'|');
        transporteren << teksten(p, "TransporterenBedrag").join(u'|');
        giro << teksten(p, "GiroFaktuur").join(u'|');
        totaal << teksten(p, "Totaal").join(u'|');
    }
    // Lines of 1,00 make the count of printed amounts equal to their sum, so the carried totals
    // follow from where the pages happen to break.
    const int eerste = teksten(doc.pages[0], "QRDBText10").size();
    const int tweede = teksten(doc.pages[1], "QRDBText10").size();
    const QString na1 = Money::fromInt(eerste).toString(2);
    const QString na2 = Money::fromInt(eerste + tweede).toString(2);
    // The fourth entry is empty because the running total belongs to one invoice: the 38,00 of the
    // first must not be carried into the second.
    EXPECT_EQ(transport, (QStringList{"", na1, na2, ""}));
    EXPECT_EQ(transporteren, (QStringList{na1, na2, "", ""}));
    // The transfer form appears once per invoice, on the page that also has the total, and bears
    // that invoice's own number.
    EXPECT_EQ(giro, (QStringList{"", "", "501", "502"}));
    EXPECT_EQ(totaal, (QStringList{"", "", "45,98", "3,03"}));
}

TEST(WexholtRapport, AConceptPrintsNoNumbers)
{
    // Number 0 means not numbered yet. The label on the transfer form remains, with nothing after
    // the colon, not even a space.
    const auto doc = TWexholtFaktuurQuickReport({afdruk(0, 1, 1.00, QStringLiteral("H"))});
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_TRUE(teksten(doc.pages[0], "FactuurNummer").isEmpty());
    EXPECT_EQ(teksten(doc.pages[0], "GiroFaktuurLabel"), QStringList{"Faktuurnr.   :"});
}

// Each line prints its own quantity, also where quantities repeat or differ only in sign; a text
// line ("T") prints its text and no amount.
TEST(WexholtRapport, EachLinePrintsItsOwnQuantityAndATextLineItsText)
{
    WexholtAfdruk a = afdruk(501, 6, 2.00, QStringLiteral("H"));
    // Equal neighbours, a repeat further on and both signs of zero: a quantity carried over from
    // another line would show up in the list.
    const double aantallen[] = {1.5, 2, 1.5, -0.0, 0.0, 0};
    for (int i = 0; i < 6; ++i)
        a.order.regels[i].aantal = aantallen[i];
    // Lower case with spaces around it still marks a text line. It leaves out the article number,
    // quantity and amount, so five lines remain in those columns.
    a.order.regels[5].isTekst = QStringLiteral(" t ");
    a.order.regels[5].tekst = QStringLiteral("Geleverd in juni");
    a.factuur = VerwerkFacturen::bedragen(a.order);
    const auto doc = TWexholtFaktuurQuickReport({a});
    ASSERT_EQ(doc.pageCount(), 1);
    const auto& p = doc.pages[0];
    QStringList verwacht;
    // The expected texts come from the formatter, so a negative zero is compared in whatever form
    // that gives; the literal check on the first three keeps the formatter itself to known
    // results.
    for (int i = 0; i < 5; ++i)
        verwacht << rix::sys::formatFloat(QStringLiteral("0.##"), aantallen[i]);
    EXPECT_EQ(teksten(p, "Aantal"), verwacht);
    EXPECT_EQ(verwacht.mid(0, 3), (QStringList{"1,5", "2", "1,5"}));
    EXPECT_EQ(teksten(p, "QRDBText10"), (QStringList{"3,00", "4,00", "3,00", "0,00", "0,00"}));
    EXPECT_EQ(teksten(p, "Tekst"), QStringList{"Geleverd in juni"});
    EXPECT_EQ(teksten(p, "ArtikelNummer").size(), 5);
    // 1,5 and 2 and 1,5 pieces at 2,00 make 10,00; the zero quantities and the text line add
    // nothing.
    EXPECT_EQ(teksten(p, "ExclBtw"), QStringList{"10,00"});
}

} // namespace
