// "Afdrukken facturen" of the made-to-measure module driven as a user does: the period check,
// a voorbeeld, "&Nee", "&Ja" and a copy; the company constants come from the register.
#include "clients/offers/AfdFacHo.h"
#include "data/globals.h"
#include "data/hoofddm.h"
#include "fixture.h"
#include "platform/db/database.h"
#include "platform/report/preview.h"
#include "support/printcapture.h"
#include "support/testresponder.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

using rix::ui::Button;
using rix::ui::TestResponder;

namespace
{

// Clicks through the invoice window as a user would and checks, after each click, which messages
// came up, which pages were captured and what status and invoice number the orders have in
// fcthfdHo. SetUp seeds two orders and the invoice counter before it makes the form; the tests
// then reuse one print button with different radio buttons and fields set. Nothing is reset inside
// a test, so each block starts from what the block before it left behind: the copy step needs the
// numbers that the confirmed run handed out.
const QString nietVerwerkt = QStringLiteral("De facturen zijn NIET verwerkt.");

class HostrelFactuurForm : public HostrelTest
{
protected:
    void SetUp() override
    {
        HostrelTest::SetUp();
        // A skip in the base SetUp only returns from that function, so without this check the
        // seeding would carry on. The form pointer then stays null, which TearDown allows for.
        if (IsSkipped())
            return;
        // The ledger accounts are columns of the company's own bdrksn row, written through
        // RixBedrijfDatabase, while the orders and the counter go through db().
        Hoofddatamodule->RixBedrijfDatabase->Execute(
            QStringLiteral("UPDATE bdrksn SET GBNummerBTWHoog = 1600, GBNummerBTWLaag = 1610, "
                           "RekeningDebiteur = '1300', RekeningBetKort = '8400' WHERE Nummer = ?"),
            {BedrijfsNummer});
        seed->dagboek(7, QStringLiteral("Verkoopboek"), rix::test::DagboekSoort::Verkoop)
            .debiteur(1200, QStringLiteral("Jansen BV"), {{"BTW-plichtig", "J"}})
            .artikelgroep(QStringLiteral("PLAAT"), QStringLiteral("Platen"))
            .hostrelArtikel(10, QStringLiteral("Plaat"), 50,
                            {{"ArtikelGroepKode", "PLAAT"}, {"OmzetRek", "8000"}});
        // Both orders start with status 2 and have one article line plus two text lines that
        // differ in IsTekst, "T" or "P". The concept step uses that difference to tell which kind
        // of text reaches the invoice.
        for (int n : {50, 51})
            seed->hostrelOrder(n, 1200,
                               {{"Status", 2},
                                {"Afleverdatum", QDate(2026, 6, 10)},
                                {"DebiteurNaam", "Jansen BV"},
                                {"BTWHoog", 19.0}})
                .regel(10, 4, 50, {{"PrijsEenheid", "Stuks"}, {"BTWKode", "H"}})
                .regel(0, 0, 0, {{"IsTekst", "T"}, {"Tekst", "Gezaagd op maat"}})
                .regel(0, 0, 0, {{"IsTekst", "P"}, {"Tekst", "Alleen op de pakbon"}});
        // With the last number at 200, the first confirmed run has to give 201 and 202.
        db().Execute(QStringLiteral("UPDATE LstNum SET LaatsteFactNr = 200"));
        form = new TAfdrukkenFactuurFormHostrel;
        afdruk = form->findChild<QPushButton*>(QStringLiteral("AfdrukBitBtn"));
    }
    void TearDown() override
    {
        // The form is null when SetUp returned early; otherwise it is closed before the base class
        // clears up.
        if (form)
            form->close();
        HostrelTest::TearDown();
    }
    // Gives each order as number:status:invoice number, so one comparison shows whether a run
    // touched either of them: "50:2:0 51:2:0" before invoicing, "50:3:201 51:3:202" after. A NULL
    // invoice number also reads as 0.
    QString orders()
    {
        QStringList l;
        for (const auto& r : {50, 51})
            l << QStringLiteral("%1:%2:%3")
                     .arg(r)
                     .arg(db().SelectValue(QStringLiteral("SELECT Status FROM fcthfdHo WHERE "
                                                          "Nummer = ?"),
                                           {r})
                              .toInt())
                     .arg(db().SelectValue(QStringLiteral("SELECT FactuurNummer FROM fcthfdHo "
                                                          "WHERE Nummer = ?"),
                                           {r})
                              .toLongLong());
        return l.join(u' ');
    }
    TAfdrukkenFactuurFormHostrel* form = nullptr;
    QPushButton* afdruk = nullptr;
    // One capture lasts for the whole test and its jobs add up over the clicks, so the checks use
    // last() or compare with an earlier count.
    rix::test::PrintCapture prints;
};

TEST_F(HostrelFactuurForm, DefaultsAndThePeriodCheck)
{
    EXPECT_EQ(form->windowTitle(), "Afdrukken facturen");
    EXPECT_EQ(form->MaskEdit1->text(), "15-06-2026");
    EXPECT_EQ(form->DatumMaskEdit->text(), "15-06-2026");
    EXPECT_EQ(form->PeriodeEdit->text(), "6");
    EXPECT_EQ(form->Edit3->text(), "2026");
    EXPECT_EQ(form->Edit4->text(), "7");
    EXPECT_EQ(form->Edit5->text(), "1");
    EXPECT_TRUE(form->SchermRadioButton->isChecked());
    EXPECT_TRUE(form->FactuurPanel->isEnabled());
    EXPECT_FALSE(form->KopiePanel->isEnabled());
    // The screen choice leaves no print job, as the concept step below shows. With the printer
    // chosen, a run that got past the period check would turn up in prints.
    form->PrinterRadioButton->setChecked(true);
    // "0" is a number but not a period, "x" is no number at all; each has its own message, and the
    // form must still accept the next click.
    for (const auto& [periode, melding] :
         {std::pair{"0", "Periode moet ongelijk zijn aan de waarde \"0\"!"},
          std::pair{"x", "Geef een geldige periode op!"}}) {
        form->PeriodeEdit->setText(QString::fromLatin1(periode));
        TestResponder responder;
        responder.answer(Button::OK, QString::fromUtf8(melding));
        afdruk->click();
    }
    EXPECT_TRUE(prints.jobs().isEmpty());
    form->KopieRB->click();
    // The loop left "x" in the period, so a valid one goes back in; the invoice number in Edit1 is
    // then the one thing still to complain about.
    form->PeriodeEdit->setText(QStringLiteral("6"));
    TestResponder responder;
    responder.answer(Button::OK, QStringLiteral("U moet een factuurnummer aangeven"));
    afdruk->click();
    EXPECT_TRUE(prints.jobs().isEmpty());
}

TEST_F(HostrelFactuurForm, ConceptNoYesAndCopy)
{
    rix::report::PageDocument voorbeeld;
    {
        TestResponder responder;
        // The document is copied while the dialog is open, because it is reached through the
        // dialog and voorbeeld is read after that has closed.
        responder.onModal(QStringLiteral("PreviewDialog"), [&voorbeeld](QDialog* d) {
            voorbeeld = *static_cast<rix::report::PreviewDialog*>(d)->preview()->document();
            return 0;
        });
        afdruk->click(); // concept
        EXPECT_EQ(responder.messages().size(), 0);
    }
    EXPECT_EQ(orders(), "50:2:0 51:2:0");
    EXPECT_TRUE(prints.jobs().isEmpty());
    // no new numbers shown in a concept; "T" lines print, "P" lines do not
    EXPECT_EQ(teksten(voorbeeld, "ConceptLabel"), (QStringList{"CONCEPT", "CONCEPT"}));
    EXPECT_TRUE(teksten(voorbeeld, "FaktuurNrDBText").isEmpty());
    EXPECT_EQ(teksten(voorbeeld, "TekstDBText"),
              (QStringList{"Gezaagd op maat", "Gezaagd op maat"}));

    form->PrinterRadioButton->setChecked(true);
    {
        TestResponder responder;
        // Answering no brings a second message, and both must be answered. The counter checked
        // below stays at 200, so a refused run uses up no numbers.
        responder.answer(Button::No, QStringLiteral("Wilt u doorboeken?"))
            .answer(Button::OK, nietVerwerkt);
        afdruk->click();
    }
    EXPECT_EQ(orders(), "50:2:0 51:2:0");
    EXPECT_EQ(rix::invoicing::FaktuurTellers::Lees(db()).laatsteFactuurNummer, 200);
    {
        TestResponder responder;
        responder.answer(Button::Yes, QStringLiteral("Wilt u doorboeken?"));
        afdruk->click();
    }
    EXPECT_EQ(orders(), "50:3:201 51:3:202");
    EXPECT_EQ(rix::invoicing::FaktuurTellers::Lees(db()).laatsteFactuurNummer, 202);
    EXPECT_EQ(teksten(prints.jobs().last().document, "FaktuurNrDBText"),
              (QStringList{"201", "202"}));

    form->KopieRB->click();
    form->Edit1->setText(QStringLiteral("202"));
    form->Edit5->setText(QStringLiteral("2"));
    const qsizetype eerder = prints.jobs().size();
    {
        TestResponder responder;
        afdruk->click();
        EXPECT_TRUE(responder.messages().isEmpty());
    }
    // Two copies of invoice 202 are two separate jobs. They are counted from eerder because the
    // capture still holds the earlier output.
    ASSERT_EQ(prints.jobs().size(), eerder + 2);
    EXPECT_EQ(teksten(prints.jobs().last().document, "TitelLabel"), QStringList{"KOPIEFACTUUR"});
    // A copy changes neither the status nor the number of an order.
    EXPECT_EQ(orders(), "50:3:201 51:3:202");
}

} // namespace
