// The overviews of what the invoice runs left: turnover per shipment, the invoice register and
// the turnover statistics, on their page documents; their selections driven offscreen.
#include "dialogs/screenregistry.h"
#include "fixture.h"
#include "invoicing/afdfreg.h"
#include "invoicing/afdfreg_regels.h"
#include "invoicing/afdomzart.h"
#include "invoicing/afdos.h"
#include "invoicing/afdzen.h"
#include "invoicing/afdzen_regels.h"
#include "invoicing/invoicing.h"
#include "invoicing/omzetstatistiek.h"
#include "invoicing/prtomzst.h"
#include "platform/sys/formats.h"
#include "support/printcapture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace rix::invoicing;
using rix::sys::Money;
using rix::ui::Button;
using rix::ui::MsgType;
using rix::ui::TestResponder;

namespace
{

// Gathers the texts of every page in page order. They are trimmed because contains() on a string
// list compares whole entries, so a padded cell or heading would otherwise not be found. It also
// means that a shorter title never matches inside a longer one, which the absence checks further
// down rely on.
QStringList alleTeksten(const rix::report::PageDocument& d)
{
    QStringList l;
    for (const auto& p : d.pages)
        for (const QString& t : p.texts())
            l << t.trimmed();
    return l;
}

// Expected amounts go through the same conversion to Money as computed ones, so the comparisons
// are between Money values and not between doubles with binary fractions.
Money geld(double d)
{
    return Money::fromDouble(d);
}

} // namespace

// ---------------------------------------------------------------- shipments

TEST(Zending, WeekEnSoort)
{
    // The shipment number packs two values: the last digit is the kind and the digits before it
    // are the week. So 523 is week 52, kind 3, and 11 is week 1, kind 1 without a leading zero.
    EXPECT_EQ(zendingWeek(523), 52);
    EXPECT_EQ(zendingSoort(523), 3);
    EXPECT_EQ(zendingWeek(11), 1);
    EXPECT_EQ(zendingSoort(11), 1);
}

TEST(Zending, MargePerSoort)
{
    // The margin is sales minus purchase, and the percentage is taken over the purchase amount:
    // 1200 against 1000 gives 200 / 1000 = 20%, and 100 against 300 gives -200 / 300 = -66,67%.
    // Without a purchase there is nothing to divide by, so the text becomes NVT while the amount
    // is still given.
    struct Geval {
        double verkoop, inkoop;
        const char* bedrag;
        const char* procent;
    } gevallen[] = {{1200, 1000, "200,00", "20,00%"},
                    {1200, 0, "1200,00", "NVT"},
                    {900, 1000, "-100,00", "-10,00%"},
                    {100, 300, "-200,00", "-66,67%"}};
    for (const Geval& g : gevallen) {
        const ZendingMarge m{geld(g.verkoop), geld(g.inkoop)};
        EXPECT_EQ(rix::sys::formatMoney("0.00", m.bedrag()), g.bedrag) << g.verkoop;
        EXPECT_EQ(m.percentage(), g.procent) << g.verkoop;
    }
}

// Seeds shipments that cover the three margin situations: purchase with sales, sales without
// purchase, and purchase without sales. The tests depend on these exact amounts and on the
// insertion staying limited to one debtor and one creditor.
class ZendingTest : public FactureringTest
{
protected:
    void SetUp() override
    {
        FactureringTest::SetUp();
        seed->debiteur(600, "Bakker").crediteur(700, "Groothandel");
        // Adds one invoice of a shipment. The side decides how the relation number is read: "I"
        // rows carry creditor 700 and "V" rows debtor 600, which is why both must be seeded first.
        const auto rij = [this](int jaar, int nr, const char* kant, int faktnr, int relatie,
                                double bedrag) {
            seed->rij("zending", {{"Jaartal", jaar},
                                  {"ZendingNr", nr},
                                  {"InkoopVerkoop", kant},
                                  {"Faktuurnr", faktnr},
                                  {"DebnrCrednr", relatie},
                                  {"Bedrag", bedrag}});
        };
        // Shipment 121 has one purchase of 1000 and two sales, 700 + 500 = 1200, so its margin is
        // 200 or 20%. The two sales prove that a side is summed before the margin is taken.
        rij(2026, 121, "I", 9001, 700, 1000);
        rij(2026, 121, "V", 1, 600, 700);
        rij(2026, 121, "V", 2, 600, 500);
        rij(2026, 122, "V", 3, 600, 80);
        rij(2026, 523, "I", 9002, 700, 10);
        rij(2025, 121, "V", 4, 600, 999); // another year
    }
};

