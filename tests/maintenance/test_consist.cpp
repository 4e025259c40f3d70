// The consistency check: the rows of each difference, the control account, the report and the
// form's "Alles OK!", preview and print.
#include "fixture.h"
#include "maintenance/consist.h"
#include "maintenance/consist_regels.h"
#include "support/printcapture.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

using rix::sys::Money;
using rix::ui::Button;
using namespace rix::maintenance;

namespace
{

// Makes expected amounts Money, so that they are compared as Money and not as doubles.
Money geld(double euro)
{
    return Money::fromDouble(euro);
}

// Puts a row on one line as number/sequence, invoice, name, open, history, difference and
// description, such as "7/1 - Zeven 450,00 500,00 -50,00 ". A missing invoice number becomes "-",
// and an empty description leaves the blank at the end, which the expected texts must include.
QString rijTekst(const ConsistRij& r)
{
    return QStringLiteral("%1/%2 %3 %4 %5 %6 %7 %8")
        .arg(r.nummer)
        .arg(r.volgnr)
        .arg(r.faktnr ? QString::number(*r.faktnr) : QStringLiteral("-"), r.naam,
             r.bedragD.toString(2), r.bedragH.toString(2), r.verschil.toString(2), r.omschrijving);
}

} // namespace

// Prepares company 7 with a debtor and a creditor control account, three debtors and one creditor,
// but no bookings. The tests add open items, history and ledger mutations through b(), then
// compare the three totals and the difference rows, either straight from controle or by way of the
// report and the form.
class Consistentie : public OnderhoudTest
{
protected:
    void SetUp() override
    {
        OnderhoudTest::SetUp();
        // A skip in the base SetUp returns from that function only; without this check the
        // statements below would still run.
        if (IsSkipped())
            return;
        // The same account numbers as controle passes itself.
        Hoofddatamodule->RixBedrijfDatabase->Execute(
            "UPDATE bdrksn SET RekeningDebiteur = '1300', RekeningCrediteur = '1600' WHERE "
            "Nummer = 7");
        rix::test::Bedrijf(db())
            .debiteur(7, "Zeven")
            .debiteur(8, "Acht")
            .debiteur(9, "Negen")
            .crediteur(20, "Leverancier");
    }
    ConsistUitkomst controle(bool crediteuren = false, bool gecomprimeerd = false)
    {
        return controleer(db(), crediteuren ? "1600" : "1300",
                          crediteuren ? ConsistKant::crediteuren() : ConsistKant::debiteuren(),
                          gecomprimeerd);
    }
    QStringList teksten(const QList<ConsistRij>& rijen)
    {
        QStringList uit;
        for (const ConsistRij& r : rijen)
            uit << rijTekst(r);
        return uit;
    }
    // A new builder at each call, but on the same database: bookings made earlier in a test stay
    // and count in the next check.
    rix::test::Bedrijf b() { return rix::test::Bedrijf(db()); }
    const rix::test::Batch batch{70, 2026, 1};
};

TEST_F(Consistentie, AllesKloptGeeftGeenRijen)
{
    // One invoice of 121,00 that is fully open, stands in the history and is debited on 1300: the
    // three totals agree.
    b().debiteurHistorie(8, 100, 1, QDate(2026, 1, 5), 121.00)
        .openPostDebiteur(8, 100, QDate(2026, 1, 5), 121.00)
        .mutatie("1300", QDate(2026, 1, 5), 1, batch, "D", 121.00);
    const ConsistUitkomst u = controle();
    EXPECT_TRUE(u.allesOk());
    EXPECT_EQ(u.open, geld(121));
    EXPECT_EQ(u.historie, geld(121));
    EXPECT_EQ(u.rekening, geld(121));
}

TEST_F(Consistentie, RijenPerVerschil)
{
    // 7: an open item without history, and its history 500 against open items 450
    b().openPostDebiteur(7, 1234, QDate(2026, 2, 1), 60.00, {{"DmBetBedr", 10.00}})
        .debiteurHistorie(7, 1, 1, QDate(2026, 1, 1), 500.00)
        .openPostDebiteur(7, 1, QDate(2026, 1, 1), 400.00)
        // 8: a settled invoice whose history is 0,30 short, its last invoice
        .debiteurHistorie(8, 5, 1, QDate(2026, 1, 1), 100.00)
        .debiteurHistorie(8, 5, 2, QDate(2026, 1, 9), -99.70)
        // 9: in order
        .debiteurHistorie(9, 6, 1, QDate(2026, 1, 1), 10.00)
        .openPostDebiteur(9, 6, QDate(2026, 1, 1), 10.00);
    const ConsistUitkomst u = controle();
    // The number after the slash starts again at 0 for each relation. Debtor 7 gets a row for the
    // invoice without history (60,00 less 10,00 paid) and one for its balance: 450,00 open against
    // 500,00 history. Debtor 9 agrees and gets no row.
    EXPECT_EQ(teksten(u.rijen),
              (QStringList{"7/0 1234 Zeven 50,00 0,00 50,00 " + FaktuurOntbreekt,
                           "7/1 - Zeven 450,00 500,00 -50,00 ", "8/0 - Acht 0,00 0,30 -0,30 "}));
    // each relation detailed once: its open items against their history, then the rest
    EXPECT_EQ(teksten(u.detail),
              (QStringList{"7/0 1 Zeven 400,00 500,00 -100,00 ", "7/1 1234 Zeven 50,00 0,00 50,00 ",
                           "8/0 5 Acht 0,00 0,30 -0,30 "}));
    // Open is 50 + 400 + 10 = 460; history is 500 + 0,30 + 10 = 510,30.
    EXPECT_EQ(u.open, geld(460));
    EXPECT_EQ(u.historie, geld(510.30));
    // compressed: no detail
    EXPECT_TRUE(controle(false, true).detail.isEmpty());
    // the work tables hold the same rows
    EXPECT_EQ(db().SelectValue("SELECT COUNT(*) AS n FROM TmpConD").toInt(), 3);
    // 50,00 - 50,00 - 0,30 = -0,30.
    EXPECT_EQ(db().SelectMoney("SELECT SUM(Verschil) AS s FROM TmpConD").value_or(Money()),
              geld(-0.30));
}

