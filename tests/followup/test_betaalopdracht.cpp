// The payment proposal to creditors: filling, marking, totals, the selection checks, the
// run list, and one proposal driven through its forms offscreen.
#include "fixture.h"
#include "followup/aanmbestcred.h"
#include "followup/aanmbestcred2.h"
#include "followup/selbetcred.h"
#include "followup/selbetcred_regels.h"
#include "followup/telebet.h"
#include "platform/db/table.h"
#include "platform/ui/edits.h"
#include "support/testresponder.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace rix::followup;
using rix::sys::Money;
using rix::ui::Button;

namespace
{

// Turns a literal into Money. The parse result is dereferenced without a check, so the text must
// be a valid amount, with a comma as decimal sign.
Money geld(const char* t)
{
    return *Money::parse(QString::fromLatin1(t));
}

} // namespace

// Builds the invoices and payments that a proposal is made from, and reads the result back from
// the TempBtrg table.
class BetaalOpdrachtTest : public OpvolgingTest
{
protected:
    // Adds a payment that is under way for one invoice. The statement fields are fixed apart from
    // volgnr, so each call in a test uses its own number. The amount is stored both in the base
    // and in the invoice currency.
    void onderweg(int crednr, int faktnr, int volgnr, double bedrag)
    {
        seed->rij(QStringLiteral("BowCred"), {{"Dagboekkode", 20},
                                              {"Boekjaar", 2026},
                                              {"Periode", 6},
                                              {"Afschriftnr", 1},
                                              {"Afschriftvolgnr", volgnr},
                                              {"CmCrednr", crednr},
                                              {"CmFaktnr", faktnr},
                                              {"CmBedr", bedrag},
                                              {"CmValBedr", bedrag}});
    }
    // Rows of the proposal: field values of one field in key order.
    QVariantList kolom(const char* veld)
    {
        // A fresh, unfiltered table on each call gives the rows as they are stored now, whatever
        // filter or cursor a form uses. The index in the result is the row's place in the
        // proposal, and an unset field comes back as an empty QVariant.
        rix::db::Table t(&db(), QStringLiteral("TempBtrg"));
        t.Open();
        QVariantList l;
        for (t.First(); !t.Eof(); t.Next())
            l << t.FieldByName(QString::fromLatin1(veld))->Value();
        return l;
    }
    void voorbeeld()
    {
        // Creditor 100 has a bank account, 30 days to pay and automatic payment; 200 has a giro
        // account alone; 300 has "0" in both fields, which must count as no account.
        seed->crediteur(100, QStringLiteral("Bank BV"),
                        {{"Banknummer", "123456789"}, {"AantalDagen", 30}, {"Auto-betalen", "J"}})
            .crediteur(200, QStringLiteral("Giro BV"), {{"Postbanknummer", "1234567"}})
            .crediteur(300, QStringLiteral("Zonder rekening"),
                       {{"Postbanknummer", "0"}, {"Banknummer", "0"}});
        const QDate d(2026, 3, 1);
        // Base and currency amounts are equal here because the rate is 1 per 1, which keeps the
        // expected figures easy to follow.
        auto post = [&](int cred, int fakt, double bedr, double betaald) {
            seed->openPostCrediteur(cred, fakt, d, bedr,
                                    {{"CmValBedr", bedr},
                                     {"CmBetBedr", betaald},
                                     {"CmValBetBedr", betaald},
                                     {"CmValKoers", 1},
                                     {"CmValPer", 1}});
        };
        post(100, 1, 1000, 400); // 200 + 100 in transit: 300 left
        onderweg(100, 1, 1, 200);
        onderweg(100, 1, 2, 100);
        post(100, 2, 1000, 600); // 400 in transit: fully under way
        onderweg(100, 2, 3, 400);
        post(200, 3, 50, 0);
        post(300, 4, 70, 0);
    }
};

