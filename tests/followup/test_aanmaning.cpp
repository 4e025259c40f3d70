// The reminders: who gets a letter, what it lists, its captions, the printed letter, and the
// print form driven offscreen.
#include "fixture.h"
#include "followup/aanmsel.h"
#include "followup/afdaanm.h"
#include "followup/afdaanm_regels.h"
#include "followup/bdrvmem.h"
#include "followup/optaanm.h"
#include "platform/sys/ini.h"
#include "platform/ui/dbgrid.h"
#include "support/printcapture.h"
#include "support/testresponder.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace rix::followup;
using rix::sys::Money;
using rix::test::Velden;
using rix::ui::Button;

namespace
{

// Reads an amount in Dutch notation, so "200,005" keeps its three decimals. The parse result is
// dereferenced unchecked: pass only text that is a valid amount.
Money geld(const char* t)
{
    return *Money::parse(QString::fromLatin1(t));
}

} // namespace

// The helpers here make the two debtor states that seed->debiteur alone does not give: one without
// a row in AanvDebp, and one whose row there carries a chosen Aktief flag.
class AanmaningTest : public OpvolgingTest
{
protected:
    // A debtor without its row of invoicing data.
    void kaleDebiteur(int nr, const QString& naam, const Velden& v = {})
    {
        Velden w = v;
        w.insert(QStringLiteral("DebiteurNummer"), nr);
        w.insert(QStringLiteral("Naam1"), naam);
        // Writes the Debprs row directly instead of through seed->debiteur, so that no AanvDebp
        // row comes along with it.
        seed->rij(QStringLiteral("Debprs"), w);
    }
    // This is an update, not an insert: the debtor must have been made with seed->debiteur first.
    // For a kaleDebiteur no row would match and the flag would be lost without an error.
    void aanvDebp(int nr, const QString& aktief)
    {
        db().Execute(QStringLiteral("UPDATE AanvDebp SET Aktief = ? WHERE DebiteurNummer = ?"),
                     {aktief, nr});
    }
};

// Each debtor stands for one case. Flags count in lower and upper case; an inactive debtor is
// reported as such even when Aanmanen is also "N" (5); a missing AanvDebp row counts as active
// (4); and an item paid in full, 100 of 100, still makes a debtor remindable (7).
TEST_F(AanmaningTest, CategoriesFollowTheirPrecedenceAndIgnoreCase)
{
    const QDate d(2026, 3, 1);
    seed->debiteur(1, QStringLiteral("Gewoon")).openPostDebiteur(1, 101, d, 100);
    seed->debiteur(2, QStringLiteral("Niet aanmanen"), {{"Aanmanen", "n"}})
        .openPostDebiteur(2, 201, d, 100);
    seed->debiteur(3, QStringLiteral("Niet aktief")).openPostDebiteur(3, 301, d, 100);
    aanvDebp(3, QStringLiteral("n"));
    kaleDebiteur(4, QStringLiteral("Zonder aanvullende gegevens"));
    seed->openPostDebiteur(4, 401, d, 100);
    seed->debiteur(5, QStringLiteral("Alles mis"), {{"Aanmanen", "N"}});
    aanvDebp(5, QStringLiteral("N"));
    seed->debiteur(6, QStringLiteral("Geen posten"));
    seed->debiteur(7, QStringLiteral("Saldo nul"))
        .openPostDebiteur(7, 701, d, 100, {{"DmBetBedr", 100}});
    seed->debiteur(8, QStringLiteral("Buiten bereik")).openPostDebiteur(8, 801, d, 100);

    // Both bounds belong to the range: debtor 7 is selected, while debtor 8, who has an open item
    // too, stays out.
    const auto rijen = AanmaningSelectie(db(), QStringLiteral("1"), QStringLiteral("7"));
    // The sequence number counts within the category, in order of debtor number, not over the
    // whole list. Debtor 7 is therefore number 3 of Aanmanen, after debtors 1 and 4.
    const struct {
        qint64 nr;
        AanmCategorie cat;
        int volgnr;
    } verwacht[] = {{1, AanmCategorie::Aanmanen, 1},   {2, AanmCategorie::NietAanmanen, 1},
                    {3, AanmCategorie::NietAktief, 1}, {4, AanmCategorie::Aanmanen, 2},
                    {5, AanmCategorie::NietAktief, 2}, {6, AanmCategorie::GeenOpenstaand, 1},
                    {7, AanmCategorie::Aanmanen, 3}};
    // Stops the test on a wrong size, because the loop below indexes seven rows without checking.
    ASSERT_EQ(rijen.size(), 7);
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(verwacht[i].nr);
        EXPECT_EQ(rijen[i].debiteurNummer, verwacht[i].nr);
        EXPECT_EQ(rijen[i].categorie, verwacht[i].cat);
        EXPECT_EQ(rijen[i].volgnummer, verwacht[i].volgnr);
    }
    // The counts per category must add up to the total: 3 + 2 + 1 + 1 = 7. The texts have a fixed
    // order that differs from the precedence of the categories.
    EXPECT_EQ(AanmStatusTeksten(TelAanmaningSelectie(rijen)),
              (QStringList{"Aanmanen: 3", "Niet aktief: 2", "Niet aanmanen: 1",
                           "Geen openst.posten: 1", "Totaal: 7"}));
}