TEST_F(ZendingTest, OverzichtPerWeekEnSoortMetMarge)
{
    // The selection is the year followed by the first and last shipment number, both inclusive:
    // 523 is the upper bound and its row is expected in the output.
    const auto doc = zendingOverzicht(db(), {2026, 11, 523}, "Proefbedrijf BV");
    ASSERT_EQ(doc.pages.size(), 1u);
    const QStringList t = alleTeksten(doc);
    for (const char* s :
         {"Overzicht omzet per zending", "Jaar :2026", "Bladnr: 1", "Week", "Soort", "Faktnr",
          "Krediteur/debiteur", "Marge (bedrag)", "Marge (%)", "Groothandel", "Bakker"})
        EXPECT_TRUE(t.contains(s)) << s;
    // Shipments 121 and 122 both fall in week 12, so five invoice rows yield just two week texts.
    const auto& p = doc.pages[0];
    // the week on its first row only, kind and side on the first row of each invoice
    EXPECT_EQ(teksten(p, "Week"), QStringList({"12", "52"}));
    EXPECT_EQ(teksten(p, "Kant"),
              QStringList({"Inkoop", "Verkoop", "Verkoop", "Verkoop", "Inkoop"}));
    EXPECT_EQ(teksten(p, "Bedrag"), QStringList({"1000,00", "700,00", "500,00", "80,00", "10,00"}));
    // One total per side of a shipment, not per invoice: the sales 700 and 500 of shipment 121
    // share the single total 1200,00.
    EXPECT_EQ(teksten(p, "Totaal"), QStringList({"1000,00", "1200,00", "80,00", "10,00"}));
    // One margin per shipment. Shipment 122 has no purchase, so all of its 80 is margin with NVT
    // as percentage; 523 has only a purchase of 10, so it loses 10, which is -100%. The 999 of
    // 2025 appears in none of these figures.
    EXPECT_EQ(teksten(p, "MargeBedrag"), QStringList({"200,00", "80,00", "-10,00"}));
    EXPECT_EQ(teksten(p, "MargeProcent"), QStringList({"20,00%", "NVT", "-100,00%"}));

    // a range that holds nothing: no page
    EXPECT_TRUE(zendingOverzicht(db(), {2026, 600, 700}, "x").pages.empty());
}

TEST_F(ZendingTest, FormulierStandaardEnOngeldigeGrens)
{
    // Print jobs are captured here instead of going to a printer, so the test can count them and
    // read their documents.
    rix::test::PrintCapture prints;
    TestResponder responder;
    auto* form = new TFormZending;
    EXPECT_EQ(form->windowTitle(), "Zending statistieken");
    EXPECT_EQ(form->JaarEdit->text(), "2026");
    // The bounds are shown as three digits, so week 1, kind 1 reads 011, while the selection
    // itself works with the number 11.
    EXPECT_EQ(form->VanafEdit->text(), "011");
    EXPECT_EQ(form->TotEdit->text(), "523");
    EXPECT_TRUE(form->SchermRadioButton->isChecked());
    EXPECT_EQ(form->SchermRadioButton->text(), "Concept");

    // "5.2" is not a whole number, so the form has to refuse it. The answer is set before the
    // click because the message comes up while the click is being handled.
    form->TotEdit->setText("5.2");
    responder.answer(Button::OK, "Ongeldige waarde voor dit veld.");
    form->AfdrukBitBtn->click();
    EXPECT_TRUE(prints.jobs().isEmpty());

    // The bound must be valid again before the second click, or the same refusal would stop it.
    // The radio button then moves the output from the default "Concept" to the printer.
    form->TotEdit->setText("523");
    form->PrintRadioButton->click();
    form->AfdrukBitBtn->click();
    // An ASSERT and not an EXPECT, because the next line indexes the first job and must not run on
    // an empty list.
    ASSERT_EQ(prints.jobs().size(), 1);
    EXPECT_TRUE(prints.jobs()[0].document.pages.at(0).texts().contains("Proefbedrijf BV"));
    form->close();
}

// ---------------------------------------------------------------- invoice register

