// The consultations of one debtor or creditor: the relation panel, the narrowing, the totals,
// the printed lists and the keys, driven through the forms offscreen.
#include "data/globals.h"
#include "fixture.h"
#include "followup/rplghist.h"
#include "followup/rplgop.h"
#include "platform/db/table.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/edits.h"
#include "support/printcapture.h"
#include "support/testresponder.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace rix::followup;
using rix::ui::Button;

// Seeds one debtor with two open items, one without items of its own in the history, and one
// creditor, with amounts chosen so that each total points to the rows behind it. The tests then
// work the real forms: they type a number, search, read the list and the total, and print into a
// capture. The item of debtor 1300, 999.00, would stand out at once in a total of 1200.
class RaadplegenTest : public OpvolgingTest
{
protected:
    void SetUp() override
    {
        OpvolgingTest::SetUp();
        seed->vertegenwoordiger(3, QStringLiteral("Karel"))
            .debiteur(1200, QStringLiteral("Jansen BV"),
                      {{"Adres1", "Kade 1"},
                       {"Woonplaats", "Utrecht"},
                       {"DebiteurTelefoonnummer", "030-1234"},
                       {"Kredietlimiet", 2500.0},
                       {"KontaktNaam1", "Piet"},
                       {"Vertegenwoordigerkode", 3}})
            .debiteur(1300, QStringLiteral("Zonder posten"))
            .crediteur(500, QStringLiteral("Leverancier"), {{"CrediteurTelefoonnummer", "020-9"}});
        // A part-paid item and one in a foreign currency; another debtor's item.
        seed->openPostDebiteur(1200, 7, QDate(2026, 5, 1), 100.0,
                               {{"DmBetBedr", 40.0}, {"DmDatLBet", QDate(2026, 6, 1)}})
            .openPostDebiteur(1200, 8, QDate(2026, 5, 2), 0.30,
                              {{"DmValBedr", 0.35}, {"DmValBetBedr", 0.10}, {"DmBetBedr", 0.10}})
            .openPostDebiteur(1300, 9, QDate(2026, 5, 3), 999.0)
            .openPostCrediteur(500, 4, QDate(2026, 4, 1), 12.5);
        // The history adds up to 100.00 - 40.00 + 0.30 = 60.30 for debtor 1200 and to 12.50 - 2.50
        // + 30.00 = 40.00 for creditor 500.
        seed->debiteurHistorie(1200, 7, 0, QDate(2026, 3, 1), 100.0)
            .debiteurHistorie(1200, 7, 1, QDate(2026, 3, 20), -40.0)
            .debiteurHistorie(1200, 8, 0, QDate(2026, 4, 2), 0.30)
            .crediteurHistorie(500, 4, 0, QDate(2026, 4, 1), 12.5)
            .crediteurHistorie(500, 4, 1, QDate(2026, 4, 9), -2.5)
            .crediteurHistorie(500, 5, 0, QDate(2026, 5, 1), 30.0);
    }

    // Walks the list from the first record to the last and puts the cursor back on the first, so a
    // test that needs another record has to move there afterwards.
    static QList<qint64> faktnrs(rix::db::DataSet& d, const char* veld)
    {
        QList<qint64> l;
        // A closed list gives the same empty result as an open one without records; where the
        // difference matters the tests look at Active themselves.
        if (!d.Active())
            return l;
        for (d.First(); !d.Eof(); d.Next())
            l << d.FieldByName(QLatin1String(veld))->AsInteger();
        d.First();
        return l;
    }
};

// Spaces around the number are allowed. Anything else that is not a whole number gives no value,
// so it cannot end up as text in a query.
TEST(RelatieNummerTest, OnlyWholeNumbersNameARelation)
{
    const struct {
        const char* getypt;
        std::optional<qint64> nummer;
    } gevallen[] = {{"1200", 1200},      {" 12 ", 12},       {"12.5", std::nullopt},
                    {".", std::nullopt}, {"", std::nullopt}, {"1 OR 1=1", std::nullopt}};
    for (const auto& g : gevallen)
        EXPECT_EQ(RelatieNummer(QString::fromLatin1(g.getypt)), g.nummer) << g.getypt;
}