TEST_F(BetaalOpdrachtTest, ProposalTakesWhatIsNotFullyPaidOrUnderWay)
{
    voorbeeld();
    BetaalSelectie s;
    s.dagboekBank = 20;
    s.dagboekBankOms = QStringLiteral("Telebank");
    // Four invoices go in and three come out, because invoice 2 is covered entirely: 600 paid and
    // 400 under way make up its 1000. The return value is the number of rows made.
    EXPECT_EQ(VulBetaalVoorstel(db(), s), 3);
    EXPECT_EQ(kolom("FactuurNr"), (QVariantList{1, 3, 4}));
    // Sequence numbers are given to the rows taken, so the skipped invoice leaves no gap.
    EXPECT_EQ(kolom("BatchVolgnr"), (QVariantList{1, 2, 3}));
    // For invoice 1 the amount paid (400) and the amount under way (200 + 100 = 300) are kept
    // apart, and the total in currency is their sum, 700.
    EXPECT_EQ(kolom("FactuurDeelBetalingW")[0].toDouble(), 400);
    EXPECT_EQ(kolom("FactuurDeelBetalingO")[0].toDouble(), 300);
    EXPECT_EQ(kolom("FactuurDeelBetalingValT")[0].toDouble(), 700);
    // Due date is the invoice date plus the creditor's days: 1 March + 30 = 31 March. Creditor 200
    // has no days, so its invoice is due on its own date.
    EXPECT_EQ(kolom("Vervaldatumfactuur")[0].toDate(), QDate(2026, 3, 31));
    EXPECT_EQ(kolom("Vervaldatumfactuur")[1].toDate(), QDate(2026, 3, 1));
    // A giro number is stored with a P in front, and "0" becomes an empty field, so the row of
    // creditor 300 ends up without any account.
    EXPECT_EQ(kolom("Postbanknummer"), (QVariantList{QVariant(), "P1234567", QVariant()}));
    EXPECT_EQ(kolom("Bankrekcred")[2], QVariant());
    EXPECT_EQ(kolom("DGBKBOms")[0].toString(), QStringLiteral("Telebank"));

    // A new run starts again from an empty proposal.
    EXPECT_EQ(VulBetaalVoorstel(db(), s), 3);
    EXPECT_EQ(seed->aantal(QStringLiteral("TempBtrg")), 3);
}

TEST_F(BetaalOpdrachtTest, MarkingPaysTheRestOfRowsWithAnAccount)
{
    voorbeeld();
    BetaalSelectie s;
    // Without this the due dates would also decide which rows take part, and this test is about
    // accounts and amounts.
    s.vervaldatumNegeren = true;
    VulBetaalVoorstel(db(), s);
    // Marking works on the rows the proposal already holds, so it has to follow the filling.
    MarkeerBetaalVoorstel(db(), s);
    // The row without an account is explicitly set to false, which differs from a row that marking
    // never touched.
    EXPECT_EQ(kolom("Betalen"), (QVariantList{true, true, false}));
    // What is paid is the remainder, 1000 - 400 - 300 = 300, and not the invoice amount.
    EXPECT_EQ(kolom("Valuta betaling")[0].toDouble(), 300);
    EXPECT_EQ(kolom("Bedrag betaling")[1].toDouble(), 50);
    rix::db::Table t(&db(), QStringLiteral("TempBtrg"));
    t.SetFilter(BetaalVoorstelFilter(s));
    t.SetFiltered(true);
    t.Open();
    // The total is 300 + 50; the 70 of the unmarked row is left out.
    EXPECT_EQ(TotaalBetaling(t), geld("350"));

    // Selective: only the creditor range is marked.
    VulBetaalVoorstel(db(), s);
    s.selektief = true;
    s.vanCrediteur = 200;
    s.totCrediteur = 300;
    MarkeerBetaalVoorstel(db(), s);
    // Creditor 100 lies outside 200..300 and stays empty, while 300 is within the range but has no
    // account and gets false.
    EXPECT_EQ(kolom("Betalen"), (QVariantList{QVariant(), true, false}));
}

