// The Tarvelo and Calvora invoices as page documents: slip headings, transport over pages,
// the totals block and its rules, the NZI list, and Calvora's differences and QLM arrangement.
#include "clients/layouts/onwfac2.h"
#include "clients/layouts/onwfac3.h"
#include "data/globals.h"
#include "data/hoofddm.h"
#include "fixture.h"
#include "platform/sys/formats.h"
#include "support/factuurrun.h"
#include "support/printcapture.h"
#include "support/testresponder.h"

#include <gtest/gtest.h>

using namespace rix::clients::layouts;
using rix::report::PageDocument;

namespace
{

// Checks the collective invoice as laid-out pages, and the run that numbers, prints and books it.
// SetUp seeds two debtors, one article and two NZI codes; a test adds its own orders and lines
// with order() and regel() before it asks for output. document() reads those orders back, computes
// the invoices and calls a layout directly, without the run. The last two tests go through
// FactuurRun instead and read the captured print job. Texts are looked up by element name, so
// renaming an element in a layout breaks the expectations here.
class LayoutTest : public KlantFactuurTest
{
protected:
    void SetUp() override
    {
        KlantFactuurTest::SetUp();
        seed->debiteur(1200, QStringLiteral("Jansen"),
                       {{"BTW-plichtig", "J"}, {"BTW-nummer", "NL001234567B01"}})
            .debiteur(1300, QStringLiteral("Pietersen"), {{"BTW-plichtig", "J"}})
            .artikel(10, QStringLiteral("Appels"), 2.50, {{"OmzetRek", "8000"}, {"Eenheid", "kg"}})
            .rij(QStringLiteral("Nzi"), {{"Kode", "A1"}, {"Omschrijving", "Fruit"}})
            .rij(QStringLiteral("Nzi"), {{"Kode", "B2"}, {"Omschrijving", "Groente"}});
    }
    // The order carries a name and place of its own: order(1, 1200, 501) is for "Debiteur 1200" in
    // Utrecht, while the debtor record says "Jansen". A name on the page therefore shows which of
    // the two it was taken from.
    void order(int nummer, int debnr, int pakbon)
    {
        seed->order(nummer, debnr,
                    {{"Status", 2},
                     {"PakbonNummer", pakbon},
                     {"Afleverdatum", vandaag},
                     {"DebiteurNaam", QStringLiteral("Debiteur %1").arg(debnr)},
                     {"DebiteurPostKode", "3511AB"},
                     {"DebiteurPlaats", "Utrecht"},
                     {"VerzendNaam", "Magazijn"},
                     {"VerzendPlaats", "Nieuwegein"}});
    }
    // Defaults to article 10 at the high rate, so a test names only what differs. The line belongs
    // to its order through nummer alone, and volg must differ between the lines of one order to
    // fix their sequence.
    void regel(int nummer, int volg, double aantal, double prijs, const rix::test::Velden& v = {})
    {
        rix::test::Velden r{{"Nummer", nummer},
                            {"VolgNummer", volg},
                            {"ArtikelNummer", 10},
                            {"Aantal", aantal},
                            {"ValutaPrijs", prijs},
                            {"BTWKode", "H"},
                            {"ArtikelOmschrijving", "Appels"}};
        // Inserting under an existing key replaces its value, so {"BTWKode", "N"} in v turns the
        // default "H" into "N"; other keys are added as extra columns.
        for (auto it = v.begin(); it != v.end(); ++it)
            r.insert(it.key(), it.value());
        seed->rij(QStringLiteral("factrgl"), r);
    }
    PageDocument document(CollectieveOpmaak opmaak = CollectieveOpmaak::Tarvelo)
    {
        // The input below holds a pointer to the orders, not a copy. They are kept in the fixture
        // so that they outlast this function; the next call overwrites them.
        orders_ = orders();
        CollectieveLayoutInvoer in;
        in.orders = &orders_;
        in.bedrijf = bedrijf();
        // The number passed is the last one already used: with 100 the invoices become 101, 102
        // and so on.
        in.facturen = CollectieveBoeking::Bereken(orders_, in.bedrijf, true, 100);
        in.factuurDatum = vandaag;
        // Whatever is not Tarvelo goes to the Calvora layout, where the flag alone separates the
        // QLM arrangement from the ordinary one.
        return opmaak == CollectieveOpmaak::Tarvelo
                   ? TQuickReportFactuurTarvelo(in)
                   : TQuickReportFactuurCalvora(in,
                                                opmaak == CollectieveOpmaak::CalvoraAlternatief);
    }
    QList<KlantOrder> orders_;
};

} // namespace