TEST_F(RaadplegenTest, RelationPanelReadsDebtorWithRepresentativeAndCreditor)
{
    const RelatieGegevens d = LeesRelatie(db(), false, QStringLiteral("1200"));
    EXPECT_TRUE(d.gevonden);
    EXPECT_EQ(d.naam, "Jansen BV");
    EXPECT_EQ(d.adres, "Kade 1");
    EXPECT_EQ(d.telefoon, "030-1234");
    // The credit limit is shown without decimals when it is a whole amount.
    EXPECT_EQ(d.kredietlimiet, "2500");
    EXPECT_EQ(d.kontakt, "Piet");
    // The debtor row holds only code 3; the name comes from the representative's own row.
    EXPECT_EQ(d.vertegenwoordiger, "Karel");
    const RelatieGegevens c = LeesRelatie(db(), true, QStringLiteral("500"));
    EXPECT_EQ(c.naam, "Leverancier");
    EXPECT_EQ(c.telefoon, "020-9");
    // An unknown number and a text that is no whole number have the same result: nothing found,
    // and no error.
    EXPECT_FALSE(LeesRelatie(db(), false, QStringLiteral("4711")).gevonden);
    EXPECT_FALSE(LeesRelatie(db(), false, QStringLiteral("12.00")).gevonden);
}