TEST_F(BetaalOpdrachtTest, ReviewFilterOnDueDateAndAutomaticPayment)
{
    voorbeeld();
    VulBetaalVoorstel(db(), {});
    // Counts the rows that the review would show for a selection, with the filter applied to the
    // stored proposal, so the proposal need not be filled again.
    auto aantal = [&](const BetaalSelectie& s) {
        rix::db::Table t(&db(), QStringLiteral("TempBtrg"));
        t.SetFilter(BetaalVoorstelFilter(s));
        t.SetFiltered(true);
        t.Open();
        return t.RecordCount();
    };
    BetaalSelectie s;
    s.peildatum = QDate(2026, 3, 15); // invoice 1 is due on 31-03
    // Invoices 3 and 4 were due on 1 March and pass; invoice 1 comes later than the reference
    // date.
    EXPECT_EQ(aantal(s), 2);
    s.peildatum = QDate(2026, 4, 1);
    s.vervaldatumVanaf = QDate(2026, 3, 2);
    // The reference date now admits all three rows, but the lower bound of 2 March removes the two
    // due on the 1st.
    EXPECT_EQ(aantal(s), 1);
    s.vervaldatumNegeren = true;
    // Ignoring due dates overrides both the reference date and the lower bound, although these are
    // still set.
    EXPECT_EQ(aantal(s), 3);
    s.alleenAutomatisch = true;
    // Creditor 100 is the one with automatic payment switched on.
    EXPECT_EQ(aantal(s), 1);
}

TEST_F(BetaalOpdrachtTest, SelectionChecksInTheirOrder)
{
    // Each input is the one before a valid selection with a single fault put in, so the message
    // and the field show which check caught it. Order matters to the user: one fault is reported
    // at a time.
    const struct {
        // Positional values: selective or not, creditor from and to, reference date, due date from
        // and to, ignore due dates, bank journal, purchase journal. The mask without digits counts
        // as an empty date, and with due dates ignored it is accepted, so that case gets as far as
        // the missing bank journal.
        BetaalInvoer invoer;
        const char* melding;
        // Name of the edit that the error points to.
        const char* veld;
    } gevallen[] = {
        {{true, "", "5", "01-06-2026", "", "", false, "20", "10"},
         "Onjuiste selektie",
         "VanCrediteurEdit"},
        {{true, "5", " ", "01-06-2026", "", "", false, "20", "10"},
         "Onjuiste selektie",
         "TotCrediteurEdit"},
        {{true, "9", "5", "01-06-2026", "", "", false, "20", "10"},
         "Ongeldige selektie",
         "VanCrediteurEdit"},
        {{false, "", "", "31-02-2026", "", "", false, "20", "10"},
         "Onjuiste datum",
         "PeildatumEdit"},
        {{false, "", "", "  -  -    ", "", "", false, "20", "10"},
         "Peildatum invullen!",
         "PeildatumEdit"},
        {{false, "", "", "01-06-2026", "02-06-2026", "", false, "20", "10"},
         "Vervaldatum vanaf is groter dan het peildatum!",
         "VervaldatumVanafEdit"},
        {{false, "", "", "01-06-2026", "", "02-06-2026", false, "20", "10"},
         "Vervaldatum t/m is groter dan het peildatum!",
         "VervaldatumTmEdit"},
        {{false, "", "", "01-06-2026", "20-05-2026", "10-05-2026", false, "20", "10"},
         "Vervaldatum vanaf is groter dan het vervaldatum t/m!",
         "VervaldatumVanafEdit"},
        {{false, "", "", "  -  -    ", "", "", true, "", "10"},
         "U heeft nog geen dagboekkode ingevuld.",
         "DgbBankEdit"},
        {{false, "", "", "01-06-2026", "", "", false, "20", ""},
         "U heeft nog geen dagboekkode ingevuld.",
         "DgbInkoopEdit"},
    };
    for (const auto& g : gevallen) {
        // Names the case by its message, since the assertions below are the same for all of them.
        SCOPED_TRACE(g.melding);
        const auto fout = ControleerBetaalInvoer(g.invoer);
        ASSERT_TRUE(fout.has_value());
        EXPECT_EQ(fout->melding, QString::fromUtf8(g.melding));
        EXPECT_EQ(fout->veld, QString::fromLatin1(g.veld));
    }
    // The fully valid input gives no value at all, which is how success is reported.
    EXPECT_FALSE(ControleerBetaalInvoer({false, "", "", "01-06-2026", "", "", false, "20", "10"})
                     .has_value());
}