TEST_F(LayoutTest, ThreePagesCarryTheTransportAndEndWithTheTotals)
{
    order(1, 1200, 501);
    // 65 lines are enough to fill two pages and run on to a third. If the line height or page
    // margins change, this count may have to change too.
    for (int v = 1; v <= 65; ++v)
        regel(1, v, 1, 1.00);
    order(2, 1300, 502);
    regel(2, 1, 2, 2.50);
    const PageDocument doc = document();
    // Three pages for the first invoice and one for the second, since a new invoice starts on a
    // new page.
    ASSERT_EQ(doc.pages.size(), 4);
    QStringList blad, transport, tarief;
    for (int p = 0; p < 3; ++p) {
        blad << teksten(doc.pages[p], "BladNummerQRLabel");
        transport << teksten(doc.pages[p], "TransportQRLabel");
        // QRLabel18 has two uses: on a page that is continued it names the next sheet, and on the
        // last page of the invoice it heads the high rate in the totals block.
        tarief << teksten(doc.pages[p], "QRLabel18");
        EXPECT_EQ(teksten(doc.pages[p], "FactuurNummerQRDBText"), QStringList{": 101"});
        EXPECT_EQ(teksten(doc.pages[p], "FaktuurTekst2QRLabel"),
                  QStringList{"Betaling binnen 30 dagen"});
    }
    EXPECT_EQ(blad, (QStringList{": 1", ": 2", ": 3"}));
    EXPECT_EQ(tarief, (QStringList{"Transporteren naar 2", "Transporteren naar 3", "Tarief hoog"}));
    // Two carries for three pages: one at each of the two page breaks, whichever page holds the
    // label.
    ASSERT_EQ(transport.size(), 2);
    // 65 lines of 1,00 make 65,00, and 21% VAT of 13,65 brings that to 78,65. The total appears on
    // the last page only.
    EXPECT_EQ(teksten(doc.pages[2], "TotaalQRLabel"), QStringList{"78,65"});
    EXPECT_TRUE(teksten(doc.pages[0], "TotaalQRLabel").isEmpty());
    // The slip heading once, on the first page.
    EXPECT_EQ(teksten(doc, "PakbonNummerQRDBText"), (QStringList{"501", "502"}));
    EXPECT_EQ(teksten(doc.pages[3], "FactuurNummerQRDBText"), QStringList{": 102"});
    // Sheet numbers count within an invoice, so the fourth page of the document is sheet 1 again.
    EXPECT_EQ(teksten(doc.pages[3], "BladNummerQRLabel"), QStringList{": 1"});
}