TEST_F(Consistentie, RekeningCrediteurenIsCreditMinDebet)
{
    struct Geval {
        const char* type;
        double bedrag;
        double verwacht;
    };
    // The cases build on each other: 1000,00 credit gives 1000,00, and the 1200,00 debit booked
    // after it brings the account to -200,00.
    for (const Geval& g : {Geval{"C", 1000.00, 1000.00}, Geval{"D", 1200.00, -200.00}}) {
        b().mutatie("1600", QDate(2026, 1, 5), g.type[0] == 'C' ? 1 : 2, batch, g.type, g.bedrag);
        EXPECT_EQ(controle(true).rekening, geld(g.verwacht)) << g.type;
    }
    // debtors: debit is plus
    b().mutatie("1300", QDate(2026, 1, 5), 3, batch, "C", 25.00);
    // Only the 25,00 credit on 1300 counts here; the bookings on 1600 stay out of the debtors'
    // check.
    EXPECT_EQ(controle().rekening, geld(-25));
}

TEST_F(Consistentie, RapportToontElkeRelatieMetZijnFakturenEenKeer)
{
    // Open is 60 + 450 = 510 against 500 in the history and on the account. The two rows differ by
    // 60,00 and 10,00, which gives the 70,00 looked for below.
    b().openPostDebiteur(7, 1234, QDate(2026, 2, 1), 60.00)
        .debiteurHistorie(7, 1, 1, QDate(2026, 1, 1), 500.00)
        .openPostDebiteur(7, 1, QDate(2026, 1, 1), 450.00)
        .mutatie("1300", QDate(2026, 1, 5), 1, batch, "D", 500.00);
    const ConsistUitkomst u = controle();
    ASSERT_EQ(u.rijen.size(), 2);
    TConsiDebQuickReport rapport(u, "Zeven BV", false);
    const rix::report::PageDocument doc = rapport.generate();
    ASSERT_EQ(doc.pages.size(), 1u);
    const QStringList t = doc.pages[0].texts();
    // contains() compares whole texts, so the blank at the end of "Opstaande posten " and
    // "Historische posten " is part of what is expected.
    for (const char* tekst : {"Consistentie controle debiteuren",
                              "Zeven BV",
                              "Debnr.",
                              "Faktnr.",
                              "Naam",
                              "bedr. opst. p.",
                              "Bedr. hist. p.",
                              "Verschil",
                              "Totaal",
                              "Saldo",
                              "Opstaande posten ",
                              "Historische posten ",
                              "Rekening debiteuren",
                              "Openstaande posten Historische posten",
                              "Openstaande posten Rekening debiteuren",
                              "Historische posten Rekening debiteuren",
                              "Pagina 1",
                              "1234",
                              "10,00",
                              "70,00"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(tekst))) << tekst;
    // the detail rows of 7 print once, under its first row
    EXPECT_EQ(t.count("1234"), 2);   // its row and its detail
    EXPECT_EQ(t.count("-50,00"), 1); // 450 - 500 of invoice 1, in the detail
    EXPECT_EQ(t.count("510,00"), 2); // the relation's open balance and the total

    // An outcome without rows gives a document without pages, not an empty page.
    TConsiCredQuickReport leeg(ConsistUitkomst{}, "Zeven BV", true);
    EXPECT_TRUE(leeg.generate().pages.empty());
}

TEST_F(Consistentie, FormulierAllesOkSchermEnPrinter)
{
    auto* f = rix::ui::createForm(ConsistentiecontroleForm);
    EXPECT_EQ(f->windowTitle(), "Consistentie controle");
    EXPECT_TRUE(f->DebiteurenRadio->isChecked() && f->SchermRadio->isChecked() &&
                f->CompriCheckBox->isChecked());
    {
        // The responder lives only in this block; the next block starts with its own. There are no
        // bookings yet, so the totals are all zero and agree.
        rix::ui::TestResponder responder;
        responder.answer(Button::OK, "Alles OK!");
        f->StartBitBtn->click();
    }
    // An open item with neither history nor a ledger mutation, so the next run has a difference to
    // show.
    b().openPostDebiteur(7, 1234, QDate(2026, 2, 1), 60.00);
    {
        rix::ui::TestResponder responder;
        responder.onModal("PreviewDialog", [](QDialog*) { return int(QDialog::Accepted); });
        f->StartBitBtn->click();
        // Both buttons must be usable again once the preview has closed, as the same form starts
        // another run below.
        EXPECT_TRUE(f->StartBitBtn->isEnabled() && f->CloseBitBtn->isEnabled());
    }
    // Catches the print job, so that its pages can be read as text.
    rix::test::PrintCapture prints;
    f->PrinterRadio->setChecked(true);
    f->StartBitBtn->click();
    ASSERT_EQ(prints.jobs().size(), 1u);
    EXPECT_TRUE(prints.jobs()[0].document.pages[0].texts().contains("Zeven"));
    delete f;
}