TEST_F(BetaalOpdrachtTest, DeletingARunTakesItsLines)
{
    // Run 1 has two lines and run 2 has one, so a delete that took too few or too many lines would
    // show in the counts.
    seed->rij(QStringLiteral("BatchHfd"), {{"BatchNr", 1}, {"StatusOms", "Nieuw"}})
        .rij(QStringLiteral("BatchHfd"), {{"BatchNr", 2}})
        .rij(QStringLiteral("BatchRgl"), {{"BatchNr", 1}, {"BatchVolgnr", 1}})
        .rij(QStringLiteral("BatchRgl"), {{"BatchNr", 1}, {"BatchVolgnr", 2}})
        .rij(QStringLiteral("BatchRgl"), {{"BatchNr", 2}, {"BatchVolgnr", 1}});
    rix::ui::TestResponder responder;
    auto* f = new TSelecterenBetalingenCrediteurenForm;
    EXPECT_EQ(f->RunnummerLabel->text(), QStringLiteral("1"));
    responder.answer(Button::Yes, "Weet u zeker dat runnummer 1 wilt verwijderen ?");
    f->VerwijderenBitBtn->click();
    // One head is left of two, and one line of three: both lines of run 1 went with it.
    EXPECT_EQ(seed->aantal(QStringLiteral("BatchHfd")), 1);
    EXPECT_EQ(seed->aantal(QStringLiteral("BatchRgl")), 1);
    // After the delete the list stands on run 2, so the next question names that number. A part of
    // the message is enough to match it.
    responder.answer(Button::Yes, "runnummer 2");
    f->VerwijderenBitBtn->click();
    // With the list empty, the button gives a plain message instead of asking for confirmation.
    responder.answer(Button::OK, "Er valt niks te verwijderen!");
    f->VerwijderenBitBtn->click();
    f->AnnulerenBitBtn->click();
    rix::ui::flushDeletes();
}

TEST_F(BetaalOpdrachtTest, ProposalThroughItsFormsOffscreen)
{
    voorbeeld();
    // Two kinds of journal are needed: the bank field takes a telebanking journal, the purchase
    // field a purchase journal.
    seed->dagboek(20, QStringLiteral("Telebank"), rix::test::DagboekSoort::Telebankieren,
                  {{"TelSoort", "ING"}, {"TelRek", "NL01"}})
        .dagboek(10, QStringLiteral("Inkoop"), rix::test::DagboekSoort::Inkoop);
    rix::ui::TestResponder responder;
    auto* f = new TAanmBestCredForm;
    EXPECT_EQ(f->PeildatumEdit->date(), vandaag);
    EXPECT_TRUE(f->AllesRadioButton->isChecked());
    // The creditor range is locked as long as all creditors are selected.
    EXPECT_FALSE(f->VanCrediteurEdit->isEnabled());

    responder.answer(Button::OK, "U heeft nog geen dagboekkode ingevuld.");
    f->UitvoerenBitBtn->click();
    f->DgbBankEdit->setText(QStringLiteral("10"));
    EXPECT_TRUE(f->DgbBankOmsEdit->text().isEmpty()); // a purchase journal
    responder.answer(Button::OK, "Vul een geldig dagboekkode in!");
    // Leaving the field with a journal of the wrong kind is refused; the false result reports
    // that.
    EXPECT_FALSE(f->DagboekExit(f->DgbBankEdit, f->DgbBankOmsEdit));
    f->DgbBankEdit->setText(QStringLiteral("20"));
    // The account number is taken from the journal's TelRek as soon as the code is set.
    EXPECT_EQ(f->BankrekeningEdit->text(), QStringLiteral("NL01"));
    f->DgbInkoopEdit->setText(QStringLiteral("10"));
    EXPECT_EQ(f->DgbInkoopOmsEdit->text(), QStringLiteral("Inkoop"));
    f->PeildatumEdit->setText(QStringLiteral("31-02-2026"));
    responder.answer(Button::OK, "'31-02-2026' is geen geldige datum");
    // 31 February does not exist, so the field is emptied after the message and no invalid date
    // stays behind.
    f->DatumExit(f->PeildatumEdit);
    EXPECT_TRUE(f->PeildatumEdit->isEmptyMask());
    // Ignoring due dates also lifts the need for a reference date, which is why the emptied date
    // no longer stops the run below.
    f->VervaldatumNegerenCheckBox->click();
    EXPECT_FALSE(f->PeildatumEdit->isEnabled());
    // Well under the 350 that will be marked, to force the warning about the maximum.
    f->MaxBedragEdit->setText(QStringLiteral("100"));

    responder.answer(Button::OK, "Totaal bedrag overschrijdt het maximale bedrag");
    // The click that opens the review does not return until it closes, so all the work in it has
    // to be done from this handler. The handler for the payment form is registered inside it,
    // before the double click that opens that form.
    responder.onModal("AanmBestCredForm2", [&](QDialog* d) {
        auto* r = static_cast<TAanmBestCredForm2*>(d);
        EXPECT_EQ(r->MaxBedragLabel->text(), QStringLiteral("100,00"));
        EXPECT_EQ(r->TotBedragLabel->text(), QStringLiteral("350,00"));
        EXPECT_EQ(r->CrediteurLabel->text(), QStringLiteral("100 Bank BV"));
        EXPECT_EQ(r->VoorstelTabel->FieldByName(QStringLiteral("BetOfVerzStr"))->AsString(),
                  QStringLiteral("Betalen"));
        // Pay only 80 of the first invoice: the total drops below the maximum.
        responder.onModal("TeleBetalenForm", [](QDialog* d2) {
            auto* t = static_cast<TTeleBetalenForm*>(d2);
            // Creditor 100 has a bank account and no giro account, so bank is preselected and giro
            // can't be chosen.
            EXPECT_TRUE(t->BankRadioButton->isChecked());
            EXPECT_FALSE(t->GiroRadioButton->isEnabled());
            EXPECT_EQ(t->OpenstaandLabel->text(), QStringLiteral("700,00"));
            t->TeBetalenEdit->setText(QStringLiteral("80"));
            t->BetalingsreferentieEdit->setText(QStringLiteral("ref 1"));
            t->OpslaanBitBtn->click();
            return int(QDialog::Accepted);
        });
        // The new total is 80 + 50 = 130, still above 100, so the warning comes a second time.
        responder.answer(Button::OK, "Totaal bedrag overschrijdt het maximale bedrag");
        r->DBGrid1DblClick();
        EXPECT_EQ(r->TotBedragLabel->text(), QStringLiteral("130,00"));
        r->VoorstelTabel->Last(); // no account: nothing opens
        r->DBGrid1DblClick();
        return int(QDialog::Accepted);
    });
    f->UitvoerenBitBtn->click();
    // Read from the table after both forms have closed, which proves the changes were stored and
    // not just shown.
    EXPECT_EQ(kolom("Bedrag betaling")[0].toDouble(), 80);
    EXPECT_EQ(kolom("Betalingreferentie")[0].toString(), QStringLiteral("ref 1"));
    EXPECT_EQ(kolom("BetalingAan")[0].toString(), QStringLiteral("Bank"));
    rix::ui::flushDeletes();
}

