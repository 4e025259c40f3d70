// The follow-up print selections driven offscreen: defaults, checks and their focus, the
// run as preview or print, and what reaches the printed document.
#include "data/hoofddm.h"
#include "fixture.h"
#include "followup/afdhistdeb.h"
#include "followup/afdouddeb.h"
#include "followup/afdsaldideb.h"
#include "platform/db/table.h"
#include "platform/report/preview.h"
#include "platform/ui/edits.h"
#include "support/printcapture.h"
#include "support/testresponder.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

using namespace rix::followup;
using rix::ui::Button;

// Shares one set of relations and open items among the print forms, with helpers to open a form
// and to capture a preview.
class AfdrukSelectieTest : public OpvolgingTest
{
protected:
    void SetUp() override
    {
        // The base class goes first, because seed is used right after it.
        OpvolgingTest::SetUp();
        // Each relation has a role: 1200 has representative 3, 1300 has no items, and 1400 has an
        // item but no representative. Creditor 600 is the one without items.
        seed->vertegenwoordiger(3, QStringLiteral("Karel"))
            .debiteur(1200, QStringLiteral("Jansen BV"), {{"Vertegenwoordigerkode", 3}})
            .debiteur(1300, QStringLiteral("Zonder posten"))
            .debiteur(1400, QStringLiteral("Klaassen"))
            .crediteur(500, QStringLiteral("Leverancier"))
            .crediteur(600, QStringLiteral("Stil"));
        // Due ages are set relative to vandaag, so the items stay 10, 95 and 40 days old whatever
        // day the test runs.
        seed->openPostDebiteur(1200, 7, vandaag.addDays(-10), 100.0)
            .openPostDebiteur(1400, 8, vandaag.addDays(-95), 20.0)
            .openPostCrediteur(500, 4, vandaag.addDays(-40), 12.5);
    }

    // Qt gives keyboard focus within the active window, so the form is activated here for the
    // tests that check focusWidget().
    template <class F> F* open()
    {
        auto* f = new F;
        f->show();
        QApplication::setActiveWindow(f);
        return f;
    }

    // Runs the form as a preview and returns what the preview showed.
    rix::report::PageDocument preview(TAfdrukSelectieForm* f)
    {
        // The responder lives only for this run, so a message nobody scripted during a preview
        // fails the test.
        rix::ui::TestResponder responder;
        rix::report::PageDocument getoond;
        responder.onModal("PreviewDialog", [&](QDialog* d) {
            // The document is copied out because it belongs to the dialog, which is finished once
            // the handler returns. When no preview opens, getoond is returned as it was
            // constructed.
            getoond = *static_cast<rix::report::PreviewDialog*>(d)->preview()->document();
            return int(QDialog::Rejected);
        });
        f->SchermRadioButton->setChecked(true);
        QTest::mouseClick(f->AfdrukBitBtn, Qt::LeftButton);
        return getoond;
    }
};

TEST_F(AfdrukSelectieTest, BalanceListDefaultsChoiceAndRange)
{
    auto* f = open<TAfdSaldiDebForm>();
    EXPECT_EQ(f->windowTitle(), "Afdrukken saldilijst debiteuren");
    EXPECT_EQ(f->VanafNummerEdit->objectName(), "DebnrVanafEdit");
    // The range is prefilled from the seeded debtors, lowest to highest number.
    EXPECT_EQ(f->VanafNummerEdit->text(), "1200");
    EXPECT_EQ(f->TotNummerEdit->text(), "1400");
    EXPECT_EQ(f->JaNeeComboBox->currentText(), "J");

    auto doc = preview(f);
    ASSERT_EQ(doc.pageCount(), 1);
    // With "J", 1300 is left out although it lies within the range, because it has no open items.
    EXPECT_EQ(teksten(doc.pages[0], "Nummer"), (QStringList{"1200", "1400"}));
    EXPECT_TRUE(doc.pages[0].findText("Bedrijf  1  Proefbedrijf BV"));
    // "N" keeps the relations without items within the range.
    f->JaNeeComboBox->setCurrentText("N");
    f->TotNummerEdit->setText("1300");
    doc = preview(f);
    EXPECT_EQ(teksten(doc.pages[0], "Nummer"), (QStringList{"1200", "1300"}));
    // The range now ends at 1300, so the 20 of debtor 1400 drops out and 1300 adds nothing: 100,00
    // remains.
    EXPECT_EQ(teksten(doc.pages[0], "Totaal"), QStringList{"100,00"});
    // A bound that is no whole number selects nothing.
    f->TotNummerEdit->setText("13.5");
    EXPECT_EQ(preview(f).pageCount(), 0);
    // The button has to be usable again after a run that selected nothing.
    EXPECT_TRUE(f->AfdrukBitBtn->isEnabled());
    f->close();
}