TEST_F(LayoutTest, TotalsBlockRules)
{
    // Only debtor 1200 gets direct debit and the NZI list. Debtor 1300 is the counter-example, and
    // its page must show neither.
    aanvDebp(1200, {{"Incasso", "J"}, {"NziKodesOpFact", "J"}});
    order(1, 1200, 501);
    regel(1, 1, 3, 2.00, {{"SpaarPunten", 5.0}, {"NZIKode", "A1"}});
    regel(1, 2, 3, 1.00, {{"SpaarPunten", 5.0}, {"NZIKode", "B2"}, {"KortingsPercentage", 10.0}});
    // A text line with quantity 0 among the article lines must not disturb the sums of points,
    // colli and NZI amounts.
    regel(1, 3, 0, 0, {{"IsTekst", "T"}, {"Tekst", "Bezorgd achterom"}});
    order(2, 1300, 502);
    regel(2, 1, 1, 10.00, {{"BTWKode", "N"}});
    regel(2, 2, 2, 0.50, {{"BTWKode", "N"}, {"IsEmballage", "J"}});
    const PageDocument doc = document();
    ASSERT_EQ(doc.pages.size(), 2);
    const auto& p1 = doc.pages[0];
    EXPECT_EQ(teksten(p1, "QRDBText8"), (QStringList{"10,0"})); // discount 0 printed empty
    EXPECT_EQ(teksten(p1, "TekstQRDBText"), QStringList{"Bezorgd achterom"});
    // Points are per unit: 3 x 5 on both article lines gives 30. The colli below add up the
    // quantities, 3 + 3.
    EXPECT_EQ(teksten(p1, "SpaarpuntenQRLabel"), QStringList{"30,00"});
    EXPECT_EQ(teksten(p1, "ColliQRLabel"), QStringList{"6,00"});
    EXPECT_EQ(teksten(p1, "IncassoLabel").size(), 1);
    EXPECT_TRUE(teksten(p1, "EmballageQRLabel").isEmpty()); // under 0,005: hidden
    EXPECT_EQ(teksten(p1, "KopieEmballagebedragQRLabel"), QStringList{"0,00"}); // left: shown
    // One row per NZI code, with the description padded to 44 characters before the amount. The
    // second amount is after discount: 3 x 1,00 less 10% is 2,70.
    EXPECT_EQ(teksten(p1, "NziMemo"),
              (QStringList{QStringLiteral("Fruit").leftJustified(44) + "6,00",
                           QStringLiteral("Groente").leftJustified(44) + "2,70"}));
    EXPECT_EQ(teksten(p1, "QRDBText25"), QStringList{"Btwnr. NL001234567B01"});
    const auto& p2 = doc.pages[1];
    EXPECT_TRUE(teksten(p2, "NziMemo").isEmpty());
    EXPECT_TRUE(teksten(p2, "SpaarpuntenQRLabel").isEmpty());
    EXPECT_TRUE(teksten(p2, "IncassoLabel").isEmpty());
    // The packaging line, 2 x 0,50, is shown apart and taken out of the zero-rate base. Left in,
    // it would make that base 11,00; the total still includes it.
    EXPECT_EQ(teksten(p2, "EmballageQRLabel"), QStringList{"1,00"});
    EXPECT_EQ(teksten(p2, "BasisNulQRLabel"), QStringList{"10,00"}); // base nul less emballage
    EXPECT_EQ(teksten(p2, "TotaalQRLabel"), QStringList{"11,00"});
}

TEST_F(LayoutTest, CalvoraDifferencesAndTheQlmArrangement)
{
    order(1, 1200, 501);
    // The price is chosen so that rounding shows: 3 x 0,333 is 0,999, which prints as 1,00. Thirty
    // such lines make 29,97 unrounded and 30,00 rounded.
    for (int v = 1; v <= 30; ++v)
        regel(1, v, 3, 0.333, {{"SpaarPunten", 1.0}});
    const PageDocument gewoon = document(CollectieveOpmaak::Calvora);
    ASSERT_EQ(gewoon.pages.size(), 2);
    const auto& p1 = gewoon.pages[0];
    // The transport carries the unrounded amounts: 0,999 a line.
    const QStringList transport = teksten(p1, "TransportQRLabel");
    ASSERT_EQ(transport.size(), 1);
    // The number of lines that fit is read from the page, so the expected carry follows the
    // layout. With 20 lines it would be 19,98, where rounded lines would give 20,00.
    const int regelsOpBlad1 = int(teksten(p1, "QRDBText9").size());
    EXPECT_EQ(transport[0],
              rix::sys::formatMoney(QStringLiteral("0.00"),
                                    rix::sys::Money::fromDouble(0.999 * regelsOpBlad1)));
    // Unlike the carry, the goods total adds the rounded line amounts: 30 x 1,00.
    EXPECT_EQ(teksten(gewoon.pages[1], "TotGoedQRLabel"), QStringList{"30,00"});
    // The lines do carry points and quantities, so these labels are missing because this layout
    // leaves them out, not for want of data.
    EXPECT_TRUE(teksten(gewoon, "ColliQRLabel").isEmpty());
    EXPECT_TRUE(teksten(gewoon, "SpaarpuntenQRLabel").isEmpty());
    EXPECT_EQ(teksten(p1, "DebnrLabel"), QStringList{"Debiteurnummer"});
    EXPECT_LT(p1.findText("Afleveradres:")->rect.left(), p1.findText("Faktuuradres:")->rect.left());
    EXPECT_EQ(teksten(p1, "AantalQRDBText").first(), QStringLiteral("3,00"));

    const PageDocument qlm = document(CollectieveOpmaak::CalvoraAlternatief);
    const auto& q1 = qlm.pages[0];
    // The QLM arrangement drops both address headings and the VAT number, prints quantities
    // without decimals and places the debtor's name at a fixed left position.
    EXPECT_EQ(q1.findText("Afleveradres:"), nullptr);
    EXPECT_EQ(q1.findText("Faktuuradres:"), nullptr);
    EXPECT_TRUE(teksten(q1, "QRDBText25").isEmpty());
    EXPECT_EQ(teksten(q1, "AantalQRDBText").first(), QStringLiteral("3"));
    EXPECT_NEAR(q1.byElement("DebiteurNaamQRDBText").at(0)->rect.left(), 22.7, 0.01);
    EXPECT_TRUE(teksten(qlm.pages[1], "KopieEmballagebedragQRLabel").isEmpty());
    EXPECT_EQ(teksten(p1, "QRLabel33"), QStringList{"FAKTUUR"});
}