// The bounds arrive as the text the user typed. Each must be a whole number on its own; otherwise
// the result is an empty selection, not an error and not a partly read number.
TEST_F(AanmaningTest, RangeThatIsNoWholeNumberSelectsNobody)
{
    seed->debiteur(1, QStringLiteral("Een")).openPostDebiteur(1, 1, QDate(2026, 1, 1), 10);
    EXPECT_TRUE(
        AanmaningSelectie(db(), QStringLiteral("1"), QStringLiteral("1' OR 1=1")).isEmpty());
    // An empty first number does not mean "from the start": it selects nobody.
    EXPECT_TRUE(AanmaningSelectie(db(), QStringLiteral(""), QStringLiteral("9")).isEmpty());
    // Spaces around a number are ignored, so " 1 " still finds debtor 1.
    EXPECT_EQ(AanmaningSelectie(db(), QStringLiteral(" 1 "), QStringLiteral("9")).size(), 1);
}

// The items are stored as invoices 3, 1, 2, 4 and must come back by invoice number. The currency
// code of each item decides which pair of columns its amounts are taken from.
TEST_F(AanmaningTest, LetterAmountsByCurrencyCodeWithOneTotalPerCurrency)
{
    // Code 2 is stored before code 1 so that the order of the totals cannot come from the order of
    // the codes or of these rows by chance.
    seed->valuta(2, QStringLiteral("Dollar"), 1.1, {{"Afkorting", "USD"}});
    seed->valuta(1, QStringLiteral("Euro"), 1, {{"Afkorting", "EUR"}});
    seed->debiteur(10, QStringLiteral("Jansen"));
    const QDate d(2026, 2, 1);
    // Code 1: home amounts; code 2: the item's own; unknown code 7: "EURO".
    seed->openPostDebiteur(10, 3, d, 100, {{"DmBetBedr", 40}, {"DmValKode", 1}});
    // The home amount of 220 must not show up in the letter: under code 2 the amount is 200,005
    // and the payment 50, which leaves 150,005.
    seed->openPostDebiteur(10, 1, d, 220,
                           {{"DmValKode", 2}, {"DmValBedr", 200.005}, {"DmValBetBedr", 50}});
    seed->openPostDebiteur(10, 2, d, 10, {{"DmValKode", 7}, {"DmValBedr", 10}});
    seed->openPostDebiteur(10, 4, d, 0.10, {{"DmValKode", 2}, {"DmValBedr", 0.10}});

    const AanmBrief b = AanmaningsBrief(db(), 10);
    ASSERT_EQ(b.posten.size(), 4);
    EXPECT_EQ(b.posten[0].faktnr, 1);
    EXPECT_EQ(b.posten[0].bedrag, geld("200,005"));
    EXPECT_EQ(b.posten[0].saldo, geld("150,005"));
    EXPECT_EQ(b.posten[0].valuta, QStringLiteral("USD"));
    EXPECT_EQ(b.posten[1].valuta, QStringLiteral("EURO"));
    // Invoice 3 has code 1, so the home columns apply: 100 less 40 paid leaves the 60 that returns
    // in the EUR total.
    EXPECT_EQ(b.posten[2].bedrag, geld("100"));
    EXPECT_EQ(b.posten[2].deelbetaling, geld("40"));
    EXPECT_EQ(b.posten[2].valuta, QStringLiteral("EUR"));
    // The balances as printed (two decimals), per currency in order of first appearance.
    ASSERT_EQ(b.totalen.size(), 3);
    EXPECT_EQ(b.totalen[0].first, QStringLiteral("USD"));
    // Each balance is rounded before it is added: 150,005 becomes 150,01, and with the 0,10 of
    // invoice 4 that makes 150,11. Adding first would give 150,105, which does not match the
    // printed lines.
    EXPECT_EQ(b.totalen[0].second, geld("150,11"));
    // The totals are grouped by the label, so "EURO" of the unknown code and "EUR" of code 1 stay
    // two separate totals.
    EXPECT_EQ(b.totalen[1], qMakePair(QStringLiteral("EURO"), geld("10")));
    EXPECT_EQ(b.totalen[2], qMakePair(QStringLiteral("EUR"), geld("60")));
}