TEST_F(RaadplegenTest, OpenItemsOfADebtorWithOpenAmountsTotalAndPrintedList)
{
    // VariantKode and the handler for showing an invoice copy outlive the form, and the handler
    // writes to a local list. Both are therefore reset at the end of the test.
    VariantKode = QStringLiteral("1");
    QList<qint64> kopieen;
    SetFactuurKopieTonen([&](qint64 faktnr, QWidget*) { kopieen << faktnr; });

    auto* f = new TRopdForm;
    f->show();
    // The form has to be the active window for focus and key presses to reach its fields.
    QApplication::setActiveWindow(f);
    EXPECT_EQ(f->windowTitle(), "Raadplegen openstaande posten debiteuren");
    EXPECT_EQ(f->TotaalEdit->text(), "0,00");
    // The x is refused while typing and the digits around it stay. The relation panel follows each
    // change of the number, without waiting for a search.
    QTest::keyClicks(f->NummerEdit, "12x00");
    EXPECT_EQ(f->NummerEdit->text(), "1200");
    EXPECT_EQ(f->NaamEdit->text(), "Jansen BV");
    EXPECT_EQ(f->VertegenwoordigerEdit->text(), "Karel");
    // A changed number sets the total to a bare 0, while a search writes it with two decimals. The
    // text thus tells whether the total belongs to a search.
    EXPECT_EQ(f->TotaalEdit->text(), "0");
    EXPECT_FALSE(f->Lijst->Active()); // no search while typing

    // Enter searches; the total adds the home open amounts only.
    QTest::keyClick(f->NummerEdit, Qt::Key_Return);
    EXPECT_EQ(faktnrs(*f->Lijst, "DmFaktnr"), (QList<qint64>{7, 8}));
    // 100.00 - 40.00 = 60.00 and 0.30 - 0.10 = 0.20. The foreign open amount of 0.35 - 0.10 = 0.25
    // is not part of the total.
    EXPECT_EQ(f->TotaalEdit->text(), "60,20");
    f->Lijst->Last();
    EXPECT_EQ(f->Lijst->FieldByName("Opstaandbedrag")->AsCurrency(),
              *rix::sys::Money::parse(u"0,20"));
    EXPECT_EQ(f->Lijst->FieldByName("OpstVrBedr")->AsCurrency(), *rix::sys::Money::parse(u"0,25"));
    // The signal names row 0, but the copy shown is that of invoice 8: the current record counts,
    // and Last has put the cursor there. A real click would have moved the cursor first.
    emit f->DBGrid->doubleClicked(f->DBGrid->model()->index(0, 0));
    EXPECT_EQ(kopieen, (QList<qint64>{8}));

    // From here on print jobs are collected as documents that the test can read.
    rix::test::PrintCapture prints;
    f->PrintBitBtn->click();
    ASSERT_EQ(prints.jobs().size(), 1);
    const auto& doc = prints.jobs()[0].document;
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_GT(doc.pages[0].size.width(), doc.pages[0].size.height()); // landscape
    const auto& p = doc.pages[0];
    EXPECT_TRUE(p.findText("Debiteurnummer 1200"));
    EXPECT_EQ(teksten(p, "Faktnr"), (QStringList{"7", "8"}));
    EXPECT_EQ(teksten(p, "OpenBedrag"), (QStringList{"60,00", "0,20"}));
    EXPECT_EQ(teksten(p, "BetBedrag"), (QStringList{"40,00", "0,10"}));
    // No foreign amounts on the first item: those columns print nothing.
    EXPECT_EQ(teksten(p, "ValOpenBedrag"), (QStringList{"0,25"}));
    // Invoice 8 has a payment but no payment date, so one date is printed for two items.
    EXPECT_EQ(teksten(p, "DatumLBet"), (QStringList{"01-06-2026"}));
    EXPECT_EQ(teksten(p, "Totaal"), (QStringList{"60,20"}));
    EXPECT_EQ(prints.jobs()[0].printer, QString());

    // A number that is no relation: fields emptied, OK finds nothing.
    f->NummerEdit->setText("4711");
    EXPECT_TRUE(f->NaamEdit->text().isEmpty());
    f->zoekBitBtn->click();
    // The search does run for an unknown number, and its total of 0,00 replaces the bare 0.
    EXPECT_TRUE(faktnrs(*f->Lijst, "DmFaktnr").isEmpty());
    EXPECT_EQ(f->TotaalEdit->text(), "0,00");
    // A number that is no whole number finds nothing either.
    f->NummerEdit->setText("1200.");
    f->zoekBitBtn->click();
    EXPECT_TRUE(faktnrs(*f->Lijst, "DmFaktnr").isEmpty());

    // F2 opens the search; the chosen debtor's number comes in, the list stays closed.
    rix::ui::TestResponder responder;
    // The answer must be ready before F2 is pressed, because the key press does not return until
    // the modal search is closed. It fills in the fields that the form reads after a choice.
    responder.onModal("ZoekenDebiteurenForm", [](QDialog* d) {
        auto* z = static_cast<TZoekenDebiteurenForm*>(d);
        z->Geselecteerd = true;
        z->Debiteurnummer = 1300;
        return int(QDialog::Accepted);
    });
    f->NummerEdit->setFocus();
    QTest::keyClick(f->NummerEdit, Qt::Key_F2);
    EXPECT_EQ(f->NummerEdit->text(), "1300");
    EXPECT_EQ(f->NaamEdit->text(), "Zonder posten");
    // Taking over a number counts as a change like any other, so the user still has to search.
    EXPECT_FALSE(f->Lijst->Active());
    EXPECT_EQ(f->TotaalEdit->text(), "0");

    VariantKode.clear();
    SetFactuurKopieTonen({});
    f->close();
}