TEST(FactuurRegister, BedragenPerFactuur)
{
    // A line is quantity, price, discount percentage and VAT class, and its amount is quantity
    // times price less the discount: 1 x 50 less 10% is 45,00. The price of 10.005 only gives
    // whole cents once multiplied by 2, so rounding the price first would show up as 20,02.
    const QList<RegisterRegel> regels = {{2, 10.005, 0, "H"}, // 20,01
                                         {1, 50, 10, "L"},    // 45,00
                                         {3, 1.10, 0, "N"},   // 3,30
                                         {1, 7, 0, "X"}};     // no class: nowhere
    // In the first case VAT is taken per class over the goods: 21% of 20,01 is 4,2021, so 4,20,
    // and 9% of 45 is 4,05. The total is 3,30 + 45 + 20,01 + 4,20 + 4,05 = 76,56.
    struct Geval {
        const char* wat;
        // The fields are the rate, the number of units that rate is for, the high and low VAT
        // percentages, whether the debtor is liable, the country and the lines. A rate of 0 per 0
        // leaves amounts unchanged, 2 per 1 doubles them, and 150 per 100 turns 10 into 15.
        RegisterFactuur f;
        // Country 2 puts all goods under "buitenland" whatever their VAT class, so there the line
        // with class X does count: 68,31 + 7 = 75,31. For a domestic invoice that same line is
        // left out of the total too.
        double nul, laag, hoog, buitenland, btwHoog, btwLaag, totaal;
    } gevallen[] = {
        {"liable, domestic", {1, 1, 21, 9, true, 1, regels}, 3.30, 45, 20.01, 0, 4.20, 4.05, 76.56},
        {"not liable: no VAT", {0, 0, 21, 9, false, 0, regels}, 3.30, 45, 20.01, 0, 0, 0, 68.31},
        {"abroad: all foreign, no VAT",
         {1, 1, 21, 9, true, 2, regels},
         0,
         0,
         0,
         75.31,
         0,
         0,
         75.31},
        {"rate 2 per 1: twice", {2, 1, 21, 9, false, 1, regels}, 6.60, 90, 40.02, 0, 0, 0, 136.62},
        {"rate per 100", {150, 100, 0, 0, false, 1, {{1, 10, 0, "H"}}}, 0, 0, 15, 0, 0, 0, 15},
    };
    // The case text is attached to each check, since the loop would otherwise not show which
    // invoice failed.
    for (const Geval& g : gevallen) {
        const RegisterBedragen b = registerBedragen(g.f);
        EXPECT_EQ(b.nul, geld(g.nul)) << g.wat;
        EXPECT_EQ(b.laag, geld(g.laag)) << g.wat;
        EXPECT_EQ(b.hoog, geld(g.hoog)) << g.wat;
        EXPECT_EQ(b.buitenland, geld(g.buitenland)) << g.wat;
        EXPECT_EQ(b.btwHoog, geld(g.btwHoog)) << g.wat;
        EXPECT_EQ(b.btwLaag, geld(g.btwLaag)) << g.wat;
        EXPECT_EQ(b.totaal, geld(g.totaal)) << g.wat;
    }
}

// Seeds invoices whose cents show whether totals add up rounded or unrounded amounts, plus one
// debtor abroad and one order that is not in the register.
class RegisterTest : public FactureringTest
{
protected:
    void SetUp() override
    {
        FactureringTest::SetUp();
        // The liability flag is stored once as "j" and once as "J"; both debtors are liable, so
        // VAT on the first one shows that the lower case letter counts as yes.
        seed->debiteur(600, "Bakker", {{"BTW-plichtig", "j"}, {"LandKodeA", 1}})
            .debiteur(601, "Export GmbH", {{"BTW-plichtig", "J"}, {"LandKodeA", 2}});
        // three invoices of 600 whose goods each round up: lines 0,005 over the cent
        int nummer = 1;
        // Order numbers run on through nummer, while the invoice date follows from the invoice
        // number: 101 is dated 1 May and 103 is dated 3 May. Each order has one line of 1 x
        // 10.005.
        for (int faktnr : {101, 102, 103})
            seed->order(nummer++, 600,
                        {{"Status", 3},
                         {"FactuurNummer", faktnr},
                         {"FactuurDatum", QDate(2026, 5, faktnr - 100)},
                         {"DebiteurNaam", "Bakker"},
                         {"DebiteurLandKode", 1},
                         {"BTWHoog", 21.0},
                         {"BTWLaag", 9.0}})
                .regel(10, 1, 10.005, {{"BTWKode", "H"}, {"ValutaPrijs", 10.005}});
        // Status 4 is used here against 3 above, and both appear in the register. The goods are 2
        // x 50 = 100, and the high rate of 21% is filled in on purpose: the country must keep VAT
        // off, not a missing percentage.
        seed->order(nummer++, 601,
                    {{"Status", 4},
                     {"FactuurNummer", 104},
                     {"FactuurDatum", QDate(2026, 5, 20)},
                     {"DebiteurNaam", "Export GmbH"},
                     {"DebiteurLandKode", 2},
                     {"BTWHoog", 21.0}})
            .regel(10, 2, 50, {{"BTWKode", "H"}, {"ValutaPrijs", 50.0}});
        // not invoiced yet
        seed->order(nummer++, 600, {{"Status", 2}, {"FactuurNummer", 105}})
            .regel(10, 1, 99, {{"BTWKode", "H"}, {"ValutaPrijs", 99.0}});
    }
};