// The first three arguments are the box number with its postcode and town, the last three the
// street address with its own.
TEST_F(AanmaningTest, AddressLinesWithAndWithoutPostOfficeBox)
{
    EXPECT_EQ(AanmAdres(QVariant(), "9999 ZZ", "Elders", "Dorpsstraat 1", "1234 AB", "Ons Dorp"),
              qMakePair(QStringLiteral("Dorpsstraat 1"), QStringLiteral("1234 AB Ons Dorp")));
    EXPECT_EQ(AanmAdres(120, "9999 ZZ", "Elders", "Dorpsstraat 1", "1234 AB", "Ons Dorp"),
              qMakePair(QStringLiteral("Postbus 120"), QStringLiteral("9999 ZZ Elders")));
    // Only a null box number selects the street address; zero counts as a box. An empty postcode
    // leaves no space before the town.
    EXPECT_EQ(AanmAdres(0, "", "Elders", "Dorpsstraat 1", "", ""),
              qMakePair(QStringLiteral("Postbus 0"), QStringLiteral("Elders")));
    // The day has two digits and the month is written out in Dutch, in lower case.
    EXPECT_EQ(PlaatsEnDatum(QStringLiteral("Utrecht"), QDate(2026, 6, 5)),
              QStringLiteral("Utrecht, 05-juni-2026"));
}