TEST_F(BetaalOpdrachtTest, PaymentFormConvertsAtTheInvoiceRate)
{
    seed->crediteur(100, QStringLiteral("Bank BV"), {{"Banknummer", "123"}});
    // The base amount, 220.37, is already rounded to cents, while 100 at a rate of 2.20371 gives
    // 220.371. The difference reveals which of the two the form uses.
    seed->openPostCrediteur(100, 1, QDate(2026, 3, 1), 220.37,
                            {{"CmValBedr", 100}, {"CmValKoers", 2.20371}, {"CmValPer", 1}});
    VulBetaalVoorstel(db(), {});
    rix::db::Table t(&db(), QStringLiteral("TempBtrg"));
    t.Open();
    rix::ui::TestResponder responder;
    {
        TTeleBetalenForm f(&t);
        f.NietBetalenRadioButton->setChecked(true);
        // Choosing not to pay clears the amount, and switching back to paying does not restore it.
        // Saving then meets an empty amount, which counts as zero and is refused.
        EXPECT_TRUE(f.TeBetalenEdit->text().isEmpty());
        f.BetalenRadioButton->setChecked(true);
        responder.answer(Button::OK, "Het te betalen bedrag is nul!");
        f.OpslaanBitBtn->click();
    }
    {
        // A second form on the same table starts afresh after the refused save and pays the full
        // 100 in invoice currency.
        TTeleBetalenForm f(&t);
        f.TeBetalenEdit->setText(QStringLiteral("100"));
        f.OpslaanBitBtn->click();
    }
    // The base amount follows from the rate, 100 x 2.20371 = 220,371, and keeps its third decimal
    // instead of being rounded to cents.
    EXPECT_EQ(t.FieldByName(QStringLiteral("Bedrag betaling"))->AsCurrency(), geld("220,371"));
}