// A text line prints its text in the line's place in every arrangement; other text lines print
// nothing.
TEST_F(LayoutTest, TextLinesPrintInEveryArrangement)
{
    order(1, 1200, 501);
    // Sequence 1 to 4 mixes two article lines with two text marks. Only "T" prints; the line
    // marked "X" must leave neither a text nor an amount.
    regel(1, 1, 2, 1.50);
    regel(1, 2, 0, 0, {{"IsTekst", "T"}, {"Tekst", "Bezorgd achterom"}});
    regel(1, 3, 0, 0, {{"IsTekst", "X"}, {"Tekst", "Niet afdrukken"}});
    regel(1, 4, 1, 2.00);
    for (const CollectieveOpmaak opmaak : {CollectieveOpmaak::Tarvelo, CollectieveOpmaak::Calvora,
                                           CollectieveOpmaak::CalvoraAlternatief}) {
        const PageDocument doc = document(opmaak);
        ASSERT_EQ(doc.pages.size(), 1) << int(opmaak);
        const auto& p = doc.pages[0];
        EXPECT_EQ(teksten(p, "TekstQRDBText"), QStringList{"Bezorgd achterom"}) << int(opmaak);
        EXPECT_EQ(teksten(p, "QRDBText9"), (QStringList{"3,00", "2,00"})) << int(opmaak);
        // Under the first line, above the last.
        const double y = p.byElement("TekstQRDBText").at(0)->rect.top();
        const auto bedragen = p.byElement("QRDBText9");
        EXPECT_GT(y, bedragen.at(0)->rect.top()) << int(opmaak);
        EXPECT_LT(y, bedragen.at(1)->rect.top()) << int(opmaak);
    }
}

// The standard run prints Tarvelo under variant "2": one invoice per debtor with the numbers
// it gives.
TEST_F(LayoutTest, StandardRunPrintsTarveloUnderVariantTwo)
{
    // The variant is chosen here through the global setting, with p.variantKode left alone; the
    // next test sets it in the parameters.
    VariantKode = QStringLiteral("2");
    const OpstartRegistraties opstart;
    order(1, 1200, 501);
    regel(1, 1, 4, 2.50);
    order(2, 1300, 502);
    regel(2, 1, 1, 10.00);
    // The run continues from the stored number, so 500 makes the two invoices 501 and 502.
    db().Execute(QStringLiteral("UPDATE LstNum SET LaatsteFactNr = 500"));
    rix::test::PrintCapture prints;
    rix::ui::TestResponder responder;
    // A definitive run asks whether to post; the answer has to be ready before FactuurRun is
    // called.
    responder.answer(rix::ui::Button::Yes, QStringLiteral("Wilt u doorboeken?"));
    rix::invoicing::FactuurRunParameters p;
    p.modus = rix::invoicing::FactuurRunModus::Definitief;
    p.factuurDatum = vandaag.addDays(-3); // not the day it is printed
    p.periode = 6;
    p.boekjaar = 2026;
    p.dagboek = 7;
    rix::invoicing::FactuurBedrijf b;
    b.rekeningDebiteur = QStringLiteral("1300");
    b.gbBtwHoog = QStringLiteral("1600");
    b.gbBtwLaag = QStringLiteral("1610");
    // the collective invoice takes the company's rates
    b.tariefHoog = 21;
    b.tariefLaag = 9;
    p.bedrijf = b;
    EXPECT_EQ(rix::invoicing::FactuurRun(db(), p), (QList<qint64>{501, 502}));
    // Both invoices go out in a single print job, one page each.
    ASSERT_EQ(prints.jobs().size(), 1);
    const PageDocument& doc = prints.jobs()[0].document;
    ASSERT_EQ(doc.pages.size(), 2);
    EXPECT_EQ(teksten(doc, "QRLabel33"), (QStringList{"FAKTUUR", "FAKTUUR"}));
    EXPECT_EQ(teksten(doc, "FactuurNummerQRDBText"), (QStringList{": 501", ": 502"}));
    EXPECT_EQ(teksten(doc, "TotGoedQRLabel"), (QStringList{"10,00", "10,00"}));
    // The page must show the invoice date from the parameters. Using today for that date would
    // hide a layout that prints the current day.
    const QString datum = QStringLiteral(": ") + rix::sys::dateToStr(vandaag.addDays(-3));
    EXPECT_EQ(teksten(doc, "FactuurDatumQRDBText"), (QStringList{datum, datum}));
}