TEST_F(AanmaningTest, CaptionsFromTheLanguageRowAlwaysWithTheTypedTitle)
{
    // With no language row stored, the captions fall back to built-in Dutch texts, while the title
    // is the one passed in.
    AanmTeksten leeg = LeesAanmTeksten(db(), QStringLiteral("1"), QStringLiteral("HERINNERING"));
    EXPECT_EQ(leeg.titel, QStringLiteral("HERINNERING"));
    EXPECT_EQ(leeg.debiteurnr, QStringLiteral("Debiteurnr.:"));
    EXPECT_EQ(leeg.aanhef, QStringLiteral("Geachte heer/mevrouw,"));
    EXPECT_EQ(leeg.totaal, QStringLiteral("Totaal"));

    seed->rij(QStringLiteral("AanmTL"), {{"TaalKode", "1"},
                                         {"Aanhef", "Dear Sir,"},
                                         {"DebiteurnrText", "Customer"},
                                         {"TotaalText", "Total"}});
    seed->rij(QStringLiteral("AanmTL"), {{"TaalKode", "2"}, {"Aanhef", "Sehr geehrte"}});
    const AanmTeksten en = LeesAanmTeksten(db(), QStringLiteral("1"), QStringLiteral("STATEMENT"));
    EXPECT_EQ(en.aanhef, QStringLiteral("Dear Sir,"));
    EXPECT_EQ(en.debiteurnr, QStringLiteral("Customer"));
    EXPECT_EQ(en.totaal, QStringLiteral("Total"));
    EXPECT_EQ(en.titel, QStringLiteral("STATEMENT"));
    EXPECT_EQ(LeesAanmTeksten(db(), QStringLiteral("2"), "T").aanhef,
              QStringLiteral("Sehr geehrte"));
    // No code found: the first row.
    EXPECT_EQ(LeesAanmTeksten(db(), QString(), "T").aanhef, QStringLiteral("Dear Sir,"));
}

// These tests build the letter's data in memory and check only the layout, so a change in the
// selection or in the amounts read from the database cannot disturb them.
class AanmaningBriefTest : public AanmaningTest
{
protected:
    // Item 1 is paid in full: part payment 100 and a zero balance. Every later item has no payment
    // and a balance of 100. The total is therefore 100 times one less than the number of items: 60
    // items give 5900, a single item gives zero.
    AanmBrief brief(int regels)
    {
        AanmBrief b;
        b.debiteurNummer = 1200;
        b.naam1 = QStringLiteral("Jansen BV");
        b.adres = QStringLiteral("Dorpsstraat 1");
        b.pcWp = QStringLiteral("1234 AB Ons Dorp");
        for (int i = 1; i <= regels; ++i)
            b.posten << AanmPost{i,
                                 QDate(2026, 1, 1),
                                 geld("100"),
                                 i == 1 ? geld("100") : Money(),
                                 i == 1 ? Money() : geld("100"),
                                 QStringLiteral("EUR")};
        b.totalen = {{QStringLiteral("EUR"), geld("100") * int64_t(regels - 1)}};
        return b;
    }
    // The title, the captions, the company details and the offsets are left at their defaults; the
    // tests below count on those defaults or set the field themselves.
    AanmOpmaak opmaak()
    {
        AanmOpmaak o;
        o.aanmaningTekst = QStringLiteral("Volgens onze administratie staat open:");
        o.sluitTekst = QStringLiteral("Met vriendelijke groet");
        o.medewerker = QStringLiteral("P. de Vries");
        o.plaatsEnDatum = QStringLiteral("Utrecht, 15-juni-2026");
        return o;
    }
};