TEST_F(AfdrukSelectieTest, CreditorBalanceListSaysWhenTheCompanyTableIsOpen)
{
    auto* f = open<TAfdSaldiCredForm>();
    EXPECT_EQ(f->VanafNummerEdit->text(), "500");
    EXPECT_EQ(f->TotNummerEdit->text(), "600");
    // Created before the click, so that the job is captured when the form prints.
    rix::test::PrintCapture prints;
    f->PrintRadioButton->setChecked(true);
    {
        rix::ui::TestResponder responder;
        responder.answer(Button::OK, BedrijfsTabelOpenTekst);
        // Opening the shared company table is what triggers the message. It is closed again right
        // after the run, since it belongs to the global data module and not to this test.
        Hoofddatamodule->BedrijfsKonstantenTabel->Open();
        QTest::mouseClick(f->AfdrukBitBtn, Qt::LeftButton);
        Hoofddatamodule->BedrijfsKonstantenTabel->Close();
    }
    // The message does not stop the run: the list is printed all the same, without creditor 600,
    // which has no items.
    ASSERT_EQ(prints.jobs().size(), 1);
    EXPECT_EQ(teksten(prints.jobs()[0].document.pages[0], "Nummer"), QStringList{"500"});
    f->close();
}

TEST_F(AfdrukSelectieTest, AgeingPerRepresentativeChecksAndGroups)
{
    auto* f = open<TAfdOudDebVForm>();
    EXPECT_EQ(f->windowTitle(), "Afdrukken ouderdomsanalyse debiteuren per vertegenwoordiger");
    EXPECT_EQ(f->VanafNummerEdit->text(), "0");
    // Here the range starts wide open at 0 to 99999999, instead of following the numbers in the
    // table as the balance list does.
    EXPECT_EQ(f->TotNummerEdit->text(), "99999999");
    EXPECT_EQ(f->ToTEnMetVertegenwoordigerEdit->text(), "99999999");

    // One refused run: the field to spoil, its bad value, the message expected and the widget that
    // must receive the focus.
    struct Geval {
        QLineEdit* veld;
        QString tekst;
        QString melding;
        QWidget* focus;
    };
    const QList<Geval> gevallen = {
        {f->VanafNummerEdit, "2000",
         "\"Vanaf debiteurnummer\" mag nooit groter zijn dan \"Tot en met debiteurnummer\"",
         f->VanafNummerEdit},
        {f->VanafVertegenwoordigerEdit, "100000000", VertegenwoordigerBereikTekst,
         f->VanafVertegenwoordigerEdit},
    };
    rix::test::PrintCapture prints;
    for (const Geval& g : gevallen) {
        // The upper bound 1999 is one below the first case's 2000. In the second case the lower
        // bound is back at 0, so only the representative, at 100000000 one above the maximum, is
        // at fault.
        f->TotNummerEdit->setText("1999");
        const QString oud = g.veld->text();
        g.veld->setText(g.tekst);
        rix::ui::TestResponder responder;
        responder.answer(Button::OK, g.melding);
        // Focus is moved away first, so that finding it on the faulty field proves the check put
        // it there.
        f->AfsluitenBitBtn->setFocus();
        QTest::mouseClick(f->AfdrukBitBtn, Qt::LeftButton);
        EXPECT_EQ(responder.messages().last().type, rix::ui::MsgType::Warning);
        EXPECT_EQ(f->focusWidget(), g.focus) << g.melding.toStdString();
        EXPECT_TRUE(f->AfdrukBitBtn->isEnabled());
        // Restoring the old value keeps this fault from reaching the next case or the real run
        // below.
        g.veld->setText(oud);
    }
    EXPECT_TRUE(prints.jobs().isEmpty());

    f->PrintRadioButton->setChecked(true);
    // The upper bound is still 1999 from the loop, which covers both 1200 and 1400.
    QTest::mouseClick(f->AfdrukBitBtn, Qt::LeftButton);
    ASSERT_EQ(prints.jobs().size(), 1);
    const auto& p = prints.jobs()[0].document.pages[0];
    // Representative 0 ("Onbekend") before 3.
    EXPECT_EQ(teksten(p, "VNaam"), (QStringList{"Onbekend", "Karel"}));
    // Debtors follow their representative's group and not their own number, so 1400 comes before
    // 1200.
    EXPECT_EQ(teksten(p, "Relatie"), (QStringList{"1400", "1200"}));
    EXPECT_EQ(teksten(p, "VertegenwoordigerSaldo"), (QStringList{"20,00", "100,00"}));
    EXPECT_EQ(teksten(p, "TotaalVertegenwoordiger").size(), 2);
    // The grand total adds the two groups: 20 + 100 = 120.
    EXPECT_EQ(teksten(p, "TotaalSaldo"), QStringList{"120,00"});

    // A range from 1 leaves the debtors without representative out.
    f->VanafVertegenwoordigerEdit->setText("1");
    QTest::mouseClick(f->AfdrukBitBtn, Qt::LeftButton);
    ASSERT_EQ(prints.jobs().size(), 2);
    EXPECT_EQ(teksten(prints.jobs()[1].document.pages[0], "VNaam"), QStringList{"Karel"});
    f->close();
}