TEST_F(RegisterTest, TotalenTellenDeAfgedrukteBedragen)
{
    // Only the first date is set. The end date stays open, which is why the expected selection
    // text stops after "tot en met".
    FactuurRegisterSelectie s;
    s.vanDatum = QDate(2026, 5, 1);
    const auto doc = factuurRegister(db(), s, {"Proefbedrijf BV", "3511 AA Utrecht"});
    ASSERT_EQ(doc.pages.size(), 1u);
    const auto& p = doc.pages[0];
    const QStringList t = alleTeksten(doc);
    for (const char* x : {"Factuur register", "Blad 1", "3511 AA Utrecht",
                          "Selektie van 01-05-2026 tot en met", "Goed-btw-nul", "Goed-buitenland",
                          "Debiteur  :   600 Bakker", "Debiteur  :   601 Export GmbH", "Subtotaal"})
        EXPECT_TRUE(t.contains(x)) << x;
    EXPECT_EQ(teksten(p, "FactuurNummer"), QStringList({"101", "102", "103", "104"}));
    // each invoice 10,01 goods and 2,10 VAT: the subtotal is three times what is printed
    EXPECT_EQ(teksten(p, "Hoog"), QStringList({"10,01", "10,01", "10,01", "0,00"}));
    // Adding the unrounded amounts would give 30,015 and so 30,02; adding the printed ones gives 3
    // x 10,01 = 30,03.
    EXPECT_EQ(teksten(p, "SubHoog"), QStringList({"30,03", "0,00"}));
    // VAT follows the same rule: 21% of 10,01 is 2,10 per invoice, three times makes 6,30, whereas
    // 21% of the subtotal 30,03 would be 6,31.
    EXPECT_EQ(teksten(p, "SubBtwHoog"), QStringList({"6,30", "0,00"}));
    EXPECT_EQ(teksten(p, "Totaal"), QStringList({"12,11", "12,11", "12,11", "100,00"}));
    EXPECT_EQ(teksten(p, "SubTotaal"), QStringList({"36,33", "100,00"}));
    // the liable debtor abroad: all under "Goed-buitenland", no VAT
    EXPECT_EQ(teksten(p, "SubBuitenland"), QStringList({"0,00", "100,00"}));
    EXPECT_EQ(teksten(p, "TotaalHoog"), QStringList({"30,03"}));
    // The grand total is the sum of the subtotals, 36,33 + 100,00.
    EXPECT_EQ(teksten(p, "TotaalTotaal"), QStringList({"136,33"}));

    // the country range leaves the foreign debtor out
    s.totLand = 1;
    // The selection keeps its first date and gains an upper country bound of 1, so invoice 104
    // with country 2 drops out. The company details are left empty because only the invoice
    // numbers are looked at.
    EXPECT_EQ(teksten(factuurRegister(db(), s, {}).pages.at(0), "FactuurNummer"),
              QStringList({"101", "102", "103"}));
}