// Sixty items force a second page, which shows what is repeated on each page and what belongs to
// the first page alone.
TEST_F(AanmaningBriefTest, SalutationAndOpeningTextOnTheFirstPageOnly)
{
    const auto doc = AanmaningRapport(brief(60), opmaak());
    ASSERT_GE(doc.pageCount(), 2);
    const auto& p1 = doc.pages[0];
    const auto& p2 = doc.pages[1];
    // The address, title, debtor number and date must return on the second page, so that a loose
    // sheet can still be matched to its letter.
    for (const auto* p : {&p1, &p2}) {
        EXPECT_EQ(teksten(*p, "Naam1"), QStringList{"Jansen BV"});
        EXPECT_EQ(teksten(*p, "Titel"), QStringList{"REKENINGOVERZICHT"});
        EXPECT_EQ(teksten(*p, "Debiteurnr"), QStringList{"Debiteurnr.: 1200"});
        EXPECT_EQ(teksten(*p, "PlaatsEnDate"), QStringList{"Utrecht, 15-juni-2026"});
    }
    EXPECT_EQ(teksten(p1, "Aanhef"), QStringList{"Geachte heer/mevrouw,"});
    EXPECT_FALSE(teksten(p1, "AanmaningTekst").isEmpty());
    EXPECT_TRUE(teksten(p2, "Aanhef").isEmpty());
    EXPECT_TRUE(teksten(p2, "AanmaningTekst").isEmpty());
    // Column heads lower on the first page, where the opening text stands above them.
    const double kop1 = p1.byElement("KopFaktuurnr")[0]->rect.top();
    const double kop2 = p2.byElement("KopFaktuurnr")[0]->rect.top();
    // The difference is the height taken by the salutation and the opening text, which the second
    // page does not reserve.
    EXPECT_NEAR(kop1 - kop2, 26.5, 0.01);
    // Only the first item has a part payment: a blank prints nothing, nor its currency label.
    EXPECT_EQ(teksten(p1, "Deelbetaling"), QStringList{"100,00"});
    EXPECT_EQ(teksten(p1, "DeelbetalingValuta"), QStringList{"EUR"});
    // The balance of item 1 is zero and prints as a blank, so the first page has one balance fewer
    // than it has amounts.
    EXPECT_EQ(teksten(p1, "Saldo").size(), teksten(p1, "Bedrag").size() - 1);
    const auto& laatste = doc.pages.back();
    // 59 unpaid items of 100 make 5900,00, printed without a thousands separator and only after
    // the last item.
    EXPECT_EQ(teksten(laatste, "Totaal"), QStringList{"5900,00"});
    EXPECT_EQ(teksten(laatste, "TotaalValuta"), QStringList{"EUR"});
    EXPECT_EQ(teksten(laatste, "Medewerker"), QStringList{"P. de Vries"});
    // The asterisk rows stay within the margins.
    EXPECT_LE(p1.byElement("Sterren1")[0]->rect.right(), 200.01);
}

// Typed offsets count from the edge of the paper, whereas the designed places are relative to a
// margin of 10. Once an offset is given, that margin must not be added again.
TEST_F(AanmaningBriefTest, OffsetsPlaceTheBlocksFromThePaperEdge)
{
    AanmOpmaak o = opmaak();
    o.bedrijfsgegevens = QStringLiteral("Proefbedrijf BV\nStationsplein 1");
    const auto ontwerp = AanmaningRapport(brief(2), o);
    const QRectF naam0 = ontwerp.pages[0].byElement("Naam1")[0]->rect;
    // Without offsets the name stands at the margin plus its place in the design: 10 + 52,4 from
    // the top and 10 + 113 from the left.
    EXPECT_NEAR(naam0.top(), 10 + 52.4, 0.01);
    EXPECT_NEAR(naam0.left(), 10 + 113.0, 0.01);

    // The order is top and left of the address block, then top and left of the company details. A
    // typed unit is ten units on the page: "5,5" puts the name at 55 and "2" at 20.
    o.opties = {QStringLiteral("5,5"), QStringLiteral("2"), QStringLiteral("x"),
                QStringLiteral("3")};
    const auto doc = AanmaningRapport(brief(2), o);
    const auto& p = doc.pages[0];
    EXPECT_NEAR(p.byElement("Naam1")[0]->rect.top(), 55, 0.01);
    EXPECT_NEAR(p.byElement("Naam1")[0]->rect.left(), 20, 0.01);
    // The postcode line keeps its distance to the name, so the address moves as one block.
    EXPECT_NEAR(p.byElement("PcWp")[0]->rect.top() - p.byElement("Naam1")[0]->rect.top(), 10.6,
                0.01);
    // An offset that is no number keeps the designed place; the other one still applies.
    const QRectF bedrijf = p.byElement("Bedrijfsgegevens")[0]->rect;
    EXPECT_NEAR(bedrijf.top(), 10 + 31.8, 0.01);
    EXPECT_NEAR(bedrijf.left(), 30, 0.01);
}