// Under variant "2" the run prints and books the company it is handed, not the one the screen
// has selected: its texts, rates and accounts.
TEST_F(LayoutTest, VariantTwoRunTakesTheCompanyFromItsParameters)
{
    const OpstartRegistraties opstart;
    order(1, 1200, 501);
    regel(1, 1, 4, 2.50);
    db().Execute(QStringLiteral("UPDATE LstNum SET LaatsteFactNr = 500"));
    rix::db::Database& bedrijven = *Hoofddatamodule->RixBedrijfDatabase;
    // The selected company gets its own text, rate and account, all different from the other's, so
    // a value read from the wrong company shows up in a check below.
    bedrijven.Execute(QStringLiteral("UPDATE bdrksn SET FaktuurTekst1 = 'Tekst van 1', BTWHoog = "
                                     "6, RekeningDebiteur = '1100' WHERE Nummer = ?"),
                      {BedrijfsNummer});
    const int ander = BedrijfsNummer + 1;
    bedrijven.Execute(QStringLiteral("INSERT INTO bdrksn (Nummer, Naam, VEKDirectory, "
                                     "FaktuurTekst1, BTWHoog, BTWLaag, RekeningDebiteur, "
                                     "GBNummerBTWHoog, GBNummerBTWLaag) VALUES (?, 'Ander BV', "
                                     "'Ander', 'Tekst van 2', 21, 9, '1300', 1600, 1610)"),
                      {ander});
    rix::test::PrintCapture prints;
    rix::ui::TestResponder responder;
    responder.answer(rix::ui::Button::Yes, QStringLiteral("Wilt u doorboeken?"));
    auto p = rix::test::definitieveRun(vandaag);
    p.variantKode = QStringLiteral("2");
    // BedrijfsNummer still points to the first company; only the parameters name the other one.
    p.bedrijfsNummer = ander;
    p.bedrijf = rix::invoicing::FactuurBedrijf::Lees(bedrijven, ander, db());
    EXPECT_EQ(rix::invoicing::FactuurRun(db(), p), (QList<qint64>{501}));
    ASSERT_EQ(prints.jobs().size(), 1);
    const PageDocument& doc = prints.jobs()[0].document;
    EXPECT_EQ(teksten(doc, "FaktuurTekst1QRLabel"), QStringList{"Tekst van 2"});
    // 4 x 2,50 is 10,00, and 21% of it is 2,10. The selected company's 6% would have booked 0,60.
    EXPECT_EQ(
        db().SelectMoney(QStringLiteral("SELECT BtwH FROM DoorbDeb")).value_or(rix::sys::Money()),
        rix::sys::Money::fromCents(210));
    EXPECT_EQ(
        db().SelectValue(QStringLiteral("SELECT Rekeningnummer FROM DoorbGbr WHERE Type = 'D'"))
            .toString()
            .trimmed(),
        QStringLiteral("1300"));
}