TEST_F(RegisterTest, FormulierLeesDeGrenzen)
{
    rix::test::PrintCapture prints;
    TestResponder responder;
    auto* form = new TAfdrukkenFactuurRegForm;
    EXPECT_EQ(form->windowTitle(), "Afdrukken faktuuregister");
    // The default bounds are wide enough to take in every debtor and country seeded here, so a
    // user narrows the selection only where needed.
    EXPECT_EQ(form->VanafDebEdit->text(), "0");
    EXPECT_EQ(form->TotDebEdit->text(), "999999");
    EXPECT_EQ(form->TotLandEdit->text(), "99999999");
    EXPECT_TRUE(form->SchermRadioButton->isChecked());
    form->PrintRadioButton->click();
    // The upper debtor bound is inclusive: 600 keeps its three invoices, and 601 with invoice 104
    // falls away.
    form->TotDebEdit->setText("600");
    form->AfdrukBitBtn->click();
    ASSERT_EQ(prints.jobs().size(), 1);
    EXPECT_EQ(teksten(prints.jobs()[0].document, "FactuurNummer"),
              QStringList({"101", "102", "103"}));
    // a quoted bound is no number
    form->TotDebEdit->setText("6'0");
    responder.answer(Button::OK, "Ongeldige waarde voor dit veld.");
    form->AfdrukBitBtn->click();
    // The count is still that of the earlier successful print, so the refused click added no job.
    EXPECT_EQ(prints.jobs().size(), 1);
    form->close();
}

// ---------------------------------------------------------------- turnover statistics

class OmzetTest : public FactureringTest
{
protected:
    // Fills two statistics tables, one per debtor and article and one per debtor and article
    // group. Their 2026 amounts agree per debtor: 30,33 + 30,00 and 40,00 + 20,33 both make 60,33
    // for 600, and 601 has 5,00 in each. The tests can therefore expect the same grand total,
    // 65,33, from either table.
    void SetUp() override
    {
        FactureringTest::SetUp();
        seed->debiteur(600, "Bakker", {{"Adres1", "Dorpsstraat 1"}, {"Woonplaats", "Ede"}})
            .debiteur(601, "Slager", {{"Woonplaats", "Epe"}})
            .artikelgroep("FRUIT", "Fruit")
            .artikel(10, "Appels", 2.5, {{"KodeAlpha", "APP"}})
            .artikel(11, "Peren", 3, {{"KodeAlpha", "PER"}});
        // One row is the turnover, quantity and margin of a debtor for an article in one period of
        // a book year. Several rows with the same debtor and article must be merged into one
        // printed line.
        const auto ar = [this](int deb, int art, int jaar, int per, double bedrag, double aantal,
                               double marge) {
            seed->rij("OSDEBAR", {{"Debnr", deb},
                                  {"ArtKode", art},
                                  {"BoekJaar", jaar},
                                  {"Periode", per},
                                  {"Bedrag", bedrag},
                                  {"Aantal", aantal},
                                  {"MargeBedrag", marge}});
        };
        // 600 buys apples in three periods of the selection
        ar(600, 10, 2026, 1, 10.10, 4, 1.01);
        ar(600, 10, 2026, 2, 20.20, 8, 2.02);
        // An amount of three cents makes a lost or doubled period visible: apples for 600 come to
        // 10,10 + 20,20 + 0,03 = 30,33.
        ar(600, 10, 2026, 3, 0.03, 1, 0.01);
        ar(600, 11, 2026, 3, 30.00, 10, 3.00);
        ar(601, 10, 2026, 5, 5.00, 2, 0.50);
        ar(601, 10, 2025, 5, 999.00, 1, 99.00); // last year
        // The group rows are all in 2026 with quantity 1. Group GROENTE gets turnover although
        // this fixture adds only FRUIT as a group, so the overview must also print a group code
        // without a record of its own.
        const auto ag = [this](int deb, const char* groep, int per, double bedrag) {
            seed->rij("OSDEBAG", {{"Debnr", deb},
                                  {"ArtGprKode", groep},
                                  {"BoekJaar", 2026},
                                  {"Periode", per},
                                  {"Bedrag", bedrag},
                                  {"Aantal", 1.0}});
        };
        ag(600, "FRUIT", 1, 40.00);
        ag(600, "GROENTE", 2, 20.33);
        ag(601, "FRUIT", 1, 5.00);
    }
    // Builds a selection for 2026 alone. A period that is left out is no bound at all, so dit(3)
    // runs from period 3 onwards and also takes in period 5.
    OmzetSelectie dit(std::optional<int> vanPer = {}, std::optional<int> totPer = {})
    {
        OmzetSelectie s;
        s.vanJaar = s.totJaar = 2026;
        s.vanPeriode = vanPer;
        s.totPeriode = totPer;
        return s;
    }
    const OmzetKop kop{"Bedrijf  1  Proefbedrijf BV", QDate(2026, 6, 15)};
};