// A zero in the item columns prints as a blank, but a zero total must be printed as 0,00. The
// debtor whose only item is fully paid gets such a letter.
TEST_F(AanmaningBriefTest, ZeroBalanceItemStillGivesALetterWithTotalZero)
{
    AanmBrief b = brief(1);
    b.totalen = {{QStringLiteral("EUR"), Money()}};
    const auto doc = AanmaningRapport(b, opmaak());
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(teksten(doc.pages[0], "Totaal"), QStringList{"0,00"});
    EXPECT_EQ(teksten(doc.pages[0], "Bedrag"), QStringList{"100,00"});
}

// ---------------------------------------------------------------- the print form

class AfdrukkenAanmaningenTest : public AanmaningTest
{
protected:
    // Within the range 1 to 4 only debtors 1 and 2 can be reminded: 3 is excluded by his flag and
    // 4 has no items. The tests below count letters, previews and panel texts on this basis.
    void SetUp() override
    {
        AanmaningTest::SetUp();
        const QDate d(2026, 3, 1);
        seed->debiteur(1, QStringLiteral("Eerste BV"), {{"Adres1", "Laan 1"}})
            .openPostDebiteur(1, 11, d, 121);
        seed->debiteur(2, QStringLiteral("Tweede BV")).openPostDebiteur(2, 21, d, 50);
        seed->debiteur(3, QStringLiteral("Niet aanmanen"), {{"Aanmanen", "N"}})
            .openPostDebiteur(3, 31, d, 50);
        seed->debiteur(4, QStringLiteral("Geen posten"));
        form = new TAfdrukkenAanmaningenForm;
        form->DebNrEdit->setText(QStringLiteral("1"));
        form->TotEnMetDebNrEdit->setText(QStringLiteral("4"));
    }
    // The form goes first, while the database set up by the base class still exists.
    void TearDown() override
    {
        delete form;
        AanmaningTest::TearDown();
    }
    TAfdrukkenAanmaningenForm* form = nullptr;
};

// Follows the form from language code to paper: the code fills the name, title and texts, the user
// changes the title, and the run prints what the fields then hold.
TEST_F(AfdrukkenAanmaningenTest, UitvoerPrintsOneLetterPerRemindableDebtor)
{
    seed->rij(QStringLiteral("AanMText"), {{"TekstKode", 1}, {"Tekst", "Openstaand:"}});
    seed->rij(QStringLiteral("AanMSTxt"), {{"TekstKode", 2}, {"Tekst", "Groet"}});
    seed->rij(QStringLiteral("AanmTL"), {{"TaalKode", "1"},
                                         {"TaalOmschrijving", "Nederlands"},
                                         {"RekeningoverzichtText", "OVERZICHT"},
                                         {"AanmaningsDefaultkode", 1},
                                         {"SluitTextDefaultkode", 2},
                                         {"DebiteurnrText", "Uw nummer"}});
    // Setting the code is enough to load the language row. Its two default codes then look up the
    // texts: 1 in AanMText gives "Openstaand:" and 2 in AanMSTxt gives "Groet".
    form->TaalkodeEdit->setText(QStringLiteral("1"));
    EXPECT_EQ(form->TaalEdit->text(), QStringLiteral("Nederlands"));
    EXPECT_EQ(form->TitelEdit->text(), QStringLiteral("OVERZICHT"));
    EXPECT_EQ(form->AanmaningTekstMemo->toPlainText(), QStringLiteral("Openstaand:"));
    EXPECT_EQ(form->AanmaningSluitTekstMemo->toPlainText(), QStringLiteral("Groet"));
    // This has to come after the language code, which writes its own title into the field.
    form->TitelEdit->setText(QStringLiteral("EIGEN TITEL"));
    form->PrinterCheckBox->setChecked(true);

    rix::test::PrintCapture prints;
    rix::ui::TestResponder responder;
    form->BitBtn1->click();
    // One job per letter: debtors 3 and 4 lie within the range but get none.
    ASSERT_EQ(prints.jobs().size(), 2);
    const auto& p = prints.jobs()[0].document.pages[0];
    EXPECT_EQ(prints.jobs()[0].printer, QString()); // the default printer
    EXPECT_EQ(teksten(p, "Naam1"), QStringList{"Eerste BV"});
    EXPECT_EQ(teksten(p, "Titel"), QStringList{"EIGEN TITEL"});
    EXPECT_EQ(teksten(p, "Debiteurnr"), QStringList{"Uw nummer 1"});
    EXPECT_EQ(teksten(p, "PlaatsEnDate"), QStringList{"Utrecht, 15-juni-2026"});
    EXPECT_EQ(teksten(prints.jobs()[1].document.pages[0], "Naam1"), QStringList{"Tweede BV"});
    EXPECT_TRUE(form->BitBtn1->isEnabled());
}