TEST_F(RaadplegenTest, CreditorHistoryWithDateRangeTotalAndPrintWithoutList)
{
    auto* f = new TRHisCForm;
    f->show();
    QApplication::setActiveWindow(f);
    EXPECT_EQ(f->windowTitle(), "Raadplegen historische posten crediteuren");
    rix::test::PrintCapture prints;

    // Printing before any search: the heading and the total, no item lines.
    f->PrintBitBtn->click();
    ASSERT_EQ(prints.jobs().size(), 1);
    const auto& leeg = prints.jobs()[0].document;
    ASSERT_EQ(leeg.pageCount(), 1);
    EXPECT_TRUE(teksten(leeg.pages[0], "Faktnr").isEmpty());
    EXPECT_EQ(teksten(leeg.pages[0], "Totaal"), QStringList{"0,00"});

    QTest::keyClicks(f->NummerEdit, "500");
    EXPECT_EQ(f->RelatieNummerEdit->text(), "500");
    f->zoekBitBtn->click();
    // Invoice 4 appears twice, once for the invoice and once for its payment, as the history shows
    // a line for each booking.
    EXPECT_EQ(faktnrs(*f->Lijst, "HcFaktnr"), (QList<qint64>{4, 4, 5}));
    EXPECT_EQ(f->TotaalEdit->text(), "40,00");

    rix::ui::TestResponder responder;
    f->VanafDatumEdit->setText("10-04-2026");
    f->TotenmetDatum->setText("01-04-2026");
    // The message is answered from within the click, so the answer has to be set up beforehand.
    // The dates are the wrong way round, and the focus returns to the first one so that it can be
    // corrected.
    responder.answer(Button::OK, BegindatumTeGrootTekst);
    f->zoekBitBtn->click();
    EXPECT_EQ(f->focusWidget(), f->VanafDatumEdit);
    EXPECT_EQ(responder.messages().last().type, rix::ui::MsgType::Information);

    f->VanafDatumEdit->setText("05-04-2026");
    f->TotenmetDatum->setText("01-05-2026");
    QTest::keyClick(f->VanafDatumEdit, Qt::Key_Enter);
    // The end date is included: invoice 5 is dated 1 May itself. The row of 1 April falls outside,
    // which leaves -2.50 + 30.00 = 27.50. Enter in the date field searches just like the button.
    EXPECT_EQ(faktnrs(*f->Lijst, "HcFaktnr"), (QList<qint64>{4, 5}));
    EXPECT_EQ(f->TotaalEdit->text(), "27,50");
    f->PrintBitBtn->click();
    ASSERT_EQ(prints.jobs().size(), 2);
    const auto& p = prints.jobs()[1].document.pages[0];
    EXPECT_TRUE(p.findText("Crediteurnummer 500"));
    // The date range is printed with the list, since the total applies to that range only.
    EXPECT_TRUE(p.findText("Vanaf datum : 05-04-2026"));
    EXPECT_EQ(teksten(p, "Bedrag"), (QStringList{"-2,50", "30,00"}));
    EXPECT_EQ(teksten(p, "TotaalLabel"), QStringList{"Totaal bedrag"});
    EXPECT_EQ(teksten(p, "Totaal"), QStringList{"27,50"});

    // A change of the number closes the list until OK.
    f->NummerEdit->setText("50");
    EXPECT_FALSE(f->Lijst->Active());
    EXPECT_EQ(f->TotaalEdit->text(), "0");
    f->close();
}

TEST_F(RaadplegenTest, DebtorHistoryEmptiesANumberThatIsNoWholeNumber)
{
    auto* f = new TRHisDForm;
    f->show();
    QApplication::setActiveWindow(f);
    // Text set in one go does not pass through the key presses, so here the whole field is emptied
    // instead of one character being refused.
    f->NummerEdit->setText("12a");
    EXPECT_TRUE(f->NummerEdit->text().isEmpty());
    f->NummerEdit->setText("1200");
    EXPECT_EQ(f->VertegenwoordigerEdit->text(), "Karel");
    f->zoekBitBtn->click();
    EXPECT_EQ(faktnrs(*f->Lijst, "HdFaktnr"), (QList<qint64>{7, 7, 8}));
    EXPECT_EQ(f->TotaalEdit->text(), "60,30");
    f->close();
}

// The open items and the history of both sides show every column head whole.
TEST_F(RaadplegenTest, EveryColumnHeadIsReadWhole)
{
    // The forms are made one at a time inside the loop, so each is shown, measured and deleted
    // before the next one exists.
    const std::vector<std::function<TRaadplegenRelatieForm*()>> schermen = {
        [] { return new TRopdForm; }, [] { return new TRopcForm; }, [] { return new TRHisDForm; },
        [] { return new TRHisCForm; }};
    for (const auto& maak : schermen) {
        TRaadplegenRelatieForm* f = maak();
        f->show();
        SCOPED_TRACE(f->windowTitle().toStdString());
        rix::ui::DBGrid* g = f->DBGrid;
        // The width a head needs follows from the font and style in use, so it is asked from the
        // header and not written down as a number.
        for (int i = 0; i < g->model()->columnCount(); ++i)
            EXPECT_GE(g->columnWidth(i), g->horizontalHeader()->sectionSizeHint(i))
                << g->model()->headerData(i, Qt::Horizontal).toString().toStdString();
        f->close();
        delete f;
    }
}