TEST_F(OmzetTest, PerDebiteurPerArtikel)
{
    // From period 3 the apples of 600 shrink to 0,03 while 601 keeps its 5,00 of period 5. Over
    // periods 1 to 2 the apples are 10,10 + 20,20 = 30,30, and 601 disappears entirely instead of
    // being printed with a zero total.
    struct Geval {
        const char* wat;
        OmzetSelectie s;
        QStringList regels, bedragen, debiteurTotalen;
        const char* totaal;
    } gevallen[] = {
        {"every period",
         dit(),
         {"10", "11", "10"},
         {"30,33", "30,00", "5,00"},
         {"60,33", "5,00"},
         "65,33"},
        {"from period 3 only",
         dit(3),
         {"10", "11", "10"},
         {"0,03", "30,00", "5,00"},
         {"30,03", "5,00"},
         "35,03"},
        {"period 1 to 2", dit(1, 2), {"10"}, {"30,30"}, {"30,30"}, "30,30"},
    };
    for (const Geval& g : gevallen) {
        const auto doc = omzetStatistiek(db(), OmzetPrint::DebiteurArtikel, g.s, kop);
        ASSERT_FALSE(doc.pages.empty()) << g.wat;
        // "Binnen" holds the code of the inner rows, here the article, and "Buiten" that of the
        // outer group, here the debtor. Other kinds of overview swap these roles.
        EXPECT_EQ(teksten(doc, "Binnen"), g.regels) << g.wat;
        EXPECT_EQ(teksten(doc, "Bedrag"), g.bedragen) << g.wat;
        EXPECT_EQ(teksten(doc, "TotaalBedrag"), g.debiteurTotalen) << g.wat;
        EXPECT_EQ(teksten(doc, "GeneraalBedrag"), QStringList({g.totaal})) << g.wat;
    }
    const auto doc = omzetStatistiek(db(), OmzetPrint::DebiteurArtikel, dit(), kop);
    const QStringList t = alleTeksten(doc);
    // The 13,00 is the apple quantity of debtor 600 over its three periods, 4 + 8 + 1.
    for (const char* x : {"Bedrijf  1  Proefbedrijf BV", "Omzetstatistiek per debiteur per artikel",
                          "Datum :15-06-2026", "Blad: 1", "Dorpsstraat 1", "Ede", "Appels",
                          "Totaalbedrag per debiteur", "Totaalbedrag", "13,00"})
        EXPECT_TRUE(t.contains(x)) << x;
    // the debtor range
    OmzetSelectie s = dit();
    s.vanDebiteur = 601;
    EXPECT_EQ(teksten(omzetStatistiek(db(), OmzetPrint::DebiteurArtikel, s, kop), "Buiten"),
              QStringList({"601"}));
    // No debtor lies at or above 700, and an empty selection gives a document without pages, not a
    // page with only headings.
    s.vanDebiteur = 700;
    EXPECT_TRUE(omzetStatistiek(db(), OmzetPrint::DebiteurArtikel, s, kop).pages.empty());
}

TEST_F(OmzetTest, PerDebiteurPerGroepEnAlleenTotalen)
{
    auto doc = omzetStatistiek(db(), OmzetPrint::DebiteurGroep, dit(), kop);
    EXPECT_EQ(teksten(doc, "Binnen"), QStringList({"FRUIT", "GROENTE", "FRUIT"}));
    EXPECT_TRUE(alleTeksten(doc).contains("Totaal per debiteur"));
    EXPECT_TRUE(alleTeksten(doc).contains("Artikelgroep"));

    OmzetSelectie s = dit();
    // With totals only, the inner rows and the group column go, and the title loses its last part.
    // Each debtor is then named in its own total line, since there is no other row left to show
    // who it is.
    s.alleenTotaal = true;
    doc = omzetStatistiek(db(), OmzetPrint::DebiteurGroep, s, kop);
    const QStringList t = alleTeksten(doc);
    EXPECT_TRUE(t.contains("Omzetstatistiek per debiteur"));
    EXPECT_FALSE(t.contains("Artikelgroep"));
    EXPECT_FALSE(t.contains("Totaal per debiteur"));
    EXPECT_TRUE(teksten(doc, "Binnen").isEmpty());
    EXPECT_EQ(teksten(doc, "TotaalTekst"), QStringList({"600  Bakker", "601  Slager"}));
    EXPECT_EQ(teksten(doc, "TotaalBedrag"), QStringList({"60,33", "5,00"}));
    EXPECT_TRUE(t.contains("Totaal generaal"));
    EXPECT_EQ(teksten(doc, "GeneraalBedrag"), QStringList({"65,33"}));
}