// A letter that does not go out ends the run with its message: the next debtors get none.
// Without a printer the letter is offered as a PDF file; cancelling that ends the run too.
TEST_F(AfdrukkenAanmaningenTest, TheRunStopsAtTheFirstLetterThatDidNotGoOut)
{
    form->PrinterCheckBox->setChecked(true);
    // An empty text marks the case in which no message is expected; the checks at the end of the
    // loop derive the message count from it.
    for (const auto& [uitkomst, tekst] :
         std::initializer_list<std::pair<rix::report::PrintResult, const char*>>{
             {rix::report::PrintResult::NoPrinter, ""},
             {rix::report::PrintResult::Failed, "Afdrukken is mislukt."}}) {
        // A new capture for each outcome starts the job count at zero again.
        rix::test::PrintCapture prints;
        prints.failWith(uitkomst);
        rix::ui::TestResponder responder;
        if (uitkomst == rix::report::PrintResult::NoPrinter)
            responder.chooseFile(QString());
        else
            responder.answer(rix::ui::Button::OK, QString::fromUtf8(tekst));
        form->BitBtn1->click();
        // The attempt that failed is itself recorded as a job. A second job would mean that the
        // run had gone on to debtor 2.
        EXPECT_EQ(prints.jobs().size(), 1) << tekst;
        // Cancelling the file choice is the user's own decision and gives no message; a failed
        // print gives exactly one.
        EXPECT_EQ(responder.messages().size(), *tekst ? 1 : 0);
        EXPECT_TRUE(form->BitBtn1->isEnabled());
    }
}

// The printer box is left unchecked here, so the run shows a preview for each letter instead of
// printing it.
TEST_F(AfdrukkenAanmaningenTest, PreviewPerDebtorAndRefusals)
{
    rix::ui::TestResponder responder;
    int previews = 0;
    // The handler is registered once for each expected preview, for debtors 1 and 2.
    for (int i = 0; i < 2; ++i)
        responder.onModal("PreviewDialog", [&](QDialog*) {
            ++previews;
            // Closing a preview as rejected does not end the run, unlike a letter that fails to
            // print: the second preview must still appear.
            return int(QDialog::Rejected);
        });
    form->BitBtn1->click();
    EXPECT_EQ(previews, 2);

    // An unknown language empties the title; the run then asks for one.
    form->TaalkodeEdit->setText(QStringLiteral("9"));
    EXPECT_TRUE(form->TitelEdit->text().isEmpty());
    responder.answer(Button::OK, "U moet eerst een titel invullen.");
    form->BitBtn1->click();
    form->TotEnMetDebNrEdit->clear();
    // The title is still empty at this point, yet the message is about the debtor number: the
    // range is checked before the title.
    responder.answer(Button::OK, "Vul eerst een debiteurkode in");
    form->BitBtn1->click();
    EXPECT_TRUE(form->BitBtn1->isEnabled());
}