TEST_F(AfdrukSelectieTest, CreditorAgeingTakesAReversedRangeWithoutWarning)
{
    auto* f = open<TAfdOudCredForm>();
    EXPECT_EQ(f->VanafNummerEdit->objectName(), "CrednrVanafEdit");
    auto doc = preview(f);
    ASSERT_EQ(doc.pageCount(), 1);
    // An item 40 days old falls in the column for 30 to 60 days.
    EXPECT_EQ(teksten(doc.pages[0], "Bedrag3060"), QStringList{"12,50"});
    f->VanafNummerEdit->setText("700");
    f->TotNummerEdit->setText("100");
    EXPECT_EQ(preview(f).pageCount(), 0); // no message: the responder would have failed
    f->close();
}

TEST_F(AfdrukSelectieTest, HistoricalOverviewCompressedChoiceAndRun)
{
    // Invoice 1 nets to zero, 0.30 - 0.10 - 0.20, yet in binary floating point that sum leaves a
    // tiny remainder. The compressed list must still treat it as settled.
    seed->debiteurHistorie(1200, 1, 0, QDate(2026, 3, 1), 0.30)
        .debiteurHistorie(1200, 1, 1, QDate(2026, 3, 5), -0.10)
        .debiteurHistorie(1200, 1, 2, QDate(2026, 3, 6), -0.20)
        .debiteurHistorie(1200, 2, 0, QDate(2026, 3, 10), 50.0);
    auto* f = open<TAfdHistDebForm>();
    EXPECT_EQ(f->VanafNummerEdit->text(), "1200");
    EXPECT_EQ(f->TotNummerEdit->text(), "1400");
    EXPECT_EQ(f->JaNeeComboBox->currentText(), "N");

    f->JaNeeComboBox->setCurrentText("");
    // A lowercase letter typed by the user is raised to a capital.
    QTest::keyClicks(f->JaNeeComboBox->lineEdit(), "j");
    EXPECT_EQ(f->JaNeeComboBox->currentText(), "J");
    {
        rix::ui::TestResponder responder;
        responder.answer(Button::OK, OngeldigeKeuzeTekst);
        // The wrong letter is accepted, as "X", while the box is being edited; the refusal comes
        // when the focus leaves it.
        f->JaNeeComboBox->setCurrentText("x");
        EXPECT_EQ(f->JaNeeComboBox->currentText(), "X");
        f->JaNeeComboBox->setFocus();
        f->AfsluitenBitBtn->setFocus();
        // Pending events are handled before the checks. There must be exactly one message, so
        // sending the focus back may not raise a second.
        QApplication::processEvents();
        EXPECT_EQ(responder.messages().size(), 1);
        EXPECT_EQ(f->focusWidget(), f->JaNeeComboBox);
    }
    f->JaNeeComboBox->setCurrentText("J");
    auto doc = preview(f);
    ASSERT_EQ(doc.pageCount(), 1);
    // Compressed, invoice 1 disappears with all three of its lines and only the 50,00 of invoice 2
    // counts.
    EXPECT_EQ(teksten(doc.pages[0], "Faktnr"), QStringList{"2"});
    EXPECT_EQ(teksten(doc.pages[0], "TotaalSaldo"), QStringList{"50,00"});

    f->JaNeeComboBox->setCurrentText("N");
    doc = preview(f);
    // Uncompressed, every history line is listed, including the three that cancel out.
    EXPECT_EQ(teksten(doc.pages[0], "Faktnr"), (QStringList{"1", "1", "1", "2"}));
    f->close();
}