TEST_F(OmzetTest, PerArtikelPerDebiteurEnMarge)
{
    auto doc = omzetStatistiek(db(), OmzetPrint::ArtikelDebiteur, dit(), kop);
    // The article is now the outer group and the debtor the inner row, so apples come first with
    // 600 and 601 under them. Regrouping must leave the grand total at 65,33.
    EXPECT_EQ(teksten(doc, "Buiten"), QStringList({"10", "11"}));
    EXPECT_EQ(teksten(doc, "Binnen"), QStringList({"600", "601", "600"}));
    EXPECT_EQ(teksten(doc, "Bedrag"), QStringList({"30,33", "5,00", "30,00"}));
    EXPECT_EQ(teksten(doc, "BinnenWoonplaats"), QStringList({"Ede", "Epe", "Ede"}));
    EXPECT_EQ(teksten(doc, "GeneraalBedrag"), QStringList({"65,33"}));

    // This kind groups per debtor again but puts the margin in the "Bedrag" column: 1,01 + 2,02 +
    // 0,01 = 3,04 for the apples of 600, and 6,04 with the pears. Quantities are not totalled
    // here.
    doc = omzetStatistiek(db(), OmzetPrint::Marge, dit(), kop);
    EXPECT_EQ(teksten(doc, "Bedrag"), QStringList({"3,04", "3,00", "0,50"}));
    EXPECT_EQ(teksten(doc, "TotaalBedrag"), QStringList({"6,04", "0,50"}));
    EXPECT_TRUE(teksten(doc, "TotaalAantal").isEmpty());
    EXPECT_EQ(teksten(doc, "GeneraalBedrag"), QStringList({"6,54"}));
}

TEST_F(OmzetTest, PerArtikelEnHetOverzicht)
{
    OmzetSelectie s = dit();
    // Debtors are merged per article: apples are 30,33 + 5,00 = 35,33 with quantity 13 + 2 = 15.
    // The two range texts are passed separately from the selection and are only printed; the
    // selection itself has no period bounds.
    auto doc = omzetPerArtikel(db(), s, kop, "1 t/m 99", "2026 t/m 2026");
    EXPECT_EQ(teksten(doc, "ArtKode"), QStringList({"10", "11"}));
    EXPECT_EQ(teksten(doc, "Bedrag"), QStringList({"35,33", "30,00"}));
    EXPECT_EQ(teksten(doc, "Aantal"), QStringList({"15", "10"}));
    EXPECT_EQ(teksten(doc, "TotaalBedrag"), QStringList({"65,33"}));
    EXPECT_EQ(teksten(doc, "TotaalAantal"), QStringList({"25"}));
    EXPECT_TRUE(alleTeksten(doc).contains("Periode 1 t/m 99"));
    // Both articles have numbers below 50, so this lower bound leaves nothing and again no page.
    s.vanArtikel = 50;
    EXPECT_TRUE(omzetPerArtikel(db(), s, kop, "", "").pages.empty());

    // This overview takes no selection, so the 999,00 of 2025 counts as well: 35,33 + 999,00 =
    // 1034,33 for the apples.
    doc = omzetStatistiekOverzicht(db(), "Proefbedrijf BV");
    EXPECT_EQ(teksten(doc, "KodeAlpha"), QStringList({"APP", "PER"}));
    EXPECT_EQ(teksten(doc, "ArtBedrag"), QStringList({"1034,33", "30,00"}));
    // one line per statistics row under its article
    EXPECT_EQ(teksten(doc, "Debnr"), QStringList({"600", "600", "600", "601", "601", "600"}));
    EXPECT_EQ(teksten(doc, "TotaalBedrag"), QStringList({"1064,33"}));
    EXPECT_TRUE(alleTeksten(doc).contains("Omzet statistieken per artikel"));
}

// The main menu's "&Omzetstatistieken" on a company without turnover says so.
TEST_F(FactureringTest, OmzetstatistiekenZonderOmzetZegtDat)
{
    // This test runs on the plain invoicing fixture, without the turnover rows of OmzetTest.
    // Exactly one message and no print job are expected, so the screen stops after telling the
    // user.
    rix::test::PrintCapture prints;
    TestResponder responder;
    responder.answer(Button::OK, TQuickReportOmzetStatistiek::GeenOmzet);
    rix::invoicing::omzetStatistiekTonen();
    EXPECT_EQ(responder.messages().size(), 1);
    EXPECT_TRUE(prints.jobs().isEmpty());
}