// The overview covers the whole range, including the debtors who get no letter, and gives each
// category its own colour.
TEST_F(AfdrukkenAanmaningenTest, InfoSelectieCountsAndColoursTheRange)
{
    rix::ui::TestResponder responder;
    responder.onModal("FormSelectie", [](QDialog* d) {
        auto* f = static_cast<TFormSelectie*>(d);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Debiteuren"));
        EXPECT_EQ(f->StatusPanels[0]->text(), QStringLiteral("Aanmanen: 2"));
        EXPECT_EQ(f->StatusPanels[2]->text(), QStringLiteral("Niet aanmanen: 1"));
        EXPECT_EQ(f->StatusPanels[3]->text(), QStringLiteral("Geen openst.posten: 1"));
        EXPECT_EQ(f->StatusPanels[4]->text(), QStringLiteral("Totaal: 4"));
        // After sorting, the remindable debtors 1 and 2 come first, then debtor 3 and then debtor
        // 4. The row numbers in the checks below depend on this order.
        f->SorteerOpCategorie();
        auto* m = f->DBGrid1->model();
        EXPECT_EQ(m->index(0, 0).data().toString(), QStringLiteral("1"));
        EXPECT_EQ(m->index(2, 0).data().toString(), QStringLiteral("3"));
        EXPECT_EQ(m->index(2, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(128, 0, 128));
        EXPECT_EQ(m->index(3, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(0, 128, 128));
        EXPECT_EQ(m->index(0, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(128, 0, 0));
        return int(QDialog::Accepted);
    });
    form->GeselecteerdBitBtn->click();

    // A single space counts as no number: the button answers with a message and the selection
    // window does not open.
    form->DebNrEdit->setText(QStringLiteral(" "));
    responder.answer(Button::OK, "Geef een juiste selectie van de debiteuren op!");
    form->GeselecteerdBitBtn->click();
}

// The details travel through a file: the memo window saves them, and the print run, started
// afterwards, puts them on the letter.
TEST_F(AfdrukkenAanmaningenTest, CompanyDetailsFromTheCompanyFileWhenChecked)
{
    rix::ui::TestResponder responder;
    responder.onModal("BedrijfsgegevensmemoForm", [](QDialog* d) {
        auto* f = static_cast<TBedrijfsgegevensmemoForm*>(d);
        f->Memo1->setPlainText(QStringLiteral("Proefbedrijf BV\nPostbus 1"));
        // Saving is a separate action in the window; it must be triggered before the window
        // closes, since the letter takes its text from what was saved.
        f->Opslaan1->trigger();
        return int(QDialog::Accepted);
    });
    // The button for editing the details becomes available only when the box is checked, hence the
    // order of the next two steps.
    EXPECT_FALSE(form->BedrijfsgegevensBitBtn->isEnabled());
    form->BedrijfsgegevensCheckBox->setChecked(true);
    form->BedrijfsgegevensBitBtn->click();
    // The company number is part of the file name, so each company keeps its own details.
    EXPECT_TRUE(TBedrijfsgegevensmemoForm::Bestand(1).endsWith(QStringLiteral("Bdrvmem1.txt")));

    form->TotEnMetDebNrEdit->setText(QStringLiteral("1"));
    form->PrinterCheckBox->setChecked(true);
    rix::test::PrintCapture prints;
    form->BitBtn1->click();
    ASSERT_EQ(prints.jobs().size(), 1);
    // Each line of the memo becomes a separate text on the page.
    EXPECT_EQ(teksten(prints.jobs()[0].document.pages[0], "Bedrijfsgegevens"),
              (QStringList{"Proefbedrijf BV", "Postbus 1"}));
}

TEST_F(AfdrukkenAanmaningenTest, LeavingTheFirstNumberFillsAnEmptyLastOne)
{
    form->TotEnMetDebNrEdit->clear();
    form->DebNrEdit->setText(QStringLiteral("2"));
    // The handler is called directly, because setting the text from code moves no focus and so
    // never leaves the field. It fills the last number and also looks up the name that goes with
    // it.
    form->DebNrEditExit();
    EXPECT_EQ(form->TotEnMetDebNrEdit->text(), QStringLiteral("2"));
    EXPECT_EQ(form->TotEnMetDebNaamEdit->text(), QStringLiteral("Tweede BV"));
}