TEST_F(OmzetTest, SelectieFormulier)
{
    rix::test::PrintCapture prints;
    TestResponder responder;
    auto* form = new TAfdOsDaGForm;
    EXPECT_EQ(form->windowTitle(), "Afdrukken omzetstatistiek per debiteur per artikelgroep");
    EXPECT_EQ(form->VanafJaarEdit->text(), "2026");
    EXPECT_EQ(form->TotJaarEdit->text(), "2026");
    // The form starts with the full year, periods 1 to 12, and an empty debtor field, which stands
    // for no bound.
    EXPECT_EQ(form->VanafPeriodeEdit->text(), "1");
    EXPECT_EQ(form->TotPeriodeEdit->text(), "12");
    EXPECT_TRUE(form->VanafDebiteurEdit->text().isEmpty());
    form->PrintRadioButton->click();

    // Both periods are valid numbers by themselves; it is their order, 5 up to 3, that has to be
    // refused.
    form->VanafPeriodeEdit->setText("5");
    form->TotPeriodeEdit->setText("3");
    responder.answer(Button::OK, "\"Vanaf periode\" mag nooit groter zijn dan \"Tot en met "
                                 "periode\"");
    form->AfdrukBitBtn->click();
    EXPECT_TRUE(prints.jobs().isEmpty());
    EXPECT_EQ(responder.messages().at(0).type, MsgType::Warning);

    // The period order is put right first, so that the message that follows can only come from the
    // debtor field.
    form->VanafPeriodeEdit->setText("1");
    form->VanafDebiteurEdit->setText("60.1");
    responder.answer(Button::OK, "Ongeldige waarde voor dit veld.");
    form->AfdrukBitBtn->click();
    EXPECT_TRUE(prints.jobs().isEmpty());

    // Blanks alone count as an empty field and not as a wrong number. The end period is still 3,
    // and both debtors have group rows within periods 1 to 3, so both are printed.
    form->VanafDebiteurEdit->setText("   ");
    form->AlleenTotaalCheckBox->setChecked(true);
    form->AfdrukBitBtn->click();
    ASSERT_EQ(prints.jobs().size(), 1);
    // The check box ends up in the global AlleenTotaal, which keeps its value after the print.
    EXPECT_TRUE(AlleenTotaal);
    EXPECT_EQ(teksten(prints.jobs()[0].document, "TotaalTekst"),
              QStringList({"600  Bakker", "601  Slager"}));
    // After the print the button must be usable again for another selection.
    EXPECT_TRUE(form->AfdrukBitBtn->isEnabled());
    form->close();
    // The global outlives the form, so it is put back to keep later tests in the same process from
    // starting with totals only.
    AlleenTotaal = false;
}

TEST(OmzetMenu, ClaimsPerVariant)
{
    // A registry of its own, so that the lookups see just the screens registered by the invoicing
    // code on the next line.
    rix::dialogs::ScreenRegistry r;
    registerScreens(r);
    // Which menu items have a screen depends on the variant: wel lists variants where the item
    // must be found and niet those where it must not. The shipment statistics have no excluded
    // variant in this table, so for them only the presence is checked.
    struct Geval {
        const char* item;
        QStringList wel, niet;
    } gevallen[] = {
        {"Afdrukkenfaktuurregister1", {"1", "7"}, {"2", "3"}},
        {"OmzetMargeoverzicht1", {"2", "3", "9"}, {"1", "7"}},
        {"OmzetPerdebiteurperartikel1", {"3", "5", "8"}, {"2", "1"}},
        {"OmzetPerartikel1", {"3", "6", "9"}, {"2", "7"}},
        {"Afdrukkenstatistiekenperzending1", {"1", "2", "7"}, {}},
    };
    for (const Geval& g : gevallen) {
        // Item and variant are both written out on failure, because one item is looked up for
        // several variants.
        for (const QString& v : g.wel)
            EXPECT_TRUE(r.find(QLatin1String(g.item), v)) << g.item << " " << v.toStdString();
        for (const QString& v : g.niet)
            EXPECT_FALSE(r.find(QLatin1String(g.item), v)) << g.item << " " << v.toStdString();
    }
}
